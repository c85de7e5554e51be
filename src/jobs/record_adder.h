// Adds many new job and system records at once (bringing in another file's
// jobs): every record is inserted, never merged into one already there. The
// caller holds the transaction; each table's insert is prepared once per set
// of columns, so tens of thousands of records stay quick.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "jobs/job_store.h"

namespace tubrix::jobs {

class RecordAdder {
 public:
  explicit RecordAdder(db::Database& database);
  ~RecordAdder();
  RecordAdder(const RecordAdder&) = delete;
  RecordAdder& operator=(const RecordAdder&) = delete;

  void addJob(const Job& job);
  // The names must be columns of the table of sys columns (sysColumns());
  // DbError otherwise. Columns not given stay null.
  void addSystem(const SysValues& system);
  // The rowid of the last record of sys before the first addSystem (0 for an
  // empty table): the records added are those above it.
  int64_t systemsBefore();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tubrix::jobs
