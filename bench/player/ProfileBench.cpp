// The profile's JSON write and read over the full fixture (every member set, three goals, a team
// event, props in every scene), and the chain of profile calls one pop makes through real goals.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "src/foundation/JsonSettings.h"
#include "common/AllocationCounter.h"
#include "src/model/AchievableEvent.h"
#include "src/player/goals/GoalFactory.h"
#include "src/player/profile/PlayerProfileData.h"

namespace {

using namespace Quorbit;

// The fixture's goal class: counts every action.
class CountingGoal : public AchievableEvent {
 public:
  void DegradedPomble(PombleType, bool, bool) override { ++currentCount; }
  void DestroyedPomble(bool, bool) override { ++currentCount; }
  std::unique_ptr<AchievableEvent> Clone() const override { return std::make_unique<CountingGoal>(*this); }
};

std::string FixtureText() {
  const auto path = std::filesystem::path(QUORBIT_BENCH_FIXTURES) / "profiles/full-v19.json";
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void Register() {
  RegisterGoalTypes();
  AchievableEventRegistry::Register<CountingGoal>("TestCountingGoal");
}

void BM_ProfileWriteFull(benchmark::State& state) {
  Register();
  const JsonSettings::Scope scope(JsonSettings::DefaultJsonSettingsForPlayerDataAndFileStorage);
  const PlayerProfileData profile = PlayerProfileData::FromJsonText(FixtureText());
  for (auto _ : state) benchmark::DoNotOptimize(profile.ToJsonText());
}
BENCHMARK(BM_ProfileWriteFull);

void BM_ProfileReadFull(benchmark::State& state) {
  Register();
  const JsonSettings::Scope scope(JsonSettings::DefaultJsonSettingsForPlayerDataAndFileStorage);
  const std::string text = FixtureText();
  for (auto _ : state) benchmark::DoNotOptimize(PlayerProfileData::FromJsonText(text));
}
BENCHMARK(BM_ProfileReadFull);

// One pop through three real daily goals and the running team goal (the fixture's membership
// names an event the settings do not hold, so it has not ended).
void BM_ProfilePopChain(benchmark::State& state) {
  Register();
  const JsonSettings::Scope scope(JsonSettings::DefaultJsonSettingsForPlayerDataAndFileStorage);
  PlayerProfileData profile = PlayerProfileData::FromJsonText(FixtureText());
  profile.dailyGoals[0] = GetGoal("PopRedererGeneral", 500, EventRewards{}, 1);
  profile.dailyGoals[1] = GetGoal("PopSpecificRederer:Ceramic", 200, EventRewards{}, 2);
  profile.dailyGoals[2] = GetGoal("PopCamoRederer", 100, EventRewards{}, 3);
  profile.currentTeamGoal = GetGoal("PopRedererGeneral:evt7", -1, std::nullopt, -1);
  const std::string source = "DartVireze_fire_2";
  auto pop = [&] {
    profile.DegradedPomble(PombleType::Ceramic, true, false);
    profile.DestroyedPomble(PombleType::Ceramic, true, false, source);
    profile.DestroyedPomble(true, false);
    profile.IncreasePopCount(PombleType::Ceramic, source);
  };
  pop();  // warm: the counters exist
  const std::size_t before = BenchAllocations();
  for (auto _ : state) pop();
  state.counters["allocations"] = static_cast<double>(BenchAllocations() - before);
  benchmark::DoNotOptimize(profile.totalPops.size());
  benchmark::DoNotOptimize(profile.currentTeamGoal->currentCount);
}
BENCHMARK(BM_ProfilePopChain);

}  // namespace
