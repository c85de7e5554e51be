// The job database's layout check at start: older job files get the columns
// later releases added to table sys. The file and its tables are never created.
#pragma once

#include <string_view>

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

}  // namespace tubrix
