// The scene store's guides: each speaks, holds the store's navigation back, lets exactly one
// purchase through and marks its flag when that purchase happens; the purchase flow then saves
// and takes the player back to the hub, where the hub's guide goes on.
#include <exception>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "src/menus/SceneStore.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/services/analytics/AnalyticsManager.h"
#include "src/tutorials/common/TutorialWaits.h"
#include "src/tutorials/hub/HubSteps.h"
#include "src/tutorials/views/ViewTutorials.h"

namespace Quorbit {

namespace {

#define STEP(task)       \
  do {                   \
    auto step_ = (task); \
    co_await step_;      \
  } while (false)

// One guide's view of the store for one visit.
struct StoreRun {
  SceneStore* store;
  std::weak_ptr<const int> lifetime;
  engine::CancellationToken token;
  const char* category;

  bool Gone() const { return lifetime.expired(); }
  void Report(const char* section) const { AnalyticsManager::TutorialStepStarted(category, section); }
  void Trigger(const char* trigger) const {
    if (auto* a = store->tutorialAnimator.Get()) a->SetTrigger(trigger);
  }
  void Text(const char* key) const {
    if (auto* t = store->tutorialSpeechBubble.Get()) t->SetText(Tutorials::LocalizedText(key));
  }
  engine::Task<> Tap() const {
    auto life = lifetime;
    return Tutorials::TapWait(store->tutorialInteractor, &store->OnClickedTutorial, [life] { return life.expired(); },
                              token);
  }
};

// Gating on, the list still at its start, the guide in with its first line.
void SetUp(const StoreRun& run, const char* firstKey) {
  SceneStore& store = *run.store;
  store.runningTutorial = true;
  store.stopPurchases = true;
  if (engine::ScrollRect* list = store.scroll.Get()) {
    list->StopMovement();
    list->SetVertical(false);
    list->SetNormalizedPosition(engine::Vector2{0.0f, 1.0f});
  }
  run.Report("Entry");
  if (auto* t = store.tutorialContainer.Get()) t->gameObject()->SetActive(true);
  run.Trigger("PatchVireze");
  run.Text(firstKey);
}

// The pointer, purchases allowed, and the flag marked by whichever purchase comes first. The
// large-item guide ends its wait before it marks; the others mark first.
engine::Task<> Purchase(StoreRun run, const char* section, const char* pointer, TutorialType flag, bool endFirst) {
  run.Report(section);
  run.Trigger(pointer);
  run.store->stopPurchases = false;
  auto waiting = std::make_shared<bool>(true);
  SceneStore* store = run.store;
  std::weak_ptr<const int> life = run.lifetime;
  store->OnPurchasedCosmeticItem = [waiting, store, life, flag, endFirst](const std::string&) {
    if (endFirst) *waiting = false;
    if (!life.expired() && store->player) store->player->Data().SetTutorialAsSeen(flag);
    *waiting = false;
  };
  STEP(Tutorials::PollUntil([waiting] { return !*waiting; }, [life] { return life.expired(); }, run.token));
}

engine::Task<> ShopIntro(StoreRun run) {
  SetUp(run, "ShopTutorial3");
  STEP(run.Tap());
  run.Report("Zezer Talking 1");
  run.Trigger("PatchNext");
  run.Text("ShopTutorial4");
  STEP(run.Tap());
  STEP(Purchase(run, "Purchase Repaired Object", "TapIn", TutorialType::ShopIntro, false));
  run.store->OnPurchasedCosmeticItem = nullptr;
  run.Trigger("TapExit");
  run.store->stopPurchases = true;
  run.Report("Leave Shop");
  if (run.store->player) run.store->player->Save();
}

engine::Task<> ShopOutro(StoreRun run) {
  SetUp(run, "ShopTutorial8");
  STEP(run.Tap());
  STEP(Purchase(run, "Purchase Clock", "TapIn", TutorialType::ShopOutro, false));
  run.store->OnPurchasedCosmeticItem = nullptr;
  run.Trigger("TapExit");
  run.store->stopPurchases = true;
  if (run.store->player) run.store->player->Save();
}

engine::Task<> LargeItem(StoreRun run) {
  SetUp(run, "LargeSceneItemTutorial1");
  STEP(run.Tap());
  STEP(Purchase(run, "Purchase Statue", "TapInStatue", TutorialType::LargeSceneItemIntro, true));
  // No save here: the purchase flow saves right after its callback.
  run.Report("Leave Store");
  run.store->OnPurchasedCosmeticItem = nullptr;
  run.Trigger("TapExit");
  run.store->stopPurchases = true;
}

engine::Task<bool> Stopped(engine::Task<> wait) {
  try {
    auto waiting = wait;  // named first: see Task.h
    co_await waiting;
  } catch (const Tutorials::RunStopped&) {
    co_return true;
  }
  co_return false;
}

#undef STEP

template <typename Guide>
void Start(SceneStore& store, engine::CancellationToken token, const char* category, Guide guide) {
  StoreRun run{&store, store.Lifetime(), token, category};
  std::weak_ptr<const int> life = run.lifetime;
  SceneStore* host = &store;
  // A failed guide leaves the store usable: navigation, purchases and the list back on.
  Tutorials::LaunchSequence(
      category, guide(run), [life, token] { return life.expired() || token.IsCancellationRequested(); },
      [host] {
        host->runningTutorial = false;
        host->stopPurchases = false;
        host->OnPurchasedCosmeticItem = nullptr;
        if (engine::ScrollRect* list = host->scroll.Get()) list->SetVertical(true);
      });
}

}  // namespace

void SceneStoreTutorials::RunShopIntroTutorial(SceneStore& store, engine::CancellationToken token) {
  Start(store, std::move(token), "Shop Purchase Intro", ShopIntro);
}
void SceneStoreTutorials::RunShopOutroTutorial(SceneStore& store, engine::CancellationToken token) {
  Start(store, std::move(token), "Shop Purchase Outro", ShopOutro);
}
void SceneStoreTutorials::RunLargeSceneItemTutorial(SceneStore& store, engine::CancellationToken token) {
  Start(store, std::move(token), "Shop Large Scene Item", LargeItem);
}
engine::Task<bool> SceneStoreTutorials::WaitForClick(SceneStore& store, engine::CancellationToken token) {
  StoreRun run{&store, store.Lifetime(), std::move(token), ""};
  return Stopped(run.Tap());
}

}  // namespace Quorbit
