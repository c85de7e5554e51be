// The job database's layout check at start: older job files get the columns
// later releases added to table sys. The file and its tables are never created.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tubrix {

class Application;

namespace db {
class Database;
}

// True when the table exists in the database and has the column; never throws.
bool FieldExists(db::Database& database, std::string_view table, std::string_view column);

// Brings job.mdb up to date, group by group, each group in one transaction:
// done whole or not at all, and a group left half done by an older release is
// finished. A column or table that is there already is passed over; any other
// failure rolls its group back and ends the upgrade with one entry in the
// error log, after which the caller goes on as usual.
void upgradeJobDatabase(Application& app);

// What the upgrade fills in older records: the update statements of every
// group whose test column a file's sys lacks (`has` answers for a column).
// Each ends in a where clause, so a caller may narrow it with "and ...".
std::vector<std::string> upgradeFills(const std::function<bool(std::string_view)>& has);

}  // namespace tubrix
