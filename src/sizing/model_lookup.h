// The model database reads of the sizing steps. Each read opens the read-only
// model database, runs one query with the model number or size as a bound
// value, and releases the file again. Database failures are DbError.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tubrix {
class Application;
}

namespace tubrix::sizing {

// The brand's outdoor-model column: "Velmar" has its own, every other brand
// value reads the second brand's.
const char* modelColumn(const std::string& brand);

struct ModelSizeRange {
  std::string minLiquid, maxLiquid, minVapor, maxVapor;
};
// Size range of a model in table `model`; nothing when the model is not there.
std::optional<ModelSizeRange> modelSizeRange(Application& app, const std::string& model);

struct CommercialModel {
  std::string nominalCapacity;
  std::string gas, gasBelow, liquid;  // Com_gas, Com_gasvert, Com_liquid
};
std::optional<CommercialModel> commercialModel(Application& app, const std::string& model);

struct RatedLimits {
  double maxLength;
  double maxVertical;
};
// "Rated max length" / "Rated max vertical" of every variable-speed row of a
// model, in query order.
std::vector<RatedLimits> variableSpeedLimits(Application& app, const std::string& model);

struct VariableOptions {
  std::array<std::string, 3> liquidSize;   // "Liquid line option n size"
  std::array<std::string, 3> vaporSize;    // "Vapor line option n diameter"
  std::array<std::string, 3> maxLength;    // "Vapor line option n max length"
  std::array<std::string, 3> maxVertical;  // "Vapor line option n max vertical"
  std::string indoorCoilAdder;
};
// The first `Variable` row of a model; nothing for a model that is not variable speed.
std::optional<VariableOptions> variableOptions(Application& app, const std::string& model);

// pounds_per_ft of a liquid size in `Variable_charge`.
std::optional<std::string> variablePoundsPerFoot(Application& app, const std::string& size);

struct ChargeAdjustment {
  std::string at0, at100, at200;
};
std::optional<ChargeAdjustment> chargeAdjustment(Application& app, const std::string& liquid,
                                                 const std::string& ratedLiquid);

// Additional_Oil of a line length in whole feet; nothing when no row matches.
std::optional<std::string> additionalOil(Application& app, int lineLengthFt);

}  // namespace tubrix::sizing
