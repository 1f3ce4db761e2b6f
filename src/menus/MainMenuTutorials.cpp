// The hub's tutorial entry points: each forwards to the registered tutorials with the current
// visit's token and counts what it was asked, so a build without them (and the hub's own tests)
// sees which one the reveal chose.
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "src/menus/HubTutorialHost.h"
#include "src/menus/MainMenu.h"

namespace Quorbit {

namespace {

std::shared_ptr<IHubTutorials>& Registered() {
  static std::shared_ptr<IHubTutorials> tutorials;
  return tutorials;
}

}  // namespace

void HubTutorialHost::Register(std::shared_ptr<IHubTutorials> tutorials) { Registered() = std::move(tutorials); }
IHubTutorials* HubTutorialHost::Get() { return Registered().get(); }

void MainMenu::NewTutorialVisit() {
  // The previous visit's sequence stops at its next look; its one-shot callbacks must not reach
  // the new visit's waits.
  tutorialCancel.Cancel();
  tutorialCancel = engine::CancellationTokenSource();
  // A sequence ends with an exit trigger after its leave, when the hub is already hidden and its
  // animator takes no trigger: its guide and bubble would stay over this visit. Each visit starts
  // with the overlay as construction leaves it; a sequence shows it again.
  if (engine::Transform* overlay = tutorialContainer.Get()) overlay->gameObject()->SetActive(false);
  if (engine::GameObject* target = tutorialInteractor.Get()) target->SetActive(false);
  OnClickedTutorial = nullptr;
  OnClickedLeaveScreen = nullptr;
  OnOpenedPreGame = nullptr;
  OnOpenedPombletonium = nullptr;
  OnUpdatedRederertones = nullptr;
  OnPlacedProp = nullptr;
  OnClaimedReward = nullptr;
  OnClaimedChest = nullptr;
}

#define QUORBIT_HUB_SEQUENCE(Name)                                      \
  void MainMenu::Name() {                                               \
    ++tutorialStarts;                                                   \
    if (auto* t = HubTutorialHost::Get()) t->Name(*this, TutorialToken()); \
  }
QUORBIT_HUB_SEQUENCE(RunShopIntroTutorial)
QUORBIT_HUB_SEQUENCE(RunShopOutroTutorial)
QUORBIT_HUB_SEQUENCE(RunBoomerangIntro)
QUORBIT_HUB_SEQUENCE(RunGotoLevelTutorial)
QUORBIT_HUB_SEQUENCE(RunPombletoniumTutorial)
QUORBIT_HUB_SEQUENCE(RunGotoStoreTutorial)
QUORBIT_HUB_SEQUENCE(RunLargeSceneItemTutorial)
QUORBIT_HUB_SEQUENCE(RunEndOfHandHoldTutorial)
#undef QUORBIT_HUB_SEQUENCE

void MainMenu::ShowSceneOutro() {
  ++outroStarts;
  if (auto* t = HubTutorialHost::Get()) t->ShowSceneOutro(*this, TutorialToken());
}

void MainMenu::RunVirezeTownHallOutro() {
  if (auto* t = HubTutorialHost::Get()) t->RunVirezeTownHallOutro(*this, TutorialToken());
}

void MainMenu::RunCommonOutro(std::string leftVirezeKey, std::string rightVirezeKey,
                              std::vector<std::string> leftAnimKeys, std::vector<std::string> rightAnimKeys,
                              std::vector<std::string> animKeys, std::string locsKey) {
  if (auto* t = HubTutorialHost::Get())
    t->RunCommonOutro(*this, std::move(leftVirezeKey), std::move(rightVirezeKey), std::move(leftAnimKeys),
                      std::move(rightAnimKeys), std::move(animKeys), std::move(locsKey), TutorialToken());
}

void MainMenu::ShowHelperTutorial(const std::string& textKey, const std::string& character) {
  helperCharacter = character;
  if (auto* t = HubTutorialHost::Get()) t->ShowHelperTutorial(*this, textKey, character, TutorialToken());
}

engine::Task<bool> MainMenu::WaitForClick() {
  if (auto* t = HubTutorialHost::Get()) return t->WaitForClick(*this, TutorialToken());
  return engine::Task<bool>::FromResult(true);
}
engine::Task<bool> MainMenu::WaitForLeave() {
  if (auto* t = HubTutorialHost::Get()) return t->WaitForLeave(*this, TutorialToken());
  return engine::Task<bool>::FromResult(true);
}
engine::Task<bool> MainMenu::WaitForRewardsClaimed() {
  if (auto* t = HubTutorialHost::Get()) return t->WaitForRewardsClaimed(*this, TutorialToken());
  return engine::Task<bool>::FromResult(true);
}
engine::Task<bool> MainMenu::WaitForChestClaimed() {
  if (auto* t = HubTutorialHost::Get()) return t->WaitForChestClaimed(*this, TutorialToken());
  return engine::Task<bool>::FromResult(true);
}

void MainMenu::OpenedPombletonium() {
  if (Action action = OnOpenedPombletonium) action();
}

void MainMenu::ClickedTutorial() {
  // The callback may clear or replace itself while it runs.
  if (Action action = OnClickedTutorial) action();
}

}  // namespace Quorbit
