// Spreadsheet workbooks of one sheet of text cells: Excel 97 (BIFF8 in a
// compound file written through libgsf) and Excel 2007+ (through
// libxlsxwriter). Empty cells are left out; longer texts than a cell holds
// are cut at 32767 characters. The Excel 2007+ sheet is made for working in:
// a cell whose whole text is a plain number is a number, columns are as wide
// as their content (within bounds), cells with line breaks wrap, and the rows
// through the header stay in view.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tubrix::report {

using CellRows = std::vector<std::vector<std::string>>;

// Both throw std::runtime_error with the reason when the file cannot be written.
void writeXls(const CellRows& rows, const std::string& path);
// frozenRows: the rows at the top kept in view when the sheet scrolls.
void writeXlsx(const CellRows& rows, const std::string& path, size_t frozenRows = 0);

// True when the text, as a whole, is a number a spreadsheet shows back the
// same in its general format: an optional minus, digits without leading
// zeros, an optional fraction without trailing zeros, at most 11 characters.
bool isPlainNumber(const std::string& text);

}  // namespace tubrix::report
