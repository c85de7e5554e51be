// Where the data files live and how a new data directory is made.
#pragma once

#include <string>
#include <vector>

namespace tubrix {

// The databases of the data folder, in the order the exit copies take them.
inline constexpr const char* kDatabaseNames[] = {"job.mdb", "info.mdb", "settings.mdb",
                                                 "setup.mdb"};

// The databases a backup holds and a restore puts back.
inline constexpr const char* kBackupDatabaseNames[] = {"setup.mdb", "settings.mdb", "job.mdb"};
// The folder a backup copies the databases into before it packs them (the
// X are filled in by mkdtemp with letters and digits).
inline constexpr const char* kSnapshotFolderPattern = ".backup-XXXXXX";
// The copy a restore makes of a database before it replaces the file:
// "job.mdb" gives "job-restoring.mdb".
std::string restoringName(const std::string& fileName);

// $XDG_DATA_HOME (or ~/.local/share) + /Z_Databases_Quorvin_DoNotDelete/Tubrix-5.
std::string defaultDataDir();
// --data-dir wins, then TUBRIX_DATA_DIR, then the default.
std::string resolveDataDir(const std::string& commandLineDir);
// The data template of this build or installation ($TUBRIX_TEMPLATE first).
std::string templateDir();

struct DataDirResult {
  bool ok = true;
  std::string message;  // what went wrong, for the user
  // What start-up could not tidy up; worth a line in a log, not a stop.
  std::vector<std::string> notes;
};
// Creates the directory from the whole template when it is missing. In an
// existing directory only the installation files that are missing are added
// (never job.mdb, setup.mdb or settings.mdb, which hold the user's data);
// existing files are never overwritten. A folder whose databases are all gone
// while Backup/ holds copies of them gets no databases either: start-up asks
// the user whether to bring the copies back (recoverDatabases, app/startup.h).
DataDirResult prepareDataDir(const std::string& dataDir, const std::string& templateDir);

// Which of the databases have a copy in the folder's Backup/ (the exit copies).
std::vector<std::string> backupCopies(const std::string& dataDir);
// True when none of the databases is in the folder.
bool databasesMissing(const std::string& dataDir);
// Copies FROM to TO through a temporary name; never replaces an existing TO.
bool copyFileNew(const std::string& from, const std::string& to, std::string& error);

// Removes the scratch a killed backup or restore left in the data folder: a
// snapshot folder (kSnapshotFolderPattern) holding nothing but copies of the
// databases, restore copies (restoringName) of the backed-up databases, the
// temporary file of an archive or an export written into the folder by a
// run that was killed, and of the compacted copies a compaction moved aside
// (".damaged-DATE", ".leftover-DATE") all but the newest of each.
// Only plain files and folders under exactly those names go; symbolic links,
// anything else and the live databases stay. While another process backs up
// or restores into the folder nothing is touched. Returns a line for each
// leftover that could not be removed.
std::vector<std::string> sweepLeftovers(const std::string& dataDir);

// Start-up's check of the data folder: prepareDataDir, then whether the
// folder and the databases in it can be written, then sweepLeftovers (its
// failures in notes). Saving a job, the settings and the safety copies at
// exit all write there; finding out at start beats losing a design later.
DataDirResult prepareDataFolder(const std::string& dataDir, const std::string& templateDir);

}  // namespace tubrix
