/*
 * Reads and writes one window's rows of the settings table in settings.mdb. readSettings opens the
 * file read-only and returns a map; writeSettings edits, adds or deletes rows through one
 * recordset inside a transaction.
 */
#include "backup/settings_rows.h"

#include "app/application.h"

namespace tubrix::backup {

std::map<std::string, std::string> readSettings(Application& app, const std::string& form) {
  auto database = db::Database::open(app.dataFile("settings.mdb"), db::Database::Mode::ReadOnly);
  auto rs = database->openRecordset("select * from settings where form=?1", {form});
  std::map<std::string, std::string> rows;
  while (!rs.eof()) {
    // The first row of an option wins, as a find would give it.
    rows.emplace(rs.text("Option"), rs.text("value1"));
    rs.moveNext();
  }
  return rows;
}

void writeSettings(Application& app, const std::string& form,
                   const std::vector<std::pair<std::string, std::optional<db::Value>>>& rows) {
  auto database = db::Database::open(app.dataFile("settings.mdb"));
  db::Transaction tx(*database);
  auto rs = database->openRecordset("select * from settings where form=?1", {form});
  for (const auto& [option, value] : rows) {
    // An empty recordset skips the search, so the first option written for a form is always added.
    const bool found = !rs.eof() && rs.findFirst({{"Option", db::Value(option)}});
    if (!value) {
      if (found) {
        rs.deleteCurrent();
        // A requery after each change keeps the recordset in step, so a later option of the same
        // call finds rows written earlier.
        rs.requery();
      }
      continue;
    }
    if (found) {
      rs.edit();
    } else {
      rs.addNew();
      rs.set("Form", form);
      rs.set("Option", option);
    }
    rs.set("value1", *value);
    rs.update();
    rs.requery();
  }
  rs.close();
  // Commits only after all rows are handled.
  tx.commit();
}

}  // namespace tubrix::backup
