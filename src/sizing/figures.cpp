/*
 * Holds the arithmetic of the sizing steps, all of it done on the design record.
 * computeEquivalentLengths or computeCommercialEquivalentLengths must run first: they fill
 * fittingEqLengthFt per size group and then totalEqLengthFt per size, and every drop and loss
 * below reads those totals through vaporTotalIndex and liquidTotalIndex. The figure lookups find
 * the table entry of a position at the design's refrigerant and tons and pass it to the same drop
 * and loss functions. computeChargePerSize fills liquidChargeLbs and vaporChargeLbs, which the
 * charge helpers later read by position or caption.
 */
#include "sizing/figures.h"

#include <cstdlib>
#include <string>

#include "app/units.h"
#include "sizing/a2l.h"
#include "sizing/tables.h"

namespace tubrix::sizing {

// The old program divided the float total by a whole number (which stays a
// float) and multiplied by a double coefficient; the result went back into a
// float. Doing the same keeps every boundary (a drop of exactly 3.0, 35, 50)
// where it was.
float vaporDrop(float totalEqLength, double coefficient) {
  // The total is divided as a float before it is widened, so a total of 73 gives 0.73f, and with a
  // coefficient of 2.0 that gives a drop of about 1.46.
  float perHundred = totalEqLength / 100.0f;
  return static_cast<float>(static_cast<double>(perHundred) * coefficient);
}

float liquidDrop(float totalEqLength, double coefficient, vb::Fixed lift, double liftFactor) {
  float perHundred = totalEqLength / 100.0f;
  // The lift term is added in double before narrowing; a negative lift (unit above) lowers the
  // liquid drop.
  return static_cast<float>(static_cast<double>(perHundred) * coefficient +
                            lift.toDouble() * liftFactor);
}

double capacityLoss(int32_t capacityBtuh, float totalEqLength, vb::Fixed ratedLength,
                    double coefficient, double lossPerPsi) {
  // A total below the rated length gives a negative excess and so a negative loss. For example, a
  // total of 125, rated 25, coefficient 2, 36000 Btuh and 0.01 per psi gives an excess of 1.0 and
  // a loss of 720.
  double excess = (static_cast<double>(totalEqLength) - ratedLength.toDouble()) / 100.0;
  return static_cast<double>(capacityBtuh) * (excess * coefficient) * lossPerPsi;
}

float r22LiquidFigure(const SystemDesign& d, const R22LiquidSize& size) {
  // An entry's own totalIndex, when set (0 or above), replaces the index derived from its
  // position.
  int total = size.totalIndex >= 0 ? size.totalIndex : liquidTotalIndex(size.position);
  return liquidDrop(d.totalEqLengthFt[static_cast<size_t>(total)], size.coefficient, d.liftSigned,
                    kR22LiftFactor);
}

float r410LiquidFigure(const SystemDesign& d, const R410LiquidSize& size) {
  return liquidDrop(d.totalEqLengthFt[static_cast<size_t>(liquidTotalIndex(size.position))],
                    size.coefficient, d.liftSigned, size.liftFactor);
}

VaporFigure r22VaporFigure(const SystemDesign& d, R22Selector kind, const R22VaporSize& size) {
  float total = d.totalEqLengthFt[static_cast<size_t>(vaporTotalIndex(size.position))];
  VaporFigure v;
  // Here the rated length and the design capacity are not used. A total of 125 with coefficient
  // 1.5 gives a drop of 1.5 and a loss of 1.5 x 0.01 x 60000 = 900.
  if (kind == R22Selector::Five && size.position == 7) {
    float excess = (total - 25.0f) / 100.0f;
    v.drop = static_cast<float>(static_cast<double>(excess) * size.coefficient);
    v.loss = static_cast<double>(v.drop) * 0.01 * 60000;
    return v;
  }
  v.loss = capacityLoss(d.capacityBtuh, total, d.ratedLineLengthFt, size.coefficient,
                        kR22CapacityLossPerPsi);
  v.drop = vaporDrop(total, size.coefficient);
  return v;
}

VaporFigure r410VaporFigure(const SystemDesign& d, const R410VaporSize& size) {
  float total = d.totalEqLengthFt[static_cast<size_t>(vaporTotalIndex(size.position))];
  VaporFigure v;
  // Unlike the R-22 case, the loss per psi comes from the design's refrigerant.
  v.loss = capacityLoss(d.capacityBtuh, total, d.ratedLineLengthFt, size.coefficient,
                        capacityLossPerPsi(d.refrigerant));
  v.drop = vaporDrop(total, size.coefficient);
  return v;
}

std::optional<float> liquidFigureAt(const SystemDesign& d, int liquidPosition) {
  if (d.refrigerant == "22") {
    const R22LiquidRow* row = r22LiquidRow(d.nominalTons);
    if (!row) return std::nullopt;
    // The candidates are searched before alsoEvaluated, and the first entry with the position
    // wins.
    for (const auto* list : {&row->candidates, &row->alsoEvaluated})
      for (const R22LiquidSize& s : *list)
        if (s.position == liquidPosition) return r22LiquidFigure(d, s);
    return std::nullopt;
  }
  const R410LiquidRow* row = residentialLiquidRow(d.refrigerant, d.nominalTons);
  if (!row) return std::nullopt;
  for (const R410LiquidSize& c : row->candidates)
    if (c.position == liquidPosition) return r410LiquidFigure(d, c);
  return std::nullopt;
}

std::optional<VaporFigure> vaporFigureAt(const SystemDesign& d, int vaporPosition) {
  if (d.refrigerant == "22") {
    const R22VaporRow* row = r22VaporRow(d.nominalTons);
    if (!row) return std::nullopt;
    for (const R22VaporSize& c : row->candidates)
      if (c.position == vaporPosition) return r22VaporFigure(d, row->kind, c);
    return std::nullopt;
  }
  const R410VaporRow* row = residentialVaporRow(d.refrigerant, d.nominalTons);
  if (!row) return std::nullopt;
  for (const R410VaporSize& c : row->candidates)
    if (c.position == vaporPosition) return r410VaporFigure(d, c);
  return std::nullopt;
}

vb::Fixed signedLift(int unitLocation, std::string_view unitType, double verticalFt,
                     vb::Fixed current) {
  vb::Fixed lift = current;
  // Locations 1, 2 and 3 replace the lift; any other location keeps the caller's current value.
  switch (unitLocation) {
    case 1:
      lift = vb::Fixed(verticalFt);
      break;
    case 2:
      lift = vb::Fixed(-verticalFt);
      break;
    case 3:
      lift = vb::Fixed(0.0);
      break;
    default:
      break;
  }
  // A heat pump runs both ways, so its liquid line always works against the lift.
  if (unitType == "HP") lift = vb::Fixed(verticalFt);
  return lift;
}

namespace {

void fillTotals(SystemDesign& d) {
  double linear = vb::val(d.linearLengthFt);
  // Each size takes its group's fitting length plus the linear length, rounded to whole feet:
  // fittings of 12.5 ft with 50 ft of line give 62.5, stored as 62.
  for (int s = 0; s < kTotalSizes; ++s) {
    float fitting = d.fittingEqLengthFt[static_cast<size_t>(fittingGroupOf(s))];
    d.totalEqLengthFt[static_cast<size_t>(s)] =
        static_cast<float>(vb::toWhole(static_cast<double>(fitting) + linear));
  }
}

}  // namespace

void computeEquivalentLengths(SystemDesign& d, double shortElbows, double longElbows) {
  const auto& groups = fittingGroups();
  for (size_t g = 0; g < groups.size(); ++g)
    d.fittingEqLengthFt[g] =
        static_cast<float>(longElbows * groups[g].longRadius + shortElbows * groups[g].shortRadius);
  fillTotals(d);
}

void computeCommercialEquivalentLengths(SystemDesign& d) {
  const auto& groups = fittingGroups();
  for (size_t g = 0; g < groups.size(); ++g)
    d.fittingEqLengthFt[g] = static_cast<float>(groups[g].commercial);
  fillTotals(d);
}

void computeChargePerSize(SystemDesign& d) {
  bool r22 = d.refrigerant == "22";
  const A2lRefrigerant* a2l = a2lRefrigerant(d.refrigerant);
  auto rate = [&](const ChargeRate& c, bool liquid) {
    // An A2L refrigerant takes its rate by liquid or vapor and position; any other refrigerant
    // uses the R-22 column for "22" and the R-410A column otherwise.
    if (a2l) return a2lChargeRate(*a2l, liquid, c.position);
    return r22 ? c.r22 : c.r410a;
  };
  // A linear length of 65 ft gives 0.5, so a rate of 0.6 gives 0.3 lbs; under 15 ft the charges
  // come out negative.
  double beyond = (vb::val(d.linearLengthFt) - 15) / 100;
  const auto& liquid = liquidChargeRates();
  for (size_t i = 0; i < liquid.size(); ++i)
    d.liquidChargeLbs[i] = static_cast<float>(beyond * rate(liquid[i], true));
  const auto& vapor = vaporChargeRates();
  for (size_t i = 0; i < vapor.size(); ++i)
    d.vaporChargeLbs.set(static_cast<int>(i), beyond * rate(vapor[i], false));
}

namespace {

// Index into liquidChargeLbs of a caption "1/4 in" .. "3/4 in" (up to maxPosition).
int liquidChargeIndex(std::string_view caption, int maxPosition) {
  // The caption must match "<size> in" exactly; a match at position p gives index p - 1, and no
  // match gives -1.
  for (int p = 1; p <= maxPosition; ++p)
    if (caption == std::string(units::liquidSizeAt(p)) + " in") return p - 1;
  return -1;
}

// Index into vaporChargeLbs of a caption "5/8 in" .. "1 5/8 in".
int vaporChargeIndex(std::string_view caption) {
  // Vapor positions 3..8 map to indexes 0..5, so the 3/4 in caption at position 4 gives index 1.
  for (int p = 3; p <= 8; ++p)
    if (caption == std::string(units::vaporSizeAt(p)) + " in") return p - 3;
  return -1;
}

}  // namespace

int chargeLiquidPosition(std::string_view liquidCaption) {
  // An unmatched caption gives -1 + 1 = 0, and position 0 adds no charge in
  // manualAdditionalCharge.
  return liquidChargeIndex(liquidCaption, 5) + 1;
}

double manualAdditionalCharge(const SystemDesign& d, int liquidPosition,
                              std::string_view vaporCaption) {
  double charge = 0;
  // Positions outside 1..6, including 0, leave the liquid part at zero.
  if (liquidPosition >= 1 && liquidPosition <= 6)
    charge =
        charge + static_cast<double>(d.liquidChargeLbs[static_cast<size_t>(liquidPosition - 1)]);
  int vi = vaporChargeIndex(vaporCaption);
  if (vi == 1) {
    // The 3/4 in figure is held to four decimals, and so the sum is taken.
    charge =
        vb::Fixed::fromRaw(vb::Fixed(charge).raw() + d.vaporChargeLbs.fixed34().raw()).toDouble();
  } else if (vi >= 0) {
    charge = charge + static_cast<double>(d.vaporChargeLbs.floatAt(vi));
  }
  return charge;
}

std::string chargeSizeOfCaption(std::string_view liquidCaption) {
  int li = liquidChargeIndex(liquidCaption, 5);
  // Captions beyond position 5, or unmatched, give an empty text.
  return li >= 0 ? units::liquidSizeAt(li + 1) : "";
}

std::optional<std::string> subcoolerCapTube(bool r22, float drop, std::string_view tons,
                                            int unitSystem) {
  const SubcoolerConstants& k = subcoolerConstants(r22);
  // Written as a negated comparison, so a NaN drop also returns nothing.
  if (!(drop > static_cast<float>(k.threshold))) return std::nullopt;
  vb::Fixed excess(static_cast<double>(drop - static_cast<float>(k.threshold)));
  // The excess is rounded to the fixed type before it is multiplied, and the load is stored fixed
  // too.
  vb::Fixed load(k.loadFactor * excess.toDouble() * 15 * 12 * vb::val(tons));
  // The bands are read in table order, and the first whose limit for the refrigerant is at least
  // the load is chosen; the I-P text joins the length and the wall with inch marks.
  for (const CapTubeBand& band : capTubeBands()) {
    int limit = r22 ? band.r22Limit : band.r410aLimit;
    if (load <= vb::Fixed(static_cast<double>(limit))) {
      if (unitSystem == kSI) return std::string(band.metric);
      return std::string(band.ipLength) + "\"" + band.ipWall + "\"";
    }
  }
  return std::nullopt;
}

std::optional<int32_t> commercialVerticalLimit(double lengthFt, int unitLocation,
                                               std::string_view unitType) {
  bool heatPump = unitType == "HP";
  // Lengths outside 1..150 ft have no limit.
  if (lengthFt < 1 || lengthFt > 150) return std::nullopt;
  // A non-heat-pump at location 2 or 3 with 80 ft is held to 50. At location 1 with 100 ft the
  // limit is 47.27 - 18 = 29.27 before conversion. A heat pump at location 3 gets nothing.
  if ((unitLocation == 2 || unitLocation == 3) && !heatPump) {
    if (lengthFt <= 50) return vb::toInt32(lengthFt);
    return 50;
  }
  if ((unitLocation == 2 && heatPump) || unitLocation == 1) {
    if (lengthFt <= 40) return vb::toInt32(lengthFt);
    return vb::toInt32(47.27 - 0.18 * lengthFt);
  }
  return std::nullopt;
}

std::optional<double> strictNumber(std::string_view text) {
  std::string s(text);
  // Blanks and tabs are trimmed; an empty or all-blank text gives nothing.
  size_t first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return std::nullopt;
  size_t last = s.find_last_not_of(" \t");
  s = s.substr(first, last - first + 1);
  // This character check turns away texts such as "inf", "nan" or hex that strtod would otherwise
  // accept.
  if (s.find_first_not_of("0123456789+-.eE") != std::string::npos) return std::nullopt;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  // Text that passes the character check but is not one number, such as "1-2", stops strtod early
  // and is refused here.
  if (end == s.c_str() || *end != '\0') return std::nullopt;
  return v;
}

}  // namespace tubrix::sizing
