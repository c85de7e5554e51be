// The piping report of one job of N systems written as a PDF, as a whole
// process: prints the process's peak memory, the figure that must stay about
// flat as the job grows (run it at 100, 1000 and 3000 systems).
//
//   tubrix_report_memory N [--no-report]   (--no-report: the same process
//   without the report, to see what the job's set-up alone takes)
#include <sys/resource.h>

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "large_job.h"
#include "render/pdf.h"
#include "reports/db_reports.h"
#include "reports/job_records.h"

namespace {

double peakMiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication qapp(argc, argv);
  const int systems = argc > 1 ? std::atoi(argv[1]) : 100;
  const bool report = !(argc > 2 && std::string(argv[2]) == "--no-report");
  if (systems <= 0) {
    std::fprintf(stderr, "usage: tubrix_report_memory N [--no-report]\n");
    return 2;
  }
  int pages = 0;
  {
    tubrix::bench::LargeJob job(systems);
    if (report) {
      // As the print window does: the rows go once the report is built.
      std::shared_ptr<tubrix::report::Document> doc;
      {
        auto rows = tubrix::report::openJobRecords(job.app())->systemsWithJob("Harbor View");
        doc = tubrix::report::buildPipingReport(job.app(), rows);
      }
      std::printf("peak_MiB before the layout %.1f\n", peakMiB());
      const QString pdf = QString::fromStdString(job.file("job.pdf"));
      if (!tubrix::render::writePdf(*doc, QPageSize::Letter, pdf, nullptr, &pages)) {
        std::fprintf(stderr, "the PDF was not written\n");
        return 1;
      }
    }
  }
  std::printf("systems %d pages %d peak_MiB %.1f\n", systems, pages, peakMiB());
  return 0;
}
