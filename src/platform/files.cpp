/*
 * POSIX helpers for durable writes and for temporary files. sync opens a path only to fsync it;
 * syncFile and syncFolder differ only in O_DIRECTORY. FolderLock holds a flock on the folder's
 * descriptor for as long as it lives. removeLeftovers takes that lock exclusive without waiting
 * and deletes only while no other process holds it, whereas writers such as the archive commit
 * hold it shared. Two name tests recognise temporary files: ".NAME.partPID" files of processes
 * that have ended, and libzip's "NAME.XXXXXX".
 */
#include "platform/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace tubrix::files {

namespace {

void sync(const std::string& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) throw std::system_error(errno, std::generic_category(), "open " + path);
  const int rc = ::fsync(fd);
  // errno is saved before close, which may overwrite it.
  const int error = errno;
  ::close(fd);
  if (rc != 0) throw std::system_error(error, std::generic_category(), "fsync " + path);
}

}  // namespace

void syncFile(const std::string& path) { sync(path, O_RDONLY); }

void syncFolder(const std::string& path) { sync(path, O_RDONLY | O_DIRECTORY); }

// Never throws: every failure leaves fd_ at -1 and shows only through held().
FolderLock::FolderLock(const std::string& folder, Mode mode) noexcept {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // SharedWait blocks until no exclusive holder remains; ExclusiveTry fails at once when anyone
  // holds the lock.
  const int op = mode == Mode::SharedWait ? LOCK_SH : LOCK_EX | LOCK_NB;
  int rc;
  do {
    rc = ::flock(fd, op);
  } while (rc != 0 && errno == EINTR);
  // On a failed lock the descriptor is closed, so held() stays false.
  if (rc != 0) {
    ::close(fd);
    return;
  }
  fd_ = fd;
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing lets go of the lock
}

std::vector<std::string> removeLeftovers(
    const std::string& folder, const std::function<bool(const std::string&)>& isLeftover) {
  namespace fs = std::filesystem;
  std::vector<std::string> failures;
  FolderLock lock(folder, FolderLock::Mode::ExclusiveTry);
  // No lock means another process is working here or the folder cannot be opened; either way
  // nothing is removed and no failure is reported.
  if (!lock.held()) return failures;
  std::vector<fs::path> found;
  std::error_code ec;
  // An error while listing ends the loop quietly; the files found up to that point are still
  // removed.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code sec;
    // symlink_status does not follow links, so a link to a regular file never counts as one.
    if (fs::is_regular_file(it->symlink_status(sec)) && !sec &&
        isLeftover(it->path().filename().string()))
      found.push_back(it->path());
  }
  // Removal waits until the listing is done, so the folder is not changed while it is being
  // iterated. A file that is already gone makes remove return false with no error and is not
  // reported.
  for (const fs::path& p : found)
    if (!fs::remove(p, ec) && ec)
      failures.push_back("The file \"" + p.string() +
                         "\" left by an interrupted run could not be removed: " + ec.message());
  return failures;
}

std::string processTempName(const std::string& fileName) {
  // Example: "job.mdb" in process 4321 gives ".job.mdb.part4321".
  return "." + fileName + ".part" + std::to_string(::getpid());
}

bool isDeadProcessTempName(const std::string& name) {
  const size_t mark = name.rfind(".part");
  // Example: for ".job.mdb.part4321" the mark is the last ".part"; it must sit at index 2 or
  // later, so that some name precedes it.
  if (name.size() < 2 || name[0] != '.' || mark == std::string::npos || mark < 2) return false;
  const std::string digits = name.substr(mark + 5);
  // At most 9 digits keeps the value within a long for stol.
  if (digits.empty() || digits.size() > 9) return false;
  for (char c : digits)
    if (c < '0' || c > '9') return false;
  const long pid = std::stol(digits);
  // Files of this process never count as leftovers.
  if (pid <= 0 || pid == ::getpid()) return false;
  // A process that runs still may be writing it (also one of another user,
  // whom we may not signal).
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// Example: for archive "a.zip" the name "a.zip.Ab12cD" (5 + 7 characters) passes, while
// "a.zip.Ab12c" and "a.zip.Ab-2cD" do not.
bool isArchiveTempName(const std::string& name, const std::string& archiveName) {
  if (name.size() != archiveName.size() + 7 ||
      name.compare(0, archiveName.size(), archiveName) != 0 || name[archiveName.size()] != '.')
    return false;
  for (size_t i = archiveName.size() + 1; i < name.size(); ++i) {
    const char c = name[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

}  // namespace tubrix::files
