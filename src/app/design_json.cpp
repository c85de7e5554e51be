/*
 * Turns a SystemDesign into one JSON object whose keys are its field names, in the order they are
 * set, since ordered_json keeps insertion order. Floats go through floatJson, Fixed values through
 * fixedJson, and fixed-size arrays through floats or texts. Each of those numbers is parsed back
 * from its number text rather than widened straight from its binary value. designToJson is the
 * only function that walks the whole design; the helpers hold no state.
 */
#include "app/design_json.h"

#include <string>

namespace tubrix {

using nlohmann::ordered_json;

// std::stod parses the number text, so the double holds the value of that text, not the float
// widened bit for bit; std::stod throws if the text has no leading number.
ordered_json floatJson(float f) {
  std::string t = vb::str(f);
  return ordered_json(std::stod(t));
}

// Same route for a Fixed value: its text is parsed, so the JSON number matches the text it shows.
static ordered_json fixedJson(vb::Fixed f) { return ordered_json(std::stod(f.text())); }

// Keeps the array's order and its length N; each element goes through floatJson.
template <size_t N>
static ordered_json floats(const std::array<float, N>& a) {
  ordered_json out = ordered_json::array();
  for (float f : a) out.push_back(floatJson(f));
  return out;
}

// String counterpart of floats: the elements are copied as JSON strings, in order.
template <size_t N>
static ordered_json texts(const std::array<std::string, N>& a) {
  ordered_json out = ordered_json::array();
  for (auto& s : a) out.push_back(s);
  return out;
}

ordered_json designToJson(const SystemDesign& d) {
  ordered_json j;
  j["dataDir"] = d.dataDir;
  j["brand"] = d.brand;
  j["isDealer"] = d.isDealer;
  j["brandLogoFile"] = d.brandLogoFile;
  j["reportLogoFile"] = d.reportLogoFile;
  // A braced list of key/value pairs makes a nested object with its keys in the listed order.
  j["company"] = {{"name", d.company.name},         {"address1", d.company.address1},
                  {"address2", d.company.address2}, {"city", d.company.city},
                  {"state", d.company.state},       {"zip", d.company.zip},
                  {"contact", d.company.contact},   {"phone", d.company.phone},
                  {"fax", d.company.fax},           {"email", d.company.email}};
  j["printLookupText"] = d.printLookupText;

  j["unitSystem"] = d.unitSystem;
  j["selectByModel"] = d.selectByModel;
  j["isCommercial"] = d.isCommercial;
  j["selectedModel"] = d.selectedModel;
  j["unitType"] = d.unitType;
  j["refrigerant"] = d.refrigerant;
  j["nominalTons"] = d.nominalTons;
  j["capacityBtuh"] = d.capacityBtuh;
  j["compressorType"] = d.compressorType;
  j["compressorCount"] = d.compressorCount;
  j["manifolded"] = d.manifolded;
  j["dualCompressorResidential"] = d.dualCompressorResidential;
  j["scroll2Step"] = d.scroll2Step;
  j["linesetCount"] = d.linesetCount;
  j["unitLocation"] = d.unitLocation;
  j["designTempPending"] = d.designTempPending;
  j["designTempAbove"] = d.designTempAbove;
  j["loadingSavedSystem"] = d.loadingSavedSystem;

  j["linearLengthFt"] = d.linearLengthFt;
  j["verticalChangeFt"] = d.verticalChangeFt;
  // liftSigned is a Fixed, so it goes through fixedJson rather than a plain assignment.
  j["liftSigned"] = fixedJson(d.liftSigned);
  j["maxVerticalFt"] = d.maxVerticalFt;

  j["compressorInformationRaw"] = d.compressorInformationRaw;
  j["compressorInformation"] = d.compressorInformation;
  j["otherTables"] = d.otherTables;
  j["violateRules"] = d.violateRules;
  j["modelLinesetCount"] = d.modelLinesetCount;
  j["modelCompressorCount"] = d.modelCompressorCount;
  j["minVaporOdLength"] = d.minVaporOdLength;
  j["maxVaporOdLength"] = d.maxVaporOdLength;
  j["maxVertLength"] = d.maxVertLength;
  j["maxLengthForModel"] = d.maxLengthForModel;
  j["maxVaporOdAllowed"] = d.maxVaporOdAllowed;
  j["ratedLiquidLine"] = d.ratedLiquidLine;
  j["ratedVaporLine"] = d.ratedVaporLine;
  j["minLiquidOd"] = d.minLiquidOd;
  j["maxLiquidOd"] = d.maxLiquidOd;
  j["minVaporOd"] = d.minVaporOd;
  j["maxVaporOd"] = d.maxVaporOd;
  j["allowedLiquidSizes"] = texts(d.allowedLiquidSizes);
  j["allowedVaporSizes"] = texts(d.allowedVaporSizes);
  j["nameplateCharge"] = d.nameplateCharge;
  j["summerTemp"] = d.summerTemp;
  j["summerMaxVert"] = d.summerMaxVert;
  j["summerMaxLiq"] = d.summerMaxLiq;
  j["summerMaxLength"] = d.summerMaxLength;
  j["maxVertOdAbove"] = d.maxVertOdAbove;
  j["maxVertOdBelow"] = d.maxVertOdBelow;
  j["commercialVaporSize"] = d.commercialVaporSize;
  j["commercialLiquidSize"] = d.commercialLiquidSize;

  j["ratedLineLengthFt"] = fixedJson(d.ratedLineLengthFt);
  j["fittingEqLengthFt"] = floats(d.fittingEqLengthFt);
  j["totalEqLengthFt"] = floats(d.totalEqLengthFt);
  j["liquidDropPsi"] = floats(d.liquidDropPsi);
  j["vaporDropPsi"] = floats(d.vaporDropPsi);
  j["capacityLossText"] = texts(d.capacityLossText);
  j["liquidChargeLbs"] = floats(d.liquidChargeLbs);
  // vaporChargeLbs is written element by element. Index 1 comes from fixed34() through fixedJson,
  // and every other index comes from floatAt(i) through floatJson. If size() were 3, the array
  // would hold floatAt(0), fixed34(), floatAt(2).
  ordered_json vc = ordered_json::array();
  for (int i = 0; i < VaporCharges::size(); ++i)
    vc.push_back(i == 1 ? fixedJson(d.vaporChargeLbs.fixed34())
                        : floatJson(d.vaporChargeLbs.floatAt(i)));
  j["vaporChargeLbs"] = vc;
  j["additionalChargeText"] = d.additionalChargeText;

  j["sumpHeatNote"] = d.sumpHeatNote;
  j["indoorTxvNote"] = d.indoorTxvNote;
  j["accumulatorNote"] = d.accumulatorNote;
  j["subcoolerNote"] = d.subcoolerNote;
  j["capTubeLabel"] = d.capTubeLabel;
  j["capTubeSize"] = d.capTubeSize;
  j["optionalSubcoolerItem"] = d.optionalSubcoolerItem;
  j["optionalAccessoryList"] = d.optionalAccessoryList;
  return j;
}

}  // namespace tubrix
