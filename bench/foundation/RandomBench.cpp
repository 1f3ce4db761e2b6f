// Throughput of the level's random generator: raw draws, ordinary and large ranges, and the
// seeded multiplicative generator for comparison.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "src/foundation/Random.h"
#include "src/foundation/SeededRandom.h"

namespace {

void BM_RandomNext(benchmark::State& state) {
  Quorbit::Random r(42);
  for (auto _ : state) benchmark::DoNotOptimize(r.Next());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RandomNext);

void BM_RandomNextRange(benchmark::State& state) {
  Quorbit::Random r(42);
  for (auto _ : state) benchmark::DoNotOptimize(r.Next(-1000, 1000));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RandomNextRange);

// The range beyond 2^31 - 1 takes two table steps per draw.
void BM_RandomNextLargeRange(benchmark::State& state) {
  Quorbit::Random r(42);
  for (auto _ : state) benchmark::DoNotOptimize(r.Next(INT32_MIN, INT32_MAX));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RandomNextLargeRange);

void BM_RandomNextDouble(benchmark::State& state) {
  Quorbit::Random r(42);
  for (auto _ : state) benchmark::DoNotOptimize(r.NextDouble());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RandomNextDouble);

// A level snapshot saves and restores the state around every trial shot.
void BM_RandomMakeRestoreState(benchmark::State& state) {
  Quorbit::Random r(42);
  for (auto _ : state) {
    Quorbit::RandomState s = r.MakeState();
    r.Next();
    r.RestoreState(s);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RandomMakeRestoreState);

void BM_SeededRandomRange(benchmark::State& state) {
  Quorbit::SeededRandom r(42);
  for (auto _ : state) benchmark::DoNotOptimize(r.Range(0, 1000));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SeededRandomRange);

}  // namespace
