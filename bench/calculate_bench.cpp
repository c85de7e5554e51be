// Calculate on the main window model as the "Calculate" button runs it: a
// manually described system, a model chosen by number (with its model
// database reads), a commercial model, and the optional sizing evaluation.
#include <benchmark/benchmark.h>

#include "bench_window.h"

namespace {

using namespace tubrix;
using bench::Window;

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
