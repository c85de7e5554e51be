/*
 * Pins the unit conversions and the texts shown for them. It covers lengths, pressures, capacity
 * losses and tube sizes in the two unit systems kIP and kSI, the capacity table that links BTUH
 * and kW selections, tube size positions and captions, comment wording, and metre limits. Results
 * are compared as the text vb::str or vb::format gives, so each case fixes both the arithmetic and
 * its rounding.
 */
#include "app/units.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/vbnum.h"

namespace tubrix {
namespace {

struct TextCase {
  const char* input;
  int unitSystem;
  const char* text;
};

TEST(Units, FormatLength) {
  // In kSI the feet text is read as a number and shown as whole metres padded to two digits, so 15
  // gives 05, and unreadable text reads as zero. In kIP the text passes through unchanged, even
  // when it is empty.
  const std::vector<TextCase> cases = {
      {"50", kSI, "15 m."},    {"15", kSI, "05 m."},      {"100", kSI, "30 m."},
      {"1000", kSI, "305 m."}, {"", kSI, "00 m."},        {"abc", kSI, "00 m."},
      {"50", kIP, "50 ft."},   {"12.5", kIP, "12.5 ft."}, {"", kIP, " ft."},
  };
  for (const auto& c : cases) EXPECT_EQ(formatLength(c.input, c.unitSystem), c.text) << c.input;
}

TEST(Units, FormatPressureRoundsToOneDecimalHalvesAway) {
  // One decimal, halves away from zero: 0.05 gives 0.1, and 2.25 gives 2.3 where halves to even
  // would give 2.2.
  const std::vector<std::tuple<double, int, double>> cases = {
      {5.439, kIP, 5.4}, {0.05, kIP, 0.1},  // halves away from zero, not to even
      {2.25, kIP, 2.3},  {123.45, kIP, 123.5}, {5.439, kSI, 37.5},  // 37.50058...
      {1.0, kSI, 6.9},                                              // 6.894757
      {0, kSI, 0},
  };
  for (const auto& [value, unitSystem, expected] : cases)
    EXPECT_EQ(formatPressure(value, unitSystem), expected) << value << " in " << unitSystem;
  // A rounded-away negative drop reads back as zero and shows as "0".
  EXPECT_EQ(vb::str(formatPressure(-0.04, kIP)), "0");
  // A product computed at run time near 5.439 must round the same way as the literal.
  EXPECT_EQ(vb::str(formatPressure(111.0 / 100 * 4.9, kIP)), "5.4");
}

TEST(Units, FormatCapacityLoss) {
  // In kIP the BTUH figure becomes a whole number padded to three digits, halves away from zero,
  // so 12.5 gives 013. In kSI it is shown as kW with three integer and two decimal digits, and
  // 3413 times 123.455 reads back as 123.46.
  const std::vector<std::tuple<double, int, const char*>> cases = {
      {1234, kIP, "1234 BTUH (Ht.)"},  {1234, kSI, "000.36 KW"},
      {12, kIP, "012 BTUH (Ht.)"},     {12.5, kIP, "013 BTUH (Ht.)"},
      {0, kIP, "000 BTUH (Ht.)"},      {0, kSI, "000.00 KW"},
      {505.44, kIP, "505 BTUH (Ht.)"}, {1517.04, kIP, "1517 BTUH (Ht.)"},
      {1517.04, kSI, "000.44 KW"},     {3413 * 123.455, kSI, "123.46 KW"},
  };
  for (const auto& [btuh, unitSystem, text] : cases)
    EXPECT_EQ(formatCapacityLoss(btuh, unitSystem), text) << btuh;
}

TEST(Units, TubeSizeText) {
  const std::vector<TextCase> cases = {
      {"1 1/8", kSI, "28.58 mm"}, {"1/2", kSI, "12.70 mm"},
      {"N/A", kSI, ""},           {"", kSI, ""},
      {"1 1/8 in", kSI, ""},      {"N/A", kIP, "N/A in."},
      {"3/4", kIP, "3/4 in."},    {"", kIP, " in."},
  };
  for (const auto& c : cases) EXPECT_EQ(tubeSizeText(c.input, c.unitSystem), c.text) << c.input;
}

TEST(Units, GetMetricCapGivesTheKwTextOfABtuhText) {
  // Only an exact BTUH text from the table gives a kW text. A leading space, decimals or a value
  // not in the table give an empty string.
  EXPECT_EQ(GetMetricCap("72000"), "21.0888");
  EXPECT_EQ(GetMetricCap("12000"), "3.5148");
  EXPECT_EQ(GetMetricCap("240000"), "70.296");
  for (const char* other : {"", "3.5148", "Select Size", "15000", " 72000", "72000.0"})
    EXPECT_EQ(GetMetricCap(other), "") << '"' << other << '"';
}

TEST(Units, CapacityTableKwTextsFollowTheirBtuh) {
  // Every kW text is the BTUH figure times 0.0002929 as plain number text;
  // a typo in either column would make the two selections diverge.
  const auto& rows = units::capacityRows();
  int manual = 0;
  for (const auto& row : rows) {
    // The BTUH text must be the integer printed plainly, with no separators or padding.
    EXPECT_EQ(std::to_string(row.btuhValue), row.btuh);
    EXPECT_EQ(vb::str(row.btuhValue * 0.0002929), row.kw) << row.btuh;
    EXPECT_EQ(GetMetricCap(row.btuh), row.kw);
    if (row.manual) ++manual;
  }
  EXPECT_EQ(manual, 8);
  EXPECT_TRUE(rows[7].manual);   // 60000
  EXPECT_FALSE(rows[8].manual);  // 72000: model selection only
  // The option buttons' rules have a row of their own for every capacity.
  for (const auto& row : rows)
    EXPECT_EQ(units::capacityOptionRules(row.btuhValue).btuhValue, row.btuhValue) << row.btuh;
  // A capacity of 0 matches no row and gives rules with residentialPair off.
  EXPECT_FALSE(units::capacityOptionRules(0).residentialPair);
}

TEST(Units, CapacitySelectedByKwOrBtuhIsTheSameRow) {
  // findCapacity matches either the kW or the BTUH column and returns a pointer into the table, so
  // both texts give the same address; unknown text gives nullptr.
  EXPECT_EQ(units::findCapacity("3.5148"), units::findCapacity("12000"));
  EXPECT_EQ(units::findCapacity("10.5444")->btuhValue, 36000);
  EXPECT_EQ(units::findCapacity("Select Size"), nullptr);
  // A table row decides when one is found. Otherwise the leading number of the text is rounded to
  // whole BTUH, halves to even, so 2.5 gives 2 and 3.5 gives 4; text with no number gives 0.
  const std::vector<std::pair<const char*, int>> cases = {
      {"12000", 12000},   {"3.5148", 12000}, {"17.574", 60000}, {"70.296", 240000},
      {"Select Size", 0}, {"", 0},           {"15000", 15000},  {"24000 BTUH", 24000},
      {"2.5", 2},         {"3.5", 4},  // whole BTUH: halves to even
  };
  for (const auto& [text, btuh] : cases) EXPECT_EQ(units::capacityBtuh(text), btuh) << text;
}

TEST(Units, SizePositions) {
  const std::vector<std::string> liquid = {"1/4", "5/16", "3/8",   "1/2",  "5/8",
                                           "3/4", "7/8",  "1 1/8", "1 3/8"};
  const std::vector<std::string> vapor = {"3/8",   "1/2",   "5/8",   "3/4",  "7/8",
                                          "1 1/8", "1 3/8", "1 5/8", "2 1/8"};
  // Positions count from 1 in each list. The same size sits at different positions in the two
  // lists: 3/8 is 3 for liquid and 1 for vapor.
  for (int p = 1; p <= 9; ++p) {
    EXPECT_EQ(units::liquidSizeAt(p), liquid[p - 1]);
    EXPECT_EQ(units::vaporSizeAt(p), vapor[p - 1]);
    EXPECT_EQ(units::liquidPosition(liquid[p - 1]), p);
    EXPECT_EQ(units::vaporPosition(vapor[p - 1]), p);
  }
  // Positions outside 1 to 9 give an empty C string, not a null pointer.
  for (int p : {0, 10, -1}) {
    EXPECT_STREQ(units::liquidSizeAt(p), "");
    EXPECT_STREQ(units::vaporSizeAt(p), "");
  }
  // A size that belongs only to the other list, or any decorated text, has position 0.
  EXPECT_EQ(units::liquidPosition("1 5/8"), 0);
  EXPECT_EQ(units::vaporPosition("1/4"), 0);
  EXPECT_EQ(units::vaporPosition("3/8 in"), 0);
  EXPECT_EQ(units::liquidPosition(""), 0);
}

TEST(Units, SizeNamesAndCaptions) {
  const std::vector<std::tuple<const char*, const char*, const char*>> table = {
      {"1/4", "1/4 in", "6.35 mm"},      {"5/16", "5/16 in", "7.94 mm"},
      {"3/8", "3/8 in", "9.53 mm"},      {"1/2", "1/2 in", "12.70 mm"},
      {"5/8", "5/8 in", "15.88 mm"},     {"3/4", "3/4 in", "19.05 mm"},
      {"7/8", "7/8 in", "22.23 mm"},     {"1 1/8", "1 1/8 in", "28.58 mm"},
      {"1 3/8", "1 3/8 in", "34.93 mm"}, {"1 5/8", "1 5/8 in", "41.28 mm"},
      {"2 1/8", "2 1/8 in", "53.98 mm"},
  };
  // The size table holds exactly these eleven sizes, in this order.
  ASSERT_EQ(units::tubeSizes().size(), table.size());
  for (size_t i = 0; i < table.size(); ++i) {
    const auto& [inch, caption, metric] = table[i];
    EXPECT_STREQ(units::tubeSizes()[i].inch, inch);
    EXPECT_EQ(units::metricName(inch), metric);
    EXPECT_EQ(units::sizeCaption(inch, kIP), caption);
    EXPECT_EQ(units::sizeCaption(inch, kSI), metric);
    EXPECT_EQ(units::captionToMetric(caption), metric);
  }
  EXPECT_EQ(units::metricName("N/A"), "");
  EXPECT_EQ(units::sizeCaption("2 5/8", kIP), "");
  // Only inch captions are converted. Anything else, even a bare size or a caption with a trailing
  // dot, comes back unchanged.
  for (const char* other : {"---", "NA", "", "1/4", "1/4 in."})
    EXPECT_EQ(units::captionToMetric(other), other);
}

TEST(Units, KlpComments) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"Not recommended - High PSI Drop", "Not Recommended - High KLP Drop"},
      {"PSI Drop is higher than recommended", "KLP Drop is higher than recommended"},
      {"PSI Drop is Very High", "KLP Drop is Very High"},
      {"PSI Drop is High", "KLP Drop is High"},
      {"Recommended", "Recommended"},
      {"", ""},
      {"PSI Drop is high", "PSI Drop is high"},
  };
  // Wording is matched exactly, case included, and an unknown comment passes through unchanged.
  for (const auto& [ip, si] : cases) EXPECT_EQ(units::klpComment(ip), si);
}

TEST(Units, LimitsQuotedInMetres) {
  // The whole-metre and two-decimal texts can disagree: 150 ft is 46 whole but 45.73 to two
  // places, and 25 ft is 8 and 7.62.
  const std::vector<std::tuple<double, const char*, const char*>> cases = {
      // feet, whole metres, model limit metres
      {150, "46", "45.73"}, {100, "30", "30.49"}, {50, "15", "15.24"},
      {25, "8", "7.62"},    {80, "24", "24.39"},  {0, "0", "0"},
  };
  for (const auto& [feet, whole, model] : cases) {
    EXPECT_EQ(units::limitMetresText(feet), whole) << feet;
    EXPECT_EQ(units::modelLimitMetresText(feet), model) << feet;
  }
  EXPECT_NEAR(units::kUndergroundTubingLimitMetres, 4.572, 1e-4);
  // Guards against the constant being stored already rounded to 4.57.
  EXPECT_LT(4.57, units::kUndergroundTubingLimitMetres);
}

TEST(Units, TemperatureAndOil) {
  // Celsius is rounded to one decimal and millilitres to two, so 100 F gives 37.8 and 2 oz gives
  // 59.15.
  EXPECT_EQ(units::fahrenheitToCelsius(95), 35);
  EXPECT_EQ(units::fahrenheitToCelsius(100), 37.8);
  EXPECT_EQ(units::fahrenheitToCelsius(0), -17.8);
  EXPECT_EQ(units::fahrenheitToCelsius(32), 0);
  EXPECT_EQ(units::ouncesToMl(2), 59.15);
  EXPECT_EQ(units::ouncesToMl(10), 295.74);
  EXPECT_EQ(vb::str(units::ouncesToMl(1)), "29.57");
}

}  // namespace
}  // namespace tubrix
