// The rows of the job database the reports and the export read. The program
// reads them through the job store; tests may put their own in place with
// setJobRecordsFactory.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "reports/db_reports.h"

namespace tubrix {
class Application;
}

namespace tubrix::report {

class JobRecords {
 public:
  virtual ~JobRecords() = default;
  // Job names in order of jobno.
  virtual std::vector<std::string> jobNames() = 0;
  // Every job row in order of jobno.
  virtual std::vector<Record> jobs() = 0;
  // The job rows named exactly so (normally one).
  virtual std::vector<Record> jobRows(const std::string& job) = 0;
  // The job's systems in order of the column system.
  virtual std::vector<Record> systemsBySystem(const std::string& job) = 0;
  // One row per system of the job joined with its job row, in jobno order.
  virtual std::vector<Record> systemsWithJob(const std::string& job) = 0;
};

using JobRecordsFactory = std::function<std::unique_ptr<JobRecords>(Application&)>;
void setJobRecordsFactory(Application& app, JobRecordsFactory factory);
// The records the program reads; throws when the job database cannot be read.
std::unique_ptr<JobRecords> openJobRecords(Application& app);

}  // namespace tubrix::report
