// Reports and export of a large job read from a real job database: the piping
// report of N systems laid out and written as a PDF, and the export of the
// job to Excel 97 and Excel 2007+ workbooks, beside a minimal libxlsxwriter
// writer of the same cells. (The report's peak memory is a figure of a whole
// process: report_memory.cpp.)
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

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
#include "bench_size.h"
#include "jobs/job_store.h"
#include "large_job.h"
#include "render/pdf.h"
#include "reports/db_reports.h"
#include "reports/export.h"
#include "reports/job_records.h"
#include "ui/forms.h"

namespace {

using namespace tubrix;
namespace fs = std::filesystem;

void BM_PipingReportPdf(benchmark::State& state) {
  tubrix::bench::LargeJob job(static_cast<int>(state.range(0)));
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
    ->Apply([](benchmark::internal::Benchmark* b) {
      tubrix::bench::sizes(b, {100, 1000, 3000});
    })
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void exportBench(benchmark::State& state, const char* name, report::GridFormat format) {
  tubrix::bench::LargeJob job(static_cast<int>(state.range(0)));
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

// The yardstick: the cells of the same export written by libxlsxwriter with
// nothing around them (the grid is made once, outside the timing).
void BM_MinimalXlsxWriter(benchmark::State& state) {
  tubrix::bench::LargeJob job(static_cast<int>(state.range(0)));
  const std::string path = job.file("minimal.xlsx");
  auto records = report::openJobRecords(job.app());
  const auto grid = report::exportGrid(records->jobRows("Harbor View"),
                                       records->systemsBySystem("Harbor View"), "Velmar");
  for (auto _ : state) {
    lxw_workbook* workbook = workbook_new(path.c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    for (size_t r = 0; r < grid.rows.size(); ++r)
      for (size_t c = 0; c < grid.rows[r].size(); ++c)
        worksheet_write_string(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c),
                               grid.rows[r][c].c_str(), nullptr);
    if (workbook_close(workbook) != LXW_NO_ERROR) state.SkipWithError("workbook not written");
  }
}

BENCHMARK(BM_ExportXls)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportXlsx)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MinimalXlsxWriter)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
