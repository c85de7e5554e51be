// The arithmetic of the sizing steps, on the design record only. The types
// follow the record: per-size figures are 32-bit floats written from double
// arithmetic, the lift and the rated length are the four-decimal fixed type,
// and every comparison is made on the stored value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/system_design.h"
#include "app/vbnum.h"
#include "sizing/tables.h"

namespace tubrix::sizing {

// Pressure drop of a line: total / 100 (a float) x coefficient, plus for a
// liquid line the lift term; stored as a float.
float vaporDrop(float totalEqLength, double coefficient);
float liquidDrop(float totalEqLength, double coefficient, vb::Fixed lift, double liftFactor);

// Capacity loss of a vapor size: capacity x ((total - rated) / 100 x
// coefficient) x loss per psi (0.01 for R-22, 0.006 for R-410A).
double capacityLoss(int32_t capacityBtuh, float totalEqLength, vb::Fixed ratedLength,
                    double coefficient, double lossPerPsi);

// ---- the figures of one size, as the selection steps compute them ----
// Each takes the equivalent lengths, lift, capacity and rated length from the
// design; the optional sizing uses the same functions for a size the last
// calculation did not reach.

struct VaporFigure {
  float drop = 0;
  double loss = 0;
};

float r22LiquidFigure(const SystemDesign& d, const R22LiquidSize& size);
float r410LiquidFigure(const SystemDesign& d, const R410LiquidSize& size);
// The 5-ton selector counts only the excess of its 1 3/8 in line, at a fixed
// capacity; every other size follows the general rule.
VaporFigure r22VaporFigure(const SystemDesign& d, R22Selector kind, const R22VaporSize& size);
VaporFigure r410VaporFigure(const SystemDesign& d, const R410VaporSize& size);

// The figure of a liquid / vapor position at the design's refrigerant and
// tons, whether or not a selection step would reach it; nothing when the
// tables of those tons have no such size.
std::optional<float> liquidFigureAt(const SystemDesign& d, int liquidPosition);
std::optional<VaporFigure> vaporFigureAt(const SystemDesign& d, int vaporPosition);

// Signed lift: +V below, -V above, 0 horizontal, +V for every heat pump. A
// location outside 1..3 leaves the current value (the caller refuses it).
vb::Fixed signedLift(int unitLocation, std::string_view unitType, double verticalFt,
                     vb::Fixed current);

// Elbow equivalents of every size group and the totals per size (linear
// length plus fittings, whole feet, halves to even).
void computeEquivalentLengths(SystemDesign& d, double shortElbows, double longElbows);
// Commercial lines: six long-radius elbows of every size.
void computeCommercialEquivalentLengths(SystemDesign& d);

// Charge per tube size for the length beyond 15 ft, of the design's refrigerant.
void computeChargePerSize(SystemDesign& d);

// Additional charge of a manually described system: the liquid charge of a
// liquid position (1..6; 0 adds nothing) and the vapor charge of the size
// caption of the vapor field ("5/8 in" .. "1 5/8 in"; other texts add nothing).
double manualAdditionalCharge(const SystemDesign& d, int liquidPosition,
                              std::string_view vaporCaption);
// Liquid position of a result caption that carries a charge in the
// recommended sizing ("1/4 in" .. "5/8 in"), 0 for any other text.
int chargeLiquidPosition(std::string_view liquidCaption);

// Short size text of a liquid caption for the charge tables: "1/4 in" ..
// "5/8 in" give "1/4" .. "5/8", anything else an empty text.
std::string chargeSizeOfCaption(std::string_view liquidCaption);

// The cap tube of the subcooler for a liquid drop: empty when the drop is not
// above the refrigerant's threshold or the load is beyond the last band.
std::optional<std::string> subcoolerCapTube(bool r22, float drop, std::string_view tons,
                                            int unitSystem);

// Commercial vertical-change limit for a length in feet, or nothing where no
// rule applies (a horizontal heat pump, a length below 1 ft).
std::optional<int32_t> commercialVerticalLimit(double lengthFt, int unitLocation,
                                               std::string_view unitType);

// A number read strictly: the whole text (blanks around allowed) must be a
// number. Used where the old program converted a model text without mercy.
std::optional<double> strictNumber(std::string_view text);

}  // namespace tubrix::sizing
