/*
 * Builds the print window and wires its four action buttons to the report builders and the job
 * export. load fills the job combo from the job database and preselects the job the main window
 * shows. The JobRecords opened there is kept in records_ and reused by later actions, which open
 * it themselves when it is still null. Each report goes to the ports as a screen preview or a
 * printer job, depending on the checked output option.
 */
#include "reports/frmprint.h"

#include <exception>
#include <stdexcept>

#include "app/application.h"
#include "reports/db_reports.h"
#include "reports/export.h"
#include "reports/installation_report.h"
#include "reports/job_records.h"
#include "reports/report_parts.h"
#include "ui/frmstyle.h"

namespace tubrix {

namespace {
constexpr const char* kSelectJob = "Please Select Job Name";
constexpr const char* kOutputGroup = "output";
}  // namespace

FrmPrint::FrmPrint(Application& app)
    : Window(app, "frmprint", "Tubrix - Print"),
      cmbjob(add("cmbjob", ControlKind::ComboBox)),
      fraoutput(add("fraoutput", ControlKind::Frame)),
      cmdclose(add("cmdclose", ControlKind::Button)) {
  fraoutput.setCaption("Output To:");
  add(optoutput, 0, ControlKind::OptionButton, kOutputGroup).setCaption("Screen");
  add(optoutput, 1, ControlKind::OptionButton, kOutputGroup).setCaption("Printer");
  const char* captions[] = {"Print Current System", "Print Selected Job From Database",
                            "Print List of Jobs in Database", "Print Selected Job to File"};
  // Button index i gets captions[i]; the onClick handlers below rely on this order.
  for (int i = 0; i < 4; ++i) add(cmdprint, i, ControlKind::Button).setCaption(captions[i]);
  cmdclose.setCaption("Close");
  cmdprint[0].onClick = [this] { printCurrentSystem(); };
  cmdprint[1].onClick = [this] { printSelectedJob(); };
  cmdprint[2].onClick = [this] { printJobList(); };
  cmdprint[3].onClick = [this] { exportSelectedJob(); };
  cmdclose.onClick = [this] { this->app().close(name()); };
}

FrmPrint::~FrmPrint() = default;

void FrmPrint::load() {
  // Screen is the default output every time the window loads.
  optoutput[0].initChecked(true);
  cmbjob.clearItems();
  cmbjob.setTextQuiet(kSelectJob);
  // A job database that cannot be read leaves the list as far as it got,
  // without a message.
  try {
    records_ = report::openJobRecords(app());
    for (std::string& name : records_->jobNames()) cmbjob.addItem(std::move(name));
  } catch (const std::exception&) {
  }
  // The job the main window shows is the one most likely to be printed.
  if (auto* main = dynamic_cast<FrmStyle*>(app().find("frmstyle"))) {
    // findItem returns a negative index when the main window's job is not in the list; the combo
    // then keeps the prompt text.
    const int shown = cmbjob.findItem(main->txtjob.text());
    if (shown >= 0) cmbjob.selectQuiet(shown);
  }
}

// Only the Printer option is checked here; anything else means screen.
bool FrmPrint::toPrinter() const { return optoutput[1].checked(); }

void FrmPrint::printCurrentSystem() {
  auto* main = dynamic_cast<FrmStyle*>(app().find("frmstyle"));
  if (main) {
    std::shared_ptr<report::Document> doc;
    {
      BusyCursor busy(ports());
      doc = report::buildInstallationReport(app(), *main);
    }
    ports().showReport(report::toOutput(doc, toPrinter()));
  } else {
    message(report::kNoSystemMessage);
  }
  // The window closes after this button whether or not a main window was found.
  app().close(name());
}

void FrmPrint::printSelectedJob() {
  // The lookup text is stored in the design before the query, so it stays set even when the query
  // fails.
  design().printLookupText = cmbjob.text();
  std::shared_ptr<report::Document> doc;
  try {
    BusyCursor busy(ports());
    if (!records_) records_ = report::openJobRecords(app());
    auto rows = records_->systemsWithJob(design().printLookupText);
    // No such job (the prompt still in the box) or a job without systems:
    // there is nothing to print.
    if (rows.empty()) throw std::runtime_error("no systems");
    doc = report::buildPipingReport(app(), rows);
  } catch (const std::exception&) {
    message(kSelectJob);
    return;
  }
  ports().showReport(report::toOutput(doc, toPrinter()));
  app().close(name());
}

void FrmPrint::printJobList() {
  std::shared_ptr<report::Document> doc;
  try {
    BusyCursor busy(ports());
    if (!records_) records_ = report::openJobRecords(app());
    doc = report::buildJobListReport(app(), records_->jobs());
  } catch (const std::exception& e) {
    message(std::string("The job database could not be read: ") + e.what(), MsgIcon::Critical);
    return;
  }
  // Unlike the other two reports, this one leaves the print window open.
  ports().showReport(report::toOutput(doc, toPrinter()));
}

void FrmPrint::exportSelectedJob() {
  design().printLookupText = cmbjob.text();
  // records_ may be null here; exportJob then opens the job database itself for this one export.
  report::exportJob(*this, records_.get(), design().printLookupText);
}

}  // namespace tubrix
