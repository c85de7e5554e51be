// The work behind the backup and restore windows: packing consistent copies of
// the data databases into an archive, testing it, and putting an archive's
// databases back in place whole or not at all.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tubrix {
class Application;
}

namespace tubrix::backup {

// The data files of the two parts, in archive order: setup.mdb and
// settings.mdb ("Program Setup Files"), then job.mdb ("Customer Files").
std::vector<std::string> partFiles(bool setupFiles, bool customerFiles);
// True for the names a restore may write: setup.mdb, settings.mdb, job.mdb.
bool isDataFile(const std::string& plainName);

// The file being worked on, how many files are done of how many, and the
// fraction of the whole. Returning false cancels.
using Progress =
    std::function<bool(const std::string& file, size_t done, size_t files, double fraction)>;

// Copies each database of dataDir with SQLite's backup API into a private
// folder beside them (so no writer of the file can tear the copy), packs the
// copies into archivePath (encrypted when password is not empty) and removes
// them. Throws zip::ArchiveError or db::DbError; an existing archive there is
// replaced only by a complete new one.
void writeArchive(const std::string& dataDir, const std::vector<std::string>& files,
                  const std::string& archivePath, const std::string& password,
                  const Progress& progress = {});

// Opens the archive with its consistency check and reads every entry through
// its CRC. Throws zip::ArchiveError on the first fault.
void verifyArchive(const std::string& archivePath, const std::string& password,
                   const Progress& progress = {});

// A restored file that is not a sound database.
class RestoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The archive's databases named in files (plain names), each extracted beside
// its live file under a temporary name and checked to be a sound database;
// then the program's database handles are released and each copy is renamed
// over its file. A failure before the renames (wrong password, damaged entry,
// a copy that is no database) removes the copies and leaves every live file
// as it was. Entries with other names or with a path are never written. The
// copies are named by restoringName (app/data_dir.h); start-up removes those
// a killed restore left. Returns the files restored.
std::vector<std::string> restoreArchive(Application& app, const std::string& archivePath,
                                        const std::vector<std::string>& files,
                                        const std::string& password, const Progress& progress = {});

// "ok" when SQLite's integrity check finds nothing, else its first finding
// (or the reason the file cannot be opened).
std::string integrityCheck(const std::string& path);

}  // namespace tubrix::backup
