// Choosing a family and an outdoor model: the model load, the design
// temperature question, blocked models and the unit summary.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/design_json.h"
#include "ui/frmstyle.h"
#include "ui/frmstyle_fixture.h"

namespace tubrix {
namespace {

using test::MainWindowTest;
using Strings = std::vector<std::string>;

// Choosing a family in cmbpipe[1] fills cmbpipe[0] with that family's models, in the order the
// model reader returns them, puts the prompt in front and enables the list. The design temperature
// answer stays disabled until a model is loaded.
TEST_F(MainWindowTest, FamilyListsItsModelsAndUnlocksTheModelList) {
  FrmStyle& f = open();
  f.cmbpipe[1].userChoose(f.cmbpipe[1].findItem("Aria"));
  EXPECT_EQ(f.cmbpipe[0].items(),
            (Strings{"VA18S1", "VA24S1", "VA30R1", "VA36M2", "VA42X2", "VA48S2", "VA60T1"}));
  EXPECT_EQ(f.cmbpipe[0].text(), kModelPrompt);
  EXPECT_TRUE(f.cmbpipe[0].enabled());
  EXPECT_FALSE(f.OptYes[0].enabled());
}

// Opening with the other brand lists only that brand's families. Loading one of its models sets
// the selected model and a capacity of 18000.
TEST_F(MainWindowTest, OtherBrandListsItsOwnFamiliesAndModels) {
  FrmStyle& f = open("Ostrel");
  EXPECT_EQ(f.cmbpipe[1].items(), (Strings{"Titan", "Zephyr"}));
  chooseModel(f, "Zephyr", "OZ18S1");
  EXPECT_EQ(design().selectedModel, "OZ18S1");
  EXPECT_EQ(design().capacityBtuh, 18000);
}

// ---- the model load, one row per compressor arrangement ----
struct ModelCase {
  const char* family;
  const char* model;
  const char* compressorType;
  // Expected both as the working compressor count and as the model's own compressor count after
  // the load.
  int16_t compressors;
  const char* information;  // compressorInformation after the load
  // The lineset count the design stores for the model. It is 0 in the rows whose comments say the
  // load leaves the stored arrangement as it was.
  int16_t modelLinesets;
  Flag manifolded;
  // Indexes into Option1 that must end checked. The unknown arrangement lists no manifold button,
  // because the load sets neither.
  std::vector<int> checked;
  const char* count;  // unit summary
  const char* refrigerant;
};

// Runs the same load check once for each ModelCase in the Rows instantiation below, one row per
// compressor arrangement.
class ModelLoad : public MainWindowTest, public ::testing::WithParamInterface<ModelCase> {};

// A load must raise no message and copy the row's type, counts and arrangement into the design. It
// marks the selection as made by model and locks every refrigerant, compressor, manifold and count
// option and the capacity box, so the loaded values cannot be changed by hand afterwards.
TEST_P(ModelLoad, LoadsTheRowAndLocksTheChoices) {
  const ModelCase& c = GetParam();
  FrmStyle& f = open();
  chooseModel(f, c.family, c.model);
  EXPECT_EQ(messages(), Strings{});
  const SystemDesign& d = design();
  EXPECT_EQ(d.selectedModel, c.model);
  EXPECT_EQ(d.compressorType, c.compressorType);
  EXPECT_EQ(d.compressorCount, c.compressors);
  EXPECT_EQ(d.modelCompressorCount, c.compressors);
  EXPECT_EQ(d.compressorInformation, c.information);
  EXPECT_EQ(d.modelLinesetCount, c.modelLinesets);
  EXPECT_EQ(d.manifolded, c.manifolded);
  EXPECT_EQ(d.selectByModel, kTrue);
  for (int i : c.checked) EXPECT_TRUE(f.Option1[i].checked()) << i;
  // All nine choices the model fixes must be disabled, whichever of them ended checked.
  for (int i : {opt::kR22, opt::kR410a, opt::kReciprocating, opt::kScroll, opt::kScroll2Step,
                opt::kNo, opt::kYes, opt::kOne, opt::kTwo})
    EXPECT_FALSE(f.Option1[i].enabled()) << i;
  EXPECT_FALSE(f.cmbtons.enabled());
  // The summary captions read back what the load wrote, so a load that skipped the summary fails
  // here.
  EXPECT_EQ(f.lblsumnum[1].caption(), c.count);
  EXPECT_EQ(f.lblsumref[0].caption(), c.refrigerant);
  EXPECT_TRUE(f.vbtgo.enabled());
  EXPECT_TRUE(f.frasum[1].visible());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, ModelLoad,
    ::testing::Values(
        //        family    model     type cc information     ls man checked                                   summary                        refrigerant
        ModelCase{"Aria",   "VA24S1", "S",  1, "Single",       1, 0, {opt::kScroll, opt::kNo, opt::kOne},        "Single Compressor",           "R22"},
        ModelCase{"Aria",   "VA48S2", "S",  2, "Single",       2, 0, {opt::kScroll, opt::kNo, opt::kTwo},        "2 Compressors",               "R410a"},
        // scroll with "Manifolded" names no compressor type: the one chosen stays
        ModelCase{"Aria",   "VA36M2", "R",  2, "Manifolded",   1, 1, {opt::kReciprocating, opt::kYes, opt::kTwo}, "2 - Manifolded Compressors", "R410a"},
        ModelCase{"Aria",   "VA60T1", "2S", 1, "2-step",       1, 0, {opt::kScroll2Step, opt::kNo, opt::kOne},   "Single Compressor",           "R410a"},
        ModelCase{"Aria",   "VA30R1", "R",  1, "Single",       1, 0, {opt::kReciprocating, opt::kNo, opt::kOne}, "Single Compressor",           "R22"},
        ModelCase{"Titan",  "VT120D", "2S", 2, "dual circuit", 2, 0, {opt::kScroll2Step, opt::kNo, opt::kTwo},   "2 Compressors",               "R410a"},
        // variable speed selects Scroll but leaves the manifold choice and the
        // stored arrangement as they were
        ModelCase{"Cirrus", "VC48V1", "S",  1, "",             0, 0, {opt::kScroll, opt::kNo, opt::kOne},        "Single Compressor",           "R410a"},
        // an arrangement the program does not know: type and manifolding untouched
        ModelCase{"Aria",   "VA42X2", "R",  2, "",             0, 0, {opt::kReciprocating, opt::kTwo},           "2 Compressors",               "R22"}));
// clang-format on

TEST_F(MainWindowTest, ModelLoadFillsLimitsSizesAndCharge) {
  // Loading VA36M2 fills the design's limits, line sizes and charge from its row. Nominal tons
  // follow from capacity at 12000 BTUH a ton, so 36000 gives 3.0, just as the manual 24000 gives
  // 2.0 further down.
  FrmStyle& f = open();
  chooseModel(f, "Aria", "VA36M2");
  const SystemDesign& d = design();
  EXPECT_EQ(d.capacityBtuh, 36000);
  EXPECT_EQ(d.nominalTons, "3.0");
  EXPECT_EQ(d.refrigerant, "410a");
  EXPECT_EQ(d.violateRules, kTrue);
  EXPECT_EQ(d.minVaporOdLength, 0);  // null reads as 0
  EXPECT_EQ(d.maxVaporOdLength, 80);
  EXPECT_EQ(d.maxVertLength, 0);
  EXPECT_EQ(d.ratedLiquidLine, "3/8");
  EXPECT_EQ(d.ratedVaporLine, "3/4");
  EXPECT_EQ(d.minLiquidOd, "1/4");
  EXPECT_EQ(d.maxVaporOd, "7/8");
  EXPECT_EQ(d.summerMaxLength, "50");
  EXPECT_EQ(d.summerMaxVert, "20");
  EXPECT_EQ(d.summerMaxLiq, "30");
  EXPECT_EQ(d.maxVertOdAbove, "50");
  EXPECT_EQ(d.maxVertOdBelow, "40");
  EXPECT_EQ(d.isCommercial, kFalse);
  EXPECT_EQ(f.cmbtons.text(), "36000");
  // The charge shows with one decimal and a " lbs." suffix, and boxes 0 and 2 show the same
  // figure.
  EXPECT_EQ(f.txtin[0].text(), "9.0 lbs.");
  EXPECT_EQ(f.txtin[2].text(), "9.0 lbs.");
  EXPECT_EQ(f.Label73.caption(), "3/4 in. Vapor");
  EXPECT_EQ(f.Label72.caption(), "3/8 in. Liquid");
  EXPECT_EQ(f.lblsumcap[2].caption(), "36000 BTUH");
  // A non-commercial model leaves calD[3] enabled. The commercial test below shows it cleared and
  // locked instead.
  EXPECT_TRUE(f.calD[3].enabled());
}

// With the defaults set here, the same load shows metric figures while the stored capacity stays
// 36000 BTUH. It shows 10.5444 KW, 9.0 lbs becomes 4.08 klg (9 × 0.4536 ≈ 4.08) and 3/4 in.
// becomes 19.05 mm (0.75 × 25.4).
TEST_F(MainWindowTest, MetricModelLoad) {
  setDefaults(2, 1, 1, 1, 1);
  FrmStyle& f = open();
  chooseModel(f, "Aria", "VA36M2");
  EXPECT_EQ(f.cmbtons.text(), "10.5444");
  EXPECT_EQ(design().capacityBtuh, 36000);
  EXPECT_EQ(f.txtin[0].text(), "4.08 klg");
  EXPECT_EQ(f.Label73.caption(), "19.05 mm Vapor");
  EXPECT_EQ(f.lblsumcap[0].caption(), "10.5444 KW");
}

// A commercial model clears and locks calD[3] and calD[4], shows frmcomm and rtbox1[3], and hides
// frnrec, Frame1[1] and rtbox1[1].
TEST_F(MainWindowTest, CommercialModelLocksTheElbowsAndShowsItsFrame) {
  FrmStyle& f = open();
  // A value typed before the load, so the test can see the load clear it.
  f.calD[3].setTextQuiet("2");
  chooseModel(f, "Titan", "VT180M");
  const SystemDesign& d = design();
  EXPECT_EQ(d.isCommercial, kTrue);
  EXPECT_EQ(d.nominalTons, "15.0");  // manifolded
  EXPECT_EQ(f.calD[3].text(), "");
  EXPECT_FALSE(f.calD[3].enabled());
  EXPECT_FALSE(f.calD[4].enabled());
  EXPECT_EQ(f.txtin[4].text(), "30.0 lbs.");
  EXPECT_TRUE(f.frmcomm.visible());
  EXPECT_FALSE(f.frnrec.visible());
  EXPECT_FALSE(f.Frame1[1].visible());
  EXPECT_TRUE(f.rtbox1[3].visible());
  EXPECT_FALSE(f.rtbox1[1].visible());
  EXPECT_EQ(f.Label34.caption(), "Commercial Equipment");
}

// A nameplate charge that is no number is shown as its stored text before the unit, here empty,
// giving " lbs.". The only message asks for a capacity from the dropdown, because 54000 has no
// entry there.
TEST_F(MainWindowTest, NameplateThatIsNoNumberIsShownAsStored) {
  FrmStyle& f = open();
  chooseModel(f, "Cirrus", "VC54Z");
  EXPECT_EQ(f.txtin[0].text(), " lbs.");
  EXPECT_EQ(messages(), Strings{"Please Select Capacity from Dropdown Box"});  // 54000: no row
}

// ---- design temperature ----
TEST_F(MainWindowTest, DesignTemperatureQuestionInBothUnits) {
  // A model with a design temperature rule asks the question in the units in use and marks the
  // answer pending. Yes clears pending and records above, and No records not above. In SI the 115
  // deg F limit reads 46.1 deg C, since (115 − 32) × 5 / 9 ≈ 46.1.
  FrmStyle& f = open();
  chooseModel(f, "Aria", "VA36M2");
  EXPECT_EQ(f.Label74.caption(), "Is the design temp. > 115 deg F?");
  EXPECT_EQ(design().designTempPending, kTrue);
  EXPECT_TRUE(f.Frame10.visible());
  EXPECT_TRUE(f.OptYes[0].enabled());
  EXPECT_FALSE(f.OptYes[0].checked());
  f.OptYes[0].userClick();
  EXPECT_EQ(design().designTempPending, kFalse);
  EXPECT_EQ(design().designTempAbove, kTrue);
  f.OptYes[1].userClick();
  EXPECT_EQ(design().designTempAbove, kFalse);

  // Switching to SI and loading the same model again rebuilds the caption in Celsius.
  f.Option1[opt::kSI].userClick();
  chooseModel(f, "Aria", "VA36M2");
  EXPECT_EQ(f.Label74.caption(), "Is the design temp. > 46.1 deg C?");
}

// While a saved system is loading, the design already holds the answer. So the load asks nothing,
// clears the loading flag and leaves the No answer enabled.
TEST_F(MainWindowTest, SavedSystemIsNotAskedAgainAndModelWithoutRuleSaysNA) {
  FrmStyle& f = open();
  design().loadingSavedSystem = kTrue;
  chooseModel(f, "Aria", "VA36M2");
  EXPECT_EQ(design().designTempPending, kFalse);
  EXPECT_EQ(design().loadingSavedSystem, kFalse);
  EXPECT_TRUE(f.OptYes[1].enabled());

  // A model without a design temperature rule shows N/A, disables Yes and leaves No unchecked, yet
  // keeps Frame10 visible.
  chooseModel(f, "Aria", "VA24S1");
  EXPECT_EQ(f.Label74.caption(), "Outdoor Design Temp. N/A");
  EXPECT_FALSE(f.OptYes[0].enabled());
  EXPECT_FALSE(f.OptYes[1].checked());
  EXPECT_TRUE(f.Frame10.visible());
}

// ---- blocked and unknown models ----
TEST_F(MainWindowTest, Warn1ModelKeepsTheInstallationTabClosed) {
  // A model whose row names warn1 is blocked. The design keeps everything from the previous model
  // except the table name and the three length limits, and the review text replaces the unit
  // description. The summary is hidden, vbtgo is disabled, and a user move to the installation tab
  // is sent back to the unit tab.
  FrmStyle& f = open();
  chooseModel(f, "Aria", "VA24S1");
  // Snapshot of the design after a normal load, so the blocked load can be compared field by
  // field.
  auto expected = designToJson(design());
  chooseModel(f, "Cirrus", "VC36W");
  const SystemDesign& d = design();
  EXPECT_EQ(d.otherTables, "warn1");
  EXPECT_EQ(d.minVaporOdLength, 25);
  EXPECT_EQ(d.maxVaporOdLength, 75);
  EXPECT_EQ(d.maxVertLength, 35);
  // Nothing else of the blocked model is taken.
  expected["otherTables"] = "warn1";
  expected["minVaporOdLength"] = 25;
  expected["maxVaporOdLength"] = 75;
  expected["maxVertLength"] = 35;
  EXPECT_EQ(designToJson(design()), expected);
  EXPECT_EQ(f.rtbox1[0].text(), "This model needs a factory review.\n");
  EXPECT_FALSE(f.frasum[1].visible());
  EXPECT_FALSE(f.vbtgo.enabled());
  f.SSTab1.userChoose(kTabInstallation);
  EXPECT_EQ(f.SSTab1.tab(), kTabUnit);

  // Another model opens it again.
  chooseModel(f, "Aria", "VA24S1");
  // Choosing an allowed model again restores the unit description and enables vbtgo, whose click
  // then reaches the installation tab.
  EXPECT_TRUE(f.vbtgo.enabled());
  EXPECT_NE(f.rtbox1[0].text().find("Describe the outdoor unit"), std::string::npos);
  f.vbtgo.userClick();
  EXPECT_EQ(f.SSTab1.tab(), kTabInstallation);
}

// A model number the database lacks gives one message and leaves the design's JSON dump exactly as
// it was. The options stay locked from the previous load.
TEST_F(MainWindowTest, UnknownModelChangesNothing) {
  FrmStyle& f = open();
  chooseModel(f, "Aria", "VA24S1");
  forgetMessages();
  const std::string before = designToJson(design()).dump();
  f.cmbpipe[0].setText("NOPE-1");
  f.cmbpipe[0].onClick();
  EXPECT_EQ(messages(), Strings{"Model Number not found in database"});
  EXPECT_EQ(designToJson(design()).dump(), before);
  EXPECT_FALSE(f.Option1[opt::kOne].enabled());  // still locked
}

// Without the model file, the window opens with one exclamation message naming the file, no
// families, and the by-model option still checked. Manual selection still works from the capacity
// list, where 24000 BTUH gives 2.0 tons, and it adds no further message.
TEST_F(MainWindowTest, MissingModelDatabaseIsReportedOnceAndManualSelectionWorks) {
  std::filesystem::remove(dataFile("modelmatrix.mdb"));
  FrmStyle& f = open();
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_NE(messages()[0].find("modelmatrix.mdb could not be read"), std::string::npos);
  EXPECT_EQ(ports.messages[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(f.cmbpipe[1].items(), Strings{});
  EXPECT_TRUE(f.Option1[opt::kByModel].checked());

  f.Option1[opt::kManual].userClick();
  f.cmbtons.userChoose(f.cmbtons.findItem("24000"));
  EXPECT_EQ(design().nominalTons, "2.0");
  EXPECT_EQ(design().capacityBtuh, 24000);
  EXPECT_EQ(f.lblsumcap[1].caption(), "24000 BTUH");
  EXPECT_EQ(messages().size(), 1u);
}

// After a good load the file is overwritten with text. Clicking the model again reports once that
// it could not be read and leaves the design unchanged.
TEST_F(MainWindowTest, UnreadableModelDatabaseStopsTheModelLoadCleanly) {
  FrmStyle& f = open();
  chooseModel(f, "Aria", "VA24S1");
  const std::string before = designToJson(design()).dump();
  std::ofstream(dataFile("modelmatrix.mdb"), std::ios::trunc) << "not a database at all";
  f.cmbpipe[0].onClick();
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_NE(messages()[0].find("could not be read"), std::string::npos);
  EXPECT_EQ(designToJson(design()).dump(), before);
}

// ---- unit summary ----
TEST_F(MainWindowTest, UnitSummaryTexts) {
  // Calls populatesum directly on hand-set design fields, after a manual 36000 choice, and checks
  // every caption in all three summary copies.
  FrmStyle& f = open();
  f.Option1[opt::kManual].userClick();
  f.cmbtons.userChoose(f.cmbtons.findItem("36000"));
  struct Case {
    const char* unitType;
    const char* compressorType;
    int16_t count;
    Flag manifolded;
    const char* refrigerant;
    const char* type;
    const char* compressor;
    const char* number;
    const char* linesets;
    const char* ref;
  };
  // The cases cover AC against HP, each compressor type, and one against two compressors.
  // Manifolding turns two compressors into a single lineset: case two needs 2 linesets, case three
  // only 1.
  const Case cases[] = {
      {"AC", "R", 1, 0, "22", "Air Conditioner", "Reciprocating Compressor", "Single Compressor",
       "1 Lineset will be Required", "R22"},
      {"HP", "S", 2, 0, "410a", "Heat Pump", "Scroll Compressor", "2 Compressors",
       "2 Linesets are Required", "R410a"},
      {"HP", "2S", 2, 1, "410a", "Heat Pump", "Scroll 2-Step Compressor",
       "2 - Manifolded Compressors", "1 Lineset will be Required", "R410a"},
  };
  for (const Case& c : cases) {
    SystemDesign& d = design();
    d.unitType = c.unitType;
    d.compressorType = c.compressorType;
    d.compressorCount = c.count;
    d.manifolded = c.manifolded;
    d.refrigerant = c.refrigerant;
    f.populatesum();
    // Copies 0 to 2 must agree, so each place the summary appears shows the same text.
    for (int copy = 0; copy <= 2; ++copy) {
      EXPECT_EQ(f.lblsumtype[copy].caption(), c.type);
      EXPECT_EQ(f.lblsumcomp[copy].caption(), c.compressor);
      EXPECT_EQ(f.lblsumnum[copy].caption(), c.number);
      EXPECT_EQ(f.lblsumline[copy].caption(), c.linesets);
      EXPECT_EQ(f.lblsumref[copy].caption(), c.ref);
      EXPECT_EQ(f.lblsumcap[copy].caption(), "36000 BTUH");
    }
    // Only the first type label's back colour is checked: AC gets one colour, every other unit
    // type the other.
    EXPECT_EQ(f.lblsumtype[0].back(), std::string(c.unitType) == "AC"
                                          ? Colour::rgbOf(128, 255, 255)
                                          : Colour::rgbOf(255, 128, 128));
  }
}

}  // namespace
}  // namespace tubrix
