// The two reports printed from the job database: the system piping report
// (acrpnt1, every saved system of one job) and the job list (acrjoblist).
#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "reports/document.h"

namespace tubrix {
class Application;
}

namespace tubrix::report {

// The column names of the rows of one read, shared by all of them, with the
// position of each name looked up once.
class RecordColumns {
 public:
  explicit RecordColumns(std::vector<std::string> names);
  const std::vector<std::string>& names() const { return names_; }
  // The position of the column (exact name), or npos.
  size_t indexOf(std::string_view column) const;
  static constexpr size_t npos = static_cast<size_t>(-1);

 private:
  std::vector<std::string> names_;
  std::map<std::string, size_t, std::less<>> index_;
};

// One row of the job database: values by position in its columns; a null
// reads as "". Rows read together share one RecordColumns, so a report or an
// export of many rows neither copies nor searches the names per row.
class Record {
 public:
  Record() = default;
  Record(std::initializer_list<std::pair<std::string, std::string>> cells);
  Record(std::shared_ptr<const RecordColumns> columns, std::vector<std::string> values);

  const std::shared_ptr<const RecordColumns>& columns() const { return columns_; }
  size_t size() const { return values_.size(); }
  const std::string& name(size_t i) const { return columns_->names()[i]; }
  const std::string& value(size_t i) const { return values_[i]; }
  // The value of the column, nullptr when the row has no such column.
  const std::string* find(std::string_view column) const;
  // The value of the column to write, the column added when missing.
  std::string& operator[](std::string_view column);

 private:
  std::shared_ptr<const RecordColumns> columns_;
  std::vector<std::string> values_;
};

std::string field(const Record& r, std::string_view column);

inline constexpr const char* kPipingReportName = "acrpnt1";
inline constexpr const char* kJobListReportName = "acrjoblist";
inline constexpr const char* kJobListTitle = "Tubrix Existing Jobs  Report";

// Rows: one per system of the job joined with its job row, in the order of
// the record source. A record whose detail cannot be formatted shows "No
// System can be located for this Job Name"; the report goes on with the next.
std::shared_ptr<Document> buildPipingReport(Application& app, const std::vector<Record>& rows);

// Jobs: every job row in the order of jobno.
std::shared_ptr<Document> buildJobListReport(Application& app, const std::vector<Record>& jobs);

}  // namespace tubrix::report
