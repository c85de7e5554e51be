// Backup of a large job database: snapshot, deflate (with and without AES-256)
// and verification, next to the common zip tool at its default level (-6) on
// the same file in the same run. Compare the bytes_per_second columns, and on
// a shared machine the cpu_s columns (processor seconds per run; the zip
// tool's are its child process's). Restore of the password-protected archive
// is set beside `7z x -p` extracting the same archive.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

#include "app/application.h"
#include "app/clock.h"
#include "app/ports.h"
#include "backup/data_archive.h"
#include "bench_size.h"
#include "platform/recordset.h"

namespace {

namespace fs = std::filesystem;
using namespace tubrix;

// A job database of about 200 MB (2 MB in a smoke run): systems described in words and figures,
// as dealers' files hold them, made once per run.
class BigJobDatabase {
 public:
  BigJobDatabase() {
    std::random_device rd;
    dir_ = fs::temp_directory_path() / ("tubrix-backup-bench-" + std::to_string(rd()));
    fs::create_directories(dir_);
    auto d = db::Database::create((dir_ / "job.mdb").string());
    d->execute(
        "CREATE TABLE sys (job TEXT, system TEXT, model TEXT, liquid REAL, vapor REAL, "
        "charge REAL, notes TEXT)");
    std::mt19937 rng(42);
    std::uniform_real_distribution<double> len(5, 250);
    const char* words[] = {"condenser", "evaporator", "line set", "attic",  "basement",
                           "roof",      "heat pump",  "R-410A",   "R-22",   "trap",
                           "riser",     "elbow",      "valve",    "filter", "drier"};
    d->execute("BEGIN");
    int i = 0;
    const uintmax_t target = (tubrix::bench::smoke() ? 2u : 200u) * 1024 * 1024;
    while (fs::file_size(dir_ / "job.mdb") < target) {
      for (int k = 0; k < 5000; ++k, ++i) {
        std::string notes;
        for (int w = 0; w < 40; ++w) notes += std::string(words[rng() % 15]) + " ";
        d->execute("INSERT INTO sys VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                   {db::Value("Job " + std::to_string(i / 7)),
                    db::Value("System " + std::to_string(i % 7)),
                    db::Value("MOD" + std::to_string(rng() % 90000)), db::Value(len(rng)),
                    db::Value(len(rng)), db::Value(len(rng) / 10), db::Value(notes)});
      }
      d->execute("COMMIT");
      d->execute("BEGIN");
    }
    d->execute("COMMIT");
    d->close();
    size_ = fs::file_size(dir_ / "job.mdb");
  }
  ~BigJobDatabase() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string dir() const { return dir_.string(); }
  std::string file(const std::string& name) const { return (dir_ / name).string(); }
  int64_t size() const { return static_cast<int64_t>(size_); }

 private:
  fs::path dir_;
  uintmax_t size_ = 0;
};

// Processor seconds used so far by this process, or by its finished children.
double cpuSeconds(int who) {
  rusage u{};
  getrusage(who, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

BigJobDatabase& database() {
  static BigJobDatabase d;
  return d;
}

void backupAndVerify(benchmark::State& state, const std::string& password) {
  auto& d = database();
  const std::string archive = d.file("bench.adk");
  const double cpu = cpuSeconds(RUSAGE_SELF);
  for (auto _ : state) {
    backup::writeArchive(d.dir(), {"job.mdb"}, archive, password);
    backup::verifyArchive(archive, password);
  }
  state.SetBytesProcessed(state.iterations() * d.size());
  // The machine may be shared: processor time per run compares fairly too.
  state.counters["cpu_s"] = (cpuSeconds(RUSAGE_SELF) - cpu) / double(state.iterations());
  state.counters["archive_MB"] = double(fs::file_size(archive)) / 1e6;
}

void BM_BackupAndVerifyWithPassword(benchmark::State& state) { backupAndVerify(state, "pw"); }
void BM_BackupAndVerify(benchmark::State& state) { backupAndVerify(state, ""); }

// The reference: the zip tool compressing the same file, nothing more.
void BM_ZipToolLevel6(benchmark::State& state) {
  auto& d = database();
  const std::string archive = d.file("tool.zip");
  const std::string command = "cd '" + d.dir() + "' && zip -q -6 tool.zip job.mdb";
  const double cpu = cpuSeconds(RUSAGE_CHILDREN);
  for (auto _ : state) {
    fs::remove(archive);
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("zip failed (is it installed?)");
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * d.size());
  state.counters["cpu_s"] = (cpuSeconds(RUSAGE_CHILDREN) - cpu) / double(state.iterations());
  if (fs::exists(archive)) state.counters["archive_MB"] = double(fs::file_size(archive)) / 1e6;
}

// Restore of a password-protected archive into a data folder: every entry
// decrypted, inflated, checked and put in place.
void BM_RestoreWithPassword(benchmark::State& state) {
  auto& d = database();
  const std::string archive = d.file("restore.adk");
  backup::writeArchive(d.dir(), {"job.mdb"}, archive, "pw");
  const std::string target = d.file("restored");
  fs::create_directories(target);
  ScriptedPorts ports;
  Clock clock;
  Application app(ports, clock);
  app.design().dataDir = target;
  const double cpu = cpuSeconds(RUSAGE_SELF);
  for (auto _ : state) {
    if (backup::restoreArchive(app, archive, {"job.mdb"}, "pw").size() != 1) {
      state.SkipWithError("job.mdb was not restored");
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * d.size());
  state.counters["cpu_s"] = (cpuSeconds(RUSAGE_SELF) - cpu) / double(state.iterations());
}

// The reference: 7z extracting the same archive with the password.
void BM_7zExtractWithPassword(benchmark::State& state) {
  auto& d = database();
  const std::string archive = d.file("restore.adk");
  if (!fs::exists(archive)) backup::writeArchive(d.dir(), {"job.mdb"}, archive, "pw");
  const std::string target = d.file("extracted");
  const std::string command = "7z x -y -bd -ppw '-o" + target + "' '" + archive + "' >/dev/null";
  const double cpu = cpuSeconds(RUSAGE_CHILDREN);
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("7z failed (is it installed?)");
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * d.size());
  state.counters["cpu_s"] = (cpuSeconds(RUSAGE_CHILDREN) - cpu) / double(state.iterations());
}

BENCHMARK(BM_ZipToolLevel6)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(tubrix::bench::iterations(2));
BENCHMARK(BM_BackupAndVerifyWithPassword)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(tubrix::bench::iterations(2));
BENCHMARK(BM_BackupAndVerify)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(tubrix::bench::iterations(2));
BENCHMARK(BM_7zExtractWithPassword)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(tubrix::bench::iterations(2));
BENCHMARK(BM_RestoreWithPassword)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(tubrix::bench::iterations(2));

}  // namespace

BENCHMARK_MAIN();
