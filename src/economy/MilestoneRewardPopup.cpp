/*
 * Offers a team milestone and pays it when the player closes the popup. Reveal awaits the team's
 * scores, draws the bar and stores the offer in rewardPackage; Close takes the offer out, checks
 * it against the profile and pays it; Dismiss drops it. SetPlayer must come before Reveal, which
 * does nothing without a player. During the wait the popup may be dismissed, destroyed or given
 * another player, so Reveal checks for each before it shows anything.
 */
#include "src/economy/MilestoneRewardPopup.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/backend/settings/GameEvents.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/shell/hud/EventRewardEntry.h"
#include "src/foundation/FindUtil.h"
#include "src/player/EventTeam.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/services/analytics/AnalyticsManager.h"
#include "src/shell/hud/SceneRewardAnimationHandler.h"
#include "src/shell/views/UiUtil.h"

namespace Quorbit {

// Index 0 binds "Fill1", index 1 "Fill2" and so on; without a layout the references stay null.
std::array<engine::Ref<engine::Image>, TeamGoalRules::kBarParts> BindMilestoneFills(engine::Transform* milestones) {
  std::array<engine::Ref<engine::Image>, TeamGoalRules::kBarParts> parts;
  if (!milestones) return parts;
  for (std::size_t i = 0; i < parts.size(); ++i)
    parts[i] = FindUtil::Child<engine::Image>(milestones, "Fill" + std::to_string(i + 1), true);
  return parts;
}

// The pointers are a snapshot: use them at once, since an image may be destroyed later.
std::array<engine::Image*, TeamGoalRules::kBarParts> Raw(
    const std::array<engine::Ref<engine::Image>, TeamGoalRules::kBarParts>& parts) {
  std::array<engine::Image*, TeamGoalRules::kBarParts> raw{};
  for (std::size_t i = 0; i < parts.size(); ++i) raw[i] = parts[i].Get();
  return raw;
}

MilestoneRewardPopup::MilestoneRewardPopup() = default;
MilestoneRewardPopup::~MilestoneRewardPopup() = default;

void MilestoneRewardPopup::Init(engine::Transform* container, SceneRewardAnimationHandler* animator,
                                std::function<void()> closed) {
  rewardAnimator = animator;
  onClose = std::move(closed);
  if (!container) return;
  panel = container->gameObject();
  // A button may outlive the popup. The weak pointer expires together with alive_, so a late tap
  // does not reach a destroyed object.
  std::weak_ptr<const int> life = alive_;
  for (const char* name : {"CloseBg", "CloseButton", "ConfirmButton"})
    UiUtil::AttachClick(container, name, [this, life] {
      if (!life.expired()) Close();
    });
  milestoneReward = FindUtil::Child<EventRewardEntry>(container, "RewardItems", true);
  if (EventRewardEntry* entry = milestoneReward.Get()) entry->Init();
  eventTitle = FindUtil::Child<engine::Text>(container, "EventTitle", true);
  milestoneIcon = FindUtil::Child<engine::Image>(container, "EventIcon", true);
  if (engine::Transform* milestones = FindUtil::Child(container, "Milestones", true)) {
    milestoneCount = FindUtil::Child<engine::Text>(milestones, "Count", true);
    milestoneFillbars = BindMilestoneFills(milestones);
  }
  panel->SetActive(false);
}

bool MilestoneRewardPopup::IsOpen() const {
  engine::GameObject* go = panel.Get();
  return go && go->activeInHierarchy();
}

void MilestoneRewardPopup::SetTitle(const std::string& goalType) {
  if (engine::Text* text = eventTitle.Get()) text->SetText(TeamGoalRules::Title(goalType));
}

void MilestoneRewardPopup::GetMilestoneSprite(const std::string& goalType) {
  TeamGoalRules::SetIcon(goalType, milestoneIcon.Get());
}

// Returns -1 without a player. The index comes from the team total in the profile, which is why
// Reveal updates the team's scores before it asks.
std::int32_t MilestoneRewardPopup::CheckTeamMilestoneProgress(const TeamGoalFlavour& metadata) const {
  if (!player) return -1;
  return TeamGoalRules::ProgressIndex(metadata.milestoneCounts, TeamGoalRules::TeamTotal(player->Data()));
}

engine::Task<> MilestoneRewardPopup::Reveal(std::shared_ptr<const TeamGoal> event, std::int32_t rewardLevel) {
  // One offer at a time: a second reveal while one is read or shown would hide the first reward.
  if (!event || !player || revealing_ || rewardPackage) co_return;
  const auto sku = SkuSettings::Instance();
  const TeamGoalFlavour* found = sku ? sku->gameEvents.GetTeamGoalMetadata(event->metadata.flavor) : nullptr;
  if (!found) {
    engine::Debug::LogWarning("Milestone popup: the team event \"" + event->id + "\" names no known flavour");
    co_return;
  }
  const TeamGoalFlavour flavour = *found;  // the settings may be replaced while the scores load
  const std::shared_ptr<EventTeam> team = player->EventTeam();
  if (!team) co_return;
  // Keeps this player alive across the wait and lets the check afterwards notice a replacement.
  const std::shared_ptr<RuzavevArededUdedur> held = player;
  std::weak_ptr<const int> life = alive_;
  const int generation = generation_;
  revealing_ = true;
  std::vector<EventTeam::TeamScore> scores;
  try {
    auto loading = team->LoadTeamScores();  // named first: see Task.h
    scores = co_await loading;
  } catch (const std::exception& e) {
    // Cleared so that a later refresh can try again; nothing has been shown or claimed yet.
    if (!life.expired()) revealing_ = false;
    engine::Debug::LogException(e);
    co_return;
  }
  // The life check comes first, before any member is read. A dismissed reveal leaves here without
  // clearing revealing_, which a newer reveal may have set.
  if (life.expired() || generation != generation_) co_return;
  revealing_ = false;
  // The player or the membership may have changed meanwhile: these scores are that team's only.
  if (player != held || held->EventTeam() != team) co_return;
  held->UpdateEventTeam(scores);

  GetMilestoneSprite(flavour.goalType);
  SetTitle(flavour.goalType);
  std::int64_t sum = 0;
  for (const auto& row : scores) sum += row.score;
  if (engine::Text* text = milestoneCount.Get())
    text->SetText(TeamGoalRules::GroupedNumber(sum) + "/" + TeamGoalRules::GroupedNumber(TeamGoalRules::LastCount(flavour)));
  // Only the analytics call uses this index; the milestone on offer is rewardLevel.
  const std::int32_t m = CheckTeamMilestoneProgress(flavour);
  TeamGoalRules::DrawBar(Raw(milestoneFillbars), flavour.milestoneCounts, TeamGoalRules::TeamTotal(held->Data()));
  // Stands in for a level outside the flavour's list, so nothing is read past its end. It is
  // static because `rewards` is a reference to it.
  static const std::vector<RewardData> kNone;
  const std::vector<RewardData>& rewards =
      rewardLevel >= 0 && static_cast<std::size_t>(rewardLevel) < flavour.milestoneRewards.size()
          ? flavour.milestoneRewards[static_cast<std::size_t>(rewardLevel)]
          : kNone;
  if (EventRewardEntry* entry = milestoneReward.Get()) entry->SetRewards(nullptr, rewards, false);
  // From here the offer can be paid, and another reveal is refused until this one is taken or
  // dismissed.
  rewardPackage.emplace(rewards, -1);
  shownLevel_ = rewardLevel;
  shownEventId_ = event->id;
  if (engine::GameObject* go = panel.Get()) go->SetActive(true);
  AnalyticsManager::MilestoneComplete(event->metadata.flavor, m, false);
}

// The panel is hidden in any case; without an offer or a player nothing is paid and onClose is not
// called.
void MilestoneRewardPopup::Close() {
  if (engine::GameObject* go = panel.Get()) go->SetActive(false);
  // Taken first: the animations, the save or onClose may close or reveal again.
  if (!rewardPackage || !player) return;
  auto package = std::make_shared<const RewardPackage>(std::move(*rewardPackage));
  // Moving the value out leaves the optional engaged; only this reset marks the offer as taken.
  rewardPackage.reset();
  // Keeps the profile behind `data` alive, as the calls below may replace the player.
  const std::shared_ptr<RuzavevArededUdedur> held = player;
  PlayerProfileData& data = held->Data();
  // The claim belongs to the shown event: once its membership is gone (the event ended and the
  // hub paid what was due) or the milestone is claimed, this offer pays nothing.
  const bool due = data.currentTeamEvent && data.currentTeamEvent->eventId == shownEventId_ &&
                   data.claimedTeamGoalMilestoneReward < shownLevel_;
  // With milestone 1 claimed and 2 shown, 1 < 2 pays and stores 2; offering 2 once more then
  // fails, since 2 < 2 is false.
  if (!due) {
    engine::Debug::LogWarning("Milestone popup: milestone " + std::to_string(shownLevel_) + " of \"" + shownEventId_ +
                              "\" was paid or ended meanwhile; not paid again");
  } else {
    // The claim and the award both reach the profile before Save, so one write holds the two.
    data.claimedTeamGoalMilestoneReward = shownLevel_;
    data.AwardReward(package.get(), "teamgoals_milestone");
    if (rewardAnimator) rewardAnimator->PlayRewardAnimations(package);
    held->Save();
  }
  if (onClose) {
    const std::function<void()> closed = onClose;  // the callback may destroy this popup
    closed();
  }
}

void MilestoneRewardPopup::Dismiss() {
  // A reveal still waiting for its scores compares its own copy with this number and gives up.
  ++generation_;
  // Lets the next visit start a reveal without waiting for the old score read to end.
  revealing_ = false;
  rewardPackage.reset();
  if (engine::GameObject* go = panel.Get()) go->SetActive(false);
}

bool MilestoneRewardPopup::OnGoBack() {
  if (!IsOpen()) return false;
  Close();
  return true;
}

}  // namespace Quorbit
