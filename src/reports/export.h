// Export of one job and its saved systems to a file a spreadsheet opens:
// the rows are staged in a grid of 32 columns, then written as comma- or
// tab-separated text, an Excel 97 workbook or an Excel 2007+ workbook.
#pragma once

#include <string>
#include <vector>

#include "reports/db_reports.h"

namespace tubrix {
class Window;
}

namespace tubrix::report {

inline constexpr int kGridColumns = 32;

// The staging grid: rows of up to 32 texts (missing cells are empty).
struct Grid {
  std::vector<std::vector<std::string>> rows;
  // The rows at the top a workbook keeps in view (through the header).
  size_t frozenRows = 0;
  void addRow(std::vector<std::string> cells) { rows.push_back(std::move(cells)); }
};

// The rows of the export: the job rows, an empty row, the header, the
// systems in the order given, and the brand's notice when there are systems.
Grid exportGrid(const std::vector<Record>& jobRows, const std::vector<Record>& systems,
                const std::string& brand);

enum class GridFormat { Csv, Tsv, Xls, Xlsx };
// The format a file name asks for, by its last characters (case matters):
// "csv", "tsv", "xls", ".xlsx"; anything else is comma-separated text.
GridFormat formatForName(const std::string& fileName);

inline constexpr const char* kExportFilter =
    "Comma Separated Values (*.csv)|*.csv|Tab Separated Values (*.tsv)|*.tsv|Excel 97 "
    "(*.xls)|*.xls|Excel 2007+ (*.xlsx)|*.xlsx";

// Text of the grid in comma- or tab-separated form, CRLF line ends, each line
// with 32 fields or as many as the widest row; a field holding the separator,
// a quote or a line break is quoted, its quotes doubled. A cell a spreadsheet
// would run as a formula (it starts with = + - @, a tab or a carriage return
// and is no number) gets a leading apostrophe.
std::string separatedText(const Grid& grid, char separator);

// Writes the grid to path in the format: a temporary file beside it is
// written, flushed and renamed over it, so a failure leaves no partial file
// and the old file as it was. Throws std::runtime_error with the reason.
void saveGrid(const Grid& grid, const std::string& path, GridFormat format);

// The whole export as the print window runs it for the lookup text: job
// check, save dialog, overwrite question, write, "Saved!".
class JobRecords;
void exportJob(Window& window, JobRecords* records, const std::string& lookup);

}  // namespace tubrix::report
