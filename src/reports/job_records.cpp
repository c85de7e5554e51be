/*
 * Gives the reports their job records. openJobRecords returns what the factory set through
 * setJobRecordsFactory makes, and otherwise a StoreRecords over the data file job.mdb.
 * StoreRecords turns each job into a record with jobRecord. It turns each table of rows read from
 * the store into records with records(). All job records share one column list, built on first
 * use.
 */
#include "reports/job_records.h"

#include <algorithm>
#include <memory>

#include "app/application.h"
#include "jobs/job_store.h"

namespace tubrix::report {

namespace {

// Kept in the application's state. An empty factory means the job store is read.
struct RecordsState {
  JobRecordsFactory factory;
};

Record jobRecord(const jobs::Job& j) {
  // Built once on the first call and shared by every job record. The nine values below are paired
  // by position with these names, so both lists must keep the same order.
  static const auto columns = std::make_shared<const RecordColumns>(
      std::vector<std::string>(jobs::Job::columns().begin(), jobs::Job::columns().end()));
  return Record(columns, {j.jobno, j.buildname, j.location, j.architect, j.phone, j.engineer, j.fax,
                          j.contact, j.cphone});
}

// Rows by position as records: the names resolved once for all rows. A name
// that comes twice is one column; the later value wins (the job's columns
// over the system's jobno in the joined rows).
std::vector<Record> records(jobs::TextRows&& rows) {
  // Example: names jobno, system, jobno, buildname give names jobno, system, buildname and source
  // 2, 1, 3, so the second jobno's value is the one kept.
  std::vector<std::string> names;
  std::vector<size_t> source;  // per output column, the position its value comes from
  for (size_t i = 0; i < rows.names.size(); ++i) {
    auto at = std::find(names.begin(), names.end(), rows.names[i]);
    if (at == names.end()) {
      names.push_back(rows.names[i]);
      source.push_back(i);
    } else {
      source[static_cast<size_t>(at - names.begin())] = i;
    }
  }
  // With no name repeated, each row is moved over unchanged. Otherwise each row is rebuilt by
  // picking its values at the positions in source.
  const bool asRead = names.size() == rows.names.size();
  auto columns = std::make_shared<const RecordColumns>(std::move(names));
  std::vector<Record> out;
  out.reserve(rows.rows.size());
  for (auto& row : rows.rows) {
    if (asRead) {
      out.emplace_back(columns, std::move(row));
      continue;
    }
    std::vector<std::string> values;
    values.reserve(source.size());
    for (size_t i : source) values.push_back(std::move(row[i]));
    out.emplace_back(columns, std::move(values));
  }
  return out;
}

// The job database through the job store.
class StoreRecords : public JobRecords {
 public:
  explicit StoreRecords(const std::string& path) : store_(jobs::JobStore::open(path)) {}
  std::vector<std::string> jobNames() override {
    std::vector<std::string> names;
    for (const jobs::Job& j : store_.jobsByName()) names.push_back(j.jobno);
    return names;
  }
  std::vector<Record> jobs() override {
    std::vector<Record> out;
    for (const jobs::Job& j : store_.jobsByName()) out.push_back(jobRecord(j));
    return out;
  }
  std::vector<Record> jobRows(const std::string& job) override {
    std::vector<Record> out;
    // At most one record: the single job findJob returns, or none when nothing matches.
    if (auto j = store_.findJob(job)) out.push_back(jobRecord(*j));
    return out;
  }
  std::vector<Record> systemsBySystem(const std::string& job) override {
    return records(store_.systemsBySystem(job));
  }
  std::vector<Record> systemsWithJob(const std::string& job) override {
    return records(store_.systemsWithJobColumns(job));
  }

 private:
  jobs::JobStore store_;
};

}  // namespace

void setJobRecordsFactory(Application& app, JobRecordsFactory factory) {
  app.state<RecordsState>().factory = std::move(factory);
}

std::unique_ptr<JobRecords> openJobRecords(Application& app) {
  auto& state = app.state<RecordsState>();
  if (state.factory) return state.factory(app);
  return std::make_unique<StoreRecords>(app.dataFile("job.mdb"));
}

}  // namespace tubrix::report
