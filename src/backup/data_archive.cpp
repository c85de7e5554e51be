#include "backup/data_archive.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>

#include "app/application.h"
#include "app/data_dir.h"
#include "jobs/schema.h"
#include "platform/archive.h"
#include "platform/files.h"
#include "platform/recordset.h"

namespace tubrix::backup {

namespace fs = std::filesystem;

namespace {

// The database engine's "disk full" error number.
constexpr int kDiskFullError = 3026;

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
  // The same reasons an open gives: missing, a folder, a pipe, unreadable.
  db::Database::open(live, db::Database::Mode::ReadOnly)->close();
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

// The tables a data file must have and the columns of them the program
// finds its rows by.
struct NeededTable {
  const char* table;
  std::vector<const char*> columns;
};

std::vector<NeededTable> neededTables(const std::string& fileName) {
  if (fileName == "job.mdb") return {{"build", {"jobno"}}, {"sys", {"jobno", "id"}}};
  if (fileName == "setup.mdb") return {{"setup", {}}};
  if (fileName == "settings.mdb") return {{"settings", {"Form", "Option", "value1"}}};
  return {};
}

std::string kindOf(const std::string& fileName) {
  if (fileName == "job.mdb") return "the job database";
  if (fileName == "setup.mdb") return "the setup database";
  return "the settings database";
}

bool sameName(const std::string& a, const std::string& b) {
  return sqlite3_stricmp(a.c_str(), b.c_str()) == 0;
}

// The rows of a query on an open database, one text per column.
std::vector<std::vector<std::string>> rows(sqlite3* db, const std::string& sql,
                                           const std::string& parameter = {}) {
  std::vector<std::vector<std::string>> out;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
    throw std::runtime_error(sqlite3_errmsg(db));
  if (!parameter.empty()) sqlite3_bind_text(st, 1, parameter.c_str(), -1, SQLITE_TRANSIENT);
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    std::vector<std::string> row;
    for (int i = 0; i < sqlite3_column_count(st); ++i) {
      const unsigned char* t = sqlite3_column_text(st, i);
      row.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
    }
    out.push_back(std::move(row));
  }
  const std::string error = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db);
  sqlite3_finalize(st);
  if (!error.empty()) throw std::runtime_error(error);
  return out;
}

std::string layoutProblem(const std::string& fileName, sqlite3* db) {
  // The program makes no trigger or view; one in a restored file would run
  // (or answer) behind the program's back on the next save.
  for (const auto& r :
       rows(db, "SELECT type, name FROM sqlite_master WHERE type IN ('trigger', 'view')"))
    return "it holds the " + r[0] + " \"" + r[1] + "\", which Tubrix never makes";
  for (const NeededTable& needed : neededTables(fileName)) {
    const auto found =
        rows(db, "SELECT type FROM sqlite_master WHERE name = ?1 COLLATE NOCASE", needed.table);
    if (found.empty() || found[0][0] != "table")
      return "it has no table \"" + std::string(needed.table) + "\", so it is not " +
             kindOf(fileName);
    const auto columns = rows(db, "SELECT name FROM pragma_table_info(?1)", needed.table);
    for (const char* column : needed.columns) {
      bool present = false;
      for (const auto& c : columns) present = present || sameName(c[0], column);
      if (!present)
        return "its table \"" + std::string(needed.table) + "\" has no column \"" + column +
               "\", so it is not " + kindOf(fileName);
    }
  }
  return {};
}

// Why the data file at live cannot be replaced by a rename, or empty. A
// missing file is no problem: the restored copy takes its place.
std::string replaceProblem(const std::string& live) {
  struct stat st;
  if (::lstat(live.c_str(), &st) != 0)
    return errno == ENOENT ? std::string()
                           : std::string("it cannot be read: ") + std::strerror(errno);
  if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) return {};
  if (S_ISDIR(st.st_mode)) return "it is a folder, not a file";
  return "it is not an ordinary file (a pipe, socket or device)";
}

std::string nameList(const std::vector<std::string>& names) {
  std::string out;
  for (size_t i = 0; i < names.size(); ++i)
    out += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  return out;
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

std::string restoredFileProblem(const std::string& fileName, const std::string& path) {
  const std::string check = integrityCheck(path);
  if (check != "ok") return "it is not a sound database: " + check;
  sqlite3* db = nullptr;
  std::string problem;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    problem = std::string("it cannot be opened: ") + (db ? sqlite3_errmsg(db) : "out of memory");
  } else {
    try {
      problem = layoutProblem(fileName, db);
    } catch (const std::exception& e) {
      problem = std::string("it cannot be read: ") + e.what();
    }
  }
  sqlite3_close(db);
  return problem;
}

std::string integrityCheck(const std::string& path) {
  sqlite3* db = nullptr;
  std::string result;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    result = db ? sqlite3_errmsg(db) : "cannot open";
  } else {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW) {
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
  const std::string dataDir = app.design().dataDir;
  // Start-up's tidying keeps off the folder while the copies exist.
  files::FolderLock busy(dataDir, files::FolderLock::Mode::SharedWait);
  std::vector<std::string> chosen;
  uint64_t total = 0, before = 0;
  for (const std::string& f : files)
    if (isDataFile(f) && known.count(f)) {
      chosen.push_back(f);
      total += known[f]->size;
    }

  // An archive can claim (or unpack to) far more than any data file holds;
  // what does not fit is refused before a byte is written, so the disk the
  // program keeps its data on never fills up.
  for (const std::string& name : chosen)
    if (known[name]->size > kLargestRestoredFile)
      throw RestoreError(kDiskFullError,
                         "The file " + name + " in the backup would unpack to " +
                             std::to_string(known[name]->size >> 20) +
                             " MB, far more than any Tubrix database; it is not a backup of "
                             "Tubrix. Nothing was restored.");
  {
    std::error_code ec;
    const fs::space_info space = fs::space(dataDir, ec);
    if (!ec && total > space.available)
      throw RestoreError(kDiskFullError, "The restored files need " +
                                             std::to_string((total >> 20) + 1) +
                                             " MB, but the disk of the data folder has only " +
                                             std::to_string(space.available >> 20) +
                                             " MB free. Nothing was restored.");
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
    const std::string problem = restoredFileProblem(name, copy);
    if (!problem.empty()) {
      std::string text = "The file " + name;
      text += " in the backup cannot be restored: ";
      text += problem;
      text += ". Nothing was restored.";
      throw RestoreError(db::kUnrecognizedFormat, text);
    }
  }

  // Every file is put in place or none: each live file that a copy cannot
  // replace is found before the first rename.
  for (const std::string& name : chosen) {
    const std::string problem = replaceProblem(realLiveFile(app.dataFile(name)));
    if (!problem.empty()) {
      std::string text = name + " in the data folder cannot be replaced: ";
      text += problem;
      text += ". Nothing was restored.";
      throw RestoreError(db::kInvalidPath, text);
    }
  }

  {
    // The replaced files keep a second name in a private folder until every
    // rename is done, so a failure part-way can put them back; a killed run
    // leaves only that folder, which start-up removes.
    SnapshotFolder previous(dataDir);
    // The windows let go of the files while they are replaced and open the
    // restored ones afterwards.
    DatabaseRelease released(app);
    // No other writer, here or in another copy of the program, may commit
    // to a file between the last look at it and its replacement: the save
    // would vanish with the old file. Every file is held before the first
    // rename, always in the same order.
    std::vector<std::unique_ptr<db::WriterExclusion>> held;
    for (const std::string& name : chosen) {
      std::error_code ec;
      const std::string live = realLiveFile(app.dataFile(name));
      if (fs::is_regular_file(live, ec))
        held.push_back(std::make_unique<db::WriterExclusion>(live, kWaitForWritersMs));
    }
    std::vector<std::string> replaced;
    std::map<std::string, bool> hadOld;
    auto putBack = [&](const std::string& failed, const std::string& reason) {
      std::vector<std::string> back, stuck;
      for (auto it = replaced.rbegin(); it != replaced.rend(); ++it) {
        const std::string live = realLiveFile(app.dataFile(*it));
        std::error_code ec;
        if (hadOld[*it]) {
          fs::rename(previous.file(*it), live, ec);
          // The file a link leads to may lie on another disk than the folder.
          if (ec == std::errc::cross_device_link) {
            ec.clear();
            fs::copy_file(previous.file(*it), live, fs::copy_options::overwrite_existing, ec);
          }
        } else {
          fs::rename(live, restoreCopyFor(live), ec);
        }
        (ec ? stuck : back).insert((ec ? stuck : back).begin(), *it);
      }
      std::string text = failed + " in the data folder could not be replaced: " + reason + ".";
      if (!back.empty())
        text += " " + nameList(back) + (back.size() > 1 ? " were" : " was") +
                " already restored and " + (back.size() > 1 ? "have" : "has") +
                " been put back as before.";
      if (stuck.empty()) {
        text += " Nothing was restored.";
      } else {
        text += " " + nameList(stuck) + (stuck.size() > 1 ? " hold" : " holds") +
                " the restored data and could not be put back.";
      }
      syncFolder(dataDir);
      throw RestoreError(db::kInvalidPath, text);
    };
    for (size_t i = 0; i < chosen.size(); ++i) {
      const std::string& name = chosen[i];
      // Every file is unpacked by now; the name shows which one goes in place.
      if (progress) progress(name, chosen.size(), chosen.size(), 1.0);
      const std::string live = realLiveFile(app.dataFile(name));
      const std::string problem = replaceProblem(live);
      if (!problem.empty()) putBack(name, problem);
      settle(live);
      std::error_code ec;
      hadOld[name] = fs::exists(fs::symlink_status(live, ec));
      if (hadOld[name] && ::link(live.c_str(), previous.file(name).c_str()) != 0) {
        // A file system without hard links (or the file a link leads to on
        // another disk): a copy serves as well.
        fs::copy_file(live, previous.file(name), fs::copy_options::overwrite_existing, ec);
        if (ec) putBack(name, "it cannot be kept aside: " + ec.message());
      }
      fs::rename(restoreCopyFor(live), live, ec);
      if (ec) putBack(name, ec.message());
      replaced.push_back(name);
      syncFolder(fs::path(live).parent_path().string());
    }
    syncFolder(dataDir);
    held.clear();
    // An older job file gets the columns this release reads before anything
    // opens it again.
    if (std::find(chosen.begin(), chosen.end(), "job.mdb") != chosen.end()) upgradeJobDatabase(app);
  }
  copies.clear();
  if (progress && !chosen.empty()) progress(chosen.back(), chosen.size(), chosen.size(), 1.0);
  return chosen;
}

}  // namespace tubrix::backup
