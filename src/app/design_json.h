// Every SystemDesign field by its name, for the runner's "design" command.
#pragma once

#include <nlohmann/json.hpp>

#include "app/system_design.h"

namespace tubrix {

nlohmann::ordered_json designToJson(const SystemDesign& d);
// A float as the JSON number of its 7-digit number text (13.26, not 13.2600002288818).
nlohmann::ordered_json floatJson(float f);

}  // namespace tubrix
