// Save and load of a profile-sized record through the whole save path (JSON, zlib level 3,
// AES-128-CBC, atomic write with fsync), and each stage on its own so their shares show.
// The record is a stand-in of a full profile's size and shape (currencies, per-level progress,
// powerups, themes with props, goals, tutorials seen), about 25 KB of JSON.
// "tmpfs" runs in /dev/shm, where fsync costs next to nothing; "disk" in the system temp folder.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/MemoryStream.h"
#include "src/player/files/FileStorage.h"
#include "src/player/files/PlayerSavePasswordGenerator.h"
#include "src/player/files/StreamExtensions.h"

namespace {

using namespace Tessaro::Players::Files;
namespace fs = std::filesystem;

struct Prop {
  std::string id;
  int slotIndex = 0;
};
struct StandInProfile {
  std::map<std::string, long long> currencies;
  std::vector<int> levelStars;
  std::vector<long long> levelBestScores;
  std::map<std::string, int> powerups;
  std::map<std::string, std::vector<Prop>> themes;
  std::vector<std::map<std::string, int>> goals;
  std::vector<std::string> tutorialsSeen;
  long long timeStamp = 0;
};

void to_json(nlohmann::json& j, const Prop& p) { j = {{"id", p.id}, {"slotIndex", p.slotIndex}}; }
void from_json(const nlohmann::json& j, Prop& p) {
  j.at("id").get_to(p.id);
  j.at("slotIndex").get_to(p.slotIndex);
}
void to_json(nlohmann::json& j, const StandInProfile& p) {
  j = {{"currencies", p.currencies}, {"levelStars", p.levelStars}, {"levelBestScores", p.levelBestScores},
       {"powerups", p.powerups},     {"themes", p.themes},         {"goals", p.goals},
       {"tutorialsSeen", p.tutorialsSeen}, {"timeStamp", p.timeStamp}};
}
void from_json(const nlohmann::json& j, StandInProfile& p) {
  j.at("currencies").get_to(p.currencies);
  j.at("levelStars").get_to(p.levelStars);
  j.at("levelBestScores").get_to(p.levelBestScores);
  j.at("powerups").get_to(p.powerups);
  j.at("themes").get_to(p.themes);
  j.at("goals").get_to(p.goals);
  j.at("tutorialsSeen").get_to(p.tutorialsSeen);
  j.at("timeStamp").get_to(p.timeStamp);
}

StandInProfile MakeProfile() {
  std::mt19937 rng(42);
  StandInProfile p;
  for (const char* c : {"virezeMoney", "rederertones", "pombletonium", "lives", "infiniteLives"}) p.currencies[c] = rng() % 100000;
  for (int i = 0; i < 1500; ++i) {
    p.levelStars.push_back(static_cast<int>(rng() % 4));
    p.levelBestScores.push_back(static_cast<long long>(rng() % 2000000));
  }
  for (int i = 1; i <= 15; ++i) p.powerups["Powerup" + std::to_string(i)] = static_cast<int>(rng() % 50);
  for (int t = 0; t < 12; ++t) {
    auto& props = p.themes["theme_" + std::to_string(t)];
    for (int s = 0; s < 20; ++s) props.push_back({"prop_" + std::to_string(t) + "_" + std::to_string(rng() % 40), s});
  }
  for (int g = 0; g < 30; ++g) p.goals.push_back({{"count", static_cast<int>(rng() % 100)}, {"currentCount", static_cast<int>(rng() % 100)}});
  for (int i = 0; i < 60; ++i) p.tutorialsSeen.push_back("tutorial_step_" + std::to_string(i));
  p.timeStamp = 638000000000000000LL;
  return p;
}

const StandInProfile& Profile() {
  static const StandInProfile p = MakeProfile();
  return p;
}
const std::shared_ptr<const PasswordGenerator>& Generator() {
  static const std::shared_ptr<const PasswordGenerator> g = std::make_shared<PlayerSavePasswordGenerator>();
  return g;
}
std::string Json() { return ContentToJson(std::optional<StandInProfile>(Profile()), Quorbit::JsonSettings{}); }

fs::path Folder(bool tmpfs) {
  const fs::path base = tmpfs && fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  const fs::path dir = base / ("save-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  return dir;
}

void BM_ProfileToJson(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Json());
  state.counters["json_bytes"] = static_cast<double>(Json().size());
}
BENCHMARK(BM_ProfileToJson)->Unit(benchmark::kMicrosecond);

void BM_ProfileFromJson(benchmark::State& state) {
  const std::string json = Json();
  for (auto _ : state) benchmark::DoNotOptimize(ContentFromJson<StandInProfile>(json, Quorbit::JsonSettings{}));
}
BENCHMARK(BM_ProfileFromJson)->Unit(benchmark::kMicrosecond);

// The content part in memory: deflate only (arg 0) or deflate and AES (arg 1).
void BM_ContentPartWrite(benchmark::State& state) {
  const std::string json = Json();
  const auto generator = state.range(0) ? Generator() : nullptr;
  std::size_t size = 0;
  for (auto _ : state) {
    auto sink = std::make_unique<engine::io::MemoryStream>();
    auto* raw = sink.get();
    auto writer = StreamExtensions::CreateFileWriter(std::move(sink), generator);
    writer->WriteFileContentText(json);
    size = raw->Data().size();
  }
  state.counters["part_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_ContentPartWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ContentPartRead(benchmark::State& state) {
  const auto generator = state.range(0) ? Generator() : nullptr;
  auto sink = std::make_unique<engine::io::MemoryStream>();
  auto* raw = sink.get();
  auto writer = StreamExtensions::CreateFileWriter(std::move(sink), generator);
  writer->WriteFileContentText(Json());
  const std::vector<std::uint8_t> part = raw->Data();
  for (auto _ : state) {
    auto reader = StreamExtensions::CreateFileReader(std::make_unique<engine::io::MemoryStream>(part), generator);
    benchmark::DoNotOptimize(reader->ReadFileContentText());
  }
}
BENCHMARK(BM_ContentPartRead)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The whole save through ReplaceOnDispose; arg 1: tmpfs, 0: disk.
void BM_Save(benchmark::State& state) {
  const fs::path dir = Folder(state.range(0) != 0);
  auto file = FileStorage::Load<StandInProfile>(dir / "Profile.Save", Generator(), std::nullopt, SaveStrategy::ReplaceOnDispose, true);
  for (auto _ : state) file.SetContentAndSave(Profile());
  state.counters["file_bytes"] = static_cast<double>(fs::file_size(dir / "Profile.Save"));
  fs::remove_all(dir);
}
BENCHMARK(BM_Save)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_Load(benchmark::State& state) {
  const fs::path dir = Folder(state.range(0) != 0);
  {
    auto file = FileStorage::Load<StandInProfile>(dir / "Profile.Save", Generator(), std::nullopt, SaveStrategy::ReplaceOnDispose, true);
    file.SetContentAndSave(Profile());
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        FileStorage::Load<StandInProfile>(dir / "Profile.Save", Generator(), std::nullopt, SaveStrategy::ReplaceOnDispose, true));
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_Load)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// fsync of a freshly written file of a save's size, on its own.
void BM_Fsync(benchmark::State& state) {
  const fs::path dir = Folder(state.range(0) != 0);
  const std::vector<char> bytes(static_cast<std::size_t>(state.range(1)), 'x');
  const fs::path p = dir / "f";
  for (auto _ : state) {
    state.PauseTiming();
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (::write(fd, bytes.data(), bytes.size()) < 0) state.SkipWithError("write failed");
    state.ResumeTiming();
    ::fsync(fd);
    state.PauseTiming();
    ::close(fd);
    state.ResumeTiming();
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_Fsync)->Args({1, 12000})->Args({0, 12000})->Unit(benchmark::kMicrosecond);

}  // namespace
