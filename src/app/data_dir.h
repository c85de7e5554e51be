// Where the data files live and how a new data directory is made.
#pragma once

#include <string>

namespace tubrix {

// $XDG_DATA_HOME (or ~/.local/share) + /Z_Databases_Quorvin_DoNotDelete/Tubrix-5.
std::string defaultDataDir();
// --data-dir wins, then TUBRIX_DATA_DIR, then the default.
std::string resolveDataDir(const std::string& commandLineDir);
// The data template of this build or installation ($TUBRIX_TEMPLATE first).
std::string templateDir();

struct DataDirResult {
  bool ok = true;
  std::string message;  // what went wrong, for the user
};
// Creates the directory from the whole template when it is missing. In an
// existing directory only the installation files that are missing are added
// (never job.mdb, setup.mdb or settings.mdb, which hold the user's data);
// existing files are never overwritten.
DataDirResult prepareDataDir(const std::string& dataDir, const std::string& templateDir);

// Start-up's check of the data folder: prepareDataDir, then whether the
// folder and the databases in it can be written. Saving a job, the settings
// and the safety copies at exit all write there; finding out at start beats
// losing a design later.
DataDirResult prepareDataFolder(const std::string& dataDir, const std::string& templateDir);

}  // namespace tubrix
