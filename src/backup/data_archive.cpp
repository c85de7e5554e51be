#include "backup/data_archive.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "app/application.h"
#include "app/data_dir.h"
#include "platform/archive.h"
#include "platform/files.h"
#include "platform/recordset.h"

namespace tubrix::backup {

namespace fs = std::filesystem;

namespace {

// A private folder for the database copies, removed with the object (and at
// the next start-up when the process is killed before).
class SnapshotFolder {
 public:
  explicit SnapshotFolder(const std::string& dataDir) {
    std::string pattern = (fs::path(dataDir) / kSnapshotFolderPattern).string();
    if (!::mkdtemp(pattern.data()))
      throw db::DbError(db::kInvalidPath, "cannot make a folder in " + dataDir);
    path_ = pattern;
  }
  ~SnapshotFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  std::string file(const std::string& name) const { return (fs::path(path_) / name).string(); }

 private:
  std::string path_;
};

void syncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// Opening a database rolls back a journal a crashed writer left, so that the
// journal cannot later be played into the file that replaces it.
void settle(const std::string& path) {
  std::error_code ec;
  if (!fs::exists(path + "-journal", ec)) return;
  auto database = db::Database::open(path);
  database->execute("PRAGMA schema_version");
  database->close();
}

// Copies a live database with SQLite's backup API in one step, so the copy is
// one consistent state of the file even while another handle writes to it.
// The copy is scratch: it is neither journalled nor flushed to disk.
void snapshot(const std::string& live, const std::string& copy) {
  std::error_code ec;
  if (!fs::is_regular_file(live, ec))
    throw db::DbError(db::kFileNotFound, "Could not find file '" + live + "'.");
  sqlite3* src = nullptr;
  sqlite3* dest = nullptr;
  auto fail = [&](sqlite3* where, const std::string& what) {
    std::string text = what + ": " + (where ? sqlite3_errmsg(where) : "out of memory");
    sqlite3_close(dest);
    sqlite3_close(src);
    throw db::DbError(db::kGeneralError, text);
  };
  if (sqlite3_open_v2(live.c_str(), &src, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
    fail(src, "cannot open " + live);
  sqlite3_busy_timeout(src, 5000);
  if (sqlite3_open_v2(copy.c_str(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK)
    fail(dest, "cannot write " + copy);
  sqlite3_exec(dest, "PRAGMA synchronous=OFF; PRAGMA journal_mode=OFF", nullptr, nullptr, nullptr);
  sqlite3_backup* b = sqlite3_backup_init(dest, "main", src, "main");
  if (!b) fail(dest, "cannot copy " + live);
  int rc;
  int waits = 0;
  do {
    rc = sqlite3_backup_step(b, -1);
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) sqlite3_sleep(50);
  } while (rc == SQLITE_OK || ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && ++waits < 100));
  const int finish = sqlite3_backup_finish(b);
  if (rc != SQLITE_DONE || finish != SQLITE_OK) fail(dest, "cannot copy " + live);
  if (sqlite3_close(dest) != SQLITE_OK) {
    dest = nullptr;
    fail(nullptr, "cannot write " + copy);
  }
  sqlite3_close(src);
}

// Where a restored database goes: the file itself, or for a database that is
// a symbolic link the file it points at, so the link keeps leading to the
// data (a copy renamed over the link would split it in two).
std::string realLiveFile(const std::string& live) {
  std::error_code ec;
  if (!fs::is_symlink(live, ec)) return live;
  const fs::path real = fs::weakly_canonical(live, ec);
  if (ec)
    throw db::DbError(db::kInvalidPath, "cannot follow the link " + live + ": " + ec.message());
  return real.string();
}

// The checked copy of a restored database, beside the file it replaces.
std::string restoreCopyFor(const std::string& realLive) {
  const fs::path p(realLive);
  return (p.parent_path() / restoringName(p.filename().string())).string();
}

// How long a restore waits for another copy of the program to finish a save
// or a compaction before it says the files are in use.
constexpr int kWaitForWritersMs = 30000;

}  // namespace

std::vector<std::string> partFiles(bool setupFiles, bool customerFiles) {
  std::vector<std::string> files;
  if (setupFiles) files.insert(files.end(), {"setup.mdb", "settings.mdb"});
  if (customerFiles) files.push_back("job.mdb");
  return files;
}

bool isDataFile(const std::string& plainName) {
  for (const char* name : kBackupDatabaseNames)
    if (plainName == name) return true;
  return false;
}

std::string integrityCheck(const std::string& path) {
  sqlite3* db = nullptr;
  std::string result;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    result = db ? sqlite3_errmsg(db) : "cannot open";
  } else {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) != SQLITE_OK) {
      result = sqlite3_errmsg(db);
    } else if (sqlite3_step(st) == SQLITE_ROW) {
      const unsigned char* t = sqlite3_column_text(st, 0);
      result = t ? reinterpret_cast<const char*>(t) : "";
    } else {
      result = sqlite3_errmsg(db);
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return result;
}

void writeArchive(const std::string& dataDir, const std::vector<std::string>& files,
                  const std::string& archivePath, const std::string& password,
                  const Progress& progress) {
  // Start-up's tidying keeps off the folder while this runs (another copy
  // of the program may start meanwhile).
  files::FolderLock busy(dataDir, files::FolderLock::Mode::SharedWait);
  SnapshotFolder snapshots(dataDir);
  zip::ArchiveWriter writer(archivePath, password);
  for (const std::string& name : files) {
    snapshot((fs::path(dataDir) / name).string(), snapshots.file(name));
    writer.addFile(name, snapshots.file(name));
  }
  zip::Progress p;
  if (progress)
    p = [&](size_t entry, size_t n, double fraction) {
      const size_t done = fraction >= 1.0 ? n : entry;
      return progress(files.at(entry), done, n, fraction);
    };
  writer.commit(p);
}

void verifyArchive(const std::string& archivePath, const std::string& password,
                   const Progress& progress) {
  zip::ArchiveReader reader(archivePath, true);
  reader.setPassword(password);
  zip::Progress p;
  if (progress)
    p = [&](size_t entry, size_t n, double fraction) {
      const std::string name = n ? reader.entries().at(entry).name : std::string();
      return progress(zip::plainEntryName(name), fraction >= 1.0 ? n : entry, n, fraction);
    };
  reader.verify(p);
}

std::vector<std::string> restoreArchive(Application& app, const std::string& archivePath,
                                        const std::vector<std::string>& files,
                                        const std::string& password, const Progress& progress) {
  zip::ArchiveReader reader(archivePath);
  reader.setPassword(password);
  // The first entry of each known name; anything else in the archive is
  // never written anywhere.
  std::map<std::string, const zip::Entry*> known;
  for (const zip::Entry& e : reader.entries()) {
    const std::string plain = zip::plainEntryName(e.name);
    if (isDataFile(plain) && !known.count(plain)) known[plain] = &e;
  }
  // Start-up's tidying keeps off the folder while the copies exist.
  files::FolderLock busy(app.design().dataDir, files::FolderLock::Mode::SharedWait);
  std::vector<std::string> chosen;
  uint64_t total = 0, before = 0;
  for (const std::string& f : files)
    if (isDataFile(f) && known.count(f)) {
      chosen.push_back(f);
      total += known[f]->size;
    }

  std::vector<std::string> copies;
  struct Cleanup {
    std::vector<std::string>& copies;
    ~Cleanup() {
      std::error_code ec;
      for (auto& c : copies) fs::remove(c, ec);
    }
  } cleanup{copies};

  for (size_t i = 0; i < chosen.size(); ++i) {
    const std::string& name = chosen[i];
    const zip::Entry& entry = *known[name];
    const std::string copy = restoreCopyFor(realLiveFile(app.dataFile(name)));
    copies.push_back(copy);
    zip::Progress p;
    if (progress) {
      if (!progress(name, i, chosen.size(), total ? double(before) / double(total) : 0.0))
        throw zip::cancelledError();
      p = [&](size_t, size_t, double f) {
        return progress(name, i, chosen.size(),
                        total ? (double(before) + f * double(entry.size)) / double(total) : 1.0);
      };
    }
    reader.extract(entry, copy, p);
    before += entry.size;
    const std::string check = integrityCheck(copy);
    if (check != "ok")
      throw RestoreError("The file " + name + " in the backup is not a sound database: " + check);
  }

  {
    // The windows let go of the files while they are replaced and open the
    // restored ones afterwards.
    DatabaseRelease released(app);
    // No other writer, here or in another copy of the program, may commit
    // to a file between the last look at it and its replacement: the save
    // would vanish with the old file. Every file is held before the first
    // rename, always in the same order.
    std::vector<std::unique_ptr<db::WriterExclusion>> held;
    std::error_code ec;
    for (const std::string& name : chosen) {
      const std::string live = realLiveFile(app.dataFile(name));
      if (fs::is_regular_file(live, ec))
        held.push_back(std::make_unique<db::WriterExclusion>(live, kWaitForWritersMs));
    }
    for (const std::string& name : chosen) {
      const std::string live = realLiveFile(app.dataFile(name));
      settle(live);
      fs::rename(restoreCopyFor(live), live);
      syncFolder(fs::path(live).parent_path().string());
    }
    syncFolder(app.design().dataDir);
  }
  copies.clear();
  if (progress && !chosen.empty()) progress(chosen.back(), chosen.size(), chosen.size(), 1.0);
  return chosen;
}

}  // namespace tubrix::backup
