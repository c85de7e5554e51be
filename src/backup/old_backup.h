// Backups of the old program: the same archive layout, but its job.mdb and
// setup.mdb are Access (Jet) databases, which cannot replace ours. Such a
// backup is offered for import instead of a restore.
#pragma once

#include <memory>
#include <string>

#include "app/application.h"

namespace tubrix::backup {

// The old program's databases of an archive, extracted into a scratch folder
// of the data folder that goes away with the object.
class OldBackup {
 public:
  ~OldBackup();
  OldBackup(const OldBackup&) = delete;
  OldBackup& operator=(const OldBackup&) = delete;

  const std::string& jobFile() const { return jobFile_; }      // empty when not chosen
  const std::string& setupFile() const { return setupFile_; }  // empty when not chosen

  // The chosen parts of the archive when they are Jet files; nullptr when
  // the archive holds our own databases. Throws what the archive reader
  // throws (wrong password, damaged entry).
  static std::unique_ptr<OldBackup> extract(Application& app, const std::string& archivePath,
                                            const std::string& password, bool customerFiles,
                                            bool setupFiles);

 private:
  OldBackup() = default;
  std::string folder_, jobFile_, setupFile_;
};

}  // namespace tubrix::backup
