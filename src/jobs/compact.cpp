#include "jobs/compact.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>

#include "app/application.h"
#include "app/error_log.h"
#include "app/script_error.h"
#include "platform/recordset.h"

namespace tubrix {

namespace fs = std::filesystem;

namespace {

// Engine number for a compaction target that is there already.
constexpr int kDatabaseExists = 3204;
// Number for a file operation the file system refused.
constexpr int kPathFileAccess = 75;

struct Failure {
  int number;
  std::string description;
  std::string source;
};

void compactOne(Application& app, const std::string& name) {
  const std::string source = app.dataFile(name);
  const std::string target = app.dataFile(compactedName(name));
  std::error_code ec;
  if (!fs::exists(source, ec))
    throw db::DbError(db::kFileNotFound, "Could not find file '" + source + "'.");
  // A copy left over from an earlier run may be the only good one: never
  // write over it.
  if (fs::exists(target, ec) || fs::is_symlink(target, ec))
    throw db::DbError(kDatabaseExists, "Database '" + target + "' already exists.");

  {
    auto database = db::Database::open(source);
    database->execute("VACUUM INTO ?1", {db::Value(target)});
    database->close();
  }

  // An empty copy would lose the data: keep the original beside it.
  if (!fs::is_regular_file(target, ec) || fs::file_size(target, ec) == 0 || ec) return;
  // rename() replaces the original in one step, so a crash leaves either the
  // old or the compacted file under the name, never none.
  fs::rename(target, source);
}

}  // namespace

std::string compactedName(const std::string& fileName) {
  std::string lower = fileName;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const std::string ext = ".mdb";
  if (lower.size() >= ext.size() && lower.compare(lower.size() - ext.size(), ext.size(), ext) == 0)
    return lower.substr(0, lower.size() - ext.size()) + "-compacted.mdb";
  return lower + "-compacted.mdb";
}

bool DBCompact(Application& app) {
  UiPorts& ports = app.ports();
  std::optional<Failure> failure;
  {
    BusyCursor busy(ports);
    ports.pumpEvents();
    try {
      // Windows that hold a file open would keep writing into the replaced
      // one. The handles come back when this scope ends, failed or not.
      DatabaseRelease released(app);
      for (const char* name : {"job.mdb", "setup.mdb", "settings.mdb"}) {
        compactOne(app, name);
        ports.pumpEvents();
      }
    } catch (const ScriptError&) {
      throw;  // a script that ran out of answers is the runner's to report
    } catch (const db::DbError& e) {
      failure = Failure{e.code(), e.what(), "Tubrix"};
    } catch (const fs::filesystem_error& e) {
      failure = Failure{kPathFileAccess, e.what(), "Tubrix"};
    } catch (const std::exception& e) {
      failure = Failure{db::kGeneralError, e.what(), "Tubrix"};
    }
  }

  if (failure) {
    logError(app, std::to_string(failure->number), failure->description, failure->source, "modMain",
             "DBCompact()");
    return false;
  }
  return true;
}

}  // namespace tubrix
