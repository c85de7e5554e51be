/*
 * Turns one job's database rows and its saved systems into a staging grid and writes that grid to
 * a file. exportJob reads the job and system records, and exportGrid lays them out as job lines, a
 * header and one row per system, adding the A2L columns only when some system needs them. A save
 * dialog then picks a path, and the file name's ending chooses the format. saveGrid writes a
 * temporary file beside the target and renames it over the target, removing the temporary on any
 * failure. SystemCells caches the column positions of a record set, so each cell is read by index.
 */
#include "reports/export.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "app/application.h"
#include "platform/files.h"
#include "reports/job_records.h"
#include "reports/notices.h"
#include "reports/workbooks.h"
#include "ui/controls.h"

namespace tubrix::report {

namespace fs = std::filesystem;

namespace {

// Header captions and the sys column each system row takes; "#" marks the
// lineset count worked out from mani and mcomp.
struct Column {
  const char* header;
  const char* column;
};
// The order here is the order of the header row and of every system row: header index c matches
// cells.main(s, c).
constexpr Column kColumns[] = {
    {"System ID", "id"},
    {"Model Number", "modelnu"},
    {"Service Valve Liquid", "liqconn"},
    {"Service Valve Vapor", "vaporconn"},
    {"Capacity", "nom"},
    {"Refrigerant", "type"},
    {"# of Linesets", "#"},
    {"Linear Length", "linear"},
    {"Vertical Change", "vert"},
    {"Outdoor Unit Location", "locate"},
    {"Short Elbows", "sr"},
    {"Long Elbows", "lr"},
    {"Liquid Line Size", "rliq"},
    {"Vapor Line Size", "rsuc"},
    {"Liquid Line Drop ", "rlpsi"},
    {"Vapor Line Drop", "rspsi"},
    {"Additional Charge", "rchg"},
    {"Name Plate Charge", "nprchg"},
    {"Total Charge", "totalrchg"},
    {"Capacity Loss", "rnet"},
    {"Required Accessories", "comment"},
    {"Optional Liquid Line Size", "fliq"},
    {"Optional Vapor Line Size", "fsuct"},
    {"Optional Liquid Line Drop", "flpsi"},
    {"Optional Vapor Line Drop", "fspsi"},
    {"Optional Additional Charge", "fchg"},
    {"Name Plate Charge", "nprchgopt"},
    {"Optional Total Charge", "totalrchgopt"},
    {"Optional Capacity Loss", "fnet"},
    {" Optional Required Accessories", "option"},
};

// Added after the last column when a system of the export is R-454B or R-32.
constexpr Column kA2lColumns[] = {
    {"A2L Refrigerant", "refrig"},
    {"Room Area", "roomarea"},
    {"Indoor Unit Mounting", "mount"},
    {"Factory Charge", "factory"},
    {"Room Charge Limit", "roomcheck"},
    {"Lowest Duct Opening", "opening"},
    {"Conditioned Area per Charge", "perlb0"},
    {"Room Area per Charge", "perlb1"},
    {"Airflow per Charge", "perlb2"},
    {"Total Conditioned Area", "house0"},
    {"Smallest Room Served", "house1"},
    {"Blower Airflow", "house2"},
    {"With Leak Detection", "mitigcheck"},
};

// Only these two refrigerant codes match; any other text, including an empty one, counts as not
// A2L.
bool isA2lType(const std::string& type) { return type == "454B" || type == "32"; }

bool isA2lSystem(const Record& r) { return isA2lType(field(r, "type")); }

// mani "1" gives one lineset, and mani "0" with mcomp "2" gives two. Every other combination,
// including empty or unknown values, falls back to one: mani "0" with mcomp "1" returns "1".
std::string linesets(const std::string& mani, const std::string& mcomp) {
  if (mani == "1") return "1";
  if (mcomp == "2" && mani == "0") return "2";
  return "1";
}

// The positions of the columns the export reads, found once for the rows
// read together (they share their columns) instead of by name per cell.
class SystemCells {
 public:
  // Cell indices run as kMain main columns, then kA2l A2L columns, then the helper columns;
  // kExtras is their count, not a column. With 30 main and 13 A2L columns, kType is index 43 and
  // kMcomp is 45.
  enum Extra : size_t { kType, kMani, kMcomp, kExtras };
  static constexpr size_t kMain = std::size(kColumns);
  static constexpr size_t kA2l = std::size(kA2lColumns);

  // The row's column set is compared by pointer, so rows sharing one set cost a single find. A
  // column missing from the set (npos) reads as the object's own empty string, so the returned
  // reference lives as long as this object or the record.
  const std::string& at(const Record& r, size_t cell) {
    if (r.columns() != columns_) find(r);
    const size_t i = positions_[cell];
    return i == RecordColumns::npos ? empty_ : r.value(i);
  }
  const std::string& main(const Record& r, size_t c) { return at(r, c); }
  const std::string& a2l(const Record& r, size_t c) { return at(r, kMain + c); }
  const std::string& extra(const Record& r, Extra e) { return at(r, kMain + kA2l + e); }

 private:
  // Every position starts as npos, so a record without a column set reads empty in every cell. The
  // positions are filled in the same order as the index layout above.
  void find(const Record& r) {
    columns_ = r.columns();
    positions_.assign(kMain + kA2l + kExtras, RecordColumns::npos);
    if (!columns_) return;
    for (size_t c = 0; c < kMain; ++c) positions_[c] = columns_->indexOf(kColumns[c].column);
    for (size_t c = 0; c < kA2l; ++c)
      positions_[kMain + c] = columns_->indexOf(kA2lColumns[c].column);
    positions_[kMain + kA2l + kType] = columns_->indexOf("type");
    positions_[kMain + kA2l + kMani] = columns_->indexOf("mani");
    positions_[kMain + kA2l + kMcomp] = columns_->indexOf("mcomp");
  }
  std::shared_ptr<const RecordColumns> columns_;
  std::vector<size_t> positions_;
  const std::string empty_;
};

// A cell holding none of the separator, a quote, CR or LF is returned unchanged. Otherwise it is
// wrapped in quotes with each quote doubled: with ',' the cell a"b,c becomes "a""b,c".
std::string quoted(const std::string& cell, char separator) {
  if (cell.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string::npos) return cell;
  std::string out = "\"";
  for (char c : cell) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + '"';
}

// The temporary sits in the target's own folder, so the later rename stays within one file system.
std::string tempNameBeside(const fs::path& target) {
  return (target.parent_path() / files::processTempName(target.filename().string())).string();
}

// Write, flush, fsync and close each run even when an earlier step failed, so the handle is always
// closed and all failures end in one exception. fsync puts the bytes on disk before the caller
// renames the file over the target.
void writeText(const std::string& path, const std::string& text) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("the file cannot be created");
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  ok = std::fflush(f) == 0 && ok;
  ok = ::fsync(fileno(f)) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  if (!ok) throw std::runtime_error("the file could not be written completely");
}

}  // namespace

// Each job row adds three label/value rows, followed by an empty row and the header. frozenRows
// counts through the header, so with one job row it is 5.
Grid exportGrid(const std::vector<Record>& jobRows, const std::vector<Record>& systems,
                const std::string& brand) {
  Grid g;
  for (const Record& j : jobRows) {
    g.addRow({"Job Name", field(j, "jobno")});
    g.addRow({"Building Name", field(j, "buildname")});
    g.addRow({"Location", field(j, "location")});
  }
  g.addRow({});
  // The A2L columns are all or nothing. If any system is R-454B or R-32, every system row gets 13
  // more cells, and a non-A2L system fills them with empty strings so cells stay under their
  // headers.
  const bool a2l = std::any_of(systems.begin(), systems.end(), isA2lSystem);
  std::vector<std::string> header;
  for (const Column& c : kColumns) header.emplace_back(c.header);
  if (a2l)
    for (const Column& c : kA2lColumns) header.emplace_back(c.header);
  g.addRow(std::move(header));
  g.frozenRows = g.rows.size();
  SystemCells cells;
  g.rows.reserve(g.rows.size() + systems.size() + 16);
  for (const Record& s : systems) {
    std::vector<std::string> row;
    row.reserve(SystemCells::kMain + (a2l ? SystemCells::kA2l : 0));
    // The "#" column has no field of its own; its cell is computed from mani and mcomp.
    for (size_t c = 0; c < SystemCells::kMain; ++c)
      row.push_back(
          kColumns[c].column[0] == '#' && kColumns[c].column[1] == '\0'
              ? linesets(cells.extra(s, SystemCells::kMani), cells.extra(s, SystemCells::kMcomp))
              : cells.main(s, c));
    if (a2l) {
      const bool mine = isA2lType(cells.extra(s, SystemCells::kType));
      for (size_t c = 0; c < SystemCells::kA2l; ++c)
        row.push_back(mine ? cells.a2l(s, c) : std::string());
    }
    g.addRow(std::move(row));
  }
  // The notice follows only when there are systems: two empty rows, then each paragraph's lines
  // one per row, with a single empty row between paragraphs.
  if (!systems.empty()) {
    g.addRow({});
    g.addRow({});
    bool first = true;
    for (const NoticeParagraph& p : exportNotice(brand)) {
      if (!first) g.addRow({});
      first = false;
      for (const std::string& line : p) g.addRow({line});
    }
  }
  return g;
}

// Only the file's own name is tested, case-sensitively. "report.XLSX" therefore becomes
// comma-separated text, and a name like "datatsv" with no dot still chooses Tsv.
GridFormat formatForName(const std::string& fileName) {
  const std::string name = fs::path(fileName).filename().string();
  auto endsWith = [&](const char* s) {
    const std::string e = s;
    return name.size() >= e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0;
  };
  if (endsWith(".xlsx")) return GridFormat::Xlsx;
  if (endsWith("tsv")) return GridFormat::Tsv;
  if (endsWith("xls")) return GridFormat::Xls;
  return GridFormat::Csv;
}

std::string separatedText(const Grid& grid, char separator) {
  // Every line has the grid's 32 fields, or as many as the widest row when
  // fields follow the last column (the A2L fields).
  size_t columns = kGridColumns;
  // The widest row sets the line width. With the A2L header of 43 cells, every line has 43 fields,
  // so a 2-cell job row gets 41 trailing separators.
  for (const auto& row : grid.rows) columns = std::max(columns, row.size());
  std::string out;
  for (const auto& row : grid.rows) {
    for (size_t c = 0; c < columns; ++c) {
      if (c) out += separator;
      if (c < row.size()) out += quoted(row[c], separator);
    }
    // CRLF ends every row, including the last one.
    out += "\r\n";
  }
  return out;
}

void saveGrid(const Grid& grid, const std::string& path, GridFormat format) {
  const fs::path target(path);
  // What a killed export left in this folder goes now; the user saw no such
  // file and would never remove it.
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  files::removeLeftovers(folder.string(), files::isDeadProcessTempName);
  const std::string temp = tempNameBeside(target);
  try {
    switch (format) {
      case GridFormat::Csv:
        writeText(temp, separatedText(grid, ','));
        break;
      case GridFormat::Tsv:
        writeText(temp, separatedText(grid, '\t'));
        break;
      case GridFormat::Xls:
        writeXls(grid.rows, temp);
        break;
      case GridFormat::Xlsx:
        writeXlsx(grid.rows, temp, grid.frozenRows);
        break;
    }
    // rename replaces an existing target. Its error code becomes the runtime_error message and is
    // caught below like any writer error.
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) throw std::runtime_error(ec.message());
  } catch (...) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    throw;
  }
}

// records may be null. A JobRecords opened here lives only inside the try block, so it is closed
// before the dialog opens. Systems are read only when the lookup found a job row.
void exportJob(Window& window, JobRecords* records, const std::string& lookup) {
  Application& app = window.app();
  std::vector<Record> jobRows, systems;
  try {
    BusyCursor busy(window.ports());
    std::unique_ptr<JobRecords> own;
    if (!records) {
      own = openJobRecords(app);
      records = own.get();
    }
    jobRows = records->jobRows(lookup);
    if (!jobRows.empty()) systems = records->systemsBySystem(lookup);
  } catch (const std::exception& e) {
    window.message(std::string("The job database could not be read: ") + e.what(),
                   MsgIcon::Critical);
    return;
  }
  if (jobRows.empty()) {
    window.message("Please Select Job Name");
    return;
  }
  const Grid grid = exportGrid(jobRows, systems, app.design().brand);

  std::string path;
  // The dialog opens again when the user answers No to overwriting. Yes keeps the path, while
  // Cancel or a dismissed or empty dialog ends the export without writing anything.
  for (;;) {
    FileDialogRequest req;
    req.save = true;
    req.title = "Save As";
    req.filter = kExportFilter;
    req.windowAsksOverwrite = true;
    auto chosen = window.ports().fileDialog(req);
    if (!chosen || chosen->empty()) return;
    path = *chosen;
    if (!fs::exists(path)) break;
    Answer a = window.message("Do you want to overwrite the existing file?", MsgIcon::Question,
                              MsgButtons::YesNoCancel);
    if (a == Answer::Yes) break;
    if (a == Answer::Cancel) return;
  }
  // saveGrid renames only a complete temporary, so on failure the old file stays as it was, which
  // is what the message tells the user.
  try {
    BusyCursor busy(window.ports());
    saveGrid(grid, path, formatForName(path));
  } catch (const std::exception& e) {
    window.message("The file " + path + " could not be saved: " + e.what() +
                       ". Nothing was written; choose another folder or name.",
                   MsgIcon::Critical);
    return;
  }
  window.message("Saved!");
}

}  // namespace tubrix::report
