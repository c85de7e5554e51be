// The design the window computes, saves and prints is the one its buttons
// and entries show: the ticked choices are in force, a changed input takes
// the results of the old inputs away, the setup defaults are the starting
// choices, and a negative length is refused as such.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "app/system_design.h"
#include "jobs/job_store.h"
#include "sizing/sizing.h"
#include "ui/frmstyle.h"
#include "ui/frmstyle_fixture.h"

namespace tubrix {
namespace {

using test::MainWindowTest;
using Strings = std::vector<std::string>;

void choose(Control& list, const std::string& text) {
  const int i = list.findItem(text);
  ASSERT_GE(i, 0) << text << " is not in " << list.name();
  list.userChoose(i);
}

// The code a group's ticked button stands for, "" when none is ticked.
std::string tickedCode(const FrmStyle& f, const std::vector<std::pair<int, const char*>>& group) {
  std::string code;
  for (const auto& [index, c] : group)
    if (f.Option1[index].checked()) code += c;
  return code;
}

// Every choice the design carries is the one a ticked button shows.
void expectDesignShowsTicks(const FrmStyle& f, const std::string& step) {
  const SystemDesign& d = f.design();
  EXPECT_EQ(
      tickedCode(
          f, {{opt::kR22, "22"}, {opt::kR410a, "410a"}, {opt::kR454B, "454B"}, {opt::kR32, "32"}}),
      d.refrigerant)
      << step;
  EXPECT_EQ(
      tickedCode(f, {{opt::kReciprocating, "R"}, {opt::kScroll, "S"}, {opt::kScroll2Step, "2S"}}),
      d.compressorType)
      << step;
  EXPECT_EQ(d.scroll2Step == kTrue, d.compressorType == "2S") << step;
  EXPECT_EQ(tickedCode(f, {{opt::kOne, "1"}, {opt::kTwo, "2"}}), std::to_string(d.compressorCount))
      << step;
  EXPECT_EQ(tickedCode(f, {{opt::kNo, "0"}, {opt::kYes, "1"}}), std::to_string(d.manifolded))
      << step;
  EXPECT_EQ(f.lblsumref[1].caption(), refrigerantSummary(d.refrigerant)) << step;
  // The room check of an A2L refrigerant shows as soon as it is in force.
  EXPECT_EQ(f.frmroom.visible(), isA2lRefrigerant(d.refrigerant)) << step;
}

// The design of the issue's example: 36000 BTUH, outdoor unit 30 ft above,
// 120 ft of line.
void enterLines(FrmStyle& f) {
  f.vbtgo.userClick();
  choose(f.cmb2[0], "Above");
  f.calD[1].userType("120");
  f.calD[2].userType("30");
  f.calD[3].userType("0");
  f.calD[4].userType("0");
  f.vbtcalc.userClick();
}

TEST_F(MainWindowTest, TheTickedRefrigerantIsComputedWhateverTheOrderOfTheClicks) {
  struct Case {
    int refrigerant;
    const char* summary;
    const char* liquid;
    const char* vapor;
  };
  for (const Case c :
       {Case{opt::kR22, "R22", "3/8 in", "7/8 in"}, Case{opt::kR410a, "R410a", "5/16 in", "7/8 in"},
        Case{opt::kR454B, "R-454B", "5/16 in", "3/4 in"}}) {
    for (const bool refrigerantFirst : {true, false}) {
      const std::string step =
          std::string(c.summary) + (refrigerantFirst ? " then capacity" : " after capacity");
      FrmStyle& f = open();
      f.Option1[opt::kManual].userClick();
      if (refrigerantFirst) f.Option1[c.refrigerant].userClick();
      choose(f.cmbtons, "36000");
      if (!refrigerantFirst) f.Option1[c.refrigerant].userClick();
      EXPECT_TRUE(f.Option1[c.refrigerant].checked()) << step;
      expectDesignShowsTicks(f, step);
      EXPECT_EQ(f.lblsumref[2].caption(), c.summary) << step;
      enterLines(f);
      EXPECT_EQ(f.txtin[5].text(), c.liquid) << step;
      EXPECT_EQ(f.txtin[6].text(), c.vapor) << step;
      EXPECT_EQ(f.lblsumref[0].caption(), c.summary) << step;
    }
  }
}

// Every click a user can make on the unit tab, capacity by capacity: no
// handler leaves the design with a choice no ticked button shows.
TEST_F(MainWindowTest, NoClickLeavesADesignChoiceThatNoButtonShows) {
  FrmStyle& f = open();
  const int choices[] = {opt::kR22,           opt::kR410a, opt::kR454B, opt::kR32, opt::kScroll,
                         opt::kReciprocating, opt::kTwo,   opt::kYes,   opt::kNo,  opt::kOne};
  for (int unit : {opt::kAirConditioner, opt::kHeatPump}) {
    f.Option1[opt::kByModel].userClick();
    chooseModel(f, "Aria", "VA60T1");  // a two-step model leaves its ticks behind
    f.Option1[opt::kManual].userClick();
    expectDesignShowsTicks(f, "manual after a model");
    f.Option1[unit].userClick();
    for (const std::string& capacity : f.cmbtons.items()) {
      choose(f.cmbtons, capacity);
      expectDesignShowsTicks(f, capacity);
      for (int first : choices)
        for (int second : choices) {
          for (int index : {first, second})
            if (f.Option1[index].enabled()) f.Option1[index].userClick();
          expectDesignShowsTicks(
              f, capacity + " " + f.Option1[first].caption() + ", " + f.Option1[second].caption());
        }
    }
  }
}

TEST_F(MainWindowTest, ManualSelectionAfterAModelDescribesTheNewDesignOnly) {
  FrmStyle& f = open();
  chooseModel(f, "Aria", "VA60T1");  // R-410A, 60000 BTUH, two-step, valves 7/8 and 3/8
  ASSERT_EQ(design().compressorType, "2S");
  ASSERT_FALSE(f.Label73.caption().empty());
  f.Option1[opt::kManual].userClick();
  choose(f.cmbtons, "24000");
  EXPECT_EQ(f.lblsumcap[1].caption(), "24000 BTUH");
  EXPECT_EQ(design().capacityBtuh, 24000);
  EXPECT_EQ(f.lblsumcomp[1].caption(), "Reciprocating Compressor");
  EXPECT_EQ(f.lblsumnum[1].caption(), "Single Compressor");
  EXPECT_EQ(f.Label72.caption(), "");
  EXPECT_EQ(f.Label73.caption(), "");
  EXPECT_EQ(design().scroll2Step, kFalse);
  expectDesignShowsTicks(f, "manual 24000");
}

// ---- the setup defaults are the starting choices ----

TEST_F(MainWindowTest, SetupDefaultsAreTheStartingChoices) {
  setDefaults(1, 1, 2, 2, 2);  // R-410A, Scroll, two compressors
  FrmStyle& f = open();
  EXPECT_TRUE(f.Option1[opt::kR410a].checked());
  EXPECT_TRUE(f.Option1[opt::kScroll].checked());
  EXPECT_TRUE(f.Option1[opt::kOne].checked());  // two wait for a capacity that allows them
  expectDesignShowsTicks(f, "start");
  EXPECT_EQ(f.lblsumcomp[0].caption(), "Scroll Compressor");

  chooseModel(f, "Aria", "VA24S1");  // R-22 scroll: the model's choices stand
  EXPECT_TRUE(f.Option1[opt::kR22].checked());
  f.Option1[opt::kManual].userClick();
  EXPECT_TRUE(f.Option1[opt::kR410a].checked());
  EXPECT_TRUE(f.Option1[opt::kScroll].checked());
  expectDesignShowsTicks(f, "manual");
}

// ---- no result without its inputs ----

class ResultsTest : public MainWindowTest {
 protected:
  FrmStyle* f = nullptr;

  void calculated() {
    f = &open();
    f->Option1[opt::kManual].userClick();
    choose(f->cmbtons, "36000");
    f->Option1[opt::kR410a].userClick();
    f->Option1[opt::kScroll].userClick();  // sump heat: an accessory list to lose
    f->vbtgo.userClick();
    choose(f->cmb2[0], "Above");
    f->calD[1].userType("45");
    f->calD[2].userType("15");
    f->calD[3].userType("2");
    f->calD[4].userType("1");
    f->vbtcalc.userClick();
    ASSERT_FALSE(f->txtin[5].text().empty());
    ASSERT_FALSE(f->rtboptions.text().empty());
    // An optional sizing too, and a colour a warning would leave.
    f->vbtsize.userClick();
    f->optliq[3].userClick();
    f->optsuct[5].userClick();
    f->vaBtn11.userClick();
    ASSERT_FALSE(f->txtin[10].text().empty()) << ::testing::PrintToString(messages());
    f->txtin[6].setBack(colours::kRed);
    forgetMessages();
  }

  void expectNoResults(const std::string& step) {
    for (int i : {5, 6, 7, 8, 9, 1, 10, 11, 12, 13, 14, 3, 15, 16, 18, 19})
      EXPECT_EQ(f->txtin[i].text(), "") << step << ": txtin(" << i << ")";
    for (Control* c : {&f->lblcap, &f->txtcomment, &f->lbloptcap, &f->txtoptcomment, &f->rtboptions,
                       &f->rtboptacc, &f->lblComCap})
      EXPECT_EQ(c->text(), "") << step << ": " << c->name();
    EXPECT_EQ(f->txtin[6].back(), Colour::systemWindow()) << step;
    EXPECT_EQ(design().additionalChargeText, "") << step;
  }
};

TEST_F(ResultsTest, AChangedInputTakesTheResultsAway) {
  const std::vector<std::pair<std::string, std::function<void(FrmStyle&)>>> changes = {
      {"length", [](FrmStyle& w) { w.calD[1].userType("95"); }},
      {"vertical change", [](FrmStyle& w) { w.calD[2].userType("40"); }},
      {"short elbows", [](FrmStyle& w) { w.calD[3].userType("3"); }},
      {"long elbows", [](FrmStyle& w) { w.calD[4].userType("0"); }},
      {"location", [](FrmStyle& w) { choose(w.cmb2[0], "Below"); }},
      {"capacity", [](FrmStyle& w) { choose(w.cmbtons, "24000"); }},
      {"refrigerant", [](FrmStyle& w) { w.Option1[opt::kR22].userClick(); }},
      {"compressor", [](FrmStyle& w) { w.Option1[opt::kScroll].userClick(); }},
      {"unit type", [](FrmStyle& w) { w.Option1[opt::kHeatPump].userClick(); }},
      {"model", [this](FrmStyle& w) {
         w.Option1[opt::kByModel].userClick();
         chooseModel(w, "Aria", "VA24S1");
       }}};
  for (const auto& [name, change] : changes) {
    calculated();
    change(*f);
    expectNoResults(name);
  }
  // The underground tubing is advice only.
  calculated();
  f->calD[0].userType("5");
  EXPECT_FALSE(f->txtin[5].text().empty());
  EXPECT_FALSE(f->txtin[10].text().empty());
}

TEST_F(ResultsTest, ClearedResultsAreSavedAndPrintedEmpty) {
  calculated();
  f->calD[1].userType("95");
  f->txtjob.userType("Job");
  f->txtid.userType("1");
  f->vbtsve[1].userClick();
  auto database = db::Database::open(dataFile("job.mdb"));
  auto rs = database->openRecordset("select * from sys where id = '1'");
  ASSERT_FALSE(rs.eof());
  EXPECT_EQ(rs.text("linear"), "95");
  for (const char* column : {"rliq", "rsuc", "rlpsi", "rspsi", "rchg", "totalrchg", "rcomment",
                             "comment", "fliq", "fsuct", "option"})
    EXPECT_EQ(rs.text(column), "") << column;
}

TEST_F(MainWindowTest, TheRoomCheckForgetsTheChargeOfOtherInputs) {
  FrmStyle& f = open();
  f.Option1[opt::kManual].userClick();
  choose(f.cmbtons, "36000");
  f.Option1[opt::kR454B].userClick();
  choose(f.cmbmount, "Ceiling");
  f.txtfactory.userType("8");
  f.txtroom.userType("150");
  const std::string factoryOnly = f.lblroom.caption();
  ASSERT_FALSE(factoryOnly.empty());
  f.vbtgo.userClick();
  choose(f.cmb2[0], "Above");
  f.calD[1].userType("150");
  f.calD[2].userType("10");
  f.vbtcalc.userClick();
  ASSERT_NE(f.lblroom.caption(), factoryOnly);  // the additional charge counts
  f.calD[1].userType("20");
  EXPECT_EQ(f.lblroom.caption(), factoryOnly);
}

// ---- negative lengths ----

TEST_F(MainWindowTest, NegativeLengthsAreRefusedWithTheirOwnMessage) {
  FrmStyle& f = open();
  f.Option1[opt::kManual].userClick();
  choose(f.cmbtons, "24000");
  f.vbtgo.userClick();
  forgetMessages();
  f.calD[1].userType("-5");
  EXPECT_EQ(messages(), Strings{"Total Line Length cannot be negative."});
  EXPECT_EQ(f.calD[1].text(), "");
  EXPECT_TRUE(f.calD[1].hasFocus());
  forgetMessages();
  f.calD[1].userType("50");
  f.calD[2].userType("-10");
  EXPECT_EQ(messages(), Strings{"Vertical Change cannot be negative."});
  EXPECT_EQ(f.calD[2].text(), "");
  EXPECT_EQ(f.calD[1].text(), "50");
}

}  // namespace
}  // namespace tubrix
