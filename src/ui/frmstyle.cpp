/*
 * Runs the main sizing window: a three-tab form for the job and system, the unit, and the
 * installation, with its controls, handlers, start-up and unit-tab logic. buildControls adds every
 * control, wireHandlers binds them, and load works in numbered steps: the setup defaults fill
 * startDefaults_ before selectStartChoices reads them. Each unit option button goes through
 * Option1Click, which applies the capacity row's rules from units::capacityOptionRules to the
 * buttons and to design(). commonTail then keeps every group with a usable tick, copies the ticked
 * buttons into design() and refreshes the summary, and inputsChanged clears the results unless a
 * saved system is being restored. releaseDatabases and reopenDatabases close and reopen the job
 * and system recordsets at their saved positions.
 */
#include "ui/frmstyle.h"

#include <algorithm>
#include <cctype>

#include "app/system_design.h"
#include "app/units.h"
#include "app/vbnum.h"
#include "jobs/job_store.h"
#include "platform/rtf.h"
#include "sizing/sizing.h"
#include "ui/job_tab.h"
#include "ui/menu.h"

namespace tubrix {

namespace {
using K = ControlKind;

// The array is read by opt index, so each caption sits at the position given by its opt constant.
const char* const kOptionCaptions[17] = {"One",
                                         "Two",
                                         "R22",
                                         "R410a",
                                         "I-P (Standard)",
                                         "S-I (System's International - Metric)",
                                         "Reciprocating",
                                         "Scroll",
                                         "Air Conditioner",
                                         "Heat Pump",
                                         "No",
                                         "Yes",
                                         "Scroll/2-Step",
                                         "Manual Selection",
                                         "Select by Model#",
                                         "R454B",
                                         "R32"};

// Every option is placed in one exclusive group; indices not listed, the manual and by-model modes
// included, fall to the mode group.
const char* optionGroup(int index) {
  switch (index) {
    case opt::kOne:
    case opt::kTwo:
      return groups::kCompressorCount;
    case opt::kR22:
    case opt::kR410a:
    case opt::kR454B:
    case opt::kR32:
      return groups::kRefrigerant;
    case opt::kIP:
    case opt::kSI:
      return groups::kUnits;
    case opt::kReciprocating:
    case opt::kScroll:
    case opt::kScroll2Step:
      return groups::kCompressorType;
    case opt::kAirConditioner:
    case opt::kHeatPump:
      return groups::kUnitType;
    case opt::kNo:
    case opt::kYes:
      return groups::kManifold;
    default:
      return groups::kMode;
  }
}
}  // namespace

// Example: when units::sizeCaption returns an empty caption for an inch size, the button keeps the
// inch text.
std::string sizeButtonCaption(std::string_view inch, int unitSystem) {
  std::string caption = units::sizeCaption(inch, unitSystem);
  return caption.empty() ? std::string(inch) : caption;
}

FrmStyle::FrmStyle(Application& app) : Window(app, "frmstyle", kAppTitle) {
  wireHandlers();
  // Registering as a holder lets the application call releaseDatabases and reopenDatabases on this
  // window.
  app.addHolder(this);
}

FrmStyle::~FrmStyle() { app().removeHolder(this); }

// Creates the controls tab by tab, in the order a user meets them.
bool FrmStyle::buildControls() {
  Control& tabs = add("SSTab1", K::Tab);
  tabs.tabCaptions = {"Job/System Information", " Unit Information", "Installation Information"};
  // The window opens on the unit tab, not on the first tab.
  tabs.setTab(kTabUnit);
  tabs.setBack(Colour::systemWindow());

  // ---------------- tab 0: job and system ----------------
  Control& job = add("txtjob", K::TextBox);
  setBuddyLabel(job, "Job Name");
  const char* buildLabels[8] = {"Building  Name", "Location",       "Architect", "Architect Phone",
                                "Engineer",       "Engineer Phone", "Contact",   "Contact Phone"};
  for (int i = 0; i < 8; ++i) setBuddyLabel(add(txtbuild, i, K::TextBox), buildLabels[i]);
  // Index 2 of vbtprv, cmbid, vbtnxt, lblsystem, vbtsve and vbtnew is the job copy and index 1 the
  // system copy; vbtdel2 gathers six unrelated buttons, told apart only by index 0 to 5.
  add(vbtprv, 2, K::Button);
  add(cmbid, 2, K::ComboBox).setTextQuiet("Select Job Name");
  add(vbtnxt, 2, K::Button);
  add(lblsystem, 2, K::Label);
  add(vbtsve, 2, K::Button).setCaption("Save Job");
  add(vbtnew, 2, K::Button).setCaption("New Job");
  add(vbtdel2, 2, K::Button).setCaption("Delete Job");
  add(vbtdel2, 3, K::Button).setCaption("Information");

  add("frasys", K::Frame).setCaption("System Information");
  setBuddyLabel(add("txtid", K::TextBox), "System ID");
  setBuddyLabel(add("fpDate", K::TextBox), "Date");
  setBuddyLabel(add("txtapart", K::TextBox), "Apartment");
  setBuddyLabel(add("txtfloor", K::TextBox), "Floor");
  add(vbtprv, 1, K::Button);
  add(cmbid, 1, K::ComboBox);
  add(vbtnxt, 1, K::Button);
  add(lblsystem, 1, K::Label);
  add(vbtsve, 1, K::Button).setCaption("Save System");
  add(vbtnew, 1, K::Button).setCaption("New System");
  add(vbtdel2, 1, K::Button).setCaption("Delete System");
  add(vbtdel2, 0, K::Button).setCaption("Unit Information");

  Control& info = add("Picture3", K::Frame);
  info.setVisible(false);
  add(rtbox1, 2, K::RichText).setLocked(true);
  add(vbtdel2, 4, K::Button).setCaption("Help");
  add(vbtdel2, 5, K::Button).setCaption("Close Information");
  add(FXImage1, 0, K::Picture);

  // Builds one Unit Summary copy under the given index; copies 0, 1 and 2 are placed on the three
  // tabs.
  auto summary = [this](int copy) {
    add(frasum, copy, K::Frame).setCaption("Unit Summary");
    add(lblsumtype, copy, K::Label).setCaption(kNoCurrentSystem);
    add(lblsumcap, copy, K::Label).setCaption(kNoCurrentSystem);
    add(lblsumref, copy, K::Label).setCaption(kNoCurrentSystem);
    add(lblsumcomp, copy, K::Label).setCaption(kNoCurrentSystem);
    add(lblsumnum, copy, K::Label).setCaption(kNoCurrentSystem);
    add(lblsumline, copy, K::Label).setCaption(kNoCurrentSystem);
  };
  summary(0);

  // ---------------- tab 1: unit ----------------
  auto option = [this](int index) {
    add(Option1, index, K::OptionButton, optionGroup(index)).setCaption(kOptionCaptions[index]);
  };
  option(opt::kIP);
  Option1[opt::kIP].initChecked(true);
  option(opt::kSI);
  option(opt::kManual);
  option(opt::kByModel);
  option(opt::kAirConditioner);
  option(opt::kHeatPump);
  add("lblfamily", K::Label).setCaption("Select by Family:");
  add(cmbpipe, 1, K::ComboBox).setTextQuiet(kFamilyPrompt);
  add("lblmodel", K::Label).setCaption("Select by Model#:");
  add(cmbpipe, 0, K::ComboBox).setTextQuiet(kModelPrompt);
  Control& tempRow = add("Frame10", K::Frame);
  tempRow.setCaption("");
  add("Label74", K::Label).setCaption("Is the design temp. > 110 deg?");
  add(OptYes, 0, K::OptionButton, groups::kDesignTemp).setCaption("Yes");
  add(OptYes, 1, K::OptionButton, groups::kDesignTemp).setCaption("No");
  add(Label3, 0, K::Label).setCaption("Capacity (BTUH):");
  // The window is built in I-P: "I-P (Standard)" selected and the capacity
  // list holding the BTUH rows, so an I-P default switches nothing at load.
  Control& tons = add("cmbtons", K::ComboBox);
  tons.setTextQuiet(kSelectSize);
  for (const auto& row : units::capacityRows())
    if (row.manual) tons.addItem(row.btuh);
  option(opt::kR22);
  option(opt::kR410a);
  // Only the R-454B and R-32 buttons are marked as extensions.
  for (int i : {opt::kR454B, opt::kR32}) {
    option(i);
    Option1[i].markExtension();
  }
  option(opt::kReciprocating);
  option(opt::kScroll);
  option(opt::kScroll2Step);
  Option1[opt::kScroll2Step].setEnabled(false);  // only a model selects it
  option(opt::kOne);
  option(opt::kTwo);
  option(opt::kYes);
  option(opt::kNo);
  add("vbtgo", K::Button).setCaption("Installation");
  add("lblfootnote", K::Label)
      .setCaption(
          "* Systems with two compressors and two linesets are treated as two seperate "
          "systems.");
  add(rtbox1, 0, K::RichText).setLocked(true);
  summary(1);
  add("Label72", K::Label);
  add("Label73", K::Label);
  add("vaBtn12", K::Button).setCaption("Installation Comments");

  // ---------------- tab 2: installation ----------------
  add(Frame1, 0, K::Frame).setCaption("System Selections");
  // The five numbered step buttons follow the order of the entries they sit beside, and are tinted
  // light blue below together with Calculate and Optional.
  add("vbtlocate", K::Button).setCaption("1.");
  add(Label2, 6, K::Label).setCaption("Select Unit Location");
  Control& location = add(cmb2, 0, K::ComboBox);
  for (const char* item : {"Above", "Below", "Horizontal"}) location.addItem(item);
  location.setTextQuiet("Above");
  add("vbtlegth", K::Button).setCaption("2.");
  add(Label2, 7, K::Label).setCaption("Total Line Length (ft.)");
  // calD indices: 1 line length, 2 vertical change, 3 short elbows, 4 long elbows, 0 underground
  // tubing.
  add(calD, 1, K::NumericEntry);
  add("vbtvertlift", K::Button).setCaption("3.");
  add("Label6", K::Label).setCaption("Vertical Chg. (ft.)");
  add(calD, 2, K::NumericEntry);
  add("vbtshort", K::Button).setCaption("4.");
  add(Label2, 8, K::Label).setCaption("Short Elbows");
  add(calD, 3, K::NumericEntry);
  add("vbtlong", K::Button).setCaption("5.");
  add(Label2, 9, K::Label).setCaption("Long Elbows");
  add(calD, 4, K::NumericEntry);
  add(Label2, 10, K::Label).setCaption("Underground Tubing (ft.)");
  add(calD, 0, K::NumericEntry);
  add(Label2, 11, K::Label).setCaption("Calculate Recommended");
  add("vbtcalc", K::Button).setCaption("Calculate");
  add(Label2, 12, K::Label).setCaption("Calculate Optional");
  Control& optional = add("vbtsize", K::Button);
  optional.setCaption("Optional");
  optional.setEnabled(false);  // a calculation enables it
  for (const char* name :
       {"vbtlocate", "vbtlegth", "vbtvertlift", "vbtshort", "vbtlong", "vbtcalc", "vbtsize"})
    get(name).setBack(colours::kLightBlue);
  add("FXIwork", K::Picture);
  Control& locationPanel = add("pctlocate", K::Frame);
  locationPanel.setVisible(false);
  Control& underground = add("chkund", K::CheckBox);
  underground.setCaption("Underground Tubing");
  underground.setVisible(false);
  for (int i = 0; i < 4; ++i) {
    add(pctpad, i, K::Frame).setVisible(false);
    add(lstpad, i, K::ListBox).setVisible(false);
  }

  // Result fields are read only; the colours are those a calculation resets to.
  auto result = [this](int index, Colour back) {
    Control& c = add(txtin, index, K::TextBox);
    c.setLocked(true);
    c.setBack(back);
    return &c;
  };
  add("frnrec", K::Frame).setCaption("Option 1 Sizing");
  add("Label13", K::Label).setCaption("PSI Drop");
  // Option 1 results use txtin 5, 8, 6, 9, 7, 0 and 1; Option 2 uses 10, 13, 11, 14, 12, 2 and 3;
  // the commercial frame uses 19, 15, 18, 16, 4 and 17.
  result(5, colours::kWhite);
  result(8, colours::kWhite);
  result(6, Colour::systemWindow());
  result(9, Colour::systemWindow());
  result(7, colours::kWhite);
  result(0, colours::kWhite);
  result(1, colours::kWhite);
  add("lblcap", K::Label).setBack(Colour::systemWindow());
  Control& comment = add("txtcomment", K::TextBox);
  comment.setLocked(true);
  comment.setBack(Colour::systemWindow());

  add(Frame1, 1, K::Frame).setCaption("Option 2 Sizing");
  add("Label22", K::Label).setCaption("PSI Drop");
  result(10, Colour::systemWindow());
  result(13, Colour::systemWindow());
  result(11, colours::kWhite);
  result(14, colours::kWhite);
  result(12, colours::kWhite);
  result(2, colours::kWhite);
  result(3, colours::kWhite);
  add("lbloptcap", K::Label).setBack(colours::kWhite);
  Control& optComment = add("txtoptcomment", K::TextBox);
  optComment.setLocked(true);
  optComment.setBack(colours::kWhite);

  Control& commercial = add("frmcomm", K::Frame);
  commercial.setCaption("Recommended Line Sizing");
  commercial.setVisible(false);
  add(Label3, 6, K::Label).setCaption("Vapor");
  add("Label19", K::Label).setCaption("PSI Drop");
  add("Label67", K::Label).setCaption("Cap.Loss (btuh)");
  result(19, colours::kWhite);
  result(15, colours::kWhite);
  result(18, colours::kWhite);
  result(16, colours::kWhite);
  add("lblComCap", K::Label);
  result(4, colours::kWhite);
  result(17, colours::kWhite)->setVisible(false);
  add(Label3, 7, K::Label).setCaption("Suction Riser");
  Label3[7].setVisible(false);

  add("Label34", K::Label).setCaption("Required Accessories");
  add(rtbox1, 1, K::RichText).setLocked(true);
  Control& commercialNote = add(rtbox1, 3, K::RichText);
  commercialNote.setLocked(true);
  commercialNote.setVisible(false);
  add("rtboptions", K::RichText).setLocked(true);

  // The room check of an A2L system, shown only for R-454B and R-32.
  add("frmroom", K::Frame).setCaption("A2L Room Charge Limit");
  add("lblroomarea", K::Label).setCaption("Smallest Room Served (sq. ft.)");
  add("txtroom", K::TextBox);
  add("lblmount", K::Label).setCaption("Indoor Unit Mounting");
  Control& mount = add("cmbmount", K::ComboBox);
  for (const char* item : {"Floor", "Window", "Wall", "Ceiling", "Ducted"}) mount.addItem(item);
  mount.setTextQuiet("Wall");
  add("lblopening", K::Label).setCaption("Lowest Duct Opening (ft.)");
  add("txtopening", K::TextBox);
  add("lblfactory", K::Label).setCaption("Factory Charge (lbs.)");
  add("txtfactory", K::TextBox);
  add("lblroom", K::Label).setBack(Colour::systemWindow());
  // The check of a system with leak detection, beside the room check.
  add("frmmitig", K::Frame).setCaption("A2L System with Leak Detection");
  for (int i = 0; i < 3; ++i) {
    add(lblperlb, i, K::Label);
    add(txtperlb, i, K::TextBox);
    add(lblhouse, i, K::Label);
    add(txthouse, i, K::TextBox);
  }
  add("lblmitig", K::Label).setBack(Colour::systemWindow());
  // The A2L controls start hidden and marked as extensions; the four per-pound and house arrays
  // get the same treatment below.
  for (const char* name :
       {"frmroom", "lblroomarea", "txtroom", "lblmount", "cmbmount", "lblopening", "txtopening",
        "lblfactory", "txtfactory", "lblroom", "frmmitig", "lblmitig"}) {
    get(name).markExtension();
    get(name).setVisible(false);
  }
  for (ControlArray* array : {&lblperlb, &txtperlb, &lblhouse, &txthouse})
    for (auto& [index, c] : array->all()) {
      c->markExtension();
      c->setVisible(false);
    }

  Control& panel = add("pctoptional", K::Frame);
  panel.setCaption("Enter Optional Line Sizing");
  panel.setVisible(false);
  add("fraliq", K::Frame).setCaption("Liquid Line");
  // The sizing buttons are indexed 1 to 9, matching the positions passed to liquidSizeAt and
  // vaporSizeAt.
  for (int p = 1; p <= 9; ++p)
    add(optliq, p, K::OptionButton, groups::kLiquid).setCaption(units::liquidSizeAt(p));
  add("frasuct", K::Frame).setCaption("Suction Line");
  for (int p = 1; p <= 9; ++p)
    add(optsuct, p, K::OptionButton, groups::kSuction).setCaption(units::vaporSizeAt(p));
  add("vaBtn11", K::Button).setCaption("Calculate Optional Sizing");
  add("rtboptacc", K::RichText).setLocked(true);
  add("cmdselclose", K::Button).setCaption("Close");
  summary(2);
  return true;
}

void FrmStyle::wireHandlers() {
  // Each lambda captures its own index, so one handler serves the whole array.
  for (auto& [index, c] : Option1.all()) c->onClick = [this, i = index] { Option1Click(i); };
  for (auto& [index, c] : OptYes.all()) c->onClick = [this, i = index] { OptYesClick(i); };
  SSTab1.onClick = [this] { SSTab1Click(); };
  vbtgo.onClick = [this] { vbtgoClick(); };
  vaBtn12.onClick = [this] { vaBtn12Click(); };
  // cmbpipe[1] is the family list and cmbpipe[0] the model list.
  cmbpipe[1].onClick = [this] { FamilyChosen(); };
  cmbpipe[0].onClick = [this] { ModelChosen(); };
  cmbtons.onClick = [this] { CapacityChosen(); };
  // Both a click and a text change on the location list run locationChanged.
  cmb2[0].onClick = [this] { locationChanged(); };
  cmb2[0].onChange = [this] { locationChanged(); };
  for (auto& [index, c] : calD.all()) c->onChange = [this, i = index] { calDChange(i); };
  for (int n = 1; n <= 4; ++n) txtin[n].onLostFocus = [this, n] { txtinLostFocus(n); };
  // jobTab_ is created here because queryClose and updateTitle dereference it.
  jobTab_ = std::make_unique<JobTab>(*this);
  jobTab_->wire();

  vbtcalc.onClick = [this] { Calculate(*this); };
  vbtsize.onClick = [this] { OptionalSizingOpen(*this); };
  for (auto& [index, c] : optliq.all())
    c->onClick = [this, p = index] { OptionalSizingChooseLiquid(*this, p); };
  for (auto& [index, c] : optsuct.all())
    c->onClick = [this, p = index] { OptionalSizingChooseSuction(*this, p); };
  vaBtn11.onClick = [this] { OptionalSizingEvaluate(*this); };
  cmdselclose.onClick = [this] { cmdselcloseClick(); };
  // Entries of the A2L checks: they run the checks again and leave the sizing as it is.
  for (Control* c : {&txtroom, &txtfactory, &cmbmount, &txtopening})
    c->onChange = [this] { RoomCheck(*this); };
  for (ControlArray* array : {&txtperlb, &txthouse})
    for (auto& [index, c] : array->all()) c->onChange = [this] { RoomCheck(*this); };
  cmbmount.onClick = [this] { RoomCheck(*this); };
}

// ---------------------------------------------------------------------------
// Window load.
void FrmStyle::load() {
  SystemDesign& d = design();
  // 1. Help windows belong to the main window.
  initHelp(app(), reinterpret_cast<intptr_t>(this));

  // 2. Pictures and today's date. The names of the arrow pictures are swapped
  // on purpose: "next.bmp" points left, on the button at the left of a list.
  for (int i = 1; i <= 2; ++i) {
    vbtprv[i].setPicture(app().dataFile("next.bmp"));
    vbtnxt[i].setPicture(app().dataFile("prev.bmp"));
  }
  // With no logo file named, the picture is left untouched.
  if (!d.brandLogoFile.empty()) FXImage1[0].setPicture(app().dataFile(d.brandLogoFile));
  fpDate.setText(app().clock().shortDate());

  // 3. Step texts.
  for (int i = 0; i <= 3; ++i) loadRichText(rtbox1[i], "step" + std::to_string(i + 1) + ".rtf");

  // 4. Job list.
  loadJobList();

  // 5. Setup defaults and company details.
  applySetupDefaults();

  // 6. Families of the unit type.
  fillFamilyList();
  cmbpipe[0].clearItems();
  cmbpipe[0].setText(kModelPrompt);

  // 7. Outdoor unit above the indoor unit.
  d.unitLocation = 2;
  FXIwork.setPicture(app().dataFile("xla2.bmp"));

  // 8. Start selections: the setup's refrigerant, compressor type and count
  // where the buttons allow them (two compressors wait for a capacity).
  Option1[opt::kR22].setEnabled(true);
  Option1[opt::kR410a].setEnabled(true);
  Option1[opt::kReciprocating].setEnabled(true);
  Option1[opt::kScroll].setEnabled(true);
  Option1[opt::kOne].setEnabled(true);
  Option1[opt::kTwo].setEnabled(false);
  Option1[opt::kNo].setEnabled(true);
  Option1[opt::kNo].setChecked(true);
  Option1[opt::kYes].setEnabled(false);
  selectStartChoices();
  // The seeded values are then overwritten from the ticked buttons by followTickedChoices, so the
  // buttons decide.
  d.nominalTons = "1.0";
  d.compressorCount = 1;
  d.manifolded = 0;
  followTickedChoices();
  d.unitSystem = unitSystemShown();

  // 9. No system yet.
  lblsystem[1].setCaption(kNoCurrentSystem);
  cmbid[1].clearItems();
  populatesum();

  // 10. The window opens in "Select by Model#".
  if (Option1[opt::kByModel].checked())
    Option1Click(opt::kByModel);
  else
    Option1[opt::kByModel].setChecked(true);
  updateTitle();
}

bool FrmStyle::menuCommand(const std::string& tool) {
  // Returns whether the command was recognised; the title is refreshed either way, since a command
  // may change the job.
  const bool known = runMenuCommand(app(), *this, tool);
  updateTitle();
  return known;
}

bool FrmStyle::queryClose() {
  // Once the user has confirmed leaving, later close queries pass without asking again.
  if (leaving_) return true;
  if (!jobTab_->confirmLeave()) {
    updateTitle();
    return false;
  }
  leaving_ = true;
  return true;
}

void FrmStyle::updateTitle() { setCaption(jobTab_->title()); }

void FrmStyle::unload() {
  // The copies are taken from closed files.
  releaseDatabases();
  // The recordsets are released before the main-window unload runs.
  mainWindowUnload(app());
}

int16_t FrmStyle::unitSystemShown() const { return Option1[opt::kSI].checked() ? kSI : kIP; }

void FrmStyle::loadRichText(Control& box, const std::string& fileName) {
  box.setText(loadRtfText(app().dataFile(fileName)));
}

void FrmStyle::loadJobList() {
  try {
    // The job list is a sorted list, as a user reads it.
    jobTab_->listJobs();
    // An empty job list blanks the job label; otherwise the list shows its prompt.
    if (cmbid[2].items().empty())
      lblsystem[2].setCaption("");
    else
      cmbid[2].setText("Select Job Name");
  } catch (const db::DbError&) {
    // No job database to list from: the list stays empty and saving reports
    // its own trouble.
  }
}

void FrmStyle::applySetupDefaults() {
  // Without a setup record the first choice of each group stands.
  int defaults[5] = {1, 1, 1, 1, 1};
  try {
    auto setup = db::Database::open(app().dataFile("setup.mdb"), db::Database::Mode::ReadOnly);
    auto rs = setup->openRecordset("select * from setup");
    if (!rs.eof()) {
      for (int i = 0; i < 5; ++i)
        defaults[i] = vb::val(rs.text("default" + std::to_string(i + 1))) == 1 ? 1 : 2;
      CompanyInfo& c = design().company;
      c.name = rs.text("name");
      c.address1 = rs.text("address1");
      c.address2 = rs.text("address2");
      c.city = rs.text("city");
      c.contact = rs.text("contact");
      c.state = rs.text("state");
      c.zip = rs.text("zip");
      c.phone = rs.text("phone");
      c.fax = rs.text("fax");
      c.email = rs.text("email");
    }
  } catch (const db::DbError&) {
  }
  // startDefaults_ keeps defaults 3 to 5: stored {2,1,2,2,1} gives {2,2,1}, meaning R410a, Scroll
  // and One.
  for (int i = 0; i < 3; ++i) startDefaults_[i] = defaults[i + 2];
  // Example: default1 of 2 ticks S-I, whose click runs switchUnits(kSI).
  Option1[defaults[0] == 1 ? opt::kIP : opt::kSI].setChecked(true);
  Option1[defaults[1] == 1 ? opt::kAirConditioner : opt::kHeatPump].setChecked(true);
  design().unitType = defaults[1] == 1 ? "AC" : "HP";
  Option1[defaults[2] == 1 ? opt::kR22 : opt::kR410a].setChecked(true);
  Option1[defaults[3] == 1 ? opt::kReciprocating : opt::kScroll].setChecked(true);
  Option1[defaults[4] == 1 ? opt::kOne : opt::kTwo].setChecked(true);
}

// ---------------------------------------------------------------------------
// The job working recordsets.
void FrmStyle::openJobRecordset() {
  // The old handles are closed and cleared first, and the new ones are assigned only after
  // JobStore has opened them.
  RsJob.close();
  if (DbJob) DbJob->close();
  DbJob.reset();
  jobs::JobStore store = jobs::JobStore::open(app().dataFile("job.mdb"));
  RsJob = store.openJobs();
  DbJob = store.shared();
}

void FrmStyle::openSystemRecordset(const std::string& jobno) {
  rssys.close();
  if (dbsys) dbsys->close();
  dbsys.reset();
  // The job number is kept so reopenDatabases can reopen the systems of the same job.
  rssysJob = jobno;
  jobs::JobStore store = jobs::JobStore::open(app().dataFile("job.mdb"));
  rssys = store.openSystems(jobno);
  dbsys = store.shared();
}

// A recordset that failed to open is not held (the open functions assign only
// after success), so releasing and reopening never touch a dead handle.
void FrmStyle::releaseDatabases() {
  // A position of -1 marks a recordset that was not open and is not to be repositioned.
  jobsWereOpen_ = DbJob != nullptr;
  jobPosition_ = RsJob.isOpen() ? RsJob.absolutePosition() : -1;
  systemPosition_ = rssys.isOpen() ? rssys.absolutePosition() : -1;
  RsJob.close();
  rssys.close();
  if (DbJob) DbJob->close();
  if (dbsys) dbsys->close();
  DbJob.reset();
  dbsys.reset();
}

// Reopens the recordsets over the same queries, at the record they were on.
void FrmStyle::reopenDatabases() {
  auto reopen = [](std::shared_ptr<db::Database>& database, db::Recordset& rs, long position,
                   auto openIt) {
    try {
      openIt();
      // A saved position outside the reopened record count is ignored and the recordset stays
      // where it opened; a failed open leaves both handles cleared.
      if (position >= 0 && position < rs.recordCount()) rs.setAbsolutePosition(position);
    } catch (const db::DbError&) {
      rs.close();
      database.reset();
    }
  };
  if (jobsWereOpen_) reopen(DbJob, RsJob, jobPosition_, [this] { openJobRecordset(); });
  if (rssysJob) reopen(dbsys, rssys, systemPosition_, [this] { openSystemRecordset(*rssysJob); });
}

// ---------------------------------------------------------------------------
// Option buttons of the unit tab: one handler for the whole array.
void FrmStyle::Option1Click(int index) {
  SystemDesign& d = design();
  // The rules depend on the capacity row currently selected, so the same button can act
  // differently for different capacities.
  const units::CapacityOptionRules& rules = units::capacityOptionRules(capacityRowBtuh());
  Control& one = Option1[opt::kOne];
  Control& two = Option1[opt::kTwo];
  Control& yes = Option1[opt::kYes];
  Control& no = Option1[opt::kNo];

  switch (index) {
    case opt::kOne:
      d.compressorCount = 1;
      d.linesetCount = 1;
      // With these rules, one compressor forces "No" for the manifold.
      if (rules.oneUnmanifolds) {
        yes.setEnabled(false);
        yes.setChecked(false);
        no.setEnabled(true);
        no.setChecked(true);
      }
      if (rules.tonsOne) {
        yes.setEnabled(false);
        yes.setChecked(false);
        no.setChecked(true);
        d.nominalTons = rules.tonsOne;
      }
      break;
    case opt::kTwo:
      d.compressorCount = 2;
      // A residential pair forces the manifold to "Yes" and locks "No".
      if (rules.residentialPair) {
        yes.setEnabled(true);
        yes.setChecked(true);
        no.setChecked(false);
        no.setEnabled(false);
        d.manifolded = 1;
        d.dualCompressorResidential = 1;
      }
      if (rules.twoOffersManifold) {
        yes.setEnabled(true);
        yes.setChecked(true);
        // Example: after a residential pair set manifolded to 1, the manifolded tonnage applies;
        // otherwise the separate one.
        d.nominalTons = d.manifolded == 1 ? rules.tonsManifolded : rules.tonsSeparate;
      }
      break;
    case opt::kR22:
      d.refrigerant = "22";
      RoomCheck(*this);
      Option1[opt::kScroll2Step].setEnabled(false);
      // R-22 with refrigerant-paired rules forces two compressors on two linesets, not manifolded.
      if (rules.pairByRefrigerant) {
        one.setEnabled(false);
        one.setChecked(false);
        two.setChecked(true);
        two.setEnabled(true);
        yes.setEnabled(false);
        yes.setChecked(false);
        no.setEnabled(true);
        no.setChecked(true);
        d.linesetCount = 2;
        d.compressorCount = 2;
      }
      break;
    case opt::kR454B:
    case opt::kR32:
      // Residential only; the same compressor rules as R-410A.
      d.refrigerant = index == opt::kR454B ? "454B" : "32";
      RoomCheck(*this);
      if (rules.r410aReciprocating) {
        Option1[opt::kScroll2Step].setEnabled(false);
        // Clearing first means the following tick always changes the button's state.
        Option1[opt::kReciprocating].setChecked(false);
        Option1[opt::kReciprocating].setChecked(true);
      } else {
        Option1[opt::kScroll2Step].setEnabled(false);
      }
      break;
    case opt::kR410a:
      d.refrigerant = "410a";
      RoomCheck(*this);
      if (rules.r410aReciprocating) {
        Option1[opt::kScroll2Step].setEnabled(false);
        Option1[opt::kReciprocating].setChecked(false);
        Option1[opt::kReciprocating].setChecked(true);
      } else if (rules.pairByRefrigerant) {
        // R-410A with refrigerant-paired rules forces two manifolded scroll compressors on one
        // lineset and locks out the alternatives.
        for (int i : {opt::kTwo, opt::kScroll, opt::kYes}) {
          Option1[i].setChecked(true);
          Option1[i].setEnabled(true);
        }
        for (int i : {opt::kOne, opt::kReciprocating, opt::kNo}) {
          Option1[i].setChecked(false);
          Option1[i].setEnabled(false);
        }
        d.linesetCount = 1;
        d.compressorCount = 2;
      } else {
        Option1[opt::kScroll2Step].setEnabled(false);
      }
      break;
    case opt::kIP:
    case opt::kSI:
      switchUnits(index == opt::kIP ? kIP : kSI);
      break;
    case opt::kReciprocating:
      // In manual mode a residential pair with a reciprocating compressor allows one compressor
      // only.
      if (rules.residentialPair && manualMode()) {
        two.setEnabled(false);
        one.setEnabled(true);
        one.setChecked(true);
      }
      d.scroll2Step = kFalse;
      d.compressorType = "R";
      break;
    case opt::kScroll:
      if (rules.residentialPair && manualMode()) {
        two.setEnabled(false);
        yes.setEnabled(false);
        no.setEnabled(true);
        no.setChecked(true);
        one.setChecked(true);
      }
      d.scroll2Step = kFalse;
      d.compressorType = "S";
      break;
    case opt::kAirConditioner:
      UnitTypeChosen("AC");
      break;
    case opt::kHeatPump:
      UnitTypeChosen("HP");
      break;
    case opt::kNo:
      d.manifolded = 0;
      // The lineset count for "No" comes from the capacity rules, not from a fixed value.
      d.linesetCount = linesetsOfManifoldChoice();
      if (d.compressorCount == 2 && rules.tonsSeparate) d.nominalTons = rules.tonsSeparate;
      d.dualCompressorResidential = 0;
      break;
    case opt::kYes:
      d.linesetCount = 1;
      d.manifolded = 1;
      if (d.compressorCount == 2 && rules.tonsManifolded) d.nominalTons = rules.tonsManifolded;
      d.dualCompressorResidential = rules.residentialPair ? 1 : 0;
      break;
    case opt::kScroll2Step:
      if (manualMode()) {
        two.setEnabled(false);
        yes.setEnabled(false);
        no.setEnabled(true);
        no.setChecked(true);
        one.setChecked(true);
      }
      d.scroll2Step = kTrue;
      d.compressorType = "2S";
      break;
    case opt::kManual:
      ModeChosen(false);
      break;
    case opt::kByModel:
      ModeChosen(true);
      break;
    default:
      break;
  }
  // These run for every index, unknown ones included.
  commonTail();
  inputsChanged();
}

// Runs after every option button of the unit tab.
void FrmStyle::commonTail() {
  SystemDesign& d = design();
  CheckCommercial();
  // A commercial system clears the length, vertical change and txtin 18 and 19.
  if (d.isCommercial == kTrue) {
    calD[1].setText("");
    calD[2].setText("");
    txtin[18].setText("");
    txtin[19].setText("");
  }
  // Fixing unusable ticks first means followTickedChoices copies the final ticks.
  keepTickedChoicesUsable();
  followTickedChoices();
  populatesum();
  // The capacity comes from the combo text, so the prompt text or an edited entry is what gets
  // converted.
  d.capacityBtuh = units::capacityBtuh(cmbtons.text());
}

int16_t FrmStyle::linesetsOfManifoldChoice() const {
  const SystemDesign& d = design();
  // Example: not manifolded, with noKeepsOneLinesetForOne and one compressor, gives 1; with two
  // compressors and neither rule set, gives 2.
  if (d.manifolded == 1) return 1;
  const units::CapacityOptionRules& rules = units::capacityOptionRules(capacityRowBtuh());
  if (rules.noKeepsOneLineset || (rules.noKeepsOneLinesetForOne && d.compressorCount == 1))
    return 1;
  return 2;
}

void FrmStyle::followTickedChoices() {
  SystemDesign& d = design();
  static const std::pair<int, const char*> kRefrigerants[] = {
      {opt::kR22, "22"}, {opt::kR410a, "410a"}, {opt::kR454B, "454B"}, {opt::kR32, "32"}};
  // A field changes only when a button of its group is ticked; with none ticked it keeps its
  // previous value.
  for (const auto& [index, code] : kRefrigerants)
    if (Option1[index].checked()) d.refrigerant = code;
  static const std::pair<int, const char*> kCompressors[] = {
      {opt::kReciprocating, "R"}, {opt::kScroll, "S"}, {opt::kScroll2Step, "2S"}};
  for (const auto& [index, code] : kCompressors)
    if (Option1[index].checked()) {
      d.compressorType = code;
      d.scroll2Step = index == opt::kScroll2Step ? kTrue : kFalse;
    }
  if (Option1[opt::kOne].checked()) d.compressorCount = 1;
  if (Option1[opt::kTwo].checked()) d.compressorCount = 2;
  if (Option1[opt::kYes].checked()) d.manifolded = 1;
  if (Option1[opt::kNo].checked()) d.manifolded = 0;
}

void FrmStyle::keepTickedChoicesUsable() {
  // In Select by Model# every choice is locked and shows the model's.
  // A saved system shows its buttons as stored, usable or not.
  if (!manualMode() || keepingChoices_ || restoringSystem) return;
  // The flag blocks re-entry: setChecked below can fire Option1Click, whose commonTail comes back
  // here.
  keepingChoices_ = true;
  static const std::vector<int> kGroups[] = {{opt::kR22, opt::kR410a, opt::kR454B, opt::kR32},
                                             {opt::kReciprocating, opt::kScroll, opt::kScroll2Step},
                                             {opt::kOne, opt::kTwo},
                                             {opt::kNo, opt::kYes}};
  // Example: R-22 ticked but disabled, with R-410A enabled, ticks R-410A; a group with no enabled
  // button is left as it is.
  for (const auto& group : kGroups) {
    const bool usable = std::any_of(group.begin(), group.end(), [this](int i) {
      return Option1[i].checked() && Option1[i].enabled();
    });
    if (usable) continue;
    for (int i : group)
      if (Option1[i].enabled()) {
        Option1[i].setChecked(true);
        break;
      }
  }
  keepingChoices_ = false;
}

void FrmStyle::selectStartChoices() {
  auto pick = [this](int preferred, int fallback) {
    // The fallback is ticked without checking whether it is enabled.
    Option1[Option1[preferred].enabled() ? preferred : fallback].setChecked(true);
  };
  pick(startDefaults_[0] == 1 ? opt::kR22 : opt::kR410a, opt::kR22);
  pick(startDefaults_[1] == 1 ? opt::kReciprocating : opt::kScroll, opt::kReciprocating);
  pick(startDefaults_[2] == 1 ? opt::kOne : opt::kTwo, opt::kOne);
}

void FrmStyle::tickQuietly(Control& button) {
  // Other ticked buttons of the same group are cleared through their named controls with
  // initChecked, the call buildControls uses for the starting tick, instead of setChecked.
  for (const Control& c : controls())
    if (&c != &button && c.kind() == ControlKind::OptionButton && c.group() == button.group() &&
        c.checked())
      get(c.name()).initChecked(false);
  button.initChecked(true);
}

void FrmStyle::inputsChanged() {
  // While a saved system is restored its stored results are kept.
  if (restoringSystem) return;
  ClearResults(*this);
}

// Switching between I-P and S-I.
void FrmStyle::switchUnits(int unitSystem) {
  const bool si = unitSystem == kSI;
  cmbpipe[0].setText(kModelPrompt);
  Label3[0].setCaption(si ? "Capacity (KW):" : "Capacity (BTUH):");
  Label2[7].setCaption(si ? "Linear Length (m.)" : "Linear Length (ft.)");
  Label6.setCaption(si ? "Vertical Chg. (m.)" : "Vertical Chg. (ft.)");
  Label13.setCaption(si ? "KLP Drop" : "PSI Drop");
  Label22.setCaption(si ? "KLP Drop" : "PSI Drop");
  for (int p = 1; p <= 9; ++p) {
    optliq[p].setCaption(sizeButtonCaption(units::liquidSizeAt(p), unitSystem));
    optsuct[p].setCaption(sizeButtonCaption(units::vaporSizeAt(p), unitSystem));
  }
  // The capacity list is rebuilt from the manual rows in kW or BTUH, so a capacity picked before
  // the switch must be chosen again.
  cmbtons.clearItems();
  cmbtons.setText(kSelectSize);
  for (const auto& row : units::capacityRows())
    if (row.manual) cmbtons.addItem(si ? row.kw : row.btuh);
  design().unitSystem = static_cast<int16_t>(unitSystem);
  // The typed lengths and A2L entries are cleared because they were entered in the other unit
  // system.
  for (int i = 0; i <= 4; ++i) calD[i].setText("");
  ClearA2lEntries(*this);
}

void FrmStyle::OptYesClick(int index) {
  SystemDesign& d = design();
  d.designTempPending = kFalse;
  // Index 0 is the "Yes" button, index 1 "No".
  d.designTempAbove = index == 0 ? kTrue : kFalse;
  inputsChanged();  // the answer sets the limits the results were checked against
}

// A model that may not be piped keeps the installation tab closed.
void FrmStyle::SSTab1Click() {
  // A model whose otherTables is "warn1" sends the user back to the unit tab.
  if (SSTab1.tab() == kTabInstallation && design().otherTables == "warn1") SSTab1.setTab(kTabUnit);
}

void FrmStyle::vbtgoClick() { SSTab1.setTab(kTabInstallation); }

void FrmStyle::vaBtn12Click() {
  // The comment window is part of some builds only.
  if (!app().hasForm("frmcomment")) return;
  if (WindowBase* w = app().open("frmcomment")) w->setModal(true);
}

void FrmStyle::cmdselcloseClick() { pctoptional.setVisible(false); }

}  // namespace tubrix
