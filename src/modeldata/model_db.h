// Readers of the model database modelmatrix.mdb (read only). The brand picks
// its own family and model-number columns (Velmar_... or OSTRL_...); those
// column names come from this file only, and every value goes in as a bound
// parameter. A missing file, table or column is a db::DbError of the read.
//
// The reads of ModelDatabase::of(app) share the application's connections:
// one read-only connection per file, opened again when the file on disk is no
// longer the one it was opened on, and the rows of the small tables
// (variable-speed limits and options, charge, oil) read once for each file as
// it stands. Application::releaseDatabases() drops them all. A ModelDatabase
// made from a path alone opens the file for every read.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tubrix {
class Application;
}

namespace tubrix::modeldata {

inline constexpr const char* kFileName = "modelmatrix.mdb";
// A family or model value that the brand does not sell.
inline constexpr const char* kNotOffered = "N/A";

// One row of a query; columns are found without regard to case and a null
// value reads as an empty text.
class Row {
 public:
  void add(const std::string& column, std::string value, bool null);
  bool has(std::string_view column) const;
  // A column the row does not have is db::DbError 3265 ("item not found").
  const std::string& text(std::string_view column) const;
  bool isNull(std::string_view column) const;
  // Leading number of the value, 0 when there is none (or null).
  double number(std::string_view column) const;

 private:
  struct Field {
    std::string column;  // lower case
    std::string value;
    bool null;
  };
  const Field& field(std::string_view column) const;
  std::vector<Field> fields_;
};

// Limits of a variable-speed model with its rated line sizes.
struct VariableSpeedLimits {
  std::string ratedMaxLength;    // "Rated max length", feet
  std::string ratedMaxVertical;  // "Rated max vertical", feet
};

// The connections and small-table rows an application keeps (model_db.cpp).
class ModelDbConnections;

class ModelDatabase {
 public:
  ModelDatabase(std::string path, std::string brand, ModelDbConnections* shared = nullptr);
  // The model database of the data directory, for the design's brand.
  static ModelDatabase of(Application& app);

  const std::string& path() const { return path_; }
  bool isVelmar() const { return brand_ == "Velmar"; }
  // The brand's columns as the queries use them.
  const char* familyColumn() const;
  const char* modelColumn() const;

  // Families of a unit type in query order, "N/A" (and empty values)
  // skipped; nothing when the query returns no row at all. A brand other
  // than the two known ones lists no family.
  std::optional<std::vector<std::string>> families(const std::string& unitType) const;
  // Model numbers of a family and unit type in query order; rows the brand
  // does not sell ("N/A" family or model) are skipped.
  std::vector<std::string> modelsOfFamily(const std::string& family,
                                          const std::string& unitType) const;
  // The first row of table model for a model number of the brand.
  std::optional<Row> findModel(const std::string& model) const;
  // Rated limits of a variable-speed model; of several rows the last one
  // stands. Nothing when the model has no row.
  std::optional<VariableSpeedLimits> variableSpeedLimits(const std::string& model) const;
  // The first row of table Variable for the model (options and charge).
  std::optional<Row> variableRow(const std::string& model) const;
  // Charge adjustment for a chosen liquid size and the model's rated liquid size.
  std::optional<Row> chargeAdjustment(const std::string& chosenLiquid,
                                      const std::string& ratedLiquid) const;
  // Charge per foot of a liquid size (table Variable_charge).
  std::optional<Row> chargePerFoot(const std::string& liquidSize) const;
  // Ounces of oil to add for a line length in whole feet; 0 when the table
  // has no row for that length.
  double oil(long lengthFeet) const;

 private:
  std::string path_;
  std::string brand_;
  ModelDbConnections* shared_;
};

}  // namespace tubrix::modeldata
