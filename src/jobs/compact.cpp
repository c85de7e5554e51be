#include "jobs/compact.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>

#include "app/application.h"
#include "app/error_log.h"
#include "platform/files.h"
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

// The files SQLite may keep beside a database while it writes it.
const char* const kCompanions[] = {"-journal", "-wal", "-shm"};

// Moves a damaged copy left by an earlier run (and the files beside it) out of
// the way under a dated name, and tells the user where it went.
void moveAside(Application& app, const std::string& target) {
  const std::tm t = app.clock().now();
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &t);
  std::string aside = target + ".damaged-" + stamp;
  std::error_code ec;
  for (int n = 2; fs::exists(aside, ec) || fs::is_symlink(aside, ec); ++n)
    aside = target + ".damaged-" + stamp + "-" + std::to_string(n);
  const bool copy = fs::exists(target, ec) || fs::is_symlink(target, ec);
  if (copy) fs::rename(target, aside);
  for (const char* companion : kCompanions)
    if (fs::exists(target + companion, ec)) fs::rename(target + companion, aside + companion);
  const std::string what =
      copy ? "A compacted copy left by an earlier run could not be read as a database:\r\n"
           : "An earlier run left the journal of an unfinished compacted copy:\r\n";
  app.ports().messageBox({what + target + "\r\n\r\nIt was moved aside as\r\n" + aside, kAppTitle,
                          MsgIcon::Exclamation, MsgButtons::OK});
}

// Deletes the copy this run was writing, and what SQLite kept beside it.
void removeOwnCopy(const std::string& target) noexcept {
  std::error_code ec;
  fs::remove(target, ec);
  for (const char* companion : kCompanions) fs::remove(target + companion, ec);
}

void compactOne(Application& app, const std::string& name) {
  const std::string source = app.dataFile(name);
  const std::string target = app.dataFile(compactedName(name));
  std::error_code ec;
  if (!fs::exists(source, ec))
    throw db::DbError(db::kFileNotFound, "Could not find file '" + source + "'.");

  // A copy left over from an earlier run may be the only good one: never
  // write over it. One that is no sound database (it does not open, fails
  // its integrity check or holds no table) would block every later run, so
  // it goes aside instead.
  const bool leftover = fs::exists(target, ec) || fs::is_symlink(target, ec);
  if (leftover && (fs::is_symlink(target, ec) || db::isSoundDatabase(target)))
    throw db::DbError(kDatabaseExists, "Database '" + target + "' already exists.");
  bool strayCompanion = false;
  for (const char* companion : kCompanions)
    strayCompanion = strayCompanion || fs::exists(target + companion, ec);
  if (leftover || strayCompanion) moveAside(app, target);

  // From here on the copy is this run's own: a failure deletes it before it
  // is reported, so a full disk gets its space back.
  try {
    {
      auto database = db::Database::open(source);
      database->execute("VACUUM INTO ?1", {db::Value(target)});
      database->close();
    }
    // An empty or missing copy would lose the data: keep the original.
    if (!fs::is_regular_file(target, ec) || fs::file_size(target, ec) == 0 || ec)
      throw db::DbError(db::kGeneralError, "The compacted copy of '" + source +
                                               "' came out empty or missing; the file was kept.");
    // The copy and its name are on disk before that name replaces the
    // original's: a crash leaves either the old or the compacted file under
    // the name, never a torn one.
    const std::string folder = fs::path(source).parent_path().string();
    files::syncFile(target);
    files::syncFolder(folder);
    fs::rename(target, source);
  } catch (...) {
    removeOwnCopy(target);
    throw;
  }
  // The rename is done; its flush only hastens what the system does anyway.
  try {
    files::syncFolder(fs::path(source).parent_path().string());
  } catch (const std::exception&) {
  }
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
    } catch (const db::DbError& e) {
      failure = Failure{e.code(), e.what(), "Tubrix"};
    } catch (const std::system_error& e) {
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
