// The work behind the backup and restore windows: packing consistent copies of
// the data databases into an archive, testing it, and putting an archive's
// databases back in place whole or not at all.
#pragma once

#include <cstdint>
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

// A restore refused or undone, with the reason for the user and an error
// number in the database engine's style for the message and the log.
class RestoreError : public std::runtime_error {
 public:
  RestoreError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
  int code() const { return code_; }

 private:
  int code_;
};

// No data file of the program comes near this size; an archive entry that
// says it unpacks to more is refused before anything is written.
inline constexpr uint64_t kLargestRestoredFile = uint64_t(4) << 30;

// The archive's databases named in files (plain names), each extracted beside
// its live file under a temporary name and checked (restoredFileProblem);
// then the program's database handles are released and each copy is renamed
// over its file. Entries that unpack to more than kLargestRestoredFile or to
// more than the data folder's disk has free are refused before anything is
// written. A failure before the renames (wrong password, damaged entry, a
// copy that is not the program's database, a live file that cannot be
// replaced) removes the copies and leaves every live file as it was; a rename
// that fails part-way puts the files already replaced back. Entries with
// other names or with a path are never written. The copies are named by
// restoringName (app/data_dir.h); start-up removes those a killed restore
// left. A restored job.mdb gets the start-up upgrade. Returns the files
// restored; throws RestoreError (or zip::ArchiveError) with the reason.
std::vector<std::string> restoreArchive(Application& app, const std::string& archivePath,
                                        const std::vector<std::string>& files,
                                        const std::string& password, const Progress& progress = {});

// Why a restored copy of fileName (setup.mdb, settings.mdb or job.mdb) at path
// must not replace the data file, or empty when it may: it must open, pass
// the integrity check, hold the tables and key columns the program reads
// (older job files may lack the columns the start-up upgrade adds) and carry
// no trigger or view, which would run or answer in place of the program's
// own tables.
std::string restoredFileProblem(const std::string& fileName, const std::string& path);

// "ok" when SQLite's integrity check finds nothing, else its first finding
// (or the reason the file cannot be opened).
std::string integrityCheck(const std::string& path);

}  // namespace tubrix::backup
