// R-454B and R-32 systems through the main window: the R-410A steps with the
// A2L figures, the refrigerant buttons, the note and the room check.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/units.h"
#include "app/vbnum.h"
#include "sizing/a2l.h"
#include "sizing_fixture.h"

namespace tubrix::test {
namespace {

using sizing::a2lCoefficient;
using sizing::a2lRefrigerant;

class A2lSizing : public SizingTest {
 public:
  int positionOf(const std::string& caption, bool liquid) {
    for (int p = 1; p <= 9; ++p)
      if (caption == std::string(liquid ? units::liquidSizeAt(p) : units::vaporSizeAt(p)) + " in")
        return p;
    return 0;
  }
};

struct Case {
  const char* refrigerant;
  const char* capacity;
  const char* tons;
  const char* length;
  const char* vertical;
  const char* location;
};

// Each shown drop is coefficient × equivalent length / 100 (plus the liquid
// head times the lift on the liquid line) with the refrigerant's own figures.
TEST_F(A2lSizing, DropsAreTheA2lCoefficientsOverTheEquivalentLength) {
  const Case cases[] = {
      {"454B", "24000", "2.0", "40", "10", "Above"},
      {"454B", "36000", "3.0", "100", "20", "Below"},
      {"454B", "60000", "5.0", "75", "0", "Horizontal"},
      {"32", "18000", "1.5", "30", "15", "Above"},
      {"32", "36000", "3.0", "120", "25", "Below"},
      {"32", "48000", "4.0", "60", "10", "Above"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.refrigerant) + " " + c.capacity + " " + c.length + " ft " +
                 c.location);
    manual(c.refrigerant, c.capacity);
    location(c.location);
    entries(c.length, c.vertical, "2", "2");
    calculate();
    ASSERT_EQ(d().refrigerant, c.refrigerant);
    const auto& r = *a2lRefrigerant(c.refrigerant);

    const int liquid = positionOf(txt(5).text(), true);
    ASSERT_GT(liquid, 0) << txt(5).text();
    const double liquidK = *a2lCoefficient(r, true, c.tons, liquid);
    const float total = d().totalEqLengthFt[static_cast<size_t>(sizing::liquidTotalIndex(liquid))];
    const double lift = d().liftSigned.toDouble();
    EXPECT_EQ(txt(8).text(),
              vb::format(static_cast<float>(total / 100.0f * liquidK + lift * r.liquidHeadPsiPerFt),
                         "###.0"));

    const int vapor = positionOf(txt(6).text(), false);
    if (vapor > 0) {
      const double vaporK = *a2lCoefficient(r, false, c.tons, vapor);
      const float vtotal = d().totalEqLengthFt[static_cast<size_t>(sizing::vaporTotalIndex(vapor))];
      EXPECT_EQ(txt(9).text(), vb::format(static_cast<float>(vtotal / 100.0f * vaporK), "###.0"));
    }
    EXPECT_NE(f->txtcomment.text().find(sizing::kA2lNote), std::string::npos);
    EXPECT_EQ(f->lblsumref[0].caption(), r.name);
  }
}

// Manual selection offers only residential capacities; a model decides the
// refrigerant itself.
TEST_F(A2lSizing, TheButtonsBelongToManualSelection) {
  manual("454B", "36000");
  EXPECT_TRUE(f->Option1[opt::kR454B].checked());
  EXPECT_EQ(d().refrigerant, "454B");
  f->Option1[opt::kByModel].userClick();
  EXPECT_FALSE(f->Option1[opt::kR454B].enabled());
  EXPECT_FALSE(f->Option1[opt::kR32].enabled());
  f->Option1[opt::kManual].userClick();
  EXPECT_TRUE(f->Option1[opt::kR32].enabled());
}

// R-454B on the ceiling, 10 lbs in all: 11.4 lbs fits a 200 sq. ft. room, the
// smallest room is 154 sq. ft., and a 150 sq. ft. room is too small.
TEST_F(A2lSizing, RoomCheckOfTheTotalCharge) {
  manual("454B", "36000");
  EXPECT_TRUE(f->lblroom.visible());
  EXPECT_TRUE(f->txtfactory.visible());
  choose(f->cmbmount, "Ceiling");
  f->txtfactory.userType("10");
  f->txtroom.userType("200");
  EXPECT_EQ(f->lblroom.caption(),
            "Max. charge for this room: 11.4 lbs.\r\nSmallest room for this charge: 154 sq. ft.");
  EXPECT_EQ(f->lblroom.back(), Colour::systemWindow());
  f->txtroom.userType("150");
  EXPECT_EQ(f->lblroom.back(), colours::kRed);

  f->txtfactory.userType("3.5");
  EXPECT_EQ(f->lblroom.caption(), "No room size limit below 3.9 lbs.");
  f->Option1[opt::kR32].userClick();
  EXPECT_EQ(f->lblroom.caption(), "No room size limit below 4.0 lbs.");

  f->Option1[opt::kR410a].userClick();
  EXPECT_FALSE(f->lblroom.visible());
  EXPECT_FALSE(f->txtroom.visible());
}

TEST_F(A2lSizing, RoomCheckInMetric) {
  units(true);
  manual("454B", "10.5444");
  choose(f->cmbmount, "Ceiling");
  f->txtfactory.userType(vb::str(10 * sizing::kKgPerLb));
  f->txtroom.userType(vb::str(200 * sizing::kM2PerFt2));
  EXPECT_EQ(f->lblroom.caption(),
            "Max. charge for this room: 5.18 kg\r\nSmallest room for this charge: 14.27 sq. m");
}

// A model built for an A2L refrigerant sizes like the manual selection of it,
// and its nameplate charge is the factory charge of the room check.
TEST_F(A2lSizing, ModelsOfTheNewRefrigerants) {
  model("AC", "Velmar Zentra AC", "VZC30-R1");
  EXPECT_EQ(d().refrigerant, "32");
  EXPECT_TRUE(f->Option1[opt::kR32].checked());
  EXPECT_EQ(f->lblsumref[0].caption(), "R-32");
  EXPECT_TRUE(f->lblroom.visible());
  EXPECT_FALSE(f->txtfactory.visible());
  location("Above");
  entries("50", "10", "2", "2");
  calculate();
  EXPECT_NE(f->txtcomment.text().find(sizing::kA2lNote), std::string::npos);
  // 6.2 lbs nameplate plus the additional charge, against a wall unit's limit.
  choose(f->cmbmount, "Wall");
  f->txtroom.userType("100");
  EXPECT_NE(f->lblroom.caption().find("Max. charge for this room: "), std::string::npos)
      << f->lblroom.caption();
}

}  // namespace
}  // namespace tubrix::test
