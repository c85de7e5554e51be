/*
 * Imports the jobs of the old program's Access job file into the job database, and can also take
 * the company details from an old setup file. importOldJobs asks for the file and looks for a
 * setup file next to it, then hands both to importOldJobFile. That function releases the main
 * window's recordsets while the import writes. It reopens them on every path after the attempt,
 * then refreshes the job list and ends with one summary box. Callbacks let the import ask about
 * job names that already exist and report progress.
 */
#include "ui/import_jobs.h"

#include <filesystem>

#include "app/application.h"
#include "app/ports.h"
#include "import/job_import.h"
#include "jobs/job_store.h"
#include "platform/recordset.h"
#include "ui/controls.h"
#include "ui/frmstyle.h"

namespace tubrix {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTitle = "Import Jobs";

// Joins at most ten names with commas and counts the rest; twelve names give the first ten, then "
// and 2 more".
std::string listed(const std::vector<std::string>& names) {
  std::string out;
  const size_t shown = std::min<size_t>(names.size(), 10);
  for (size_t i = 0; i < shown; ++i) out += (i ? ", " : "") + names[i];
  if (names.size() > shown) out += " and " + std::to_string(names.size() - shown) + " more";
  return out;
}

// A setup file of the old program beside the job file, found whatever the
// letter case of its name.
std::string setupBeside(const std::string& jobFile) {
  // With the error code, a directory that cannot be opened gives no entries, so the result is
  // empty.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(fs::path(jobFile).parent_path(), ec)) {
    std::string name = entry.path().filename().string();
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The name is compared in lower case, and the entry must also be a regular file that passes
    // the Jet check.
    if (name == "setup.mdb" && entry.is_regular_file() &&
        import::looksLikeJet(entry.path().string()))
      return entry.path().string();
  }
  return {};
}

// The job list of the main window after jobs were added: the same job shown,
// the counter over the new number of jobs.
void refreshJobs(FrmStyle* f) {
  if (!f) return;
  f->openJobRecordset();
  std::vector<std::string> names = jobs::JobStore(f->DbJob).jobNames();
  const std::string shown = f->cmbid[2].text();
  const auto at = std::find(names.begin(), names.end(), shown);
  // Position is 1-based in table order, taken before sorting; a shown job not found gives 0, e.g.
  // the third of five gives "Job 3 of 5".
  const long position = at == names.end() ? 0 : static_cast<long>(at - names.begin()) + 1;
  const size_t total = names.size();
  jobs::sortForList(names);
  f->cmbid[2].clearItems();
  for (const auto& n : names) f->cmbid[2].addItem(n);
  f->cmbid[2].setText(shown);
  f->lblsystem[2].setCaption("Job " + std::to_string(position) + " of " + std::to_string(total));
}

// Company details of an old setup file into ours and into the running program.
std::string takeCompanySetup(Application& app, const std::string& setupFile) {
  try {
    const auto details = import::readCompanySetup(setupFile);
    import::writeCompanySetup(app.dataFile("setup.mdb"), details);
    CompanyInfo& c = app.design().company;
    std::string* fields[] = {&c.name, &c.address1, &c.address2, &c.city, &c.state,
                             &c.zip,  &c.contact,  &c.phone,    &c.fax,  &c.email};
    // The detail values fill the company fields in order, up to ten; with fewer details, the
    // remaining fields keep their values.
    for (size_t i = 0; i < details.size() && i < 10; ++i) *fields[i] = details[i].second;
    return "The company details were taken from the setup file.";
  } catch (const std::exception& e) {
    // A failure becomes text for the caller's box, so the job import's result is still reported.
    return std::string("The company details were not taken: ") + e.what();
  }
}

}  // namespace

bool importOldJobFile(Application& app, Window& mainWindow, const std::string& jobFile,
                      const std::string& setupFile, bool askSetup) {
  UiPorts& ports = app.ports();
  auto* mainView = dynamic_cast<FrmStyle*>(app.find("frmstyle"));
  // An empty job file means only the company setup is taken; with no setup file either, this
  // returns false without a box.
  if (jobFile.empty()) {
    if (setupFile.empty()) return false;
    mainWindow.message(takeCompanySetup(app, setupFile), MsgIcon::Information, MsgButtons::OK,
                       kTitle);
    return true;
  }
  import::ImportOptions options;
  options.ask = [&](const std::vector<std::string>& taken) -> std::optional<import::Existing> {
    const std::string count = std::to_string(taken.size());
    const Answer a = mainWindow.message(
        (taken.size() == 1 ? std::string("A job of this file already exists here: ")
                           : count + " jobs of this file already exist here: ") +
            listed(taken) +
            ".\n\nYes: import them under new names (\"NAME (imported)\").\nNo: skip them.\n"
            "Cancel: import nothing.",
        MsgIcon::Question, MsgButtons::YesNoCancel, kTitle);
    if (a == Answer::Yes) return import::Existing::Rename;
    if (a == Answer::No) return import::Existing::Skip;
    // Cancel, or any other answer, gives no choice.
    return std::nullopt;
  };
  options.progress = [&](const char* what, long done, long total) {
    ports.progress(std::string("Importing ") + what + ": " + std::to_string(done) + " of " +
                       std::to_string(total),
                   done, total);
  };
  import::ImportSummary summary;
  try {
    BusyCursor busy(ports);
    // The main window's recordsets let go of the file while it is written.
    if (mainView) mainView->releaseDatabases();
    jobs::JobStore store = jobs::JobStore::open(app.dataFile("job.mdb"));
    summary = import::importJobs(store, jobFile, options);
    ports.progressDone();
  } catch (const std::exception& e) {
    // On failure the progress is closed and the recordsets reopened before the error box, so the
    // main window keeps working.
    ports.progressDone();
    if (mainView) mainView->reopenDatabases();
    mainWindow.message(std::string(e.what()) + "\n\nNothing was imported.", MsgIcon::Exclamation,
                       MsgButtons::OK, kTitle);
    return false;
  }
  if (mainView) mainView->reopenDatabases();
  // A cancelled import has already reopened the recordsets and leaves the job list as it was.
  if (summary.cancelled) {
    mainWindow.message("Nothing was imported.", MsgIcon::Information, MsgButtons::OK, kTitle);
    return false;
  }
  refreshJobs(mainView);
  std::string text = summary.message();
  // Without askSetup the setup is taken unasked; its outcome text is appended to the summary.
  if (!setupFile.empty() &&
      (!askSetup ||
       mainWindow.message("The company setup file " + fs::path(setupFile).filename().string() +
                              " of the old program lies beside it. Take its company details "
                              "too?",
                          MsgIcon::Question, MsgButtons::YesNo, kTitle) == Answer::Yes))
    text += " " + takeCompanySetup(app, setupFile);
  mainWindow.message(text, MsgIcon::Information, MsgButtons::OK, kTitle);
  return true;
}

void importOldJobs(Application& app, Window& mainWindow) {
  FileDialogRequest request;
  request.title = "Import Jobs from the Old Program";
  request.filter = "Old Job Files (*.mdb)|*.mdb|All Files (*.*)|*.*";
  auto chosen = app.ports().fileDialog(request);
  // A cancelled dialog or an empty choice does nothing.
  if (!chosen || chosen->empty()) return;
  importOldJobFile(app, mainWindow, *chosen, setupBeside(*chosen));
}

}  // namespace tubrix
