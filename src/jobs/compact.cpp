#include "jobs/compact.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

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

// How long a compaction waits for another copy of the program to finish a
// save or a compaction of the same file before it says the file is in use.
constexpr int kWaitForWritersMs = 30000;

// What an earlier run left under the copy's name.
enum class Leftover {
  Damaged,   // no sound database, or a journal of an unfinished copy
  Finished,  // a sound copy whose rename never happened
};

// The dated name a leftover is moved aside under: "X.damaged-STAMP" or
// "X.leftover-STAMP".
const char* asideMark(Leftover kind) {
  return kind == Leftover::Damaged ? ".damaged-" : ".leftover-";
}

// Removes what earlier runs moved aside for this copy, except `keep`: one
// dated copy of a leftover is enough to look into, a pile of them only
// fills the disk.
void removeOlderAside(const std::string& target, const std::string& keep) {
  const fs::path folder = fs::path(target).parent_path();
  const std::string base = fs::path(target).filename().string();
  const std::string kept = fs::path(keep).filename().string();
  std::error_code ec;
  std::vector<fs::path> old;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    bool own = name == kept;  // the one kept and the files beside it
    for (const char* companion : kCompanions) own = own || name == kept + companion;
    if (own) continue;
    for (Leftover kind : {Leftover::Damaged, Leftover::Finished}) {
      const std::string prefix = base + asideMark(kind);
      std::error_code sec;
      if (name.compare(0, prefix.size(), prefix) == 0 && !fs::is_directory(it->symlink_status(sec)))
        old.push_back(it->path());
    }
  }
  for (const fs::path& p : old) fs::remove(p, ec);
}

// Moves a copy left by an earlier run (and the files beside it) out of the
// way under a dated name, and tells the user where it went.
void moveAside(Application& app, const std::string& target, Leftover kind,
               const std::string& source) {
  const std::tm t = app.clock().now();
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &t);
  std::string aside = target + asideMark(kind) + stamp;
  std::error_code ec;
  for (int n = 2; fs::exists(aside, ec) || fs::is_symlink(aside, ec); ++n)
    aside = target + asideMark(kind) + stamp + "-" + std::to_string(n);
  const bool copy = fs::exists(target, ec) || fs::is_symlink(target, ec);
  if (copy) fs::rename(target, aside);
  for (const char* companion : kCompanions)
    if (fs::exists(target + companion, ec)) fs::rename(target + companion, aside + companion);
  removeOlderAside(target, aside);
  std::string what;
  if (kind == Leftover::Finished)
    what = "An earlier compaction was interrupted before its copy replaced\r\n" + source +
           "\r\nThe database itself is sound and was kept; the unused copy\r\n" + target + "\r\n";
  else if (copy)
    what = "A compacted copy left by an earlier run could not be read as a database:\r\n" + target +
           "\r\n";
  else
    what = "An earlier run left the journal of an unfinished compacted copy:\r\n" + target + "\r\n";
  app.ports().messageBox({what + "\r\nIt was moved aside as\r\n" + aside, kAppTitle,
                          MsgIcon::Exclamation, MsgButtons::OK});
}

// Deletes the copy this run was writing, and what SQLite kept beside it.
void removeOwnCopy(const std::string& target) noexcept {
  std::error_code ec;
  fs::remove(target, ec);
  for (const char* companion : kCompanions) fs::remove(target + companion, ec);
}

void compactOne(Application& app, const std::string& name) {
  const std::string named = app.dataFile(name);
  std::error_code ec;
  if (!fs::exists(named, ec))
    throw db::DbError(db::kFileNotFound, "Could not find file '" + named + "'.");
  // A database that is a symbolic link is compacted where it really lives:
  // a copy renamed over the link would leave the linked file behind, and the
  // data would go on in two places.
  std::string source = named;
  if (fs::is_symlink(named, ec)) {
    source = fs::canonical(named).string();
    if (!fs::is_regular_file(source, ec))
      throw db::DbError(db::kFileNotFound,
                        "Could not find file '" + source + "' ('" + named + "' points there).");
  }
  const std::string target =
      (fs::path(source).parent_path() / compactedName(fs::path(source).filename().string()))
          .string();

  // From here to the rename no other writer, in this program or another
  // copy of it, can commit to the file: a save made after the copy began
  // would be lost with the old file. Another compaction of the same file
  // waits here too, so what is found under the copy's name below is never
  // a copy someone is still writing.
  db::WriterExclusion exclusion(source, kWaitForWritersMs);

  // A copy left over from an earlier run may be the only good one: never
  // write over it. When the database itself is sound such a copy is a
  // finished one whose rename never happened, and it goes aside; so does one
  // that is no sound database (it does not open, fails its integrity check
  // or holds no table), which would block every later run.
  const bool leftover = fs::exists(target, ec) || fs::is_symlink(target, ec);
  bool strayCompanion = false;
  for (const char* companion : kCompanions)
    strayCompanion = strayCompanion || fs::exists(target + companion, ec);
  if (leftover && !strayCompanion && !fs::is_symlink(target, ec) && db::isSoundDatabase(target)) {
    if (!db::isSoundDatabase(source))
      throw db::DbError(kDatabaseExists, "Database '" + target + "' already exists.");
    moveAside(app, target, Leftover::Finished, source);
  } else if (leftover || strayCompanion) {
    moveAside(app, target, Leftover::Damaged, source);
  }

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
