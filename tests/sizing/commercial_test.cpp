// Commercial equipment: the model's own line sizes with the drops and the
// capacity loss of the commercial table, worked out by hand.
#include <gtest/gtest.h>

#include "sizing_fixture.h"

namespace tubrix::test {
namespace {

class CommercialSizing : public SizingTest {
 protected:
  void run(const char* unitType, const char* family, const char* number, const char* where,
           const char* length, const char* vertical) {
    model(unitType, family, number);
    location(where);
    entries(length, vertical);
    calculate();
  }
};

// 120000 BTUH R-410A, two circuits (two line sets, two compressors), 100 ft, 10 ft above:
//   1 1/8 in: 100 + 11.4 -> 111 ft; 1.11 x 4.9 = 5.439; loss (111 - 25) / 100 x 4.9 x
//   0.006 x 60000 = 1517.04; 1/2 in: 100 + 19.2 -> 119 ft; 1.19 x 18.4 - 10 x 0.43 = 17.596.
TEST_F(CommercialSizing, TwoCircuitsInInchPounds) {
  run("AC", "Velmar Granvik AC", "VGC100-K2", "Above", "100", "10");
  EXPECT_EQ(messages(), std::vector<std::string>{});
  EXPECT_EQ(d().isCommercial, kTrue);
  EXPECT_EQ(txt(18).text(), "1 1/8 in.");
  EXPECT_EQ(txt(19).text(), "1/2 in.");
  EXPECT_EQ(txt(16).text(), "5.4");
  EXPECT_EQ(f->lblComCap.text(), "1517 BTUH (Ht.)");
  EXPECT_EQ(txt(15).text(), "17.6");
  EXPECT_EQ(d().totalEqLengthFt[7], 111.0f);
  EXPECT_EQ(d().commercialVaporSize, "1 1/8 in.");
  EXPECT_TRUE(f->lblComCap.visible());
  EXPECT_FALSE(txt(17).visible());
  EXPECT_EQ(f->Label3[6].caption(), "Vapor");
  EXPECT_EQ(f->Label67.caption(), "Cap.Loss (btuh)");
  EXPECT_EQ(f->vbtcalc.back(), colours::kLightGreen);
  // The residential frame is not touched.
  EXPECT_EQ(txt(5).text(), "");
  EXPECT_EQ(f->lblcap.text(), "");
}

TEST_F(CommercialSizing, TwoCircuitsInMetric) {
  units(true);
  run("AC", "Velmar Granvik AC", "VGC100-K2", "Above", "30.48", "3.048");
  EXPECT_EQ(d().linearLengthFt, vb::str(30.48 * 3.28084));
  EXPECT_EQ(txt(18).text(), "28.58 mm");
  EXPECT_EQ(txt(19).text(), "12.70 mm");
  EXPECT_EQ(txt(16).text(), "37.5");  // 5.439 x 6.894757 = 37.50
  EXPECT_EQ(f->lblComCap.text(), "000.44 KW");
  EXPECT_EQ(txt(15).text(), "121.3");  // 17.596 x 6.894757 = 121.32
  EXPECT_EQ(f->Label67.caption(), "Cap. Loss (kw)");
  EXPECT_EQ(f->Label19.caption(), "KLP Drop");
}

TEST_F(CommercialSizing, OutdoorUnitBelowTakesTheRiserSize) {
  // 180000 BTUH R-410A, manifolded (one line set, two compressors), 60 ft, 10 ft below:
  // 1 3/8 in (1.0): 60 + 13.2 -> 73 ft: 0.73; loss 0.73 x 0.006 x 180000 = 788.4;
  // 1/2 in (10.8): 60 + 19.2 -> 79 ft: 0.79 x 10.8 + 4.3 = 12.832.
  run("AC", "Velmar Granvik AC", "VGC150-K3", "Below", "60", "10");
  EXPECT_EQ(txt(18).text(), "1 3/8 in.");
  EXPECT_EQ(txt(19).text(), "5/8 in.");
  EXPECT_EQ(txt(16).text(), "0.7");
  EXPECT_EQ(f->lblComCap.text(), "788 BTUH (Ht.)");
  EXPECT_EQ(txt(15).text(), "12.8");
  // Above, the same model runs on 1 5/8 in (2.47) and 5/8 in (12.46).
  location("Above");
  entries("60", "10");
  calculate();
  EXPECT_EQ(txt(18).text(), "1 5/8 in.");
  EXPECT_EQ(txt(16).text(), "1.9");  // 60 + 15.6 -> 76: 1.8772
  EXPECT_EQ(txt(15).text(), "6");    // 60 + 23.4 -> 83: 10.3418 - 4.3, shown as a number
}

TEST_F(CommercialSizing, RowsWithoutFiguresShowNA) {
  // 90000 BTUH R-22 on two line sets.
  run("AC", "Velmar Borund AC", "VBC75-D2", "Above", "100", "10");
  EXPECT_EQ(txt(16).text(), "NA");
  EXPECT_EQ(txt(15).text(), "NA");
  EXPECT_FALSE(f->lblComCap.visible());
  EXPECT_FALSE(f->Label67.visible());
  // 240000 BTUH R-22 on one line set: only the vapor drop reads NA.
  model("AC", "Velmar Borund AC", "VBC200-D3");
  location("Above");
  entries("100", "10");
  txt(15).setText("x");
  calculate();
  EXPECT_EQ(txt(16).text(), "NA");
  EXPECT_EQ(txt(15).text(), "x");
}

TEST_F(CommercialSizing, EmptyLengthIsRefused) {
  run("AC", "Velmar Granvik AC", "VGC100-K2", "Above", "", "");
  EXPECT_EQ(messages().back(), "You Must Enter A Linear Line Length!");
  EXPECT_EQ(txt(16).text(), "");
}

}  // namespace
}  // namespace tubrix::test
