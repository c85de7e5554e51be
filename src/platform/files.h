// Files made to last: what was written reaches the disk before the program
// goes on, as an atomic save needs before it renames a new file over an old.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tubrix::files {

// Flushes the file's contents to disk (fsync); std::system_error on failure.
void syncFile(const std::string& path);
// Flushes the folder's entries (a new name, a rename) to disk.
void syncFolder(const std::string& path);

// An advisory lock on a folder (flock), held while the object lives. Work
// that leaves scratch files in a folder while it runs holds it shared;
// whoever tidies up such scratch takes it exclusive without waiting and keeps
// off the folder when another process is at work there.
class FolderLock {
 public:
  enum class Mode { SharedWait, ExclusiveTry };
  FolderLock(const std::string& folder, Mode mode) noexcept;
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  // False when the folder cannot be opened or locked (for ExclusiveTry: also
  // when another process holds the lock).
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// Removes the plain files of `folder` whose names `isLeftover` accepts: the
// temporary files a killed run left. While another process holds the
// folder's lock (FolderLock, it is at work there) nothing is touched.
// Symbolic links and folders always stay. Returns a line for each file that
// could not be removed.
std::vector<std::string> removeLeftovers(const std::string& folder,
                                         const std::function<bool(const std::string&)>& isLeftover);

// The temporary file a writer names after itself: "." + the file's name +
// ".part" + the process id, beside the file it becomes.
std::string processTempName(const std::string& fileName);
// True for a name processTempName gave a process that is no longer running.
bool isDeadProcessTempName(const std::string& name);

// True for the temporary file libzip writes an archive through, beside it:
// the archive's name, a dot and six letters or digits.
bool isArchiveTempName(const std::string& name, const std::string& archiveName);

}  // namespace tubrix::files
