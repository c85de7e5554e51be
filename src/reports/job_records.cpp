#include "reports/job_records.h"

#include "app/application.h"
#include "jobs/job_store.h"

namespace tubrix::report {

namespace {

struct RecordsState {
  JobRecordsFactory factory;
};

Record jobRecord(const jobs::Job& j) {
  Record r;
  const std::string* values[] = {&j.jobno,    &j.buildname, &j.location, &j.architect, &j.phone,
                                 &j.engineer, &j.fax,       &j.contact,  &j.cphone};
  const auto& columns = jobs::Job::columns();
  for (size_t i = 0; i < columns.size(); ++i) r[columns[i]] = *values[i];
  return r;
}

void addSystem(Record& r, const jobs::SysRecord& s) {
  for (size_t i = 0; i < s.names.size(); ++i) r[s.names[i]] = db::valueText(s.values[i]);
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
    if (auto j = store_.findJob(job)) out.push_back(jobRecord(*j));
    return out;
  }
  std::vector<Record> systemsBySystem(const std::string& job) override {
    std::vector<Record> out;
    for (const jobs::SysRecord& s : store_.systemsBySystem(job)) {
      out.emplace_back();
      addSystem(out.back(), s);
    }
    return out;
  }
  std::vector<Record> systemsWithJob(const std::string& job) override {
    std::vector<Record> out;
    for (const jobs::JobSystem& js : store_.systemsOfJob(job)) {
      // The job's columns win over the system's jobno, as in the joined row.
      Record r;
      addSystem(r, js.system);
      for (auto& [k, v] : jobRecord(js.job)) r[k] = v;
      out.push_back(std::move(r));
    }
    return out;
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
