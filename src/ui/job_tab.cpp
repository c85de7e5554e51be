#include "ui/job_tab.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "app/system_design.h"
#include "app/units.h"
#include "app/vbnum.h"
#include "jobs/job_store.h"
#include "sizing/sizing.h"
#include "ui/frmstyle.h"
#include "ui/menu.h"

namespace tubrix {

namespace {

constexpr const char* kSelectJobName = "Select Job Name";

// The colour a saved name stands for; nullopt for a name that is none.
std::optional<Colour> colourOfName(const std::string& name) {
  if (name == jobs::kWhiteName) return Colour::systemWindow();
  if (name == jobs::kOrangeName) return colours::kOrange;
  if (name == jobs::kYellowName) return colours::kYellow;
  if (name == jobs::kRedName) return colours::kRed;
  return std::nullopt;
}

// The name a background is saved as; empty when it is none of the four (pure
// white included: only the window colour is "white").
std::string nameOfColour(Colour c) {
  if (c == Colour::systemWindow()) return jobs::kWhiteName;
  if (c == colours::kOrange) return jobs::kOrangeName;
  if (c == colours::kYellow) return jobs::kYellowName;
  if (c == colours::kRed) return jobs::kRedName;
  return {};
}

// The current record of a recordset as a plain record.
jobs::SysRecord currentRecord(const db::Recordset& rs) {
  jobs::SysRecord r;
  r.names = rs.columnNames();
  for (const auto& n : r.names) r.values.push_back(rs.value(n));
  return r;
}

// Manual capacities: the design figures and which compressor and manifold
// buttons are usable for a stored capacity text.
struct ManualCapacity {
  int btuh;
  const char* tons;
  bool one, two, no, yes;
  bool dualWhenManifolded;
};
constexpr ManualCapacity kManualCapacities[] = {
    {12000, "1.0", true, false, true, false, false},
    {18000, "1.5", true, false, true, false, false},
    {24000, "2.0", true, false, true, false, false},
    {30000, "2.5", true, false, true, false, true},
    {36000, "3.0", true, true, true, false, true},
    {42000, "3.5", true, false, true, false, false},
    {48000, "4.0", true, true, true, false, true},
    {60000, "5.0", true, true, true, false, true},
    {72000, "6.0", true, false, true, false, false},
    {90000, "7.5", true, false, true, false, false},
    {120000, "10.0", true, true, true, false, false},
    {150000, "6.0", false, true, true, false, false},
    {180000, "15.0", false, true, true, true, false},
    {240000, "10.0", false, true, true, false, false},
};

}  // namespace

JobTab::JobTab(FrmStyle& window) : f_(window) {}

jobs::Job JobTab::jobFromWindow() const {
  jobs::Job job;
  job.jobno = f_.txtjob.text();
  std::string* fields[] = {&job.buildname, &job.location, &job.architect, &job.phone,
                           &job.engineer,  &job.fax,      &job.contact,   &job.cphone};
  for (int i = 0; i < 8; ++i) *fields[i] = f_.txtbuild[i].text();
  return job;
}

void JobTab::wire() {
  f_.vbtsve[1].onClick = [this] { saveSystem(); };
  f_.vbtsve[2].onClick = [this] { saveJob(); };
  for (auto& [index, c] : f_.vbtdel2.all()) c->onClick = [this, i = index] { deleteClick(i); };
  f_.vbtnxt[1].onClick = [this] { systemNext(); };
  f_.vbtprv[1].onClick = [this] { systemPrevious(); };
  f_.vbtnxt[2].onClick = [this] { jobNext(); };
  f_.vbtprv[2].onClick = [this] { jobPrevious(); };
  f_.cmbid[1].onClick = [this] { systemChosen(); };
  f_.cmbid[2].onClick = [this] { jobChosen(); };
  f_.vbtnew[1].onClick = [this] { newSystem(); };
  f_.vbtnew[2].onClick = [this] { newJob(); };
}

jobs::JobStore JobTab::openStore() { return jobs::JobStore::open(f_.app().dataFile("job.mdb")); }

void JobTab::reportFailure(const std::string& what, const std::exception& error) {
  f_.message(what + "\r\n\r\n" + error.what(), MsgIcon::Exclamation);
}

// ---------------------------------------------------------------------------
// The lists, the counters and the records shown.

namespace {

// The rows of a recordset in the order of its list (the column's text as the
// list sorts it, equal texts in table order): text and position of each. The
// recordset ends past its last row.
std::vector<std::pair<std::string, long>> inListOrder(db::Recordset& rs, const char* column) {
  std::vector<std::pair<std::string, long>> rows;
  if (rs.isOpen() && rs.recordCount() > 0)
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      rows.emplace_back(rs.text(column), rs.absolutePosition());
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& a, const auto& b) { return jobs::listLess(a.first, b.first); });
  return rows;
}

long placeOf(const std::vector<long>& order, long position) {
  const auto at = std::find(order.begin(), order.end(), position);
  return at == order.end() ? -1 : static_cast<long>(at - order.begin());
}

}  // namespace

void JobTab::fillJobList() {
  const auto rows = inListOrder(f_.RsJob, "jobno");
  Control& list = f_.cmbid[2];
  list.clearItems();
  jobOrder_.clear();
  for (const auto& [name, position] : rows) {
    list.addItem(name);
    jobOrder_.push_back(position);
  }
  jobShown_ = -1;
  // The recordset stays at its first job, as it was opened.
  if (!rows.empty()) f_.RsJob.moveFirst();
}

void JobTab::fillSystemList() {
  const auto rows = inListOrder(f_.rssys, "id");
  Control& list = f_.cmbid[1];
  list.clearItems();
  systemOrder_.clear();
  for (const auto& [id, position] : rows) {
    list.addItem(id);
    systemOrder_.push_back(position);
  }
  systemShown_ = -1;
}

void JobTab::listJobs() {
  f_.openJobRecordset();
  fillJobList();
  showJobCounter();
}

// "Job n of m": the place of the job shown in the list; 0 before one is shown.
// The arrows go off at the ends of the list.
void JobTab::showJobCounter() {
  const long count = static_cast<long>(jobOrder_.size());
  f_.lblsystem[2].setCaption("Job " + std::to_string(jobShown_ + 1) + " of " +
                             std::to_string(count));
  f_.vbtprv[2].setEnabled(count > 0 && jobShown_ != 0);
  f_.vbtnxt[2].setEnabled(count > 0 && jobShown_ < count - 1);
}

void JobTab::showSystemCounter() {
  const long count = static_cast<long>(systemOrder_.size());
  f_.lblsystem[1].setCaption("System " + std::to_string(systemShown_ + 1) + " of " +
                             std::to_string(count));
  f_.vbtprv[1].setEnabled(count > 0 && systemShown_ != 0);
  f_.vbtnxt[1].setEnabled(count > 0 && systemShown_ < count - 1);
}

// The job list from the jobs as they stand now, showing the job.
void JobTab::refreshJobList(const std::string& jobName) {
  listJobs();
  const long place = f_.cmbid[2].findItem(jobName);
  jobShown_ = place;
  if (place >= 0) {
    f_.cmbid[2].selectQuiet(static_cast<int>(place));
    f_.RsJob.setAbsolutePosition(jobOrder_[static_cast<size_t>(place)]);
  } else {
    f_.cmbid[2].setTextQuiet(jobName);
  }
  showJobCounter();
}

void JobTab::showJob() {
  const jobs::Job job = jobs::Job::from(f_.RsJob);
  f_.cmbid[2].setText(job.jobno);
  f_.txtjob.setText(job.jobno);
  const std::string* fields[] = {&job.buildname, &job.location, &job.architect, &job.phone,
                                 &job.engineer,  &job.fax,      &job.contact,   &job.cphone};
  for (int i = 0; i < 8; ++i) f_.txtbuild[i].setText(*fields[i]);
}

void JobTab::showSystem() {
  const std::string id = f_.rssys.text("id");
  const std::string floor = f_.rssys.text("floor");
  const std::string apart = f_.rssys.text("apart");
  f_.txtid.setText(id);
  f_.txtfloor.setText(floor);
  f_.txtapart.setText(apart);
}

// The job has no system to show: the boxes, the counter and the unit summary
// of the job tab say so.
void JobTab::noSystemShown() {
  Control& list = f_.cmbid[1];
  list.selectQuiet(-1);
  list.setText(kNoCurrentSystem);
  f_.lblsystem[1].setCaption(kNoCurrentSystem);
  f_.vbtprv[1].setEnabled(false);
  f_.vbtnxt[1].setEnabled(false);
  f_.txtid.setText("");
  f_.txtfloor.setText("");
  f_.txtapart.setText("");
  for (ControlArray* labels : {&f_.lblsumtype, &f_.lblsumcap, &f_.lblsumref, &f_.lblsumcomp,
                               &f_.lblsumnum, &f_.lblsumline})
    (*labels)[0].setCaption(kNoCurrentSystem);
  savedSystem_.reset();
  savedSystemId_.clear();
}

void JobTab::showJobAt(long index) {
  db::Recordset& jobsRs = f_.RsJob;
  jobsRs.setAbsolutePosition(jobOrder_[static_cast<size_t>(index)]);
  jobShown_ = index;
  showJob();
  f_.cmbid[2].selectQuiet(static_cast<int>(index));
  showJobCounter();
  f_.openSystemRecordset(jobsRs.text("jobno"));
  fillSystemList();
  markJobSaved();
  showLastSystem();
}

// The last saved system of the job is the one a job opens on.
void JobTab::showLastSystem() {
  db::Recordset& rs = f_.rssys;
  const long count = rs.recordCount();
  if (count == 0) {
    noSystemShown();
    return;
  }
  showSystemAt(placeOf(systemOrder_, count - 1));
}

void JobTab::showSystemAt(long index) {
  db::Recordset& rs = f_.rssys;
  rs.setAbsolutePosition(systemOrder_[static_cast<size_t>(index)]);
  systemShown_ = index;
  showSystem();
  f_.fpDate.setText(rs.text("date"));
  f_.cmbid[1].selectQuiet(static_cast<int>(index));
  showSystemCounter();
  returnsys();
  markSystemSaved();
}

// ---------------------------------------------------------------------------
// Unsaved work.

void JobTab::markJobSaved() { savedJob_ = jobFromWindow(); }

void JobTab::markSystemSaved() {
  savedSystem_ = valuesFromWindow();
  savedSystemId_ = f_.txtid.text();
}

bool JobTab::jobModified() const {
  return savedJob_ && jobFromWindow().values() != savedJob_->values();
}

bool JobTab::systemModified() const { return savedSystem_ && valuesFromWindow() != *savedSystem_; }

std::string JobTab::title() const {
  std::string t = kAppTitle;
  if (!savedJob_) return t;
  t += " - " + savedJob_->jobno + (jobModified() ? "*" : "");
  if (savedSystem_) t += " / " + savedSystemId_ + (systemModified() ? "*" : "");
  return t;
}

bool JobTab::confirmLeave() {
  const bool system = systemModified();
  if (!system && !jobModified()) return true;
  const std::string what =
      system ? "the system \"" + savedSystemId_ + "\" of job \"" + savedJob_->jobno + "\""
             : "the job \"" + savedJob_->jobno + "\"";
  switch (f_.ask("Save the changes to " + what + "?", MsgButtons::YesNoCancel, Answer::Yes,
                 MsgIcon::Exclamation)) {
    case Answer::Yes:
      return system ? saveSystem(false) : saveJob(false);
    case Answer::No:
      return true;
    default:
      return false;
  }
}

void JobTab::reloadFromFile() {
  const std::string shown = jobShown_ >= 0 ? f_.cmbid[2].text() : std::string();
  savedJob_.reset();
  savedSystem_.reset();
  try {
    listJobs();
    const long place = shown.empty() ? -1 : f_.cmbid[2].findItem(shown);
    if (place >= 0) {
      showJobAt(place);
    } else {
      // No job was shown: the design in the window stays as it is.
      f_.cmbid[2].setTextQuiet(kSelectJobName);
    }
  } catch (const std::exception& e) {
    reportFailure("The job database could not be read.", e);
  }
}

// ---------------------------------------------------------------------------
// Saving.

jobs::SysValues JobTab::valuesFromWindow() const {
  const SystemDesign& d = f_.design();
  const std::string jobName = f_.txtjob.text();
  const bool commercial = d.isCommercial == kTrue;
  const bool byModel = f_.Option1[opt::kByModel].checked();
  jobs::SysValues values;
  for (const jobs::SysColumn& c : jobs::sysColumns()) {
    const std::string column = c.column;
    switch (c.stored) {
      case jobs::Stored::Reserved:
        break;
      case jobs::Stored::Colour: {
        std::string name = nameOfColour(f_.get(c.control).back());
        if (!name.empty()) values.emplace_back(column, name);
        break;
      }
      case jobs::Stored::Option: {
        std::string code = c.saveFallback;
        for (const auto& o : c.options)
          if (f_.get(o.control).checked()) {
            code = o.code;
            break;
          }
        if (c.integer)
          values.emplace_back(column, static_cast<int64_t>(vb::val(code)));
        else
          values.emplace_back(column, code);
        break;
      }
      case jobs::Stored::Converted:
        if (column == "jobno") values.emplace_back(column, jobName);
        if (column == "ttz")
          values.emplace_back(column, int64_t{d.dualCompressorResidential != 0 ? 1 : 0});
        if (column == "mani") values.emplace_back(column, int64_t{d.manifolded == 1 ? 1 : 0});
        if (column == "outdoorsummertemp") values.emplace_back(column, d.summerTemp);
        if (column == "commercial") values.emplace_back(column, commercial ? "-1" : "0");
        break;
      case jobs::Stored::Text:
      case jobs::Stored::Caption: {
        std::string control = c.control;
        if (commercial) control = std::string(c.commercial) == "=" ? c.control : c.commercial;
        if (control.empty()) break;
        if (c.scope == jobs::Scope::ModelOnly && !byModel)
          values.emplace_back(column, "NA");
        else
          values.emplace_back(column, f_.get(control).text());
        break;
      }
    }
  }
  return values;
}

bool JobTab::saveSystem(bool askUpdate) {
  if (f_.txtid.text().empty()) {
    f_.message("Please enter System ID.", MsgIcon::None, MsgButtons::OK, "System ID");
    f_.txtid.setFocus();
    return false;
  }
  if (f_.txtjob.text().empty()) {
    f_.message("Please Enter a Job Name");
    f_.txtjob.setFocus();
    return false;
  }
  const std::string jobName = f_.txtjob.text();
  const std::string id = f_.txtid.text();
  try {
    jobs::JobStore store = openStore();
    if (askUpdate && store.systemExists(jobName, id) &&
        f_.message("System already exists, would you like to update existing system?",
                   MsgIcon::None, MsgButtons::YesNo) != Answer::Yes)
      return false;

    const jobs::SysValues values = valuesFromWindow();
    const jobs::Job job = jobFromWindow();
    jobs::SaveOutcome outcome;
    try {
      outcome = store.saveSystem(values, job);
    } catch (const db::DbError& e) {
      reportFailure("The system could not be saved; the job database is unchanged.", e);
      return false;
    }

    // The lists and counters from the records as they stand now; the window
    // shows the saved system, the first of its job with that ID.
    refreshJobList(jobName);
    f_.openSystemRecordset(jobName);
    fillSystemList();
    db::Recordset& rs = f_.rssys;
    if (rs.findFirst({{"id", id}})) {
      systemShown_ = placeOf(systemOrder_, rs.absolutePosition());
      f_.cmbid[1].selectQuiet(static_cast<int>(systemShown_));
    }
    showSystemCounter();
    markJobSaved();
    markSystemSaved();
    f_.message(outcome == jobs::SaveOutcome::Added ? "System Added" : "System Updated");
    return true;
  } catch (const std::exception& e) {
    reportFailure("The job database could not be used.", e);
    return false;
  }
}

bool JobTab::saveJob(bool askUpdate) {
  if (f_.txtjob.text().empty()) {
    f_.message("Please Enter a Job Name");
    f_.txtjob.setFocus();
    return false;
  }
  const std::string jobName = f_.txtjob.text();
  try {
    jobs::JobStore store = openStore();
    if (askUpdate && store.findJob(jobName) &&
        f_.message("Job Name exists, would you like to update existing job", MsgIcon::None,
                   MsgButtons::YesNo) != Answer::Yes)
      return false;
    const jobs::Job job = jobFromWindow();
    jobs::SaveOutcome outcome;
    try {
      outcome = store.saveJob(job);
    } catch (const db::DbError& e) {
      reportFailure("The job could not be saved; the job database is unchanged.", e);
      return false;
    }
    refreshJobList(jobName);
    markJobSaved();
    f_.message(outcome == jobs::SaveOutcome::Added ? "Job Added" : "Job Updated");
    // The design in the window is a new system of the job from here on: the
    // job's systems are listed, none is shown.
    f_.txtid.setText("");
    f_.txtfloor.setText("");
    f_.txtapart.setText("");
    f_.openSystemRecordset(jobName);
    fillSystemList();
    f_.cmbid[1].setText("");
    savedSystem_.reset();
    savedSystemId_.clear();
    showSystemCounter();
    return true;
  } catch (const std::exception& e) {
    reportFailure("The job database could not be used.", e);
    return false;
  }
}

// ---------------------------------------------------------------------------
// Loading a saved system.

void JobTab::applyManifold(const std::string& mani) {
  SystemDesign& d = f_.design();
  Control& button = f_.Option1[vb::val(mani) == 1 ? opt::kYes : opt::kNo];
  button.setEnabled(true);
  button.setChecked(true);
  d.manifolded = vb::val(mani) == 1 ? 1 : 0;
}

void JobTab::applyManualCapacity(const std::string& nom) {
  SystemDesign& d = f_.design();
  const units::CapacityRow* row = units::findCapacity(nom);
  if (!row) return;
  for (const ManualCapacity& m : kManualCapacities) {
    if (m.btuh != row->btuhValue) continue;
    const bool heatPump = d.unitType == "HP";
    for (int i : {opt::kR22, opt::kR410a, opt::kReciprocating, opt::kScroll})
      f_.Option1[i].setEnabled(true);
    bool two = m.two, yes = m.yes;
    std::string tons = m.tons;
    if (m.btuh == 120000) {
      if (heatPump)
        two = false;
      else if (d.compressorCount == 2 && d.manifolded == 0)
        tons = "5.0";
    }
    if (m.btuh == 180000) {
      if (heatPump) yes = false;
      tons = d.manifolded == 1 && !heatPump ? "15.0" : "7.5";
    }
    f_.Option1[opt::kOne].setEnabled(m.one);
    f_.Option1[opt::kTwo].setEnabled(two);
    f_.Option1[opt::kNo].setEnabled(m.no);
    f_.Option1[opt::kYes].setEnabled(yes);
    d.nominalTons = tons;
    d.dualCompressorResidential = m.dualWhenManifolded && d.manifolded == 1 ? 1 : 0;
    return;
  }
}

// The button that shows a stored value of an option column ("" for none).
std::string JobTab::storedControl(const std::string& column, const std::string& value) {
  const jobs::SysColumn* c = jobs::findSysColumn(column);
  if (!c) return {};
  std::string control = c->loadFallback;
  for (const auto& o : c->options)
    if (value == o.code) control = o.control;
  return control;
}

// The handlers of the buttons pressed again (the refrigerant's above all) and
// the capacity row may have moved other buttons: each stored choice a handler
// moved is ticked again as stored, so that the window and the design are the
// record.
void JobTab::restoreStoredChoices(const jobs::SysRecord& r) {
  SystemDesign& d = f_.design();
  const std::string mani = vb::val(r.text("mani")) == 1 ? "Option1(11)" : "Option1(10)";
  std::vector<std::string> stored;
  for (const char* column : {"type", "comp", "mcomp"})
    stored.push_back(storedControl(column, r.text(column)));
  stored.push_back(mani);
  // Quietly: a handler would move other buttons again (and, for commercial
  // equipment, empty the entries just put back).
  for (const auto& control : stored)
    if (!control.empty() && !f_.get(control).checked()) f_.tickQuietly(f_.get(control));
  f_.followTickedChoices();
  d.linesetCount = f_.linesetsOfManifoldChoice();
  d.dualCompressorResidential = vb::val(r.text("ttz")) != 0 ? 1 : 0;
  // The model load asks nothing of a saved system but forgets its answer.
  d.designTempPending = kFalse;
  d.designTempAbove = f_.OptYes[0].checked() ? kTrue : kFalse;
}

void JobTab::returnsys() {
  SystemDesign& d = f_.design();
  const jobs::SysRecord r = currentRecord(f_.rssys);
  const auto& columns = jobs::sysColumns();

  // The stored results belong to the inputs being put back: the changes of
  // the load do not clear them. Nothing of the system shown before stays.
  struct Restoring {
    FrmStyle& f;
    explicit Restoring(FrmStyle& window) : f(window) { f.restoringSystem = true; }
    ~Restoring() { f.restoringSystem = false; }
  } restoring(f_);
  ClearResults(f_);

  d.loadingSavedSystem = kTrue;
  for (const auto& c : columns)
    if (c.stored == jobs::Stored::Colour) f_.get(c.control).setBack(Colour::systemWindow());
  const bool manual = r.text("modelnu") == "NA";
  f_.Option1[manual ? opt::kManual : opt::kByModel].setChecked(true);
  for (const auto& c : columns)
    if (c.stored == jobs::Stored::Colour)
      if (auto colour = colourOfName(r.text(c.column))) f_.get(c.control).setBack(*colour);
  f_.rtboptions.setText("");
  f_.rtboptacc.setText("");
  d.isCommercial = r.text("commercial") == "-1" ? kTrue : kFalse;

  for (const auto& c : columns) {
    const std::string column = c.column;
    const std::string value = r.text(column);
    switch (c.stored) {
      case jobs::Stored::Reserved:
      case jobs::Stored::Colour:
        break;
      case jobs::Stored::Converted:
        if (column == "ttz") d.dualCompressorResidential = vb::val(value) != 0 ? 1 : 0;
        if (column == "mani") applyManifold(value);
        if (column == "commercial") d.isCommercial = value == "-1" ? kTrue : kFalse;
        break;
      case jobs::Stored::Option: {
        const char* control = c.loadFallback;
        for (const auto& o : c.options)
          if (value == o.code) control = o.control;
        if (*control) {
          f_.get(control).setChecked(true);
        } else {
          for (const auto& o : c.options) f_.get(o.control).setChecked(false);
        }
        // The design follows the button also when it was selected already.
        const std::string chosen = control;
        if (column == "Lang") d.unitSystem = chosen == "Option1(4)" ? kIP : kSI;
        if (column == "unit") d.unitType = chosen == "Option1(8)" ? "AC" : "HP";
        if (column == "comp")
          d.compressorType = chosen == "Option1(6)" ? "R" : chosen == "Option1(7)" ? "S" : "2S";
        if (column == "mcomp") d.compressorCount = chosen == "Option1(0)" ? 1 : 2;
        if (column == "type") {
          d.refrigerant = chosen == "Option1(2)"    ? "22"
                          : chosen == "Option1(15)" ? "454B"
                          : chosen == "Option1(16)" ? "32"
                                                    : "410a";
          applyManifold(r.text("mani"));  // the refrigerant's buttons may have moved it
        }
        break;
      }
      case jobs::Stored::Text:
      case jobs::Stored::Caption: {
        std::string control = c.control;
        if (d.isCommercial == kTrue)
          control = std::string(c.commercial) == "=" ? c.control : c.commercial;
        if (control.empty()) break;
        if (column == "nom") {
          f_.cmbtons.setText(value);
          // The model brings its own limits; a manual design its capacity row.
          if (!manual) {
            f_.GetModelData();
            f_.cmbpipe[0].setEnabled(true);
            // The buttons pressed again above may have changed the flag of two
            // residential compressors; the figures were saved with the stored one.
            d.dualCompressorResidential = vb::val(r.text("ttz")) != 0 ? 1 : 0;
          } else {
            applyManualCapacity(value);
          }
          // The sizing reads the capacity of the row now shown.
          d.capacityBtuh = units::capacityBtuh(f_.cmbtons.text());
          break;
        }
        if (column == "locate") {
          // The entry checks wait for the whole system: the capacity and the
          // lengths are not back yet.
          const int16_t location = d.unitLocation;
          f_.cmb2[0].setTextQuiet(value);
          f_.applyLocation();
          d.unitLocation = value == "Above"        ? 2
                           : value == "Below"      ? 1
                           : value == "Horizontal" ? 3
                                                   : location;
          break;
        }
        f_.get(control).setText(value);
        if (column == "id") f_.cmbid[1].setText(value);
        break;
      }
    }
  }
  restoreStoredChoices(r);
  f_.populatesum();
  f_.CheckCommercial();
  f_.showAccessoryArea();
  Calculate(f_);
}

// ---------------------------------------------------------------------------
// Deleting, and the small actions of the same button group.

void JobTab::deleteClick(int index) {
  switch (index) {
    case 0:
      f_.SSTab1.setTab(kTabUnit);
      return;
    case 3:
      f_.Picture3.setVisible(true);
      return;
    case 4:
      f_.Picture3.setVisible(false);
      showHelpTopic(f_.app(), 100);
      return;
    case 5:
      f_.Picture3.setVisible(false);
      return;
    default:
      break;
  }
  // Nothing is deleted unasked: a delete cannot be undone, so "No" is the
  // answer Enter gives.
  try {
    if (index == 1) {
      const std::string jobName = f_.txtjob.text();
      const std::string id = f_.txtid.text();
      if (!openStore().systemExists(jobName, id)) {
        f_.message(
            "There is no saved system \"" + id + "\" in the job \"" + jobName + "\" to delete.",
            MsgIcon::Information);
        return;
      }
      if (f_.ask("Delete the system \"" + id + "\" of the job \"" + jobName +
                     "\"?\r\n\r\nThis cannot be undone.",
                 MsgButtons::YesNo, Answer::No) != Answer::Yes)
        return;
      openStore().deleteSystem(jobName, id);
      f_.openSystemRecordset(jobName);
      fillSystemList();
      // The window goes on with a system that is still there (the last
      // saved), so that nothing describes the deleted one.
      savedSystem_.reset();
      showLastSystem();
      return;
    }
    // Delete job: the job chosen in the list, with the systems of that same
    // job (not of whatever name the job box was edited to since).
    const std::string listed = f_.cmbid[2].text();
    jobs::JobStore store = openStore();
    if (!store.findJob(listed)) {
      f_.message("Choose the job to delete from the job list.", MsgIcon::Information);
      return;
    }
    const long systems = store.openSystems(listed).recordCount();
    const std::string those = systems == 0 ? "it has no systems"
                              : systems == 1
                                  ? "its 1 system goes with it"
                                  : "its " + std::to_string(systems) + " systems go with it";
    if (f_.ask("Delete the job \"" + listed + "\"? " +
                   std::string(1, static_cast<char>(std::toupper(those[0]))) + those.substr(1) +
                   ".\r\n\r\nThis cannot be undone.",
               MsgButtons::YesNo, Answer::No) != Answer::Yes)
      return;
    store.deleteJob(listed);
    savedJob_.reset();
    savedSystem_.reset();
    listJobs();
    if (jobOrder_.empty()) {
      // No job left: nothing to show in the boxes.
      f_.cmbid[2].setText("");
      f_.txtjob.setText("");
      for (int i = 0; i < 8; ++i) f_.txtbuild[i].setText("");
      f_.openSystemRecordset("");
      fillSystemList();
      noSystemShown();
      f_.lblsystem[1].setCaption("System 0 of 0");
      f_.cmbid[1].setText("");
    } else {
      // The first job of the table takes its place.
      showJobAt(placeOf(jobOrder_, 0));
    }
  } catch (const std::exception& e) {
    reportFailure(index == 1 ? "The system could not be deleted."
                             : "The job could not be deleted; the job database is unchanged.",
                  e);
  }
}

// ---------------------------------------------------------------------------
// Navigation.

void JobTab::moveSystem(bool next) {
  try {
    if (!confirmLeave()) return;
    const long count = static_cast<long>(systemOrder_.size());
    if (count == 0 || !f_.rssys.isOpen()) return;
    long target = systemShown_ < 0 ? (next ? 0 : count - 1) : systemShown_ + (next ? 1 : -1);
    target = std::clamp(target, 0L, count - 1);
    if (target == systemShown_) {
      showSystemCounter();
      return;
    }
    showSystemAt(target);
  } catch (const std::exception& e) {
    reportFailure("The job database could not be read.", e);
  }
}

void JobTab::systemNext() { moveSystem(true); }
void JobTab::systemPrevious() { moveSystem(false); }

void JobTab::moveJob(bool next) {
  try {
    if (!confirmLeave()) return;
    if (!f_.DbJob) listJobs();
    const long count = static_cast<long>(jobOrder_.size());
    if (count == 0) return;
    long target = jobShown_ < 0 ? (next ? 0 : count - 1) : jobShown_ + (next ? 1 : -1);
    target = std::clamp(target, 0L, count - 1);
    if (target == jobShown_) {
      showJobCounter();
      return;
    }
    showJobAt(target);
  } catch (const std::exception& e) {
    reportFailure("The job database could not be read.", e);
  }
}

void JobTab::jobNext() { moveJob(true); }
void JobTab::jobPrevious() { moveJob(false); }

void JobTab::systemChosen() {
  Control& list = f_.cmbid[1];
  const long chosen = list.listIndex() >= 0 ? list.listIndex() : list.findItem(list.text());
  try {
    if (!confirmLeave()) {
      // Cancelled: the list shows the system still shown.
      list.selectQuiet(static_cast<int>(systemShown_));
      if (systemShown_ < 0) list.setTextQuiet(savedSystemId_);
      return;
    }
    if (!f_.dbsys || chosen < 0 || chosen >= static_cast<long>(systemOrder_.size())) return;
    showSystemAt(chosen);
  } catch (const std::exception& e) {
    reportFailure("The job database could not be read.", e);
  }
}

void JobTab::jobChosen() {
  Control& list = f_.cmbid[2];
  const std::string chosen = list.text();
  try {
    if (!confirmLeave()) {
      // Cancelled: the list shows the job still shown.
      list.selectQuiet(static_cast<int>(jobShown_));
      if (jobShown_ < 0 && savedJob_) list.setTextQuiet(savedJob_->jobno);
      return;
    }
    // The list as the file stands now, in case another save changed it.
    listJobs();
    const long place = list.findItem(chosen);
    if (place < 0) {
      list.setTextQuiet(chosen);
      return;
    }
    showJobAt(place);
  } catch (const std::exception& e) {
    reportFailure("The job database could not be read.", e);
  }
}

void JobTab::newSystem() {
  f_.txtid.setText("");
  f_.txtfloor.setText("");
  f_.txtapart.setText("");
  // The design is a new system from here on; saving it adds one.
  savedSystem_.reset();
  savedSystemId_.clear();
  systemShown_ = -1;
  f_.cmbid[1].selectQuiet(-1);
  f_.cmbid[1].setText("");
  showSystemCounter();
}

void JobTab::newJob() {
  long count = -1;
  try {
    count = openStore().jobCount();
  } catch (const std::exception& e) {
    reportFailure("The job database could not be read.", e);
  }
  f_.txtjob.setText("");
  for (int i = 0; i < 8; ++i) f_.txtbuild[i].setText("");
  f_.txtjob.setFocus();
  savedJob_.reset();
  savedSystem_.reset();
  savedSystemId_.clear();
  jobShown_ = -1;
  f_.cmbid[2].selectQuiet(-1);
  f_.vbtprv[2].setEnabled(!jobOrder_.empty());
  f_.vbtnxt[2].setEnabled(!jobOrder_.empty());
  if (count < 0) return;
  if (count == 0)
    f_.lblsystem[2].setCaption(" No Jobs in Database");
  else
    f_.lblsystem[2].setCaption(std::to_string(count) +
                               (count < 2 ? " Job in Database" : " Jobs in Database"));
}

}  // namespace tubrix
