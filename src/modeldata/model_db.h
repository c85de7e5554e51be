// Readers of the model database modelmatrix.mdb (read only). Reads go
// through the application's open connections (ModelConnections): one
// read-only connection per file, opened again when the file on disk has
// changed and closed when the application releases its databases. The brand
// picks its own family and model-number columns (Velmar_... or OSTRL_...);
// those column names come from this file only, and every value goes in as a
// bound parameter. A missing file, table or column is a db::DbError of the
// read.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/application.h"
#include "platform/recordset.h"

namespace tubrix::modeldata {

// The open read-only connections to model databases, one per file; the
// application keeps one set (app.state<ModelConnections>()) and closes them
// when it releases its databases, so a file can be replaced under it. The
// next read opens the file again.
class ModelConnections : public DatabaseHolder {
 public:
  std::shared_ptr<db::Database> open(const std::string& path);
  size_t openCount() const { return cache_.size(); }
  void releaseDatabases() override { cache_.clear(); }
  void reopenDatabases() override {}

 private:
  // What tells that the file on disk is still the one the connection opened.
  struct FileStamp {
    uint64_t device, inode;
    int64_t size, seconds, nanoseconds;
    bool operator==(const FileStamp&) const = default;
  };
  std::map<std::string, std::pair<std::shared_ptr<db::Database>, FileStamp>> cache_;
};

inline constexpr const char* kFileName = "modelmatrix.mdb";
// A family or model value that the brand does not sell.
inline constexpr const char* kNotOffered = "N/A";

// One row of a query; columns are found without regard to case and a null
// value reads as an empty text.
class Row {
 public:
  void add(std::string column, std::string value, bool null);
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

class ModelDatabase {
 public:
  // Without connections every read opens the file and closes it again.
  ModelDatabase(std::string path, std::string brand, ModelConnections* connections = nullptr);
  // The model database of the data directory, for the design's brand, read
  // through the application's connections.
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
  std::shared_ptr<db::Database> openReadOnly(const std::string& path) const;
  std::optional<Row> firstRow(const std::string& path, const std::string& sql,
                              const std::vector<db::Value>& params) const;
  std::string path_;
  std::string brand_;
  ModelConnections* connections_ = nullptr;
};

}  // namespace tubrix::modeldata
