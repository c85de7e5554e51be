// The main window: start-up, the unit tab's option buttons, the capacity
// table, the unit switch, tabs and the job recordsets.
#include "ui/frmstyle.h"

#include <gtest/gtest.h>

#include <set>

#include "app/design_json.h"
#include "app/units.h"
#include "jobs/compact.h"
#include "ui/frmstyle_fixture.h"

namespace tubrix {
namespace {

using test::MainWindowTest;
using Strings = std::vector<std::string>;

// Collects the Option1 index of every checked button. all() yields index–control pairs.
std::set<int> checkedOptions(const FrmStyle& f) {
  std::set<int> out;
  for (auto& [i, c] : f.Option1.all())
    if (c->checked()) out.insert(i);
  return out;
}
// Same as above, but for enabled buttons.
std::set<int> enabledOptions(const FrmStyle& f) {
  std::set<int> out;
  for (auto& [i, c] : f.Option1.all())
    if (c->enabled()) out.insert(i);
  return out;
}

TEST_F(MainWindowTest, OpensInSelectByModelWithTheSetupDefaults) {
  FrmStyle& f = open();
  // The template setup record and the model fixture open the window with no message.
  EXPECT_EQ(messages(), Strings{});
  const SystemDesign& d = design();
  EXPECT_EQ(d.unitSystem, 1);
  EXPECT_EQ(d.unitType, "AC");
  EXPECT_EQ(d.selectByModel, kTrue);
  EXPECT_EQ(d.unitLocation, 2);
  EXPECT_EQ(d.nominalTons, "1.0");
  EXPECT_EQ(d.compressorType, "R");
  EXPECT_EQ(d.refrigerant, "22");
  EXPECT_EQ(d.compressorCount, 1);
  EXPECT_EQ(d.manifolded, 0);
  // Set equality: exactly these buttons are checked, and every other Option1 button is not.
  EXPECT_EQ(checkedOptions(f), (std::set<int>{opt::kOne, opt::kR22, opt::kIP, opt::kReciprocating,
                                              opt::kAirConditioner, opt::kNo, opt::kByModel}));
  // The manual choices are locked in this mode.
  EXPECT_EQ(enabledOptions(f), (std::set<int>{opt::kIP, opt::kSI, opt::kAirConditioner,
                                              opt::kHeatPump, opt::kManual, opt::kByModel}));
  // In by-model mode, the capacity list is locked and blank but already filled with the I-P sizes.
  EXPECT_FALSE(f.cmbtons.enabled());
  EXPECT_EQ(f.cmbtons.text(), "");
  EXPECT_EQ(f.cmbtons.items(),
            (Strings{"12000", "18000", "24000", "30000", "36000", "42000", "48000", "60000"}));
  // The families come from the model fixture database.
  EXPECT_EQ(f.cmbpipe[1].items(), (Strings{"Aria", "Cirrus", "Titan"}));
  EXPECT_EQ(f.cmbpipe[1].text(), kFamilyPrompt);
  EXPECT_EQ(f.cmbpipe[0].text(), kModelPrompt);
  // The model list stays locked until a family is chosen.
  EXPECT_FALSE(f.cmbpipe[0].enabled());
  EXPECT_TRUE(f.Frame10.visible());
  // Built in I-P, so an I-P default switches nothing: the step caption stays.
  EXPECT_EQ(f.Label2[7].caption(), "Total Line Length (ft.)");
  EXPECT_EQ(f.optliq[8].caption(), "1 1/8");
  // Pictures are loaded from the data directory. As pinned here, vbtprv[1] shows next.bmp and
  // vbtnxt[2] shows prev.bmp.
  EXPECT_EQ(f.FXIwork.picture(), dataFile("xla2.bmp"));
  EXPECT_EQ(f.vbtprv[1].picture(), dataFile("next.bmp"));
  EXPECT_EQ(f.vbtnxt[2].picture(), dataFile("prev.bmp"));
  EXPECT_EQ(f.fpDate.text(), "1/15/2026");
  // No system is loaded at start.
  EXPECT_EQ(f.lblsystem[1].caption(), kNoCurrentSystem);
  EXPECT_NE(f.rtbox1[0].text().find("Describe the outdoor unit"), std::string::npos);
  // All four rtbox1 texts are filled at start, not only the first.
  for (int i = 0; i <= 3; ++i) EXPECT_FALSE(f.rtbox1[i].text().empty()) << i;
  EXPECT_EQ(f.lblsumtype[0].caption(), "Air Conditioner");
  EXPECT_EQ(f.lblsumcomp[2].caption(), "Reciprocating Compressor");
}

TEST_F(MainWindowTest, MetricHeatPumpDefaults) {
  // Second choice for every default: SI units, heat pump, and the second refrigerant and
  // compressor.
  setDefaults(2, 2, 2, 2, 2);
  FrmStyle& f = open();
  const SystemDesign& d = design();
  EXPECT_EQ(d.unitSystem, 2);
  EXPECT_EQ(d.unitType, "HP");
  // The refrigerant and compressor defaults are the start selections; two
  // compressors wait for a capacity that offers them.
  EXPECT_EQ(checkedOptions(f), (std::set<int>{opt::kOne, opt::kR410a, opt::kSI, opt::kScroll,
                                              opt::kHeatPump, opt::kNo, opt::kByModel}));
  EXPECT_EQ(d.refrigerant, "410a");
  EXPECT_EQ(d.compressorType, "S");
  // The SI list has the same eight positions as the I-P list, in kW.
  EXPECT_EQ(f.cmbtons.items(), (Strings{"3.5148", "5.2722", "7.0296", "8.787", "10.5444", "12.3018",
                                        "14.0592", "17.574"}));
  // The fixture offers only one family for heat pumps.
  EXPECT_EQ(f.cmbpipe[1].items(), Strings{"Breeze"});
  EXPECT_EQ(f.Label3[0].caption(), "Capacity (KW):");
  EXPECT_EQ(f.Label13.caption(), "KLP Drop");
  EXPECT_EQ(f.optliq[1].caption(), "6.35 mm");
  EXPECT_EQ(f.optsuct[9].caption(), "53.98 mm");
  EXPECT_EQ(f.cmbtons.back(), Colour::rgbOf(255, 128, 128));
}

TEST_F(MainWindowTest, MissingSetupRecordOpensWithTheFirstChoices) {
  // With no setup record, the main window takes the first choices. The setup window instead checks
  // the second button for a null default.
  db::Database::open(dataFile("setup.mdb"))->execute("delete from setup");
  FrmStyle& f = open();
  EXPECT_EQ(design().unitSystem, 1);
  EXPECT_EQ(design().unitType, "AC");
  EXPECT_TRUE(f.Option1[opt::kByModel].checked());
}

TEST_F(MainWindowTest, UnitSwitchResetsCapacitiesAndEntries) {
  FrmStyle& f = open();
  // Manual mode enables the capacity list so a size can be chosen.
  f.Option1[opt::kManual].userClick();
  f.cmbtons.userChoose(f.cmbtons.findItem("36000"));
  // The calD boxes are filled so the unit switch has entries to clear.
  for (int i = 0; i <= 4; ++i) f.calD[i].setTextQuiet("9");
  f.Option1[opt::kSI].userClick();
  EXPECT_EQ(design().unitSystem, 2);
  // The switch drops the chosen size back to the prompt and refills the list in kW.
  EXPECT_EQ(f.cmbtons.text(), kSelectSize);
  EXPECT_EQ(f.cmbtons.items().front(), "3.5148");
  for (int i = 0; i <= 4; ++i) EXPECT_EQ(f.calD[i].text(), "") << i;
  EXPECT_EQ(f.Label2[7].caption(), "Linear Length (m.)");
  EXPECT_EQ(f.Label6.caption(), "Vertical Chg. (m.)");
  EXPECT_EQ(f.Label22.caption(), "KLP Drop");
  EXPECT_EQ(f.cmbpipe[0].text(), kModelPrompt);
  // The prompt text carries no number, so the capacity in BTUH is 0.
  EXPECT_EQ(design().capacityBtuh, 0);  // "Select Size"
  // Switching back to I-P sets captions that differ from the window as built. The line length
  // reads "Linear Length" rather than "Total Line Length", and the pipe sizes gain " in".
  f.Option1[opt::kIP].userClick();
  EXPECT_EQ(f.optliq[8].caption(), "1 1/8 in");
  EXPECT_EQ(f.Label2[7].caption(), "Linear Length (ft.)");
  EXPECT_EQ(f.Label3[0].caption(), "Capacity (BTUH):");
}

// ---- the capacity table (manual capacity list and model capacities) ----
struct CapacityCase {
  const char* unitType;  // "AC" / "HP"
  int units;
  const char* capacity;
  const char* tons;
  Flag commercial;
  int16_t linesets, compressors;
  Flag manifolded;
  std::set<int> checked;   // among One, Two, No, Yes, R22, Scroll
  std::set<int> disabled;  // among R22, R410a, Reciprocating, One, Two, No, Yes
};

// Parametrised over MainWindowTest, so each row starts from a freshly prepared data directory.
class CapacityTable : public MainWindowTest, public ::testing::WithParamInterface<CapacityCase> {};

TEST_P(CapacityTable, ChoosingTheCapacitySetsTonsAndLocksTheArrangement) {
  const CapacityCase& c = GetParam();
  FrmStyle& f = open();
  // Units first, then manual mode, then unit type, so the capacity is read in the row's units and
  // for the row's unit type.
  f.Option1[c.units == 2 ? opt::kSI : opt::kIP].userClick();
  f.Option1[opt::kManual].userClick();
  f.Option1[std::string(c.unitType) == "HP" ? opt::kHeatPump : opt::kAirConditioner].userClick();
  // Messages raised by the set-up clicks are dropped, so only the capacity handler's messages are
  // compared.
  forgetMessages();
  // Commercial sizes are not in the manual list: they come with a model, as text.
  f.cmbtons.setText(c.capacity);
  // The handler is invoked by hand after setText.
  f.CapacityChosen();
  EXPECT_EQ(messages(), Strings{});
  const SystemDesign& d = design();
  EXPECT_EQ(d.nominalTons, c.tons);
  EXPECT_EQ(d.isCommercial, c.commercial);
  EXPECT_EQ(d.linesetCount, c.linesets);
  EXPECT_EQ(d.compressorCount, c.compressors);
  EXPECT_EQ(d.manifolded, c.manifolded);
  // No row here leaves the dual-compressor residential flag set.
  EXPECT_EQ(d.dualCompressorResidential, 0);
  // All six buttons are compared both ways, so a button missing from checked must be unchecked.
  for (int i : {opt::kOne, opt::kTwo, opt::kNo, opt::kYes, opt::kR22, opt::kScroll})
    EXPECT_EQ(f.Option1[i].checked(), c.checked.count(i) == 1) << "checked " << i;
  // Each listed button must be enabled unless the row names it as disabled.
  for (int i :
       {opt::kR22, opt::kR410a, opt::kReciprocating, opt::kOne, opt::kTwo, opt::kNo, opt::kYes})
    EXPECT_EQ(f.Option1[i].enabled(), c.disabled.count(i) == 0) << "enabled " << i;
  // The commercial flag decides which of the two frames shows and how Label34 reads.
  EXPECT_EQ(f.frmcomm.visible(), c.commercial == kTrue);
  EXPECT_EQ(f.frnrec.visible(), c.commercial != kTrue);
  EXPECT_EQ(f.Label34.caption(),
            c.commercial == kTrue ? "Commercial Equipment" : "Required Accessories");
}

using O = std::set<int>;
// Short aliases keep each table row on one line. In the rows, 12000 and 3.5148 give the same "1.0"
// tons, so a size matches the same way in either unit. The same 180000 gives 15.0 tons manifolded
// for AC but 7.5 tons on two linesets for HP. At 240000, AC leaves R410a enabled while HP disables
// it.
constexpr int One = opt::kOne, Two = opt::kTwo, No = opt::kNo, Yes = opt::kYes, R22 = opt::kR22,
              R410 = opt::kR410a, Rec = opt::kReciprocating, Scr = opt::kScroll;
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, CapacityTable,
    ::testing::Values(
        // residential rows re-enable the manual choices; the "No" chosen at
        // start has left two linesets
        //           unit units capacity  tons  comm ls cc man checked                disabled
        CapacityCase{"AC", 1, "12000",  "1.0",  0, 2, 1, 0, O{One, No, R22},       O{Two, Yes}},
        CapacityCase{"AC", 2, "3.5148", "1.0",  0, 2, 1, 0, O{One, No, R22},       O{Two, Yes}},
        CapacityCase{"AC", 1, "42000",  "3.5",  0, 2, 1, 0, O{One, No, R22},       O{Two, Yes}},
        CapacityCase{"AC", 2, "17.574", "5.0",  0, 2, 1, 0, O{One, No, R22},       O{Two, Yes}},
        CapacityCase{"AC", 1, "72000",  "7.5", -1, 1, 1, 0, O{One, No, R22, Scr},  O{R410, Rec, Two, Yes}},
        CapacityCase{"AC", 2, "26.361", "7.5", -1, 1, 1, 0, O{One, No, R22, Scr},  O{R410, Rec, Two, Yes}},
        CapacityCase{"AC", 1, "120000", "10.0", -1, 1, 1, 0, O{One, No, R22, Scr}, O{R410, Rec, Yes}},
        CapacityCase{"HP", 1, "120000", "10.0", -1, 1, 1, 0, O{One, No, R22, Scr}, O{R410, Rec, Two, Yes}},
        CapacityCase{"AC", 1, "150000", "6.0", -1, 2, 2, 0, O{Two, No, R22, Scr},  O{R410, Rec, One, Yes}},
        // 180000: "Yes" sets the manifolding first, the tons follow it
        CapacityCase{"AC", 1, "180000", "15.0", -1, 1, 2, 1, O{Two, Yes, R22, Scr}, O{R410, Rec, One}},
        CapacityCase{"AC", 2, "52.722", "15.0", -1, 1, 2, 1, O{Two, Yes, R22, Scr}, O{R410, Rec, One}},
        CapacityCase{"HP", 1, "180000", "7.5", -1, 2, 2, 0, O{Two, No, R22, Scr},  O{R410, Rec, One, Yes}},
        CapacityCase{"AC", 1, "240000", "10.0", -1, 2, 2, 0, O{Two, No, R22, Scr}, O{Rec, One, Yes}},
        CapacityCase{"HP", 1, "240000", "10.0", -1, 2, 2, 0, O{Two, No, R22, Scr}, O{R410, Rec, One, Yes}}));
// clang-format on

TEST_F(MainWindowTest, CapacityInNoRowAsksForTheList) {
  FrmStyle& f = open();
  f.Option1[opt::kManual].userClick();
  // Two is enabled by hand so that it can be clicked at 36000, which sets the dual-compressor
  // residential flag.
  f.Option1[opt::kTwo].setEnabled(true);
  f.cmbtons.userChoose(f.cmbtons.findItem("36000"));
  f.Option1[opt::kTwo].userClick();
  ASSERT_EQ(design().dualCompressorResidential, 1);
  forgetMessages();
  // 35000 matches no row of the table.
  f.cmbtons.setText("35000");
  f.CapacityChosen();
  // An unlisted size asks for the list, clears the dual flag, and still takes the text's leading
  // number as the capacity.
  EXPECT_EQ(messages(), Strings{"Please Select Capacity from Dropdown Box"});
  EXPECT_EQ(design().dualCompressorResidential, 0);
  EXPECT_EQ(design().capacityBtuh, 35000);  // manual mode: the text's leading number
}

// ---- the option buttons of the unit tab ----
struct OptionCase {
  const char* name;
  int units;
  const char* capacity;
  // Each clicked button is first enabled by hand, since some are locked by the capacity.
  std::vector<int> clicks;  // buttons clicked in order (enabled first where needed)
  const char* tons;
  int16_t linesets, compressors;
  Flag manifolded, dual;
  const char* compressorType;
  std::set<int> checked;
  std::set<int> disabled;
};

class OptionButtons : public MainWindowTest, public ::testing::WithParamInterface<OptionCase> {};

// Sets a manual capacity through the handler, then clicks the row's buttons in order and checks
// the design state they leave.
TEST_P(OptionButtons, HandlerAndCommonTail) {
  const OptionCase& c = GetParam();
  FrmStyle& f = open();
  // Only SI rows switch units. The others stay in I-P from the template defaults.
  if (c.units == 2) f.Option1[opt::kSI].userClick();
  f.Option1[opt::kManual].userClick();
  f.cmbtons.setText(c.capacity);
  f.CapacityChosen();
  for (int i : c.clicks) {
    f.Option1[i].setEnabled(true);
    f.Option1[i].userClick();
  }
  const SystemDesign& d = design();
  EXPECT_EQ(d.nominalTons, c.tons);
  EXPECT_EQ(d.linesetCount, c.linesets);
  EXPECT_EQ(d.compressorCount, c.compressors);
  EXPECT_EQ(d.manifolded, c.manifolded);
  EXPECT_EQ(d.dualCompressorResidential, c.dual);
  EXPECT_EQ(d.compressorType, c.compressorType);
  // Only the listed buttons are checked here, so buttons a row does not name may be in any state.
  for (int i : c.checked) EXPECT_TRUE(f.Option1[i].checked()) << "checked " << i;
  for (int i : c.disabled) EXPECT_FALSE(f.Option1[i].enabled()) << "disabled " << i;
  // Common tail: the capacity in BTUH whatever the units.
  EXPECT_EQ(d.capacityBtuh, units::capacityBtuh(c.capacity));
}

// As the rows show, the same Two-then-One clicks end differently by size. At 36000 they give two
// linesets and one compressor with manifolding 0. At 24000 they give one lineset, manifolding 1
// and the dual flag 1.
constexpr int S2 = opt::kScroll2Step;
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionButtons,
    ::testing::Values(
        //         name                                   units capacity  clicks       tons  ls cc man dual type checked                  disabled
        OptionCase{"two_36000_manifolds",                  1, "36000",  {Two},         "3.0", 1, 2, 1, 1, "R",  O{Two, Yes},             O{No}},
        OptionCase{"one_after_two_36000",                  1, "36000",  {Two, One},    "3.0", 2, 1, 0, 0, "R",  O{One, No},              O{Yes}},
        OptionCase{"two_24000_not_in_30000_group",         1, "24000",  {Two, One},    "2.0", 1, 1, 1, 1, "R",  O{One, Yes},             O{}},
        OptionCase{"no_after_two_180000",                  1, "180000", {No},          "7.5", 2, 2, 0, 0, "S",  O{Two, No},              O{}},
        OptionCase{"no_kw_120000_two",                     2, "35.148", {Two, No},     "5.0", 2, 2, 0, 0, "S",  O{Two, No},              O{}},
        OptionCase{"yes_120000_two",                       1, "120000", {Two, No, Yes}, "10.0", 1, 2, 1, 0, "S", O{Two, Yes},             O{}},
        OptionCase{"one_120000",                           1, "120000", {Two, One},    "10.0", 1, 1, 0, 0, "S", O{One, No},              O{Yes}},
        OptionCase{"no_90000",                             1, "90000",  {No},          "7.5", 1, 1, 0, 0, "S",  O{One, No},              O{}},
        OptionCase{"r410a_36000_reselects_reciprocating",  1, "36000",  {Scr, R410},   "3.0", 2, 1, 0, 0, "R",  O{R410, Rec},            O{S2}},
        OptionCase{"r410a_240000",                         1, "240000", {R410},        "10.0", 1, 2, 1, 0, "S", O{Two, Scr, Yes, R410},  O{One, Rec, No}},
        OptionCase{"r22_after_r410a_240000",               1, "240000", {R410, R22},   "10.0", 2, 2, 0, 0, "S", O{Two, No, R22},         O{One, Yes}},
        OptionCase{"scroll_36000",                         1, "36000",  {Two, Scr},    "3.0", 1, 1, 0, 0, "S",  O{One, No, Scr},         O{Two, Yes}},
        OptionCase{"reciprocating_24000",                  1, "24000",  {Scr, Rec},    "2.0", 2, 1, 0, 0, "R",  O{One, Rec},             O{Two}},
        OptionCase{"scroll_2step",                         1, "48000",  {S2},          "4.0", 2, 1, 0, 0, "2S", O{One, No, S2},          O{Two, Yes}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(MainWindowTest, CommonTailClearsEntriesOfCommercialEquipment) {
  FrmStyle& f = open();
  f.Option1[opt::kManual].userClick();
  // 150000 is a commercial size. It is set as text because the manual list does not carry it.
  f.cmbtons.setText("150000");
  f.CapacityChosen();
  for (int i = 1; i <= 4; ++i) f.calD[i].setTextQuiet("40");
  f.txtin[18].setTextQuiet("1 3/8 in.");
  f.txtin[19].setTextQuiet("1/2 in.");
  // Any option click runs the common tail. Here it clears calD 1 and 2 and the two pipe size
  // entries, keeps calD 3, and locks vbtsize.
  f.Option1[opt::kR22].userClick();
  EXPECT_EQ(f.calD[1].text(), "");
  EXPECT_EQ(f.calD[2].text(), "");
  EXPECT_EQ(f.calD[3].text(), "40");  // the elbows stay
  EXPECT_EQ(f.txtin[18].text(), "");
  EXPECT_EQ(f.txtin[19].text(), "");
  EXPECT_FALSE(f.vbtsize.enabled());
}

TEST_F(MainWindowTest, ManualSelectionUnlocksAndShowsNoNameplate) {
  FrmStyle& f = open();
  // Manual mode clears the model selection and the commercial flag, and puts the prompt in the
  // capacity box.
  f.Option1[opt::kManual].userClick();
  const SystemDesign& d = design();
  EXPECT_EQ(d.selectByModel, kFalse);
  EXPECT_EQ(d.isCommercial, kFalse);
  EXPECT_EQ(f.cmbtons.text(), kSelectSize);
  EXPECT_TRUE(f.cmbtons.enabled());
  // With no model, the model list and nameplate are hidden, and the nameplate entries read "N/A".
  EXPECT_FALSE(f.cmbpipe[0].visible());
  EXPECT_FALSE(f.lblfamily.visible());
  EXPECT_FALSE(f.Frame10.visible());
  EXPECT_EQ(f.txtin[0].text(), "N/A");
  EXPECT_EQ(f.txtin[2].text(), "N/A");
  // Manual mode unlocks the refrigerant and compressor choices, but Two and Yes stay locked until
  // a capacity allows them.
  EXPECT_EQ(enabledOptions(f),
            (std::set<int>{opt::kOne, opt::kR22, opt::kR410a, opt::kR454B, opt::kR32, opt::kIP,
                           opt::kSI, opt::kReciprocating, opt::kScroll, opt::kAirConditioner,
                           opt::kHeatPump, opt::kNo, opt::kManual, opt::kByModel}));
  // Unit type in manual mode: first capacity of the table in the current units.
  f.Option1[opt::kHeatPump].userClick();
  // "12000" is the first I-P size, and a unit-type change in manual mode sets the unit location to
  // 0.
  EXPECT_EQ(f.cmbtons.text(), "12000");
  EXPECT_EQ(d.unitLocation, 0);
  EXPECT_EQ(f.cmbpipe[1].items(), Strings{"Breeze"});
}

// ---- tabs and buttons ----
TEST_F(MainWindowTest, InstallationButtonShowsTheInstallationTab) {
  FrmStyle& f = open();
  // vbtgo moves to the installation tab, and a tab can also be chosen by its caption.
  f.vbtgo.userClick();
  EXPECT_EQ(f.SSTab1.tab(), kTabInstallation);
  f.SSTab1.userChoose(f.SSTab1.findItem("Job/System Information"));
  EXPECT_EQ(f.SSTab1.tab(), kTabJob);
}

TEST_F(MainWindowTest, CommentButtonOpensTheCommentWindowWhenThereIsOne) {
  FrmStyle& f = open();
  // Without a registered comment form, the button does nothing and raises no error.
  app->unregisterForm("frmcomment");
  f.vaBtn12.userClick();  // no comment window in this build: nothing happens
  EXPECT_EQ(app->find("frmcomment"), nullptr);
  // A stub window is registered so the click has something to open, and the test checks that it
  // opens modal.
  app->registerForm("frmcomment", [](Application& a) {
    return std::make_unique<Window>(a, "frmcomment", "Installation Comments");
  });
  f.vaBtn12.userClick();
  WindowBase* comments = app->find("frmcomment");
  ASSERT_NE(comments, nullptr);
  EXPECT_TRUE(comments->modal());
}

TEST_F(MainWindowTest, MenuBarAndClosingBelongToTheMainWindow) {
  FrmStyle& f = open();
  // At start, the help owner is set to the address of this window.
  EXPECT_EQ(design().helpOwnerWindow, reinterpret_cast<intptr_t>(&f));
  // menuCommand reports whether it knew the command. It returns false for an unknown one.
  EXPECT_TRUE(f.menuCommand("mnuabout"));
  EXPECT_NE(app->find("frmabout"), nullptr);
  EXPECT_FALSE(f.menuCommand("mnunosuchtool"));
  // Closing the main window requests exit and leaves a copy of job.mdb in Backup.
  app->close("frmstyle");
  EXPECT_TRUE(app->exitRequested());
  EXPECT_TRUE(std::filesystem::exists(dataFile("Backup/job.mdb")));
}

TEST_F(MainWindowTest, OptionalPanelCloses) {
  FrmStyle& f = open();
  f.pctoptional.setVisible(true);
  // cmdselclose only hides the optional panel.
  f.cmdselclose.userClick();
  EXPECT_FALSE(f.pctoptional.visible());
}

// ---- the job list and the working recordsets ----
TEST_F(MainWindowTest, JobListAndTheJobRecordsetThatStaysOpen) {
  {
    auto jobs = db::Database::open(dataFile("job.mdb"));
    for (const char* name : {"Mill Street", "alder court", "O'Brien \"Annex\""})
      jobs->execute("insert into build (jobno) values (?)", {std::string(name)});
  }
  FrmStyle& f = open();
  // The list puts "alder court" ahead of "Mill Street", so it is not in byte order, while RsJob
  // keeps its query order.
  EXPECT_EQ(f.cmbid[2].items(), (Strings{"alder court", "Mill Street", "O'Brien \"Annex\""}));
  EXPECT_EQ(f.cmbid[2].text(), "Select Job Name");
  // "Job 0 of 3": no job is chosen yet, out of three records.
  EXPECT_EQ(f.lblsystem[2].caption(), "Job 0 of 3");
  ASSERT_FALSE(f.RsJob.eof());
  EXPECT_EQ(f.RsJob.text("jobno"), "Mill Street");  // the first record, query order

  // The recordset is moved off the first record so the reopen can show it keeps its position.
  f.RsJob.moveNext();
  // Releasing closes DbJob, and reopening restores both the database and the record RsJob stood
  // on.
  app->releaseDatabases();
  EXPECT_FALSE(f.DbJob);
  app->reopenDatabases();
  ASSERT_TRUE(f.DbJob);
  EXPECT_EQ(f.RsJob.text("jobno"), "alder court");  // back where it stood
}

TEST_F(MainWindowTest, NoJobDatabaseLeavesTheListEmpty) {
  // Without a job database, the list is empty, opening still completes, and the release/reopen
  // cycle keeps DbJob closed.
  std::filesystem::remove(dataFile("job.mdb"));
  FrmStyle& f = open();
  EXPECT_EQ(f.cmbid[2].items(), Strings{});
  EXPECT_TRUE(f.Option1[opt::kByModel].checked());
  app->releaseDatabases();
  app->reopenDatabases();  // nothing to reopen, nothing fails
  EXPECT_FALSE(f.DbJob);
}

// A job file the job recordset cannot open over: the window holds no
// half-open recordset, so closing, compaction and the exit copies still work.
TEST_F(MainWindowTest, UnreadableJobFileIsNotHeldOpen) {
  // Two damaged job files: an empty file, and a database lacking the build table the job recordset
  // reads.
  for (const char* damage : {"empty file", "no table build"}) {
    SCOPED_TRACE(damage);
    if (std::string(damage) == "empty file") {
      // Truncating leaves a zero-length job.mdb.
      std::ofstream(dataFile("job.mdb"), std::ios::trunc).flush();
    } else {
      std::filesystem::remove(dataFile("job.mdb"));
      test::buildDatabase(dataFile("job.mdb"), "create table sys (jobno text, id text);");
    }
    // Backup is removed each pass, so the copies checked below are the ones made by this close.
    std::filesystem::remove_all(dataFile("Backup"));
    forgetMessages();
    FrmStyle& f = open();
    EXPECT_EQ(f.cmbid[2].items(), Strings{});
    // DbJob stays unset after a failed open rather than holding a half-open database.
    EXPECT_FALSE(f.DbJob);

    // Compaction succeeds silently and leaves no compacted job file when no job database is held.
    EXPECT_TRUE(DBCompact(*app));
    EXPECT_EQ(messages(), Strings{});
    EXPECT_FALSE(std::filesystem::exists(dataFile("job-compacted.mdb")));

    EXPECT_TRUE(app->close("frmstyle"));
    EXPECT_TRUE(app->exitRequested());
    // The other databases are copied on exit whatever the state of job.mdb.
    for (const char* name : {"setup.mdb", "settings.mdb", "info.mdb"})
      EXPECT_TRUE(std::filesystem::is_regular_file(dataFile(std::string("Backup/") + name)))
          << name;
    // A job file without tables is no copy worth keeping; one with a table is copied.
    EXPECT_EQ(std::filesystem::is_regular_file(dataFile("Backup/job.mdb")),
              std::string(damage) == "no table build");
    EXPECT_EQ(messages(), Strings{});
  }
}

}  // namespace
}  // namespace tubrix
