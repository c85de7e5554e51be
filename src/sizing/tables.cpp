/*
 * Holds the sizing engine's fixed data: fitting groups, charge rates per line position, the R-22
 * and R-410A liquid and vapor rows per tonnage, the subcooler constants and cap-tube bands, the
 * optional-subcooler tonnage lists and the commercial rows. The tables sit in an unnamed namespace
 * and are reached only through the accessor and lookup functions at the end, which return pointers
 * or references into storage that lives for the whole program. Tonnage rows are found by exact
 * text such as "4.0", so a caller gets null for a tonnage written another way or not listed, and
 * must check before use.
 */
#include "sizing/tables.h"

#include <algorithm>

namespace tubrix::sizing {

namespace {

// Nine groups, each a size label and three figures; fittingGroupOf folds a wider index range onto
// these slots, so the first label covers sizes from 1/4 to 1/2 in.
constexpr std::array<FittingGroup, 9> kFittings{{
    {"1/4-1/2", 3.2, 4.7, 19.2},
    {"5/8", 3.9, 5.7, 23.4},
    {"3/4", 4.5, 6.5, 27},
    {"7/8", 5.3, 7.8, 31.8},
    {"1 1/8", 1.9, 2.7, 11.4},
    {"1 3/8", 2.2, 3.2, 13.2},
    {"1 5/8", 2.6, 3.8, 15.6},
    {"2 1/8", 3.3, 5, 19.8},
    {"2 5/8", 4.1, 6, 24.6},
}};

// Rows keyed by the integer in their first field, 1 to 6 here and 3 to 8 in the vapor table below,
// each with two figures; the accessors hand out the whole array, so a caller matching a position
// must itself handle one outside those keys.
constexpr std::array<ChargeRate, 6> kLiquidCharge{{
    {1, 1.2, 1.43},
    {2, 2.1, 2.42},
    {3, 3.22, 3.77},
    {4, 5.99, 7.02},
    {5, 9.9, 11.29},
    {6, 14.8, 17.01},
}};

constexpr std::array<ChargeRate, 6> kVaporCharge{{
    {3, 0.4, 0.25},
    {4, 0.6, 0.37},
    {5, 0.8, 0.51},
    {6, 1.3, 0.87},
    {7, 2, 1.33},
    {8, 2.8, 1.88},
}};

// Liquid positions: 1 1/4, 2 5/16, 3 3/8, 4 1/2, 5 5/8, 6 3/4, 7 7/8, 8 1 1/8, 9 1 3/8.
// The 7/8 in (and at 10 tons the 1 3/8 in) figures of the larger rows are
// taken on the 1 1/8 in equivalent length.
constexpr int kOwn = -1;
// Third slot of each R-22 liquid entry: kOwn for a figure on its own length, kEq118 for the ones
// the comment above describes, which appear only in the 4.0, 5.0 and 10.0 ton rows.
constexpr int kEq118 = 7;

// Built once on the first call as a function-local static, so the references callers hold stay
// valid. Each row: tonnage, two lists of {position, coefficient, length slot}, two position lists,
// three integers and a flag. The 15.0-ton row alone has an empty second list and its last two
// integers 0; the 2.0-ton row alone has a non-empty second position list ({1}); the flag is set
// only at 3.0, 4.0 and 5.0 tons.
const std::vector<R22LiquidRow>& r22LiquidRows() {
  static const std::vector<R22LiquidRow> rows{
      {"1.0",
       {{1, 14.5, kOwn}, {2, 3.83, kOwn}},
       {{3, 1.5, kOwn}, {4, 0.3, kOwn}},
       {1, 2},
       {},
       2,
       2,
       1,
       false},
      {"1.5",
       {{1, 30.1, kOwn}, {2, 7.9, kOwn}, {3, 2.9, kOwn}},
       {{4, 0.6, kOwn}, {5, 0.2, kOwn}},
       {1, 2, 3},
       {},
       2,
       2,
       1,
       false},
      {"2.0",
       {{2, 13.26, kOwn}, {3, 4.66, kOwn}},
       {{1, 60, kOwn}, {4, 1, kOwn}, {5, 0.35, kOwn}, {6, 0.14, kOwn}},
       {2, 3},
       {1},
       3,
       3,
       2,
       false},
      {"2.5",
       {{2, 19.85, kOwn}, {3, 6.96, kOwn}},
       {{4, 1.5, kOwn}, {5, 0.5, kOwn}, {6, 0.18, kOwn}},
       {2, 3},
       {},
       3,
       3,
       2,
       false},
      {"3.0",
       {{3, 9.67, kOwn}, {4, 1.98, kOwn}},
       {{2, 35, kOwn}, {6, 0.26, kOwn}, {7, 0.12, kOwn}},
       {2, 3, 4},
       {},
       4,
       4,
       3,
       true},
      {"3.5",
       {{3, 12.78, kOwn}, {4, 2.69, kOwn}},
       {{2, 45, kOwn}, {5, 0.85, kOwn}, {6, 0.35, kOwn}, {7, 0.15, kOwn}},
       {3, 4},
       {},
       4,
       4,
       3,
       false},
      {"4.0",
       {{3, 16.28, kOwn}, {4, 3.32, kOwn}},
       {{2, 55, kOwn}, {5, 1, kOwn}, {6, 0.4, kOwn}, {7, 0.17, kEq118}},
       {3, 4},
       {},
       4,
       4,
       3,
       true},
      {"5.0",
       {{3, 24.46, kOwn}, {4, 4.96, kOwn}},
       {{5, 1.7, kOwn}, {6, 0.68, kOwn}, {7, 0.3, kEq118}},
       {3, 4},
       {},
       4,
       4,
       3,
       true},
      {"6.0",
       {{3, 34.16, kOwn}, {4, 6.9, kOwn}, {5, 2.09, kOwn}},
       {{6, 0.9, kOwn}, {7, 0.4, kOwn}, {8, 0.12, kOwn}},
       {3, 4, 5},
       {},
       5,
       5,
       3,
       false},
      {"7.5",
       {{4, 10.35, kOwn}, {5, 3.13, kOwn}},
       {{3, 46, kOwn}, {6, 1.3, kOwn}, {7, 0.6, kOwn}, {8, 0.16, kOwn}},
       {4, 5},
       {},
       5,
       5,
       4,
       false},
      {"10.0",
       {{4, 17.51, kOwn}, {5, 5.27, kOwn}},
       {{6, 2.4, kOwn}, {7, 1, kOwn}, {8, 0.3, kOwn}, {9, 0.11, kEq118}},
       {4, 5},
       {},
       5,
       5,
       4,
       false},
      {"15.0", {{5, 11, kOwn}, {6, 4.2, kOwn}}, {}, {5, 6}, {}, 6, 0, 0, false},
  };
  return rows;
}

// Vapor positions: 1 3/8, 2 1/2, 3 5/8, 4 3/4, 5 7/8, 6 1 1/8, 7 1 3/8, 8 1 5/8, 9 2 1/8.
const std::vector<R22VaporRow>& r22VaporRows() {
  using K = R22Selector;
  // Each row names an R22Selector kind, then {position, coefficient} pairs and two position lists.
  // Only 4.0, 5.0, 10.0 and 15.0 tons have a kind other than General; the 15.0-ton row lists a
  // single 1 5/8 in figure and leaves both position lists empty.
  static const std::vector<R22VaporRow> rows{
      {"1.0", K::General, {{2, 11.7}, {3, 2.2}}, {2, 3}, {1, 4, 5, 6, 7, 8, 9}},
      {"1.5", K::General, {{3, 4.7}, {4, 1.8}}, {3, 4}, {1, 2, 5, 6, 7, 8, 9}},
      {"2.0", K::General, {{3, 8.1}, {4, 3}, {5, 1.3}}, {3, 4, 5}, {1, 2, 6, 7, 8, 9}},
      {"2.5", K::General, {{3, 12.7}, {4, 4.6}, {5, 2}}, {3, 4, 5}, {2, 6, 7, 8, 9}},
      {"3.0", K::General, {{4, 6.5}, {5, 2.8}}, {4, 5}, {1, 2, 3, 6, 7, 8, 9}},
      {"3.5", K::General, {{4, 8.8}, {5, 3.8}, {6, 1}}, {4, 5, 6}, {1, 2, 3, 7, 8, 9}},
      {"4.0", K::Four, {{4, 11.4}, {5, 4.9}, {6, 1.3}}, {4, 5, 6}, {1, 2, 3, 7, 8, 9}},
      {"5.0", K::Five, {{5, 7.5}, {6, 2}, {7, 0.7}}, {5, 6}, {1, 2, 3, 4, 7, 8, 9}},
      {"6.0", K::General, {{6, 2.8}, {7, 1}}, {4, 5}, {1, 2, 3, 6}},
      {"7.5", K::General, {{6, 4.2}, {7, 1.5}, {8, 0.6}}, {4, 5, 6}, {1, 2, 3}},
      // 1 5/8 in and its button only without manifolded compressors.
      {"10.0", K::Ten, {{6, 7.4}, {7, 2.6}, {8, 1.1}}, {4, 5}, {1, 2, 3}},
      {"15.0", K::Fifteen, {{8, 2.3}}, {}, {}},
  };
  return rows;
}

// Per tonnage: {position, coefficient, third figure} entries, an integer, a position list, a flag,
// another integer and the SubcoolerOrder. Rows up to 3.5 tons use BeforeFallback, 4.0 to 10.0 tons
// AfterFallback and 15.0 tons None. The 4.0-ton row is the only one with the flag set and both
// integers 0.
const std::vector<R410LiquidRow>& r410LiquidRows() {
  using S = SubcoolerOrder;
  // The third figure of each entry: a (0.43) through the 1/2 in position 4, b (0.5) from the 5/8
  // in position 5 on, so in the 6.0-ton row 1/2 in carries 0.43 and 5/8 in carries 0.5.
  constexpr double a = 0.43, b = 0.5;
  static const std::vector<R410LiquidRow> rows{
      {"1.0", {{1, 22.6, a}, {2, 5.9, a}}, 2, {2}, false, 1, S::BeforeFallback},
      // The subcooler goes with the size below the trigger, as in the rows
      // from 2.0 tons on.
      {"1.5", {{1, 31.4, a}, {2, 8.2, a}, {3, 2.9, a}}, 2, {3}, false, 2, S::BeforeFallback},
      {"2.0", {{1, 77, a}, {2, 13.8, a}, {3, 4.8, a}}, 3, {3}, false, 2, S::BeforeFallback},
      {"2.5", {{2, 20.7, a}, {3, 7.2, a}}, 3, {3}, false, 2, S::BeforeFallback},
      {"3.0", {{2, 28.9, a}, {3, 10.1, a}}, 3, {3}, false, 2, S::BeforeFallback},
      {"3.5", {{2, 38.4, a}, {3, 13.3, a}, {4, 2.7, a}}, 4, {3}, false, 2, S::BeforeFallback},
      {"4.0", {{3, 17, a}, {4, 3.4, a}}, 0, {3, 4}, true, 0, S::AfterFallback},
      {"5.0", {{3, 25.7, a}, {4, 5.2, a}}, 4, {3}, false, 3, S::AfterFallback},
      {"6.0", {{4, 7.2, a}, {5, 2.2, b}}, 5, {5}, false, 4, S::AfterFallback},
      {"7.5", {{4, 10.8, a}, {5, 3.3, b}}, 5, {5}, false, 4, S::AfterFallback},
      {"10.0", {{4, 18.4, a}, {5, 5.5, b}}, 5, {5}, false, 4, S::AfterFallback},
      {"15.0", {{5, 11.6, b}, {6, 4.4, b}}, 6, {}, false, 0, S::None},
  };
  return rows;
}

// Each entry follows the legend below. The last entry of every row has limit 15 and the others 5.
// Only the 1.0-ton 5/8 in entry is past the stop, and only the 5.0-ton 1 1/8 in entry always
// stops. From 6.0 tons on every entry uses Allowance::Always with the VS field false and every row
// takes R410NoneShown::LastSize; the 15.0-ton row repeats the 10.0-ton 1 1/8 in coefficient 4.9.
const std::vector<R410VaporRow>& r410VaporRows() {
  using A = Allowance;
  using St = R410Stop;
  using N = R410NoneShown;
  // {position, coefficient, limit, allowance, by violate, by VS, past stop, always stops}
  static const std::vector<R410VaporRow> rows{
      {"1.0",
       {{2, 5, 5, A::ModelRange, true, false, false, false},
        {3, 1.5, 15, A::ModelRange, false, false, true, false}},
       St::NotViolateOrVS,
       N::NA},
      {"1.5",
       {{2, 10.8, 5, A::ModelRange, true, false, false, false},
        {3, 3.1, 5, A::ModelRange, true, false, false, false},
        {4, 1.2, 15, A::ModelRange, true, false, false, false}},
       St::NotViolate,
       N::NA},
      {"2.0",
       {{3, 5.4, 5, A::ModelRange, true, true, false, false},
        {4, 2, 5, A::ModelRange, true, true, false, false},
        {5, 0.9, 15, A::ModelRange, true, true, false, false}},
       St::NotViolateOrVS,
       N::NA},
      {"2.5",
       {{3, 8.2, 5, A::ModelRange, true, true, false, false},
        {4, 3, 5, A::ModelRange, true, true, false, false},
        {5, 1.3, 15, A::ModelRangeOrVS, true, false, false, false}},
       St::NotViolate,
       N::NA},
      {"3.0",
       {{3, 11.7, 5, A::ModelRange, true, true, false, false},
        {4, 4.3, 5, A::ModelRange, true, true, false, false},
        {5, 1.9, 15, A::ModelRange, true, true, false, false}},
       St::NotViolateOrVS,
       N::NA},
      {"3.5",
       {{4, 5.8, 5, A::ModelRange, true, true, false, false},
        {5, 2.5, 15, A::ModelRange, true, true, false, false}},
       St::NotViolateOrVS,
       N::NAWithoutCapacityLoss},
      {"4.0",
       {{4, 7.4, 5, A::ModelRange, true, true, false, false},
        {5, 3.2, 15, A::ModelRange, true, true, false, false}},
       St::NotViolateOrVS,
       N::NA},
      {"5.0",
       {{4, 11.5, 5, A::ModelRange, true, true, false, false},
        {5, 4.9, 5, A::ModelRange, true, true, false, false},
        {6, 1.3, 15, A::ModelRangeOrVS, true, false, false, true}},
       St::NotViolateOrVS,
       N::NA},
      {"6.0",
       {{5, 7, 5, A::Always, true, false, false, false},
        {6, 1.8, 15, A::Always, true, false, false, false}},
       St::NotViolate,
       N::LastSize},
      {"7.5",
       {{5, 10.8, 5, A::Always, true, false, false, false},
        {6, 2.8, 5, A::Always, true, false, false, false},
        {7, 1, 15, A::Always, true, false, false, false}},
       St::NotViolate,
       N::LastSize},
      {"10.0",
       {{6, 4.9, 5, A::Always, true, false, false, false},
        {7, 1.7, 15, A::Always, true, false, false, false}},
       St::NotViolate,
       N::LastSize},
      {"15.0",
       {{6, 4.9, 5, A::Always, true, false, false, false},
        {7, 3.7, 15, A::Always, true, false, false, false}},
       St::NotViolate,
       N::LastSize},
  };
  return rows;
}

// Linear scan in table order returning the first row whose tonnage text equals tons exactly: "4.0"
// matches, but "4" or "4.00" gives nullptr, as does any tonnage not listed, such as "12.5".
template <typename Row>
const Row* findRow(const std::vector<Row>& rows, std::string_view tons) {
  for (const Row& r : rows)
    if (tons == r.tons) return &r;
  return nullptr;
}

// Pairs handed out by subcoolerConstants: the first when its flag is true (R-22), the second
// otherwise, so any refrigerant passed as not R-22 gets the R-410A pair.
constexpr SubcoolerConstants kSubcooler22{35, 0.0971428};
constexpr SubcoolerConstants kSubcooler410{50, 0.09};

// Five bands, each two numeric bounds, an inch cap tube text split into a length part and a " x
// diameter" part, and a metric text; in every band the second bound is 1.2 times the first (3000
// and 3600).
constexpr std::array<CapTubeBand, 5> kBands{{
    {3000, 3600, "30", " x .042", "762mm x 1.067mm"},
    {6000, 7200, "34", " x .054", "863.6mm x 1.37mm"},
    {12000, 14400, "20", " x .064", "508mm x 1.63mm"},
    {24000, 28800, "20", " x .080", "508mm x 2.03mm"},
    {32000, 38400, " (2) - 32", " x .080", " (2) - 812.8mm x 2.03mm"},
}};

// Tonnages at which an optional subcooler applies for one liquid position, kept separately per
// refrigerant; in each initializer below the R-410A list comes first.
struct OptionalSubcoolerTonnages {
  std::vector<const char*> r410a;
  std::vector<const char*> r22;
};

// Entry k serves liquid position k+1, 1/4 in through 3/4 in. For position 2 the R-410A list runs
// to 3.5 tons while the R-22 list stops at 2.5; for position 3 only the R-22 list includes 6.0.
const std::array<OptionalSubcoolerTonnages, 6>& optionalTonnages() {
  static const std::array<OptionalSubcoolerTonnages, 6> t{{
      {{"1.0", "1.5"}, {"1.0", "1.5"}},
      {{"1.0", "1.5", "2.0", "2.5", "3.0", "3.5"}, {"1.0", "1.5", "2.0", "2.5"}},
      {{"2.0", "2.5", "3.0", "3.5", "4.0", "5.0"},
       {"2.0", "2.5", "3.0", "3.5", "4.0", "5.0", "6.0"}},
      {{"3.5", "4.0", "5.0", "6.0", "7.5", "10.0"},
       {"3.0", "3.5", "4.0", "5.0", "6.0", "7.5", "10.0"}},
      {{"6.0", "7.5", "10.0", "15.0"}, {"6.0", "7.5", "10.0", "15.0"}},
      {{"15.0"}, {"15.0"}},
  }};
  return t;
}

// Wildcard for the lineset and compressor fields of the commercial rows. In the table below, rows
// with vapor NA carry zeros in every figure, and the last 240000 R-22 row is the only one with
// liquid written false. commercialRow takes the first match, so within a capacity the rows with
// fixed counts or the below-only flag must stay ahead of the catch-all row.
constexpr int kAny = -1;
using F = CapacityLossForm;
// Vapor positions: 6 = 1 1/8, 7 = 1 3/8, 8 = 1 5/8; liquid: 3 = 3/8, 4 = 1/2, 5 = 5/8.
// {capacity, r22, linesets, compressors, below only, vapor NA, liquid written,
//  vapor position, k, loss form, C, liquid position, k, lift factor}
constexpr CommercialRow kCommercial[] = {
    {72000, false, kAny, kAny, false, false, true, 6, 1.8, F::Excess, 72000, 4, 7.2, 0.43},
    {72000, true, kAny, kAny, false, false, true, 6, 1.8, F::Excess, 72000, 4, 7.2, 0.43},
    {90000, false, kAny, kAny, false, false, true, 7, 1, F::Plain, 90000, 5, 3.3, 0.43},
    {90000, true, 1, kAny, false, false, true, 7, 1.5, F::Plain, 90000, 4, 10.35, 0.5},
    {90000, true, 2, kAny, false, true, true, 0, 0, F::Plain, 0, 0, 0, 0},
    {120000, false, 1, 1, false, false, true, 7, 1.7, F::Plain, 120000, 4, 18.4, 0.43},
    {120000, false, 2, 2, false, false, true, 6, 4.9, F::Excess, 60000, 4, 18.4, 0.43},
    {120000, false, kAny, kAny, true, false, true, 6, 4.9, F::Excess, 120000, 4, 18.4, 0.43},
    {120000, false, kAny, kAny, false, false, true, 7, 1.7, F::Plain, 120000, 4, 18.4, 0.43},
    {120000, true, 1, kAny, false, false, true, 7, 2.6, F::Plain, 120000, 4, 17.51, 0.5},
    {120000, true, kAny, kAny, false, false, true, 6, 2, F::Plain, 120000, 3, 24.46, 0.5},
    {150000, false, kAny, kAny, false, false, true, 6, 1.8, F::Excess, 72000, 4, 7.2, 0.43},
    {150000, true, 2, kAny, false, false, true, 7, 1, F::Plain, 144000, 4, 6.9, 0.5},
    {150000, true, kAny, kAny, false, true, true, 0, 0, F::Plain, 0, 0, 0, 0},
    {180000, false, 2, 2, false, false, true, 7, 1, F::Plain, 90000, 4, 10.8, 0.43},
    {180000, false, kAny, kAny, true, false, true, 7, 1, F::Plain, 180000, 4, 10.8, 0.43},
    {180000, false, kAny, kAny, false, false, true, 8, 2.47, F::Plain, 180000, 5, 12.46, 0.43},
    {180000, true, 1, kAny, false, false, true, 8, 2.3, F::Plain, 180000, 5, 11, 0.5},
    {180000, true, kAny, kAny, false, false, true, 7, 1.5, F::Plain, 180000, 4, 10.35, 0.5},
    {240000, false, 2, 2, false, false, true, 7, 1.7, F::Plain, 120000, 4, 18.4, 0.43},
    {240000, false, kAny, kAny, false, false, true, 8, 5.93, F::Plain, 180000, 5, 22.26, 0.43},
    {240000, true, 2, kAny, false, false, true, 7, 2.6, F::Plain, 240000, 4, 17.51, 0.5},
    {240000, true, kAny, kAny, false, true, false, 0, 0, F::Plain, 0, 0, 0, 0},
};

}  // namespace

// The constexpr arrays have static storage, so the returned references never dangle.
const std::array<FittingGroup, 9>& fittingGroups() { return kFittings; }

// Indexes 0 to 3 all map to group 0 (1/4-1/2 in); above that the group is the index less 3, so 4
// gives 1 (5/8 in) and 11 gives 8 (2 5/8 in). Nothing bounds the index here, so a caller must keep
// it at 11 or below before indexing fittingGroups.
int fittingGroupOf(int totalIndex) { return totalIndex <= 3 ? 0 : totalIndex - 3; }

const std::array<ChargeRate, 6>& liquidChargeRates() { return kLiquidCharge; }
const std::array<ChargeRate, 6>& vaporChargeRates() { return kVaporCharge; }

// Each returns a pointer into its static table, or nullptr when no row has exactly this tonnage
// text.
const R22LiquidRow* r22LiquidRow(std::string_view tons) { return findRow(r22LiquidRows(), tons); }
const R22VaporRow* r22VaporRow(std::string_view tons) { return findRow(r22VaporRows(), tons); }
const R410LiquidRow* r410LiquidRow(std::string_view tons) {
  return findRow(r410LiquidRows(), tons);
}
const R410VaporRow* r410VaporRow(std::string_view tons) { return findRow(r410VaporRows(), tons); }

const SubcoolerConstants& subcoolerConstants(bool r22) {
  return r22 ? kSubcooler22 : kSubcooler410;
}
const std::array<CapTubeBand, 5>& capTubeBands() { return kBands; }

// Example: position 3 with tons "6.0" gives true for R-22 and false for R-410A, whose list for
// that position ends at "5.0".
bool optionalSubcoolerApplies(int liquidPosition, std::string_view tons, bool r22) {
  // Positions above 6 (7/8 in and larger), zero and negative values have no list and never apply.
  if (liquidPosition < 1 || liquidPosition > 6) return false;
  // Position p reads entry p-1; the guard above keeps the index within the six entries.
  const auto& row = optionalTonnages()[static_cast<size_t>(liquidPosition - 1)];
  const auto& list = r22 ? row.r22 : row.r410a;
  return std::any_of(list.begin(), list.end(), [&](const char* t) { return tons == t; });
}

// Returns the first row matching capacity and refrigerant whose lineset and compressor fields are
// kAny or equal to the arguments, skipping below-only rows unless unitLocation is 1. Example:
// 120000 R-410A with 1 lineset and 2 compressors passes over the 1/1 and 2/2 rows and, with
// unitLocation 1, gets the below-only 1 1/8 in row; any other location falls through to the 1 3/8
// in row.
const CommercialRow* commercialRow(int capacity, bool r22, int linesets, int compressors,
                                   int unitLocation) {
  for (const CommercialRow& r : kCommercial) {
    if (r.capacity != capacity || r.r22 != r22) continue;
    if (r.linesets != kAny && r.linesets != linesets) continue;
    if (r.compressors != kAny && r.compressors != compressors) continue;
    if (r.onlyOutdoorBelow && unitLocation != 1) continue;
    return &r;
  }
  // No row fits, for example capacity 60000, or 90000 R-22 with a lineset count other than 1 or 2.
  return nullptr;
}

}  // namespace tubrix::sizing
