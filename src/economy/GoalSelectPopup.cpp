/*
 * Draws up to three candidate goals from the configured templates and, when one is clicked, copies
 * it into the player's selected slot. Reveal fills currentGoals column by column, and CheckGoal
 * reads that half-filled list while the next column is drawn, so the order of the loop matters.
 * The position in currentGoals is the column number a widget's click hands back to SelectGoal.
 * SelectGoal advances the index the seeds start from, then calls the close callback. SetPlayer
 * must come before Reveal, and SetIndex before a click.
 */
#include "src/economy/GoalSelectPopup.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/Transform.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/foundation/FindUtil.h"
#include "src/foundation/WeightedGroup.h"
#include "src/model/AchievableEvent.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/goals/GoalFactory.h"
#include "src/services/analytics/AnalyticsManager.h"
#include "src/shell/views/UiUtil.h"

namespace Quorbit {

namespace {

// Indexed by column, and compared as exact text with a template's rewardType.
constexpr const char* kColumnLengths[] = {"Short", "Medium", "Long"};

// Analytics text such as "A:5|B:2", one type and amount per reward; empty for a goal without a
// reward.
std::string RewardText(const AchievableEvent& goal) {
  std::string out;
  if (!goal.reward) return out;
  for (const RewardData& reward : goal.reward->rewards) {
    if (!out.empty()) out += "|";
    out += reward.rewardType + ":" + std::to_string(reward.rewardAmount);
  }
  return out;
}

std::string GoalText(const AchievableEvent* goal) {
  return goal ? goal->goalId + ":" + std::to_string(goal->count) : std::string();
}

}  // namespace

// Walks from the last child to the first, so a removal cannot shift the ones still to visit.
// Hiding comes first because a destroyed child stays in the container until the frame ends and
// would show beside its replacements.
void ClearChildren(engine::Transform* container) {
  if (!container) return;
  for (int i = container->childCount() - 1; i >= 0; --i) {
    engine::GameObject* child = container->GetChild(i)->gameObject();
    child->SetActive(false);
    engine::Destroy(child);
  }
}

GoalSelectPopup::GoalSelectPopup() = default;
GoalSelectPopup::~GoalSelectPopup() = default;

void GoalSelectPopup::Init(engine::Transform* container, std::function<void()> closed) {
  onClosePopup = std::move(closed);
  currentGoals.clear();
  if (!container) return;
  root = container->gameObject();
  std::weak_ptr<const int> life = alive_;
  // The buttons can outlive the popup, so the weak token is tested before any member is touched.
  // The callback runs from a copy, which stays valid if the call replaces onClosePopup.
  auto close = [this, life] {
    if (life.expired() || !onClosePopup) return;
    const std::function<void()> copy = onClosePopup;
    copy();
  };
  UiUtil::AttachClick(container, "CloseBg", close);
  UiUtil::AttachClick(container, "CloseButton", close);
  goalContainer = FindUtil::Child(container, "GoalGroup", true);
  if (engine::Transform* group = goalContainer.Get())
    if (engine::Transform* prefab = FindUtil::Child(group, "GoalItem", true)) {
      goalPrefab = prefab->gameObject();
      // Moved out of the group, because ClearChildren empties the group on each Reveal and would
      // destroy the template with it.
      prefab->SetParent(container, false);
      prefab->gameObject()->SetActive(false);
    }
}

// Splits goalType at its colons: "A:B:C" gives the word "A" and the argument "B", and a plain "A"
// gives an empty argument. The word serves the duplicate test, the argument the test of what the
// player has met.
bool GoalSelectPopup::CheckGoal(const Goal& goal, int i) const {
  const std::size_t colon = goal.goalType.find(':');
  const std::string word = goal.goalType.substr(0, colon);
  std::string argument = colon == std::string::npos ? std::string() : goal.goalType.substr(colon + 1);
  argument = argument.substr(0, argument.find(':'));
  for (const auto& candidate : currentGoals)
    if (candidate && candidate->type == word) return false;
  if (i < 0 || i > 2 || goal.rewardType != kColumnLengths[i]) return false;
  // A goal string the goal factory cannot make would leave the column without a goal.
  try {
    // A trial build whose result is thrown away; the seed 0 here has no effect on the goal Reveal
    // builds later.
    if (!GetGoal(goal.goalType, goal.goalCount, std::nullopt, 0)) return false;
  } catch (const std::exception&) {
    return false;
  }
  if (!player) return false;
  const PlayerProfileData& data = player->Data();
  if (word == "UseSpecificVireze" || word == "PopSpecificRederer" || word == "ActivateSpecificPowerup")
    return data.HasSeenDedorezizizaEntry(argument);
  if (word == "PopRegenRederer") return data.HasSeenDedorezizizaEntry("Regrow");
  if (word == "PopCamoRederer") return data.HasSeenDedorezizizaEntry("Camo");
  return true;
}

void GoalSelectPopup::Reveal() {
  ClearChildren(goalContainer.Get());
  currentGoals.clear();
  widgets.clear();
  if (!player) return;
  const auto sku = SkuSettings::Instance();
  const std::int32_t base = player->Data().claimedGoalsIndex;
  std::weak_ptr<const int> life = alive_;
  for (int i = 0; i < 3; ++i) {
    // Added as unsigned, since signed overflow would be undefined. A base of 41 gives the columns
    // the seeds 41, 42 and 43.
    const std::int32_t seed = static_cast<std::int32_t>(static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(i));
    WeightedGroup<const Goal*> group;
    group.SetSeed(seed);
    if (sku)
      for (const Goal& goal : sku->goalData.goals)
        if (CheckGoal(goal, i)) group.Add(&goal, goal.weighting);
    std::unique_ptr<AchievableEvent> candidate;
    if (const Goal* drawn = group.Count() > 0 ? group.GetRandom() : nullptr) {
      try {
        candidate = BuildGoal(*drawn, seed);
      } catch (const std::exception& e) {
        engine::Debug::LogException(e);
      }
    }
    // Pushed even when null, so that later candidates keep their column number as index. The
    // widget's pointer stays good when the vector grows, because the goal itself lives on the
    // heap.
    currentGoals.push_back(std::move(candidate));
    const AchievableEvent* shown = currentGoals.back().get();
    engine::GameObject* prefab = goalPrefab.Get();
    engine::Transform* under = goalContainer.Get();
    if (!shown || !prefab || !under) continue;
    engine::GameObject* item = engine::Instantiate(prefab, under);
    item->transform()->SetLocalScale(engine::Vector3::one());
    item->SetActive(true);
    auto widget = std::make_unique<GoalObject>();
    widget->Init(item->transform(), i, nullptr,
                 [this, life](int column) {
                   if (!life.expired()) SelectGoal(column);
                 },
                 nullptr, nullptr);
    widget->SetGoalData(shown);
    widget->SetActive(true);
    widgets.push_back(std::move(widget));
  }
}

void GoalSelectPopup::SelectGoal(int index) {
  if (!player || index < 0 || static_cast<std::size_t>(index) >= currentGoals.size() || !currentGoals[index]) return;
  if (selectedIndex < 0 || selectedIndex > 2) return;
  PlayerProfileData& data = player->Data();
  const auto slot = static_cast<std::size_t>(selectedIndex);
  const std::string chosen = GoalText(currentGoals[index].get());
  const std::string chosenReward = RewardText(*currentGoals[index]);
  std::vector<const AchievableEvent*> others;
  // Collects the columns not chosen, in order: choosing 1 reports 0 and 2 as missed. An empty
  // column is reported as empty text.
  for (std::size_t c = 0; c < currentGoals.size(); ++c)
    if (static_cast<int>(c) != index) others.push_back(currentGoals[c].get());
  std::string missed[2], missedReward[2];
  for (std::size_t k = 0; k < others.size() && k < 2; ++k) {
    missed[k] = GoalText(others[k]);
    missedReward[k] = others[k] ? RewardText(*others[k]) : std::string();
  }
  // The slot gets its own copy; the candidate stays here, where its widget still points to it.
  data.dailyGoals[slot] = currentGoals[index]->Clone();
  data.previousGoalProgress[slot] = 0.0f;
  // Wrapped below the largest seed the three columns add to.
  const std::int64_t next = static_cast<std::int64_t>(data.claimedGoalsIndex) + 3;
  // Steps by three because this draw used three seeds: a base of 10 used 10 to 12, and the next
  // starts at 13. Near the top, 2147483635 becomes 2147483638 and wraps to 1.
  data.claimedGoalsIndex = static_cast<std::int32_t>(next >= kClaimedIndexWrap ? next - kClaimedIndexWrap : next);
  AnalyticsManager::ChooseGoal(index, chosen, chosenReward, missed[0], missedReward[0], missed[1], missedReward[1]);
  if (onClosePopup) {
    const std::function<void()> copy = onClosePopup;  // the close rebuilds and may reveal again
    copy();
  }
}

}  // namespace Quorbit
