/*
 * Checks the A2L refrigerant tables and room-check functions against CSV files under data/a2l and
 * against the maximum-charge formula. readCsv turns each file into rows keyed by header name. ref
 * and position turn the files' dashed refrigerant names and tube-size captions into what
 * a2lRefrigerant and a2lCoefficient take. The other tests compare the A2L rows with the R-410A
 * rows, work room checks by hand and cover the release height of each mounting.
 */
#include "sizing/a2l.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "source_paths.h"

namespace tubrix::sizing {
namespace {

using Row = std::map<std::string, std::string>;

// The first line is the header. Every comma splits a cell, with no quoting. If the file cannot be
// opened, EXPECT records the failure and an empty vector comes back, so the caller's loop runs
// zero times.
std::vector<Row> readCsv(const std::string& name) {
  std::ifstream in(std::string(TUBRIX_SOURCE_DIR) + "/data/a2l/" + name);
  EXPECT_TRUE(in) << name;
  std::vector<Row> rows;
  std::vector<std::string> header;
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> cells;
    std::stringstream s(line);
    for (std::string cell; std::getline(s, cell, ',');) cells.push_back(cell);
    if (header.empty()) {
      header = cells;
      continue;
    }
    Row r;
    // Cells past the header are dropped. A short row leaves its later columns absent, so a later
    // r.at() on them throws std::out_of_range and fails the test.
    for (size_t i = 0; i < header.size() && i < cells.size(); ++i) r[header[i]] = cells[i];
    rows.push_back(r);
  }
  return rows;
}

// Any name other than "R-454B" maps to R32, so callers must filter out other refrigerants first,
// as the lift-file loop does.
const A2lRefrigerant& ref(const std::string& dashed) {
  return *a2lRefrigerant(dashed == "R-454B" ? "R454B" : "R32");
}

// Positions count 1 to 9 from the smallest tube on each line's own scale, so "3/8" is 3 on the
// liquid line but 1 on the vapor line. at() throws on a size not listed.
int position(bool liquid, const std::string& size) {
  static const std::map<std::string, int> liquidPos{{"1/4", 1}, {"5/16", 2},  {"3/8", 3},
                                                    {"1/2", 4}, {"5/8", 5},   {"3/4", 6},
                                                    {"7/8", 7}, {"1 1/8", 8}, {"1 3/8", 9}};
  static const std::map<std::string, int> vaporPos{{"3/8", 1},   {"1/2", 2},   {"5/8", 3},
                                                   {"3/4", 4},   {"7/8", 5},   {"1 1/8", 6},
                                                   {"1 3/8", 7}, {"1 5/8", 8}, {"2 1/8", 9}};
  return (liquid ? liquidPos : vaporPos).at(size);
}

TEST(A2lTables, MatchTheSourceFiles) {
  int coefficients = 0;
  for (const auto& r : readCsv("a2l_psi_per_100ft.csv")) {
    const bool liquid = r.at("line") == "liquid";
    // ASSERT stops the test at the first table cell the program has no coefficient for, and the
    // stream names which one.
    auto k = a2lCoefficient(ref(r.at("refrigerant")), liquid, r.at("tons"),
                            position(liquid, r.at("size_in")));
    ASSERT_TRUE(k) << r.at("refrigerant") << " " << r.at("line") << " " << r.at("tons");
    EXPECT_DOUBLE_EQ(*k, std::stod(r.at("calibrated_psi_per_100ft")));
    ++coefficients;
  }
  // Keeps an empty or unreadable coefficient file from passing with no rows checked.
  EXPECT_GT(coefficients, 100);

  for (const auto& r : readCsv("charge_lb_per_100ft.csv")) {
    const bool liquid = r.at("line") == "liquid";
    const int pos = position(liquid, r.at("size_in"));
    EXPECT_DOUBLE_EQ(a2lChargeRate(*a2lRefrigerant("R454B"), liquid, pos),
                     std::stod(r.at("computed_R454B")));
    EXPECT_DOUBLE_EQ(a2lChargeRate(*a2lRefrigerant("R32"), liquid, pos),
                     std::stod(r.at("computed_R32")));
  }

  for (const auto& r : readCsv("lift_and_capacity_loss.csv")) {
    if (r.at("refrigerant") != "R-454B" && r.at("refrigerant") != "R-32") continue;
    const auto& a = ref(r.at("refrigerant"));
    EXPECT_DOUBLE_EQ(a.liquidHeadPsiPerFt, std::stod(r.at("liquid_head_psi_per_ft")));
    // The CSV holds percent per psi while the program holds a fraction, so the product is compared
    // with a tolerance.
    EXPECT_NEAR(a.capacityLossPerPsi * 100,
                std::stod(r.at("capacity_loss_pct_per_psi_scaled_from_R410A_0.6")), 1e-9);
  }

  for (const auto& r : readCsv("charge_limit_mmax.csv")) {
    const auto& a = ref(r.at("refrigerant"));
    EXPECT_DOUBLE_EQ(a.lowerFlammabilityLimit, std::stod(r.at("LFL_kg_m3")));
    // Keeps the installation text up to the first '/' and capitalises its first letter, so a value
    // such as "wall/..." becomes "Wall", the name releaseHeightM accepts.
    std::string mounting = r.at("installation").substr(0, r.at("installation").find('/'));
    mounting[0] = static_cast<char>(std::toupper(mounting[0]));
    auto h0 = releaseHeightM(mounting);
    ASSERT_TRUE(h0) << r.at("installation");
    EXPECT_DOUBLE_EQ(*h0, std::stod(r.at("h0_m")));
    // A charge of 100 kg is passed because only maxChargeKg and m1Kg are compared, and the CSV
    // gives them per room and height alone.
    const auto c = roomCheck(a, 100, std::stod(r.at("room_area_m2")), *h0);
    EXPECT_NEAR(c.maxChargeKg, std::stod(r.at("m_max_kg")), 0.002) << r.at("room_area_ft2");
    EXPECT_NEAR(c.m1Kg, std::stod(r.at("m1_kg")), 1e-9);
  }
}

// Every R-410A residential row has its A2L counterpart with the same
// candidates, so the R-410A steps can run on it.
TEST(A2lTables, CoverEveryResidentialRow) {
  for (const char* code : {"R454B", "R32"}) {
    const auto& a = *a2lRefrigerant(code);
    for (const char* tons : {"1.0", "1.5", "2.0", "2.5", "3.0", "3.5", "4.0", "5.0"}) {
      auto liquid = a2lLiquidRow(a, tons);
      auto vapor = a2lVaporRow(a, tons);
      ASSERT_TRUE(liquid && vapor) << code << " " << tons;
      const auto& base = *r410LiquidRow(tons);
      // Equal candidate counts and positions let the R-410A selection steps index the A2L row the
      // same way.
      ASSERT_EQ(liquid->candidates.size(), base.candidates.size());
      for (size_t i = 0; i < base.candidates.size(); ++i) {
        EXPECT_EQ(liquid->candidates[i].position, base.candidates[i].position);
        EXPECT_LT(liquid->candidates[i].coefficient, base.candidates[i].coefficient)
            << code << " " << tons << ": A2L lines drop less than R-410A at the same flow";
        EXPECT_EQ(liquid->candidates[i].liftFactor, a.liquidHeadPsiPerFt);
      }
    }
  }
  EXPECT_EQ(a2lRefrigerant("R410a"), nullptr);
  EXPECT_EQ(a2lRefrigerant("R22"), nullptr);
}

TEST(A2lRoomCheck, WorkedExampleAndTheNoLimitCharge) {
  const auto& r454b = *a2lRefrigerant("R454B");
  const double ceiling = *releaseHeightM("Ceiling");
  // Converted to kg, the unit roomCheck works in.
  const double tenLb = 10 * kKgPerLb;

  auto c = roomCheck(r454b, tenLb, 200 * kM2PerFt2, ceiling);
  // 200 sq. ft. at the 2.2 m ceiling height allows 5.18 kg, which is 11.41 lbs. smallestRoomM2 is
  // the area whose maximum is the 10 lbs given: 14.27 m², rounded up to 154 sq. ft.
  EXPECT_NEAR(c.maxChargeKg / kKgPerLb, 11.41, 0.01);
  EXPECT_NEAR(c.maxChargeKg, 5.18, 0.005);
  EXPECT_NEAR(c.smallestRoomM2, 14.27, 0.005);
  EXPECT_EQ(std::ceil(c.smallestRoomM2 / kM2PerFt2), 154);
  EXPECT_FALSE(c.overLimit);
  EXPECT_FALSE(c.noLimit);

  EXPECT_TRUE(roomCheck(r454b, tenLb, 150 * kM2PerFt2, ceiling).overLimit);

  // m1 = 6 m³ × LFL: 3.9 lb for R-454B, 1.84 kg (4.06 lb) for R-32.
  EXPECT_NEAR(c.m1Kg / kKgPerLb, 3.9, 0.05);
  EXPECT_NEAR(roomCheck(*a2lRefrigerant("R32"), 1, 10, 0.6).m1Kg, 1.842, 1e-9);
  // 3.5 lbs is below m1 (about 3.9 lbs), so even a 1 m² room has no limit and is not over it.
  auto small = roomCheck(r454b, 3.5 * kKgPerLb, 1, 0.6);
  EXPECT_TRUE(small.noLimit);
  EXPECT_FALSE(small.overLimit);
}

// Maximum charge by room area for the four mounting heights (the table of
// 7 areas x 4 heights that equipment instructions print), computed here from
// the formula with the published flammability limits, against the program.
TEST(A2lRoomCheck, MaximumChargeTableOfTheFourHeights) {
  const double areasM2[] = {4, 7, 10, 15, 20, 30, 50};
  const struct {
    const char* mounting;
    double h0;
  } heights[] = {{"Floor", 0.6}, {"Window", 1.0}, {"Wall", 1.8}, {"Ceiling", 2.2}};
  const struct {
    const char* code;
    double lfl;
  } refrigerants[] = {{"R454B", 0.296}, {"R32", 0.307}};
  for (const auto& r : refrigerants) {
    const auto& a = *a2lRefrigerant(r.code);
    EXPECT_EQ(a.lowerFlammabilityLimit, r.lfl);
    int cells = 0;
    for (const auto& h : heights)
      for (double area : areasM2) {
        // m_max = 2.5 × LFL^1.25 × h0 × √area. Passing that maximum as the charge makes the
        // smallest room equal the area, which checks the inverse too.
        const double table = 2.5 * std::pow(r.lfl, 1.25) * h.h0 * std::sqrt(area);
        const auto c = roomCheck(a, table, area, *releaseHeightM(h.mounting));
        EXPECT_NEAR(c.maxChargeKg, table, 1e-9) << r.code << " " << h.mounting << " " << area;
        EXPECT_NEAR(c.smallestRoomM2, area, 1e-9) << r.code << " " << h.mounting << " " << area;
        ++cells;
      }
    EXPECT_EQ(cells, 28);
  }
  // Two cells worked by hand: R-32 on the floor in 4 m², R-454B on the ceiling in 20 m².
  EXPECT_NEAR(roomCheck(*a2lRefrigerant("R32"), 1, 4, 0.6).maxChargeKg, 0.686, 0.0005);
  // 0.296^1.25 ≈ 0.2183. Then 2.5 × 0.2183 × 2.2 × √20 ≈ 5.370 kg.
  EXPECT_NEAR(roomCheck(*a2lRefrigerant("R454B"), 1, 20, 2.2).maxChargeKg, 5.370, 0.0005);
}

// The floor-mounted R-32 minimum-area table: 1.84 kg needs no minimum area,
// 2.5 kg needs 53.19 m² (with LFL 0.306 it came out 53.63).
TEST(A2lRoomCheck, FloorMountedR32MinimumArea) {
  const auto& r32 = *a2lRefrigerant("R32");
  const double floor = *releaseHeightM("Floor");
  // The room area passed is 0 because noLimit and the smallest room depend on the charge alone.
  // 1.84 kg is within m1 = 6 × 0.307 = 1.842 kg.
  EXPECT_TRUE(roomCheck(r32, 1.84, 0, floor).noLimit);
  const auto c = roomCheck(r32, 2.5, 0, floor);
  EXPECT_FALSE(c.noLimit);
  // The smallest area is (2.5 / (2.5 × 0.307^1.25 × 0.6))² ≈ (2.5 / 0.3428)² ≈ 53.19 m².
  EXPECT_NEAR(c.smallestRoomM2, 53.19, 0.005);
}

// A ducted unit releases at its lowest opening, never below 0.6 m.
TEST(A2lRoomCheck, DuctedReleaseHeightIsTheLowestOpeningAtLeastPointSix) {
  // Openings below 0.6 m, zero included, are raised to 0.6 m. Higher openings are used as given.
  EXPECT_DOUBLE_EQ(*releaseHeightM("Ducted", 0.3), 0.6);
  EXPECT_DOUBLE_EQ(*releaseHeightM("Ducted", 0), 0.6);
  EXPECT_DOUBLE_EQ(*releaseHeightM("Ducted", 1.2), 1.2);
  EXPECT_DOUBLE_EQ(*releaseHeightM("Ceiling", 0.3), 2.2) << "the opening is for ducted units";
  // A mounting name outside the known set yields no height rather than a default.
  EXPECT_FALSE(releaseHeightM("Attic"));
}

}  // namespace
}  // namespace tubrix::sizing
