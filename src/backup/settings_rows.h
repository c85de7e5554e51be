// The remembered options of the backup and restore windows: rows of the
// settings table in settings.mdb, one per (Form, Option).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/recordset.h"

namespace tubrix {
class Application;
}

namespace tubrix::backup {

// Option -> value text of the window's rows (null values as "").
std::map<std::string, std::string> readSettings(Application& app, const std::string& form);

// Writes the rows (a value) and deletes others (no value) in one
// transaction: a found row is edited, a missing one added with all three
// columns. Throws db::DbError.
void writeSettings(Application& app, const std::string& form,
                   const std::vector<std::pair<std::string, std::optional<db::Value>>>& rows);

}  // namespace tubrix::backup
