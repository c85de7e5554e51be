/*
 * Pulls the old program's job.mdb and setup.mdb out of an archive into a new folder under the
 * system temporary directory, and keeps them only when they are Jet files. The destructor removes
 * that folder with everything in it.
 */
#include "backup/old_backup.h"

#include <filesystem>
#include <random>

#include "import/jet_file.h"
#include "platform/archive.h"

namespace tubrix::backup {

namespace fs = std::filesystem;

// Errors while removing are ignored.
OldBackup::~OldBackup() {
  std::error_code ec;
  if (!folder_.empty()) fs::remove_all(folder_, ec);
}

std::unique_ptr<OldBackup> OldBackup::extract(Application& app, const std::string& archivePath,
                                              const std::string& password, bool customerFiles,
                                              bool setupFiles) {
  zip::ArchiveReader reader(archivePath);
  reader.setPassword(password);
  const zip::Entry* job = nullptr;
  const zip::Entry* setup = nullptr;
  for (const zip::Entry& e : reader.entries()) {
    const std::string plain = zip::plainEntryName(e.name);
    // Only the first entry of each name counts, and only for a part that was asked for.
    if (plain == "job.mdb" && customerFiles && !job) job = &e;
    if (plain == "setup.mdb" && setupFiles && !setup) setup = &e;
  }
  if (!job && !setup) return nullptr;
  std::unique_ptr<OldBackup> old(new OldBackup);
  // Two random numbers make the folder name unlikely to clash with another run.
  std::random_device rd;
  old->folder_ = (fs::temp_directory_path() /
                  ("tubrix-old-backup-" + std::to_string(rd()) + std::to_string(rd())))
                     .string();
  (void)app;
  fs::create_directories(old->folder_);
  // Only the owner may read, write or enter the folder.
  fs::permissions(old->folder_, fs::perms::owner_all, fs::perm_options::replace);
  bool jet = true;
  if (job) {
    old->jobFile_ = old->folder_ + "/job.mdb";
    reader.extract(*job, old->jobFile_);
    jet = import::looksLikeJet(old->jobFile_);
  }
  // setup.mdb is not extracted once job.mdb is found not to be a Jet file.
  if (setup && jet) {
    old->setupFile_ = old->folder_ + "/setup.mdb";
    reader.extract(*setup, old->setupFile_);
    jet = import::looksLikeJet(old->setupFile_);
  }
  // Returning nullptr destroys old, which deletes whatever was already extracted.
  if (!jet) return nullptr;
  return old;
}

}  // namespace tubrix::backup
