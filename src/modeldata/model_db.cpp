#include "modeldata/model_db.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "app/application.h"
#include "app/vbnum.h"
#include "platform/recordset.h"

namespace tubrix::modeldata {

namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

Row currentRow(const db::Recordset& rs) {
  Row row;
  for (const std::string& column : rs.columnNames()) {
    db::Value v = rs.value(column);
    row.add(column, db::valueText(v), std::holds_alternative<std::monostate>(v));
  }
  return row;
}

bool offered(const std::string& value) { return !value.empty() && value != kNotOffered; }

}  // namespace

// The model database never changes while the program runs, and opening it
// (file, schema) costs more than a lookup; Calculate makes several. So one
// read-only connection is kept per file and opened again only when the file
// on disk is no longer the one it was opened on.
std::shared_ptr<db::Database> ModelConnections::open(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    cache_.erase(path);
    return db::Database::open(path, db::Database::Mode::ReadOnly);  // reports the missing file
  }
  const FileStamp stamp{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
                        static_cast<int64_t>(st.st_size), static_cast<int64_t>(st.st_mtim.tv_sec),
                        static_cast<int64_t>(st.st_mtim.tv_nsec)};
  auto it = cache_.find(path);
  if (it != cache_.end() && it->second.first && it->second.first->isOpen() &&
      it->second.second == stamp)
    return it->second.first;
  auto database = db::Database::open(path, db::Database::Mode::ReadOnly);
  cache_[path] = {database, stamp};
  return database;
}

std::shared_ptr<db::Database> ModelDatabase::openReadOnly(const std::string& path) const {
  if (connections_) return connections_->open(path);
  return db::Database::open(path, db::Database::Mode::ReadOnly);
}

std::optional<Row> ModelDatabase::firstRow(const std::string& path, const std::string& sql,
                                           const std::vector<db::Value>& params) const {
  auto database = openReadOnly(path);
  auto rs = database->openRecordset(sql, params);
  if (rs.eof()) return std::nullopt;
  return currentRow(rs);
}

void Row::add(std::string column, std::string value, bool null) {
  fields_.push_back(Field{lower(column), std::move(value), null});
}

bool Row::has(std::string_view column) const {
  std::string key = lower(column);
  return std::any_of(fields_.begin(), fields_.end(),
                     [&](const Field& f) { return f.column == key; });
}

const Row::Field& Row::field(std::string_view column) const {
  std::string key = lower(column);
  for (const Field& f : fields_)
    if (f.column == key) return f;
  throw db::DbError(db::kItemNotFound, "Item not found in this collection: " + std::string(column));
}

const std::string& Row::text(std::string_view column) const { return field(column).value; }
bool Row::isNull(std::string_view column) const { return field(column).null; }
double Row::number(std::string_view column) const { return vb::val(field(column).value); }

ModelDatabase::ModelDatabase(std::string path, std::string brand, ModelConnections* connections)
    : path_(std::move(path)), brand_(std::move(brand)), connections_(connections) {}

ModelDatabase ModelDatabase::of(Application& app) {
  return ModelDatabase(app.dataFile(kFileName), app.design().brand, &app.state<ModelConnections>());
}

const char* ModelDatabase::familyColumn() const {
  return isVelmar() ? "Velmar_Family" : "OSTRL_Family";
}
const char* ModelDatabase::modelColumn() const {
  return isVelmar() ? "Velmar_Outdoor_Model" : "OSTRL_Outdoor_Model";
}

// Keys match without regard to case and lists sort that way, as the desktop
// engine the data was first kept in did.
std::optional<std::vector<std::string>> ModelDatabase::families(const std::string& unitType) const {
  const std::string family = familyColumn();
  auto database = openReadOnly(path_);
  auto rs = database->openRecordset("select distinct " + family +
                                        " from model where unit_type = ?1 collate nocase"
                                        " order by " +
                                        family + " collate nocase",
                                    {unitType});
  if (rs.eof()) return std::nullopt;
  std::vector<std::string> out;
  // Only the two known brands have columns of their own to list from.
  bool listed = brand_ == "Velmar" || brand_ == "Ostrel";
  while (!rs.eof()) {
    std::string value = rs.text(family);
    if (listed && offered(value)) out.push_back(std::move(value));
    rs.moveNext();
  }
  return out;
}

std::vector<std::string> ModelDatabase::modelsOfFamily(const std::string& family,
                                                       const std::string& unitType) const {
  const std::string familyCol = familyColumn();
  const std::string modelCol = modelColumn();
  auto database = openReadOnly(path_);
  auto rs = database->openRecordset("select * from model where " + familyCol +
                                        " = ?1 collate nocase and unit_type = ?2 collate nocase"
                                        " order by " +
                                        modelCol + " collate nocase",
                                    {family, unitType});
  std::vector<std::string> out;
  bool listed = brand_ == "Velmar" || brand_ == "Ostrel";
  while (!rs.eof()) {
    std::string model = rs.text(modelCol);
    if (listed && offered(rs.text(familyCol)) && offered(model)) out.push_back(std::move(model));
    rs.moveNext();
  }
  return out;
}

std::optional<Row> ModelDatabase::findModel(const std::string& model) const {
  return firstRow(
      path_, std::string("select * from model where ") + modelColumn() + " = ?1 collate nocase",
      {model});
}

std::optional<VariableSpeedLimits> ModelDatabase::variableSpeedLimits(
    const std::string& model) const {
  auto database = openReadOnly(path_);
  auto rs = database->openRecordset(
      std::string("select * from Variable where ") + modelColumn() + " = ?1 collate nocase",
      {model});
  std::optional<VariableSpeedLimits> limits;
  while (!rs.eof()) {
    limits = VariableSpeedLimits{rs.text("Rated max length"), rs.text("Rated max vertical")};
    rs.moveNext();
  }
  return limits;
}

std::optional<Row> ModelDatabase::variableRow(const std::string& model) const {
  return firstRow(
      path_, std::string("select * from Variable where ") + modelColumn() + " = ?1 collate nocase",
      {model});
}

std::optional<Row> ModelDatabase::chargeAdjustment(const std::string& chosenLiquid,
                                                   const std::string& ratedLiquid) const {
  return firstRow(path_,
                  "select * from charge_adjustment where optional_liquid_line = ?1"
                  " and rated_liquid = ?2",
                  {chosenLiquid, ratedLiquid});
}

std::optional<Row> ModelDatabase::chargePerFoot(const std::string& liquidSize) const {
  return firstRow(path_, "select * from Variable_charge where liquid_line_size = ?1", {liquidSize});
}

double ModelDatabase::oil(long lengthFeet) const {
  // The length column may hold whole numbers or their text; compare numbers.
  auto row =
      firstRow(path_, "select Additional_Oil from AddOil where cast(Line_Length as real) = ?1",
               {static_cast<double>(lengthFeet)});
  return row ? row->number("Additional_Oil") : 0.0;
}

}  // namespace tubrix::modeldata
