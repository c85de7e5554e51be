// Recommended liquid and vapor lines: every tonnage row of both refrigerants,
// from one total equivalent length for all sizes, with the drops worked out
// by hand from the coefficients.
#include <gtest/gtest.h>

#include "sizing/steps.h"
#include "sizing_fixture.h"

namespace tubrix::test {
namespace {

using sizing::LiquidStep;
using sizing::VaporStep;

struct LiquidCase {
  const char* refrigerant;
  const char* tons;
  float total;
  const char* size;  // txtin(5)
  const char* drop;  // txtin(8)
  bool fallback;     // "PSI Drop is higher than recommended" in red
};

void PrintTo(const LiquidCase& c, std::ostream* os) {
  *os << "R" << c.refrigerant << " " << c.tons << " tons, " << c.total << " ft";
}

class LiquidRows : public SizingTest, public ::testing::WithParamInterface<LiquidCase> {};

TEST_P(LiquidRows, FirstCandidateWithinTheLimitOrTheFallbackDrop) {
  const LiquidCase& c = GetParam();
  d().selectByModel = kFalse;
  d().unitLocation = 1;
  d().unitType = "AC";
  figures(c.refrigerant, c.tons, c.total);
  ASSERT_TRUE(LiquidStep(*f));
  EXPECT_EQ(txt(5).text(), c.size);
  EXPECT_EQ(txt(8).text(), c.drop);
  if (c.fallback) {
    EXPECT_EQ(f->txtcomment.text(), "PSI Drop is higher than recommended");
    EXPECT_EQ(f->txtcomment.back(), colours::kRed);
  } else {
    EXPECT_EQ(f->txtcomment.text(), "");
  }
}

INSTANTIATE_TEST_SUITE_P(R22, LiquidRows,
                         ::testing::Values(
                             // 1/4 (14.5), 5/16 (3.83); fallback 5/16
                             LiquidCase{"22", "1.0", 200, "1/4 in", "29.0", false},
                             LiquidCase{"22", "1.0", 300, "5/16 in", "11.5", false},
                             LiquidCase{"22", "1.0", 1000, "", "38.3", true},
                             // 1/4 (30.1), 5/16 (7.9), 3/8 (2.9); fallback 5/16
                             LiquidCase{"22", "1.5", 100, "1/4 in", "30.1", false},
                             LiquidCase{"22", "1.5", 200, "5/16 in", "15.8", false},
                             LiquidCase{"22", "1.5", 500, "3/8 in", "14.5", false},
                             LiquidCase{"22", "1.5", 1500, "", "118.5", true},
                             // 5/16 (13.26), 3/8 (4.66)
                             LiquidCase{"22", "2.0", 50, "5/16 in", "6.6", false},
                             LiquidCase{"22", "2.0", 300, "3/8 in", "14.0", false},
                             LiquidCase{"22", "2.0", 800, "", "37.3", true},
                             // 5/16 (19.85), 3/8 (6.96)
                             LiquidCase{"22", "2.5", 150, "5/16 in", "29.8", false},
                             LiquidCase{"22", "2.5", 200, "3/8 in", "13.9", false},
                             // 3/8 (9.67), 1/2 (1.98)
                             LiquidCase{"22", "3.0", 300, "3/8 in", "29.0", false},
                             LiquidCase{"22", "3.0", 400, "1/2 in", "7.9", false},
                             LiquidCase{"22", "3.0", 2000, "", "39.6", true},
                             // 3/8 (12.78), 1/2 (2.69)
                             LiquidCase{"22", "3.5", 200, "3/8 in", "25.6", false},
                             LiquidCase{"22", "3.5", 300, "1/2 in", "8.1", false},
                             // 3/8 (16.28), 1/2 (3.32)
                             LiquidCase{"22", "4.0", 200, "3/8 in", "32.6", false},
                             LiquidCase{"22", "4.0", 250, "1/2 in", "8.3", false},
                             // 3/8 (24.46), 1/2 (4.96)
                             LiquidCase{"22", "5.0", 100, "3/8 in", "24.5", false},
                             LiquidCase{"22", "5.0", 150, "1/2 in", "7.4", false},
                             // 3/8 (34.16), 1/2 (6.9), 5/8 (2.09); fallback 5/8
                             LiquidCase{"22", "6.0", 100, "3/8 in", "34.2", false},
                             LiquidCase{"22", "6.0", 200, "1/2 in", "13.8", false},
                             LiquidCase{"22", "6.0", 600, "5/8 in", "12.5", false},
                             LiquidCase{"22", "6.0", 2000, "", "41.8", true},
                             // 1/2 (10.35), 5/8 (3.13)
                             LiquidCase{"22", "7.5", 250, "1/2 in", "25.9", false},
                             LiquidCase{"22", "7.5", 400, "5/8 in", "12.5", false},
                             // 1/2 (17.51), 5/8 (5.27)
                             LiquidCase{"22", "10.0", 150, "1/2 in", "26.3", false},
                             LiquidCase{"22", "10.0", 200, "5/8 in", "10.5", false},
                             // 5/8 (11), 3/4 (4.2); fallback 3/4
                             LiquidCase{"22", "15.0", 300, "5/8 in", "33.0", false},
                             LiquidCase{"22", "15.0", 400, "3/4 in", "16.8", false},
                             LiquidCase{"22", "15.0", 1000, "", "42.0", true},
                             // A tonnage outside the table shows nothing.
                             LiquidCase{"22", "12.5", 100, "", "", false}));

INSTANTIATE_TEST_SUITE_P(
    R410A, LiquidRows,
    ::testing::Values(LiquidCase{"410a", "1.0", 200, "1/4 in", "45.2", false},
                      LiquidCase{"410a", "1.0", 300, "5/16 in", "17.7", false},
                      LiquidCase{"410a", "1.0", 1000, "", "59.0", true},
                      LiquidCase{"410a", "1.5", 100, "1/4 in", "31.4", false},
                      LiquidCase{"410a", "1.5", 200, "5/16 in", "16.4", false},
                      LiquidCase{"410a", "1.5", 1000, "3/8 in", "29.0", false},
                      LiquidCase{"410a", "1.5", 2000, "", "164.0", true},
                      LiquidCase{"410a", "2.0", 50, "1/4 in", "38.5", false},
                      LiquidCase{"410a", "2.0", 100, "5/16 in", "13.8", false},
                      LiquidCase{"410a", "2.0", 400, "3/8 in", "19.2", false},
                      LiquidCase{"410a", "2.0", 1100, "", "52.8", true},
                      LiquidCase{"410a", "2.5", 200, "5/16 in", "41.4", false},
                      LiquidCase{"410a", "2.5", 300, "3/8 in", "21.6", false},
                      LiquidCase{"410a", "3.0", 100, "5/16 in", "28.9", false},
                      LiquidCase{"410a", "3.0", 200, "3/8 in", "20.2", false},
                      LiquidCase{"410a", "3.5", 100, "5/16 in", "38.4", false},
                      LiquidCase{"410a", "3.5", 200, "3/8 in", "26.6", false},
                      LiquidCase{"410a", "3.5", 400, "1/2 in", "10.8", false},
                      LiquidCase{"410a", "3.5", 2000, "", "54.0", true},
                      LiquidCase{"410a", "4.0", 200, "3/8 in", "34.0", false},
                      LiquidCase{"410a", "4.0", 300, "1/2 in", "10.2", false},
                      // 4.0 tons falls back on the last candidate's drop and size.
                      LiquidCase{"410a", "4.0", 1500, "1/2 in", "51.0", true},
                      LiquidCase{"410a", "5.0", 100, "3/8 in", "25.7", false},
                      LiquidCase{"410a", "5.0", 200, "1/2 in", "10.4", false},
                      LiquidCase{"410a", "6.0", 500, "1/2 in", "36.0", false},
                      LiquidCase{"410a", "6.0", 700, "5/8 in", "15.4", false},
                      LiquidCase{"410a", "7.5", 400, "1/2 in", "43.2", false},
                      LiquidCase{"410a", "7.5", 500, "5/8 in", "16.5", false},
                      LiquidCase{"410a", "10.0", 200, "1/2 in", "36.8", false},
                      LiquidCase{"410a", "10.0", 300, "5/8 in", "16.5", false},
                      LiquidCase{"410a", "15.0", 400, "5/8 in", "46.4", false},
                      LiquidCase{"410a", "15.0", 500, "3/4 in", "22.0", false},
                      LiquidCase{"410a", "15.0", 1200, "", "52.8", true}));

// ------------------------------------------------------------ liquid details

TEST_F(SizingTest, LiquidLimitsThirtyFiveQualifiesFiftyDoesNot) {
  d().selectByModel = kFalse;
  d().unitLocation = 1;
  d().unitType = "AC";
  // Lift alone: 70 ft x 0.5 = 35.0 exactly on every R-22 size.
  figures("22", "1.0", 0, 70);
  LiquidStep(*f);
  EXPECT_EQ(txt(5).text(), "1/4 in");
  EXPECT_EQ(txt(8).text(), "35.0");
  // R-410A 15 tons: 100 ft x 0.5 = 50.0 on both sizes; neither qualifies.
  figures("410a", "15.0", 0, 100);
  LiquidStep(*f);
  EXPECT_EQ(txt(5).text(), "");
  EXPECT_EQ(txt(8).text(), "50.0");
  EXPECT_EQ(f->txtcomment.back(), colours::kRed);
}

TEST_F(SizingTest, R22LiquidStoresTheSizesAlsoEvaluatedAndSetsItsButtons) {
  d().selectByModel = kFalse;
  d().unitLocation = 1;
  d().unitType = "AC";
  figures("22", "2.0", 50);
  for (int p = 1; p <= 9; ++p) f->optliq[p].setEnabled(false);
  LiquidStep(*f);
  EXPECT_EQ(d().liquidDropAt(1), 30.0f);  // 1/4 in: 0.5 x 60, never recommended
  EXPECT_EQ(d().liquidDropAt(6), static_cast<float>(static_cast<double>(0.5f) * 0.14));
  EXPECT_TRUE(f->optliq[2].enabled());
  EXPECT_TRUE(f->optliq[3].enabled());
  EXPECT_FALSE(f->optliq[1].enabled());

  // 4 tons: the 7/8 in figure is taken on the 1 1/8 in equivalent length.
  figures("22", "4.0", 100);
  d().totalEqLengthFt[7] = 300;
  LiquidStep(*f);
  EXPECT_EQ(d().liquidDropAt(7), static_cast<float>(static_cast<double>(3.0f) * 0.17));
}

TEST_F(SizingTest, R22DualCompressorsLeaveOutTheHalfInchLine) {
  d().selectByModel = kFalse;
  d().unitLocation = 1;
  d().unitType = "AC";
  d().dualCompressorResidential = 1;
  // 3.0 tons, 3/8 in drop 40 (total 413.65 is not whole; 400 gives 38.68).
  figures("22", "3.0", 400);
  LiquidStep(*f);
  EXPECT_EQ(txt(5).text(), "");
  EXPECT_EQ(txt(8).text(), "38.7");
  EXPECT_EQ(f->txtcomment.text(), "PSI Drop is higher than recommended");
  EXPECT_FALSE(f->optliq[4].enabled());
  EXPECT_TRUE(f->optliq[3].enabled());
  EXPECT_EQ(d().liquidDropAt(4), static_cast<float>(static_cast<double>(4.0f) * 1.98));
  // The other rows are not affected.
  figures("22", "3.5", 300);
  LiquidStep(*f);
  EXPECT_EQ(txt(5).text(), "1/2 in");
}

TEST_F(SizingTest, LiftEntersEveryLiquidDrop) {
  d().selectByModel = kFalse;
  d().unitLocation = 1;
  d().unitType = "AC";
  figures("22", "2.0", 50, 30);  // below, 30 ft: +15 psi
  LiquidStep(*f);
  EXPECT_EQ(txt(8).text(), "21.6");
  figures("410a", "6.0", 100, -40);  // above: -17.2 on 1/2 in
  LiquidStep(*f);
  EXPECT_EQ(txt(5).text(), "1/2 in");
  EXPECT_EQ(txt(8).text(), "-10.0");  // 7.2 - 17.2
  EXPECT_EQ(d().liquidDropAt(5), static_cast<float>(static_cast<double>(1.0f) * 2.2 - 20));
}

// ------------------------------------------------------------ R-410A ranges

TEST_F(SizingTest, ModelRangeDecidesWhichLiquidSizesAreEvaluated) {
  d().selectByModel = kTrue;
  d().unitLocation = 1;
  d().unitType = "AC";
  d().allowedLiquidSizes.fill("No");
  d().allowedLiquidSizes[2] = "Yes";  // 3/8 only
  figures("410a", "2.5", 100);
  d().liquidDropAt(2) = 99;  // a figure of an earlier calculation
  LiquidStep(*f);
  EXPECT_EQ(txt(5).text(), "3/8 in");
  EXPECT_EQ(txt(8).text(), "7.2");
  EXPECT_EQ(d().liquidDropAt(2), 99.0f);  // 5/16 in was not evaluated
  EXPECT_FALSE(sizing::sizingState(*app).liquidCurrent[1]);

  // 4.0 tons with only 3/8 in allowed and its drop above 50: the fallback
  // shows that size.
  figures("410a", "4.0", 300);
  LiquidStep(*f);
  EXPECT_EQ(txt(5).text(), "3/8 in");
  EXPECT_EQ(txt(8).text(), "51.0");

  // A fallback size outside the range has no figure of this run to show.
  d().allowedLiquidSizes.fill("No");
  d().allowedLiquidSizes[1] = "Yes";  // 5/16 only, 3.5 tons falls back on 1/2
  figures("410a", "3.5", 200);
  LiquidStep(*f);
  EXPECT_EQ(txt(5).text(), "");
  EXPECT_EQ(txt(8).text(), "");
  EXPECT_EQ(f->txtcomment.text(), "PSI Drop is higher than recommended");
}

TEST_F(SizingTest, FourTonsTwoStepWithoutALiquidLineEndsWithNA) {
  d().selectByModel = kFalse;
  d().unitLocation = 1;
  d().unitType = "AC";
  d().scroll2Step = kTrue;
  figures("410a", "4.0", 1500);
  EXPECT_FALSE(LiquidStep(*f));
  EXPECT_EQ(txt(5).text(), "NA");
  EXPECT_EQ(txt(8).text(), "NA");
  // By model the same system falls back instead.
  d().selectByModel = kTrue;
  d().allowedLiquidSizes.fill("Yes");
  figures("410a", "4.0", 1500);
  EXPECT_TRUE(LiquidStep(*f));
  EXPECT_EQ(txt(5).text(), "1/2 in");
}

// ---------------------------------------------------------------- subcooler

struct SubcoolerCase {
  const char* refrigerant;
  const char* tons;
  float total;
  const char* size;
  const char* drop;
  const char* capTube;
  bool fallbackComment;  // the red comment of the fallback stays
};

class LiquidSubcooler : public SizingTest, public ::testing::WithParamInterface<SubcoolerCase> {};

TEST_P(LiquidSubcooler, HeatPumpAboveGetsTheSubcoolerLine) {
  const SubcoolerCase& c = GetParam();
  d().selectByModel = kFalse;
  d().unitLocation = 2;
  d().unitType = "HP";
  figures(c.refrigerant, c.tons, c.total);
  LiquidStep(*f);
  EXPECT_EQ(txt(5).text(), c.size);
  EXPECT_EQ(txt(8).text(), c.drop);
  EXPECT_EQ(d().subcoolerNote, "Subcooler Required!");
  EXPECT_EQ(d().capTubeLabel, "Cap Tube Size = ");
  EXPECT_EQ(d().capTubeSize, c.capTube);
  EXPECT_EQ(f->txtcomment.text(), c.fallbackComment ? "PSI Drop is higher than recommended" : "");

  // The same line for an air conditioner: no subcooler.
  d().unitType = "AC";
  figures(c.refrigerant, c.tons, c.total);
  LiquidStep(*f);
  EXPECT_EQ(d().subcoolerNote, "");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LiquidSubcooler,
    ::testing::Values(
        // R-22 1.0 ton: 5/16 at 38.3 triggers; the subcooler goes with 1/4 in at 145
        // (load 0.0971428 x 110 x 180 = 1923.3 -> band 1), after the fallback.
        SubcoolerCase{"22", "1.0", 1000, "1/4 in", "145.0", "30\" x .042\"", true},
        // R-22 10 tons: 5/8 at 52.7; the 1/2 in at 175.1 (excess 140.1 x 0.0971428 x 1800
        // = 24497.6 -> band 5).
        SubcoolerCase{"22", "10.0", 1000, "1/2 in", "175.1", " (2) - 32\" x .080\"", true},
        // R-410A 2.0 tons, before the fallback: 3/8 at 52.8; 5/16 at 151.8
        // (0.09 x 101.8 x 360 = 3298.3 -> band 1), no fallback comment.
        SubcoolerCase{"410a", "2.0", 1100, "5/16 in", "151.8", "30\" x .042\"", false},
        // R-410A 1.5 tons: 3/8 at 52.2 triggers; the subcooler goes with 5/16 in at 147.6.
        SubcoolerCase{"410a", "1.5", 1800, "5/16 in", "147.6", "30\" x .042\"", false},
        // R-410A 5.0 tons: 1/2 in (12.5) is recommended, 3/8 at 61.7 still brings
        // the subcooler on 3/8 in.
        SubcoolerCase{"410a", "5.0", 240, "3/8 in", "61.7", "30\" x .042\"", false},
        // R-410A 4.0 tons: nothing qualifies; fallback and subcooler on the last size.
        SubcoolerCase{"410a", "4.0", 1500, "1/2 in", "51.0", "30\" x .042\"", true},
        // R-410A 6.0 tons, after the fallback: 5/8 at 55, 1/2 at 180.
        SubcoolerCase{"410a", "6.0", 2500, "1/2 in", "180.0", "20\" x .064\"", true}));

struct NoSubcoolerSizeCase {
  const char* tons;
  float total;
  std::vector<int> range;  // liquid positions of the model's range
  const char* size;
  const char* drop;
  bool bandWhenInRange;  // the subcooler size's load falls in a band
};

void PrintTo(const NoSubcoolerSizeCase& c, std::ostream* os) { *os << c.tons << " tons"; }

class SubcoolerSizeOutsideTheRange : public SizingTest,
                                     public ::testing::WithParamInterface<NoSubcoolerSizeCase> {};

TEST_P(SubcoolerSizeOutsideTheRange, FallbackDisplayWithItsSizeInRed) {
  // A heat pump above whose subcooler would go with a size the model's range
  // leaves out: no subcooler can be named, so the line shows as it falls back.
  const NoSubcoolerSizeCase& c = GetParam();
  d().selectByModel = kTrue;
  d().unitLocation = 2;
  d().unitType = "HP";
  d().allowedLiquidSizes.fill("No");
  for (int p : c.range) d().allowedLiquidSizes[static_cast<size_t>(p - 1)] = "Yes";
  figures("410a", c.tons, c.total);
  ASSERT_TRUE(LiquidStep(*f));
  sizing::Warnings(*f);
  EXPECT_EQ(txt(5).text(), c.size);
  EXPECT_EQ(txt(8).text(), c.drop);
  EXPECT_EQ(txt(5).back(), colours::kRed);
  EXPECT_EQ(txt(8).back(), colours::kRed);
  EXPECT_EQ(f->txtcomment.text(), "PSI Drop is higher than recommended");
  EXPECT_EQ(f->txtcomment.back(), colours::kRed);
  EXPECT_EQ(d().subcoolerNote, "");
  sizing::AccessoryList(*f);
  EXPECT_EQ(f->rtboptions.text().find("Subcooler"), std::string::npos);

  // With the subcooler size in the range the subcooler is named as before.
  if (!c.bandWhenInRange) return;
  d().allowedLiquidSizes.fill("Yes");
  figures("410a", c.tons, c.total);
  LiquidStep(*f);
  sizing::Warnings(*f);
  EXPECT_EQ(d().subcoolerNote, "Subcooler Required!");
  EXPECT_EQ(f->txtcomment.text(), "Please Note Subcooler requirement!");
  EXPECT_EQ(txt(5).back(), colours::kYellow);
}

INSTANTIATE_TEST_SUITE_P(
    R410A, SubcoolerSizeOutsideTheRange,
    ::testing::Values(
        // 3/8 in triggers and is the fallback; the subcooler would go with 5/16 in.
        NoSubcoolerSizeCase{"2.0", 1250, {3, 4}, "3/8 in", "60.0", true},  // 12.5 x 4.8
        NoSubcoolerSizeCase{"2.5", 1000, {3}, "3/8 in", "72.0", true},     // 10 x 7.2
        NoSubcoolerSizeCase{"3.0", 600, {3, 4}, "3/8 in", "60.6", true},   // 6 x 10.1
        // 3/8 in (266) triggers; 1/2 in (54) is the fallback. (5/16 in at 768
        // would be beyond the last band.)
        NoSubcoolerSizeCase{"3.5", 2000, {3, 4}, "1/2 in", "54.0", false},
        // After the fallback: 5/8 in triggers; the subcooler would go with 1/2 in.
        NoSubcoolerSizeCase{"6.0", 2500, {5}, "5/8 in", "55.0", true}));  // 25 x 2.2

TEST_F(SizingTest, SubcoolerBeyondTheLastBandKeepsTheFallback) {
  d().selectByModel = kFalse;
  d().unitLocation = 2;
  d().unitType = "HP";
  // R-22 10 tons: 1/2 in at 220 psi gives a load of 32348.6, beyond band 5.
  figures("22", "10.0", 1000);
  d().totalEqLengthFt.fill(1000);
  // 5/8: 52.7 triggers; the 1/2 in total for a drop of about 220:
  for (int s = 0; s <= 3; ++s) d().totalEqLengthFt[s] = 1257;  // 1/2: 220.1
  LiquidStep(*f);
  EXPECT_EQ(d().subcoolerNote, "");
  EXPECT_EQ(d().capTubeSize, "");
  EXPECT_EQ(txt(5).text(), "");
  EXPECT_EQ(txt(8).text(), "52.7");

  // R-410A before the fallback: the fallback still shows when no band holds the load.
  figures("410a", "1.0", 12000);  // 5/16 at 708; 1/4 at 2712: load 16.2 x 2662 > 38400
  LiquidStep(*f);
  EXPECT_EQ(d().subcoolerNote, "");
  EXPECT_EQ(txt(8).text(), "708.0");
  EXPECT_EQ(f->txtcomment.text(), "PSI Drop is higher than recommended");
}

// -------------------------------------------------------------------- vapor

struct VaporCase {
  const char* refrigerant;
  const char* tons;
  float total;
  const char* size;  // txtin(6)
  const char* drop;  // txtin(9)
  const char* loss;  // lblcap
};

void PrintTo(const VaporCase& c, std::ostream* os) {
  *os << "R" << c.refrigerant << " " << c.tons << " tons, " << c.total << " ft";
}

class VaporRows : public SizingTest, public ::testing::WithParamInterface<VaporCase> {};

TEST_P(VaporRows, FirstCandidateWithinTheLimitOrTheLastShown) {
  const VaporCase& c = GetParam();
  d().selectByModel = kFalse;
  figures(c.refrigerant, c.tons, c.total, 0, 36000);
  VaporStep(*f);
  EXPECT_EQ(txt(6).text(), c.size);
  EXPECT_EQ(txt(9).text(), c.drop);
  EXPECT_EQ(f->lblcap.text(), c.loss);
}

INSTANTIATE_TEST_SUITE_P(
    R22, VaporRows,
    ::testing::Values(
        // One: 1/2 (11.7), 5/8 (2.2). Loss = 36000 x ((T - 25) / 100 x k) x 0.01.
        VaporCase{"22", "1.0", 25, "1/2 in", "2.9", ""},
        VaporCase{"22", "1.0", 100, "5/8 in", "2.2", "594"},
        VaporCase{"22", "1.0", 200, "5/8 in", "4.4", "1386"},
        // 1.5 tons: 5/8 (4.7), 3/4 (1.8)
        VaporCase{"22", "1.5", 50, "5/8 in", "2.4", "423"},
        VaporCase{"22", "1.5", 100, "3/4 in", "1.8", "486"},
        // Two: a drop of 3.0 exactly qualifies.
        VaporCase{"22", "2.0", 100, "3/4 in", "3.0", "810"},
        VaporCase{"22", "2.0", 200, "7/8 in", "2.6", "819"},
        // Twohalf: shorter than the rated length, a negative loss.
        VaporCase{"22", "2.5", 20, "5/8 in", "2.5", "-229"},
        VaporCase{"22", "2.5", 100, "7/8 in", "2.0", "540"},
        VaporCase{"22", "3.0", 100, "7/8 in", "2.8", "756"},
        VaporCase{"22", "3.5", 100, "1 1/8 in", "1.0", "270"},
        // Four: 3/4 in qualifies only below 3.
        VaporCase{"22", "4.0", 26, "3/4 in", "3.0", "41"},
        VaporCase{"22", "4.0", 27, "7/8 in", "1.3", "35"},
        // Five: 1 3/8 in counts the excess only, at 60000 BTUH.
        VaporCase{"22", "5.0", 30, "7/8 in", "2.3", "135"},
        VaporCase{"22", "5.0", 100, "1 1/8 in", "2.0", "540"},
        VaporCase{"22", "5.0", 200, "1 3/8 in", "1.2", "735"},
        VaporCase{"22", "5.0", 600, "1 3/8 in", "4.0", "2415"},
        VaporCase{"22", "6.0", 100, "1 1/8 in", "2.8", "756"},
        VaporCase{"22", "7.5", 100, "1 3/8 in", "1.5", "405"},
        VaporCase{"22", "10.0", 200, "1 5/8 in", "2.2", "693"}));

INSTANTIATE_TEST_SUITE_P(R410A, VaporRows,
                         ::testing::Values(
                             // Loss = 36000 x ((T - 25) / 100 x k) x 0.006.
                             VaporCase{"410a", "1.0", 100, "1/2 in", "5.0", "810"},
                             VaporCase{"410a", "1.0", 200, "5/8 in", "3.0", "567"},
                             VaporCase{"410a", "1.0", 1100, "NA", "16.5", "3483"},
                             VaporCase{"410a", "1.5", 100, "5/8 in", "3.1", "502"},
                             VaporCase{"410a", "1.5", 2000, "NA", "24.0", "5119"},
                             VaporCase{"410a", "2.0", 100, "3/4 in", "2.0", "324"},
                             VaporCase{"410a", "2.0", 2000, "NA", "18.0", "3839"},
                             VaporCase{"410a", "2.5", 100, "3/4 in", "3.0", "486"},
                             VaporCase{"410a", "3.0", 100, "3/4 in", "4.3", "697"},
                             VaporCase{"410a", "3.0", 300, "7/8 in", "5.7", "1129"},
                             VaporCase{"410a", "3.5", 50, "3/4 in", "2.9", "313"},
                             // 3.5 tons: "NA" with the 7/8 in drop and no capacity loss.
                             VaporCase{"410a", "3.5", 1000, "NA", "25.0", ""},
                             VaporCase{"410a", "4.0", 100, "7/8 in", "3.2", "518"},
                             VaporCase{"410a", "5.0", 100, "7/8 in", "4.9", "794"},
                             VaporCase{"410a", "5.0", 200, "1 1/8 in", "2.6", "491"},
                             VaporCase{"410a", "5.0", 2000, "NA", "26.0", "5546"},
                             // 6 tons and above show the last size when nothing qualifies.
                             VaporCase{"410a", "6.0", 100, "1 1/8 in", "1.8", "292"},
                             VaporCase{"410a", "6.0", 1000, "1 1/8 in", "18.0", "3791"},
                             VaporCase{"410a", "7.5", 100, "1 1/8 in", "2.8", "454"},
                             VaporCase{"410a", "7.5", 2000, "1 3/8 in", "20.0", "4266"},
                             VaporCase{"410a", "10.0", 100, "1 1/8 in", "4.9", "794"},
                             VaporCase{"410a", "15.0", 200, "1 3/8 in", "7.4", "1399"},
                             VaporCase{"410a", "15.0", 500, "1 3/8 in", "18.5", "3796"}));

TEST_F(SizingTest, R22SelectorsSetTheirButtons) {
  d().selectByModel = kFalse;
  struct Row {
    const char* tons;
    std::vector<int> enabled, disabled;
  } rows[] = {
      {"1.0", {2, 3}, {1, 4, 5, 6, 7, 8, 9}}, {"2.5", {3, 4, 5}, {2, 6, 7, 8, 9}},
      {"5.0", {5, 6}, {1, 2, 3, 4, 7, 8, 9}}, {"6.0", {4, 5}, {1, 2, 3, 6}},
      {"7.5", {4, 5, 6}, {1, 2, 3}},
  };
  for (const Row& r : rows) {
    for (int p = 1; p <= 9; ++p) f->optsuct[p].setEnabled(p % 2 == 0);
    figures("22", r.tons, 100);
    VaporStep(*f);
    for (int p : r.enabled) EXPECT_TRUE(f->optsuct[p].enabled()) << r.tons << " " << p;
    for (int p : r.disabled) EXPECT_FALSE(f->optsuct[p].enabled()) << r.tons << " " << p;
  }
  // 2.5 tons leaves 3/8 in as it was.
  f->optsuct[1].setEnabled(true);
  figures("22", "2.5", 100);
  VaporStep(*f);
  EXPECT_TRUE(f->optsuct[1].enabled());
}

TEST_F(SizingTest, R22FiveTonsWithTwoCompressorsTakesOneAndOneEighthFarOverItsLimit) {
  d().selectByModel = kFalse;
  d().dualCompressorResidential = 1;
  figures("22", "5.0", 400);  // 7/8 at 30, 1 1/8 at 8.0 > 7
  VaporStep(*f);
  EXPECT_EQ(txt(6).text(), "1 1/8 in");
  EXPECT_EQ(txt(9).text(), "8.0");
  d().dualCompressorResidential = 0;
  figures("22", "5.0", 400);  // 1 3/8: 3.75 x 0.7 = 2.625
  VaporStep(*f);
  EXPECT_EQ(txt(6).text(), "1 3/8 in");
  EXPECT_EQ(txt(9).text(), "2.6");
  EXPECT_EQ(d().capacityLossAt(7), vb::str(static_cast<double>(2.625f) * 0.01 * 60000));
}

TEST_F(SizingTest, R22TenTonsManifoldedEndsAtOneAndThreeEighths) {
  d().selectByModel = kFalse;
  d().manifolded = 1;
  figures("22", "10.0", 200);
  d().vaporDropAt(8) = 42;
  VaporStep(*f);
  EXPECT_EQ(txt(6).text(), "1 3/8 in");
  EXPECT_EQ(txt(9).text(), "5.2");
  EXPECT_EQ(d().vaporDropAt(8), 42.0f);
  EXPECT_FALSE(f->optsuct[6].enabled());
  d().manifolded = 0;
  figures("22", "10.0", 200);
  VaporStep(*f);
  EXPECT_EQ(txt(6).text(), "1 5/8 in");
  EXPECT_TRUE(f->optsuct[6].enabled());
}

TEST_F(SizingTest, R22FifteenTonsOnlyFillsTheCommercialVaporDrop) {
  d().selectByModel = kFalse;
  figures("22", "15.0", 100);
  VaporStep(*f);
  EXPECT_EQ(txt(16).text(), "2.3");
  EXPECT_EQ(txt(6).text(), "");
  EXPECT_EQ(txt(9).text(), "");
}

// A model whose range allows every size, so only its rule columns matter.
static void everySizeModel(SystemDesign& d) {
  d.selectByModel = kTrue;
  d.allowedLiquidSizes.fill("Yes");
  d.allowedVaporSizes.fill("Yes");
}

TEST_F(SizingTest, R410ViolateRulesShowsTheLargestAllowedCandidate) {
  everySizeModel(d());
  d().violateRules = kTrue;
  figures("410a", "2.0", 100);
  VaporStep(*f);
  EXPECT_EQ(txt(6).text(), "7/8 in");
  EXPECT_EQ(txt(9).text(), ".9");
  // R-410A, 1 ton: 5/8 in only within its 15 psi, also under violate_rules.
  figures("410a", "1.0", 1100);
  VaporStep(*f);
  EXPECT_EQ(txt(6).text(), "1/2 in");
  EXPECT_EQ(txt(9).text(), "55.0");
  figures("410a", "1.0", 200);
  VaporStep(*f);
  EXPECT_EQ(txt(6).text(), "5/8 in");
  // R-410A, 5 tons: 1 1/8 in qualifies by violate_rules and always ends the search.
  figures("410a", "5.0", 1500);
  VaporStep(*f);
  EXPECT_EQ(txt(6).text(), "1 1/8 in");
  EXPECT_EQ(txt(9).text(), "19.5");
}

TEST_F(SizingTest, ModelRuleColumnsDoNotCarryOverToAManualDesign) {
  // The columns of a model looked at earlier stay in the record; a unit
  // described by hand is sized by the plain rules.
  d().selectByModel = kFalse;
  d().violateRules = kTrue;
  d().otherTables = "Variable Speed";
  figures("410a", "2.0", 200);  // 5/8 at 10.8 is over its limit: 3/4 in
  VaporStep(*f);
  EXPECT_EQ(txt(6).text(), "3/4 in");
}

TEST_F(SizingTest, R410VariableSpeedShowsTheFirstAllowedCandidate) {
  everySizeModel(d());
  d().otherTables = "Variable Speed";
  figures("410a", "2.0", 200);  // 5/8 at 10.8 over its limit
  VaporStep(*f);
  EXPECT_EQ(txt(6).text(), "5/8 in");
  EXPECT_EQ(txt(9).text(), "10.8");
  // R-410A, 1 ton has no Variable Speed rule for 1/2 in.
  figures("410a", "1.0", 200);
  VaporStep(*f);
  EXPECT_EQ(txt(6).text(), "5/8 in");
  // R-410A, 2.5 tons: 7/8 in is allowed for Variable Speed but qualifies by its limit only.
  d().selectByModel = kTrue;
  d().allowedVaporSizes.fill("No");
  figures("410a", "2.5", 2000);
  VaporStep(*f);
  EXPECT_EQ(txt(6).text(), "NA");
  EXPECT_EQ(txt(9).text(), "26.0");
  figures("410a", "2.5", 100);
  VaporStep(*f);
  EXPECT_EQ(txt(6).text(), "7/8 in");
}

TEST_F(SizingTest, R410ModelRangeAndTheNAOfASizeOutsideIt) {
  d().selectByModel = kTrue;
  d().allowedVaporSizes.fill("No");
  d().allowedVaporSizes[3] = "Yes";  // 3/4
  d().allowedVaporSizes[4] = "Yes";  // 7/8
  figures("410a", "2.0", 100);
  VaporStep(*f);
  EXPECT_EQ(txt(6).text(), "3/4 in");
  EXPECT_FALSE(sizing::sizingState(*app).vaporCurrent[2]);

  // Only 5/8 in allowed, over its limit: "NA" and no figure of another run.
  d().allowedVaporSizes.fill("No");
  d().allowedVaporSizes[2] = "Yes";
  figures("410a", "2.0", 2000);
  txt(9).setText("4.2");
  f->lblcap.setText("123");
  VaporStep(*f);
  EXPECT_EQ(txt(6).text(), "NA");
  EXPECT_EQ(txt(9).text(), "");
  EXPECT_EQ(f->lblcap.text(), "");
  // Six tons and above do not look at the range.
  figures("410a", "6.0", 100);
  VaporStep(*f);
  EXPECT_EQ(txt(6).text(), "1 1/8 in");
}

}  // namespace
}  // namespace tubrix::test
