// Save and load of the full player profile fixture through the whole save path (JSON, zlib
// level 3, AES-128-CBC, atomic write with fsync), and each stage on its own so their shares show.
// "tmpfs" (arg 1) runs in /dev/shm, where fsync costs next to nothing; "disk" (arg 0) in the
// system temp folder.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/MemoryStream.h"
#include "src/player/files/FileStorage.h"
#include "src/player/files/PlayerSavePasswordGenerator.h"
#include "src/player/files/StreamExtensions.h"
#include "src/player/profile/PlayerProfileData.h"

namespace {

using namespace Tessaro::Players::Files;
using Quorbit::PlayerProfileData;
namespace fs = std::filesystem;

// Times the stages of a profile save one by one in memory, then whole saves and loads and a bare
// fsync in a folder. The fixture is parsed once, on first use, and shared by the benchmarks that
// need a profile, as is the password generator, so neither set-up cost recurs. The in-memory
// stages take their input from Json, while the file benchmarks work in a folder named after the
// process and remove it when done.
const PlayerProfileData& Profile() {
  static const PlayerProfileData p = [] {
    std::ifstream in(fs::path(QUORBIT_BENCH_FIXTURES) / "profiles/full-v19.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return PlayerProfileData::FromJsonText(text.str());
  }();
  return p;
}
// Built on first use and kept for the process; callers get a reference to the same shared pointer.
const std::shared_ptr<const PasswordGenerator>& Generator() {
  static const std::shared_ptr<const PasswordGenerator> g = std::make_shared<PlayerSavePasswordGenerator>();
  return g;
}
// Serialises afresh on each call, including a copy of the profile into the optional.
// BM_ProfileToJson therefore times that copy too, while the other benchmarks call this outside
// their loops.
std::string Json() { return ContentToJson(std::optional<PlayerProfileData>(Profile()), Quorbit::JsonSettings{}); }

// Without /dev/shm, argument 1 quietly falls back to the temp folder, and both arguments then
// measure the same place. The process id keeps two runs at the same time apart.
fs::path Folder(bool tmpfs) {
  const fs::path base = tmpfs && fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  const fs::path dir = base / ("save-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  return dir;
}

void BM_ProfileToJson(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Json());
  // Serialises once more after the loop, so taking the size adds nothing to the time.
  state.counters["json_bytes"] = static_cast<double>(Json().size());
}
BENCHMARK(BM_ProfileToJson)->Unit(benchmark::kMicrosecond);

void BM_ProfileFromJson(benchmark::State& state) {
  const std::string json = Json();
  for (auto _ : state) benchmark::DoNotOptimize(ContentFromJson<PlayerProfileData>(json, Quorbit::JsonSettings{}));
}
BENCHMARK(BM_ProfileFromJson)->Unit(benchmark::kMicrosecond);

// The content part in memory: deflate only (arg 0) or deflate and AES (arg 1).
void BM_ContentPartWrite(benchmark::State& state) {
  const std::string json = Json();
  const auto generator = state.range(0) ? Generator() : nullptr;
  std::size_t size = 0;
  for (auto _ : state) {
    auto sink = std::make_unique<engine::io::MemoryStream>();
    // The stream is about to be moved into the writer, so a plain pointer is kept to look at its
    // bytes. It is used only while the writer of this iteration is alive.
    auto* raw = sink.get();
    auto writer = StreamExtensions::CreateFileWriter(std::move(sink), generator);
    writer->WriteFileContentText(json);
    size = raw->Data().size();
  }
  // The size from the last iteration stands for all of them, as each one writes the same text.
  state.counters["part_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_ContentPartWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ContentPartRead(benchmark::State& state) {
  const auto generator = state.range(0) ? Generator() : nullptr;
  auto sink = std::make_unique<engine::io::MemoryStream>();
  auto* raw = sink.get();
  auto writer = StreamExtensions::CreateFileWriter(std::move(sink), generator);
  // Prepares the input once, with the same generator the reader gets below, since the part must be
  // read back the way it was written.
  writer->WriteFileContentText(Json());
  const std::vector<std::uint8_t> part = raw->Data();
  for (auto _ : state) {
    // Reading moves through the stream, so each iteration starts with a new one over the same
    // bytes; building the stream and the reader is part of the time.
    auto reader = StreamExtensions::CreateFileReader(std::make_unique<engine::io::MemoryStream>(part), generator);
    benchmark::DoNotOptimize(reader->ReadFileContentText());
  }
}
BENCHMARK(BM_ContentPartRead)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The whole save through ReplaceOnDispose; arg 1: tmpfs, 0: disk.
void BM_Save(benchmark::State& state) {
  const fs::path dir = Folder(state.range(0) != 0);
  // Loaded once outside the loop, so the iterations time only setting the content and saving it.
  auto file = FileStorage::Load<PlayerProfileData>(dir / "Profile.Save", Generator(), std::nullopt, SaveStrategy::ReplaceOnDispose, true);
  for (auto _ : state) file.SetContentAndSave(Profile());
  // Must be read before the folder is removed on the next line.
  state.counters["file_bytes"] = static_cast<double>(fs::file_size(dir / "Profile.Save"));
  fs::remove_all(dir);
}
BENCHMARK(BM_Save)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_Load(benchmark::State& state) {
  const fs::path dir = Folder(state.range(0) != 0);
  {
    // The block writes the file to be read and destroys this storage object before the timed loads
    // start.
    auto file = FileStorage::Load<PlayerProfileData>(dir / "Profile.Save", Generator(), std::nullopt, SaveStrategy::ReplaceOnDispose, true);
    file.SetContentAndSave(Profile());
  }
  for (auto _ : state) {
    // The loaded object is a temporary, so its destruction is timed along with the load.
    benchmark::DoNotOptimize(
        FileStorage::Load<PlayerProfileData>(dir / "Profile.Save", Generator(), std::nullopt, SaveStrategy::ReplaceOnDispose, true));
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_Load)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// fsync of a freshly written file of a save's size, on its own.
void BM_Fsync(benchmark::State& state) {
  const fs::path dir = Folder(state.range(0) != 0);
  // The second argument is the size in bytes; the first picks the folder, as in the other file
  // benchmarks.
  const std::vector<char> bytes(static_cast<std::size_t>(state.range(1)), 'x');
  const fs::path p = dir / "f";
  for (auto _ : state) {
    state.PauseTiming();
    // Truncated and written again on each pass, so that fsync has new data to flush; a second
    // fsync of an unchanged file would have little to do.
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // A failed open ends up here as well, because a write to descriptor -1 returns -1.
    if (::write(fd, bytes.data(), bytes.size()) < 0) state.SkipWithError("write failed");
    state.ResumeTiming();
    ::fsync(fd);
    // Stops the clock before the close, leaving fsync as the only file call that is timed.
    state.PauseTiming();
    ::close(fd);
    state.ResumeTiming();
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_Fsync)->Args({1, 12000})->Args({0, 12000})->Unit(benchmark::kMicrosecond);

}  // namespace
