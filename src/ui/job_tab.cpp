#include "ui/job_tab.h"

#include <algorithm>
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

bool isNoRecord(const db::DbError& e) { return e.code() == db::kNoCurrentRecord; }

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
  f_.vbtprv[1].onClick = [this] { systemForward(); };
  f_.vbtnxt[1].onClick = [this] { systemBackward(); };
  f_.vbtprv[2].onClick = [this] { jobForward(); };
  f_.vbtnxt[2].onClick = [this] { jobBackward(); };
  f_.cmbid[1].onClick = [this] { systemChosen(); };
  f_.cmbid[2].onClick = [this] { jobChosen(); };
  f_.vbtnew[1].onClick = [this] { newSystem(); };
  f_.vbtnew[2].onClick = [this] { newJob(); };
}

jobs::JobStore JobTab::openStore() { return jobs::JobStore::open(f_.app().dataFile("job.mdb")); }

void JobTab::step(const std::function<void()>& work, const std::function<void()>& onNoRecord) {
  try {
    work();
  } catch (const db::DbError& e) {
    if (!isNoRecord(e)) throw;
    if (onNoRecord) onNoRecord();
  }
}

void JobTab::reportFailure(const std::string& what, const std::exception& error) {
  f_.message(what + "\r\n\r\n" + error.what(), MsgIcon::Exclamation);
}

// Opens the job's systems on the last of them and empties the system list;
// "no current record" on the way goes to onNoRecord.
db::Recordset& JobTab::openSystemsAtLast(const std::string& jobName,
                                         const std::function<void()>& onNoRecord) {
  f_.openSystemRecordset(jobName);
  db::Recordset& rs = f_.rssys;
  step([&] { rs.moveFirst(); }, onNoRecord);
  f_.cmbid[1].clearItems();
  step([&] { rs.moveLast(); }, onNoRecord);
  return rs;
}

// Adds the systems of the open system recordset to the system list, in list
// order; the recordset ends past its last row.
void JobTab::addSystemIds() {
  db::Recordset& rs = f_.rssys;
  std::vector<std::string> ids;
  if (rs.recordCount() > 0)
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) ids.push_back(rs.text("id"));
  jobs::sortForList(ids);
  for (auto& i : ids) f_.cmbid[1].addItem(i);
}

void JobTab::fillJobList(const std::vector<std::string>& names) {
  std::vector<std::string> sorted = names;
  jobs::sortForList(sorted);
  Control& list = f_.cmbid[2];
  list.clearItems();
  for (auto& n : sorted) list.addItem(n);
}

// The job list from the jobs as they stand now, showing the job; the counter
// gives its place in table order.
void JobTab::refreshJobList(jobs::JobStore& store, const std::string& jobName) {
  const std::vector<std::string> names = store.jobNames();
  const auto at = std::find(names.begin(), names.end(), jobName);
  const long position = at == names.end() ? -1 : static_cast<long>(at - names.begin());
  fillJobList(names);
  f_.cmbid[2].setText(jobName);
  f_.lblsystem[2].setCaption("Job " + std::to_string(position + 1) + " of " +
                             std::to_string(names.size()));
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

std::string JobTab::systemCounter() const {
  return "System " + std::to_string(f_.rssys.absolutePosition() + 1) + " of " +
         std::to_string(f_.rssys.recordCount());
}

// "No current record" while an arrow moves: the system boxes are emptied.
void JobTab::systemsEmptyInArrows() {
  f_.cmbid[1].setText(kNoCurrentSystem);
  f_.lblsystem[1].setCaption("");
  f_.txtid.setText("");
  f_.txtfloor.setText("");
  f_.txtapart.setText("");
}

// The same after a choice from a list: the counter and the unit summary of
// the job tab say there is no system.
void JobTab::systemsEmptyInLists() {
  Control& list = f_.cmbid[1];
  list.clearItems();
  list.setText(kNoCurrentSystem);
  f_.lblsystem[1].setCaption(kNoCurrentSystem);
  f_.txtid.setText("");
  f_.txtfloor.setText("");
  f_.txtapart.setText("");
  for (ControlArray* labels : {&f_.lblsumtype, &f_.lblsumcap, &f_.lblsumref, &f_.lblsumcomp,
                               &f_.lblsumnum, &f_.lblsumline})
    (*labels)[0].setCaption(kNoCurrentSystem);
}

// ---------------------------------------------------------------------------
// Saving.

void JobTab::saveSystem() {
  SystemDesign& d = f_.design();
  if (f_.txtid.text().empty()) {
    f_.message("Please enter System ID.", MsgIcon::None, MsgButtons::OK, "System ID");
    f_.txtid.setFocus();
    return;
  }
  if (f_.txtjob.text().empty()) {
    f_.message("Please Enter a Job Name");
    f_.txtjob.setFocus();
    return;
  }
  const std::string jobName = f_.txtjob.text();
  const std::string id = f_.txtid.text();
  try {
    jobs::JobStore store = openStore();
    if (store.systemExists(jobName, id) &&
        f_.message("System already exists, would you like to update existing system?",
                   MsgIcon::None, MsgButtons::YesNo) != Answer::Yes)
      return;

    // What the window shows, column by column.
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
    const jobs::Job job = jobFromWindow();

    jobs::SaveOutcome outcome;
    try {
      outcome = store.saveSystem(values, job);
    } catch (const db::DbError& e) {
      reportFailure("The system could not be saved; the job database is unchanged.", e);
      return;
    }

    // The job list and counter, from the jobs as they stand now.
    refreshJobList(store, jobName);
    // The systems of the job; the boxes show the last of them.
    f_.openSystemRecordset(jobName);
    db::Recordset& rs = f_.rssys;
    Control& list = f_.cmbid[1];
    list.clearItems();
    if (!rs.eof()) {
      rs.moveLast();
      list.setText(rs.text("id"));
      showSystem();
      f_.lblsystem[1].setCaption(systemCounter());
      addSystemIds();
    }
    f_.message(outcome == jobs::SaveOutcome::Added ? "System Added" : "System Updated");
  } catch (const std::exception& e) {
    reportFailure("The job database could not be used.", e);
  }
}

void JobTab::saveJob() {
  if (f_.txtjob.text().empty()) {
    f_.message("Please Enter a Job Name");
    f_.txtjob.setFocus();
    return;
  }
  const std::string jobName = f_.txtjob.text();
  try {
    jobs::JobStore store = openStore();
    if (store.findJob(jobName) &&
        f_.message("Job Name exists, would you like to update existing job", MsgIcon::None,
                   MsgButtons::YesNo) != Answer::Yes)
      return;
    const jobs::Job job = jobFromWindow();
    jobs::SaveOutcome outcome;
    try {
      outcome = store.saveJob(job);
    } catch (const db::DbError& e) {
      reportFailure("The job could not be saved; the job database is unchanged.", e);
      return;
    }
    refreshJobList(store, jobName);
    f_.message(outcome == jobs::SaveOutcome::Added ? "Job Added" : "Job Updated");
    f_.txtid.setText("");
    f_.txtfloor.setText("");
    f_.txtapart.setText("");
    f_.openSystemRecordset(jobName);
    db::Recordset& rs = f_.rssys;
    if (!rs.eof()) {
      Control& list = f_.cmbid[1];
      list.clearItems();
      rs.moveLast();
      list.setText(rs.text("id"));
      showSystem();
      addSystemIds();
    }
    f_.lblsystem[1].setCaption("System 0 of 0");
  } catch (const std::exception& e) {
    reportFailure("The job database could not be used.", e);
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
  try {
    if (index == 1) {
      const std::string jobName = f_.txtjob.text();
      openStore().deleteSystem(jobName, f_.txtid.text());
      db::Recordset& rs = openSystemsAtLast(jobName, nullptr);
      Control& list = f_.cmbid[1];
      f_.lblsystem[1].setCaption(systemCounter());
      step(
          [&] {
            list.setText(rs.text("id"));
            showSystem();
          },
          nullptr);
      addSystemIds();
      return;
    }
    // Delete job: the job chosen in the list, with the systems of that same
    // job (not of whatever name the job box was edited to since).
    const std::string listed = f_.cmbid[2].text();
    openStore().deleteJob(listed);
    f_.openJobRecordset();
    db::Recordset& jobsRs = f_.RsJob;
    const std::vector<std::string> names = jobs::JobStore(f_.DbJob).jobNames();
    fillJobList(names);
    f_.lblsystem[2].setCaption("Job 0 of " + std::to_string(names.size()));
    if (names.empty()) {
      // No job left: nothing to show in the boxes.
      f_.cmbid[2].setText("");
      f_.txtjob.setText("");
      for (int i = 0; i < 8; ++i) f_.txtbuild[i].setText("");
      f_.openSystemRecordset("");
    } else {
      jobsRs.moveFirst();
      showJob();
      f_.openSystemRecordset(f_.txtjob.text());
    }
    db::Recordset& rs = f_.rssys;
    Control& list = f_.cmbid[1];
    list.clearItems();
    const long count = rs.recordCount();
    f_.lblsystem[1].setCaption(count > 0 ? "System 1 of " + std::to_string(count)
                                         : std::string("System 0 of 0"));
    if (count > 0) {
      rs.moveLast();
      list.setText(rs.text("id"));
      showSystem();
      addSystemIds();
    } else {
      list.setText("");
      f_.txtid.setText("");
      f_.txtfloor.setText("");
      f_.txtapart.setText("");
    }
    f_.vbtprv[1].setEnabled(false);
  } catch (const std::exception& e) {
    reportFailure(index == 1 ? "The system could not be deleted."
                             : "The job could not be deleted; the job database is unchanged.",
                  e);
  }
}

// ---------------------------------------------------------------------------
// Navigation.

void JobTab::moveSystem(bool forward) {
  db::Recordset& rs = f_.rssys;
  auto empty = [this] { systemsEmptyInArrows(); };
  try {
    step(
        [&] {
          f_.vbtprv[1].setEnabled(true);
          if (forward)
            rs.moveNext();
          else
            rs.movePrevious();
        },
        empty);
    step(
        [&] {
          if (forward && rs.eof()) {
            rs.moveLast();
            f_.vbtprv[1].setEnabled(false);
          }
          if (!forward && rs.bof()) rs.moveFirst();
        },
        empty);
    step(
        [&] {
          showSystem();
          f_.fpDate.setText(rs.text("date"));
          f_.cmbid[1].setText(rs.text("id"));
        },
        empty);
    f_.lblsystem[1].setCaption(systemCounter());
    step([&] { returnsys(); }, empty);
  } catch (const std::exception& e) {
    reportFailure("The job database could not be read.", e);
  }
}

void JobTab::systemForward() { moveSystem(true); }
void JobTab::systemBackward() { moveSystem(false); }

void JobTab::moveJob(bool forward) {
  db::Recordset& jobsRs = f_.RsJob;
  auto empty = [this] { systemsEmptyInArrows(); };
  try {
    if (!f_.DbJob) f_.openJobRecordset();
    const bool fresh = f_.cmbid[2].text() == kSelectJobName;
    step(
        [&] {
          if (forward)
            fresh ? jobsRs.moveFirst() : jobsRs.moveNext();
          else
            fresh ? jobsRs.moveLast() : jobsRs.movePrevious();
        },
        empty);
    step(
        [&] {
          if (forward && jobsRs.eof()) {
            jobsRs.moveLast();
            f_.vbtprv[2].setEnabled(false);
          }
          if (!forward && jobsRs.bof()) {
            jobsRs.moveFirst();
            f_.vbtnxt[2].setEnabled(false);
          }
        },
        empty);
    f_.lblsystem[2].setCaption("Job " + std::to_string(jobsRs.absolutePosition() + 1) + " of " +
                               std::to_string(jobsRs.recordCount()));
    f_.vbtnxt[2].setEnabled(forward || f_.vbtnxt[2].enabled());
    if (!forward) f_.vbtprv[2].setEnabled(true);
    std::string jobName = f_.txtjob.text();
    step(
        [&] {
          showJob();
          jobName = jobsRs.text("jobno");
        },
        empty);
    db::Recordset& rs = openSystemsAtLast(jobName, empty);
    Control& list = f_.cmbid[1];
    f_.lblsystem[1].setCaption(systemCounter());
    step(
        [&] {
          list.setText(rs.text("id"));
          showSystem();
        },
        empty);
    step([&] { returnsys(); }, empty);
    addSystemIds();
    f_.vbtprv[1].setEnabled(false);
  } catch (const std::exception& e) {
    reportFailure("The job database could not be read.", e);
  }
}

void JobTab::jobForward() { moveJob(true); }
void JobTab::jobBackward() { moveJob(false); }

void JobTab::systemChosen() {
  db::Recordset& rs = f_.rssys;
  auto empty = [this] { systemsEmptyInLists(); };
  const std::string chosen = f_.cmbid[1].text();
  try {
    if (!f_.dbsys) return;
    step(
        [&] {
          if (!rs.findFirst({{"id", chosen}})) throw db::DbError(db::kNoCurrentRecord, "");
        },
        empty);
    f_.lblsystem[1].setCaption("System " + std::to_string(f_.cmbid[1].findItem(chosen) + 1) +
                               " of " + std::to_string(rs.recordCount()));
    step(
        [&] {
          showSystem();
          f_.fpDate.setText(rs.text("date"));
          returnsys();
        },
        empty);
  } catch (const std::exception& e) {
    reportFailure("The job database could not be read.", e);
  }
}

void JobTab::jobChosen() {
  auto empty = [this] { systemsEmptyInLists(); };
  const std::string chosen = f_.cmbid[2].text();
  try {
    f_.openJobRecordset();
    db::Recordset& jobsRs = f_.RsJob;
    f_.lblsystem[2].setCaption("Job " + std::to_string(f_.cmbid[2].findItem(chosen) + 1) + " of " +
                               std::to_string(jobsRs.recordCount()));
    f_.vbtprv[2].setEnabled(true);
    f_.vbtnxt[2].setEnabled(true);
    std::string jobName = chosen;
    step(
        [&] {
          if (!jobsRs.findFirst({{"jobno", chosen}})) throw db::DbError(db::kNoCurrentRecord, "");
          showJob();
          f_.cmbid[2].setText(chosen);
        },
        empty);
    db::Recordset& rs = openSystemsAtLast(jobName, empty);
    Control& list = f_.cmbid[1];
    const long count = rs.recordCount();
    f_.lblsystem[1].setCaption(count > 0 ? "System 1 of " + std::to_string(count)
                                         : std::string("System 0 of 0"));
    step(
        [&] {
          list.setText(rs.text("id"));
          showSystem();
          returnsys();
        },
        empty);
    addSystemIds();
    f_.vbtprv[1].setEnabled(true);
  } catch (const std::exception& e) {
    reportFailure("The job database could not be read.", e);
  }
}

void JobTab::newSystem() {
  f_.txtid.setText("");
  f_.txtfloor.setText("");
  f_.txtapart.setText("");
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
  if (count < 0) return;
  if (count == 0)
    f_.lblsystem[2].setCaption(" No Jobs in Database");
  else
    f_.lblsystem[2].setCaption(std::to_string(count) +
                               (count < 2 ? " Job in Database" : " Jobs in Database"));
}

}  // namespace tubrix
