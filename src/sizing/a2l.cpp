/*
 * Supplies the R-454B and R-32 figures from constant tables: refrigerant properties,
 * psi-per-100-ft coefficients keyed by refrigerant, line, tonnage text and size position, and
 * charge rates by line and position. a2lLiquidRow and a2lVaporRow copy an R-410A row and put these
 * coefficients in place. derivedRow builds all such rows on its first call and keeps them in a
 * static vector, so residentialLiquidRow and residentialVaporRow return pointers that stay valid,
 * as the R-410A lookups do. roomCheck turns a charge, room area and release height into the room
 * limit.
 */
#include "sizing/a2l.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace tubrix::sizing {

namespace {

// data/a2l/lift_and_capacity_loss.csv (liquid head; capacity loss scaled from
// the R-410A 0.6 %/psi) and the lower flammability limits the room limit uses.
constexpr std::array<A2lRefrigerant, 2> kRefrigerants{{
    {"R454B", "454B", "R-454B", 0.296, 0.407, 0.00636},
    {"R32", "32", "R-32", 0.307, 0.393, 0.00579},
}};

// One table entry. refrigerant is matched against A2lRefrigerant::code, and tons is compared
// numerically, not as text. position is the line-size position that the R-410A row candidates
// carry.
struct Coefficient {
  const char* refrigerant;
  bool liquid;
  const char* tons;
  int position;
  double psiPer100Ft;
};

// data/a2l/a2l_psi_per_100ft.csv, column calibrated_psi_per_100ft, for every
// tonnage and size of the R-410A tables.
constexpr Coefficient kCoefficients[] = {
    {"R454B", true, "1.0", 1, 10.91},   // 1/4 in
    {"R32", true, "1.0", 1, 7.8},       // 1/4 in
    {"R454B", true, "1.0", 2, 3.07},    // 5/16 in
    {"R32", true, "1.0", 2, 2.19},      // 5/16 in
    {"R454B", true, "1.5", 1, 22.42},   // 1/4 in
    {"R32", true, "1.5", 1, 15.99},     // 1/4 in
    {"R454B", true, "1.5", 2, 6.28},    // 5/16 in
    {"R32", true, "1.5", 2, 4.48},      // 5/16 in
    {"R454B", true, "1.5", 3, 2.01},    // 3/8 in
    {"R32", true, "1.5", 3, 1.43},      // 3/8 in
    {"R454B", true, "2.0", 1, 37.45},   // 1/4 in
    {"R32", true, "2.0", 1, 26.7},      // 1/4 in
    {"R454B", true, "2.0", 2, 10.47},   // 5/16 in
    {"R32", true, "2.0", 2, 7.47},      // 5/16 in
    {"R454B", true, "2.0", 3, 3.34},    // 3/8 in
    {"R32", true, "2.0", 3, 2.38},      // 3/8 in
    {"R454B", true, "2.5", 2, 15.59},   // 5/16 in
    {"R32", true, "2.5", 2, 11.11},     // 5/16 in
    {"R454B", true, "2.5", 3, 4.97},    // 3/8 in
    {"R32", true, "2.5", 3, 3.54},      // 3/8 in
    {"R454B", true, "3.0", 2, 21.59},   // 5/16 in
    {"R32", true, "3.0", 2, 15.39},     // 5/16 in
    {"R454B", true, "3.0", 3, 6.87},    // 3/8 in
    {"R32", true, "3.0", 3, 4.9},       // 3/8 in
    {"R454B", true, "3.5", 2, 28.46},   // 5/16 in
    {"R32", true, "3.5", 2, 20.28},     // 5/16 in
    {"R454B", true, "3.5", 3, 9.05},    // 3/8 in
    {"R32", true, "3.5", 3, 6.45},      // 3/8 in
    {"R454B", true, "3.5", 4, 2.04},    // 1/2 in
    {"R32", true, "3.5", 4, 1.46},      // 1/2 in
    {"R454B", true, "4.0", 3, 11.5},    // 3/8 in
    {"R32", true, "4.0", 3, 8.19},      // 3/8 in
    {"R454B", true, "4.0", 4, 2.59},    // 1/2 in
    {"R32", true, "4.0", 4, 1.85},      // 1/2 in
    {"R454B", true, "5.0", 3, 17.15},   // 3/8 in
    {"R32", true, "5.0", 3, 12.22},     // 3/8 in
    {"R454B", true, "5.0", 4, 3.86},    // 1/2 in
    {"R32", true, "5.0", 4, 2.75},      // 1/2 in
    {"R454B", true, "6.0", 4, 5.35},    // 1/2 in
    {"R32", true, "6.0", 4, 3.81},      // 1/2 in
    {"R454B", true, "6.0", 5, 1.72},    // 5/8 in
    {"R32", true, "6.0", 5, 1.23},      // 5/8 in
    {"R454B", true, "7.5", 4, 7.99},    // 1/2 in
    {"R32", true, "7.5", 4, 5.69},      // 1/2 in
    {"R454B", true, "7.5", 5, 2.56},    // 5/8 in
    {"R32", true, "7.5", 5, 1.83},      // 5/8 in
    {"R454B", true, "10.0", 4, 13.41},  // 1/2 in
    {"R32", true, "10.0", 4, 9.54},     // 1/2 in
    {"R454B", true, "10.0", 5, 4.3},    // 5/8 in
    {"R32", true, "10.0", 5, 3.06},     // 5/8 in
    {"R454B", true, "15.0", 5, 8.93},   // 5/8 in
    {"R32", true, "15.0", 5, 6.35},     // 5/8 in
    {"R454B", true, "15.0", 6, 3.41},   // 3/4 in
    {"R32", true, "15.0", 6, 2.42},     // 3/4 in
    {"R454B", false, "1.0", 2, 4.2},    // 1/2 in
    {"R32", false, "1.0", 2, 3.17},     // 1/2 in
    {"R454B", false, "1.0", 3, 1.35},   // 5/8 in
    {"R32", false, "1.0", 3, 1.02},     // 5/8 in
    {"R454B", false, "1.5", 2, 8.73},   // 1/2 in
    {"R32", false, "1.5", 2, 6.59},     // 1/2 in
    {"R454B", false, "1.5", 3, 2.79},   // 5/8 in
    {"R32", false, "1.5", 3, 2.11},     // 5/8 in
    {"R454B", false, "1.5", 4, 1.07},   // 3/4 in
    {"R32", false, "1.5", 4, 0.81},     // 3/4 in
    {"R454B", false, "2.0", 3, 4.7},    // 5/8 in
    {"R32", false, "2.0", 3, 3.55},     // 5/8 in
    {"R454B", false, "2.0", 4, 1.79},   // 3/4 in
    {"R32", false, "2.0", 4, 1.35},     // 3/4 in
    {"R454B", false, "2.0", 5, 0.81},   // 7/8 in
    {"R32", false, "2.0", 5, 0.61},     // 7/8 in
    {"R454B", false, "2.5", 3, 7.04},   // 5/8 in
    {"R32", false, "2.5", 3, 5.31},     // 5/8 in
    {"R454B", false, "2.5", 4, 2.68},   // 3/4 in
    {"R32", false, "2.5", 4, 2.02},     // 3/4 in
    {"R454B", false, "2.5", 5, 1.22},   // 7/8 in
    {"R32", false, "2.5", 5, 0.92},     // 7/8 in
    {"R454B", false, "3.0", 3, 9.81},   // 5/8 in
    {"R32", false, "3.0", 3, 7.39},     // 5/8 in
    {"R454B", false, "3.0", 4, 3.73},   // 3/4 in
    {"R32", false, "3.0", 4, 2.81},     // 3/4 in
    {"R454B", false, "3.0", 5, 1.69},   // 7/8 in
    {"R32", false, "3.0", 5, 1.28},     // 7/8 in
    {"R454B", false, "3.5", 4, 4.94},   // 3/4 in
    {"R32", false, "3.5", 4, 3.72},     // 3/4 in
    {"R454B", false, "3.5", 5, 2.24},   // 7/8 in
    {"R32", false, "3.5", 5, 1.69},     // 7/8 in
    {"R454B", false, "4.0", 4, 6.3},    // 3/4 in
    {"R32", false, "4.0", 4, 4.74},     // 3/4 in
    {"R454B", false, "4.0", 5, 2.85},   // 7/8 in
    {"R32", false, "4.0", 5, 2.15},     // 7/8 in
    {"R454B", false, "5.0", 4, 9.45},   // 3/4 in
    {"R32", false, "5.0", 4, 7.11},     // 3/4 in
    {"R454B", false, "5.0", 5, 4.28},   // 7/8 in
    {"R32", false, "5.0", 5, 3.22},     // 7/8 in
    {"R454B", false, "5.0", 6, 1.18},   // 1 1/8 in
    {"R32", false, "5.0", 6, 0.89},     // 1 1/8 in
    {"R454B", false, "6.0", 5, 5.96},   // 7/8 in
    {"R32", false, "6.0", 5, 4.49},     // 7/8 in
    {"R454B", false, "6.0", 6, 1.65},   // 1 1/8 in
    {"R32", false, "6.0", 6, 1.24},     // 1 1/8 in
    {"R454B", false, "7.5", 5, 8.96},   // 7/8 in
    {"R32", false, "7.5", 5, 6.73},     // 7/8 in
    {"R454B", false, "7.5", 6, 2.47},   // 1 1/8 in
    {"R32", false, "7.5", 6, 1.86},     // 1 1/8 in
    {"R454B", false, "7.5", 7, 0.9},    // 1 3/8 in
    {"R32", false, "7.5", 7, 0.68},     // 1 3/8 in
    {"R454B", false, "10.0", 6, 4.18},  // 1 1/8 in
    {"R32", false, "10.0", 6, 3.14},    // 1 1/8 in
    {"R454B", false, "10.0", 7, 1.52},  // 1 3/8 in
    {"R32", false, "10.0", 7, 1.14},    // 1 3/8 in
    {"R454B", false, "15.0", 6, 8.78},  // 1 1/8 in
    {"R32", false, "15.0", 6, 6.59},    // 1 1/8 in
    {"R454B", false, "15.0", 7, 3.18},  // 1 3/8 in
    {"R32", false, "15.0", 7, 2.39},    // 1 3/8 in
    {"R454B", true, "15.0", 5, 8.93},   // 5/8 in
    {"R32", true, "15.0", 5, 6.35},     // 5/8 in
    {"R454B", false, "15.0", 8, 1.37},  // 1 5/8 in
    {"R32", false, "15.0", 8, 1.03},    // 1 5/8 in
    {"R454B", true, "20.0", 5, 15.02},  // 5/8 in
    {"R32", true, "20.0", 5, 10.68},    // 5/8 in
    {"R454B", false, "20.0", 8, 2.32},  // 1 5/8 in
    {"R32", false, "20.0", 8, 1.74},    // 1 5/8 in
};

// Charge rates depend on line and position only, with one column per refrigerant; the tonnage
// plays no part.
struct ChargeRow {
  bool liquid;
  int position;
  double r454b;
  double r32;
};

// data/a2l/charge_lb_per_100ft.csv, columns computed_R454B and computed_R32.
constexpr ChargeRow kCharge[] = {
    {true, 1, 1.153, 1.115},   // 1/4 in
    {true, 2, 1.965, 1.9},     // 5/16 in
    {true, 3, 3.17, 3.065},    // 3/8 in
    {true, 4, 5.906, 5.711},   // 1/2 in
    {true, 5, 9.488, 9.174},   // 5/8 in
    {true, 6, 14.169, 13.7},   // 3/4 in
    {false, 3, 0.29, 0.27},    // 5/8 in
    {false, 4, 0.433, 0.403},  // 3/4 in
    {false, 5, 0.602, 0.56},   // 7/8 in
    {false, 6, 1.026, 0.954},  // 1 1/8 in
    {false, 7, 1.563, 1.454},  // 1 3/8 in
    {false, 8, 2.212, 2.058},  // 1 5/8 in
};

// Numeric comparison, so "3" matches "3.0". std::stod throws on text that is not a number.
bool sameTons(std::string_view a, std::string_view b) {
  return std::stod(std::string(a)) == std::stod(std::string(b));
}

}  // namespace

// Matches the model code ("R454B") or the design code ("454B"), exactly and case-sensitively.
const A2lRefrigerant* a2lRefrigerant(std::string_view code) {
  for (const auto& r : kRefrigerants)
    if (code == r.code || code == r.designCode) return &r;
  return nullptr;
}

std::optional<double> a2lCoefficient(const A2lRefrigerant& r, bool liquid, std::string_view tons,
                                     int position) {
  // Empty tons is refused here, before sameTons would call std::stod on it.
  if (tons.empty()) return std::nullopt;
  // Linear scan that returns the first entry matching refrigerant, line, position and tonnage.
  for (const auto& c : kCoefficients)
    if (std::string_view(c.refrigerant) == r.code && c.liquid == liquid && c.position == position &&
        sameTons(c.tons, tons))
      return c.psiPer100Ft;
  return std::nullopt;
}

// The whole row fails when any candidate size lacks an A2L coefficient, so a row never mixes
// R-410A and A2L figures.
std::optional<R410LiquidRow> a2lLiquidRow(const A2lRefrigerant& r, std::string_view tons) {
  const R410LiquidRow* base = r410LiquidRow(tons);
  if (!base) return std::nullopt;
  R410LiquidRow row = *base;
  for (auto& size : row.candidates) {
    auto k = a2lCoefficient(r, true, tons, size.position);
    if (!k) return std::nullopt;
    size.coefficient = *k;
    // Liquid rows also take the refrigerant's liquid head as the lift factor.
    size.liftFactor = r.liquidHeadPsiPerFt;
  }
  return row;
}

std::optional<R410VaporRow> a2lVaporRow(const A2lRefrigerant& r, std::string_view tons) {
  const R410VaporRow* base = r410VaporRow(tons);
  if (!base) return std::nullopt;
  R410VaporRow row = *base;
  // Vapor rows change only the coefficient and keep the R-410A row's other fields.
  for (auto& size : row.candidates) {
    auto k = a2lCoefficient(r, false, tons, size.position);
    if (!k) return std::nullopt;
    size.coefficient = *k;
  }
  return row;
}

namespace {

// The A2L rows, made once from the R-410A rows.
template <class Row, class Make>
const Row* derivedRow(std::string_view refrigerant, std::string_view tons, Make make) {
  struct Key {
    const A2lRefrigerant* r;
    std::string tons;
    Row row;
  };
  // Built once per instantiation on the first call and never rebuilt. Each caller passes its own
  // lambda type, so liquid and vapor rows get separate vectors. Tonnages without a derivable row
  // are left out.
  static const std::vector<Key> rows = [&] {
    std::vector<Key> all;
    for (const auto& r : kRefrigerants)
      for (const char* t :
           {"1.0", "1.5", "2.0", "2.5", "3.0", "3.5", "4.0", "5.0", "6.0", "7.5", "10.0", "15.0"})
        if (auto row = make(r, t)) all.push_back({&r, t, *row});
    return all;
  }();
  // Either code resolves to the same table entry, so "454B" and "R454B" find the same rows.
  const A2lRefrigerant* r = a2lRefrigerant(refrigerant);
  for (const auto& k : rows)
    if (k.r == r && k.tons == tons) return &k.row;
  return nullptr;
}

}  // namespace

const R410LiquidRow* residentialLiquidRow(std::string_view refrigerant, std::string_view tons) {
  // Any refrigerant that isn't A2L, "22" included, gets the R-410A row unchanged.
  if (!isA2l(refrigerant)) return r410LiquidRow(tons);
  return derivedRow<R410LiquidRow>(
      refrigerant, tons, [](const A2lRefrigerant& r, const char* t) { return a2lLiquidRow(r, t); });
}

const R410VaporRow* residentialVaporRow(std::string_view refrigerant, std::string_view tons) {
  if (!isA2l(refrigerant)) return r410VaporRow(tons);
  return derivedRow<R410VaporRow>(
      refrigerant, tons, [](const A2lRefrigerant& r, const char* t) { return a2lVaporRow(r, t); });
}

double capacityLossPerPsi(std::string_view refrigerant) {
  // "22" is tested first, then either A2L code. Any other text falls back to the R-410A figure.
  if (refrigerant == "22") return kR22CapacityLossPerPsi;
  if (const A2lRefrigerant* r = a2lRefrigerant(refrigerant)) return r->capacityLossPerPsi;
  return kR410CapacityLossPerPsi;
}

double a2lChargeRate(const A2lRefrigerant& r, bool liquid, int position) {
  for (const auto& c : kCharge)
    if (c.liquid == liquid && c.position == position)
      return std::string_view(r.code) == "R32" ? c.r32 : c.r454b;
  return 0;
}

std::optional<double> releaseHeightM(std::string_view mounting, double openingM) {
  // Ducted units use the entered opening, raised to at least the lowest height: an opening of 0.4
  // gives 0.6, and 1.2 gives 1.2.
  if (mounting == kDucted) return std::max(openingM, kLowestReleaseHeightM);
  constexpr double heights[] = {kLowestReleaseHeightM, 1.0, 1.8, 2.2};
  // heights lines up with the first four entries of kMountings. Ducted is handled above, and any
  // other text returns nullopt.
  for (size_t i = 0; i < std::size(heights); ++i)
    if (mounting == kMountings[i]) return heights[i];
  return std::nullopt;
}

RoomLimit roomCheck(const A2lRefrigerant& r, double chargeKg, double roomAreaM2,
                    double releaseHeight) {
  RoomLimit c{};
  const double lfl = r.lowerFlammabilityLimit;
  // Threshold m1 = 6 × LFL; for R-454B (LFL 0.296) this is 1.776 kg.
  c.m1Kg = 6.0 * lfl;
  // Strictly below, so a charge equal to m1 is subject to the room limit.
  c.noLimit = chargeKg < c.m1Kg;
  // The factor shared by both directions of the formula. For R-454B at h0 = 2.2, 0.296^1.25 ≈
  // 0.2183, so perRoot ≈ 2.5 × 0.2183 × 2.2 ≈ 1.20.
  const double perRoot = 2.5 * std::pow(lfl, 1.25) * releaseHeight;
  // With perRoot ≈ 1.20, a 16 m² room allows 1.20 × 4 ≈ 4.80 kg. With no area the limit is 0.
  c.maxChargeKg = roomAreaM2 > 0 ? perRoot * std::sqrt(roomAreaM2) : 0;
  // Inverts the limit: a 3 kg charge with perRoot ≈ 1.20 needs (3 / 1.20)² ≈ 6.24 m².
  c.smallestRoomM2 = perRoot > 0 ? std::pow(chargeKg / perRoot, 2) : 0;
  // With no room area, maxChargeKg is 0, so any charge at or above m1 counts as over the limit.
  c.overLimit = !c.noLimit && chargeKg > c.maxChargeKg;
  return c;
}

}  // namespace tubrix::sizing
