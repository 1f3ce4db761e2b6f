// The asset facade's hot paths over a generated data folder: a held key, a held sprite into an
// image (the releaser swap included), a 50-object template, and a label over 1,000 entries.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/assets/DataAssets.h"
#include "engine/async/MainThread.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIComponents.h"
#include "src/assets/ResourceLoader.h"

namespace fs = std::filesystem;
using Quorbit::ResourceLoader;

namespace {

// Times ResourceLoader calls with Google Benchmark against a small data folder generated in the
// temporary directory. Each case calls Setup to reset the engine's shared state and point the
// asset store at that folder, then takes one handle that it keeps until the end. That handle keeps
// the asset loaded, so the timed loop measures the loader's own work and not file reads. Handles
// taken inside a loop are released in the same pass, and Frame stands in for the engine's frame
// wherever queued work must run.
struct Entry : engine::ScriptableObject {};

// The stream is a temporary, so the file is flushed and closed before the function returns.
void Write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p) << text;
}

// Built once: a catalogue with one text, one sprite, one template and 1,000 labelled assets.
const fs::path& Folder() {
  // A static local, so the folder is written on the first call and shared by the later cases.
  // Clearing it first removes leftovers of an earlier process that had the same id.
  static const fs::path root = [] {
    fs::path r = fs::temp_directory_path() / ("assets-bench-" + std::to_string(::getpid()));
    fs::remove_all(r);
    nlohmann::json entries = nlohmann::json::array();
    Write(r / "Data/X.json", "{}");
    // Not a real image; it works because the decoder installed in Setup does not read the file.
    Write(r / "Sprites/Dot.png", "fake");
    nlohmann::json root = {{"name", "Big"}, {"active", true}, {"children", nlohmann::json::array()}};
    // 49 children and the root make the 50 objects of the template.
    for (int i = 0; i < 49; ++i) root["children"].push_back({{"name", "Child" + std::to_string(i)}});
    Write(r / "Prefabs/Big.prefab.json", nlohmann::json{{"name", "Big"}, {"roots", {root}}}.dump());
    for (int i = 0; i < 1000; ++i) {
      const std::string path = "Data/Many/E" + std::to_string(i) + ".asset";
      Write(r / path, R"({ "$type": "BenchEntry" })");
      entries.push_back({{"address", path}, {"path", path}, {"labels", {"Many"}}});
    }
    // Only the 1,000 labelled assets are listed as entries; the text, the sprite and the template
    // are requested by their paths.
    Write(r / "catalog.json", nlohmann::json{{"entries", entries}}.dump());
    return r;
  }();
  return root;
}

// The resets come before the registrations, which they could otherwise wipe. The store is
// initialised last, when the entry type and the texture decoder are in place.
void Setup() {
  engine::MainThread::Reset();
  engine::MainThread::Bind();
  engine::SceneManager::ResetForTests();
  ResourceLoader::ResetForTests();
  engine::DataAssetRegistry::ResetForTests();
  engine::DataAssetRegistry::Register<Entry>("BenchEntry", [](const nlohmann::json&) { return std::make_shared<Entry>(); });
  engine::Texture2D::SetDecoder([](const std::string& path, float) { return std::make_shared<engine::Texture2D>(8, 8, path); });
  engine::UIComponents::Register();
  engine::AssetStore::Initialise(Folder());
}

// Runs the work queued for the main thread, then carries out pending destroys.
void Frame() {
  engine::MainThread::Pump();
  engine::SceneRuntime::ProcessDestroys();
}

void BM_LoadAsyncOfAHeldKey(benchmark::State& state) {
  Setup();
  auto held = ResourceLoader::LoadAsync<engine::TextAsset>("Data/X.json");
  Frame();
  for (auto _ : state) {
    auto h = ResourceLoader::LoadAsync<engine::TextAsset>("Data/X.json");
    // Read straight after the request, with no Frame between: the held handle means the asset is
    // already loaded.
    benchmark::DoNotOptimize(h.Result());
    ResourceLoader::Release(h);
  }
  ResourceLoader::Release(held);
}
BENCHMARK(BM_LoadAsyncOfAHeldKey);

void BM_LoadSpriteAsyncOfAHeldSprite(benchmark::State& state) {
  Setup();
  auto held = ResourceLoader::LoadAsync<engine::Sprite>("Sprites/Dot.png");
  Frame();
  auto* image = engine::GameObject::Create("Icon")->AddComponent<engine::Image>();
  for (auto _ : state) {
    ResourceLoader::LoadSpriteAsync("Sprites/Dot.png", image);  // releases the previous load
    benchmark::DoNotOptimize(image->spriteObject());
  }
  ResourceLoader::Release(held);
}
BENCHMARK(BM_LoadSpriteAsyncOfAHeldSprite);

void BM_InstantiateAsyncOf50Objects(benchmark::State& state) {
  Setup();
  auto held = ResourceLoader::LoadAsync<engine::GameObject>("Prefabs/Big.prefab.json");
  Frame();
  auto* parent = engine::GameObject::Create("Parent");
  for (auto _ : state) {
    auto h = ResourceLoader::InstantiateAsync("Prefabs/Big.prefab.json", parent->transform());
    benchmark::DoNotOptimize(h.Result());
    ResourceLoader::ReleaseInstance(h);
    // Inside the timed loop, so its cost is part of the result. It carries out the destroys of the
    // released instance, so that copies of 50 objects do not pile up under the parent.
    Frame();
  }
  ResourceLoader::Release(held);
}
BENCHMARK(BM_InstantiateAsyncOf50Objects);

void BM_LoadByLabelOver1000Entries(benchmark::State& state) {
  Setup();
  // Held members: what is measured is the list itself, not 1,000 file reads.
  auto warm = ResourceLoader::LoadByLabelAsync<Entry>("Many", nullptr);
  Frame();
  int seen = 0;
  for (auto _ : state) {
    // The callback only counts members; the count is handed to the benchmark library at the end so
    // that the compiler cannot drop the work.
    auto list = ResourceLoader::LoadByLabelAsync<Entry>("Many", [&](const std::shared_ptr<Entry>&) { ++seen; });
    Frame();
    benchmark::DoNotOptimize(list.Result().size());
    ResourceLoader::Release(list);
  }
  ResourceLoader::Release(warm);
  benchmark::DoNotOptimize(seen);
}
BENCHMARK(BM_LoadByLabelOver1000Entries);

}  // namespace
