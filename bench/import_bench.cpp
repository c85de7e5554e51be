// Importing an old job file (N jobs with 10 systems each, the columns of the
// old program) into a fresh job database, beside mdb-export of the same two
// tables piped into the sqlite3 program (in one transaction) in the same run.
//
//   tubrix_import_bench [--benchmark_filter=...]   (TUBRIX_TEMPLATE as for the tests)
//
// Figures of a run are in the issue's note.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "app/data_dir.h"
#include "import/job_import.h"
#include "jobs/job_store.h"
#include "support/jet_writer.h"

namespace {

using namespace tubrix;
namespace jet = test::jet;
namespace fs = std::filesystem;

// Ten system rows per job: an old file of N jobs holds N build rows and 10N sys rows, and the
// import benchmark's systems counter uses the same product.
constexpr int kSystemsPerJob = 10;

std::string scratch() {
  // The scratch folder is named after the process id and made on the first call only; the static
  // keeps that path for every later call. The old files, the fresh job database and the export
  // target all live in it.
  static const std::string dir = [] {
    auto d = fs::temp_directory_path() / ("tubrix-import-bench-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d.string();
  }();
  return dir;
}

// The old file of `jobs` jobs, written once per size.
const std::string& oldFile(int jobs) {
  // Keyed by job count: the first lookup of a size inserts an empty path, so an empty path means
  // the file is not yet written, and both benchmarks at one size share one file.
  static std::map<int, std::string> files;
  auto& path = files[jobs];
  if (!path.empty()) return path;
  path = scratch() + "/job-" + std::to_string(jobs) + ".mdb";
  jet::Table build{"build",
                   {{"jobno", jet::Type::Text},
                    {"buildname", jet::Type::Text},
                    {"location", jet::Type::Text},
                    {"contact", jet::Type::Text},
                    {"cphone", jet::Type::Text}},
                   {}};
  // The first eight sys columns carry their own types; the loop below adds 35 text columns after
  // them.
  std::vector<jet::Column> columns = {{"jobno", jet::Type::Text},    {"id", jet::Type::Text},
                                      {"date", jet::Type::DateTime}, {"Lang", jet::Type::Int},
                                      {"mcomp", jet::Type::Int},     {"mani", jet::Type::Int},
                                      {"ttz", jet::Type::Int},       {"comment", jet::Type::Memo}};
  for (const char* c :
       {"floor",  "apart",   "unit",      "nom",      "type",   "comp",       "locate",
        "linear", "vert",    "sr",        "lr",       "rliq",   "rsuc",       "rlpsi",
        "rspsi",  "rchg",    "rnet",      "rcomment", "fliq",   "fsuct",      "color5",
        "color6", "color7",  "color8",    "color9",   "lblcap", "txtcomment", "modelnu",
        "family", "liqconn", "vaporconn", "undergrd", "nprchg", "totalrchg",  "commercial"})
    columns.push_back({c, jet::Type::Text});
  jet::Table sys{"sys", columns, {}};
  for (int j = 0; j < jobs; ++j) {
    const std::string name = "Job " + std::to_string(j);
    build.rows.push_back({name, std::string("Building ") + std::to_string(j),
                          std::string("Springfield"), std::string("J. Smith"),
                          std::string("555-0100")});
    for (int s = 0; s < kSystemsPerJob; ++s) {
      // The first eight values match the eight typed columns in order; the date goes up with j and
      // wraps every 1,000 jobs.
      std::vector<jet::Value> row = {name,
                                     "Unit " + std::to_string(s),
                                     44000.0 + j % 1000,
                                     int64_t{1},
                                     int64_t{1},
                                     int64_t{0},
                                     int64_t{0},
                                     std::string("1. Add 4 oz of oil.\n2. Sump heat required.")};
      // These 35 values line up one for one with the 35 text columns added above. An empty string
      // is stored as a default jet::Value, not as empty text.
      for (const char* v :
           {"2",  "14", "AC",    "36000", "22",    "R",         "Below",      "50",    "10",
            "2",  "1",  "3/8",   "3/4",   "4.1",   "2.3",       "0 lb 12 oz", "1.2 %", "",
            "",   "",   "white", "white", "white", "white",     "white",      "white", "white",
            "NA", "NA", "NA",    "NA",    "",      "6 lb 4 oz", "7 lb 0 oz",  "0"})
        row.push_back(*v ? jet::Value{std::string(v)} : jet::Value{});
      sys.rows.push_back(std::move(row));
    }
  }
  // Both tables go out in one write. The returned reference stays valid because std::map never
  // moves its elements.
  jet::writeFile(path, {build, sys});
  return path;
}

// A fresh data folder's job database.
std::string freshJobFile() {
  // Each call overwrites the same job.sqlite with the template's job.mdb, so every iteration
  // imports into an untouched template database.
  const std::string dst = scratch() + "/job.sqlite";
  fs::copy_file(templateDir() + "/job.mdb", dst, fs::copy_options::overwrite_existing);
  return dst;
}

void BM_ImportOldJobFile(benchmark::State& state) {
  const std::string& old = oldFile(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // Only the copy is untimed; opening the store and the import itself are timed.
    state.PauseTiming();
    const std::string dst = freshJobFile();
    state.ResumeTiming();
    auto store = jobs::JobStore::open(dst);
    auto summary = import::importJobs(store, old, {});
    benchmark::DoNotOptimize(summary.systems);
  }
  // Systems per run, for example 20,000 jobs give 200,000 systems.
  state.counters["systems"] = static_cast<double>(state.range(0) * kSystemsPerJob);
}

// The reference pipeline: the schema, then both tables as insert statements between BEGIN and
// COMMIT, all fed to one sqlite3 process.
void BM_MdbExportIntoSqlite3(benchmark::State& state) {
  const std::string& old = oldFile(static_cast<int>(state.range(0)));
  const std::string db = scratch() + "/export.sqlite";
  const std::string cmd =
      "(mdb-schema '" + old + "' sqlite; echo 'BEGIN;'; mdb-export -I sqlite '" + old +
      "' build; mdb-export -I sqlite '" + old + "' sys; echo 'COMMIT;') | sqlite3 '" + db + "'";
  for (auto _ : state) {
    state.PauseTiming();
    // The previous run's file is removed with timing paused, so each sqlite3 run starts with no
    // database file and the removal is not timed.
    fs::remove(db);
    state.ResumeTiming();
    if (std::system(cmd.c_str()) != 0) state.SkipWithError("mdb-export or sqlite3 failed");
  }
}

// Real time is used because the reference does its work in child processes, which this process's
// CPU time would not include.
BENCHMARK(BM_ImportOldJobFile)->Arg(200)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MdbExportIntoSqlite3)
    ->Arg(200)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
