/*
 * Drives one goal slot of the interface, which shows one of four containers: active goal, locked,
 * timer or ready. Init finds the widgets and attaches the buttons; SetGoalData fills in the title,
 * progress, rewards and icon, and SetActive then chooses the controls from the stored goal, so the
 * data has to come first. SetLocked, SetTimer and SetAvailable switch to the other containers.
 * Clicks go out through the callbacks with the slot's index, and the widget itself changes no
 * goal.
 */
#include "src/economy/GoalObject.h"

#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/render/Sprite.h"
#include "src/assets/ResourceLoader.h"
#include "src/backend/settings/RewardPackage.h"
#include "src/foundation/FindUtil.h"
#include "src/foundation/TimeUtils.h"
#include "src/localization/LocalizationManager.h"
#include "src/model/AchievableEvent.h"
#include "src/model/PombleTypeEnumUtil.h"
#include "src/model/PowerupsEnumUtil.h"
#include "src/model/VirezeTypeEnumUtil.h"
#include "src/presentation/Sound.h"
#include "src/presentation/display/CharacterSpriteLoaders.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/shell/views/UiUtil.h"

namespace Quorbit {

namespace {

engine::GameObject* ObjectOf(engine::Transform* t) { return t ? t->gameObject() : nullptr; }

// Both overloads accept null, so a layout that lacks an optional object needs no check at the
// call.
void SetShown(engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}
void SetShown(RedererBallButton* button, bool shown) {
  if (button) button->gameObject()->SetActive(shown);
}

// Without a localization manager the number appears as plain digits.
std::string Number(std::int32_t value) {
  const LocalizationManager* manager = LocalizationManager::Instance();
  return manager ? manager->FormatInt(value, "N0") : std::to_string(value);
}

// Without a manager the key itself stands in for the text.
std::string Text(const std::string& key) {
  const LocalizationManager* manager = LocalizationManager::Instance();
  return manager ? manager->GetText(key) : key;
}

// Runs the callback with the index from copies: the callback may rebuild the slots, which
// destroys this widget's object and the widget itself.
void Forward(const GoalObject::IndexAction& action, int index) {
  if (!action) return;
  const GoalObject::IndexAction copy = action;
  copy(index);
}

}  // namespace

void GoalObject::Init(engine::Transform* container, int slot, IndexAction collect, IndexAction select,
                      IndexAction remove, IndexAction showNew) {
  // The index and callbacks are stored even without a container. The widget references are then
  // not bound, and the setters check them before use.
  index = slot;
  onCollectGoal = std::move(collect);
  onSelectGoal = std::move(select);
  onRemoveGoal = std::move(remove);
  onShowNewGoalsPopup = std::move(showNew);
  if (!container) return;
  root = container->gameObject();
  // The widget goes when its slots are rebuilt, its object only at the end of that frame: the
  // handlers hold the widget weakly.
  std::weak_ptr<const int> life = alive_;
  engine::Transform* active = FindUtil::Child(container, "ActiveGoalContainer", true);
  activeGoalContainer = ObjectOf(active);
  if (active) {
    activeGoalLargeIcon = FindUtil::Child<engine::Image>(active, "LargeIcon", true);
    activeGoalTitle = FindUtil::Child<engine::Text>(active, "Title", true);
    activeGoalRemoveButton = UiUtil::AttachClick(active, "RemoveButton", [this, life] {
      if (!life.expired()) RemoveGoal();
    });
    activeGoalCollectTick = ObjectOf(FindUtil::Child(active, "CollectTick", true));
    rewardsContainer = FindUtil::Child(active, "RewardsGroup", true);
    if (engine::Transform* group = rewardsContainer.Get())
      if (engine::Transform* prefab = FindUtil::Child(group, "RewardItem", true)) {
        rewardPrefab = prefab->gameObject();
        // The template leaves the rewards group and is hidden, so the group holds only the copies
        // that CreateReward makes from it.
        prefab->SetParent(active, false);
        prefab->gameObject()->SetActive(false);
      }
    // The small icon, the fill and the count are looked up under the bar, so they stay unbound
    // when the layout has no "Fillbar".
    engine::Transform* fillbar = FindUtil::Child(active, "Fillbar", true);
    activeGoalFillbarContainer = ObjectOf(fillbar);
    if (fillbar) {
      activeGoalSmallIcon = FindUtil::Child<engine::Image>(fillbar, "SmallIcon", true);
      activeGoalFillbar = FindUtil::Child<engine::Image>(fillbar, "Fill", true);
      activeGoalCount = FindUtil::Child<engine::Text>(fillbar, "Count", true);
    }
    activeGoalCollectButton = UiUtil::AttachClick(active, "CollectButton", [this, life] {
      if (!life.expired()) CollectGoal();
    });
    activeGoalSelectButton = UiUtil::AttachClick(active, "SelectButton", [this, life] {
      if (!life.expired()) SelectGoal();
    });
  }
  engine::Transform* locked = FindUtil::Child(container, "LockedContainer", true);
  lockedGoalContainer = ObjectOf(locked);
  if (locked) lockedGoalText = FindUtil::Child<engine::Text>(locked, "Text", true);
  engine::Transform* timer = FindUtil::Child(container, "TimerContainer", true);
  timerGoalContainer = ObjectOf(timer);
  if (timer) timerGoalTimerText = FindUtil::Child<engine::Text>(timer, "TimerText", true);
  engine::Transform* ready = FindUtil::Child(container, "GoalReadyContainer", true);
  readyGoalContainer = ObjectOf(ready);
  if (ready)
    UiUtil::AttachClick(ready, "AvailableButton", [this, life] {
      if (!life.expired()) ShowNewGoals();
    });
  engine::Transform* debug = FindUtil::Child(container, "DEBUG", true);
  debugContainer = ObjectOf(debug);
  // Hidden on every Init; the click handler is attached all the same.
  SetShown(debugContainer.Get(), false);
  if (debug)
    UiUtil::AttachClick(debug, "SetProgress", [this, life] {
      if (!life.expired()) DebugSetGoalProgress();
    });
}

void GoalObject::ShowOnly(engine::GameObject* container) {
  // Passing null hides all four containers, since the test also requires the entry itself to be
  // present.
  for (engine::GameObject* each : {activeGoalContainer.Get(), lockedGoalContainer.Get(), timerGoalContainer.Get(),
                                   readyGoalContainer.Get()})
    SetShown(each, each && each == container);
}

void GoalObject::SetGoalData(const AchievableEvent* goal) {
  // The goal is kept by pointer, not copied, and SetActive reads it later, so it must outlive that
  // use. Null clears the pointer and leaves the drawn texts and reward items as they are.
  goalData = goal;
  if (!goal) return;
  const LocalizationManager* manager = LocalizationManager::Instance();
  if (engine::Text* title = activeGoalTitle.Get()) {
    // The goal type doubles as the localization key. The order of the arguments must match the
    // placeholders of that key's text.
    std::string value;
    const std::string count = Number(goal->count);
    if (!manager) {
      value = goal->type;
    } else if (goal->type == "PopSpecificRederer") {
      // Here the count comes before the name; the two other specific types pass the name first.
      value = manager->FormatWith(goal->type, count, Text(PombleTypeEnumUtil::AsString(goal->pombleType)));
    } else if (goal->type == "UseSpecificVireze") {
      value = manager->FormatWith(goal->type, Text(VirezeTypeEnumUtil::AsString(goal->virezeType)), count);
    } else if (goal->type == "ActivateSpecificPowerup") {
      value = manager->FormatWith(goal->type, Text(PowerupsEnumUtil::AsString(goal->powerupType)), count);
    } else {
      value = manager->FormatWith(goal->type, count);
    }
    title->SetText(value);
  }
  // A goal at 3 of 12 fills the bar to 0.25. A target of zero shows a full bar and avoids the
  // division.
  if (engine::Image* bar = activeGoalFillbar.Get())
    bar->SetFillAmount(goal->count != 0 ? static_cast<float>(goal->currentCount) / static_cast<float>(goal->count)
                                        : 1.0f);
  if (engine::Text* text = activeGoalCount.Get()) text->SetText(Number(goal->currentCount) + "/" + Number(goal->count));
  // A goal without a reward gives an empty package, and the calls below then create nothing. Their
  // order is the order in which the items are added to the group. They only add items and remove
  // none, which matters if a widget is given a second goal.
  const RewardPackage package(goal->reward ? goal->reward->rewards : std::vector<RewardData>{}, goal->seed);
  SetVirezeMoneyReward(package);
  SetPombletoniumReward(package);
  SetLivesReward(package);
  SetPowerUpReward(package);
  SetRederertonesReward(package);
  if (engine::Image* large = activeGoalLargeIcon.Get())
    ResourceLoader::LoadSpriteAsync("Sprites/UI/GoalIcons/" + GetSpriteName(goal->goalId) + ".png", large, false);
}

void GoalObject::SetActive(bool selectable) {
  ShowOnly(activeGoalContainer.Get());
  // At 7 of 10 the goal is not done: with selectable false, the remove button and the bar show. At
  // 10 of 10 the collect button and the tick replace them. The select button follows selectable
  // alone, so it can appear beside the collect button. Without a goal, done is false.
  const bool done = goalData && goalData->currentCount >= goalData->count;
  SetShown(activeGoalSelectButton.Get(), selectable);
  SetShown(activeGoalCollectButton.Get(), done);
  SetShown(activeGoalCollectTick.Get(), done);
  SetShown(activeGoalRemoveButton.Get(), !selectable && !done);
  SetShown(activeGoalFillbarContainer.Get(), !selectable && !done);
}

void GoalObject::SetLocked() {
  ShowOnly(lockedGoalContainer.Get());
  // Only slots 1 and 2 name a scene to unlock. Any other index still shows the locked container
  // but keeps the text it has.
  const char* scene = index == 1 ? "ParkPath" : index == 2 ? "OnTheBeach" : nullptr;
  engine::Text* text = lockedGoalText.Get();
  if (!scene || !text) return;
  const LocalizationManager* manager = LocalizationManager::Instance();
  text->SetText(manager ? manager->FormatWith("LockedGoal", manager->GetText(scene)) : std::string("LockedGoal"));
}

void GoalObject::SetTimer(std::int64_t ticksRemaining) {
  ShowOnly(timerGoalContainer.Get());
  UpdateTimer(ticksRemaining);
}

void GoalObject::UpdateTimer(std::int64_t ticksRemaining) {
  std::string value = TimeUtils::TicksToDisplayTime(ticksRemaining);
  // The formatted text is compared, not the ticks, so repeated calls that give the same display
  // leave the text widget alone.
  if (value == shownTimer_) return;
  shownTimer_ = std::move(value);
  if (engine::Text* text = timerGoalTimerText.Get()) {
    text->SetText(shownTimer_);
    // Counts real writes only: neither an unchanged value nor a missing text widget raises it.
    ++timerWrites;
  }
}

void GoalObject::SetAvailable() { ShowOnly(readyGoalContainer.Get()); }

void GoalObject::RemoveGoal() { Forward(onRemoveGoal, index); }
void GoalObject::CollectGoal() { Forward(onCollectGoal, index); }
void GoalObject::SelectGoal() {
  // The sound comes before the callback, so nothing is left to run once the callback may have
  // destroyed this widget.
  Sound::Play(Sound::Fx::Select, engine::Vector3::zero(), 1.0f, false, 0.0f, -1, 0);
  Forward(onSelectGoal, index);
}
void GoalObject::ShowNewGoals() { Forward(onShowNewGoalsPopup, index); }

void GoalObject::SetVirezeMoneyReward(const RewardPackage& package) {
  // A currency gets an item only when its amount is positive, so zero never appears as a reward.
  if (package.virezeMoney > 0) CreateReward(package.virezeMoney, "Sprites/UI/CurrencyLarge/VirezeMoneyLarge.png");
}
void GoalObject::SetPombletoniumReward(const RewardPackage& package) {
  if (package.pombletonium > 0)
    CreateReward(package.pombletonium, "Sprites/UI/CurrencyLarge/PombletoniumIconLarge.png");
}
void GoalObject::SetLivesReward(const RewardPackage& package) {
  if (package.lives > 0) CreateReward(package.lives, "Sprites/UI/CurrencyLarge/LivesIconLarge.png");
}
void GoalObject::SetPowerUpReward(const RewardPackage& package) {
  // Each powerup type in the package gets its own item, with no check on the count. A type without
  // a sprite key still gets its item and number, with an empty key for the icon.
  for (const auto& [type, count] : package.powerups)
    CreateReward(count, PowerupSpriteLoader::GetPowerupSpriteKey(type, true).value_or(std::string()));
}
void GoalObject::SetRederertonesReward(const RewardPackage& package) {
  if (package.pomblestones > 0)
    CreateReward(package.pomblestones, "Sprites/UI/CurrencyLarge/RederertoneIconLarge.png");
}

void GoalObject::CreateReward(int rewardCount, const std::string& key) {
  engine::GameObject* prefab = rewardPrefab.Get();
  engine::Transform* under = rewardsContainer.Get();
  if (!prefab || !under) return;
  engine::GameObject* item = engine::Instantiate(prefab, under);
  // The template was hidden in Init, so its copy has to be switched on.
  item->SetActive(true);
  if (auto* count = FindUtil::Child<engine::Text>(item->transform(), "Count", true))
    count->SetText(std::to_string(rewardCount));
  // The count and the icon are independent: a template lacking one still shows the other.
  if (auto* icon = FindUtil::Child<engine::Image>(item->transform(), "Icon", true))
    ResourceLoader::LoadSpriteAsync(key, icon, false);
}

// Builds the icon's file name from the first two ':'-separated parts of the id.
// "UseSpecificVireze:Abc:5" gives "UseAbc", and "PopSpecificRederer:Abc:20" gives "PopAbcRederer".
// For any other first part, that part alone is the name.
std::string GoalObject::GetSpriteName(const std::string& goalId) {
  const std::size_t colon = goalId.find(':');
  // Without a colon the position is npos, and substr then returns the whole id.
  const std::string first = goalId.substr(0, colon);
  std::string second;
  if (colon != std::string::npos) {
    second = goalId.substr(colon + 1);
    // Cuts off whatever follows a second colon, so a trailing count does not reach the file name.
    second = second.substr(0, second.find(':'));
  }
  if (first == "PopSpecificRederer") return "Pop" + second + "Rederer";
  if (first == "UseSpecificVireze") return "Use" + second;
  if (first == "ActivateSpecificPowerup") return "Activate" + second;
  return first;
}

}  // namespace Quorbit
