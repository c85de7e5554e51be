// Reports and export of a large job read from a real job database: the piping
// report of N systems laid out and written as a PDF, and the export of the
// job to Excel 97 and Excel 2007+ workbooks.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

#include "app/application.h"
#include "app/clock.h"
#include "app/data_dir.h"
#include "app/ports.h"
#include "jobs/job_store.h"
#include "render/pdf.h"
#include "reports/db_reports.h"
#include "reports/export.h"
#include "reports/job_records.h"
#include "ui/forms.h"

namespace {

using namespace tubrix;
namespace fs = std::filesystem;

// A data folder whose job.mdb holds one job of n systems.
class Job {
 public:
  explicit Job(int systems) {
    std::random_device rd;
    dir_ =
        fs::temp_directory_path() / ("tubrix-bench-" + std::to_string(rd()) + std::to_string(rd()));
    if (!prepareDataDir(dir_.string(), templateDir()).ok)
      throw std::runtime_error("no data template at " + templateDir());
    app_ = std::make_unique<Application>(ports_, clock_);
    registerStandardForms(*app_);
    app_->design().dataDir = dir_.string();
    app_->design().brand = "Velmar";
    auto store = jobs::JobStore::open((dir_ / "job.mdb").string());
    jobs::Job j;
    j.jobno = "Harbor View";
    j.buildname = "North Tower";
    j.location = "12 Harbour Road";
    store.saveJob(j);
    db::Transaction t(store.database());
    for (int i = 1; i <= systems; ++i)
      store.database().execute(
          "insert into sys (jobno, id, \"system\", Lang, unit, type, comp, mcomp, mani, nom, "
          "linear, vert, sr, lr, locate, rliq, rsuc, rlpsi, rspsi, rchg, nprchg, totalrchg, rnet, "
          "comment, fliq, fsuct, flpsi, fspsi, fchg, totalrchgopt, fnet, option, summertemp, "
          "outdoorsummertemp, commercial) values (?1, ?2, ?3, 1, 'HP', '410a', 'S', 1, 0, "
          "'36000', '75', '12', '4', '2', 'Above', '3/8 in', '7/8 in', '3.1', '1.9', '.98 lbs.', "
          "'6 lbs 4 oz', '7 lbs 3 oz', '310 BTUH (Ht.)', ?4, '1/2 in', '1 1/8 in', '1.2', '0.8', "
          "'1.6 lbs.', '7 lbs 14 oz', '120 BTUH (Ht.)', 'Sight glass', 2, '115', '0')",
          {std::string("Harbor View"), "Unit " + std::to_string(i), std::to_string(i),
           std::string("Liquid line filter drier. Sump heat. Hard start kit recommended for "
                       "lines above 50 feet; see the installation manual.")});
    t.commit();
  }
  ~Job() {
    app_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  Application& app() { return *app_; }
  std::string file(const std::string& name) const { return (dir_ / name).string(); }

 private:
  fs::path dir_;
  ScriptedPorts ports_;
  FixedClock clock_{*FixedClock::parse("2026-01-15T10:30:00")};
  std::unique_ptr<Application> app_;
};

void BM_PipingReportPdf(benchmark::State& state) {
  Job job(static_cast<int>(state.range(0)));
  const QString pdf = QString::fromStdString(job.file("job.pdf"));
  int pages = 0;
  for (auto _ : state) {
    auto rows = report::openJobRecords(job.app())->systemsWithJob("Harbor View");
    auto doc = report::buildPipingReport(job.app(), rows);
    if (!render::writePdf(*doc, QPageSize::Letter, pdf, nullptr, &pages))
      state.SkipWithError("PDF not written");
  }
  state.counters["pages"] = pages;
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PipingReportPdf)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void exportBench(benchmark::State& state, const char* name, report::GridFormat format) {
  Job job(static_cast<int>(state.range(0)));
  const std::string path = job.file(name);
  for (auto _ : state) {
    auto records = report::openJobRecords(job.app());
    auto grid = report::exportGrid(records->jobRows("Harbor View"),
                                   records->systemsBySystem("Harbor View"), "Velmar");
    report::saveGrid(grid, path, format);
  }
}
void BM_ExportXls(benchmark::State& state) {
  exportBench(state, "job.xls", report::GridFormat::Xls);
}
void BM_ExportXlsx(benchmark::State& state) {
  exportBench(state, "job.xlsx", report::GridFormat::Xlsx);
}
BENCHMARK(BM_ExportXls)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportXlsx)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
