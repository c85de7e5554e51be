#include "app/data_dir.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <map>
#include <system_error>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/files.h"

namespace tubrix {

namespace fs = std::filesystem;

namespace {

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string homeDir() {
  std::string home = env("HOME");
  if (!home.empty()) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return ".";
}

// Data file names are appended as "/name", so the folder keeps no trailing slash.
std::string withoutTrailingSlash(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

bool isDirectory(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

std::string executableDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

// Copies through a temporary name so that an interrupted copy never leaves a
// truncated database under its real name (it would not be copied again).
bool copyNew(const fs::path& from, const fs::path& to, std::string& error) {
  std::error_code ec;
  fs::path part = to;
  part += ".part";
  fs::remove(part, ec);
  if (!fs::copy_file(from, part, fs::copy_options::overwrite_existing, ec)) {
    error = ec.message();
    fs::remove(part, ec);
    return false;
  }
  // Something may have appeared meanwhile; it wins.
  if (fs::exists(fs::symlink_status(to, ec))) {
    fs::remove(part, ec);
    return true;
  }
  fs::rename(part, to, ec);
  if (ec) {
    error = ec.message();
    fs::remove(part, ec);
    return false;
  }
  return true;
}

bool isUserDatabase(const fs::path& relative) {
  const std::string name = relative.string();
  return name == "job.mdb" || name == "setup.mdb" || name == "settings.mdb";
}

bool isDatabaseName(const fs::path& relative) {
  for (const char* db : kDatabaseNames)
    if (relative == db) return true;
  return false;
}

DataDirResult fail(std::string message) {
  DataDirResult r;
  r.ok = false;
  r.message = std::move(message);
  return r;
}

bool isScratchDatabaseCopy(const std::string& name) {
  for (const char* db : kBackupDatabaseNames) {
    const std::string base = db;
    if (name == base) return true;
    for (const char* companion : {"-journal", "-wal", "-shm"})
      if (name == base + companion) return true;
  }
  return false;
}

bool isSnapshotFolderName(const std::string& name) {
  const std::string pattern = kSnapshotFolderPattern;
  const size_t fixed = pattern.find('X');
  if (name.size() != pattern.size() || name.compare(0, fixed, pattern, 0, fixed) != 0) return false;
  for (size_t i = fixed; i < name.size(); ++i) {
    const char c = name[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

// A compacted copy a compaction moved out of its way, or a file beside one:
// "job-compacted.mdb.damaged-20260115-103000", "...leftover-...-2-journal".
// Gives the copy's name ("job-compacted.mdb") and the aside name without
// its companion suffix, and from it the date part that orders them.
bool asideCopyName(const std::string& name, std::string& copy, std::string& aside,
                   std::string& date) {
  for (const char* db : kBackupDatabaseNames) {
    const std::string base = fs::path(db).stem().string() + "-compacted.mdb";
    for (const char* mark : {".damaged-", ".leftover-"}) {
      const std::string prefix = base + mark;
      if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
      copy = base;
      aside = name;
      for (const char* companion : {"-journal", "-wal", "-shm"}) {
        const std::string c = companion;
        if (aside.size() > c.size() && aside.compare(aside.size() - c.size(), c.size(), c) == 0)
          aside.erase(aside.size() - c.size());
      }
      date = aside.substr(prefix.size());
      return true;
    }
  }
  return false;
}

// The temporary file libzip writes an archive through ("NAME.adk.XXXXXX").
bool isArchiveTemp(const std::string& name) {
  const size_t dot = name.size() >= 7 ? name.size() - 7 : std::string::npos;
  if (dot == std::string::npos || dot < 4) return false;
  std::string ext = name.substr(dot - 4, 4);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".adk" && files::isArchiveTempName(name, name.substr(0, dot));
}

bool isRestoreCopyName(const std::string& name) {
  for (const char* db : kBackupDatabaseNames)
    if (name == restoringName(db)) return true;
  return false;
}

// A snapshot folder goes only when everything in it is one of the database
// copies a backup makes; then its files go first, then the folder.
bool removeSnapshotFolder(const fs::path& folder, std::string& error) {
  std::error_code ec;
  std::vector<fs::path> files;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code sec;
    if (!isScratchDatabaseCopy(it->path().filename().string()) ||
        !fs::is_regular_file(it->symlink_status(sec)))
      return true;  // not all ours: left alone
    files.push_back(it->path());
  }
  if (ec) {
    error = ec.message();
    return false;
  }
  for (const fs::path& f : files)
    if (!fs::remove(f, ec) && ec) {
      error = ec.message();
      return false;
    }
  if (!fs::remove(folder, ec) && ec) {
    error = ec.message();
    return false;
  }
  return true;
}

}  // namespace

std::string restoringName(const std::string& fileName) {
  return fs::path(fileName).stem().string() + "-restoring.mdb";
}

std::vector<std::string> sweepLeftovers(const std::string& dataDir) {
  std::vector<std::string> failures;
  // Backups and restores hold this lock shared while their scratch exists.
  files::FolderLock lock(dataDir, files::FolderLock::Mode::ExclusiveTry);
  if (!lock.held()) return failures;
  std::vector<std::pair<fs::path, bool>> found;  // path, whether a snapshot folder
  std::error_code ec;
  for (fs::directory_iterator it(dataDir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code sec;
    const fs::file_status status = it->symlink_status(sec);
    if (sec) continue;
    if (fs::is_directory(status) && isSnapshotFolderName(name))
      found.emplace_back(it->path(), true);
    else if (fs::is_regular_file(status) && isRestoreCopyName(name))
      found.emplace_back(it->path(), false);
  }
  // One dated copy of each compacted copy a compaction moved aside is
  // enough to look into; older ones only fill the disk.
  std::map<std::string, std::pair<std::string, std::string>> newestAside;  // copy -> date, aside
  std::vector<std::tuple<fs::path, std::string, std::string>> asides;
  for (fs::directory_iterator it(dataDir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code sec;
    if (!fs::is_regular_file(it->symlink_status(sec)) || sec) continue;
    std::string copy, aside, date;
    if (asideCopyName(name, copy, aside, date)) {
      asides.emplace_back(it->path(), copy, aside);
      auto& newest = newestAside[copy];
      if (newest < std::make_pair(date, aside)) newest = {date, aside};
    } else if (isArchiveTemp(name) || files::isDeadProcessTempName(name)) {
      found.emplace_back(it->path(), false);
    }
  }
  for (const auto& [path, copy, aside] : asides)
    if (aside != newestAside[copy].second) found.emplace_back(path, false);
  for (const auto& [path, folder] : found) {
    std::string error;
    if (folder) {
      if (!removeSnapshotFolder(path, error))
        failures.push_back("The folder \"" + path.string() +
                           "\" left by an interrupted backup could not be removed: " + error);
    } else if (!fs::remove(path, ec) && ec) {
      failures.push_back("The file \"" + path.string() +
                         "\" left by an interrupted run could not be removed: " + ec.message());
    }
  }
  return failures;
}

std::vector<std::string> backupCopies(const std::string& dataDir) {
  std::vector<std::string> found;
  std::error_code ec;
  const fs::path folder = fs::path(dataDir) / "Backup";
  for (const char* db : kDatabaseNames)
    if (fs::is_regular_file(folder / db, ec)) found.emplace_back(db);
  return found;
}

bool databasesMissing(const std::string& dataDir) {
  std::error_code ec;
  for (const char* db : kDatabaseNames)
    if (fs::exists(fs::symlink_status(fs::path(dataDir) / db, ec))) return false;
  return true;
}

bool copyFileNew(const std::string& from, const std::string& to, std::string& error) {
  return copyNew(from, to, error);
}

std::string defaultDataDir() {
  std::string base = env("XDG_DATA_HOME");
  // Relative values are invalid by the XDG rules and are ignored.
  if (base.empty() || base.front() != '/') base = homeDir() + "/.local/share";
  return withoutTrailingSlash(base) + "/Z_Databases_Quorvin_DoNotDelete/Tubrix-" +
         std::to_string(TUBRIX_VERSION_MAJOR);
}

std::string resolveDataDir(const std::string& commandLineDir) {
  if (!commandLineDir.empty()) return withoutTrailingSlash(commandLineDir);
  std::string fromEnv = env("TUBRIX_DATA_DIR");
  if (!fromEnv.empty()) return withoutTrailingSlash(fromEnv);
  return defaultDataDir();
}

std::string templateDir() {
  std::string fromEnv = env("TUBRIX_TEMPLATE");
  if (!fromEnv.empty()) return withoutTrailingSlash(fromEnv);
  // An installed (or moved) program finds its template beside itself; a
  // program run from its build tree has none there and uses the build's.
  std::string exeDir = executableDir();
  if (!exeDir.empty()) {
    fs::path beside = fs::path(exeDir) / ".." / "share" / "tubrix" / "template";
    if (isDirectory(beside)) return beside.lexically_normal().string();
  }
  if (isDirectory(TUBRIX_TEMPLATE_DIR)) return TUBRIX_TEMPLATE_DIR;
  return TUBRIX_INSTALLED_TEMPLATE_DIR;
}

DataDirResult prepareDataDir(const std::string& dataDir, const std::string& templateDir) {
  try {
    if (dataDir.empty()) return fail("No data folder was given.");
    if (templateDir.empty() || !isDirectory(templateDir))
      return fail("The data template folder \"" + templateDir +
                  "\" was not found, so the data folder \"" + dataDir +
                  "\" cannot be set up. Reinstall Tubrix or set TUBRIX_TEMPLATE.");

    std::error_code ec;
    const fs::path target(dataDir);
    // A new (or empty) folder gets the whole template. One that already holds
    // the user's databases only gets the installation files it lacks: a lost
    // job, setup or settings database is never made anew, since an empty one
    // would hide the loss and, at exit, overwrite the last good copy in Backup.
    if (fs::exists(target, ec) && !fs::is_directory(target, ec))
      return fail("The data folder \"" + dataDir + "\" is a file, not a folder.");
    fs::create_directories(target, ec);
    if (ec || !isDirectory(target))
      return fail("The data folder \"" + dataDir + "\" cannot be created: " + ec.message());

    bool fresh = true;  // no database of the user's there yet (a new or empty folder)
    for (const char* db : kDatabaseNames)
      if (fs::exists(target / db, ec)) fresh = false;
    // All databases gone but copies left in Backup: the folder is not new, the
    // user lost the files. Start-up asks what to do before anything is seeded.
    const bool heldBack = fresh && !backupCopies(dataDir).empty();

    const fs::path source(templateDir);
    DataDirResult result;
    auto it = fs::recursive_directory_iterator(source, ec);
    if (ec)
      return fail("The data template \"" + templateDir + "\" cannot be read: " + ec.message());
    for (; it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (ec) break;
      const fs::path relative = it->path().lexically_relative(source);
      const fs::path to = target / relative;
      std::error_code sec;
      bool present = fs::exists(fs::symlink_status(to, sec));
      if (it->is_directory(sec)) {
        if (!present) fs::create_directories(to, sec);
        if (sec || !isDirectory(to)) {
          if (result.ok)
            result = fail("The folder \"" + to.string() + "\" cannot be created: " +
                          (sec ? sec.message() : std::string("a file of that name is in the way")));
          it.disable_recursion_pending();
        }
        continue;
      }
      if (present || !it->is_regular_file(sec)) continue;  // never overwrite
      if (!fresh && isUserDatabase(relative)) continue;
      if (heldBack && isDatabaseName(relative)) continue;
      std::string error;
      if (!copyNew(it->path(), to, error) && result.ok) {
        std::string text = "\"" + relative.string();
        text += "\" cannot be copied into the data folder \"";
        text += dataDir;
        text += "\": ";
        text += error;
        result = fail(text);
      }
    }
    if (ec && result.ok)
      result = fail("The data template \"" + templateDir + "\" cannot be read: " + ec.message());
    return result;
  } catch (const std::exception& e) {
    return fail("The data folder \"" + dataDir + "\" cannot be set up: " + e.what());
  }
}

DataDirResult prepareDataFolder(const std::string& dataDir, const std::string& templateDir) {
  DataDirResult prepared = prepareDataDir(dataDir, templateDir);
  if (!prepared.ok) return prepared;
  std::string probe = (fs::path(dataDir) / "write-test-XXXXXX").string();
  int fd = ::mkstemp(probe.data());
  if (fd < 0)
    return fail("The data folder \"" + dataDir +
                "\" cannot be written to. Tubrix keeps its jobs and settings there: make the "
                "folder writable, or start Tubrix with --data-dir and another folder.");
  ::close(fd);
  ::unlink(probe.c_str());
  for (const char* db : {"job.mdb", "setup.mdb", "settings.mdb", "info.mdb"}) {
    const fs::path file = fs::absolute(fs::path(dataDir) / db);
    std::error_code ec;
    if (fs::exists(file, ec) && !fs::is_regular_file(file, ec))
      return fail("The database \"" + file.lexically_normal().string() + "\" is " +
                  (fs::is_directory(file, ec) ? "a folder" : "a pipe, socket or device") +
                  ", not a database file. Move it away, or start Tubrix with --data-dir and "
                  "another folder.");
    if (fs::exists(file, ec) && ::access(file.c_str(), R_OK) != 0)
      return fail("The database \"" + file.lexically_normal().string() +
                  "\" cannot be read: " + std::strerror(errno) +
                  ". Tubrix needs to read and write it: give your account access to it, or start "
                  "Tubrix with --data-dir and another folder.");
    if (fs::exists(file, ec) && ::access(file.c_str(), W_OK) != 0)
      return fail("The database \"" + file.lexically_normal().string() +
                  "\" is read-only. Tubrix needs to write to it: make it writable, or start "
                  "Tubrix with --data-dir and another folder.");
  }
  prepared.notes = sweepLeftovers(dataDir);
  return prepared;
}

bool isProgramDatabase(const std::string& dataDir, const std::string& path) {
  if (dataDir.empty() || path.empty()) return false;
  std::error_code ec;
  const fs::path chosen = fs::weakly_canonical(fs::absolute(path, ec), ec);
  struct stat chosenFile;
  const bool exists = ::stat(path.c_str(), &chosenFile) == 0;
  std::vector<std::string> names(std::begin(kDatabaseNames), std::end(kDatabaseNames));
  names.emplace_back("modelmatrix.mdb");
  for (const fs::path& folder : {fs::path(dataDir), fs::path(dataDir) / "Backup"})
    for (const std::string& db : names)
      for (const char* companion : {"", "-journal", "-wal", "-shm"}) {
        const fs::path file = folder / (db + companion);
        std::error_code fec;
        const fs::path real = fs::weakly_canonical(fs::absolute(file, fec), fec);
        if (!fec && !ec && real == chosen) return true;
        struct stat st;
        if (exists && ::stat(file.c_str(), &st) == 0 && st.st_dev == chosenFile.st_dev &&
            st.st_ino == chosenFile.st_ino)
          return true;
      }
  return false;
}

}  // namespace tubrix
