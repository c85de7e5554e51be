// Unit systems, conversion factors, tube size and capacity names, and the
// small formatting routines the windows and the sizing steps share.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tubrix {

enum UnitSystem : int16_t { kIP = 1, kSI = 2 };

namespace units {
// Each factor is used where its comment says; several quantities have two
// factors that differ in the fifth digit, and each use keeps its own.
inline constexpr double kMetresToFeetResidential = 3.28083;
inline constexpr double kMetresToFeetCommercial = 3.28084;
inline constexpr double kFeetToMetres = .3048;
inline constexpr double kModelLimitFeetPerMetre = 3.28;  // limit / 3.28, 2 decimals
inline constexpr double kPsiToKpa = 6.894757;
inline constexpr double kBtuhPerKw = 3413;
inline constexpr double kPoundsToKg = .4535924;
inline constexpr double kOuncesToMl = 29.57353;

// Tube sizes, in the order of the size table: "1/4" ... "2 1/8".
struct TubeSize {
  const char* inch;     // "1 1/8"
  const char* caption;  // "1 1/8 in"
  const char* metric;   // "28.58 mm"
};
const std::array<TubeSize, 11>& tubeSizes();
// Liquid positions 1..9 ("1/4" .. "1 3/8") and vapor positions 1..9 ("3/8" .. "2 1/8").
const char* liquidSizeAt(int position);
const char* vaporSizeAt(int position);
// Position 1..9 of an inch text in the liquid / vapor list, 0 when not there.
int liquidPosition(std::string_view inch);
int vaporPosition(std::string_view inch);
// Metric name of an inch text, empty when it is not a tube size.
std::string metricName(std::string_view inch);
// Caption the unit switch gives an optional-size button: the I-P caption
// ("1 1/8 in") in I-P, the metric name in S-I (the window is built with the
// bare inch texts); empty when the inch text is not a tube size.
std::string sizeCaption(std::string_view inch, int unitSystem);
// Result fields hold a size by its I-P caption; in S-I they show the metric
// name instead ("1 1/8 in" -> "28.58 mm"). Other texts ("---", "NA") come back
// unchanged.
std::string captionToMetric(std::string_view caption);

// Nominal capacity table.
struct CapacityRow {
  const char* btuh;  // "12000"
  const char* kw;    // "3.5148"
  int btuhValue;
  bool manual;  // offered in the manual capacity list
};
const std::array<CapacityRow, 14>& capacityRows();
// Row of a capacity text, matched by its BTUH or its kW text.
const CapacityRow* findCapacity(std::string_view text);
// BTUH of a capacity text: the row's figure, else the text's leading number.
int capacityBtuh(std::string_view text);

// What the unit tab's option buttons imply at a capacity: one row per row of
// the capacity table. Tons are the design's texts; nullptr sets none.
struct CapacityOptionRules {
  int btuhValue;
  // Two compressors are a manifolded residential pair; in manual selection
  // "Scroll" and "Reciprocating" keep to one compressor.
  bool residentialPair;
  // "One" compressor turns the manifolding off ("No") and locks "Yes".
  bool oneUnmanifolds;
  // R-410A (and the refrigerants that follow its compressor rules) means a
  // reciprocating compressor: no two-step scroll.
  bool r410aReciprocating;
  // two compressors on two line sets, unmanifolded; R-410A: two scroll
  // compressors manifolded on one line set.
  bool pairByRefrigerant;
  // Unmanifolded ("No") keeps one line set: always, or with one compressor.
  bool noKeepsOneLineset;
  bool noKeepsOneLinesetForOne;
  // "Two" compressors offers the manifolding ("Yes") and takes its tons.
  bool twoOffersManifold;
  const char* tonsOne;         // "One" compressor: these tons, manifolding off
  const char* tonsManifolded;  // two compressors manifolded
  const char* tonsSeparate;    // two compressors on line sets of their own
};
// The rules of a BTUH figure; a figure not in the table has none.
const CapacityOptionRules& capacityOptionRules(int btuh);

// Metric wordings of fixed I-P limits. Messages quote these texts as they
// stand; they are not computed from the feet or pounds.
inline constexpr char kMetres150Ft[] = "45.72 meters";
inline constexpr char kMetres50Ft[] = "15.24 meters";
inline constexpr char kMetres80Ft[] = "24.38 meters";
inline constexpr char kMetres25Ft[] = "7.62 meters";
inline constexpr char kMetres200Ft[] = "60.96 meters";
inline constexpr char kUndergroundTubing15FtMetric[] = "4.5 m.";
inline constexpr char kCharge12LbsMetric[] = "5.44 klgs.";
inline constexpr char kCharge10_5LbsMetric[] = "4.76 klgs.";

// Underground tubing longer than this needs the sales representative; the
// S-I entry (metres) is compared with the feet limit / 3.28084.
inline constexpr double kUndergroundTubingLimitFt = 15;
inline constexpr double kUndergroundTubingLimitMetres = 15 / kMetresToFeetCommercial;

// A feet limit quoted in whole metres (limit * .3048 under "0").
std::string limitMetresText(double feet);
// A model's length or lift limit quoted in metres: feet / 3.28 rounded to two
// decimals, halves to even, as plain number text ("45.73").
std::string modelLimitMetresText(double feet);
// Degrees F to degrees C: (f - 32) * 5 / 9 rounded to one decimal.
double fahrenheitToCelsius(double fahrenheit);
// Ounces of oil to millilitres, rounded to two decimals.
double ouncesToMl(double ounces);

// S-I wording of a comment that names psi; other texts come back unchanged.
std::string klpComment(std::string_view ipComment);
}  // namespace units

// I-P: text + " ft."; S-I: val(text) * .3048 under "00" + " m.".
std::string formatLength(std::string_view lengthFeetText, int unitSystem);
// The value (times 6.894757 in S-I) rounded to one decimal through "00.0".
double formatPressure(double value, int unitSystem);
// S-I: btuh / 3413 under "000.00" + " KW"; I-P: btuh under "000" + " BTUH (Ht.)".
std::string formatCapacityLoss(double btuh, int unitSystem);
// I-P: text + " in."; S-I: metric name, empty when not a size.
std::string tubeSizeText(std::string_view sizeText, int unitSystem);
// kW text of a BTUH capacity text, empty for any other text.
std::string GetMetricCap(std::string_view capacityText);

}  // namespace tubrix
