#include "ui/frmstyle.h"

#include "app/system_design.h"
#include "app/units.h"
#include "sizing/sizing.h"

namespace tubrix {

namespace {
using K = ControlKind;

const char* const kOptionCaptions[15] = {
    "One",          "Two",
    "R22",          "R410a",
    "I-P (Standard)", "S-I (System's International - Metric)",
    "Reciprocating", "Scroll",
    "Air Conditioner", "Heat Pump",
    "No",           "Yes",
    "Scroll/2-Step", "Manual Selection",
    "Select by Model#"};

const char* optionGroup(int index) {
  switch (index) {
    case opt::kOne:
    case opt::kTwo: return groups::kCompressorCount;
    case opt::kR22:
    case opt::kR410a: return groups::kRefrigerant;
    case opt::kIP:
    case opt::kSI: return groups::kUnits;
    case opt::kReciprocating:
    case opt::kScroll:
    case opt::kScroll2Step: return groups::kCompressorType;
    case opt::kAirConditioner:
    case opt::kHeatPump: return groups::kUnitType;
    case opt::kNo:
    case opt::kYes: return groups::kManifold;
    default: return groups::kMode;
  }
}
}  // namespace

// Caption of a tube size in the window: "1/4 in" in I-P, "6.35 mm" in S-I.
std::string sizeButtonCaption(std::string_view inch, int unitSystem) {
  for (const auto& size : units::tubeSizes())
    if (inch == size.inch) return unitSystem == kSI ? size.metric : size.caption;
  return std::string(inch);
}

FrmStyle::FrmStyle(Application& app) : Window(app, "frmstyle", kAppTitle) {
  wireHandlers();
  app.addHolder(this);
}

FrmStyle::~FrmStyle() { app().removeHolder(this); }

// Creates the controls tab by tab, in the order a user meets them.
bool FrmStyle::buildControls() {
  Control& tabs = add("SSTab1", K::Tab);
  tabs.tabCaptions = {"Job/System Information", " Unit Information",
                      "Installation Information"};
  tabs.setBack(Colour::systemWindow());

  // ---------------- tab 0: job and system ----------------
  Control& job = add("txtjob", K::TextBox);
  setBuddyLabel(job, "Job Name");
  const char* buildLabels[8] = {"Building  Name", "Location", "Architect", "Architect Phone",
                                "Engineer",       "Engineer Phone", "Contact", "Contact Phone"};
  for (int i = 0; i < 8; ++i) setBuddyLabel(add(txtbuild, i, K::TextBox), buildLabels[i]);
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
  add("cmbtons", K::ComboBox).setTextQuiet(kSelectSize);
  option(opt::kR22);
  option(opt::kR410a);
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
      .setCaption("* Systems with two compressors and two linesets are treated as two seperate "
                  "systems.");
  add(rtbox1, 0, K::RichText).setLocked(true);
  summary(1);
  add("Label72", K::Label);
  add("Label73", K::Label);
  add("vaBtn12", K::Button).setCaption("Installation Comments");

  // ---------------- tab 2: installation ----------------
  add(Frame1, 0, K::Frame).setCaption("System Selections");
  add("vbtlocate", K::Button).setCaption("1.");
  add(Label2, 6, K::Label).setCaption("Select Unit Location");
  Control& location = add(cmb2, 0, K::ComboBox);
  for (const char* item : {"Above", "Below", "Horizontal"}) location.addItem(item);
  location.setTextQuiet("Above");
  add("vbtlegth", K::Button).setCaption("2.");
  add(Label2, 7, K::Label).setCaption("Total Line Length (ft.)");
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
  for (const char* name : {"vbtlocate", "vbtlegth", "vbtvertlift", "vbtshort", "vbtlong",
                           "vbtcalc", "vbtsize"})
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

  Control& panel = add("pctoptional", K::Frame);
  panel.setCaption("Enter Optional Line Sizing");
  panel.setVisible(false);
  add("fraliq", K::Frame).setCaption("Liquid Line");
  for (int p = 1; p <= 9; ++p)
    add(optliq, p, K::OptionButton, groups::kLiquid)
        .setCaption(sizeButtonCaption(units::liquidSizeAt(p), kIP));
  add("frasuct", K::Frame).setCaption("Suction Line");
  for (int p = 1; p <= 9; ++p)
    add(optsuct, p, K::OptionButton, groups::kSuction)
        .setCaption(sizeButtonCaption(units::vaporSizeAt(p), kIP));
  add("vaBtn11", K::Button).setCaption("Calculate Optional Sizing");
  add("rtboptacc", K::RichText).setLocked(true);
  add("cmdselclose", K::Button).setCaption("Close");
  summary(2);
  return true;
}

void FrmStyle::wireHandlers() {
  for (auto& [index, c] : Option1.all()) c->onClick = [this, i = index] { Option1Click(i); };
  for (auto& [index, c] : OptYes.all()) c->onClick = [this, i = index] { OptYesClick(i); };
  SSTab1.onClick = [this] { SSTab1Click(); };
  vbtgo.onClick = [this] { vbtgoClick(); };
  vaBtn12.onClick = [this] { vaBtn12Click(); };
  cmbpipe[1].onClick = [this] { FamilyChosen(); };
  cmbpipe[0].onClick = [this] { ModelChosen(); };
  cmbtons.onClick = [this] { CapacityChosen(); };
  cmb2[0].onClick = [this] { locationChanged(); };
  cmb2[0].onChange = [this] { locationChanged(); };
  for (auto& [index, c] : calD.all()) c->onChange = [this, i = index] { calDChange(i); };
  for (int n = 1; n <= 4; ++n) txtin[n].onLostFocus = [this, n] { txtinLostFocus(n); };

  vbtcalc.onClick = [this] { Calculate(*this); };
  vbtsize.onClick = [this] { OptionalSizingOpen(*this); };
  for (auto& [index, c] : optliq.all())
    c->onClick = [this, p = index] { OptionalSizingChooseLiquid(*this, p); };
  for (auto& [index, c] : optsuct.all())
    c->onClick = [this, p = index] { OptionalSizingChooseSuction(*this, p); };
  vaBtn11.onClick = [this] { OptionalSizingEvaluate(*this); };
  cmdselclose.onClick = [this] { cmdselcloseClick(); };
}

}  // namespace tubrix
