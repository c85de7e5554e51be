/*
 * Holds fixed tables of tube sizes, nominal capacities and per-capacity option rules, and the
 * lookups and formatting routines that read them. Sizes are found by their exact inch text. Liquid
 * and vapor positions are windows of nine rows into the same eleven-row size table, starting at
 * kLiquidFirstRow and kVaporFirstRow. Capacities match by their BTUH or kW text, and unknown
 * figures get empty option rules. The routines outside units choose S-I output only when
 * unitSystem equals kSI; any other value gives I-P.
 */
#include "app/units.h"

#include "app/vbnum.h"

namespace tubrix {

namespace units {

namespace {

// The row order is what the position functions count on, so rows must not be reordered or
// inserted.
constexpr std::array<TubeSize, 11> kTubeSizes{{
    {"1/4", "1/4 in", "6.35 mm"},
    {"5/16", "5/16 in", "7.94 mm"},
    {"3/8", "3/8 in", "9.53 mm"},
    {"1/2", "1/2 in", "12.70 mm"},
    {"5/8", "5/8 in", "15.88 mm"},
    {"3/4", "3/4 in", "19.05 mm"},
    {"7/8", "7/8 in", "22.23 mm"},
    {"1 1/8", "1 1/8 in", "28.58 mm"},
    {"1 3/8", "1 3/8 in", "34.93 mm"},
    {"1 5/8", "1 5/8 in", "41.28 mm"},
    {"2 1/8", "2 1/8 in", "53.98 mm"},
}};

// Liquid positions 1..9 are table rows 0..8 ("1/4" .. "1 3/8"); vapor
// positions 1..9 are rows 2..10 ("3/8" .. "2 1/8").
constexpr int kLiquidFirstRow = 0;
// Vapor position 1 is row 2 ("3/8") and position 9 is row 10 ("2 1/8").
constexpr int kVaporFirstRow = 2;
constexpr int kPositions = 9;

// The kW texts are the BTUH figures times 0.0002929, written as the old
// program wrote them; they are matched as texts, never recomputed.
constexpr std::array<CapacityRow, 14> kCapacities{{
    {"12000", "3.5148", 12000, true},
    {"18000", "5.2722", 18000, true},
    {"24000", "7.0296", 24000, true},
    {"30000", "8.787", 30000, true},
    {"36000", "10.5444", 36000, true},
    {"42000", "12.3018", 42000, true},
    {"48000", "14.0592", 48000, true},
    {"60000", "17.574", 60000, true},
    {"72000", "21.0888", 72000, false},
    {"90000", "26.361", 90000, false},
    {"120000", "35.148", 120000, false},
    {"150000", "43.935", 150000, false},
    {"180000", "52.722", 180000, false},
    {"240000", "70.296", 240000, false},
}};

// {btuh, residential pair, "One" unmanifolds, R-410A reciprocating, pair by
//  refrigerant, "No" one line set, ... with one compressor, "Two" offers
//  manifolding, tons: one compressor, manifolded pair, separate pair}
constexpr std::array<CapacityOptionRules, 14> kCapacityOptionRules{{
    {12000, false, false, false, false, false, false, false, nullptr, nullptr, nullptr},
    {18000, false, false, false, false, false, false, false, nullptr, nullptr, nullptr},
    {24000, true, false, true, false, false, false, false, nullptr, nullptr, nullptr},
    {30000, true, true, false, false, false, false, false, nullptr, nullptr, nullptr},
    {36000, true, true, true, false, false, false, false, nullptr, nullptr, nullptr},
    {42000, false, false, false, false, false, false, false, nullptr, nullptr, nullptr},
    {48000, true, true, true, false, false, false, false, nullptr, nullptr, nullptr},
    {60000, true, true, true, false, false, false, false, nullptr, nullptr, nullptr},
    {72000, false, false, false, false, false, false, false, nullptr, nullptr, nullptr},
    {90000, false, false, false, false, true, false, false, nullptr, nullptr, nullptr},
    {120000, false, false, false, false, false, true, true, "10.0", "10.0", "5.0"},
    {150000, false, false, false, false, false, false, false, nullptr, nullptr, nullptr},
    {180000, false, false, false, false, false, false, false, nullptr, "15.0", "7.5"},
    {240000, false, false, false, true, false, false, false, nullptr, nullptr, nullptr},
}};

// An exact match on the bare inch text: "1 1/8" matches, "1 1/8 in" does not, and no match gives
// nullptr.
const TubeSize* findSize(std::string_view inch) {
  for (const TubeSize& s : kTubeSizes)
    if (inch == s.inch) return &s;
  return nullptr;
}

// Out-of-range positions give "" instead of indexing. vaporSizeAt(3) reads row 2 + 3 - 1 = 4,
// "5/8".
const char* sizeAt(int firstRow, int position) {
  if (position < 1 || position > kPositions) return "";
  return kTubeSizes[static_cast<size_t>(firstRow + position - 1)].inch;
}

// vaporPosition("1/2") finds row 3, which is position 2. liquidPosition("2 1/8") gives 0 because
// row 10 lies past the liquid rows 0..8.
int positionOf(int firstRow, std::string_view inch) {
  for (int p = 1; p <= kPositions; ++p)
    if (inch == kTubeSizes[static_cast<size_t>(firstRow + p - 1)].inch) return p;
  return 0;
}

struct CommentPair {
  const char* ip;
  const char* si;
};

// Each entry pairs an I-P wording with its S-I wording. klpComment matches only the I-P side.
constexpr std::array<CommentPair, 4> kKlpComments{{
    {"Not recommended - High PSI Drop", "Not Recommended - High KLP Drop"},
    {"PSI Drop is higher than recommended", "KLP Drop is higher than recommended"},
    {"PSI Drop is Very High", "KLP Drop is Very High"},
    {"PSI Drop is High", "KLP Drop is High"},
}};

}  // namespace

const std::array<TubeSize, 11>& tubeSizes() { return kTubeSizes; }

const char* liquidSizeAt(int position) { return sizeAt(kLiquidFirstRow, position); }
const char* vaporSizeAt(int position) { return sizeAt(kVaporFirstRow, position); }
int liquidPosition(std::string_view inch) { return positionOf(kLiquidFirstRow, inch); }
int vaporPosition(std::string_view inch) { return positionOf(kVaporFirstRow, inch); }

std::string metricName(std::string_view inch) {
  const TubeSize* s = findSize(inch);
  return s ? s->metric : "";
}

std::string sizeCaption(std::string_view inch, int unitSystem) {
  const TubeSize* s = findSize(inch);
  if (!s) return "";
  return unitSystem == kSI ? s->metric : s->caption;
}

// Matches the caption form ("1 1/8 in"), not the bare inch text. A bare "1 1/8" comes back
// unchanged.
std::string captionToMetric(std::string_view caption) {
  for (const TubeSize& s : kTubeSizes)
    if (caption == s.caption) return s.metric;
  return std::string(caption);
}

const std::array<CapacityRow, 14>& capacityRows() { return kCapacities; }

// Either form finds the row: "8.787" and "30000" both give the 30000 row.
const CapacityRow* findCapacity(std::string_view text) {
  for (const CapacityRow& row : kCapacities)
    if (text == row.btuh || text == row.kw) return &row;
  return nullptr;
}

// An unknown figure gets a zero-initialized static: every flag false, every tons text nullptr,
// btuhValue 0. The static lets the returned reference stay valid.
const CapacityOptionRules& capacityOptionRules(int btuh) {
  static constexpr CapacityOptionRules kNone{};
  for (const CapacityOptionRules& rules : kCapacityOptionRules)
    if (rules.btuhValue == btuh) return rules;
  return kNone;
}

// When the text matches no row, vb::val parses it and vb::toInt32 converts the result.
int capacityBtuh(std::string_view text) {
  if (const CapacityRow* row = findCapacity(text)) return row->btuhValue;
  return vb::toInt32(vb::val(text));
}

std::string limitMetresText(double feet) { return vb::format(feet * kFeetToMetres, "0"); }

// 150 ft / 3.28 = 45.7317..., which rounds to 45.73.
std::string modelLimitMetresText(double feet) {
  return vb::str(vb::round(feet / kModelLimitFeetPerMetre, 2));
}

// 100 F gives 68 * 5 / 9 = 37.77..., which rounds to 37.8.
double fahrenheitToCelsius(double fahrenheit) { return vb::round((fahrenheit - 32) * 5 / 9, 1); }

// 2 oz gives 59.14706, which rounds to 59.15.
double ouncesToMl(double ounces) { return vb::round(ounces * kOuncesToMl, 2); }

std::string klpComment(std::string_view ipComment) {
  for (const CommentPair& c : kKlpComments)
    if (ipComment == c.ip) return c.si;
  return std::string(ipComment);
}

}  // namespace units

std::string formatLength(std::string_view lengthFeetText, int unitSystem) {
  if (unitSystem == kSI)
    return vb::format(vb::val(lengthFeetText) * units::kFeetToMetres, "00") + " m.";
  return std::string(lengthFeetText) + " ft.";
}

double formatPressure(double value, int unitSystem) {
  if (unitSystem == kSI) value *= units::kPsiToKpa;
  // Going through the "00.0" text and back makes the returned number match the one displayed.
  return vb::val(vb::format(value, "00.0"));
}

std::string formatCapacityLoss(double btuh, int unitSystem) {
  // 3413 BTUH in S-I is 1 kW before formatting.
  if (unitSystem == kSI) return vb::format(btuh / units::kBtuhPerKw, "000.00") + " KW";
  return vb::format(btuh, "000") + " BTUH (Ht.)";
}

// In I-P, " in." is appended to any text. In S-I, a text that is not a size gives "".
std::string tubeSizeText(std::string_view sizeText, int unitSystem) {
  if (unitSystem == kSI) return units::metricName(sizeText);
  return std::string(sizeText) + " in.";
}

// Unlike findCapacity, this accepts only the BTUH text: "24000" gives "7.0296", while "7.0296"
// gives "".
std::string GetMetricCap(std::string_view capacityText) {
  for (const units::CapacityRow& row : units::capacityRows())
    if (capacityText == row.btuh) return row.kw;
  return "";
}

}  // namespace tubrix
