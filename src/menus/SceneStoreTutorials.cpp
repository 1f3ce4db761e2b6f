// The scene store's guide entry points: each forwards to the registered tutorials with the
// current visit's token and counts what it was asked.
#include "src/menus/SceneStore.h"
#include "src/menus/SceneStoreTutorialHost.h"

namespace Quorbit {

namespace {

// A static inside the function is built on first use, so registering works even during start-up,
// whatever order the files' globals are set up in.
std::shared_ptr<ISceneStoreTutorials>& Registered() {
  static std::shared_ptr<ISceneStoreTutorials> tutorials;
  return tutorials;
}

}  // namespace

void SceneStoreTutorialHost::Register(std::shared_ptr<ISceneStoreTutorials> tutorials) {
  Registered() = std::move(tutorials);
}
ISceneStoreTutorials* SceneStoreTutorialHost::Get() { return Registered().get(); }

// The old source must be cancelled before it is replaced; otherwise a guide holding its token
// would never hear that its visit ended. Clearing the callbacks keeps that guide's handlers out of
// the new visit.
void SceneStore::NewTutorialVisit() {
  tutorialCancel.Cancel();
  tutorialCancel = engine::CancellationTokenSource();
  OnClickedTutorial = nullptr;
  OnPurchasedCosmeticItem = nullptr;
}

void SceneStore::RunShopIntroTutorial() {
  ++tutorialStarts;
  if (auto* t = SceneStoreTutorialHost::Get()) t->RunShopIntroTutorial(*this, TutorialToken());
}
void SceneStore::RunShopOutroTutorial() {
  ++tutorialStarts;
  if (auto* t = SceneStoreTutorialHost::Get()) t->RunShopOutroTutorial(*this, TutorialToken());
}
void SceneStore::RunLargeSceneItemTutorial() {
  ++tutorialStarts;
  if (auto* t = SceneStoreTutorialHost::Get()) t->RunLargeSceneItemTutorial(*this, TutorialToken());
}
engine::Task<bool> SceneStore::WaitForClick() {
  if (auto* t = SceneStoreTutorialHost::Get()) return t->WaitForClick(*this, TutorialToken());
  // Without tutorials the task is already finished, so a caller that awaits it goes straight on as
  // if the visit had ended.
  return engine::Task<bool>::FromResult(true);
}

}  // namespace Quorbit
