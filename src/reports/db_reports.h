// The two reports printed from the job database: the system piping report
// (acrpnt1, every saved system of one job) and the job list (acrjoblist).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "reports/document.h"

namespace tubrix {
class Application;
}

namespace tubrix::report {

// One row of the job database by column name; a null reads as "".
using Record = std::map<std::string, std::string, std::less<>>;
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
