#include "backup/data_archive.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "app/application.h"
#include "platform/archive.h"
#include "platform/recordset.h"

namespace tubrix::backup {

namespace fs = std::filesystem;

namespace {

// A private folder for the database copies, removed with the object.
class SnapshotFolder {
 public:
  explicit SnapshotFolder(const std::string& dataDir) {
    std::string pattern = (fs::path(dataDir) / ".backup-XXXXXX").string();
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

}  // namespace

std::vector<std::string> partFiles(bool setupFiles, bool customerFiles) {
  std::vector<std::string> files;
  if (setupFiles) files.insert(files.end(), {"setup.mdb", "settings.mdb"});
  if (customerFiles) files.push_back("job.mdb");
  return files;
}

bool isDataFile(const std::string& plainName) {
  return plainName == "setup.mdb" || plainName == "settings.mdb" || plainName == "job.mdb";
}

std::string restoringName(const std::string& fileName) {
  return fs::path(fileName).stem().string() + "-restoring.mdb";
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
  SnapshotFolder snapshots(dataDir);
  zip::ArchiveWriter writer(archivePath, password);
  for (const std::string& name : files) {
    const std::string live = (fs::path(dataDir) / name).string();
    auto database = db::Database::open(live, db::Database::Mode::ReadOnly);
    db::backupTo(*database, snapshots.file(name));
    database->close();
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
    const std::string copy = app.dataFile(restoringName(name));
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
    for (const std::string& name : chosen) {
      const std::string live = app.dataFile(name);
      settle(live);
      fs::rename(app.dataFile(restoringName(name)), live);
    }
    syncFolder(app.design().dataDir);
  }
  copies.clear();
  if (progress && !chosen.empty()) progress(chosen.back(), chosen.size(), chosen.size(), 1.0);
  return chosen;
}

}  // namespace tubrix::backup
