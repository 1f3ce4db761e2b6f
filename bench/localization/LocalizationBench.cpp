// Table reading, lookups and culture number formatting.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/async/MainThread.h"
#include "engine/prefs/PlayerPrefs.h"

#include "engine/i18n/CultureInfo.h"
#include "src/localization/LocalizationManager.h"
#include "src/localization/LocalizationUtils.h"

namespace {

constexpr int kEntries = 2000;

std::string Csv() {
  std::string s;
  // The doubled backslash writes a backslash and an n, not a line break, so each entry stays on
  // one physical line. The comma inside the quotes and the one at the end make the reader handle
  // quoting and an empty last field.
  for (int i = 0; i < kEntries; ++i) s += "key_" + std::to_string(i) + ",\"Some text, number " + std::to_string(i) + "\\n line\",\n";
  return s;
}

std::string Xml() {
  std::string s = "<?xml version=\"1.0\"?>\n<Table>\n";
  for (int i = 0; i < kEntries; ++i)
    s += "  <T id=\"key_" + std::to_string(i) + "\">Some <b>text</b> &amp; number " + std::to_string(i) + "</T>\n";
  return s + "</Table>\n";
}

void BM_ReadAsCSV(benchmark::State& state) {
  const std::string text = Csv();
  for (auto _ : state) benchmark::DoNotOptimize(Quorbit::LocalizationUtils::ReadAsCSV(text));
  // Counting entries, not calls, gives a rate per table row: 2,000 for each pass.
  state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_ReadAsCSV);

void BM_ReadAsXML(benchmark::State& state) {
  const std::string text = Xml();
  for (auto _ : state) benchmark::DoNotOptimize(Quorbit::LocalizationUtils::ReadAsXML(text));
  state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_ReadAsXML);

// A manager with a 2,000-entry English table, loaded through the store from a temporary folder.
Quorbit::LocalizationManager& LoadedManager() {
  // The static runs this setup once, on the first call, and both lookup benchmarks then share the
  // manager.
  static std::shared_ptr<Quorbit::LocalizationManager> manager = [] {
    const auto dir = std::filesystem::temp_directory_path() / "quorbit-loc-bench";
    std::filesystem::create_directories(dir / "Loc");
    // The temporary stream closes at the end of this statement, so the file is fully written
    // before the catalog is built from the folder.
    std::ofstream(dir / "Loc" / "English.csv") << Csv();
    engine::MainThread::Bind();
    engine::PlayerPrefs::UseMemory();
    engine::AssetStore::SetCatalog(std::make_shared<const engine::AssetCatalog>(engine::AssetCatalog::Build(dir)));
    auto m = std::make_shared<Quorbit::LocalizationManager>();
    m->supportedLanguages.Add(Quorbit::Language::English, {"Loc/English.csv", ""});
    auto task = m->LoadAsync(Quorbit::Language::English);
    // The load moves on through the main thread's queue, so it is pumped here, at most 20 times.
    // The outcome is not checked at this point; the hit benchmark tests it with a real key.
    for (int i = 0; i < 20 && !task.IsCompleted(); ++i) engine::MainThread::Pump();
    return m;
  }();
  return *manager;
}

void BM_GetTextHit(benchmark::State& state) {
  auto& m = LoadedManager();
  const std::string key = "key_1234";
  // Getting the key itself back is taken as a failed lookup. key_1234 lies within the 2,000
  // entries, so a loaded table has a text for it.
  if (m.GetText(key) == key) state.SkipWithError("table not loaded");
  for (auto _ : state) benchmark::DoNotOptimize(m.GetText(key));
}
BENCHMARK(BM_GetTextHit);

void BM_GetTextMiss(benchmark::State& state) {
  auto& m = LoadedManager();
  const std::string key = "no_such_key";
  for (auto _ : state) benchmark::DoNotOptimize(m.GetText(key));
}
BENCHMARK(BM_GetTextMiss);

void BM_FormatIntN0(benchmark::State& state) {
  // Fetched once outside the loop, so only the formatting is timed. German grouping turns 1234567
  // into 1.234.567.
  const auto de = engine::CultureInfo::GetCultureInfo("de-DE");
  int v = 1234567;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Quorbit::StringFormat::FormatNumber(std::int64_t{v}, "N0", de->numberFormat()));
    // A new value each pass keeps the formatted number from being a constant.
    ++v;
  }
}
BENCHMARK(BM_FormatIntN0);

}  // namespace
