// Calculate through the main window as a user drives it: whole residential
// runs worked out by hand, bad entries, and the runs that stop early.
#include <gtest/gtest.h>

#include "app/units.h"
#include "sizing_fixture.h"
#include "ui/frmcomment.h"

namespace tubrix::test {
namespace {

// R-22, 24000 BTUH, reciprocating air conditioner below the indoor unit,
// 50 ft with 10 ft of lift, two short and one long elbow:
//   1/4-1/2 in: 50 + 3.2 + 9.4 = 62.6 -> 63; 5/16 in: 0.63 x 13.26 + 5 = 13.3538
//   5/8 in: 50 + 3.9 + 11.4 = 65.3 -> 65: 0.65 x 8.1 = 5.265 (over 3)
//   3/4 in: 50 + 4.5 + 13 = 67.5 -> 68: 0.68 x 3 = 2.04, loss 24000 x 0.43 x 3 x 0.01 = 309.6
//   charge: 0.35 x 2.42 = 0.847 (5/16) + 0.35 x 0.37 = 0.1295 (3/4) = 0.9765
class ManualR22 : public SizingTest {
 protected:
  void describe() {
    manual("22", "24000", "R");
    location("Below");
    entries("50", "10", "2", "1");
  }
};

TEST_F(ManualR22, WholeRunInInchPounds) {
  describe();
  calculate();
  EXPECT_EQ(messages(), std::vector<std::string>{});
  EXPECT_EQ(txt(5).text(), "5/16 in");
  EXPECT_EQ(txt(8).text(), "13.4");
  EXPECT_EQ(txt(6).text(), "3/4 in");
  EXPECT_EQ(txt(9).text(), "2.0");
  EXPECT_EQ(f->lblcap.text(), "310 BTUH (Ht.)");
  EXPECT_EQ(txt(7).text(), ".98 lbs.");
  EXPECT_EQ(txt(1).text(), "N/A");
  EXPECT_EQ(f->txtcomment.text(), "");
  EXPECT_EQ(f->txtcomment.back(), Colour::systemWindow());
  EXPECT_EQ(f->rtboptions.text(), "");
  EXPECT_TRUE(f->vbtsize.enabled());
  EXPECT_EQ(f->vbtcalc.back(), colours::kLightBlue);

  EXPECT_EQ(d().linearLengthFt, "50");
  EXPECT_EQ(d().liftSigned, vb::Fixed(10.0));
  EXPECT_EQ(d().ratedLineLengthFt, vb::Fixed(25.0));
  EXPECT_EQ(d().totalEqLengthFt[0], 63.0f);
  EXPECT_EQ(d().totalEqLengthFt[5], 68.0f);
  EXPECT_EQ(d().additionalChargeText, "0.9765");
  EXPECT_EQ(d().capacityLossAt(4), vb::str(24000 * (43.0 / 100 * 3) * 0.01));
  // The R-22 steps offer their sizes for the optional sizing.
  EXPECT_TRUE(f->optliq[2].enabled());
  EXPECT_TRUE(f->optliq[3].enabled());
  EXPECT_FALSE(f->optliq[1].enabled());
  EXPECT_TRUE(f->optsuct[5].enabled());
  EXPECT_FALSE(f->optsuct[6].enabled());
}

TEST_F(ManualR22, WholeRunInMetric) {
  units(true);
  manual("22", "7.0296", "R");
  location("Below");
  entries("15.24", "3.048", "2", "1");
  calculate();
  EXPECT_EQ(messages(), std::vector<std::string>{});
  // 15.24 m = 49.9998492 ft and 3.048 m of lift = 10.0000 ft to four decimals. The
  // small sizes total 63 ft as before; 3/4 in now totals 67 (67.4998 rounds down), so
  // its loss is 302.4, 0.09 KW.
  EXPECT_EQ(d().linearLengthFt, vb::str(15.24 * 3.28083));
  EXPECT_EQ(d().totalEqLengthFt[0], 63.0f);
  EXPECT_EQ(txt(5).text(), "7.94 mm");
  EXPECT_EQ(txt(8).text(), vb::str(13.4 * 6.894757));
  EXPECT_EQ(txt(6).text(), "19.05 mm");
  EXPECT_EQ(txt(9).text(), vb::str(2.0 * 6.894757));
  EXPECT_EQ(f->lblcap.text(), "0.09 KW");  // 310 / 3413
  // (49.9998492 - 15) / 100 x 2.42 + the 3/4 in charge, in kg.
  EXPECT_EQ(txt(7).text(), ".44 klg");
  EXPECT_EQ(txt(1).text(), "N/A");
}

TEST_F(ManualR22, ANewRunShowsOnlyItsOwnResults) {
  describe();
  f->Option1[opt::kScroll].userClick();
  calculate();
  EXPECT_NE(f->rtboptions.text(), "");
  // A much longer line: other sizes, warnings; nothing of the first run stays.
  f->Option1[opt::kReciprocating].userClick();
  entries("190", "10", "0", "0");
  calculate();
  EXPECT_EQ(txt(5).text(), "5/16 in");
  EXPECT_EQ(txt(8).text(), "30.2");  // 1.9 x 13.26 + 5
  EXPECT_EQ(txt(6).text(), "7/8 in");
  EXPECT_EQ(txt(9).text(), "2.5");  // 1.9 x 1.3
  EXPECT_EQ(f->rtboptions.text(), "1. Sump Heat\r\n2. Indoor TXV\r\n");
}

TEST_F(ManualR22, AnOpenInstallationCommentsWindowIsEmptied) {
  describe();
  auto* comments = dynamic_cast<FrmComment*>(app->open("frmcomment"));
  ASSERT_NE(comments, nullptr);
  ASSERT_NE(comments->rtbcomment.text(), "");
  // A run stopped by its entries leaves the window as it was.
  entries("", "10", "2", "1");
  calculate();
  EXPECT_NE(comments->rtbcomment.text(), "");
  entries("50", "10", "2", "1");
  calculate();
  EXPECT_EQ(comments->rtbcomment.text(), "");
  EXPECT_EQ(txt(5).text(), "5/16 in");
}

TEST_F(ManualR22, NoLocationYetIsTakenFromTheList) {
  describe();
  d().unitLocation = 0;
  f->cmb2[0].setTextQuiet("Above");
  calculate();
  EXPECT_EQ(d().unitLocation, 2);
  EXPECT_EQ(d().liftSigned, vb::Fixed(-10.0));
  EXPECT_EQ(txt(8).text(), "3.4");  // 8.3538 - 5
}

// ------------------------------------------------------------------ bad entries

struct BadEntry {
  const char* name;
  const char* length;
  const char* vertical;
  int location;  // 0: as the list says
  bool noCapacity;
  const char* message;  // the last message shown
  int focus;            // the entry that gets the input focus (0: none)
};

void PrintTo(const BadEntry& b, std::ostream* os) { *os << b.name; }

class BadEntries : public SizingTest, public ::testing::WithParamInterface<BadEntry> {};

TEST_P(BadEntries, MessageAndNoResult) {
  const BadEntry& b = GetParam();
  manual("22", "24000", "R");
  location("Below");
  if (b.noCapacity) f->cmbtons.setTextQuiet(kSelectSize);
  entries(b.length, b.vertical);
  if (b.location) d().unitLocation = static_cast<int16_t>(b.location);
  calculate();
  ASSERT_FALSE(messages().empty());
  EXPECT_EQ(messages().back(), b.message);
  if (b.focus) {
    EXPECT_TRUE(f->calD[b.focus].hasFocus());
  }
  for (int i : {1, 5, 6, 7, 8, 9}) EXPECT_EQ(txt(i).text(), "") << i;
  EXPECT_EQ(f->lblcap.text(), "");
  EXPECT_EQ(f->rtboptions.text(), "");
  EXPECT_FALSE(f->vbtsize.enabled());
}

INSTANTIATE_TEST_SUITE_P(
    Entries, BadEntries,
    ::testing::Values(
        BadEntry{"EmptyLength", "", "", 0, false, "You Must Enter A Linear Line Length!", 1},
        BadEntry{"NotANumber", "abc", "", 0, false, "You Must Enter A Linear Line Length!", 1},
        BadEntry{"BelowOneFoot", "0.5", "", 0, false, "You Must Enter A Linear Line Length!", 1},
        BadEntry{"LocationOutsideTheList", "50", "10", 7, false, "Please enter location", 0},
        BadEntry{"VerticalOverLength", "20", "30", 0, false,
                 "Vertical Change Cannot Exceed Linear Length! ", 2},
        BadEntry{"CapacityNotChosen", "50", "10", 0, true, "Please select Model", 0}));

TEST_F(SizingTest, ACheckThatStopsLeavesTheEarlierResultsUntouched) {
  manual("22", "24000", "R");
  location("Below");
  entries("50", "10");
  calculate();
  std::string size = txt(5).text();
  ASSERT_NE(size, "");
  // Set without a change event: typing would take the results away first.
  f->calD[1].setTextQuiet("");
  calculate();
  EXPECT_EQ(messages().back(), "You Must Enter A Linear Line Length!");
  EXPECT_EQ(txt(5).text(), size);  // nothing half-written
}

TEST_F(SizingTest, FourTonTwoStepAtTheLongestEntriesKeepsALiquidLine) {
  // The 4-ton rule ends Calculate when no liquid line stays within 50 psi; the
  // entries a user can make no longer get there (the selection tests cover the
  // rule). 1/4-1/2: 80 + 99 x 4.7 + 99 x 3.2 = 862 ft; lift +25:
  // 1/2 in 8.62 x 3.4 + 10.75 = 40.058.
  manual("410a", "48000", "S");
  location("Below");
  entries("80", "25", "99", "99");
  d().scroll2Step = kTrue;
  d().compressorType = "2S";
  calculate();
  EXPECT_EQ(messages(), std::vector<std::string>{});
  EXPECT_EQ(txt(5).text(), "1/2 in");
  EXPECT_EQ(txt(8).text(), "40.1");
}

TEST_F(SizingTest, ManualR410AHeatPumpAboveWithSubcoolerInTheList) {
  // 4.0 tons, 180 ft, 20 short elbows: 1/4-1/2 = 180 + 94 = 274 ft, lift +10 (heat pump).
  // 3/8: 2.74 x 17 + 4.3 = 50.88; 1/2: 2.74 x 3.4 + 4.3 = 13.616 -> 1/2 in recommended.
  manual("410a", "48000", "R", "HP");
  location("Above");
  entries("180", "10", "20", "0");
  calculate();
  EXPECT_EQ(txt(5).text(), "1/2 in");
  EXPECT_EQ(txt(8).text(), "13.6");
  EXPECT_EQ(d().liftSigned, vb::Fixed(10.0));
  EXPECT_EQ(d().subcoolerNote, "");  // 4 tons looks for a subcooler only when nothing qualified
  // Oil for 180 ft: (180 - 51) / 20 + 1 = 7 oz; sump heat for over 80 ft.
  EXPECT_EQ(f->rtboptions.text(),
            "1. Please add 7 ounces of oil\r\n2. Sump Heat\r\n3. Indoor TXV\r\n");
}

TEST_F(SizingTest, ManualR410ATwoTonHeatPumpAboveGetsTheSubcooler) {
  // 2.0 tons, 190 ft, 99 short and 99 long elbows: 1/4-1/2 = 190 + 465.3 + 316.8
  // = 972 ft; lift +10. 3/8: 9.72 x 4.8 + 4.3 = 50.956 > 50; 5/16: 9.72 x 13.8 + 4.3
  // = 138.436.
  manual("410a", "24000", "R", "HP");
  location("Above");
  entries("190", "10", "99", "99");
  calculate();
  EXPECT_EQ(txt(5).text(), "5/16 in");
  EXPECT_EQ(txt(8).text(), "138.4");
  // Load 0.09 x 88.436 x 180 x 2 = 2865.3 -> band 1.
  EXPECT_EQ(d().capTubeSize, "30\" x .042\"");
  EXPECT_EQ(f->txtcomment.text(), "Please Note Subcooler requirement!");
  EXPECT_EQ(f->txtcomment.back(), colours::kYellow);
  EXPECT_EQ(txt(5).back(), colours::kYellow);
  const std::string& list = f->rtboptions.text();
  EXPECT_NE(list.find("Subcooler Required!\r\nCap Tube Size = 30\" x .042\""), std::string::npos);
  EXPECT_TRUE(list.ends_with("Cap Tube Size = 30\" x .042\""));
}

}  // namespace
}  // namespace tubrix::test
