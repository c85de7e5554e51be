#include "modeldata/model_db.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <map>
#include <memory>
#include <unordered_map>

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
  const auto& columns = rs.columnNames();
  for (size_t i = 0; i < columns.size(); ++i) {
    db::Value v = rs.valueAt(i);
    row.add(columns[i], db::valueText(v), std::holds_alternative<std::monostate>(v));
  }
  return row;
}

using Rows = std::vector<Row>;

Rows allRows(db::Database& database, const std::string& sql, const std::vector<db::Value>& params) {
  auto rs = database.openRecordset(sql, params);
  Rows rows;
  while (!rs.eof()) {
    rows.push_back(currentRow(rs));
    rs.moveNext();
  }
  return rows;
}

struct timespec now() {
  struct timespec t {};
  clock_gettime(CLOCK_REALTIME, &t);
  return t;
}

// What tells one state of a file from another: a file put in its place, or
// written to, has another inode, size or modification time. The time stamp
// has a coarse tick, so a write within the tick of the previous one (or of
// the file's making) can leave all of them as they were; such a stamp is only
// trusted once it is older than a tick, see ModelDbConnections::file().
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  struct timespec modified {};

  static std::optional<FileStamp> of(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return FileStamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim};
  }
  bool operator==(const FileStamp& o) const {
    return device == o.device && inode == o.inode && size == o.size &&
           modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
  }
  // True when a write after `seen` could still end up with the same
  // modification time (two seconds cover the coarsest file systems' tick).
  bool recentAt(const struct timespec& seen) const { return modified.tv_sec + 2 >= seen.tv_sec; }
};

bool offered(const std::string& value) { return !value.empty() && value != kNotOffered; }

}  // namespace

// The model database never changes while the program runs, and opening it
// (file, schema) costs more than a lookup; Calculate makes several. So one
// read-only connection is kept per file, and the rows the small tables gave a
// query are kept with it, until the file on disk is no longer the one it was
// opened on (a new model database put in place between two runs is read).
class ModelDbConnections final : public DatabaseHolder {
 public:
  ~ModelDbConnections() override {
    if (app_) app_->removeHolder(this);
  }
  void attach(Application& app) {
    if (app_) return;
    app_ = &app;
    app.addHolder(this);
  }
  // Compaction or restore may put another file in place: forget everything.
  void releaseDatabases() override { files_.clear(); }
  void reopenDatabases() override {}  // the next read opens the file again

  std::shared_ptr<db::Database> connection(const std::string& path) { return file(path).db; }

  // The rows of a query over a small table, read once per state of the file.
  std::shared_ptr<const Rows> smallTable(const std::string& path, const std::string& sql,
                                         const std::vector<db::Value>& params) {
    File& f = file(path);
    std::string key = sql;
    for (const db::Value& v : params) {
      key += '\x1f';
      key += static_cast<char>('0' + v.index());
      key += db::valueText(v);
    }
    auto it = f.rows.find(key);
    if (it != f.rows.end()) return it->second;
    auto rows = std::make_shared<const Rows>(allRows(*f.db, sql, params));
    if (f.rows.size() >= kRowsKept) f.rows.clear();
    f.rows.emplace(std::move(key), rows);
    return rows;
  }

 private:
  // Far more than the models and sizes a session asks for.
  static constexpr size_t kRowsKept = 4096;
  struct File {
    std::shared_ptr<db::Database> db;
    FileStamp stamp;
    struct timespec verifiedAt {};  // the file was as stamped at this time
    int64_t version = 0;            // SQLite's data version then
    std::unordered_map<std::string, std::shared_ptr<const Rows>> rows;
  };

  File& file(const std::string& path) {
    const struct timespec checkedAt = now();
    auto stamp = FileStamp::of(path);
    if (!stamp) {
      files_.erase(path);
      db::Database::open(path, db::Database::Mode::ReadOnly);  // reports the missing file
      stamp = FileStamp::of(path);
      if (!stamp) throw db::DbError(db::kFileNotFound, "Could not find file '" + path + "'.");
    }
    auto it = files_.find(path);
    if (it != files_.end() && it->second.db->isOpen() && it->second.stamp == *stamp) {
      File& f = it->second;
      // A file written to in place within the tick of its stamp: SQLite
      // knows (the connection reads the new state by itself), the rows kept
      // here would not. Asking costs a file lock, so only while it may be so.
      if (f.stamp.recentAt(f.verifiedAt)) {
        int64_t version = f.db->dataVersion();
        if (version != f.version) {
          f.rows.clear();
          f.version = version;
        }
        f.verifiedAt = checkedAt;
      }
      return f;
    }
    auto database = db::Database::open(path, db::Database::Mode::ReadOnly);
    int64_t version = database->dataVersion();
    File& f = files_[path];
    f = File{std::move(database), *stamp, checkedAt, version, {}};
    return f;
  }

  Application* app_ = nullptr;
  std::map<std::string, File> files_;
};

namespace {

std::shared_ptr<db::Database> connect(ModelDbConnections* shared, const std::string& path) {
  if (shared) return shared->connection(path);
  return db::Database::open(path, db::Database::Mode::ReadOnly);
}

std::shared_ptr<const Rows> smallTable(ModelDbConnections* shared, const std::string& path,
                                       const std::string& sql,
                                       const std::vector<db::Value>& params) {
  if (shared) return shared->smallTable(path, sql, params);
  return std::make_shared<const Rows>(allRows(*connect(nullptr, path), sql, params));
}

std::optional<Row> first(const Rows& rows) {
  if (rows.empty()) return std::nullopt;
  return rows.front();
}

}  // namespace

void Row::add(const std::string& column, std::string value, bool null) {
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

ModelDatabase::ModelDatabase(std::string path, std::string brand, ModelDbConnections* shared)
    : path_(std::move(path)), brand_(std::move(brand)), shared_(shared) {}

ModelDatabase ModelDatabase::of(Application& app) {
  auto& shared = app.state<ModelDbConnections>();
  shared.attach(app);
  return ModelDatabase(app.dataFile(kFileName), app.design().brand, &shared);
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
  auto database = connect(shared_, path_);
  bool any = false;
  std::vector<std::string> out;
  // Only the two known brands have columns of their own to list from.
  bool listed = brand_ == "Velmar" || brand_ == "Ostrel";
  database->forEachRow("select distinct " + family +
                           " from model where unit_type = ?1 collate nocase"
                           " order by " +
                           family + " collate nocase",
                       {unitType}, [&](const db::RowView& row) {
                         any = true;
                         std::string value = row.text(0);
                         if (listed && offered(value)) out.push_back(std::move(value));
                       });
  if (!any) return std::nullopt;
  return out;
}

std::vector<std::string> ModelDatabase::modelsOfFamily(const std::string& family,
                                                       const std::string& unitType) const {
  const std::string familyCol = familyColumn();
  const std::string modelCol = modelColumn();
  auto database = connect(shared_, path_);
  std::vector<std::string> out;
  bool listed = brand_ == "Velmar" || brand_ == "Ostrel";
  database->forEachRow("select " + familyCol + ", " + modelCol + " from model where " + familyCol +
                           " = ?1 collate nocase and unit_type = ?2 collate nocase"
                           " order by " +
                           modelCol + " collate nocase",
                       {family, unitType}, [&](const db::RowView& row) {
                         std::string model = row.text(1);
                         if (listed && offered(row.text(0)) && offered(model))
                           out.push_back(std::move(model));
                       });
  return out;
}

std::optional<Row> ModelDatabase::findModel(const std::string& model) const {
  auto database = connect(shared_, path_);
  auto rs = database->openRecordset(
      std::string("select * from model where ") + modelColumn() + " = ?1 collate nocase", {model});
  if (rs.eof()) return std::nullopt;
  return currentRow(rs);
}

std::optional<VariableSpeedLimits> ModelDatabase::variableSpeedLimits(
    const std::string& model) const {
  auto rows = smallTable(
      shared_, path_,
      std::string("select * from Variable where ") + modelColumn() + " = ?1 collate nocase",
      {model});
  if (rows->empty()) return std::nullopt;
  const Row& last = rows->back();
  return VariableSpeedLimits{last.text("Rated max length"), last.text("Rated max vertical")};
}

std::optional<Row> ModelDatabase::variableRow(const std::string& model) const {
  return first(*smallTable(
      shared_, path_,
      std::string("select * from Variable where ") + modelColumn() + " = ?1 collate nocase",
      {model}));
}

std::optional<Row> ModelDatabase::chargeAdjustment(const std::string& chosenLiquid,
                                                   const std::string& ratedLiquid) const {
  return first(*smallTable(shared_, path_,
                           "select * from charge_adjustment where optional_liquid_line = ?1"
                           " and rated_liquid = ?2",
                           {chosenLiquid, ratedLiquid}));
}

std::optional<Row> ModelDatabase::chargePerFoot(const std::string& liquidSize) const {
  return first(*smallTable(
      shared_, path_, "select * from Variable_charge where liquid_line_size = ?1", {liquidSize}));
}

double ModelDatabase::oil(long lengthFeet) const {
  // The length column may hold whole numbers or their text; compare numbers.
  auto row = first(*smallTable(
      shared_, path_, "select Additional_Oil from AddOil where cast(Line_Length as real) = ?1",
      {static_cast<double>(lengthFeet)}));
  return row ? row->number("Additional_Oil") : 0.0;
}

}  // namespace tubrix::modeldata
