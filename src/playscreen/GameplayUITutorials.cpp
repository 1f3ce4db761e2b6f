// The play screen's in-level tutorial entry points: each forwards to the registered tutorials
// and records its name, so a build without them (and the play screen's own tests) sees which
// one the level setup chose.
#include "engine/scene/GameObject.h"
#include "src/playscreen/GameplayUI.h"
#include "src/playscreen/InLevelTutorialHost.h"

namespace Quorbit {

namespace {

// A local static is created on first use, so registering works from another file's static
// initialiser whatever order those run in. It starts empty.
std::shared_ptr<IInLevelTutorials>& Registered() {
  static std::shared_ptr<IInLevelTutorials> tutorials;
  return tutorials;
}

}  // namespace

// Replaces the earlier registration. Passing null removes it, after which the entry points below
// forward to nothing.
void InLevelTutorialHost::Register(std::shared_ptr<IInLevelTutorials> tutorials) {
  Registered() = std::move(tutorials);
}

// A borrowed pointer: a later Register may destroy the object behind it, so fetch it for each call
// instead of keeping it.
IInLevelTutorials* InLevelTutorialHost::Get() { return Registered().get(); }

void GameplayUI::RunIntroTutorial(engine::CancellationToken token) {
  // Set before forwarding, so the name is recorded with or without a registered object and can
  // already be read inside the call. The other named tutorials keep this order.
  startedTutorial = "Intro";
  if (auto* t = InLevelTutorialHost::Get()) t->RunIntroTutorial(*this, token);
}

void GameplayUI::RunPombletoniumTutorial(engine::CancellationToken token) {
  startedTutorial = "Pombletonium";
  if (auto* t = InLevelTutorialHost::Get()) t->RunPombletoniumTutorial(*this, token);
}

void GameplayUI::RunDangerCloseTutorial(engine::CancellationToken token) {
  startedTutorial = "DangerClose";
  if (auto* t = InLevelTutorialHost::Get()) t->RunDangerCloseTutorial(*this, token);
}

void GameplayUI::RunYubTutorial(engine::CancellationToken token) {
  startedTutorial = "Yub";
  if (auto* t = InLevelTutorialHost::Get()) t->RunYubTutorial(*this, token);
}

void GameplayUI::RunMergeTutorial(engine::CancellationToken token) {
  startedTutorial = "Merge";
  if (auto* t = InLevelTutorialHost::Get()) t->RunMergeTutorial(*this, token);
}

void GameplayUI::RunLayersTutorial(engine::CancellationToken token) {
  startedTutorial = "Layers";
  if (auto* t = InLevelTutorialHost::Get()) t->RunLayersTutorial(*this, token);
}

void GameplayUI::CheckAndRunFirstTimeTutorial(engine::CancellationToken token) {
  // Cleared first, so a level that starts no tutorial does not keep the name of an earlier one.
  startedTutorial.clear();
  if (auto* t = InLevelTutorialHost::Get()) t->CheckAndRunFirstTimeTutorial(*this, token);
}

void GameplayUI::RunFirstTimeTutorial(const std::string& tutorialKey, engine::CancellationToken token) {
  // Leaves startedTutorial alone, unlike the named entry points above.
  if (auto* t = InLevelTutorialHost::Get()) t->RunFirstTimeTutorial(*this, tutorialKey, token);
}

engine::Task<bool> GameplayUI::WaitForClick(engine::CancellationToken token) {
  if (auto* t = InLevelTutorialHost::Get()) return t->WaitForClick(*this, token);
  // With nothing registered the task is already complete, so a caller that awaits it goes straight
  // on. Its value is then whether the token was cancelled.
  return engine::Task<bool>::FromResult(token.IsCancellationRequested());
}

void GameplayUI::CheckOutOfLives(engine::CancellationToken token) {
  if (auto* t = InLevelTutorialHost::Get()) t->CheckOutOfLives(*this, token);
}

void GameplayUI::CheckLeak(engine::CancellationToken token) {
  if (auto* t = InLevelTutorialHost::Get()) t->CheckLeak(*this, token);
}

void GameplayUI::ClickedTutorial() {
  if (OnClickedTutorial) {
    auto run = OnClickedTutorial;  // the callback may clear the slot
    run();
  }
}

}  // namespace Quorbit
