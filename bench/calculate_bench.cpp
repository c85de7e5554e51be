// Calculate on the main window model as the "Calculate" button runs it: a
// manually described system, a model chosen by number (with its model
// database reads), a commercial model, and the optional sizing evaluation.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

#include "app/application.h"
#include "app/clock.h"
#include "app/data_dir.h"
#include "app/ports.h"
#include "app/startup.h"
#include "ui/forms.h"
#include "ui/frmstyle.h"

namespace {

using namespace tubrix;

// A main window on a fresh data directory with the shipped model database.
class Window {
 public:
  Window() {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() /
           ("tubrix-bench-" + std::to_string(rd()) + std::to_string(rd()));
    if (!prepareDataDir(dir_.string(), templateDir()).ok)
      throw std::runtime_error("no data template at " + templateDir());
    // As an installed model database is: not written to for a while. (One
    // written within the last seconds is asked after on every read.)
    auto models = dir_ / "modelmatrix.mdb";
    std::filesystem::last_write_time(
        models, std::filesystem::last_write_time(models) - std::chrono::hours(1));
    app_ = std::make_unique<Application>(ports_, clock_);
    registerStandardForms(*app_);
    app_->design().dataDir = dir_.string();
    openForm(*app_, "frmstyle");
    f_ = static_cast<FrmStyle*>(app_->find("frmstyle"));
    app_->design().brand = "Velmar";
  }
  ~Window() {
    app_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  FrmStyle& f() { return *f_; }
  void choose(Control& list, const std::string& text) { list.userChoose(list.findItem(text)); }
  void entries(const char* length, const char* vertical, const char* shortElbows,
               const char* longElbows) {
    f_->calD[1].userType(length);
    f_->calD[2].userType(vertical);
    f_->calD[3].userType(shortElbows);
    f_->calD[4].userType(longElbows);
  }
  void model(int unitType, const std::string& family, const std::string& number) {
    f_->Option1[opt::kByModel].userClick();
    f_->Option1[unitType].userClick();
    choose(f_->cmbpipe[1], family);
    choose(f_->cmbpipe[0], number);
  }
  size_t messages() const { return ports_.messages.size(); }

 private:
  std::filesystem::path dir_;
  ScriptedPorts ports_;
  Clock clock_;
  std::unique_ptr<Application> app_;
  FrmStyle* f_ = nullptr;
};

void checkQuiet(benchmark::State& state, const Window& w, size_t before) {
  if (w.messages() != before) state.SkipWithError("the run showed a message");
}

// Clicks Calculate once per iteration; the set-up must leave no message box.
void timeCalculate(benchmark::State& state, Window& w) {
  FrmStyle& f = w.f();
  size_t before = w.messages();
  for (auto _ : state) {
    f.vbtcalc.userClick();
    benchmark::DoNotOptimize(f.txtin[5].text());
  }
  checkQuiet(state, w, before);
}

void BM_CalculateManual(benchmark::State& state) {
  Window w;
  FrmStyle& f = w.f();
  f.Option1[opt::kManual].userClick();
  f.Option1[opt::kAirConditioner].userClick();
  w.choose(f.cmbtons, "24000");
  f.Option1[opt::kR22].userClick();
  f.Option1[opt::kScroll].userClick();
  w.choose(f.cmb2[0], "Below");
  w.entries("50", "10", "2", "1");
  timeCalculate(state, w);
}
BENCHMARK(BM_CalculateManual);

void BM_CalculateModel(benchmark::State& state) {
  Window w;
  FrmStyle& f = w.f();
  // Calora HP 4 tons above, 100 ft: ranges, charge table and oil table are read.
  w.model(opt::kHeatPump, "Velmar Calora HP", "VCH40-K2");
  w.choose(f.cmb2[0], "Above");
  w.entries("100", "20", "0", "0");
  timeCalculate(state, w);
}
BENCHMARK(BM_CalculateModel);

void BM_CalculateVariableSpeedModel(benchmark::State& state) {
  Window w;
  FrmStyle& f = w.f();
  w.model(opt::kAirConditioner, "Velmar Aerivo AC", "VAC30-K3");
  w.choose(f.cmb2[0], "Below");
  w.entries("40", "10", "0", "0");
  timeCalculate(state, w);
}
BENCHMARK(BM_CalculateVariableSpeedModel);

void BM_CalculateCommercial(benchmark::State& state) {
  Window w;
  FrmStyle& f = w.f();
  w.model(opt::kAirConditioner, "Velmar Granvik AC", "VGC100-K2");
  w.choose(f.cmb2[0], "Above");
  f.calD[1].userType("100");
  f.calD[2].userType("10");
  size_t before = w.messages();
  for (auto _ : state) {
    f.vbtcalc.userClick();
    benchmark::DoNotOptimize(f.txtin[16].text());
  }
  checkQuiet(state, w, before);
}
BENCHMARK(BM_CalculateCommercial);

void BM_OptionalEvaluation(benchmark::State& state) {
  Window w;
  FrmStyle& f = w.f();
  w.model(opt::kAirConditioner, "Velmar Tallis AC", "VTC30-D1");
  w.choose(f.cmb2[0], "Below");
  w.entries("120", "40", "0", "4");
  f.vbtcalc.userClick();
  f.vbtsize.userClick();
  f.optliq[4].userClick();
  f.optsuct[4].userClick();
  size_t before = w.messages();
  for (auto _ : state) {
    f.vaBtn11.userClick();
    benchmark::DoNotOptimize(f.txtin[13].text());
  }
  checkQuiet(state, w, before);
}
BENCHMARK(BM_OptionalEvaluation);

}  // namespace

BENCHMARK_MAIN();
