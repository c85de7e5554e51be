// The job tab on a dealer's database (1,000, 10,000 and 100,000 jobs of ten
// systems each; the argument is the number of jobs): opening the main window
// (the job list fill), choosing a job, saving a system, loading a system and
// deleting a job, each beside the same queries run through the sqlite3
// command-line program in the same run. The file is made
// without its indexes and brought up to date by the start-up upgrade, as a
// dealer's older file is.
//
//   tubrix_jobs_bench [--benchmark_filter=...]   (TUBRIX_TEMPLATE as for the tests;
//   TUBRIX_BENCH_NO_INDEXES=1 runs it on the file without its indexes)
//
// One run at 1,000 and 10,000 jobs (2 shared cores, load average about 15;
// wall time, ours / sqlite3): open main window 37.4 / 20.3 and 396 / 53.2 ms,
// choose a job 40.7 / 20.4 and 390 / 61.0 ms, save a system 83.3 / 57.0 and
// 455 / 76.5 ms, load a system 0.53 / 16.3 and 0.70 / 15.1 ms, delete a job
// 76.9 / 42.4 and 409 / 69.0 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

#include "app/application.h"
#include "app/clock.h"
#include "app/data_dir.h"
#include "app/ports.h"
#include "bench_size.h"
#include "jobs/schema.h"
#include "platform/recordset.h"
#include "ui/forms.h"
#include "ui/frmstyle.h"

namespace {

using namespace tubrix;

constexpr int kSystemsPerJob = 10;

std::string jobName(int i) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "Job %06d", i);
  return buf;
}

// The sizes, in jobs (a smoke run: the first only).
void jobSizes(benchmark::internal::Benchmark* b) { tubrix::bench::sizes(b, {1000, 10000, 100000}); }

// The dealer's data folder of one size, made once for the whole run.
class DealerData {
 public:
  static DealerData& get(int jobs) {
    static std::map<int, std::unique_ptr<DealerData>> data;
    auto& d = data[jobs];
    if (!d) d.reset(new DealerData(jobs));
    return *d;
  }
  const std::string& dir() const { return dir_; }
  std::string jobFile() const { return dir_ + "/job.mdb"; }
  // A job no benchmark deletes or saves into.
  std::string quietJob() const { return jobName(jobs_ / 2); }
  // The next job to delete (from the end, so that the first job stays).
  std::string nextVictim() { return jobName(jobs_ - 1 - deleted_++); }
  // A system name not used before in this run: the save benchmarks are
  // repeated, and a name saved before would be "System already exists".
  std::string nextSystemName(const std::string& prefix) {
    return prefix + " " + std::to_string(saved_++);
  }
  ~DealerData() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

 private:
  explicit DealerData(int jobs) : jobs_(jobs) {
    std::random_device rd;
    dir_ = (std::filesystem::temp_directory_path() /
            ("tubrix-bench-jobs-" + std::to_string(rd()) + std::to_string(rd())))
               .string();
    if (!prepareDataDir(dir_, templateDir()).ok)
      throw std::runtime_error("no data template at " + templateDir());
    auto database = db::Database::open(jobFile());
    // An older file: no indexes yet.
    database->execute("drop index if exists build_jobno");
    database->execute("drop index if exists sys_jobno_id");
    db::Transaction tx(*database);
    database->execute(
        "with recursive n(i) as (select 0 union all select i + 1 from n where i < ?1) "
        "insert into build (jobno, buildname, location, architect, phone, engineer, fax, "
        "contact, cphone) select printf('Job %06d', i), 'Building ' || i, 'Springfield', "
        "'Architect ' || (i % 97), '555-0100', 'Engineer ' || (i % 89), '555-0101', "
        "'Contact ' || i, '555-0102' from n",
        {int64_t{jobs - 1}});
    database->execute(
        "with recursive n(i) as (select 0 union all select i + 1 from n where i < ?1) "
        "insert into sys (jobno, id, date, apart, floor, Lang, unit, nom, type, comp, mcomp, "
        "mani, ttz, modelnu, family, liqconn, vaporconn, locate, linear, vert, sr, lr, "
        "undergrd, rliq, rsuc, rlpsi, rspsi, rchg, nprchg, totalrchg, rnet, rcomment, fliq, "
        "fsuct, comment, option, color5, color6, color8, color9, lblcap, txtcomment, "
        "summertemp, outdoorsummertemp, commercial) "
        "select printf('Job %06d', i / ?2), 'Unit ' || (i % ?2), '1/15/2026', 'Apt ' || i, "
        "(i % 12), 1, 'AC', '24000', '22', 'R', 1, 0, 0, 'NA', 'NA', 'NA', 'NA', 'Below', "
        "'50', '10', '2', '1', '', '5/16 in', '3/4 in', '11.6', '1.5', '.98 lbs.', '', "
        "'N/A', '180 BTUH (Ht.)', '', '', '', "
        "'1. Add 2 oz. of oil to the compressor. 2. Sump heat is recommended.', '', "
        "'white', 'white', 'white', 'white', 'white', 'white', 0, '', '0' from n",
        {int64_t{jobs} * kSystemsPerJob - 1, int64_t{kSystemsPerJob}});
    tx.commit();
    database->close();

    // The start-up upgrade adds the indexes (TUBRIX_BENCH_NO_INDEXES=1 leaves
    // them out, to see what they are worth).
    const char* noIndexes = std::getenv("TUBRIX_BENCH_NO_INDEXES");
    if (noIndexes && std::string(noIndexes) == "1") return;
    ScriptedPorts ports;
    Clock clock;
    Application app(ports, clock);
    app.design().dataDir = dir_;
    upgradeJobDatabase(app);
  }
  int jobs_;
  std::string dir_;
  int deleted_ = 0;
  int saved_ = 0;
};

// The main window over the dealer's data, as start-up opens it.
class MainWindow {
 public:
  explicit MainWindow(DealerData& data) {
    app_ = std::make_unique<Application>(ports_, clock_);
    registerStandardForms(*app_);
    app_->design().dataDir = data.dir();
    app_->design().brand = "Velmar";
    app_->design().unitType = "NOSEL";
    f_ = static_cast<FrmStyle*>(app_->open("frmstyle"));
    if (!f_) throw std::runtime_error("the main window did not open");
  }
  FrmStyle& f() { return *f_; }
  ScriptedPorts& ports() { return ports_; }
  void choose(Control& list, const std::string& text) {
    int i = list.findItem(text);
    if (i < 0) throw std::runtime_error(text + " is not listed");
    list.userChoose(i);
  }

 private:
  ScriptedPorts ports_;
  Clock clock_;
  std::unique_ptr<Application> app_;
  FrmStyle* f_ = nullptr;
};

// Runs SQL through the sqlite3 program, output thrown away.
void sqliteCli(DealerData& data, const std::string& sql) {
  std::string command = "sqlite3 '" + data.jobFile() + "' \"" + sql + "\" >/dev/null";
  if (std::system(command.c_str()) != 0) throw std::runtime_error("sqlite3 failed: " + sql);
}

// ---- opening the main window: the job list fill ----

DealerData& data(const benchmark::State& state) {
  return DealerData::get(static_cast<int>(state.range(0)));
}

void BM_OpenMainWindow(benchmark::State& state) {
  DealerData& d = data(state);
  for (auto _ : state) {
    MainWindow w(d);
    benchmark::DoNotOptimize(w.f().cmbid[2].items().size());
  }
}
BENCHMARK(BM_OpenMainWindow)
    ->Apply(jobSizes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(tubrix::bench::iterations(10));

void BM_Cli_JobList(benchmark::State& state) {
  DealerData& d = data(state);
  for (auto _ : state) sqliteCli(d, "select * from build order by rowid;");
}
BENCHMARK(BM_Cli_JobList)
    ->Apply(jobSizes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(tubrix::bench::iterations(10));

// ---- choosing a job from the list (its last system loaded) ----

void BM_ChooseJob(benchmark::State& state) {
  DealerData& d = data(state);
  MainWindow w(d);
  const std::string job = d.quietJob();
  for (auto _ : state) w.choose(w.f().cmbid[2], job);
  if (w.f().txtid.text() != "Unit 9") state.SkipWithError("the last system was not shown");
}
BENCHMARK(BM_ChooseJob)
    ->Apply(jobSizes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(tubrix::bench::iterations(20));

void BM_Cli_ChooseJob(benchmark::State& state) {
  DealerData& d = data(state);
  const std::string job = d.quietJob();
  for (auto _ : state)
    sqliteCli(d, "select * from build order by rowid; select * from build where jobno = '" + job +
                     "' limit 1; select * from sys where jobno = '" + job + "' order by rowid;");
}
BENCHMARK(BM_Cli_ChooseJob)
    ->Apply(jobSizes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(tubrix::bench::iterations(20));

// ---- saving a system (a new one under an existing job) ----

void BM_SaveSystem(benchmark::State& state) {
  DealerData& d = data(state);
  MainWindow w(d);
  const std::string job = jobName(3);
  w.choose(w.f().cmbid[2], job);
  for (auto _ : state) {
    w.f().txtid.setText(d.nextSystemName("Bench"));
    w.f().vbtsve[1].userClick();
    if (w.ports().messages.empty() || w.ports().messages.back().text != "System Added") {
      state.SkipWithError("the save did not report success");
      break;
    }
  }
}
BENCHMARK(BM_SaveSystem)
    ->Apply(jobSizes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(tubrix::bench::iterations(20));

void BM_Cli_SaveSystem(benchmark::State& state) {
  DealerData& d = data(state);
  const std::string job = jobName(4);
  for (auto _ : state) {
    const std::string id = d.nextSystemName("Cli");
    sqliteCli(d, "begin immediate; select rowid from sys where jobno = '" + job + "' and id = '" +
                     id + "' limit 1; insert into sys (jobno, id, Lang, unit, nom, comment) " +
                     "values ('" + job + "', '" + id + "', 1, 'AC', '24000', 'text'); select " +
                     "rowid from build where jobno = '" + job + "' limit 1; update build set " +
                     "buildname = 'b' where jobno = '" + job + "'; commit; select * from build " +
                     "order by rowid; select * from sys where jobno = '" + job +
                     "' order by rowid;");
  }
}
BENCHMARK(BM_Cli_SaveSystem)
    ->Apply(jobSizes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(tubrix::bench::iterations(20));

// ---- loading a system of the chosen job ----

void BM_LoadSystem(benchmark::State& state) {
  DealerData& d = data(state);
  MainWindow w(d);
  w.choose(w.f().cmbid[2], d.quietJob());
  for (auto _ : state) w.choose(w.f().cmbid[1], "Unit 4");
  if (w.f().txtid.text() != "Unit 4") state.SkipWithError("the system was not loaded");
}
BENCHMARK(BM_LoadSystem)
    ->Apply(jobSizes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(tubrix::bench::iterations(20));

void BM_Cli_LoadSystem(benchmark::State& state) {
  DealerData& d = data(state);
  const std::string job = d.quietJob();
  for (auto _ : state)
    sqliteCli(d, "select * from sys where jobno = '" + job + "' and id = 'Unit 4' limit 1;");
}
BENCHMARK(BM_Cli_LoadSystem)
    ->Apply(jobSizes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(tubrix::bench::iterations(20));

// ---- deleting a job with its systems ----

void BM_DeleteJob(benchmark::State& state) {
  DealerData& d = data(state);
  MainWindow w(d);
  for (auto _ : state) {
    state.PauseTiming();
    w.f().cmbid[2].setTextQuiet(d.nextVictim());
    w.ports().messages.clear();
    w.ports().answers.push_back(Answer::Yes);  // the delete asks first
    state.ResumeTiming();
    w.f().vbtdel2[2].userClick();
  }
  // Only the question: any other box is a failure.
  const auto& shown = w.ports().messages;
  if (shown.size() != 1 || shown.back().text.rfind("Delete the job ", 0) != 0)
    state.SkipWithError(shown.empty() ? "the delete asked nothing" : shown.back().text.c_str());
}
BENCHMARK(BM_DeleteJob)
    ->Apply(jobSizes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(tubrix::bench::iterations(20));

void BM_Cli_DeleteJob(benchmark::State& state) {
  DealerData& d = data(state);
  for (auto _ : state) {
    const std::string job = d.nextVictim();
    sqliteCli(d, "begin immediate; delete from sys where jobno = '" + job +
                     "'; delete from build where jobno = '" + job +
                     "'; commit; select * from build order by rowid; select * from sys where "
                     "jobno = 'Job 000000' order by rowid;");
  }
}
BENCHMARK(BM_Cli_DeleteJob)
    ->Apply(jobSizes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(tubrix::bench::iterations(20));

}  // namespace

BENCHMARK_MAIN();
