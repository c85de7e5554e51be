/*
 * Pins the number text and rounding rules of the vb namespace. str turns numbers into text, and
 * format applies a picture mask of # and 0 places. round, toWhole, toInt16 and toInt32 round and
 * clamp, Fixed holds a value as a scaled 64-bit integer with four decimals, and val reads the
 * leading number of a text. The parameterised VbMaskTest runs one check over two case lists, the
 * program's own masks and general picture rules. format rounds halves away from zero, while round
 * and toWhole round halves to even.
 */
#include "app/vbnum.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace tubrix::vb {
namespace {

struct TextCase {
  double value;
  const char* text;
};

TEST(VbNumberText, DoubleShowsFifteenSignificantDigits) {
  // Doubles get 15 significant digits, so 0.1+0.2 shows 0.3 and a widened 13.26f shows the float's
  // binary error. Below 0.0001, or from 1E+15 up, the text switches to an exponent with a sign and
  // at least two digits. Negative zero shows as 0.
  const std::vector<TextCase> cases = {
      {0.5, "0.5"},
      {-0.06, "-0.06"},
      {100, "100"},
      {0, "0"},
      {-0.0, "0"},
      {0.1 + 0.2, "0.3"},
      {15 * 6.894757, "103.421355"},
      {2.675, "2.675"},
      {static_cast<double>(13.26f), "13.2600002288818"},
      {123456789012345.6, "123456789012346"},
      {999999999999999, "999999999999999"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {-0.000012345, "-1.2345E-05"},
      {1e15, "1E+15"},
      {1.5e15, "1.5E+15"},
      {1e100, "1E+100"},
      {-1.23456789012345e-5, "-1.23456789012345E-05"},
      {0.9999999999999999, "1"},
  };
  for (const auto& c : cases) EXPECT_EQ(str(c.value), c.text) << c.text;
}

TEST(VbNumberText, FloatShowsSevenSignificantDigits) {
  // Floats get seven significant digits of their own value, so 13.26f shows 13.26. 1e7 would need
  // eight digits and so switches to exponent form.
  const std::vector<std::pair<float, const char*>> cases = {
      {13.26f, "13.26"}, {0.1f, "0.1"},       {-0.0f, "0"},    {1234567.0f, "1234567"},
      {1e7f, "1E+07"},   {0.00001f, "1E-05"}, {-2.5f, "-2.5"}, {5.439f, "5.439"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(str(value), text) << text;
}

TEST(VbNumberText, WholeNumbersAndNonFinite) {
  EXPECT_EQ(str(-42), "-42");
  // Whole numbers keep every digit, beyond the 15 a double would show.
  EXPECT_EQ(str(123456789012345678LL), "123456789012345678");
  // Shown recognisably, never as a made-up figure.
  EXPECT_EQ(str(std::numeric_limits<double>::infinity()), "Infinity");
  EXPECT_EQ(str(-std::numeric_limits<double>::infinity()), "-Infinity");
  EXPECT_EQ(str(std::nan("")), "NaN");
}

struct MaskCase {
  double value;
  const char* mask;
  const char* text;
};

// Lets gtest name a failing parameter by its value and mask.
void PrintTo(const MaskCase& c, std::ostream* os) {
  *os << c.value << " under \"" << c.mask << "\"";
}

class VbMaskTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(VbMaskTest, DoubleUnderMask) {
  // A # place prints a digit only when needed, so a zero integer part vanishes (0.46 under ###.0
  // gives .5) and an all-# mask shows 0 as empty. A 0 place always prints, padding with zeros.
  // Rounding is half away from zero on the 15-digit text: the double 2.675, stored just below
  // 2.675, still gives 2.68, and -2.5 under 0 gives -3. A negative value rounded to zero keeps its
  // sign.
  const MaskCase& c = GetParam();
  EXPECT_EQ(format(c.value, c.mask), c.text);
}

// The masks the program shows its figures with.
INSTANTIATE_TEST_SUITE_P(
    ProgramMasks, VbMaskTest,
    ::testing::Values(MaskCase{0.46, "###.0", ".5"}, MaskCase{0.04, "###.0", ".0"},
                      MaskCase{40.04, "###.0", "40.0"}, MaskCase{1234.5, "##.0", "1234.5"},
                      MaskCase{12, "##.0", "12.0"}, MaskCase{-0.06, "##.00", "-.06"},
                      MaskCase{0, "##.00", ".00"}, MaskCase{3.1751, "##.00", "3.18"},
                      MaskCase{0, "##########", ""}, MaskCase{0.4, "##########", ""},
                      MaskCase{42.5, "##########", "43"}, MaskCase{43.5, "##########", "44"},
                      MaskCase{505.44, "##########", "505"}, MaskCase{5.5, "000.00", "005.50"},
                      MaskCase{-5.5, "000.00", "-005.50"}, MaskCase{1234.567, "000.00", "1234.57"},
                      MaskCase{7, "000", "007"}, MaskCase{0.4, "000", "000"},
                      MaskCase{12, "000", "012"}, MaskCase{3.25, "00.0", "03.3"},
                      MaskCase{-0.04, "00.0", "-00.0"}, MaskCase{0.05, "00.0", "00.1"},
                      MaskCase{4.572, "00", "05"}, MaskCase{15.24, "00", "15"},
                      MaskCase{304.8, "00", "305"}, MaskCase{2.675, "##0.00", "2.68"},
                      MaskCase{0.004, "##0.00", "0.00"}, MaskCase{-0.004, "##0.00", "-0.00"},
                      MaskCase{0.36156, "##0.00", "0.36"}, MaskCase{12, "###.##", "12."},
                      MaskCase{12.345, "###.##", "12.35"}, MaskCase{12.3, "###.##", "12.3"},
                      MaskCase{0.001, "###.##", "."}, MaskCase{0.5, "0", "1"},
                      MaskCase{1.5, "0", "2"}, MaskCase{-2.5, "0", "-3"},
                      MaskCase{45.72, "0", "46"}, MaskCase{9.9999999, "#0.000000", "10.000000"},
                      MaskCase{1.005, "0.00", "1.01"}, MaskCase{0.9999999999999999, "0.0", "1.0"}));

// General picture rules beyond the program's own masks: "0" after "#" pads,
// literal text stays in place, surplus digits go to the first place, "#"
// decimals drop trailing zeros only up to the last "0" decimal, grouping.
INSTANTIATE_TEST_SUITE_P(
    GeneralMasks, VbMaskTest,
    ::testing::Values(
        MaskCase{1, "#00000000", "00000001"}, MaskCase{1, "000###", "000001"},
        MaskCase{1, "#00##00#0", "00000001"}, MaskCase{1, "1#####0000", "10001"},
        MaskCase{1, "##abc", "1abc"}, MaskCase{17, "#3", "173"}, MaskCase{17, "#3.33", "173.33"},
        MaskCase{0.17, "#.33", ".33"}, MaskCase{1.7, "#.33", "2.33"},
        MaskCase{1.23456789, "0#.0#0#0#0#0", "01.234567890"},
        MaskCase{9.8, "#0.#0#0#0#0#", "9.80000000"},
        MaskCase{0.00000008, "#0.#0#0#0#0#0", "0.0000000800"},
        MaskCase{0.00010705, "#0.##########", "0.00010705"}, MaskCase{0.0995, "#.##", ".1"},
        MaskCase{8.0995, "#.##", "8.1"}, MaskCase{0.0049, "#.##", "."}, MaskCase{-0.1, ".#", "-.1"},
        MaskCase{1, "00\\c\\o\\p\\y", "01copy"}, MaskCase{5, "0\" lbs\"", "5 lbs"},
        MaskCase{100000, "#,###,###,###", "100,000"}, MaskCase{1, "0,000,000,000", "0,000,000,001"},
        MaskCase{123456789, "#,#.#", "123,456,789."}, MaskCase{1, "#,##0.00", "1.00"},
        MaskCase{1e20, "000", "100000000000000000000"}, MaskCase{1e-20, "0.00", "0.00"}));

TEST(VbMask, FloatRoundsItsSevenDigitText) {
  // 2.675f holds 2.67499995..., whose seven-digit text is 2.675.
  EXPECT_EQ(format(2.675f, "##0.00"), "2.68");
  // Widened to double, the same value has the 15-digit text 2.67499995231628, which rounds down.
  EXPECT_EQ(format(static_cast<double>(2.675f), "##0.00"), "2.67");
  EXPECT_EQ(format(1.05f, "00.0"), "01.1");
  EXPECT_EQ(format(static_cast<double>(1.05f), "00.0"), "01.0");
  EXPECT_EQ(format(-0.06f, "##.00"), "-.06");
  EXPECT_EQ(format(0.0f, "##########"), "");
}

TEST(VbMask, WholeNumbersUseEveryDigit) {
  EXPECT_EQ(format(12, "000"), "012");
  EXPECT_EQ(format(-7, "000"), "-007");
  EXPECT_EQ(format(0, "##########"), "");
  // A 19-digit integer keeps every digit under a mask, which a double could not hold exactly.
  EXPECT_EQ(format(1234567890123456789LL, "0"), "1234567890123456789");
  EXPECT_EQ(format(int16_t{5}, "00.0"), "05.0");
}

TEST(VbMask, EmptyMaskAndNonFinite) {
  EXPECT_EQ(format(0.5, ""), "0.5");
  // Non-finite values ignore the mask and show as their word.
  EXPECT_EQ(format(std::numeric_limits<double>::infinity(), "000"), "Infinity");
  EXPECT_EQ(format(std::nan(""), "##.00"), "NaN");
}

TEST(VbRound, HalvesToEvenOnTheScaledProduct) {
  // The value is scaled by ten to the number of decimals and the product is rounded halves to
  // even, so the product's binary error decides. 0.285 scaled is just below 28.5 and gives 0.28,
  // while 2.675 scaled is exactly 267.5 and goes to the even 268.
  const std::vector<std::tuple<double, int, double>> cases = {
      {2.675, 2, 2.68},        // 267.5 exactly: even is 268
      {1233.715, 2, 1233.71},  // 123371.49999999999
      {0.285, 2, 0.28},        // 28.499999999999996
      {0.125, 2, 0.12},       {0.375, 2, 0.38},    {62.5, 0, 62},
      {63.5, 0, 64},          {2.5, 0, 2},         {-2.5, 0, -2},
      {-3.5, 0, -4},          {45.7317, 2, 45.73}, {150 / 3.28, 2, 45.73},
      {37.77777, 1, 37.8},    {7.0, 3, 7.0},       {1e300, 2, 1e300},
      {0.5, -1, 0},
  };
  for (const auto& [value, decimals, expected] : cases)
    EXPECT_EQ(round(value, decimals), expected) << value << " to " << decimals;
  EXPECT_EQ(round(150 / 3.28, 2), 45.73);
  // 100/3.28 rounds to a value whose 15-digit text is exactly 30.49.
  EXPECT_EQ(str(round(100 / 3.28, 2)), "30.49");
}

TEST(VbWhole, HalvesToEvenAndClamps) {
  // toWhole rounds halves to even, saturates at the long long limits and gives 0 for NaN; -0.5
  // gives 0.
  const std::vector<std::pair<double, long long>> cases = {
      {62.5, 62}, {63.5, 64},         {-62.5, -62},        {2.4999, 2},       {2.5001, 3},
      {-0.5, 0},  {1e300, LLONG_MAX}, {-1e300, LLONG_MIN}, {std::nan(""), 0},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(toWhole(value), expected) << value;

  EXPECT_EQ(toInt16(2.5), 2);
  EXPECT_EQ(toInt16(32767.4), 32767);
  // Clamping comes after rounding: 32767.5 rounds to the even 32768, which is then clamped to
  // 32767.
  EXPECT_EQ(toInt16(32767.5), 32767);
  EXPECT_EQ(toInt16(40000), 32767);
  EXPECT_EQ(toInt16(-40000), -32768);
  EXPECT_EQ(toInt32(3.5), 4);
  EXPECT_EQ(toInt32(3e9), 2147483647);
  EXPECT_EQ(toInt32(-3e9), -2147483647 - 1);
}

TEST(VbFixed, StoresHalvesToEvenInExtendedPrecision) {
  // In plain double arithmetic 0.00005 * 10000 is exactly 0.5 and 0.12345 *
  // 10000 is 1234.5; the extended product keeps them just above the half.
  const std::vector<std::pair<double, int64_t>> cases = {
      {0.00005, 1}, {0.12345, 1235}, {0.00025, 3},   {2.00005, 20000}, {1.00005, 10001},
      {0.00015, 1}, {-0.00005, -1},  {12.5, 125000}, {0, 0},           {std::nan(""), 0},
  };
  for (const auto& [value, raw] : cases) EXPECT_EQ(Fixed(value).raw(), raw) << value;
  // Out-of-range values saturate at the int64 limits.
  EXPECT_EQ(Fixed(1e30).raw(), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(Fixed(-1e30).raw(), std::numeric_limits<int64_t>::min());
  // Raw 26750 converts back to the same double as the literal 2.675.
  EXPECT_EQ(Fixed(2.675).toDouble(), 2.675);
}

TEST(VbFixed, TextIsTheExactFourDecimalFigure) {
  // text prints raw divided by 10000 exactly, drops trailing decimal zeros, and drops the point
  // when no decimals remain. The minimum int64 still prints its full magnitude.
  const std::vector<std::pair<int64_t, const char*>> cases = {
      {0, "0"},
      {5, "0.0005"},
      {-5, "-0.0005"},
      {5000, "0.5"},
      {-125000, "-12.5"},
      {120625, "12.0625"},
      {10000000000000000LL, "1000000000000"},
      {std::numeric_limits<int64_t>::min(), "-922337203685477.5808"},
  };
  for (const auto& [raw, text] : cases) EXPECT_EQ(Fixed::fromRaw(raw).text(), text) << raw;
  EXPECT_EQ(str(Fixed(1e14)), "100000000000000");  // no exponent form
  EXPECT_EQ(format(Fixed(2.675), "##0.00"), "2.68");
  // Masks round a Fixed half away from zero and keep the sign of a negative that rounds to zero.
  EXPECT_EQ(format(Fixed(-0.004), "##0.00"), "-0.00");
  EXPECT_LT(Fixed(1.0), Fixed(1.0001));
}

TEST(VbVal, ReadsTheLeadingNumber) {
  // val skips spaces, tabs and newlines anywhere inside the number and stops at the first
  // character that cannot continue it. It takes E or D as the exponent mark and one leading sign,
  // and reads &H and &O as hex and octal. Hex that fits 16 or 32 bits is taken as signed, so
  // &HFFFF and &HFFFFFFFF give -1 but &H10000 gives 65536. An underflowing exponent gives 0.
  const std::vector<std::pair<const char*, double>> cases = {
      {"12abc", 12},
      {"", 0},
      {"abc", 0},
      {"24 and 57", 24},
      {" 2 45 7", 2457},
      {"\t7\n", 7},
      {".5", 0.5},
      {"5.", 5},
      {".", 0},
      {"-", 0},
      {"1,000", 1},
      {"12.5abc", 12.5},
      {"1.2.3", 1.2},
      {"-3.5", -3.5},
      {"+4", 4},
      {"- 5", -5},
      {"--5", 0},
      {"0.000", 0},
      {"1E3", 1000},
      {"1e-2", 0.01},
      {"2D2", 200},
      {"1E", 1},
      {"1E+x", 1},
      {"E5", 0},
      {"&H1F", 31},
      {"&h1f", 31},
      {"&HFFFF", -1},
      {"&H10000", 65536},
      {"&HFFFFFFFF", -1},
      {"&O17", 15},
      {"&H", 0},
      {"&12", 0},
      {"$5", 0},
      {"1e-400", 0},
      {"98.4252", 98.4252},
      {"30", 30},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(val(text), value) << '"' << text << '"';
}

TEST(VbVal, OutOfRangeReadsAsTheLargestDouble) {
  // Beyond the double range the result saturates at the largest finite double with its sign kept,
  // even when the digits before the exponent are small.
  EXPECT_EQ(val("1e400"), std::numeric_limits<double>::max());
  EXPECT_EQ(val("-1e400"), -std::numeric_limits<double>::max());
  EXPECT_EQ(val("0.00001e400"), std::numeric_limits<double>::max());
}

TEST(VbVal, ReadsBackNumberText) {
  // The text str gives for each value must read back as the same double.
  for (double v : {0.1, -0.06, 103.421355, 1e-5, 1.5e15, 37.5}) EXPECT_EQ(val(str(v)), v) << v;
}

}  // namespace
}  // namespace tubrix::vb
