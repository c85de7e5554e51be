// Warnings, accessory list and unit presentation of the recommended sizing.
#include <gtest/gtest.h>

#include "app/units.h"
#include "sizing/steps.h"
#include "sizing_fixture.h"

namespace tubrix::test {
namespace {

// Colour that Warnings gives a field it judges within the limits; only the R-22 cases expect it,
// and there the comment is also cleared to "".
const Colour kWindow = Colour::systemWindow();
// Every judged field starts white, so an expected kNone means Warnings left that field and its
// colour untouched.
const Colour kNone = colours::kWhite;  // what the fields start with in these cases

// One set of inputs for Warnings and what it should show: the drops are given as the text of the
// fields, because Warnings judges the rounded figure on screen.
struct WarningCase {
  const char* refrigerant;
  const char* vapor;   // txtin(9) as shown
  const char* liquid;  // txtin(8) as shown
  const char* unitType;
  // Stored in unitLocation; the cases at 2 with a heat pump are the ones where a liquid drop over
  // its limit brings the subcooler note instead of a refusal.
  int location;
  bool variableSpeed;
  // expected
  Colour vaporBack;
  Colour liquidBack;
  Colour commentBack;
  const char* comment;
  const char* vaporSize;
  const char* liquidSize;
};

// gtest prints this in place of a byte dump, so a failing case is named by its refrigerant, drops,
// unit type and location.
void PrintTo(const WarningCase& c, std::ostream* os) {
  *os << "R" << c.refrigerant << " vapor " << c.vapor << " liquid " << c.liquid << " " << c.unitType
      << " at " << c.location << (c.variableSpeed ? " VS" : "");
}

class Warning : public SizingTest, public ::testing::WithParamInterface<WarningCase> {};

// Each vapor colour is checked on both the drop field (9) and the size field (6), and each liquid
// colour on 8 and 5, because Warnings colours a size together with its drop.
TEST_P(Warning, BandsOfTheShownDrops) {
  const WarningCase& c = GetParam();
  d().refrigerant = c.refrigerant;
  d().unitType = c.unitType;
  d().unitLocation = static_cast<int16_t>(c.location);
  // Variable Speed sits in otherTables; with selectByModel it relaxes the red refusal of both
  // lines for R-410A.
  d().otherTables = c.variableSpeed ? "Variable Speed" : "";
  // A Variable Speed model's columns count only in model mode.
  d().selectByModel = c.variableSpeed ? kTrue : kFalse;
  // The colours and the "before" comment are reset on every case, so an expectation of kNone or
  // "before" proves that Warnings wrote nothing.
  for (int i : {5, 6, 8, 9}) txt(i).setBack(kNone);
  f->txtcomment.setBack(kNone);
  f->txtcomment.setText("before");
  // Both sizes are filled in so a refusal can be seen replacing them with "---".
  txt(5).setText("3/8 in");
  txt(6).setText("3/4 in");
  txt(8).setText(c.liquid);
  txt(9).setText(c.vapor);
  sizing::Warnings(*f);
  EXPECT_EQ(txt(9).back(), c.vaporBack);
  EXPECT_EQ(txt(6).back(), c.vaporBack);
  EXPECT_EQ(txt(8).back(), c.liquidBack);
  EXPECT_EQ(txt(5).back(), c.liquidBack);
  EXPECT_EQ(f->txtcomment.back(), c.commentBack);
  EXPECT_EQ(f->txtcomment.text(), c.comment);
  EXPECT_EQ(txt(6).text(), c.vaporSize);
  EXPECT_EQ(txt(5).text(), c.liquidSize);
}

// Short names for the warning colours used in the case tables below.
const Colour Y = colours::kYellow, O = colours::kOrange, R = colours::kRed;

INSTANTIATE_TEST_SUITE_P(
    R22, Warning,
    ::testing::Values(WarningCase{"22", "3.0", "10.0", "AC", 1, false, kWindow, kNone, kWindow, "",
                                  "3/4 in", "3/8 in"},
                      WarningCase{"22", "-1.0", "10.0", "AC", 1, false, kWindow, kNone, kWindow, "",
                                  "3/4 in", "3/8 in"},
                      WarningCase{"22", "3.1", "10.0", "AC", 1, false, Y, kNone, Y,
                                  "PSI Drop is High", "3/4 in", "3/8 in"},
                      WarningCase{"22", "5.0", "10.0", "AC", 1, false, Y, kNone, Y,
                                  "PSI Drop is High", "3/4 in", "3/8 in"},
                      WarningCase{"22", "5.1", "10.0", "AC", 1, false, O, kNone, O,
                                  "PSI Drop is Very High", "3/4 in", "3/8 in"},
                      WarningCase{"22", "10.0", "10.0", "AC", 1, false, O, kNone, O,
                                  "PSI Drop is Very High", "3/4 in", "3/8 in"},
                      WarningCase{"22", "10.1", "10.0", "AC", 1, false, R, kNone, R,
                                  "Not recommended - High PSI Drop", "---", "3/8 in"},
                      WarningCase{"22", "2.0", "35.0", "AC", 1, false, kWindow, kNone, kWindow, "",
                                  "3/4 in", "3/8 in"},
                      WarningCase{"22", "2.0", "35.1", "AC", 1, false, kWindow, R, R,
                                  "Not recommended - High PSI Drop", "3/4 in", "---"},
                      WarningCase{"22", "2.0", "35.1", "HP", 2, false, kWindow, Y, Y,
                                  "Please Note Subcooler requirement!", "3/4 in", "3/8 in"},
                      // An air conditioner above gets no subcooler: the liquid line is refused.
                      WarningCase{"22", "2.0", "35.1", "AC", 2, false, kWindow, R, R,
                                  "Not recommended - High PSI Drop", "3/4 in", "---"}));

// R-410A bands: up to 5.0 nothing is written, to 10.0 yellow, to 15.0 orange, beyond red; the
// liquid limit is 50.0. Variable speed keeps both sizes: 15.1 vapor stays red but only "Very
// High", and 50.1 liquid turns the comment into the subcooler note while staying red.
INSTANTIATE_TEST_SUITE_P(
    R410A, Warning,
    ::testing::Values(WarningCase{"410a", "5.0", "10.0", "AC", 1, false, kNone, kNone, kNone,
                                  "before", "3/4 in", "3/8 in"},
                      WarningCase{"410a", "5.1", "10.0", "AC", 1, false, Y, kNone, Y,
                                  "PSI Drop is High", "3/4 in", "3/8 in"},
                      WarningCase{"410a", "10.0", "10.0", "AC", 1, false, Y, kNone, Y,
                                  "PSI Drop is High", "3/4 in", "3/8 in"},
                      WarningCase{"410a", "10.1", "10.0", "AC", 1, false, O, kNone, O,
                                  "PSI Drop is Very High", "3/4 in", "3/8 in"},
                      WarningCase{"410a", "15.0", "10.0", "AC", 1, false, O, kNone, O,
                                  "PSI Drop is Very High", "3/4 in", "3/8 in"},
                      WarningCase{"410a", "15.1", "10.0", "AC", 1, false, R, kNone, R,
                                  "Not recommended - High PSI Drop", "---", "3/8 in"},
                      WarningCase{"410a", "15.1", "10.0", "AC", 1, true, R, kNone, R,
                                  "PSI Drop is Very High", "3/4 in", "3/8 in"},
                      WarningCase{"410a", "2.0", "50.0", "AC", 1, false, kNone, kNone, kNone,
                                  "before", "3/4 in", "3/8 in"},
                      WarningCase{"410a", "2.0", "50.1", "AC", 1, false, kNone, R, R,
                                  "Not recommended - High PSI Drop", "3/4 in", "---"},
                      WarningCase{"410a", "2.0", "50.1", "AC", 1, true, kNone, R, R,
                                  "Please Note Subcooler requirement!", "3/4 in", "3/8 in"},
                      WarningCase{"410a", "2.0", "50.1", "HP", 2, false, kNone, Y, Y,
                                  "Please Note Subcooler requirement!", "3/4 in", "3/8 in"}));

// A manual R-410A design with a two-step scroll or two compressors is skipped by Warnings: drops
// of 20.0 and 70.0 leave colour, size and comment alone. Choosing the same system by model makes
// Warnings refuse the vapor line.
TEST_F(SizingTest, NoWarningsForManualTwoStepOrTwoCompressorR410A) {
  d().refrigerant = "410a";
  d().unitType = "AC";
  d().unitLocation = 1;
  // Variant 0 sets only scroll2Step, variant 1 only dualCompressorResidential, so each flag is
  // shown to suppress the warnings on its own.
  for (int variant = 0; variant < 2; ++variant) {
    d().selectByModel = kFalse;
    d().scroll2Step = variant == 0 ? kTrue : kFalse;
    d().dualCompressorResidential = variant == 1 ? 1 : 0;
    txt(9).setText("20.0");
    txt(8).setText("70.0");
    txt(6).setText("3/4 in");
    txt(9).setBack(kWindow);
    f->txtcomment.setText("");
    sizing::Warnings(*f);
    EXPECT_EQ(txt(9).back(), kWindow);
    EXPECT_EQ(txt(6).text(), "3/4 in");
    EXPECT_EQ(f->txtcomment.text(), "");
    // The same system by model is judged.
    d().selectByModel = kTrue;
    sizing::Warnings(*f);
    EXPECT_EQ(txt(6).text(), "---");
  }
}

// ---------------------------------------------------------------- accessories

struct AccessoryCase {
  const char* refrigerant;
  const char* compressor;
  const char* length;
  const char* summerTemp;
  bool si;
  bool subcooler;
  const char* list;
};

class Accessories : public SizingTest, public ::testing::WithParamInterface<AccessoryCase> {};

// AccessoryNotes decides the items and AccessoryList numbers them into rtboptions in this order:
// oil, sump heat, indoor TXV, subcooler.
TEST_P(Accessories, NumberedListInItsOrder) {
  const AccessoryCase& c = GetParam();
  d().refrigerant = c.refrigerant;
  d().compressorType = c.compressor;
  d().linearLengthFt = c.length;
  d().summerTemp = c.summerTemp;
  d().unitSystem = c.si ? kSI : kIP;
  // The notes are cleared first so that any item in the list comes from AccessoryNotes for this
  // case alone.
  d().sumpHeatNote.clear();
  d().indoorTxvNote.clear();
  // The subcooler note and cap tube text stand for what the liquid step leaves behind; the list
  // appends them last.
  d().subcoolerNote = c.subcooler ? "Subcooler Required!" : "";
  d().capTubeLabel = c.subcooler ? "Cap Tube Size = " : "";
  d().capTubeSize = c.subcooler ? "30\" x .042\"" : "";
  sizing::AccessoryNotes(*f);
  sizing::AccessoryList(*f);
  EXPECT_EQ(f->rtboptions.text(), c.list);
}

// R-22 scroll lists sump heat with its 12.0 lb threshold (5.44 klgs in S-I: 12 x .4535924 =
// 5.443); R-22 reciprocating lists nothing up to 80 ft and sump heat and TXV at 80.5. R-410A adds
// oil first: 3 oz at 100 ft, shown as 88.72 ml in S-I, and 10.5 lbs becomes 4.76 klgs.
INSTANTIATE_TEST_SUITE_P(
    Lists, Accessories,
    ::testing::Values(
        AccessoryCase{"22", "S", "40", "", false, false,
                      "1. Sump Heat\r\n"
                      "    See Product Data Manual For Compressor Versus Sump Heat.\r\n"
                      "    Sump Heat and TXV required if system charge exceeds 12.0 lbs.\r\n"
                      "\r\n"
                      "2. Indoor TXV\r\n"},
        AccessoryCase{"22", "S", "40", "", true, false,
                      "1. Sump Heat\r\n"
                      "    See Product Data Manual For Compressor Versus Sump Heat.\r\n"
                      "    Sump Heat and TXV required if system charge exceeds 5.44 klgs.\r\n"
                      "\r\n"
                      "2. Indoor TXV\r\n"},
        AccessoryCase{"22", "R", "60", "", false, false, ""},
        AccessoryCase{"22", "R", "80", "115", false, false, ""},
        AccessoryCase{"22", "R", "80.5", "", false, false, "1. Sump Heat\r\n2. Indoor TXV\r\n"},
        // R-410A: oil first (51 to 70 ft: 1 oz; 100 ft: 3 oz).
        AccessoryCase{"410a", "S", "40", "", false, false,
                      "1. Sump Heat\r\n"
                      "Sump Heat and TXV required if system charge exceeds 10.5 lbs.\r\n"
                      "    See Product Data Manual For Compressor Versus Sump Heat.\r\n"
                      "2. Indoor TXV\r\n"},
        AccessoryCase{"410a", "S", "100", "", false, false,
                      "1. Please add 3 ounces of oil\r\n"
                      "2. Sump Heat\r\n"
                      "Sump Heat and TXV required if system charge exceeds 10.5 lbs.\r\n"
                      "    See Product Data Manual For Compressor Versus Sump Heat.\r\n"
                      "3. Indoor TXV\r\n"},
        AccessoryCase{"410a", "S", "100", "", true, false,
                      "1. Please add 88.72 ml of oil\r\n"
                      "2. Sump Heat\r\n"
                      "Sump Heat and TXV required if system charge exceeds 4.76 klgs.\r\n"
                      "    See Product Data Manual For Compressor Versus Sump Heat.\r\n"
                      "3. Indoor TXV\r\n"},
        // The length is taken to whole feet for the oil table: 50.4 has no oil, 50.6 is 51.
        AccessoryCase{"410a", "R", "50.4", "", false, false, ""},
        AccessoryCase{"410a", "R", "50.6", "", false, false, "1. Please add 1 ounces of oil\r\n"},
        // A two-step scroll on a short line still names its item.
        AccessoryCase{"410a", "2S", "60", "", false, false,
                      "1. Please add 1 ounces of oil\r\n"
                      "2. Sump Heat\r\n"
                      "Sump Heat and TXV required if system charge exceeds 10.5 lbs.\r\n"
                      "    See Product Data Manual For Compressor Versus Sump Heat.\r\n"},
        // The subcooler closes the list, with no line break after the cap tube.
        AccessoryCase{"410a", "R", "100", "", false, true,
                      "1. Please add 3 ounces of oil\r\n"
                      "2. Sump Heat\r\n"
                      "3. Indoor TXV\r\n"
                      "4. Subcooler Required!\r\nCap Tube Size = 30\" x .042\""},
        AccessoryCase{"22", "R", "40", "", false, true,
                      "1. Subcooler Required!\r\nCap Tube Size = 30\" x .042\""}));

// ----------------------------------------------------------------- presentation

struct ChargeCase {
  // kIP or kSI; it decides between lbs. and klg in both charge fields.
  int unitSystem;
  const char* nameplate;
  const char* additional;
  const char* total;
};

void PrintTo(const ChargeCase& c, std::ostream* os) {
  *os << (c.unitSystem == kSI ? "S-I" : "I-P") << " nameplate " << c.nameplate;
}

class Charge : public SizingTest, public ::testing::WithParamInterface<ChargeCase> {};

// ChargeStep takes the liquid charge of the shown liquid size (vapor field empty, so no vapor
// charge) into the additional field 7. Field 1 gets the nameplate plus that charge, or "N/A" when
// the nameplate is "N/A".
TEST_P(Charge, AdditionalAndTotalCharge) {
  const ChargeCase& c = GetParam();
  d().unitSystem = static_cast<int16_t>(c.unitSystem);
  d().selectByModel = kFalse;
  // 0.51806 lb of 3/8 in liquid line: 0.5181 to four decimals is .23500622 kg,
  // the charge itself .23498809 kg.
  d().liquidChargeLbs.fill(0.0f);
  // Position 2 holds the 3/8 in line, the size written to field 5.
  d().liquidChargeLbs[2] = 0.51806f;
  txt(5).setText("3/8 in");
  txt(6).setText("");
  txt(0).setText(c.nameplate);
  sizing::ChargeStep(*f);
  EXPECT_EQ(txt(7).text(), c.additional);
  EXPECT_EQ(txt(1).text(), c.total);
}

// In I-P .51806 shows as ".52 lbs."; in S-I .51806 x .4535924 = .23499 kg shows as ".24 klg". The
// leading zero is dropped in both.
INSTANTIATE_TEST_SUITE_P(
    Units, Charge,
    ::testing::Values(ChargeCase{kIP, "1.00", ".52 lbs.", "1.52 lbs."},
                      ChargeCase{kIP, "N/A", ".52 lbs.", "N/A"},
                      // The total adds the unrounded charge: 1.23498809, not 1.23500622.
                      ChargeCase{kSI, "1.00", ".24 klg", "1.23 klg"},
                      ChargeCase{kSI, "N/A", ".24 klg", "N/A"}));

// In I-P, PresentResults appends " BTUH (Ht.)" to the capacity loss. When the vapor drop field is
// red, the loss is blanked instead.
TEST_F(SizingTest, InchPoundsAppendsTheCapacityLossUnit) {
  d().unitSystem = kIP;
  f->lblcap.setText("505");
  txt(9).setBack(kWindow);
  sizing::PresentResults(*f);
  EXPECT_EQ(f->lblcap.text(), "505 BTUH (Ht.)");
  f->lblcap.setText("505");
  txt(9).setBack(colours::kRed);
  sizing::PresentResults(*f);
  EXPECT_EQ(f->lblcap.text(), "");
}

// S-I converts each drop by 6.894757 (15.0 to 103.421355), each size to millimetres, and the loss
// to kW (505 / 3413 = 0.148, "0.15 KW"). It also changes PSI to KLP in the comment.
TEST_F(SizingTest, MetricPresentationConvertsEveryResultField) {
  d().unitSystem = kSI;
  txt(8).setText("15.0");
  txt(9).setText("2.2");
  txt(5).setText("3/8 in");
  txt(6).setText("1 5/8 in");
  f->lblcap.setText("505");
  f->txtcomment.setText("PSI Drop is High");
  txt(9).setBack(colours::kYellow);
  sizing::PresentResults(*f);
  EXPECT_EQ(txt(8).text(), "103.421355");
  EXPECT_EQ(txt(9).text(), "15.1684654");
  EXPECT_EQ(txt(5).text(), "9.53 mm");
  EXPECT_EQ(txt(6).text(), "41.28 mm");
  EXPECT_EQ(f->lblcap.text(), "0.15 KW");
  EXPECT_EQ(f->txtcomment.text(), "KLP Drop is High");

  // With the vapor drop red, "---" and "NA" pass through unchanged and the loss is cleared. The
  // refusal comment is rewritten with a capital R.
  txt(5).setText("---");
  txt(6).setText("NA");
  txt(8).setText("40.0");
  txt(9).setText("16.0");
  f->lblcap.setText("3000");
  f->txtcomment.setText("Not recommended - High PSI Drop");
  txt(9).setBack(colours::kRed);
  sizing::PresentResults(*f);
  EXPECT_EQ(txt(5).text(), "---");
  EXPECT_EQ(txt(6).text(), "NA");
  EXPECT_EQ(txt(8).text(), "275.79028");
  EXPECT_EQ(txt(9).text(), "110.316112");
  EXPECT_EQ(f->lblcap.text(), "");
  EXPECT_EQ(f->txtcomment.text(), "Not Recommended - High KLP Drop");
}

}  // namespace
}  // namespace tubrix::test
