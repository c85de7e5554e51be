// Spreadsheet workbooks of one sheet of text cells: Excel 97 (BIFF8 in a
// compound file written through libgsf) and Excel 2007+ (through
// libxlsxwriter). Empty cells are left out; longer texts than a cell holds
// are cut at 32767 characters.
#pragma once

#include <string>
#include <vector>

namespace tubrix::report {

using CellRows = std::vector<std::vector<std::string>>;

// Both throw std::runtime_error with the reason when the file cannot be written.
void writeXls(const CellRows& rows, const std::string& path);
void writeXlsx(const CellRows& rows, const std::string& path);

}  // namespace tubrix::report
