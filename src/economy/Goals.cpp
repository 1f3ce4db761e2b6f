/*
 * Shows the player's goal slots and turns clicks on them into changes of the profile. The profile
 * holds the state; the widgets are throwaway views that UpdateGoals builds from it, so collecting,
 * skipping and closing the popup all end in a rebuild. Construct finds the scene objects and
 * creates the helpers, SetPlayer may come before or after it, and Reveal draws the slots. Between
 * rebuilds, Update refreshes the countdown texts. Callbacks handed to buttons and popups check
 * alive_, so one that outlives the screen does nothing.
 */
#include "src/economy/Goals.h"

#include <utility>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/render/Sprite.h"
#include "src/assets/ResourceLoader.h"
#include "src/backend/settings/RewardPackage.h"
#include "src/foundation/FindUtil.h"
#include "src/foundation/TimeUtil.h"
#include "src/model/AchievableEvent.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/services/analytics/AnalyticsManager.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/BasicPopup.h"
#include "src/shell/views/PopInput.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/shell/views/UiUtil.h"
#include "src/model/ThemeList.h"

namespace Quorbit {

namespace {
// In ticks of 100 nanoseconds, the unit of dailyGoalTime and kCooldownTicks: one hour is
// 36,000,000,000.
std::int64_t Now() { return TimeUtil::OnlineTime().Ticks(); }
}  // namespace

Goals::Goals() : SceneScreen("Goals") {}
// Expires the token before the members are torn down, so a callback fired during or after that
// finds it gone.
Goals::~Goals() { alive_.reset(); }

engine::Task<> Goals::Construct(engine::Transform* container) {
  auto loading = SceneScreen::Construct(container);  // named first: see Task.h
  co_await loading;
  engine::GameObject* rootObject = Root();
  if (!rootObject) co_return;
  engine::Transform* root = rootObject->transform();
  std::weak_ptr<const int> life = alive_;
  // Wraps a member function without arguments as a button callback that first checks the screen
  // still exists. It holds the token weakly; a strong copy would keep it from ever expiring.
  auto guarded = [this, life](void (Goals::*action)()) {
    return [this, life, action] {
      if (!life.expired()) (this->*action)();
    };
  };
  mainMenuButtonGroup.Init(FindUtil::Child(root, "MainMenuButtons", true), guarded(&Goals::OnWikiClicked),
                           guarded(&Goals::OnThemesClicked), guarded(&Goals::OnHomeClicked),
                           guarded(&Goals::OnSceneStoreClicked), guarded(&Goals::OnStoreClicked), adHandler);
  hudBar = std::make_unique<HudBar>();
  hudBar->Init(FindUtil::Child(root, "TopHud", true));
  goalsContainer = FindUtil::Child(root, "GoalGroup", true);
  if (engine::Transform* prefab = FindUtil::Child(root, "GoalItem", true)) {
    goalPrefab = prefab->gameObject();
    // Taken out of the goal group, which UpdateGoals empties before each rebuild; left inside, the
    // template would be destroyed by the first one.
    prefab->SetParent(root, false);
    prefab->gameObject()->SetActive(false);
  }
  goalSelectPopupContainer = FindUtil::Child(root, "SelectGoalPopUp", true);
  goalSelectPopup = std::make_unique<GoalSelectPopup>();
  goalSelectPopup->Init(goalSelectPopupContainer.Get(), guarded(&Goals::CloseGoalPopup));
  if (engine::Transform* popupRoot = goalSelectPopupContainer.Get()) popupRoot->gameObject()->SetActive(false);
  sceneRewardAnimHandler = std::make_unique<SceneRewardAnimationHandler>();
  // Receives a raw pointer to the bar, so hudBar has to be created before this call.
  sceneRewardAnimHandler->Init(FindUtil::Child(root, "SceneRewards", true), hudBar.get());
  RedererBallButton* completeAll = UiUtil::AttachClick(root, "CompleteAll", guarded(&Goals::CompleteAll));
  RedererBallButton* resetTimers = UiUtil::AttachClick(root, "ResetTimers", guarded(&Goals::ResetTimers));
  if (engine::Transform* panelBg = FindUtil::Child(root, "PanelBg", true))
    bgImage = FindUtil::Child<engine::Image>(panelBg, "Image", true);
  popup = std::make_unique<BasicPopup>();
  popup->Init(FindUtil::Child(root, "Popup", true));
  // Both buttons are kept hidden; their actions have empty bodies.
  for (RedererBallButton* button : {completeAll, resetTimers})
    if (button) button->gameObject()->SetActive(false);
  currentGoals.clear();
  // A player set before construction reached none of the helpers created above, so it is handed
  // out again now that they exist.
  if (player) SetPlayer(playerService, player);
}

// The helpers are null until Construct has made them, hence the checks; Construct calls this again
// for a player that came early.
void Goals::SetPlayer(PlayerService* service, std::shared_ptr<RuzavevArededUdedur> newPlayer) {
  SceneScreen::SetPlayer(service, std::move(newPlayer));
  mainMenuButtonGroup.SetPlayer(player);
  if (hudBar) hudBar->SetPlayer(player);
  if (goalSelectPopup) goalSelectPopup->SetPlayer(player);
  if (sceneRewardAnimHandler) sceneRewardAnimHandler->SetPlayer(player);
}

engine::Task<> Goals::Reveal(Callback onCompleteCallback) {
  auto revealing = SceneScreen::Reveal(std::move(onCompleteCallback));  // named first: see Task.h
  co_await revealing;
  mainMenuButtonGroup.Reveal();
  if (hudBar) hudBar->Reveal(false);
  if (sceneRewardAnimHandler) sceneRewardAnimHandler->Reveal();
  // Cleared on every reveal: while it is set, the menu buttons and the Escape key do nothing.
  runningTutorial = false;
  UpdateGoals();
  // The address comes from the saved profile: only a scene the theme list holds may name a file.
  if (player && bgImage) {
    const std::string& scene = player->Data().activeScene;
    if (!ThemeList::HoldsScene(scene))
      engine::Debug::LogWarning("Goals: the active scene is not one of the theme list's; no background");
    else
      ResourceLoader::LoadSpriteAsync("UiBackgroundBlurImages/" + scene + ".png", bgImage.Get(), true);
  }
}

// Rebuilds all slot widgets from the profile. Each widget keeps a raw pointer to its slot's goal,
// so code that resets or replaces a goal must call this before the old widget is used again.
void Goals::UpdateGoals() {
  ClearChildren(goalsContainer.Get());
  currentGoals.clear();
  engine::GameObject* prefab = goalPrefab.Get();
  engine::Transform* under = goalsContainer.Get();
  if (!player || !prefab || !under) return;
  PlayerProfileData& data = player->Data();
  // Read once, so all slots are judged against the same moment.
  const std::int64_t now = Now();
  std::weak_ptr<const int> life = alive_;
  auto slotAction = [this, life](void (Goals::*action)(int)) {
    return [this, life, action](int slot) {
      if (!life.expired()) (this->*action)(slot);
    };
  };
  // The first matching state wins: a goal, then a running cooldown, then an available slot, else
  // locked. dailyGoalTime holds the tick at which the rest ends, so with 160 stored and a clock at
  // 100 the timer starts at 60. A slot never used has to pass the availability test too.
  for (std::size_t i = 0; i < data.dailyGoals.size(); ++i) {
    engine::GameObject* item = engine::Instantiate(prefab, under);
    item->SetActive(true);
    item->transform()->SetLocalScale(engine::Vector3::one());
    auto widget = std::make_unique<GoalObject>();
    const int slot = static_cast<int>(i);
    widget->Init(item->transform(), slot, slotAction(&Goals::CollectGoal), nullptr, slotAction(&Goals::RemoveGoal),
                 slotAction(&Goals::ShowNewGoals));
    if (const AchievableEvent* goal = data.dailyGoals[i].get()) {
      widget->SetGoalData(goal);
      widget->SetActive(false);
    } else if (now < data.dailyGoalTime[i]) {
      widget->SetTimer(data.dailyGoalTime[i] - now);
    } else if (data.IsGoalSlotAvailable(slot)) {
      widget->SetAvailable();
    } else {
      widget->SetLocked();
    }
    // One widget per slot in slot order, which Update relies on when it pairs widgets with
    // dailyGoalTime by index.
    currentGoals.push_back(std::move(widget));
  }
}

void Goals::Update(float deltaTime) {
  if (!IsRevealed()) return;
  SceneScreen::Update(deltaTime);
  if (player) {
    const PlayerProfileData& data = player->Data();
    const std::int64_t now = Now();
    // Stops at the shorter of the two lists, as there are no widgets before the first rebuild or
    // when the prefab was not found.
    for (std::size_t i = 0; i < currentGoals.size() && i < data.dailyGoalTime.size(); ++i)
      if (now < data.dailyGoalTime[i]) currentGoals[i]->UpdateTimer(data.dailyGoalTime[i] - now);
  }
  if (PopInput::GetKeyDownOnce(engine::KeyCode::Escape) && !runningTutorial) OnGoBack();
  if (hudBar) hudBar->Update();
}

// Back closes an open selection popup first, without choosing; the screen itself is left on the
// next press.
void Goals::OnGoBack() {
  engine::Transform* popupRoot = goalSelectPopupContainer.Get();
  if (popupRoot && popupRoot->gameObject()->activeInHierarchy()) {
    CloseGoalPopup();
    return;
  }
  SceneScreen::OnGoBack();
}

// The slot is stored after the draw, which does not read it; it must be set before a candidate is
// clicked, since SelectGoal writes to that slot.
void Goals::ShowNewGoals(int index) {
  if (engine::Transform* popupRoot = goalSelectPopupContainer.Get()) popupRoot->gameObject()->SetActive(true);
  if (!goalSelectPopup) return;
  goalSelectPopup->Reveal();
  goalSelectPopup->SetIndex(index);
}

// Reached both by dismissing the popup and by choosing in it, so the rebuild is what makes a newly
// chosen goal appear.
void Goals::CloseGoalPopup() {
  if (engine::Transform* popupRoot = goalSelectPopupContainer.Get()) popupRoot->gameObject()->SetActive(false);
  UpdateGoals();
}

void Goals::CollectGoal(int index) {
  if (!player || index < 0 || index > 2) return;
  PlayerProfileData& data = player->Data();
  const auto slot = static_cast<std::size_t>(index);
  const AchievableEvent* goal = data.dailyGoals[slot].get();
  // Only a finished goal pays: the button shows for those alone, but a stale widget must not.
  if (!goal || goal->currentCount < goal->count) return;
  // Copies the rewards, because the goal that owns them is destroyed a few lines below while the
  // animation still needs them. A goal without a reward gives an empty package, and the slot is
  // still cleared and rested.
  auto package = std::make_shared<const RewardPackage>(goal->reward ? goal->reward->rewards : std::vector<RewardData>{},
                                                       -1);
  data.AwardReward(package.get(), "collected goal");
  // From here on the pointer goal dangles. Award, clearing and cooldown all come before the save,
  // so the stored profile cannot hold the reward together with a goal that could be collected
  // again.
  data.dailyGoals[slot].reset();
  data.dailyGoalTime[slot] = Now() + kCooldownTicks;
  // A second owner keeps the player alive through Save, even if the save leads to the member being
  // replaced.
  const std::shared_ptr<RuzavevArededUdedur> held = player;
  held->Save();
  if (sceneRewardAnimHandler) sceneRewardAnimHandler->PlayRewardAnimations(package);
  UpdateGoals();
  AnalyticsManager::GoalComplete(true, index);
}

void Goals::RemoveGoal(int index) {
  if (!popup) return;
  std::weak_ptr<const int> life = alive_;
  // Nothing changes until the player confirms. The slot number is captured, not the goal, so
  // OnRemoveGoal looks the slot up afresh.
  popup->Show("Skip", "CancelGoal", "Okay", "Cancel", [this, life, index] {
    if (!life.expired()) OnRemoveGoal(index);
  });
}

void Goals::OnRemoveGoal(int index) {
  if (!player || index < 0 || index > 2) return;
  PlayerProfileData& data = player->Data();
  const auto slot = static_cast<std::size_t>(index);
  // A second confirmation of the same skip finds the slot empty: its cooldown is not restarted.
  if (!data.dailyGoals[slot]) return;
  // The goal goes with its progress and pays nothing, but the slot rests as long as after a
  // collected one.
  data.dailyGoals[slot].reset();
  data.dailyGoalTime[slot] = Now() + kCooldownTicks;
  UpdateGoals();
  AnalyticsManager::GoalComplete(false, index);
}

// Like the four handlers below, ignores the click during a tutorial or while no UI instance
// exists.
void Goals::OnWikiClicked() {
  if (!runningTutorial && UI::instance) UI::instance->MoveToWiki();
}
void Goals::OnThemesClicked() {
  if (!runningTutorial && UI::instance) UI::instance->MoveToThemeSelect();
}
void Goals::OnHomeClicked() {
  if (!runningTutorial && UI::instance) UI::instance->MoveToMainMenu();
}
void Goals::OnSceneStoreClicked() {
  if (!runningTutorial && UI::instance) UI::instance->MoveToSceneStore();
}
void Goals::OnStoreClicked() {
  if (!runningTutorial && UI::instance) UI::instance->MoveToStore();
}

}  // namespace Quorbit
