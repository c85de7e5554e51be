// Bringing the old program's jobs over: the jobs (table build) and systems
// (table sys) of its Access job file are added to the job store in one
// transaction, through the store's table of sys columns. A job whose name is
// taken already is skipped or imported under a new name, as the user says
// once for all of them; nothing is ever merged into a job or overwritten.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "import/jet_file.h"

namespace tubrix::jobs {
class JobStore;
}

namespace tubrix::import {

// What to do with the file's jobs whose names the job database has already.
enum class Existing { Ask, Skip, Rename };

struct ImportOptions {
  Existing existing = Existing::Ask;
  // Asked once, with the names taken, when existing is Ask and some are;
  // answers Skip or Rename, or nullopt to import nothing.
  std::function<std::optional<Existing>(const std::vector<std::string>& taken)> ask;
  // Called now and then: jobs done of the file's jobs, then systems done of
  // its systems.
  std::function<void(const char* what, long done, long total)> progress;
};

struct ImportSummary {
  bool cancelled = false;
  long jobs = 0;                                             // jobs added (renamed ones included)
  long systems = 0;                                          // systems added
  std::vector<std::string> skipped;                          // jobs not imported
  std::vector<std::pair<std::string, std::string>> renamed;  // old name -> name given
  std::vector<std::string> ignoredColumns;                   // "sys.name", "build.name"

  // "Imported 212 jobs with 1,904 systems. Skipped 3 jobs that already exist: ..."
  std::string message() const;
};

// The name a job gets when its own is taken: "NAME (imported)", then
// "NAME (imported 2)" and so on; taken() tells whether a name is in use.
std::string importedName(const std::string& name,
                         const std::function<bool(const std::string&)>& taken);

// Imports the job file. Throws ImportError when the file is refused (not a
// job file, protected, damaged, no build or sys table) and db::DbError when
// the job database cannot take the records; either way nothing is written.
ImportSummary importJobs(jobs::JobStore& store, const std::string& path,
                         const ImportOptions& options);

// The company details of an old setup file (table setup, first record):
// name, address1, address2, city, state, zip, contact, phone, fax, email.
// Throws ImportError when the file is refused or has no such record.
std::vector<std::pair<std::string, std::string>> readCompanySetup(const std::string& path);

// Writes those details into the first record of our setup database.
void writeCompanySetup(const std::string& setupDatabase,
                       const std::vector<std::pair<std::string, std::string>>& details);

// The summary as one JSON object (the command-line import's output).
std::string summaryJson(const ImportSummary& summary);

}  // namespace tubrix::import
