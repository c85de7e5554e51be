// tubrix-cli: the automation runner and a few batch commands.
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/clock.h"
#include "app/data_dir.h"
#include "app/ports.h"
#include "app/vbnum.h"
#include "import/job_import.h"
#include "jobs/job_store.h"
#include "jobs/schema.h"
#include "runner/script_runner.h"

#ifdef TUBRIX_HAVE_RENDER
#include <sstream>

#include "app/application.h"
#include "app/clock.h"
#include "app/ports.h"
#include "app/startup.h"
#include "render/headless.h"
#include "reports/db_reports.h"
#include "reports/installation_report.h"
#include "reports/job_records.h"
#include "ui/forms.h"
#include "ui/frmstyle.h"
#endif

namespace {

// Prints the command forms to standard error; exit code 2 marks a bad command line.
int usage() {
  std::cerr
      << "usage:\n"
         "  tubrix-cli run [--data-dir DIR] [--clock YYYY-MM-DDTHH:MM:SS] SCRIPT|-\n"
         "  tubrix-cli format VALUE MASK\n"
         "  tubrix-cli numtext VALUE [--float]\n"
         "  tubrix-cli report current SCRIPT|job NAME|joblist [--data-dir DIR]\n"
         "             [--page a4|letter] --pdf FILE\n"
         "  tubrix-cli import FILE.mdb [--data-dir DIR] [--skip-existing|--rename-existing]\n";
  return 2;
}

// Adds the jobs of the old program's job file to the data folder's job
// database and prints what was done as one JSON line.
int importCommand(const std::vector<std::string>& args) {
  std::string file, dataDir;
  auto existing = tubrix::import::Existing::Ask;
  // The first argument not starting with -- is the job file. A second such argument, an unknown
  // flag, or --data-dir with no value after it all end in usage.
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--data-dir" && i + 1 < args.size())
      dataDir = args[++i];
    else if (args[i] == "--skip-existing")
      existing = tubrix::import::Existing::Skip;
    else if (args[i] == "--rename-existing")
      existing = tubrix::import::Existing::Rename;
    else if (file.empty() && args[i].rfind("--", 0) != 0)
      file = args[i];
    else
      return usage();
  }
  if (file.empty()) return usage();
  // Errors go to standard output as one compact JSON object with exit code 1. The replace handler
  // swaps invalid UTF-8 in the message instead of throwing, and non-ASCII text stays unescaped.
  auto fail = [](const std::string& why) {
    std::cout << nlohmann::json{{"error", why}}.dump(-1, ' ', false,
                                                     nlohmann::json::error_handler_t::replace)
              << "\n";
    return 1;
  };
  // The data folder is created or completed from the template before anything opens it, and
  // program messages go to standard error so that standard output holds only JSON.
  const std::string dir = tubrix::resolveDataDir(dataDir);
  auto prepared = tubrix::prepareDataFolder(dir, tubrix::templateDir());
  if (!prepared.ok) return fail(prepared.message);
  tubrix::ScriptedPorts ports;
  ports.onMessage = [](const tubrix::MessageRequest& m) { std::cerr << m.text << "\n"; };
  tubrix::Clock clock;
  tubrix::Application app(ports, clock);
  app.design().dataDir = dir;
  // Brings the job database to the current schema before the store opens it.
  tubrix::upgradeJobDatabase(app);
  try {
    tubrix::import::ImportOptions options;
    options.existing = existing;
    // Without a choice on the command line, jobs whose names are taken are
    // refused as a whole rather than guessed at.
    std::vector<std::string> clashes;
    // Records the taken names and returns no choice, which the command treats as refusing the
    // clash. The names are then joined into the error, for example 'jobs of this name exist
    // already: A, B'.
    options.ask = [&](const std::vector<std::string>& taken) {
      clashes = taken;
      return std::optional<tubrix::import::Existing>{};
    };
    auto store = tubrix::jobs::JobStore::open(app.dataFile("job.mdb"));
    auto summary = tubrix::import::importJobs(store, file, options);
    if (summary.cancelled) {
      std::string names;
      for (const auto& n : clashes) names += (names.empty() ? "" : ", ") + n;
      return fail("jobs of this name exist already: " + names +
                  "; choose --skip-existing or --rename-existing");
    }
    // On success the summary JSON is the only line on standard output.
    std::cout << tubrix::import::summaryJson(summary) << "\n";
    return 0;
  } catch (const std::exception& e) {
    return fail(e.what());
  }
}

// Options may come before or after the script; the first other argument is the script and a second
// one ends in usage. A script of '-' is read from standard input.
int runCommand(const std::vector<std::string>& args) {
  tubrix::RunnerOptions opt;
  std::string dataDir, script;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--data-dir" && i + 1 < args.size()) {
      dataDir = args[++i];
    } else if (args[i] == "--clock" && i + 1 < args.size()) {
      opt.clock = args[++i];
    } else if (script.empty()) {
      script = args[i];
    } else {
      return usage();
    }
  }
  if (script.empty()) return usage();
  opt.dataDir = tubrix::resolveDataDir(dataDir);
  opt.templateDir = tubrix::templateDir();
  if (script == "-") return tubrix::runScript(std::cin, std::cout, std::cerr, opt);
  std::ifstream in(script);
  // An unreadable script file gives a JSON error with exit code 2, the same code as a usage error.
  if (!in) {
    std::cout << nlohmann::json{{"error", "cannot read script " + script}}.dump(
                     -1, ' ', false, nlohmann::json::error_handler_t::replace)
              << "\n";
    return 2;
  }
  return tubrix::runScript(in, std::cout, std::cerr, opt);
}

#ifdef TUBRIX_HAVE_RENDER
// Writes one of the three reports to a PDF without a display.
int reportCommand(const std::vector<std::string>& args, int argc, char** argv) {
  using tubrix::report::Document;
  // current and job take a subject right after the kind (a script file or a job name); joblist
  // takes none. Every flag needs a value, --pdf is required, and --page, when given, must be a4 or
  // letter.
  if (args.empty()) return usage();
  const std::string& kind = args[0];
  std::string subject, dataDir, pdf, page;
  size_t i = 1;
  if (kind == "current" || kind == "job") {
    if (args.size() < 2) return usage();
    subject = args[1];
    i = 2;
  } else if (kind != "joblist") {
    return usage();
  }
  for (; i < args.size(); ++i) {
    if (args[i] == "--data-dir" && i + 1 < args.size())
      dataDir = args[++i];
    else if (args[i] == "--pdf" && i + 1 < args.size())
      pdf = args[++i];
    else if (args[i] == "--page" && i + 1 < args.size())
      page = args[++i];
    else
      return usage();
  }
  if (pdf.empty() || (!page.empty() && page != "a4" && page != "letter")) return usage();

  tubrix::render::HeadlessSession session(argc, argv);
  auto fail = [](const std::string& why) {
    std::cout << nlohmann::json{{"error", why}}.dump() << "\n";
    return 1;
  };

  std::shared_ptr<const Document> doc;
  const std::string dir = tubrix::resolveDataDir(dataDir);
  // current runs the script and builds the installation report from the main window left at its
  // end. The script's own output is held back and printed only when the script fails, so a success
  // prints the PDF line alone.
  if (kind == "current") {
    tubrix::RunnerOptions opt;
    opt.dataDir = dir;
    opt.templateDir = tubrix::templateDir();
    opt.atEnd = [&](tubrix::Application& app) {
      if (auto* main = dynamic_cast<tubrix::FrmStyle*>(app.find("frmstyle")))
        doc = tubrix::report::buildInstallationReport(app, *main);
    };
    std::ifstream in(subject);
    if (!in) return fail("cannot read script " + subject);
    std::ostringstream out;
    int rc = tubrix::runScript(in, out, std::cerr, opt);
    if (rc != 0) {
      std::cout << out.str();
      return rc;
    }
    if (!doc) return fail("the script left no main window to print");
  } else {
    // job and joblist need no script: the data folder is prepared, its notes go to standard error,
    // and the standard forms are registered and the main window opened before the report is built.
    auto prepared = tubrix::prepareDataFolder(dir, tubrix::templateDir());
    if (!prepared.ok) return fail(prepared.message);
    for (const std::string& note : prepared.notes) std::cerr << "tubrix: " << note << "\n";
    tubrix::ScriptedPorts ports;
    ports.onMessage = [](const tubrix::MessageRequest& m) { std::cerr << m.text << "\n"; };
    tubrix::Clock clock;
    tubrix::Application app(ports, clock);
    tubrix::registerStandardForms(app);
    app.design().dataDir = dir;
    // The brand, dealer answer and company details as the program starts with them.
    tubrix::openForm(app, "frmstyle");
    try {
      auto records = tubrix::report::openJobRecords(app);
      if (kind == "job") {
        auto rows = records->systemsWithJob(subject);
        // A job with no saved systems gives no report.
        if (rows.empty()) return fail("no saved systems for the job " + subject);
        doc = tubrix::report::buildPipingReport(app, rows);
      } else {
        doc = tubrix::report::buildJobListReport(app, records->jobs());
      }
    } catch (const std::exception& e) {
      return fail(std::string("the job database cannot be read: ") + e.what());
    }
  }
  // pages receives the page count of the written PDF for the result line, e.g.
  // {"pages":3,"pdf":"out.pdf"}.
  std::string error;
  int pages = 0;
  if (!tubrix::render::writeReportPdf(*doc, page, pdf, error, pages))
    return fail("cannot write " + pdf + ": " + error);
  std::cout << nlohmann::json{{"pdf", pdf}, {"pages", pages}}.dump() << "\n";
  return 0;
}
#endif

}  // namespace

int main(int argc, char** argv) {
  // Takes the command word off so each handler sees only its own arguments.
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return usage();
  std::string cmd = args[0];
  args.erase(args.begin());
  if (cmd == "run") return runCommand(args);
  if (cmd == "import") return importCommand(args);
#ifdef TUBRIX_HAVE_RENDER
  // report exists only in builds with rendering; elsewhere it falls through to usage.
  if (cmd == "report") return reportCommand(args, argc, argv);
#endif
  // format applies the mask to the number read from the first argument by vb::val.
  if (cmd == "format" && args.size() == 2) {
    std::cout << tubrix::vb::format(tubrix::vb::val(args[0]), args[1]) << "\n";
    return 0;
  }
  // numtext prints the text form of a number; --float converts it to single precision first, so
  // the text shows a float's digits.
  if (cmd == "numtext" && (args.size() == 1 || (args.size() == 2 && args[1] == "--float"))) {
    double v = tubrix::vb::val(args[0]);
    std::cout << (args.size() == 2 ? tubrix::vb::str(static_cast<float>(v)) : tubrix::vb::str(v))
              << "\n";
    return 0;
  }
  return usage();
}
