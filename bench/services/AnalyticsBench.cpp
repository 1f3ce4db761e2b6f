// The per-shot analytics path (a builder into the HTTP service's queue) and one flush of a
// 100-event bundle with its signatures.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

#include "src/services/analytics/AnalyticsManager.h"
#include "src/services/analytics/TXAnalytics.h"
#include "src/services/analytics/TXAnalytics_Redshift.h"

namespace {

using namespace Quorbit;

// Every request answers at once with an empty success.
class InstantTransport final : public IAnalyticsTransport {
 public:
  std::unique_ptr<IAnalyticsRequest> Start(AnalyticsRequestSpec spec) override {
    // DoNotOptimize makes the body count as used, so the compiler can't drop the work that built
    // it.
    benchmark::DoNotOptimize(spec.body.data());
    return std::make_unique<Done>();
  }

 private:
  struct Done final : IAnalyticsRequest {
    // Reports completion straight away, so a request started by one Process call can be read back
    // by the next with no waiting.
    bool IsDone() override { return true; }
    bool IsNetworkError() const override { return false; }
    std::int64_t ResponseCode() const override { return 200; }
    std::string ResponseText() const override { return "{}"; }
    void Abort() override {}
  };
};

// Returns the same service object that is registered in the analytics list, so a benchmark can
// drive Process and Reset directly while shots reach it through the manager.
std::shared_ptr<TXAnalytics_Redshift> Pipeline() {
  TXAnalytics::ResetForTests();
  auto service = std::make_shared<TXAnalytics_Redshift>();
  service->gameName = "puzzle";
  service->productionHost = "https://analytics.example.com";
  service->salt = "bench-salt";
  service->transport = std::make_shared<InstantTransport>();
  service->Reset();
  service->Init(false, "815");
  service->Enabled = true;
  auto analytics = std::make_shared<TXAnalytics>();
  analytics->eventsEnabled = true;
  analytics->analyticsServices.items.push_back({service, "", 0});
  TXAnalytics::Keep(analytics);
  AnalyticsManager::enabled = true;
  return service;
}

void Shot() {
  // Static, so the strings are built once and their construction is not part of each measured
  // shot.
  static const std::array<std::string, 6> queue{"DartVireze", "IceVireze", "GlueGunner", "BombShooter", "", ""};
  AnalyticsManager::ShotStarted(12, "DartVireze", queue, 31.5f, true, 4, 1200, 16, 40, 85, 22, 51, false);
}

void BM_ShotStartedIntoTheQueue(benchmark::State& state) {
  auto service = Pipeline();
  std::int64_t queued = 0;
  for (auto _ : state) {
    Shot();
    // The library picks the iteration count, so the service is restarted after 4096 shots to keep
    // the backlog bounded. The restart repeats the Reset, Init, Enabled sequence of Pipeline with
    // the clock stopped.
    if (++queued == 4096) {
      state.PauseTiming();
      service->Reset();
      service->Init(false, "815");
      service->Enabled = true;
      queued = 0;
      state.ResumeTiming();
    }
  }
  TXAnalytics::ResetForTests();
}
BENCHMARK(BM_ShotStartedIntoTheQueue);

void BM_FlushOneBundleOf100(benchmark::State& state) {
  auto service = Pipeline();
  for (auto _ : state) {
    state.PauseTiming();
    // Queuing happens off the clock, which leaves the two Process calls as the measured work.
    for (int i = 0; i < 100; ++i) Shot();
    state.ResumeTiming();
    service->Process(60.0f);  // builds and signs the bundle, starts its request
    service->Process(0.0f);   // reads the reply
  }
  TXAnalytics::ResetForTests();
}
BENCHMARK(BM_FlushOneBundleOf100);

}  // namespace
