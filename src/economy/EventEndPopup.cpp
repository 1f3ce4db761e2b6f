/*
 * Shows the result of a finished team event and passes its rewards to the reward animator. Init
 * binds the layout and hides the panel; Reveal fills in the title, milestones and rank, keeps the
 * rewards in rewardPackage, then clears the event from the player and saves. Close hides the panel
 * and plays the kept rewards. When the event cannot be shown, Reveal calls Close itself, so the
 * rewards take the same path either way.
 */
#include "src/economy/EventEndPopup.h"

#include <utility>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/backend/settings/GameEvents.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/shell/hud/EventRewardEntry.h"
#include "src/economy/MilestoneRewardPopup.h"
#include "src/foundation/FindUtil.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/services/analytics/AnalyticsManager.h"
#include "src/shell/hud/SceneRewardAnimationHandler.h"
#include "src/shell/views/UiUtil.h"

namespace Quorbit {

EventEndPopup::EventEndPopup() = default;
EventEndPopup::~EventEndPopup() = default;

void EventEndPopup::Init(engine::Transform* container, SceneRewardAnimationHandler* animator) {
  rewardAnimator = animator;
  // A second call replaces the animator but binds nothing again, so the close buttons do not
  // collect duplicate handlers.
  if (!container || panel) return;
  panel = container->gameObject();
  std::weak_ptr<const int> life = alive_;
  for (const char* name : {"CloseBg", "CloseButton", "ConfirmButton"})
    UiUtil::AttachClick(container, name, [this, life] {
      if (!life.expired()) Close();
    });
  rewardEntry = FindUtil::Child<EventRewardEntry>(container, "RewardItems", true);
  if (EventRewardEntry* entry = rewardEntry.Get()) entry->Init();
  eventTitle = FindUtil::Child<engine::Text>(container, "EventTitle", true);
  goalIcon = FindUtil::Child<engine::Image>(container, "EventIcon", true);
  if (engine::Transform* milestones = FindUtil::Child(container, "Milestones", true)) {
    milestoneIcon = FindUtil::Child<engine::Image>(milestones, "EventIcon", true);
    milestoneCount = FindUtil::Child<engine::Text>(milestones, "Count", true);
    milestoneFillbars = BindMilestoneFills(milestones);
  }
  rank = FindUtil::Child<engine::Text>(container, "Rank", true);
  panel->SetActive(false);
}

bool EventEndPopup::IsOpen() const {
  engine::GameObject* go = panel.Get();
  return go && go->activeInHierarchy();
}

void EventEndPopup::SetTitle(const std::string& goalType) {
  if (engine::Text* text = eventTitle.Get()) text->SetText(TeamGoalRules::Title(goalType));
}

void EventEndPopup::GetMilestoneSprite(const std::string& goalType) {
  TeamGoalRules::SetIcon(goalType, goalIcon.Get());
  TeamGoalRules::SetIcon(goalType, milestoneIcon.Get());
}

// Returns -1 when there is no player. Reveal starts from the same value for an unknown flavour,
// and that number goes to the analytics call.
std::int32_t EventEndPopup::CheckTeamGoalMilestone(const TeamGoalFlavour& metadata) const {
  if (!player) return -1;
  return TeamGoalRules::ProgressIndex(metadata.milestoneCounts, TeamGoalRules::TeamTotal(player->Data()));
}

void EventEndPopup::Reveal(const TeamGoal& event, const std::string& leaderboardRank,
                           const std::vector<RewardData>& rewards) {
  if (!player) return;
  // A second owner, so the player stays alive to the end of this method even if the member is
  // replaced by something called on the way.
  const std::shared_ptr<RuzavevArededUdedur> held = player;
  const auto sku = SkuSettings::Instance();
  const TeamGoalFlavour* flavour = sku ? sku->gameEvents.GetTeamGoalMetadata(event.metadata.flavor) : nullptr;
  std::int32_t m = -1;
  if (flavour) {
    SetTitle(flavour->goalType);
    // Total and milestone are read before ClearEventTeam below, while the event's data is still in
    // place.
    const std::int64_t total = TeamGoalRules::TeamTotal(held->Data());
    if (engine::Text* text = milestoneCount.Get())
      text->SetText(TeamGoalRules::GroupedNumber(total) + "/" +
                    TeamGoalRules::GroupedNumber(TeamGoalRules::LastCount(*flavour)));
    m = CheckTeamGoalMilestone(*flavour);
    TeamGoalRules::DrawBar(Raw(milestoneFillbars), flavour->milestoneCounts, total);
  } else {
    engine::Debug::LogWarning("Event end popup: the team event \"" + event.id + "\" names no known flavour");
  }
  if (engine::Text* text = rank.Get()) text->SetText(leaderboardRank);
  if (EventRewardEntry* entry = rewardEntry.Get()) entry->SetRewards(nullptr, rewards, false);
  const bool shown = flavour && panel;
  if (shown) panel->SetActive(true);
  // Stored before the closing test below, because Close plays whatever rewardPackage holds and
  // does nothing more when it is empty.
  rewardPackage.emplace(rewards, -1);
  // The event is settled whether or not it could be shown: it must never pay twice.
  held->ClearEventTeam();
  if (flavour) GetMilestoneSprite(flavour->goalType);
  held->Save();
  AnalyticsManager::MilestoneComplete(event.metadata.flavor, m, false);
  // Without a panel the rewards are still shown being paid.
  if (!shown) Close();
}

void EventEndPopup::Close() {
  if (engine::GameObject* go = panel.Get()) go->SetActive(false);
  if (!rewardPackage) return;
  auto package = std::make_shared<const RewardPackage>(std::move(*rewardPackage));
  // Moving from an optional leaves it engaged, so the reset is needed to make a second Close stop
  // at the test above. It also comes before the animator is called, so a nested Close finds
  // nothing left to play.
  rewardPackage.reset();
  if (rewardAnimator) rewardAnimator->PlayRewardAnimations(package);
}

// Hides the panel without playing anything; rewardPackage is kept and a later Close still plays
// it.
void EventEndPopup::Hide() {
  if (engine::GameObject* go = panel.Get()) go->SetActive(false);
}

bool EventEndPopup::OnGoBack() {
  if (!IsOpen()) return false;
  Close();
  return true;
}

void RegisterEventEndPopup() {
  HubParts::Register("EventEndPopup", [] { return std::make_unique<EventEndPopup>(); });
}

}  // namespace Quorbit
