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

// The first line of every room check result: which check it is.
const std::string kRoomName = "Room without mechanical ventilation (IEC 60335-2-40 Annex GG)\r\n";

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
  EXPECT_EQ(f->lblroom.caption(), kRoomName +
                                      "Max. charge for this room: 11.4 lbs.\r\nSmallest room for "
                                      "this charge: 154 sq. ft.");
  EXPECT_EQ(f->lblroom.back(), Colour::systemWindow());
  f->txtroom.userType("150");
  EXPECT_EQ(f->lblroom.back(), colours::kRed);

  f->txtfactory.userType("3.5");
  EXPECT_EQ(f->lblroom.caption(), kRoomName + "No room size limit below 3.9 lbs.");
  // 6 m³ × 0.307 kg/m³ is 4.06 lbs; the shown threshold is rounded down.
  f->Option1[opt::kR32].userClick();
  EXPECT_EQ(f->lblroom.caption(), kRoomName + "No room size limit below 4.0 lbs.");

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
            kRoomName +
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

// The floor-mounted R-32 row of the minimum-area tables: 1.84 kg needs no
// minimum, 2.5 kg needs 53.19 m², shown rounded up so that a room of the shown
// size passes.
TEST_F(A2lSizing, FloorMountedR32InMetric) {
  units(true);
  manual("32", "10.5444");
  choose(f->cmbmount, "Floor");
  f->txtfactory.userType("1.84");
  EXPECT_EQ(f->lblroom.caption(), kRoomName + "No room size limit below 1.84 kg");
  f->txtfactory.userType("2.5");
  EXPECT_EQ(f->lblroom.caption(), kRoomName + "Smallest room for this charge: 53.20 sq. m");
  f->txtroom.userType("53.2");
  EXPECT_EQ(f->lblroom.back(), Colour::systemWindow());
  f->txtroom.userType("53.1");
  EXPECT_EQ(f->lblroom.back(), colours::kRed);
}

// A few cells of the maximum-charge table through the window, one area and
// charge per height: the shown figure is the formula's, rounded.
TEST_F(A2lSizing, MaximumChargeShownForEachHeight) {
  units(true);
  manual("454B", "10.5444");
  f->txtfactory.userType("2");
  const struct {
    const char* mounting;
    const char* area;
    const char* refrigerant;
    const char* shown;
  } cells[] = {
      {"Floor", "15", "454B", "1.27 kg"}, {"Window", "10", "454B", "1.73 kg"},
      {"Wall", "30", "454B", "5.38 kg"},  {"Ceiling", "7", "454B", "3.18 kg"},
      {"Floor", "50", "32", "2.42 kg"},   {"Window", "4", "32", "1.14 kg"},
      {"Wall", "20", "32", "4.60 kg"},    {"Ceiling", "50", "32", "8.89 kg"},
  };
  for (const auto& c : cells) {
    SCOPED_TRACE(std::string(c.refrigerant) + " " + c.mounting + " " + c.area);
    f->Option1[std::string(c.refrigerant) == "32" ? opt::kR32 : opt::kR454B].userClick();
    choose(f->cmbmount, c.mounting);
    f->txtroom.userType(c.area);
    EXPECT_NE(f->lblroom.caption().find(std::string("Max. charge for this room: ") + c.shown),
              std::string::npos)
        << f->lblroom.caption();
  }
}

// A ducted air handler with its lowest grille 0.3 m above the floor counts
// as released at 0.6 m, the same as a floor unit; a 1.2 m opening is used
// as it is. The opening entry is there only for ducted units.
TEST_F(A2lSizing, DuctedUnitUsesItsLowestOpening) {
  units(true);
  manual("454B", "10.5444");
  f->txtfactory.userType("4");
  f->txtroom.userType("20");
  choose(f->cmbmount, "Floor");
  const std::string floor = f->lblroom.caption();
  EXPECT_FALSE(f->txtopening.visible());
  choose(f->cmbmount, "Ducted");
  EXPECT_TRUE(f->txtopening.visible());
  EXPECT_EQ(f->lblopening.caption(), "Lowest Duct Opening (m)");
  EXPECT_NE(f->lblroom.caption().find("Release height used: 0.60 m, no opening entered\r\n"),
            std::string::npos)
      << f->lblroom.caption();
  f->txtopening.userType("0.3");
  EXPECT_EQ(
      f->lblroom.caption(),
      kRoomName +
          "Release height used: 0.60 m, the lowest opening counts as 0.6 m\r\n"
          "Max. charge for this room: 1.46 kg\r\nSmallest room for this charge: 149.18 sq. m");
  EXPECT_EQ(f->lblroom.caption().substr(f->lblroom.caption().find("Max.")),
            floor.substr(floor.find("Max.")));
  EXPECT_EQ(f->lblroom.back(), colours::kRed);
  f->txtopening.userType("1.2");
  EXPECT_EQ(f->lblroom.caption(),
            kRoomName +
                "Release height used: 1.20 m\r\n"
                "Max. charge for this room: 2.93 kg\r\nSmallest room for this charge: 37.30 sq. m");

  // In I-P the opening is in feet: 1 ft is below 0.6 m.
  units(false);
  manual("454B", "36000");
  f->txtfactory.userType("10");
  choose(f->cmbmount, "Ducted");
  f->txtopening.userType("1");
  EXPECT_EQ(f->lblopening.caption(), "Lowest Duct Opening (ft.)");
  EXPECT_NE(f->lblroom.caption().find(
                "Release height used: 0.60 m (1.97 ft.), the lowest opening counts as 0.6 m"),
            std::string::npos)
      << f->lblroom.caption();
}

// The linear check of ducted systems with leak detection: the instructions'
// figures per lb times the total charge (10 lbs here, all of it the factory
// charge before a calculation).
TEST_F(A2lSizing, LeakDetectionCheckPerPoundOfCharge) {
  manual("454B", "36000");
  EXPECT_TRUE(f->frmmitig.visible());
  EXPECT_TRUE(f->txtperlb[0].visible() && f->txthouse[2].visible() && f->lblmitig.visible());
  f->txtfactory.userType("10");
  choose(f->cmbmount, "Ceiling");
  f->txtroom.userType("200");
  const std::string room = f->lblroom.caption();
  EXPECT_EQ(f->lblmitig.caption(), "") << "no figures, no result";

  f->txtperlb[0].userType("14.458");
  f->txtperlb[1].userType("10.742");
  f->txtperlb[2].userType("58.275");
  EXPECT_EQ(f->lblmitig.caption(),
            "Min. conditioned area for this charge: 144.58 sq. ft.\r\n"
            "Min. room area: 107.42 sq. ft.\r\nMin. airflow: 582.75 cfm");
  EXPECT_EQ(f->lblmitig.back(), Colour::systemWindow());
  EXPECT_EQ(f->lblroom.caption(), room) << "the room check is a check of its own";

  f->txthouse[0].userType("1500");
  f->txthouse[1].userType("100");
  f->txthouse[2].userType("1200");
  EXPECT_EQ(f->lblmitig.caption(),
            "Min. conditioned area for this charge: 144.58 sq. ft.\r\n"
            "Min. room area: 107.42 sq. ft. (entered 100: below the minimum)\r\n"
            "Min. airflow: 582.75 cfm");
  EXPECT_EQ(f->lblmitig.back(), colours::kRed);
  f->txthouse[1].userType("107.42");
  EXPECT_EQ(f->lblmitig.back(), Colour::systemWindow()) << "the minimum itself passes";
  f->txthouse[2].userType("500");
  EXPECT_NE(f->lblmitig.caption().find("Min. airflow: 582.75 cfm (entered 500: below the minimum)"),
            std::string::npos);
  EXPECT_EQ(f->lblmitig.back(), colours::kRed);

  // An empty figure shows no line and hides no other.
  f->txtperlb[0].userType("");
  EXPECT_EQ(f->lblmitig.caption(),
            "Min. room area: 107.42 sq. ft.\r\n"
            "Min. airflow: 582.75 cfm (entered 500: below the minimum)");
  EXPECT_EQ(f->lblroom.caption(), room);

  f->Option1[opt::kR410a].userClick();
  EXPECT_FALSE(f->frmmitig.visible());
  EXPECT_FALSE(f->txtperlb[1].visible());
  EXPECT_FALSE(f->lblmitig.visible());
}

// The same check with figures per kg: 4.54 kg (10 lbs) with the published
// figures per lb converted (2.961 sq. m, 2.200 sq. m and 218.279 cu. m/h per kg).
TEST_F(A2lSizing, LeakDetectionCheckPerKilogram) {
  units(true);
  manual("454B", "10.5444");
  EXPECT_EQ(f->lblperlb[0].caption(), "Conditioned Area per kg (sq. m)");
  EXPECT_EQ(f->lblperlb[2].caption(), "Airflow per kg (cu. m/h)");
  EXPECT_EQ(f->lblhouse[2].caption(), "Blower Airflow (cu. m/h)");
  f->txtfactory.userType("4.54");
  f->txtperlb[0].userType("2.961");
  f->txtperlb[1].userType("2.200");
  f->txtperlb[2].userType("218.279");
  f->txthouse[0].userType("13.4");
  EXPECT_EQ(f->lblmitig.caption(),
            "Min. conditioned area for this charge: 13.45 sq. m (entered 13.4: below the "
            "minimum)\r\nMin. room area: 9.99 sq. m\r\nMin. airflow: 990.99 cu. m/h");
  EXPECT_EQ(f->lblmitig.back(), colours::kRed);
}

// A figure typed in pounds or square feet means something else in S-I, so a
// change of units empties the checks' entries and their results.
TEST_F(A2lSizing, ChangingUnitsEmptiesTheCheckEntries) {
  manual("454B", "36000");
  f->txtfactory.userType("10");
  f->txtroom.userType("150");
  choose(f->cmbmount, "Ducted");
  f->txtopening.userType("1");
  f->txtperlb[1].userType("10.742");
  f->txthouse[1].userType("100");
  ASSERT_NE(f->lblmitig.caption(), "");
  units(true);
  for (Control* c : {&f->txtfactory, &f->txtroom, &f->txtopening, &f->txtperlb[1], &f->txthouse[1]})
    EXPECT_EQ(c->text(), "") << c->name();
  EXPECT_EQ(f->lblroom.caption(), "");
  EXPECT_EQ(f->lblmitig.caption(), "");
  EXPECT_EQ(f->lblperlb[1].caption(), "Room Area per kg (sq. m)");
}

// The entries of the checks are no inputs of the sizing: changing them after
// a calculation runs the checks again and keeps the results.
TEST_F(A2lSizing, CheckEntriesKeepTheSizingResults) {
  manual("454B", "36000");
  location("Above");
  entries("50", "10", "2", "2");
  calculate();
  const std::string liquid = txt(5).text(), charge = txt(7).text();
  ASSERT_FALSE(liquid.empty());
  f->txtfactory.userType("8");
  choose(f->cmbmount, "Ducted");
  f->txtopening.userType("1");
  f->txtroom.userType("150");
  f->txtperlb[1].userType("10.742");
  f->txthouse[1].userType("150");
  EXPECT_EQ(txt(5).text(), liquid);
  EXPECT_EQ(txt(7).text(), charge);
  // 8 lbs plus the additional charge of the line set.
  const double total = 8 + vb::val(d().additionalChargeText);
  EXPECT_NE(f->lblmitig.caption().find("Min. room area: " +
                                       vb::format(std::ceil(total * 1074.2 - 1e-9) / 100, "0.00")),
            std::string::npos)
      << f->lblmitig.caption();
}

}  // namespace
}  // namespace tubrix::test
