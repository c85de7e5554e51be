// Sizes and repetitions of the benchmarks. With TUBRIX_BENCH_SMOKE=1
// (scripts/bench-smoke) every benchmark runs once on its smallest size: that
// shows the benches still build and run, in seconds; it times nothing.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>

namespace tubrix::bench {

inline bool smoke() {
  const char* v = std::getenv("TUBRIX_BENCH_SMOKE");
  return v && *v && std::string(v) != "0";
}

// A fixed repetition count, one in a smoke run.
inline int64_t iterations(int64_t n) { return smoke() ? 1 : n; }

// Registers the sizes (smallest first); a smoke run gets only the first.
inline benchmark::internal::Benchmark* sizes(benchmark::internal::Benchmark* b,
                                             std::initializer_list<int64_t> list) {
  for (int64_t n : list) {
    b->Arg(n);
    if (smoke()) break;
  }
  return b;
}

}  // namespace tubrix::bench
