// The model database as the data grows: a model looked up by number and the
// model list of a family filled, on the shipped model table (argument 1) and
// on one 100 times larger (argument 100: the shipped rows copied under new
// family and model names, so that a family lists as many models as before).
// The list fill is set against plain SQLite selecting the same column with a
// statement prepared once.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "bench_window.h"
#include "modeldata/model_db.h"

namespace {

using namespace tubrix;
using bench::Window;

constexpr const char* kFamily = "Velmar Calora HP";
constexpr const char* kModel = "VCH40-K2";

void exec(sqlite3* db, const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error ? error : "error";
    sqlite3_free(error);
    throw std::runtime_error(message);
  }
}

// Copies every row of table model growth - 1 times; the copies' families and
// model numbers get the copy's number ("N/A", not sold, stays so).
void growModelTable(const std::filesystem::path& dir, int growth) {
  sqlite3* db = nullptr;
  std::string path = (dir / "modelmatrix.mdb").string();
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot open " + path);
  std::vector<std::string> columns;
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "select name from pragma_table_info('model')", -1, &st, nullptr);
  while (sqlite3_step(st) == SQLITE_ROW)
    columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  sqlite3_finalize(st);
  std::string select;
  for (const std::string& c : columns) {
    if (!select.empty()) select += ", ";
    std::string q = "\"" + c + "\"";
    bool renamed =
        c.find("_Family") != std::string::npos || c.find("_Outdoor_Model") != std::string::npos;
    select +=
        renamed ? "case when " + q + " = 'N/A' then " + q + " else " + q + " || ' #' || k end" : q;
  }
  exec(db, "with recursive copy(k) as (select 1 union all select k + 1 from copy where k < " +
               std::to_string(growth - 1) + ") insert into model select " + select +
               " from model, copy");
  sqlite3_close(db);
}

Window window(benchmark::State& state) {
  int growth = static_cast<int>(state.range(0));
  if (growth <= 1) return Window();
  return Window([growth](const std::filesystem::path& dir) { growModelTable(dir, growth); });
}

void BM_ModelLookup(benchmark::State& state) {
  auto w = window(state);
  for (auto _ : state) {
    auto row = modeldata::ModelDatabase::of(w.app()).findModel(kModel);
    if (!row) state.SkipWithError("model not found");
    benchmark::DoNotOptimize(row);
  }
}
BENCHMARK(BM_ModelLookup)->Arg(1)->Arg(100);

// The family chosen in the window: its model list read and filled.
void BM_ModelListFill(benchmark::State& state) {
  auto w = window(state);
  FrmStyle& f = w.f();
  f.Option1[opt::kByModel].userClick();
  f.Option1[opt::kHeatPump].userClick();
  int family = f.cmbpipe[1].findItem(kFamily);
  for (auto _ : state) {
    f.cmbpipe[1].userChoose(family);
    benchmark::DoNotOptimize(f.cmbpipe[0].items().size());
  }
  if (f.cmbpipe[0].items().size() < 5) state.SkipWithError("the family lists too few models");
}
BENCHMARK(BM_ModelListFill)->Arg(1)->Arg(100);

// The same column of the same rows straight from SQLite.
void BM_ModelListPlainSqlite(benchmark::State& state) {
  auto w = window(state);
  sqlite3* db = nullptr;
  std::string path = w.dataFile("modelmatrix.mdb");
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db,
                     "select Velmar_Outdoor_Model from model where Velmar_Family = ?1 collate "
                     "nocase and unit_type = ?2 collate nocase"
                     " order by Velmar_Outdoor_Model collate nocase",
                     -1, &st, nullptr);
  std::vector<std::string> models;
  for (auto _ : state) {
    models.clear();
    sqlite3_bind_text(st, 1, kFamily, -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, "HP", -1, SQLITE_STATIC);
    while (sqlite3_step(st) == SQLITE_ROW)
      models.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_reset(st);
    benchmark::DoNotOptimize(models.data());
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  if (models.size() < 5) state.SkipWithError("the family lists too few models");
}
BENCHMARK(BM_ModelListPlainSqlite)->Arg(1)->Arg(100);

}  // namespace
