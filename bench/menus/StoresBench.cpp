// The two shops over their shipped scenes inside the whole view tree: the scene store's list
// built for a 15-prop scene, one store item set up (a bundle with four powerups), and a frame of
// each shop's Update with nothing changed, counting the texts it rewrote (expected 0).
// Headless: no window, fake clock.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "apps/quorbit/GameStart.h"
#include "engine/app/Application.h"
#include "engine/app/FrameLoop.h"
#include "engine/backend/sdl/SdlImageDecoder.h"
#include "engine/render/Texture2D.h"
#include "engine/assets/AssetStore.h"
#include "engine/async/MainThread.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/economy/Store.h"
#include "src/menus/SceneStore.h"
#include "src/model/ThemeData.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/services/ads/GoogleMobileAdsHandler.h"
#include "src/shell/root/UI.h"

namespace {

using namespace Quorbit;

// Each benchmark calls Prepare, starts a Tree of its own, moves it to one shop and runs frames
// until the shop should be revealed; only then does the timed loop begin. The fake clock, data
// paths, asset catalog, registered theme and SKU settings are process-wide and outlive a Tree, so
// the code that sets them has to cope with being reached again. Prepare must come before the Tree,
// whose Start drives the frame loop with the shared clock. A shop that is not revealed ends the
// run with an error instead of a time.
constexpr float kDt = 1.0f / 60.0f;
constexpr const char* kTheme = "Jungle";
constexpr const char* kScene = "VirezeTownHall";

// Returned by reference so that Prepare can fill it in; the pointer is null until then.
std::shared_ptr<engine::FakeClock>& FakeClockShared() {
  static std::shared_ptr<engine::FakeClock> clock;
  return clock;
}

// Google Benchmark may call a benchmark function several times while it settles the iteration
// count, and several benchmarks share the process, so the body runs on the first call only.
void Prepare() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::MainThread::Bind();
  FakeClockShared() = std::make_shared<engine::FakeClock>(engine::SystemClock().UtcNowTicks());
  engine::Clock::Set(FakeClockShared());
  engine::PlayerPrefs::UseMemory();
  const auto persistent = std::filesystem::temp_directory_path() / "quorbit-bench-menus";
  std::filesystem::create_directories(persistent);
  engine::Application::SetPersistentDataPath(persistent.string());
  // The shipped sprites are drawn pictures: the screens' loads decode them.
  engine::Texture2D::SetDecoder(engine::SdlImageDecoder::Decode);
  // The game's own registrations, as its executable makes them.
  quorbit_app::RegisterGame();
  engine::Application::SetDataPath(QUORBIT_BENCH_DATA);
  engine::AssetStore::SetCatalog(std::make_shared<const engine::AssetCatalog>(
      engine::AssetCatalog::Build(std::filesystem::path(QUORBIT_BENCH_DATA))));
}

// Dereferences the shared pointer, so Prepare must have run first.
engine::FakeClock& Clock() { return *FakeClockShared(); }

// One whole view tree with its own frame loop, built anew for each benchmark call. Its constructor
// only creates the root object and the UI; nothing is usable until Start returns.
struct Tree {
  engine::FrameLoop loop;
  engine::GameObject* container = engine::GameObject::CreateUI("Main");
  std::unique_ptr<UI> ui = std::make_unique<UI>();

  // Built, started, with a player whose guides are all seen.
  void Start() {
    auto handler = std::make_shared<GoogleMobileAdsHandler>();
    auto building = ui->Construct(container->transform(), handler, nullptr);
    // Construction finishes over frames, so the loop is run by hand until the task completes. The
    // limit of 600 frames is 10 seconds of game time at 1/60 s a frame, and keeps a stuck build
    // from hanging the benchmark.
    for (int i = 0; i < 600 && !building.IsCompleted(); ++i) loop.RunFrames(1, kDt, Clock());
    if (!building.IsCompleted()) throw std::runtime_error("the view tree was not built in time");
    building.Result();  // its failure, as thrown
    ui->Start();
    loop.RunFrames(4, kDt, Clock());
    auto loading = ui->LoadPlayer();
    for (int i = 0; i < 600 && !loading.IsCompleted(); ++i) loop.RunFrames(1, kDt, Clock());
    // Checks for the player and not the task, so a load that ended without a player is reported
    // here as well as one that ran out of frames.
    if (!ui->player) throw std::runtime_error("no player");
    ui->player->Data().SetTutorialAsSeen(TutorialType::All);
  }
  // Runs whole frames and calls the UI's Update by hand after each one; the waiting loops in Start
  // run the frame loop alone.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      loop.RunFrames(1, kDt, Clock());
      ui->Update(kDt);
    }
  }
  ~Tree() {
    // Members are destroyed only after the destructor's body, so without this explicit reset the
    // UI would still be alive when the scene state is cleared.
    ui.reset();
    engine::SceneManager::ResetForTests();
  }
};

// The town hall with 15 props: the shipped ones and more of each size.
void InstallFifteenProps() {
  // Works on a copy, so the theme object already handed out stays as it was until the enlarged one
  // is registered.
  auto theme = std::make_shared<ThemeData>(*ThemeData::GetThemeData(kTheme));
  auto& props = theme->scenes.front().sceneProps;
  // Copied by value, since push_back below may reallocate the vector and leave a reference into it
  // dangling. The index needs at least three props in the theme.
  const ThemeScenePropData statue = props[2];
  // Fills up to 15, so a theme that already has that many gains nothing. Sizes cycle through 0, 1,
  // 2 and costs rise by 10: Extra4 gets size 1, cost 40 and, as 4 % 4 is 0, a second cost of 2,
  // while Extra5 gets size 2, cost 50 and a second cost of 0.
  for (int i = 0; props.size() < 15; ++i) {
    ThemeScenePropData more = statue;
    more.id = "Extra" + std::to_string(i);
    more.slotSize = static_cast<ThemeSlotSize>(i % 3);
    more.cost = 10 * i;
    more.redereRtoneCost = i % 4 == 0 ? 2 : 0;
    props.push_back(more);
  }
  ThemeData::RegisterTheme(theme);
}

void InstallCatalogue() {
  const auto shipped = SkuSettings::Instance();
  if (shipped && shipped->store.GetConsumableStoreItem("qorb_benchbundle")) return;  // a repeated run
  // Extends a copy of the current settings, or an empty set when there are none, and then puts it
  // in their place.
  auto sku = shipped ? std::make_shared<Sku>(*shipped) : std::make_shared<Sku>();
  sku->store.consumableStoreItems.push_back(
      {"qorb_benchbundle", "4.99",
       {{"VirezeMoney", 500}, {"Rederertones", 5}, {"InfiniteLifeTime", 120}, {"PowerUp:Radar", 2},
        {"PowerUp:LightningStorm", 1}, {"PowerUp:Phoenix", 1}, {"PowerUp:VirezeAce", 1}}});
  SkuSettings::SetInstance(sku);
}

void BM_SceneStoreBuildShopItems(benchmark::State& state) {
  Prepare();
  Tree tree;
  tree.Start();
  InstallFifteenProps();
  PlayerProfileData& data = tree.ui->player->Data();
  data.activeTheme = kTheme;
  data.activeScene = kScene;
  // Extra1 comes from InstallFifteenProps, so the list holds a bought prop among the added ones
  // too.
  data.purchasedProps[kScene] = {"StartingObject", "RepairedObject", "Statue", "Extra1"};
  // Equals the cost of Extra6 (10 * 6), so an added prop from Extra7 on costs more than the player
  // holds.
  data.virezeMoney = 60;
  tree.ui->MoveToSceneStore();
  tree.Frames(30);
  auto* shop = dynamic_cast<SceneStore*>(tree.ui->sceneStore);
  // The cast gives null for a missing screen or one of another type, so this one test covers both
  // as well as an unfinished reveal.
  if (!shop || !shop->IsRevealed()) {
    state.SkipWithError("the scene store is not shown");
    return;
  }
  for (auto _ : state) {
    shop->BuildShopItems(kTheme, kScene);
    // The replaced buttons go at the frame's end, as in the game.
    state.PauseTiming();
    tree.loop.RunFrames(1, kDt, Clock());
    state.ResumeTiming();
  }
  // Read after the last untimed frame, when the buttons replaced by the final build are gone and
  // no longer counted.
  state.counters["items"] = static_cast<double>(shop->buttonContainer->childCount());
}
BENCHMARK(BM_SceneStoreBuildShopItems)->Unit(benchmark::kMicrosecond);

void BM_StoreItemSetUp(benchmark::State& state) {
  Prepare();
  Tree tree;
  tree.Start();
  InstallCatalogue();
  tree.ui->MoveToStore();
  tree.Frames(60);
  auto* store = dynamic_cast<Store*>(tree.ui->store);
  if (!store || !store->IsRevealed() || !store->bundleStoreItemPrefab) {
    state.SkipWithError("the store is not shown");
    return;
  }
  engine::Transform* list = store->buttonContainer.Get();
  for (auto _ : state) {
    // Cloning the prefab, filling it and activating it are all inside the timed part.
    engine::GameObject* item = engine::Instantiate(store->bundleStoreItemPrefab.Get(), list, false);
    if (!store->SetUpBundle(item, "qorb_benchbundle")) {
      state.SkipWithError("the bundle was not set up");
      break;
    }
    item->SetActive(true);
    state.PauseTiming();
    // Removed at once and off the clock, so the list does not grow from one iteration to the next.
    engine::DestroyImmediate(item);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StoreItemSetUp)->Unit(benchmark::kMicrosecond);

// The frame update of a shop with nothing changed: the currency bar's texts stay as written.
template <typename Screen>
void UpdateUnchanged(benchmark::State& state, bool sceneStore) {
  Prepare();
  Tree tree;
  tree.Start();
  if (sceneStore)
    tree.ui->MoveToSceneStore();
  else
    tree.ui->MoveToStore();
  tree.Frames(60);
  // Screen and the flag must agree: Store with false, SceneStore with true. A mismatch makes the
  // cast null and the run is skipped.
  auto* shop = dynamic_cast<Screen*>(sceneStore ? tree.ui->sceneStore : tree.ui->store);
  if (!shop || !shop->IsRevealed()) {
    state.SkipWithError("the shop is not shown");
    return;
  }
  // One update before the baseline is read, so texts written on a first pass are not counted.
  shop->Update(kDt);
  const int writesBefore = shop->hudBar.textWrites;
  for (auto _ : state) shop->Update(kDt);
  // A total over all iterations, not an average: one rewrite a frame over 1000 iterations would
  // show as 1000.
  state.counters["text_writes"] = static_cast<double>(shop->hudBar.textWrites - writesBefore);
}
void BM_StoreUpdateUnchanged(benchmark::State& state) { UpdateUnchanged<Store>(state, false); }
void BM_SceneStoreUpdateUnchanged(benchmark::State& state) { UpdateUnchanged<SceneStore>(state, true); }
BENCHMARK(BM_StoreUpdateUnchanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SceneStoreUpdateUnchanged)->Unit(benchmark::kMicrosecond);

}  // namespace
