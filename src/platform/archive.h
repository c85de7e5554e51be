// Zip archives through libzip: a writer that packs files with deflate and,
// given a password, AES-256; a reader that lists, tests and extracts entries,
// also those encrypted the traditional PKWARE way. Both own their libzip
// handle; a writer that is not committed leaves no file behind.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

struct zip;

namespace tubrix::zip {

// A libzip failure with its error number (ZIP_ER_*) and text.
class ArchiveError : public std::runtime_error {
 public:
  // description: libzip's text for this failure with the system's reason
  // (errorText(code) when not given).
  ArchiveError(int code, const std::string& message, std::string description = {});
  int code() const { return code_; }
  const std::string& description() const { return description_; }
  bool wrongPassword() const;  // no password, or a wrong one, for an encrypted entry
  bool cancelled() const;

 private:
  int code_;
  std::string description_;
};

// The error of work the user cancelled.
ArchiveError cancelledError();

// The text libzip gives for an error number, without a system reason (which
// only the failure itself knows).
std::string errorText(int code);

struct Entry {
  uint64_t index = 0;
  std::string name;  // as stored
  uint64_t size = 0;
  bool encrypted = false;
};

// Overall progress: the entry being processed (0-based), the number of
// entries and the fraction done, 0..1. Returning false cancels the work.
using Progress = std::function<bool(size_t entry, size_t entries, double fraction)>;

class ArchiveWriter {
 public:
  // Starts a new archive at path (an existing file there is replaced only
  // when commit() succeeds). An empty password writes entries unencrypted.
  ArchiveWriter(const std::string& path, std::string password = {});
  ~ArchiveWriter();
  ArchiveWriter(const ArchiveWriter&) = delete;
  ArchiveWriter& operator=(const ArchiveWriter&) = delete;

  // Adds the file under entryName; it is read when the archive is committed.
  void addFile(const std::string& entryName, const std::string& sourcePath);
  size_t entryCount() const { return names_.size(); }
  // Compresses and writes everything, then moves the archive into place.
  void commit(const Progress& progress = {});

 private:
  struct zip* za_ = nullptr;
  std::string path_;
  std::string password_;
  std::vector<std::string> names_;
  Progress progress_;
  bool cancelled_ = false;
};

class ArchiveReader {
 public:
  // Opens an archive; with checkConsistency the central directory is held
  // against the local headers. A file that is not a zip archive throws.
  explicit ArchiveReader(const std::string& path, bool checkConsistency = false);
  ~ArchiveReader();
  ArchiveReader(const ArchiveReader&) = delete;
  ArchiveReader& operator=(const ArchiveReader&) = delete;

  const std::vector<Entry>& entries() const { return entries_; }
  void setPassword(std::string password) { password_ = std::move(password); }

  // Reads every entry to its end, so that its CRC (and for AES its
  // authentication code) is checked; throws on the first bad entry.
  void verify(const Progress& progress = {});
  // Writes the entry's content to destinationPath (created or truncated) and
  // flushes it to disk; throws (wrong password, damaged data, cancel).
  void extract(const Entry& entry, const std::string& destinationPath,
               const Progress& progress = {});

 private:
  template <class Sink>
  void readEntry(const Entry& entry, Sink&& sink, const std::function<bool(uint64_t)>& step);
  struct zip* za_ = nullptr;
  std::string path_;
  std::string password_;
  std::vector<Entry> entries_;
};

// The data file an entry stands for: the name without a leading '\' or '/'
// in lower case ("\JOB.MDB" -> "job.mdb"); empty for a name with a folder or
// any other path part, so that nothing outside the target can be named.
std::string plainEntryName(const std::string& name);

}  // namespace tubrix::zip
