// The profile's JSON write and read over the full fixture (every member set, three goals, a team
// event, props in every scene), and the chain of profile calls one pop makes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "src/foundation/JsonSettings.h"
#include "src/model/AchievableEvent.h"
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
  const auto path = std::filesystem::path(__FILE__).parent_path() / "../../tests/fixtures/profiles/full-v19.json";
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void Register() {
  RegisterAchievableEventTypes();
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

void BM_ProfilePopChain(benchmark::State& state) {
  Register();
  const JsonSettings::Scope scope(JsonSettings::DefaultJsonSettingsForPlayerDataAndFileStorage);
  PlayerProfileData profile = PlayerProfileData::FromJsonText(FixtureText());
  const std::string source = "DartVireze_fire_2";
  for (auto _ : state) {
    profile.DegradedPomble(PombleType::Ceramic, true, false);
    profile.DestroyedPomble(PombleType::Ceramic, true, false, source);
    profile.DestroyedPomble(true, false);
    profile.IncreasePopCount(PombleType::Ceramic, source);
  }
  benchmark::DoNotOptimize(profile.totalPops.size());
}
BENCHMARK(BM_ProfilePopChain);

}  // namespace
