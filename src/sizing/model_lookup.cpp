/*
 * Reads model data from a read-only database file, and each lookup opens the file and its own
 * parameterized recordset. The model and Variable tables are matched on an outdoor-model column
 * chosen by the design's brand. The single-row lookups use the first matching row and return
 * nothing when none matches. variableSpeedLimits instead collects every matching row. Values are
 * returned as the stored text, except the rated limits, which vb::val converts.
 */
#include "sizing/model_lookup.h"

#include <memory>

#include "app/application.h"
#include "platform/recordset.h"

namespace tubrix::sizing {

namespace {

std::shared_ptr<db::Database> openModels(Application& app) {
  return db::Database::open(app.dataFile("modelmatrix.mdb"), db::Database::Mode::ReadOnly);
}

// Only the model value is bound as a parameter; the table and column names are joined into the
// query text, and here they come from literals.
std::string byModel(const char* table, const std::string& brand) {
  return std::string("select * from ") + table + " where " + modelColumn(brand) + " = ?";
}

}  // namespace

const char* modelColumn(const std::string& brand) {
  // Only the one brand named here uses its own column; every other brand, including an empty one,
  // uses the other column.
  return brand == "Velmar" ? "Velmar_Outdoor_Model" : "OSTRL_Outdoor_Model";
}

std::optional<ModelSizeRange> modelSizeRange(Application& app, const std::string& model) {
  auto db = openModels(app);
  auto rs = db->openRecordset(byModel("model", app.design().brand), {model});
  if (rs.eof()) return std::nullopt;
  return ModelSizeRange{rs.text("Min_Liq_od"), rs.text("Max_Liq_od"), rs.text("Min_vapor_OD"),
                        rs.text("Max_vapor_OD")};
}

std::optional<CommercialModel> commercialModel(Application& app, const std::string& model) {
  auto db = openModels(app);
  auto rs = db->openRecordset(byModel("model", app.design().brand), {model});
  if (rs.eof()) return std::nullopt;
  return CommercialModel{rs.text("Nominal_capacity"), rs.text("Com_gas"), rs.text("Com_gasvert"),
                         rs.text("Com_liquid")};
}

std::vector<RatedLimits> variableSpeedLimits(Application& app, const std::string& model) {
  auto db = openModels(app);
  auto rs = db->openRecordset(byModel("Variable", app.design().brand), {model});
  std::vector<RatedLimits> rows;
  // Rows are gathered in recordset order until eof, so a model with no rows gives an empty list.
  while (!rs.eof()) {
    rows.push_back({vb::val(rs.text("Rated max length")), vb::val(rs.text("Rated max vertical"))});
    rs.moveNext();
  }
  return rows;
}

std::optional<VariableOptions> variableOptions(Application& app, const std::string& model) {
  auto db = openModels(app);
  auto rs = db->openRecordset(byModel("Variable", app.design().brand), {model});
  if (rs.eof()) return std::nullopt;
  VariableOptions v;
  // Option slots 1..3 fill indexes 0..2, and each slot's column names are built from its number.
  for (int n = 1; n <= 3; ++n) {
    std::string k = std::to_string(n);
    auto i = static_cast<size_t>(n - 1);
    v.liquidSize[i] = rs.text("Liquid line option " + k + " size");
    v.vaporSize[i] = rs.text("Vapor line option " + k + " diameter");
    v.maxLength[i] = rs.text("Vapor line option " + k + " max length");
    v.maxVertical[i] = rs.text("Vapor line option " + k + " max vertical");
  }
  v.indoorCoilAdder = rs.text("indoor coil adder");
  return v;
}

std::optional<std::string> variablePoundsPerFoot(Application& app, const std::string& size) {
  auto db = openModels(app);
  auto rs = db->openRecordset("select * from Variable_charge where liquid_line_size = ?", {size});
  if (rs.eof()) return std::nullopt;
  return rs.text("pounds_per_ft");
}

std::optional<ChargeAdjustment> chargeAdjustment(Application& app, const std::string& liquid,
                                                 const std::string& ratedLiquid) {
  auto db = openModels(app);
  // A row is returned only when both the optional and the rated liquid sizes match.
  auto rs = db->openRecordset(
      "select * from charge_adjustment where optional_liquid_line = ? and rated_liquid = ?",
      {liquid, ratedLiquid});
  if (rs.eof()) return std::nullopt;
  return ChargeAdjustment{rs.text("charge_adj_0_feet"), rs.text("charge_adj_100_feet"),
                          rs.text("charge_adj_200_feet")};
}

std::optional<std::string> additionalOil(Application& app, int lineLengthFt) {
  auto db = openModels(app);
  // The length must match a table row exactly and is bound as a 64-bit integer; any other length
  // gives nothing.
  auto rs = db->openRecordset("select Additional_Oil from AddOil where Line_Length = ?",
                              {static_cast<int64_t>(lineLengthFt)});
  if (rs.eof()) return std::nullopt;
  return rs.text("Additional_Oil");
}

}  // namespace tubrix::sizing
