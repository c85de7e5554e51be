#include "reports/job_records.h"

#include <stdexcept>

#include "app/application.h"

namespace tubrix::report {

namespace {
struct RecordsState {
  JobRecordsFactory factory;
};
}  // namespace

void setJobRecordsFactory(Application& app, JobRecordsFactory factory) {
  app.state<RecordsState>().factory = std::move(factory);
}

std::unique_ptr<JobRecords> openJobRecords(Application& app) {
  auto& state = app.state<RecordsState>();
  if (state.factory) return state.factory(app);
  throw std::runtime_error("the job database cannot be read");
}

}  // namespace tubrix::report
