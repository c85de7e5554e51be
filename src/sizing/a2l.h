// The A2L refrigerants R-454B and R-32: their line-drop coefficients, charge
// per foot, liquid head and capacity loss, and the room charge limit.
//
// The figures are computed from refrigerant properties and calibrated on the
// R-22 and R-410A tables (data/a2l/README.md says how); they are not
// manufacturer data. An A2L system is sized by the R-410A residential steps
// with these figures in place of the R-410A ones, so its rows are the R-410A
// rows with the coefficients and the lift factor exchanged.
#pragma once

#include <optional>
#include <string_view>

#include "sizing/tables.h"

namespace tubrix::sizing {

// Shown with every A2L result, in the comment area and in the reports.
inline constexpr const char* kA2lNote =
    "Computed from refrigerant properties, not manufacturer data. Follow the equipment's "
    "installation instructions.";
inline constexpr const char* kCrLfText = "\r\n";

struct A2lRefrigerant {
  const char* code;               // in the model data and on the buttons: "R454B", "R32"
  const char* designCode;         // the design's refrigerant: "454B", "32"
  const char* name;               // as shown: "R-454B", "R-32"
  double lowerFlammabilityLimit;  // kg/m³
  double liquidHeadPsiPerFt;      // lift factor of the liquid line
  double capacityLossPerPsi;      // fraction of capacity per psi of suction drop
};

// By either code; nullptr for a refrigerant that is not A2L ("R22", "410a").
const A2lRefrigerant* a2lRefrigerant(std::string_view code);
inline bool isA2l(std::string_view code) { return a2lRefrigerant(code) != nullptr; }

// psi per 100 ft for a line position at a tonnage ("3.0"); nullopt where the
// tables have no figure.
std::optional<double> a2lCoefficient(const A2lRefrigerant& r, bool liquid, std::string_view tons,
                                     int position);

// The R-410A residential row of the tonnage with the A2L coefficients (and
// liquid head) in place; nullopt when the tonnage has no R-410A row.
std::optional<R410LiquidRow> a2lLiquidRow(const A2lRefrigerant& r, std::string_view tons);
std::optional<R410VaporRow> a2lVaporRow(const A2lRefrigerant& r, std::string_view tons);

// The rows the R-410A residential steps walk for a design's refrigerant
// ("410a", "454B", "32") and tonnage; nullptr where there is none.
const R410LiquidRow* residentialLiquidRow(std::string_view refrigerant, std::string_view tons);
const R410VaporRow* residentialVaporRow(std::string_view refrigerant, std::string_view tons);
// Fraction of capacity lost per psi of suction drop for a design's refrigerant.
double capacityLossPerPsi(std::string_view refrigerant);

// Pounds per 100 ft of line at a liquid position (1..6) or vapor position
// (3..8); 0 outside the table.
double a2lChargeRate(const A2lRefrigerant& r, bool liquid, int position);

// ---- room charge limit ----

// The indoor unit's mountings, in the order of the mounting list. A unit
// that serves rooms through ducts releases its leak at the lowest supply or
// return opening into the room, so its height is that opening's.
inline constexpr const char* kDucted = "Ducted";
inline constexpr const char* kMountings[] = {"Floor", "Window", "Wall", "Ceiling", kDucted};
// No leak is taken to start lower than this, however low the opening.
inline constexpr double kLowestReleaseHeightM = 0.6;
// Release height h0 (m): floor 0.6, window 1.0, wall 1.8, ceiling 2.2, ducted
// the lowest opening (openingM) but at least 0.6; nullopt for another text.
std::optional<double> releaseHeightM(std::string_view mounting, double openingM = 0);

// What the room check is, named on its result: the limit of IEC 60335-2-40
// Annex GG for a room without mechanical ventilation. Systems with leak
// detection and circulation airflow have their own check.
inline constexpr const char* kRoomCheckName =
    "Room without mechanical ventilation (IEC 60335-2-40 Annex GG)";

struct RoomLimit {
  double m1Kg;            // below this charge no room limit applies
  bool noLimit;           // the charge is below m1
  double maxChargeKg;     // the largest charge for the room (0 without a room)
  double smallestRoomM2;  // the smallest room for the charge
  bool overLimit;         // the charge is above the room's limit
};

// m_max = 2.5 × LFL^1.25 × h0 × √A (kg, kg/m³, m, m²); A_min inverts it.
RoomLimit roomCheck(const A2lRefrigerant& r, double chargeKg, double roomAreaM2,
                    double releaseHeight);

}  // namespace tubrix::sizing

namespace tubrix {
class Control;
namespace sizing {
// Adds the A2L note to a comment box (once).
void AddA2lNote(Control& comment);
}  // namespace sizing
}  // namespace tubrix

namespace tubrix::sizing {

inline constexpr double kKgPerLb = 0.45359237;
inline constexpr double kM2PerFt2 = 0.09290304;
inline constexpr double kMPerFt = 0.3048;

}  // namespace tubrix::sizing
