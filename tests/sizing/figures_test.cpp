// The arithmetic under the sizing steps: equivalent lengths, drops, capacity
// loss, charge per size, the subcooler cap tube and the commercial limits.
#include "sizing/figures.h"

#include <gtest/gtest.h>

#include "app/units.h"
#include "sizing/tables.h"

namespace tubrix::sizing {
namespace {

constexpr int k14 = 0, k12 = 3, k58 = 4, k34 = 5, k118 = 7, k258 = 11;

TEST(EquivalentLength, ElbowsPerSizeGroupAndWholeFeetHalvesToEven) {
  SystemDesign d;
  d.linearLengthFt = "47";
  computeEquivalentLengths(d, /*short*/ 2, /*long*/ 1);
  // 47 + 3.2 + 2 x 4.7 = 59.6 for every size up to 1/2 in; 47 + 3.9 + 11.4 = 62.3 at 5/8.
  for (int s = k14; s <= k12; ++s) EXPECT_EQ(d.totalEqLengthFt[s], 60.0f) << s;
  EXPECT_EQ(d.totalEqLengthFt[k58], 62.0f);
  // 47 + 4.5 + 2 x 6.5 = 64.5: the half goes to the even foot.
  EXPECT_EQ(d.totalEqLengthFt[k34], 64.0f);
}

TEST(EquivalentLength, HalvesGoToTheEvenFoot) {
  struct Case {
    const char* linear;
    float total;
  } cases[] = {{"62.5", 62}, {"63.5", 64}, {"0.5", 0}, {"1.5", 2}, {"62.49", 62}, {"62.51", 63}};
  for (const Case& c : cases) {
    SystemDesign d;
    d.linearLengthFt = c.linear;
    computeEquivalentLengths(d, 0, 0);
    EXPECT_EQ(d.totalEqLengthFt[k14], c.total) << c.linear;
    EXPECT_EQ(d.totalEqLengthFt[k258], c.total) << c.linear;
  }
}

TEST(EquivalentLength, CommercialLinesCountSixLongElbows) {
  SystemDesign d;
  d.linearLengthFt = "100";
  computeCommercialEquivalentLengths(d);
  EXPECT_EQ(d.totalEqLengthFt[k118], 111.0f);  // 100 + 11.4
  EXPECT_EQ(d.totalEqLengthFt[k12], 119.0f);   // 100 + 19.2
  EXPECT_FLOAT_EQ(d.fittingEqLengthFt[8], 24.6f);
}

TEST(Drops, FloatTotalTimesDoubleCoefficientStoredAsFloat) {
  // 2.0 tons R-22, 50 ft: 0.5 x 13.26 = 6.63, shown as 6.6.
  float drop = liquidDrop(50, 13.26, vb::Fixed(0.0), 0.5);
  EXPECT_EQ(drop, static_cast<float>(static_cast<double>(0.5f) * 13.26));
  EXPECT_EQ(vb::format(drop, "###.0"), "6.6");
  // Outdoor unit below, 30 ft: +15 psi of lift on every liquid size.
  EXPECT_EQ(vb::format(liquidDrop(50, 13.26, vb::Fixed(30.0), 0.5), "###.0"), "21.6");
  // R-410A air conditioner 40 ft below the outdoor unit: -17.2 psi on sizes up to 1/2 in.
  EXPECT_EQ(vb::format(liquidDrop(0, 13.8, vb::Fixed(-40.0), 0.43), "###.0"), "-17.2");
  EXPECT_EQ(vb::format(liquidDrop(0, 2.2, vb::Fixed(-40.0), 0.5), "###.0"), "-20.0");
  // A vapor drop of 3 exactly stays 3 (the limit of R-22 lines).
  EXPECT_EQ(vaporDrop(100, 3), 3.0f);
  EXPECT_EQ(vaporDrop(40, 8.1), static_cast<float>(static_cast<double>(0.4f) * 8.1));
}

TEST(Drops, CapacityLossOnTheExcessOverTheRatedLength) {
  vb::Fixed rated(25.0);
  // 3/4 in, 42 ft, 24000 BTUH, R-22: 24000 x (17 / 100 x 3) x 0.01 = 122.4.
  double loss = capacityLoss(24000, 42, rated, 3, 0.01);
  EXPECT_EQ(vb::str(loss), "122.4");
  EXPECT_EQ(vb::format(loss, "##########"), "122");
  // R-410A at 36000 BTUH, 45 ft, 11.7: 505.44, shown as 505.
  EXPECT_EQ(vb::format(capacityLoss(36000, 45, rated, 11.7, 0.006), "##########"), "505");
  // Shorter than the rated length: a negative loss with its sign.
  double negative = capacityLoss(24000, 20, rated, 3, 0.01);
  EXPECT_LT(negative, 0);
  EXPECT_EQ(vb::format(negative, "##########"), "-36");
}

TEST(SignedLift, ByLocationAndAlwaysPositiveForHeatPumps) {
  vb::Fixed keep(7.0);
  EXPECT_EQ(signedLift(1, "AC", 20, keep), vb::Fixed(20.0));
  EXPECT_EQ(signedLift(2, "AC", 20, keep), vb::Fixed(-20.0));
  EXPECT_EQ(signedLift(3, "AC", 20, keep), vb::Fixed(0.0));
  EXPECT_EQ(signedLift(2, "HP", 20, keep), vb::Fixed(20.0));
  EXPECT_EQ(signedLift(3, "HP", 20, keep), vb::Fixed(20.0));
  EXPECT_EQ(signedLift(0, "AC", 20, keep), keep);
  // Metres converted to feet keep four decimals.
  EXPECT_EQ(signedLift(1, "AC", 10 * units::kMetresToFeetResidential, keep).text(), "32.8083");
}

TEST(Charge, PerSizeBeyondFifteenFeetByRefrigerant) {
  SystemDesign d;
  d.refrigerant = "22";
  d.linearLengthFt = "65";
  computeChargePerSize(d);
  EXPECT_EQ(d.liquidChargeLbs[2], static_cast<float>(0.5 * 3.77));
  EXPECT_EQ(d.vaporChargeLbs.fixed34().text(), "0.185");
  // 3/8 in and 3/4 in: 1.885 + 0.185 = 2.07 (the 3/4 in sum to four decimals).
  double charge = manualAdditionalCharge(d, chargeLiquidPosition("3/8 in"), "3/4 in");
  EXPECT_EQ(vb::str(charge), "2.07");
  EXPECT_EQ(vb::format(vb::Fixed(charge), "##.00"), "2.07");
  // Sizes without a charge figure add nothing.
  EXPECT_EQ(manualAdditionalCharge(d, chargeLiquidPosition("---"), "NA"), 0.0);
  EXPECT_EQ(chargeLiquidPosition("3/4 in"), 0);
  EXPECT_EQ(chargeSizeOfCaption("5/8 in"), "5/8");
  EXPECT_EQ(chargeSizeOfCaption("3/4 in"), "");

  SystemDesign r410;
  r410.refrigerant = "410a";
  r410.linearLengthFt = "10";
  computeChargePerSize(r410);
  double shortLine = manualAdditionalCharge(r410, 1, "");
  EXPECT_EQ(vb::format(vb::Fixed(shortLine), "##.00"), "-.06");
  // Every other refrigerant text is R-410A.
  EXPECT_EQ(r410.vaporChargeLbs.floatAt(0), static_cast<float>(-0.05 * 0.4));
}

TEST(Subcooler, BandsOfTheLoadForBothRefrigerants) {
  struct Case {
    bool r22;
    float drop;
    const char* tons;
    const char* ip;
    const char* si;
  } cases[] = {
      // 0.09 x 10 x 15 x 12 x 4 = 648: band 1.
      {false, 60, "4.0", "30\" x .042\"", "762mm x 1.067mm"},
      // 0.0971428 x 45 x 180 x 10 = 7868.5668: band 3.
      {true, 80, "10.0", "20\" x .064\"", "508mm x 1.63mm"},
      // 0.09 x excess x 180 x 2 = 32.4 x excess: 3888 at 120 psi excess -> band 2.
      {false, 170, "2.0", "34\" x .054\"", "863.6mm x 1.37mm"},
      {false, 500, "2.0", "20\" x .080\"", "508mm x 2.03mm"},                   // 14580: band 4
      {false, 1200, "2.0", " (2) - 32\" x .080\"", " (2) - 812.8mm x 2.03mm"},  // 37260: band 5
      {true, 36, "1.0", "30\" x .042\"", "762mm x 1.067mm"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(subcoolerCapTube(c.r22, c.drop, c.tons, kIP).value_or("none"), c.ip) << c.drop;
    EXPECT_EQ(subcoolerCapTube(c.r22, c.drop, c.tons, kSI).value_or("none"), c.si) << c.drop;
  }
  // Not above the threshold, or beyond the last band: no cap tube.
  EXPECT_FALSE(subcoolerCapTube(true, 35, "10.0", kIP));
  EXPECT_FALSE(subcoolerCapTube(false, 50, "10.0", kIP));
  EXPECT_FALSE(subcoolerCapTube(true, 220, "10.0", kIP));  // 32348.5524 > 32000
}

TEST(Subcooler, BandLimitsAreInclusiveOnTheStoredLoad) {
  const auto& bands = capTubeBands();
  for (size_t i = 1; i < bands.size(); ++i) {
    EXPECT_LT(bands[i - 1].r410aLimit, bands[i].r410aLimit);
    EXPECT_LT(bands[i - 1].r22Limit, bands[i].r22Limit);
  }
  // R-410A at 10 tons: 0.09 x 22 x 1800 = 3564 is band 1; 0.09 x 22.25 x 1800 = 3604.5 band 2.
  EXPECT_EQ(*subcoolerCapTube(false, 72.25f, "10.0", kIP), "34\" x .054\"");
  EXPECT_EQ(*subcoolerCapTube(false, 72.0f, "10.0", kIP), "30\" x .042\"");
}

TEST(CommercialVertical, LimitByUnitLocationAndLength) {
  struct Case {
    double length;
    int location;
    const char* type;
    int limit;  // -1: no rule
  } cases[] = {
      {120, 2, "AC", 50}, {45, 2, "AC", 45},   {50, 3, "AC", 50},  {120, 2, "HP", 26},
      {41, 2, "HP", 40},  {150, 2, "HP", 20},  {100, 1, "AC", 29}, {100, 1, "HP", 29},
      {40, 1, "AC", 40},  {40.5, 1, "AC", 40}, {120, 3, "HP", -1}, {0.5, 1, "AC", -1},
      {151, 2, "AC", -1},
  };
  for (const Case& c : cases) {
    auto limit = commercialVerticalLimit(c.length, c.location, c.type);
    EXPECT_EQ(limit.value_or(-1), c.limit) << c.length << " " << c.location << " " << c.type;
  }
}

TEST(CommercialTable, RowsByCapacityRefrigerantAndCase) {
  struct Case {
    int capacity;
    bool r22;
    int linesets, compressors, location;
    int vaporPosition;  // 0: NA row, -1: no row
    double k;
  } cases[] = {
      {72000, true, 1, 1, 2, 6, 1.8},    {72000, false, 2, 2, 1, 6, 1.8},
      {90000, false, 2, 2, 2, 7, 1},     {90000, true, 1, 1, 2, 7, 1.5},
      {90000, true, 2, 2, 2, 0, 0},      {120000, false, 1, 1, 1, 7, 1.7},
      {120000, false, 2, 2, 2, 6, 4.9},  {120000, false, 1, 2, 1, 6, 4.9},
      {120000, false, 1, 2, 2, 7, 1.7},  {120000, true, 1, 2, 2, 7, 2.6},
      {120000, true, 2, 2, 2, 6, 2},     {150000, false, 1, 2, 2, 6, 1.8},
      {150000, true, 2, 2, 2, 7, 1},     {150000, true, 1, 2, 2, 0, 0},
      {180000, false, 2, 2, 2, 7, 1},    {180000, false, 1, 2, 1, 7, 1},
      {180000, false, 1, 2, 2, 8, 2.47}, {180000, true, 1, 2, 2, 8, 2.3},
      {180000, true, 2, 2, 2, 7, 1.5},   {240000, false, 2, 2, 1, 7, 1.7},
      {240000, false, 1, 2, 2, 8, 5.93}, {240000, true, 2, 2, 2, 7, 2.6},
      {240000, true, 1, 2, 2, 0, 0},     {60000, false, 1, 1, 2, -1, 0},
  };
  for (const Case& c : cases) {
    const CommercialRow* row =
        commercialRow(c.capacity, c.r22, c.linesets, c.compressors, c.location);
    std::string what = std::to_string(c.capacity) + (c.r22 ? " R-22 " : " R-410A ") +
                       std::to_string(c.linesets) + "/" + std::to_string(c.compressors);
    if (c.vaporPosition < 0) {
      EXPECT_EQ(row, nullptr) << what;
      continue;
    }
    ASSERT_NE(row, nullptr) << what;
    if (c.vaporPosition == 0) {
      EXPECT_TRUE(row->vaporNA) << what;
      continue;
    }
    EXPECT_FALSE(row->vaporNA) << what;
    EXPECT_EQ(row->vaporPosition, c.vaporPosition) << what;
    EXPECT_EQ(row->vaporK, c.k) << what;
  }
  // 240000 R-22 on one line set writes NA into the vapor field only.
  EXPECT_FALSE(commercialRow(240000, true, 1, 2, 2)->liquidWritten);
  EXPECT_TRUE(commercialRow(90000, true, 2, 2, 2)->liquidWritten);
}

TEST(StrictNumber, WholeTextMustBeANumber) {
  EXPECT_EQ(strictNumber(" 50 ").value_or(-1), 50);
  EXPECT_EQ(strictNumber("12.5").value_or(-1), 12.5);
  EXPECT_FALSE(strictNumber(""));
  EXPECT_FALSE(strictNumber("50 ft"));
  EXPECT_FALSE(strictNumber("inf"));
}

}  // namespace
}  // namespace tubrix::sizing
