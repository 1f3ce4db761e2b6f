/*
 * Runs the team event screen: a leaderboard, a milestone bar, a countdown and offers of milestone
 * rewards. Construct binds the widgets, Reveal picks the active event and starts Refresh, and
 * Refresh loads the team's scores, stores them on the player and redraws. Callbacks and Refresh
 * test a weak copy of alive_, which expires with the screen, and the refreshes_ counter makes an
 * older refresh stop when a newer one starts. Scores must be stored before the bar and the offers
 * are worked out, since both read the profile.
 */
#include "src/economy/TeamGoals.h"

#include <exception>
#include <utility>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/render/Sprite.h"
#include "src/assets/ResourceLoader.h"
#include "src/backend/endpoints/Api.h"
#include "src/backend/settings/GameEvents.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/shell/hud/EventRewardEntry.h"
#include "src/foundation/FindUtil.h"
#include "src/foundation/TimeUtil.h"
#include "src/foundation/TimeUtils.h"
#include "src/localization/LocalizationManager.h"
#include "src/player/EventTeam.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/PopInput.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/shell/views/UiUtil.h"
#include "src/model/ThemeList.h"

namespace Quorbit {

namespace {

// Follows the game's language, unlike TeamGoalRules::GroupedNumber with its fixed commas.
std::string Number(std::int64_t value) {
  const LocalizationManager* manager = LocalizationManager::Instance();
  return manager ? manager->FormatLong(value, "N0") : std::to_string(value);
}

// The order in which the group yields its rows decides which tier or milestone each one shows
// later.
std::vector<engine::Ref<EventRewardEntry>> RowsOf(engine::Transform* group) {
  std::vector<engine::Ref<EventRewardEntry>> rows;
  if (!group) return rows;
  for (EventRewardEntry* entry : group->gameObject()->GetComponentsInChildren<EventRewardEntry>(true)) {
    entry->Init();
    rows.emplace_back(entry);
  }
  return rows;
}

}  // namespace

TeamGoals::TeamGoals() : SceneScreen("Events") {}
// The destructor body runs before the members are destroyed, so a callback fired while they go
// down already finds the token expired.
TeamGoals::~TeamGoals() { alive_.reset(); }

engine::Task<> TeamGoals::Construct(engine::Transform* container) {
  auto loading = SceneScreen::Construct(container);  // named first: see Task.h
  co_await loading;
  engine::GameObject* rootObject = Root();
  if (!rootObject) co_return;
  engine::Transform* root = rootObject->transform();
  std::weak_ptr<const int> life = alive_;
  // Wraps a method as a click or popup callback. The weak token is tested before the screen is
  // touched, so a callback that outlives the screen does nothing.
  auto guarded = [this, life](void (TeamGoals::*action)()) {
    return [this, life, action] {
      if (!life.expired()) (this->*action)();
    };
  };
  hudBar = std::make_unique<HudBar>();
  hudBar->Init(FindUtil::Child(root, "TopHud", true));
  eventTitle = FindUtil::Child<engine::Text>(root, "EventTitle", true);
  if (engine::Transform* endsIn = FindUtil::Child(root, "EndsIn", true))
    eventTimer = FindUtil::Child<engine::Text>(endsIn, "Timer", true);
  if (engine::Transform* panelBg = FindUtil::Child(root, "PanelBg", true))
    bgImage = FindUtil::Child<engine::Image>(panelBg, "Image", true);
  rewardsPopupButton = UiUtil::AttachClick(root, "RewardsButton", guarded(&TeamGoals::ShowRewardsPopup));
  // One move home: the layout's second home handler is not bound, so the icon callback is
  // removed and the navigation asked once.
  UiUtil::AttachClick(root, "HomeButton", guarded(&TeamGoals::OnHomeClicked));
  // Written out because guarded takes methods returning void, while Refresh returns a task.
  UiUtil::AttachClick(root, "RefreshButton", [this, life] {
    if (!life.expired()) Refresh().Forget();
  });
  leaderboard = FindUtil::Child(root, "LeaderboardGroup", true);
  // Rows follow the layout order of the children, so child 0 shows the first score.
  leaderboardEntries.clear();
  if (engine::Transform* board = leaderboard.Get())
    for (int i = 0; i < board->childCount(); ++i) {
      leaderboardEntries.emplace_back();
      leaderboardEntries.back().Init(board->GetChild(i));
    }
  if (engine::Transform* milestones = FindUtil::Child(root, "Milestones", true)) {
    milestoneIcon = FindUtil::Child<engine::Image>(milestones, "EventIcon", true);
    milestoneGoal = FindUtil::Child<engine::Text>(milestones, "Count", true);
    milestoneFillbars = BindMilestoneFills(milestones);
  }
  if (engine::Transform* popup = FindUtil::Child(root, "RewardsPopup", true)) {
    rewardsPopup = popup->gameObject();
    UiUtil::AttachClick(popup, "CloseButton", guarded(&TeamGoals::HideRewardsPopup));
    UiUtil::AttachClick(popup, "CloseBg", guarded(&TeamGoals::HideRewardsPopup));
    milestoneRewards = RowsOf(FindUtil::Child(popup, "MilestoneRewardsGroup", true));
    rankRewards = RowsOf(FindUtil::Child(popup, "RankRewardsGroup", true));
    popup->gameObject()->SetActive(false);
  }
  // The order matters: the handler receives a raw pointer to the hud bar, and the popup a raw
  // pointer to the handler, so each has to exist before the next is set up.
  sceneRewardAnimHandler = std::make_unique<SceneRewardAnimationHandler>();
  sceneRewardAnimHandler->Init(FindUtil::Child(root, "SceneRewards", true), hudBar.get());
  milestonePopup = std::make_unique<MilestoneRewardPopup>();
  milestonePopup->Init(FindUtil::Child(root, "MilestoneRewardPopup", true), sceneRewardAnimHandler.get(),
                       guarded(&TeamGoals::OfferMilestone));
  playerRank = -1;
  // A player set before construction found none of these widgets, so it is handed on again here.
  if (player) SetPlayer(playerService, player);
}

void TeamGoals::SetPlayer(PlayerService* service, std::shared_ptr<RuzavevArededUdedur> newPlayer) {
  // The argument is moved into the base call, so the lines below pass on the player member
  // instead.
  SceneScreen::SetPlayer(service, std::move(newPlayer));
  if (sceneRewardAnimHandler) sceneRewardAnimHandler->SetPlayer(player);
  if (milestonePopup) milestonePopup->SetPlayer(player);
  if (hudBar) hudBar->SetPlayer(player);
}

// Looked up anew on each call; null without an event, settings or a known flavour. The pointer is
// not for keeping: code that waits copies the flavour first, as Refresh does.
const TeamGoalFlavour* TeamGoals::ActiveFlavour() const {
  if (!activeTeamGoalEvent) return nullptr;
  const auto sku = SkuSettings::Instance();
  return sku ? sku->gameEvents.GetTeamGoalMetadata(activeTeamGoalEvent->metadata.flavor) : nullptr;
}

engine::Task<> TeamGoals::Reveal(Callback onCompleteCallback) {
  auto revealing = SceneScreen::Reveal(std::move(onCompleteCallback));  // named first: see Task.h
  co_await revealing;
  // Taken once per reveal; the countdown, the refresh and the offers work with this event until
  // the next reveal.
  activeTeamGoalEvent = SkuSettings::GetActiveEvent<TeamGoal>();
  if (sceneRewardAnimHandler) sceneRewardAnimHandler->Reveal();
  if (hudBar) hudBar->Reveal(false);
  if (RedererBallButton* button = rewardsPopupButton.Get()) button->gameObject()->SetActive(activeTeamGoalEvent != nullptr);
  // Forgetting the last text makes the next Update write the countdown afresh.
  shownTimer_.clear();
  if (activeTeamGoalEvent) {
    std::weak_ptr<const int> life = alive_;
    // Set before Refresh, which passes it to the leaderboard rows; OnHomeClicked and OnGoBack
    // clear it.
    SetSprite = [this, life](const std::string& goalType, engine::Image* icon) {
      if (!life.expired()) GetMilestoneSprite(goalType, icon);
    };
    Refresh().Forget();
  }
  // The address comes from the saved profile: only a scene the theme list holds may name a file.
  if (player && bgImage) {
    const std::string& scene = player->Data().activeScene;
    if (!ThemeList::HoldsScene(scene))
      engine::Debug::LogWarning("TeamGoals: the active scene is not one of the theme list's; no background");
    else
      ResourceLoader::LoadSpriteAsync("UiBackgroundBlurImages/" + scene + ".png", bgImage.Get(), true);
  }
}

void TeamGoals::Hide(Callback onCompleteCallback) {
  // An open offer goes unpaid; a refresh still reading scores sees the screen hidden.
  if (milestonePopup) milestonePopup->Dismiss();
  SceneScreen::Hide(std::move(onCompleteCallback));
}

void TeamGoals::Update(float deltaTime) {
  SceneScreen::Update(deltaTime);
  if (!IsRevealed()) return;
  if (PopInput::GetKeyDownOnce(engine::KeyCode::Escape)) OnGoBack();
  // The screen is checked again because OnGoBack may just have hidden it.
  if (!activeTeamGoalEvent || !IsRevealed()) return;
  std::string shown =
      TimeUtils::TicksToDisplayTime(activeTeamGoalEvent->endDate.Ticks() - TimeUtil::OnlineTime().Ticks());
  // The countdown is formatted on each update but written to the label only when its text differs
  // from the last one.
  if (shown != shownTimer_) {
    shownTimer_ = std::move(shown);
    if (engine::Text* text = eventTimer.Get()) {
      text->SetText(shownTimer_);
      ++timerWrites;
    }
  }
  if (hudBar) hudBar->Update();
}

// The end state for no matching team, no connection or unreadable scores. It also switches off the
// loading sign that Refresh turned on, so those paths can return right after it.
void TeamGoals::ShowEmptyProgress(const TeamGoalFlavour& flavour) {
  for (const auto& part : milestoneFillbars)
    if (engine::Image* image = part.Get()) image->SetFillAmount(0.0f);
  if (engine::Text* text = milestoneGoal.Get()) text->SetText("0/" + Number(TeamGoalRules::LastCount(flavour)));
  if (engine::Transform* board = leaderboard.Get()) board->gameObject()->SetActive(false);
  if (UI::instance) UI::instance->MiniLoad(false);
}

// Two waits split the work: the online check and the score read. What is needed afterwards is held
// in locals, and after each wait current() decides whether this call may still write to the
// screen.
engine::Task<> TeamGoals::Refresh() {
  const std::shared_ptr<const TeamGoal> event = activeTeamGoalEvent;
  const TeamGoalFlavour* found = ActiveFlavour();
  if (!event || !player) co_return;
  if (!found) {
    engine::Debug::LogWarning("Team event screen: the event \"" + event->id + "\" names no known flavour");
    co_return;
  }
  const TeamGoalFlavour flavour = *found;  // the settings may be replaced while this waits
  const int generation = ++refreshes_;
  const std::shared_ptr<RuzavevArededUdedur> held = player;
  std::weak_ptr<const int> life = alive_;
  // The token is tested first because the other two conditions read members of a screen that may
  // be gone. If call 4 waits while call 5 starts, refreshes_ is 5, no longer equals 4, and call 4
  // stops. A changed player stops it too.
  auto current = [&] { return !life.expired() && refreshes_ == generation && player == held; };
  if (engine::Transform* board = leaderboard.Get()) board->gameObject()->SetActive(false);
  if (UI::instance) UI::instance->MiniLoad(true);
  bool online = false;
  if (UI::instance) {
    auto checking = UI::instance->HasInternetAccess(false);  // named first: see Task.h
    online = co_await checking;
  }
  if (!current()) co_return;
  SetTitle(flavour.goalType);
  GetMilestoneSprite(flavour.goalType, milestoneIcon.Get());
  const std::shared_ptr<EventTeam> team = held->EventTeam();
  // A team kept from another event counts as no team, since its scores do not belong to this one.
  if (!team || team->EventId != event->id || !online) {
    ShowEmptyProgress(flavour);
    co_return;
  }
  std::vector<EventTeam::TeamScore> scores;
  bool failed = false;
  try {
    auto loading = team->LoadTeamScores();  // named first: see Task.h
    scores = co_await loading;
  } catch (const std::exception& e) {
    engine::Debug::LogException(e);
    failed = true;
  }
  if (!current()) co_return;
  if (!IsRevealed()) {
    // Gone while the scores were read (Home): nothing is offered behind the next screen.
    if (UI::instance) UI::instance->MiniLoad(false);
    co_return;
  }
  // Comparing the pointers catches a team that was left or replaced during the read, whose scores
  // must not be stored for the new one.
  if (failed || held->EventTeam() != team) {
    ShowEmptyProgress(flavour);
    co_return;
  }
  // Has to come before OfferMilestone and DrawBar, which take the total from the profile and not
  // from the loaded scores.
  held->UpdateEventTeam(scores);
  playerRank = -1;
  if (engine::Transform* board = leaderboard.Get()) board->gameObject()->SetActive(true);
  // The team's scores are written under the device-level id, so that is the player's row.
  const std::string self = team->Vantu ? team->Vantu->NoVantuID() : held->NoVantuID();
  for (std::size_t r = 0; r < leaderboardEntries.size(); ++r) {
    LeaderboardEntry& row = leaderboardEntries[r];
    engine::GameObject* rowObject = row.container.Get();
    // Rows without a score are hidden. Scores beyond the last row are not shown, and a player
    // among them keeps rank -1.
    if (r >= scores.size()) {
      if (rowObject) rowObject->SetActive(false);
      continue;
    }
    if (rowObject) rowObject->SetActive(true);
    // An empty own id must not match a score that has no id either.
    if (!self.empty() && scores[r].userID == self) playerRank = static_cast<int>(r);
    row.SetPlayer(scores[r], flavour.goalType, SetSprite, static_cast<int>(r), playerRank == static_cast<int>(r));
  }
  std::int64_t sum = 0;
  for (const auto& row : scores) sum += row.score;
  if (engine::Text* text = milestoneGoal.Get())
    text->SetText(Number(sum) + "/" + Number(TeamGoalRules::LastCount(flavour)));
  OfferMilestone();
  TeamGoalRules::DrawBar(Raw(milestoneFillbars), flavour.milestoneCounts, TeamGoalRules::TeamTotal(held->Data()));
  if (UI::instance) UI::instance->MiniLoad(false);
}

// Runs after a successful refresh and again through the popup's callback, so several earned
// milestones are offered one after another, lowest first.
void TeamGoals::OfferMilestone() {
  const TeamGoalFlavour* flavour = ActiveFlavour();
  if (!flavour || !milestonePopup || !activeTeamGoalEvent) return;
  // One offer at a time: the open popup's close offers the next.
  if (milestonePopup->IsOpen() || milestonePopup->IsRevealing() || milestonePopup->rewardPackage) return;
  const std::int32_t level = CheckMyMilestoneRewards(*flavour);
  if (level >= 0) milestonePopup->Reveal(activeTeamGoalEvent, level).Forget();
}

// Finds the lowest milestone that is reached and lies above the last claimed index. With counts
// 100, 300, 600, a total of 350 and claimed index 0, it returns 1; once 1 is claimed it returns
// -1, as 600 is not reached. Index 0 is open only while the stored value is below 0.
std::int32_t TeamGoals::CheckMyMilestoneRewards(const TeamGoalFlavour& metadata) const {
  if (!player) return -1;
  const PlayerProfileData& data = player->Data();
  const std::int64_t total = TeamGoalRules::TeamTotal(data);
  for (std::size_t i = 0; i < metadata.milestoneCounts.size(); ++i) {
    const auto index = static_cast<std::int32_t>(i);
    if (total >= metadata.milestoneCounts[i] && data.claimedTeamGoalMilestoneReward < index) return index;
  }
  return -1;
}

// Includes milestones already claimed, unlike CheckMyMilestoneRewards.
std::int32_t TeamGoals::CheckTeamMilestoneProgress(const TeamGoalFlavour& metadata) const {
  if (!player) return -1;
  return TeamGoalRules::ProgressIndex(metadata.milestoneCounts, TeamGoalRules::TeamTotal(player->Data()));
}

void TeamGoals::SetTitle(const std::string& goalType) {
  if (engine::Text* text = eventTitle.Get()) text->SetText(TeamGoalRules::Title(goalType));
}

void TeamGoals::GetMilestoneSprite(const std::string& goalType, engine::Image* icon) {
  TeamGoalRules::SetIcon(goalType, icon);
}

void TeamGoals::ShowRewardsPopup() {
  const TeamGoalFlavour* flavour = ActiveFlavour();
  if (!flavour) return;
  if (engine::GameObject* popup = rewardsPopup.Get()) popup->SetActive(true);
  const LocalizationManager* manager = LocalizationManager::Instance();
  static constexpr const char* kRanks[] = {"RankA", "RankB", "RankC", "RankD"};
  // Zero-based ranks map to four tiers: 0 to tier 0, 1 and 2 to tier 1, 3 to 5 to tier 2, and the
  // rest to tier 3. Rank 4 thus highlights the RankC row, while an unknown rank gives -1, which
  // matches no row.
  const int tier = playerRank < 0 ? -1 : playerRank == 0 ? 0 : playerRank <= 2 ? 1 : playerRank <= 5 ? 2 : 3;
  static const std::vector<RewardData> kNone;
  for (std::size_t k = 0; k < rankRewards.size(); ++k) {
    EventRewardEntry* row = rankRewards[k].Get();
    if (!row) continue;
    const std::string title = k < 4 ? (manager ? manager->GetText(kRanks[k]) : kRanks[k]) : std::string();
    const auto& rewards = k < flavour->leaderboardRewards.size() ? flavour->leaderboardRewards[k] : kNone;
    row->gameObject()->SetActive(k < 4 && k < flavour->leaderboardRewards.size());
    row->SetRewards(&title, rewards, static_cast<int>(k) == tier);
  }
  const auto [word, argument] = TeamGoalRules::SplitGoalType(flavour->goalType);
  const bool specific =
      word == "PopSpecificRederer" || word == "UseSpecificVireze" || word == "ActivateSpecificPowerup";
  const std::size_t rows = milestoneRewards.size();
  const std::size_t milestones = flavour->milestoneCounts.size();
  for (std::size_t position = 0; position < rows; ++position) {
    EventRewardEntry* row = milestoneRewards[position].Get();
    if (!row) continue;
    // The highest milestone fills the first row.
    const std::size_t m = rows - 1 - position;
    // With 5 rows and 3 milestones, m runs from 4 down to 0: positions 0 and 1 are hidden,
    // position 2 shows milestone 2 and position 4 shows milestone 0. With more milestones than
    // rows, the highest ones are left out.
    if (m >= milestones) {
      row->gameObject()->SetActive(false);
      continue;
    }
    row->gameObject()->SetActive(true);
    const std::string count = Number(flavour->milestoneCounts[m]);
    std::string title = word;
    // The same texts as the goal cards, with their order of arguments: the vireze and powerup
    // goals name the thing first, the pomble goal the count.
    if (manager && !specific)
      title = manager->FormatWith(word, count);
    else if (manager && word == "PopSpecificRederer")
      title = manager->FormatWith(word, count, manager->GetText(argument));
    else if (manager)
      title = manager->FormatWith(word, manager->GetText(argument), count);
    row->SetRewards(&title, m < flavour->milestoneRewards.size() ? flavour->milestoneRewards[m] : kNone, false);
  }
}

void TeamGoals::HideRewardsPopup() {
  if (engine::GameObject* popup = rewardsPopup.Get()) popup->SetActive(false);
}

void TeamGoals::OnHomeClicked() {
  SetSprite = nullptr;
  if (UI::instance) UI::instance->MoveToMainMenu();
}

// Back closes one layer at a time: the milestone popup gets the first say, then an open rewards
// popup closes, and only with neither does the screen itself go back.
void TeamGoals::OnGoBack() {
  if (milestonePopup && milestonePopup->OnGoBack()) return;
  if (engine::GameObject* popup = rewardsPopup.Get(); popup && popup->activeInHierarchy()) {
    HideRewardsPopup();
    return;
  }
  SceneScreen::OnGoBack();
  SetSprite = nullptr;
}

}  // namespace Quorbit
