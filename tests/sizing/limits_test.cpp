// Every limit message of the entry checks and of Calculate, in both unit
// systems, and whether the run goes on after it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "sizing_fixture.h"

namespace tubrix::test {
namespace {

// One parameterised limit run: how the system is set up, the length and vertical entries, the last
// message Calculate must leave, and whether a liquid size is still shown afterwards.
struct LimitCase {
  const char* name;
  // Gets the fixture itself, so a case can call manual, model or location or write design fields
  // directly before the entries are typed.
  std::function<void(SizingTest&)> describe;  // after units are set
  const char* length;
  const char* vertical;
  const char* message;  // the last message of Calculate
  bool sized;           // the run still shows a liquid line
};

// gtest prints a parameter through PrintTo, so a failing case is reported by its name rather than
// as raw struct bytes.
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

// The inch-pound and metric suites both derive from this class and differ only in the unit flag
// they pass to runCase.
class Limits : public SizingTest, public ::testing::WithParamInterface<LimitCase> {
 protected:
  // Units come first, then the case setup, then the entries, then Calculate, so that the setup and
  // the typed figures are read in the chosen unit system.
  void runCase(bool si) {
    const LimitCase& c = GetParam();
    units(si);
    c.describe(*this);
    entries(c.length, c.vertical);
    calculate();
    // Stops the test here when no message was produced, so back() below is never called on an
    // empty list.
    ASSERT_FALSE(messages().empty());
    EXPECT_EQ(messages().back(), c.message);
    // An empty txt(5) means no liquid line was shown. For example, ModelLength expects sized true:
    // its message is told, but the field is still filled.
    EXPECT_EQ(txt(5).text().empty(), !c.sized) << txt(5).text();
    // A length limit sends the user to the length, a vertical one to the lift.
    bool vertical = std::string(c.message).find("ertical") != std::string::npos;
    // Rated-line-size messages are left out of the focus check. Every other case expects focus on
    // calD[2] after a vertical limit and on calD[1] after a length limit.
    if (std::string(c.message).find("rated line size") == std::string::npos) {
      EXPECT_TRUE(f->calD[vertical ? 2 : 1].hasFocus()) << c.message;
    }
  }
};

// Manual systems: two compressors and two-step set as a model would set them.
void twoCompressorHeatPump(SizingTest& t, const char* capacity) {
  // Heat pump on 410a refrigerant. Together with compressorCount 2 below, the cases expect the 50
  // ft limit at both 24000 and 60000.
  t.manual("410a", capacity, "R", "HP");
  t.location("Below");
  t.d().compressorCount = 2;
}
// The cases expect an 80 ft length limit and a 25 ft vertical limit from this setup.
void dualCompressor(SizingTest& t) {
  t.manual("22", "36000", "S");
  t.location("Below");
  t.d().dualCompressorResidential = 1;
}
// Without extra flags, only the 200 ft longest-line limit is reached in these cases. TwoStepLength
// adds scroll2Step to bring the limit down to 80 ft.
void plainManual(SizingTest& t) {
  t.manual("22", "36000", "R");
  t.location("Below");
}

using T = SizingTest;

class LimitsInchPounds : public Limits {};
// Each inch-pound case runs through runCase with metric off.
TEST_P(LimitsInchPounds, MessageAndStop) { runCase(false); }

// Each length sits just past its limit, for example 51 against 50 ft and 81 against 80 ft, so the
// boundary itself is what is tested.
INSTANTIATE_TEST_SUITE_P(
    Manual, LimitsInchPounds,
    ::testing::Values(
        LimitCase{"TwoCompressorHeatPump2Tons", [](T& t) { twoCompressorHeatPump(t, "24000"); },
                  "60", "10", "Maximum Linear Length is 50 Ft. For This System ", false},
        LimitCase{"TwoCompressorHeatPump5Tons", [](T& t) { twoCompressorHeatPump(t, "60000"); },
                  "51", "10", "Maximum Linear Length is 50 Ft. For This System ", false},
        LimitCase{"DualCompressorLength", dualCompressor, "81", "10",
                  "Maximum Linear Length is 80 Ft. For This System ", false},
        LimitCase{"DualCompressorVertical", dualCompressor, "60", "26",
                  "Maximum Vertical Change is 25 Ft. For This System ", false},
        LimitCase{"TwoStepLength",
                  [](T& t) {
                    plainManual(t);
                    t.d().scroll2Step = kTrue;
                  },
                  "81", "10", "Maximum Linear Length is 80 Ft. For This System ", false},
        LimitCase{"LongestLine", plainManual, "201", "10",
                  "Maximum Linear Length is 200 Ft., Contact Application Engineering For "
                  "Lengths Over 200 Ft.",
                  false}));

class LimitsMetric : public Limits {};
// The same checks with metric entries, where the limits read in metres, for example 18.3 against
// 15.24 and 61.3 against 60.96.
TEST_P(LimitsMetric, MessageAndStop) { runCase(true); }

INSTANTIATE_TEST_SUITE_P(
    Manual, LimitsMetric,
    ::testing::Values(
        LimitCase{"TwoCompressorHeatPump2Tons", [](T& t) { twoCompressorHeatPump(t, "7.0296"); },
                  "18.3", "3", "Maximum Linear Length is 15.24 meters For This System ", false},
        LimitCase{"DualCompressorLength",
                  [](T& t) {
                    // Repeats the dualCompressor setup inline, with the capacity given as the
                    // metric figure.
                    t.manual("22", "10.5444", "S");
                    t.location("Below");
                    t.d().dualCompressorResidential = 1;
                  },
                  "24.5", "3", "Maximum Linear Length is 24.38 meters For This System ", false},
        LimitCase{"DualCompressorVertical",
                  [](T& t) {
                    t.manual("22", "10.5444", "S");
                    t.location("Below");
                    t.d().dualCompressorResidential = 1;
                  },
                  "20", "7.7", "Maximum Vertical Change is 7.62 meters For This System ", false},
        LimitCase{"LongestLine",
                  [](T& t) {
                    t.manual("22", "10.5444", "R");
                    t.location("Below");
                  },
                  "61.3", "3",
                  "Maximum Linear Length is 60.96 meters, Contact Application Engineering For "
                  "Lengths Over 60.96 meters",
                  false}));

// ------------------------------------------------------------------ models

void calora(T& t, const char* unitType, const char* family, const char* number) {
  // Every model case puts the outdoor unit below.
  t.model(unitType, family, number);
  t.location("Below");
}

// The model limits only tell the user and keep sizing (sized true), while the rated limits of
// variable-speed models stop the run (sized false).
INSTANTIATE_TEST_SUITE_P(
    Model, LimitsInchPounds,
    ::testing::Values(
        // min 150 / max 80 ft: the longer limit counts; the run goes on.
        LimitCase{"ModelLength", [](T& t) { calora(t, "HP", "Velmar Calora HP", "VCH30-K2"); },
                  "160", "10",
                  "Maximum Linear Length is 150 Ft. for this model. Contact Application "
                  "Engineering For Longer Lengths",
                  true},
        LimitCase{"ModelVertical", [](T& t) { calora(t, "HP", "Velmar Calora HP", "VCH30-K2"); },
                  "120", "110", "Maximum vertical change is 100 Ft. for this model.", true},
        // Variable speed: the rated limits of table Variable; the run stops.
        LimitCase{"RatedLength", [](T& t) { calora(t, "AC", "Velmar Aerivo AC", "VAC30-K3"); },
                  "120", "10",
                  "Maximum Linear Length is 100 Ft. for rated line size, please check optonal "
                  "line sizes or contact Application Engineering. ",
                  false},
        LimitCase{"RatedVertical", [](T& t) { calora(t, "AC", "Velmar Aerivo AC", "VAC30-K3"); },
                  "80", "60",
                  "Maximum vertical change is 50 Ft. for rated line size, please check optonal "
                  "line sizes or contact Application Engineering.",
                  false},
        // Two variable-speed rows: the last one's limits (100 ft, not 75).
        LimitCase{"LastVariableRowStands",
                  [](T& t) { calora(t, "HP", "Velmar Aerivo HP", "VAH30-K3"); }, "110", "10",
                  "Maximum Linear Length is 100 Ft. for rated line size, please check optonal "
                  "line sizes or contact Application Engineering. ",
                  false}));

// The metric messages of the same four model cases. Their entries exceed the metre limits, for
// example 48.8 against 45.73.
INSTANTIATE_TEST_SUITE_P(
    Model, LimitsMetric,
    ::testing::Values(
        LimitCase{"ModelLength", [](T& t) { calora(t, "HP", "Velmar Calora HP", "VCH30-K2"); },
                  "48.8", "3",
                  "Maximum Linear Length is 45.73 meters for this model. Contact Application "
                  "Engineering For Longer Lengths",
                  true},
        LimitCase{"ModelVertical", [](T& t) { calora(t, "HP", "Velmar Calora HP", "VCH30-K2"); },
                  "36.6", "33.6", "Maximum vertical change is 30.49 meters for this model.", true},
        LimitCase{"RatedLength", [](T& t) { calora(t, "AC", "Velmar Aerivo AC", "VAC30-K3"); },
                  "36.6", "3",
                  "Maximum Linear Length is 30.49 meters for rated line size, please check "
                  "optonal line sizes or contact Application Engineering. ",
                  false},
        LimitCase{"RatedVertical", [](T& t) { calora(t, "AC", "Velmar Aerivo AC", "VAC30-K3"); },
                  "24.4", "18.3",
                  "Maximum vertical change is 15.24 meters for rated line size, please check "
                  "optonal line sizes or contact Application Engineering.",
                  false}));

TEST_F(SizingTest, ModelBeyondItsRatedLengthDoesNotOfferItsLargestVaporSize) {
  model("HP", "Velmar Calora HP", "VCH30-K2");  // vapor 5/8 .. 7/8, rated 80 of 150 ft
  location("Below");
  entries("120", "10");
  calculate();
  EXPECT_EQ(messages(), std::vector<std::string>{});
  // The model's 150 ft maximum is kept even though 120 ft is past its rated 80 ft. Past that rated
  // length, the largest vapor size, index 4, turns "No".
  EXPECT_EQ(d().maxLengthForModel, 150);
  EXPECT_EQ(d().maxVaporOdAllowed, kFalse);
  EXPECT_EQ(d().allowedVaporSizes[2], "Yes");
  EXPECT_EQ(d().allowedVaporSizes[3], "Yes");
  EXPECT_EQ(d().allowedVaporSizes[4], "No");
  // optsuct is offset by one from allowedVaporSizes: index 4 of the sizes is button 5.
  EXPECT_FALSE(f->optsuct[5].enabled());
  // Recalculating on the same form within the rated length gives the largest vapor size and its
  // button back.
  entries("80", "10");
  calculate();
  EXPECT_EQ(d().maxVaporOdAllowed, kTrue);
  EXPECT_EQ(d().allowedVaporSizes[4], "Yes");
  EXPECT_TRUE(f->optsuct[5].enabled());
}

TEST_F(SizingTest, VariableSpeedOverItsRatedLengthOffersTheOptionalSizing) {
  model("AC", "Velmar Aerivo AC", "VAC30-K3");
  location("Below");
  entries("120", "10");
  calculate();
  // Past the rated length, the optional sizing button opens and the liquid sizes are offered, but
  // the run stops, so txt(5) stays empty.
  EXPECT_TRUE(f->vbtsize.enabled());
  EXPECT_EQ(d().maxVaporOdLength, 100);
  EXPECT_EQ(d().allowedLiquidSizes[1], "Yes");  // 5/16 .. 1/2
  EXPECT_EQ(d().allowedLiquidSizes[3], "Yes");
  EXPECT_TRUE(f->optliq[2].enabled());
  EXPECT_EQ(txt(5).text(), "");
}

// ------------------------------------------------------ design temperature

class DesignTemperature : public SizingTest {
 protected:
  // Calora AC 2 tons: above 115 deg F at most 50 ft and 20 ft of lift; below it
  // 150 ft, 100 ft with the outdoor unit above, 50 ft below.
  void choose(bool above, const char* where) {
    model("AC", "Velmar Calora AC", "VCC20-K2");
    location(where);
    // OptYes[0] answers that the temperature is above, OptYes[1] below. The messages are cleared
    // afterwards so each case sees only its own.
    f->OptYes[above ? 0 : 1].userClick();
    ports.messages.clear();
  }
};

TEST_F(DesignTemperature, QuestionOpenRefusesLengths) {
  model("AC", "Velmar Calora AC", "VCC20-K2");
  // Right after a model with a design-temperature rule is chosen, the question is pending until
  // step 4 is answered.
  ASSERT_EQ(d().designTempPending, kTrue);
  f->calD[1].userType("40");
  EXPECT_EQ(messages().back(), "Please complete step 4 for design temperature");
  // The typed length is cleared and the tab goes back to the unit step.
  EXPECT_EQ(f->calD[1].text(), "");
  EXPECT_EQ(f->SSTab1.tab(), kTabUnit);
}

TEST_F(DesignTemperature, LimitsAboveAndBelowTheTemperature) {
  struct Case {
    bool above;
    const char* where;
    const char* length;
    const char* vertical;
    const char* message;
    // Index of the calD entry the check empties: 1 for length and 2 for vertical.
    int cleared;
  } cases[] = {
      {true, "Below", "60", "10",
       "Maximum line length cannot be greater than 50 ft. with outdoor temperature above "
       "115 deg F.",
       1},
      {true, "Below", "40", "25",
       "Maximum vertical lift cannot be greater than 20 ft. with outdoor temperature above "
       "115 deg F.",
       2},
      {false, "Below", "160", "10",
       "Maximum line length cannot be greater than 150 ft. with outdoor temperature below "
       "115 deg F.",
       1},
      {false, "Above", "140", "110",
       "Maximum vertical lift cannot be greater than 100 ft. with outdoor unit located above "
       "indoor unit and outdoor temperature below 115 deg F.",
       2},
      {false, "Below", "100", "60",
       "Maximum vertical lift cannot be greater than 50 ft. with outdoor unit located below "
       "indoor unit and outdoor temperature below 115 deg F.",
       2},
  };
  for (const Case& c : cases) {
    choose(c.above, c.where);
    // setTextQuiet fills both entries without running the checks, so the single VerEntry call
    // below sees both figures at once.
    f->calD[2].setTextQuiet(c.vertical);
    f->calD[1].setTextQuiet(c.length);
    VerEntry(*f);
    ASSERT_FALSE(messages().empty()) << c.message;
    EXPECT_EQ(messages().front(), c.message);
    EXPECT_EQ(f->calD[c.cleared].text(), "") << c.message;
    // 3 - cleared is the other entry, which must keep its text. For example, a length message
    // clears calD[1] and leaves calD[2].
    EXPECT_NE(f->calD[3 - c.cleared].text(), "") << c.message;
  }
}

TEST_F(DesignTemperature, MetricMessages) {
  units(true);
  choose(true, "Below");
  // 20 m is over the 15 m limit that applies above 46.1 deg C.
  f->calD[1].userType("20");
  EXPECT_EQ(messages().front(),
            "Maximum line length cannot be greater than 15 meters with outdoor temperature "
            "above 46.1 deg C.");
  choose(false, "Below");
  f->calD[1].userType("30");
  // Below the temperature with the outdoor unit below, 20 m of lift is over the 15 m limit.
  f->calD[2].userType("20");
  EXPECT_EQ(messages().back(),
            "Maximum vertical lift cannot be greater than 15 meters with outdoor unit located "
            "below indoor unit and outdoor temperature below 46.1 deg C.");
}

TEST_F(DesignTemperature, CalculateAfterAClearedLengthAsksForIt) {
  choose(true, "Below");
  f->calD[1].setTextQuiet("60");
  calculate();
  EXPECT_EQ(messages().front(),
            "Maximum line length cannot be greater than 50 ft. with outdoor temperature above "
            "115 deg F.");
  // The too-long length was cleared first, so Calculate finds no length, asks for one, and sizes
  // nothing.
  EXPECT_EQ(messages().back(), "You Must Enter A Linear Line Length!");
  EXPECT_EQ(txt(5).text(), "");
}

TEST_F(SizingTest, EntryChecksOfTheManualLimitsGoOnAfterTheirMessages) {
  manual("22", "36000", "S");
  location("Below");
  d().dualCompressorResidential = 1;
  // 30 ft is over the 25 ft vertical limit. Unlike the design-temperature checks, this check tells
  // the user and leaves the entry in place.
  entries("60", "30");
  // The vertical limit and then "greater than length" are told; nothing is cleared.
  EXPECT_NE(std::find(messages().begin(), messages().end(),
                      "Maximum Vertical Change is 25 Ft. For This System "),
            messages().end());
  EXPECT_EQ(f->calD[2].text(), "30");
  ports.messages.clear();
  f->calD[2].userType("70");
  // 70 is more than the 60 ft length, which gives the length comparison message.
  EXPECT_EQ(messages().front(), "Vertical Change cannot be greater than Total Length");
}

// --------------------------------------------------------------- commercial

class Commercial : public SizingTest {
 protected:
  void granvik(const char* where) {
    model("AC", "Velmar Granvik AC", "VGC100-K2");
    location(where);
  }
};

TEST_F(Commercial, LengthOverOneHundredFifty) {
  granvik("Above");
  entries("151", "10");
  calculate();
  // The entry checks tell it, then the commercial limits, which clear the length
  // (whose change runs the entry checks once more).
  ASSERT_GE(messages().size(), 2u);
  EXPECT_EQ(messages()[0], "Maximum line length is 150 ft.");
  EXPECT_EQ(messages()[1], "Maximum line length is 150 ft.");
  EXPECT_EQ(f->calD[1].text(), "");
  // An empty txt(16) means no vapor drop was worked out.
  EXPECT_EQ(txt(16).text(), "");
}

TEST_F(Commercial, VerticalLimitByLocationInBothUnits) {
  granvik("Above");
  // With the unit above, 120 ft allows 50 ft of lift, so 55 is cleared.
  entries("120", "55");
  EXPECT_EQ(messages().back(),
            "You cannot exceed 50 feet in vertical change with a total linear length of 120");
  EXPECT_EQ(f->calD[2].text(), "");
  EXPECT_EQ(d().maxVerticalFt, 50);

  units(true);
  granvik("Below");
  ports.messages.clear();
  f->calD[1].userType("30.48");  // 100 ft: 47.27 - 18 = 29.27, limit 29
  f->calD[2].userType("9.5");    // 31.2 ft
  EXPECT_EQ(messages().back(),
            "You cannot exceed 9 meters in vertical change with a total linear length of 30 "
            "meters");
  // The limit is kept in feet even when the entries are metric.
  EXPECT_EQ(d().maxVerticalFt, 29);
  EXPECT_EQ(f->calD[2].text(), "");
}

TEST_F(Commercial, MetricLengthOverTheLimit) {
  units(true);
  granvik("Above");
  entries("46", "3");  // 150.9 ft
  calculate();
  ASSERT_GE(messages().size(), 2u);
  // The second message is the one from the commercial limits, in metres.
  EXPECT_EQ(messages()[1], "Maximum line length is 45.72 meters.");
}

}  // namespace
}  // namespace tubrix::test

namespace tubrix::test {
namespace {

TEST_F(DesignTemperature, ALimitThatIsNoNumberEndsTheCheckInTheErrorLog) {
  choose(true, "Below");
  // An empty limit is not a number, so the check fails inside verEntry.
  d().summerMaxLength = "";
  f->calD[1].setTextQuiet("60");
  VerEntry(*f);
  ASSERT_FALSE(ports.messages.empty());
  EXPECT_EQ(ports.messages.back().title, "Error");
  EXPECT_NE(ports.messages.back().text.find("verEntry"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(dir.file("error.log")));
  // The error ends the check before anything is cleared, so the 60 typed stays.
  EXPECT_EQ(f->calD[1].text(), "60");
}

TEST_F(SizingTest, AMissingModelDatabaseEndsCalculateInTheErrorLog) {
  model("AC", "Velmar Calora AC", "VCC40-K2");
  location("Below");
  entries("50", "10");
  // The database is removed only after the setup, so the model and the entries are accepted and
  // only Calculate meets the missing file.
  std::filesystem::remove(dir.file("modelmatrix.mdb"));
  calculate();
  ASSERT_FALSE(ports.messages.empty());
  EXPECT_EQ(ports.messages.back().title, "Error");
  EXPECT_TRUE(std::filesystem::exists(dir.file("error.log")));
  // Calculate ends at the error, so txt(7) is never filled.
  EXPECT_EQ(txt(7).text(), "");
}

}  // namespace
}  // namespace tubrix::test
