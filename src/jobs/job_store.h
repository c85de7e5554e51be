// The job database's one store: every query over the tables build (jobs) and
// sys (the systems saved under them) lives here. Values from the user go in
// as bound parameters only, and each change of more than one row is one
// transaction, so a failed write leaves the file as it was.
//
// The table of sys columns below says, for every column, which control of the
// main window it comes from and goes back to and how it is stored; saving and
// loading both walk it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/recordset.h"

namespace tubrix::jobs {

// ---- the columns of sys ----------------------------------------------------

enum class Stored {
  Text,       // the control's text as shown
  Caption,    // a label's caption
  Colour,     // the control's background as a colour name ("white", "red", ...)
  Option,     // which option button of a group is selected, as a code
  Converted,  // a field of the design record, converted (flags, -1/0 texts)
  Reserved,   // kept in the file, neither written nor read
};

// Which designs a column belongs to.
enum class Scope {
  Always,
  ModelOnly,  // written from the control in "Select by Model#", "NA" otherwise
};

// One option button of a group and the code stored for it.
struct OptionCode {
  const char* code;
  const char* control;
};

struct SysColumn {
  const char* column;
  Stored stored;
  // The control of a residential design (also the only one where the design
  // kind does not matter); empty when the column has none.
  const char* control;
  // The control of commercial equipment; empty when the column is then
  // neither written nor read, "=" when it is the same control.
  const char* commercial;
  Scope scope = Scope::Always;
  bool integer = false;  // stored as a whole number
  // Option: the buttons with their codes; a save with none selected writes
  // saveFallback, a load of a code that is no button's selects loadFallback
  // (empty: clears the group).
  std::vector<OptionCode> options{};
  const char* saveFallback = "";
  const char* loadFallback = "";
};

// Every column of sys, in the order a load puts them back into the window.
const std::vector<SysColumn>& sysColumns();
const SysColumn* findSysColumn(std::string_view column);

// The colour names a saved background is written as.
inline constexpr const char* kWhiteName = "white";
inline constexpr const char* kOrangeName = "orange";
inline constexpr const char* kYellowName = "yellow";
inline constexpr const char* kRedName = "red";

// ---- records -------------------------------------------------------------------

// A job: the building and the people on it. The columns in window order
// (txtbuild(0..7) after jobno).
struct Job {
  std::string jobno, buildname, location, architect, phone, engineer, fax, contact, cphone;
  static const std::vector<const char*>& columns();  // jobno first
  std::vector<db::Value> values() const;
  static Job from(const db::Recordset& rs);
};

// The written columns of one system (a column not listed keeps its value in an
// updated record and stays null in a new one).
using SysValues = std::vector<std::pair<std::string, db::Value>>;

// One system as read back: column -> value, null for a column never written.
struct SysRecord {
  std::vector<std::string> names;
  std::vector<db::Value> values;
  std::string text(std::string_view column) const;  // null -> ""
  db::Value value(std::string_view column) const;
  bool has(std::string_view column) const;
};

// One saved system with its job (the reports' rows).
struct JobSystem {
  Job job;
  SysRecord system;
};

// Rows read as texts (null -> "", numbers as number text), by position in
// the names, which are given once for all rows.
struct TextRows {
  std::vector<std::string> names;
  std::vector<std::vector<std::string>> rows;
};

enum class SaveOutcome { Added, Updated };

class JobStore {
 public:
  // Opens job.mdb for reading and writing; DbError when it cannot be opened.
  static JobStore open(const std::string& path);
  explicit JobStore(std::shared_ptr<db::Database> database);

  db::Database& database() { return *db_; }
  std::shared_ptr<db::Database> shared() { return db_; }

  // The working recordsets of the main window: every job in table order, and
  // the systems of one job in table order.
  db::Recordset openJobs();
  db::Recordset openSystems(const std::string& jobno);
  // The first system of a job with that ID (the delete-system recordset).
  db::Recordset openSystem(const std::string& jobno, const std::string& id);

  // The job names in table order (the order of openJobs()).
  std::vector<std::string> jobNames();
  long jobCount();
  std::optional<Job> findJob(const std::string& jobno);
  bool systemExists(const std::string& jobno, const std::string& id);

  // Jobs sorted by name, and the systems of one job with its job row (reports).
  std::vector<Job> jobsByName();
  std::vector<JobSystem> systemsOfJob(const std::string& jobno);
  // The systems of one job in order of the column system (the export), read
  // with one statement.
  TextRows systemsBySystem(const std::string& jobno);
  // The systems of one job in table order, each row the columns of sys
  // followed by the job's columns (Job::columns()); no row without a job row.
  TextRows systemsWithJobColumns(const std::string& jobno);

  // Writes the system (updating the first record of its job name and ID, or
  // adding one) and its job (updating or adding the build record) in one
  // transaction. The system's jobno and id are taken from the values.
  SaveOutcome saveSystem(const SysValues& system, const Job& job);
  // Writes the job alone.
  SaveOutcome saveJob(const Job& job);
  // Deletes the first system of that job name and ID; false when there is none.
  bool deleteSystem(const std::string& jobno, const std::string& id);
  // Deletes the job and every system saved under that same name, together.
  // Returns the number of systems deleted.
  long deleteJob(const std::string& jobno);

 private:
  std::shared_ptr<db::Database> db_;
};

// The indexes that keep finding a job or a system quick at any size; made at
// start-up when a file lacks them. Throws DbError when the file cannot take them.
void ensureJobIndexes(db::Database& database);

// Case-insensitive order of the job and system lists, as a user reads them.
bool listLess(const std::string& a, const std::string& b);
void sortForList(std::vector<std::string>& names);

}  // namespace tubrix::jobs
