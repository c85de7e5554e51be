#include "jobs/schema.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/application.h"
#include "app/error_log.h"
#include "jobs/job_store.h"
#include "platform/recordset.h"

namespace tubrix {

namespace {

// One statement of an upgrade group: add a column to sys, or run an update.
struct Step {
  const char* column;  // column to add; nullptr for an update
  const char* type;
  const char* sql;  // update text when column is nullptr
};

struct Group {
  const char* testColumn;
  std::vector<Step> steps;
};

// A group is done when all of its columns are there. Each group runs in one
// transaction, so it lands whole or not at all; a group that an older
// release left half done (it had no transaction) is finished on the next
// start. The updates fill only what is still null, so finishing a group
// leaves the rows the first attempt filled as they are.
const std::vector<Group>& upgradeGroups() {
  static const std::vector<Group> groups = {
      {"modelnu",
       {{"modelnu", "TEXT", nullptr},
        {nullptr, nullptr, "update sys set [modelnu] = 'NA' where [modelnu] is null"},
        {"family", "TEXT", nullptr},
        {nullptr, nullptr, "update sys set [family] = 'NA' where [family] is null"},
        {"liqconn", "TEXT", nullptr},
        {"vaporconn", "TEXT", nullptr},
        {"undergrd", "TEXT", nullptr}}},
      {"nprchg",
       {{"nprchg", "TEXT", nullptr},
        {"totalrchg", "TEXT", nullptr},
        {"npcchg", "TEXT", nullptr},
        {"totalcchg", "TEXT", nullptr},
        {"nprchgopt", "TEXT", nullptr},
        {"totalrchgopt", "TEXT", nullptr},
        {"npcchgopt", "TEXT", nullptr},
        {"totalcchgopt", "TEXT", nullptr}}},
      {"commercial", {{"commercial", "TEXT(50)", nullptr}}},
      {"ext4", {{"ext4", "TEXT(50)", nullptr}, {"ext3", "TEXT(50)", nullptr}}},
      // Memo columns: long text, kept as text so nothing is read as a number.
      {"optliqlist", {{"optliqlist", "TEXT", nullptr}, {"optsuctlist", "TEXT", nullptr}}},
      {"summertemp", {{"summertemp", "INTEGER", nullptr}}},
      {"outdoorsummertemp", {{"outdoorsummertemp", "TEXT(50)", nullptr}}},
      // R-454B and R-32: the refrigerant's name and the room check's entries.
      {"refrig",
       {{"refrig", "TEXT", nullptr},
        {"roomarea", "TEXT", nullptr},
        {"mount", "TEXT", nullptr},
        {"factory", "TEXT", nullptr},
        {"roomcheck", "TEXT", nullptr}}},
      // The ducted unit's lowest opening, and the check of a system with leak
      // detection: the figures per lb (per kg), the house's figures, the result.
      {"opening",
       {{"opening", "TEXT", nullptr},
        {"perlb0", "TEXT", nullptr},
        {"perlb1", "TEXT", nullptr},
        {"perlb2", "TEXT", nullptr},
        {"house0", "TEXT", nullptr},
        {"house1", "TEXT", nullptr},
        {"house2", "TEXT", nullptr},
        {"mitigcheck", "TEXT", nullptr}}},
  };
  return groups;
}

// The columns of sys as they are now, read once for all groups.
struct SysColumns {
  std::vector<std::string> names;
  bool has(std::string_view column) const {
    for (const std::string& name : names)
      if (name.size() == column.size() &&
          std::equal(name.begin(), name.end(), column.begin(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) ==
                   std::tolower(static_cast<unsigned char>(b));
          }))
        return true;
    return false;
  }
};

SysColumns sysColumns(db::Database& database) {
  SysColumns columns;
  try {
    if (database.tableExists("sys")) columns.names = database.columns("sys");
  } catch (const std::exception&) {
    columns.names.clear();
  }
  return columns;
}

bool groupDone(const SysColumns& columns, const Group& group) {
  if (!columns.has(group.testColumn)) return false;
  for (const Step& step : group.steps)
    if (step.column && !columns.has(step.column)) return false;
  return true;
}

// The layout a file has once every group below has run and the indexes are
// there; written to the file's user_version when the upgrade is complete.
// Adding a group raises it, so files of this release are upgraded again.
int currentSchemaVersion() { return static_cast<int>(upgradeGroups().size()) + 1; }

int schemaVersion(db::Database& database) {
  auto rows = database.selectRows("pragma user_version");
  if (rows.empty() || rows[0].empty()) return 0;
  const auto* n = std::get_if<int64_t>(&rows[0][0]);
  return n ? static_cast<int>(*n) : 0;
}

void runStep(db::Database& database, const Step& step) {
  try {
    if (step.column)
      database.addColumn("sys", step.column, step.type);
    else
      database.execute(step.sql);
  } catch (const db::DbError& e) {
    // A column or table that is there already is what the step wanted.
    if (e.code() == db::kColumnExists || e.code() == db::kTableExists) return;
    throw;
  }
}

}  // namespace

bool FieldExists(db::Database& database, std::string_view table, std::string_view column) {
  try {
    return database.tableExists(table) && database.columnExists(table, column);
  } catch (const std::exception&) {
    return false;
  }
}

std::vector<std::string> upgradeFills(const std::function<bool(std::string_view)>& has) {
  std::vector<std::string> fills;
  for (const Group& group : upgradeGroups()) {
    if (has(group.testColumn)) continue;
    for (const Step& step : group.steps)
      if (!step.column) fills.emplace_back(step.sql);
  }
  return fills;
}

void upgradeJobDatabase(Application& app) {
  const std::string path = app.dataFile("job.mdb");
  try {
    // One connection for the whole check: it runs on every start.
    auto database = db::Database::open(path);
    const int version = currentSchemaVersion();
    SysColumns columns = sysColumns(*database);
    // A file this release (or a later one) finished skips the groups. The
    // columns are still looked at, in one read, so a file that lost one (a
    // copy put back by hand, another tool) is mended as an old file would be.
    bool complete = schemaVersion(*database) >= version;
    for (const Group& group : upgradeGroups())
      if (!groupDone(columns, group)) complete = false;
    if (complete) {
      database->close();
      return;
    }
    for (const Group& group : upgradeGroups()) {
      if (groupDone(columns, group)) continue;
      db::Transaction transaction(*database);
      for (const Step& step : group.steps) runStep(*database, step);
      transaction.commit();
      columns = sysColumns(*database);
    }
    // Finding a job or a system stays quick however many a dealer keeps.
    jobs::ensureJobIndexes(*database);
    try {
      database->execute("pragma user_version = " + std::to_string(version));
    } catch (const db::DbError&) {
      // A file that cannot be written (read-only copy) is checked again on
      // the next start, as before the version was kept; nothing is lost.
    }
    database->close();
  } catch (const db::DbError& e) {
    logError(app, std::to_string(e.code()), e.what(), "Tubrix", "Check Tables", "MDIForm_Load()");
  } catch (const std::exception& e) {
    logError(app, std::to_string(db::kGeneralError), e.what(), "Tubrix", "Check Tables",
             "MDIForm_Load()");
  }
}

}  // namespace tubrix
