// The remote settings on the start-up path and in play: reading a large settings document, the
// steps that unwrap its stored copy (unscrambling with the checksum, the signature HMAC), writing
// a new stored copy, the whole settings step from a stored copy, and the ended-team-goal query
// that runs once per pop (which must not allocate).
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/AllocationCounter.h"
#include "src/backend/settings/DataLoaders.h"
#include "src/backend/settings/SkuDocumentWriter.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/backend/settings/SkuSettingsHelper.h"
#include "src/backend/settings/TheRealDorvekCypher.h"
#include "src/backend/transport/HashUtilities.h"

namespace {

// The same key signs the document in Served() and is given to the helper that checks it, so both
// uses must change together or the stored copy no longer passes its signature check.
constexpr const char* kSecret = "ABCDEFGH12345678";
constexpr const char* kPowerups[] = {"Maelstrom", "SpikeBallStorm", "Radar", "Phoenix", "VirezeAce", "PopAndAwe"};

// Two entries per list: an amount of money and a powerup picked by i modulo 6, which keeps a
// non-negative i inside kPowerups. Rewards(7) gives 57 money and, as 7 % 6 = 1 and 7 % 3 = 1, two
// of SpikeBallStorm. Both entries are objects, so the outer braces become a JSON array.
nlohmann::ordered_json Rewards(int i) {
  return {{{"rewardType", "VirezeMoney"}, {"rewardAmount", 50 + i}},
          {{"rewardType", std::string("PowerUp:") + kPowerups[i % 6]}, {"rewardAmount", 1 + i % 3}}};
}

// A document of about 300 KB with every table filled: the size of a live catalogue with its
// event schedule, reward tables and per-level shot counts.
const std::string& Document() {
  // The lambda runs on the first call and later calls return the same string. ordered_json keeps
  // keys in insertion order and nothing here is random, so each run measures the same bytes.
  static const std::string text = [] {
    using J = nlohmann::ordered_json;
    J doc = J::object();
    J events = J::array();
    // Start times are one day apart (86,400,000 ms) and an event lasts three days, so neighbours
    // overlap. Odd indexes are team goals, even ones multipliers: event 7 is a TeamGoal with
    // flavour7, a name that the flavour table further down also holds.
    for (int i = 0; i < 50; ++i)
      events.push_back({{"type", i % 2 ? "TeamGoal" : "RewardMultiplier"},
                        {"id", "event" + std::to_string(i)},
                        {"start", 1'700'000'000'000LL + i * 86'400'000LL},
                        {"end", 1'700'000'000'000LL + (i + 3) * 86'400'000LL},
                        {"metadata", i % 2 ? J{{"flavor", "flavour" + std::to_string(i % 10)}} : J{{"multiplier", 2.0}}}});
    doc["events"] = events;
    doc["settings"] = {{"cacheLifeInSec", 300}, {"levelLoop", {{"levelCap", 5000}}},
                       {"adLimiters", {{"bonusRewardsAdCap", 3}}}};
    J jackpots = J::array();
    for (int i = 0; i < 60; ++i) {
      J tiers = J::array();
      // Tier t of jackpot i takes Rewards(i + t), so the next jackpot has the same lists shifted
      // by one; 60 jackpots of 8 tiers make 480 reward lists.
      for (int t = 0; t < 8; ++t) tiers.push_back({{"rewards", Rewards(i + t)}});
      jackpots.push_back({{"jackpotId", "jackpot" + std::to_string(i)}, {"jackPotRewards", tiers}});
    }
    J scenes = J::array();
    for (int i = 0; i < 160; ++i) {
      J tiers = J::array();
      for (int t = 0; t < 5; ++t) tiers.push_back({{"sceneTier", t}, {"rewards", Rewards(t)}});
      scenes.push_back({{"sceneId", "Scene" + std::to_string(i)}, {"tieredSceneRewards", tiers}});
    }
    J goalSets = J::array();
    // J::array is spelled out because the list has one element, where bare nested braces would
    // leave nlohmann to infer the shape. The finished array is copied under three goal lengths
    // below, giving 90 sets.
    for (int i = 0; i < 30; ++i)
      goalSets.push_back({{"rewards", J::array({{{"rewardType", "VirezeMoney"}, {"minRewardAmount", 10}, {"maxRewardAmount", 90}}})},
                          {"weighting", 1 + i}});
    J chests = J::object(), sets = J::object();
    for (int i = 0; i < 20; ++i) {
      chests["Theme" + std::to_string(i)] = {{"rewardTime", 12}, {"rewards", Rewards(i)}};
      J weights = J::object();
      // The name is rotated by i while the weight follows p, so a set holds the six names once
      // each with weights 1 to 6. For i = 2, Radar gets 1 and SpikeBallStorm (p = 5, 7 % 6 = 1)
      // gets 6.
      for (int p = 0; p < 6; ++p) weights[kPowerups[(p + i) % 6]] = 1 + p;
      sets["set" + std::to_string(i)] = {{"weightings", weights}};
    }
    doc["rewards"] = {{"jackpots", jackpots},
                      {"sceneRewards", scenes},
                      {"goalRewards", {{"shortRewards", goalSets}, {"mediumRewards", goalSets}, {"longRewards", goalSets}}},
                      {"sceneDailyRewards", chests},
                      {"loginReward", 150},
                      {"randomPowerupWeightingSets", sets}};
    J consumables = J::array();
    for (int i = 0; i < 60; ++i)
      consumables.push_back({{"id", "product" + std::to_string(i)}, {"cost", "4.99"}, {"rewards", Rewards(i)}});
    doc["store"] = {{"consumableStoreItems", consumables},
                    {"nonConsumableStoreItems", J::array({{{"id", "noads"}, {"cost", "2.99"}}})}};
    J shop = J::array();
    for (int i = 0; i < 6; ++i) shop.push_back({{"powerupType", kPowerups[i]}, {"virezeMoneyCost", 100 * (i + 1)}});
    doc["powerupStore"] = {{"powerupStoreItems", shop}, {"nonPurchaseablePowerupItems", J::array({"InstaMegas"})}};
    J goals = J::array();
    for (int i = 0; i < 300; ++i)
      goals.push_back({{"goalType", "DestroyPomble:Red"}, {"goalCount", 10 + i}, {"rewardType", "Short"}, {"weighting", 2}});
    doc["goalData"] = {{"goals", goals}};
    J shots = J::object();
    // JSON keys are text, hence the level number as a string. Counts cycle through 20 to 34: level
    // 15 gives 20, level 29 gives 34.
    for (int level = 1; level <= 6000; ++level) shots[std::to_string(level)] = 20 + level % 15;
    doc["levelShotData"] = {{"shotCounts", shots}};
    J flavours = J::object();
    // Four milestone counts go with four reward lists. The braces around the Rewards calls become
    // an array, since nlohmann makes an object only when each inner item is a pair starting with a
    // string.
    for (int i = 0; i < 10; ++i)
      flavours["flavour" + std::to_string(i)] = {{"goalType", "DestroyPomble"},
                                                  {"milestoneCounts", {100, 500, 1000, 5000}},
                                                  {"milestoneRewards", {Rewards(1), Rewards(2), Rewards(3), Rewards(4)}},
                                                  {"leaderboardRewards", {Rewards(1), Rewards(2), Rewards(3), Rewards(4)}}};
    doc["gameEvents"] = {{"teamGoalFlavors", flavours}};
    return doc.dump();
  }();
  return text;
}

// Signs and scrambles the document once and shares it by reference. It is const, so code that
// unscrambles in place must copy it first.
const Tessaro::Bytes& Served() {
  static const Tessaro::Bytes bytes = Tessaro::SkuDocumentWriter::SettingsDocument(Document(), kSecret);
  return bytes;
}

// Fetching the text before the loop keeps its one-time construction out of the measurement.
// DoNotOptimize stops the compiler from dropping a parse whose result is not used.
void BM_SkuParse(benchmark::State& state) {
  const std::string& text = Document();
  for (auto _ : state) benchmark::DoNotOptimize(Quorbit::SkuSettings::Parse(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["document_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_SkuParse)->Unit(benchmark::kMillisecond);

// Decrypt unscrambles in place, so each pass works on a fresh copy (a memcpy, small beside it).
void BM_SkuDecrypt(benchmark::State& state) {
  const Tessaro::Bytes& served = Served();
  for (auto _ : state) {
    std::vector<std::uint8_t> bytes = served;
    benchmark::DoNotOptimize(Tessaro::TheRealDorvekCypher::Decrypt(std::span<std::uint8_t>(bytes), true));
  }
  // Counts the scrambled bytes, not the JSON text they hold, unlike the parse, checksum and HMAC
  // rates.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * served.size()));
}
BENCHMARK(BM_SkuDecrypt)->Unit(benchmark::kMicrosecond);

void BM_SkuCrc(benchmark::State& state) {
  const std::string& text = Document();
  // A view over the text, not a copy, so the loop times the checksum alone. It stays valid because
  // Document() returns a static string.
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  for (auto _ : state) benchmark::DoNotOptimize(Tessaro::TheRealDorvekCypher::getHexCrc(bytes));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SkuCrc)->Unit(benchmark::kMicrosecond);

void BM_SkuSignatureHmac(benchmark::State& state) {
  const std::string& text = Document();
  for (auto _ : state) benchmark::DoNotOptimize(Tessaro::HashUtilities::HexHmacSha1(kSecret, text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SkuSignatureHmac)->Unit(benchmark::kMicrosecond);

// Creates its folder on construction and removes it with its contents on scope exit, also when a
// benchmark leaves its loop early. The process id in the name keeps two runs at the same time
// apart. Declare it before the loader that writes there, so that the loader is destroyed first.
struct TempFolder {
  std::filesystem::path path = std::filesystem::temp_directory_path() / ("quorbit-settings-bench-" + std::to_string(::getpid()));
  TempFolder() { std::filesystem::create_directories(path); }
  ~TempFolder() { std::filesystem::remove_all(path); }
};

void BM_StoredCopyWrite(benchmark::State& state) {
  TempFolder folder;
  Tessaro::LocalStorageBackedHttpDataLoader store("", folder.path.string());
  const Tessaro::DataAndEtag data{Served(), std::string("\"etag-1\"")};
  // Each pass stores under the same key. The data was built before the loop, so no pass pays for
  // making Served().
  for (auto _ : state) store.Store("skuSettings-bench-PRODUCTION", data);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Served().size()));
}
BENCHMARK(BM_StoredCopyWrite)->Unit(benchmark::kMillisecond);

// What start-up does with a stored copy when the service is away: read and unscramble the file,
// check the copy (the loader's validator: unscramble, signature), then unscramble and check it
// again for the caller, take off the tag and read it.
void BM_SettingsStepFromStoredCopy(benchmark::State& state) {
  TempFolder folder;
  Tessaro::LocalStorageBackedHttpDataLoader store("", folder.path.string());
  Tessaro::SkuSettingsHelper helper(1234, 5678, kSecret, Tessaro::Environments::PRODUCTION);
  // The helper makes the key, and both Store and LoadStored use it; a copy stored under another
  // name would not be found.
  const std::string key = helper.SettingsKey("bench.json");
  store.Store(key, Tessaro::DataAndEtag{Served(), std::nullopt});
  // Takes the bytes by value because Decrypt rewrites its buffer. The loop runs this twice on the
  // same stored data, and the second run would otherwise start from already unscrambled bytes.
  auto unscrambleAndCheck = [&helper](std::vector<std::uint8_t> bytes) {
    const std::string wrapper = Tessaro::TheRealDorvekCypher::Decrypt(std::span<std::uint8_t>(bytes), true);
    return Tessaro::SkuSettingsHelper::StripSettingsTag(helper.DeserialiseResponseAndCheckSignature(wrapper, true));
  };
  for (auto _ : state) {
    auto stored = store.LoadStored(key);
    // SkipWithError does not leave the loop by itself, so the break is needed; without it the code
    // below would dereference an empty result.
    if (!stored || !stored->Data) {
      state.SkipWithError("no stored copy");
      break;
    }
    // This result is thrown away, as only the second one feeds the parser. An iteration therefore
    // holds two unscramblings and two signature checks but one parse.
    benchmark::DoNotOptimize(unscrambleAndCheck(*stored->Data));
    benchmark::DoNotOptimize(Quorbit::SkuSettings::ParseDocument(unscrambleAndCheck(*stored->Data)));
  }
}
BENCHMARK(BM_SettingsStepFromStoredCopy)->Unit(benchmark::kMillisecond);

// 50 team goals, none ended: the query walks them all, as it does on every pop during a live event.
void BM_GetEndedTeamGoal(benchmark::State& state) {
  auto sku = std::make_shared<Quorbit::Sku>();
  for (int i = 0; i < 50; ++i) {
    auto event = std::make_shared<Quorbit::TeamGoal>();
    event->id = "event" + std::to_string(i);
    event->startDate = Quorbit::DateTime::UnixEpoch;
    // The end date lands in the year 9970, so the walk cannot stop early at an ended goal.
    event->endDate = Quorbit::DateTime::UnixEpoch.AddYears(8000);
    sku->events.push_back(std::move(event));
  }
  // The query takes no list, so the goals must be installed as the shared instance before the
  // first call. The reset at the end keeps them from later benchmarks.
  Quorbit::SkuSettings::SetInstance(sku);
  const std::string current = "event49";
  // One untimed call comes first, so that anything allocated on first use is not counted. The
  // counter is read only after it and after the event list is built.
  benchmark::DoNotOptimize(Quorbit::SkuSettings::GetEndedEvent<Quorbit::TeamGoal>(current, Quorbit::TimeSpan::Zero));
  const std::size_t before = BenchAllocations();
  for (auto _ : state)
    benchmark::DoNotOptimize(Quorbit::SkuSettings::GetEndedEvent<Quorbit::TeamGoal>(current, Quorbit::TimeSpan::Zero));
  // kAvgIterations divides the difference by the iterations: 0 means that no pass allocated, 1
  // means one allocation per query.
  state.counters["allocations"] =
      benchmark::Counter(static_cast<double>(BenchAllocations() - before), benchmark::Counter::kAvgIterations);
  Quorbit::SkuSettings::ResetForTests();
}
BENCHMARK(BM_GetEndedTeamGoal);

}  // namespace
