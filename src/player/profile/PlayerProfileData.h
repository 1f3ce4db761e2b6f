#pragma once
// The player's whole saved game state: progress, currencies, lives, powerups, canisters,
// advertisement windows, the encyclopedia, statistics, goals, team event, tutorials, scenes and
// props, daily rewards and promotion flags; with its JSON form and the upgrades of older layouts
// (PlayerProfileDataJson.cpp, PlayerProfileDataUpgrade.cpp) and the rules that read and change it
// (PlayerProfileDataEconomy.cpp, PlayerProfileDataProgress.cpp). Operations never save.
//
// Times are ticks (100 ns since 1 January of year 1). Operations that take the current ticks use
// them; the others read the server-corrected clock (TimeUtil::OnlineTime). Sets and maps keep
// insertion order, which is also their order in the JSON form.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ordered.h"
#include "src/foundation/DateTime.h"
#include "src/model/AchievableEvent.h"
#include "src/model/PombleType.h"
#include "src/model/PowerUpType.h"
#include "src/model/ThemeList.h"
#include "src/model/VirezeType.h"
#include "src/player/PlayerPromotion.h"
#include "src/player/profile/TutorialType.h"

namespace Quorbit {

class RewardPackage;

// Text keys looked up by string_view without building a string (the per-pop counters).
struct ProfileTextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};
using ProfileTextSet = engine::OrderedSet<std::string, ProfileTextHash, std::equal_to<>>;
template <class T>
using ProfileTextMap = engine::OrderedMap<std::string, T, ProfileTextHash, std::equal_to<>>;

class PlayerProfileData {
 public:
  static constexpr std::int32_t MAX_LIVES = 5;
  static constexpr std::int32_t CANISTER_CAPACITY = 500;
  static constexpr std::int64_t TICKS_PER_MINUTE = 600'000'000;
  static constexpr std::int64_t TICKS_PER_HOUR = 36'000'000'000;
  static constexpr std::int64_t TICKS_PER_DAY = 864'000'000'000;

  // Membership in one team event; all null until joined.
  struct EventTeamDetails {
    std::optional<std::string> eventId;
    std::optional<std::string> teamId;                           // the lobby of the player's team
    std::optional<std::vector<std::optional<std::string>>> teamIDs;  // member user ids, 10 when joined
    std::optional<std::vector<std::int32_t>> teamScores;         // their scores, same order
    bool operator==(const EventTeamDetails&) const = default;
  };

  // A new profile: the defaults of every field, a random display name, the starting entries of
  // every scene, startDate from the device clock.
  PlayerProfileData();

  // ---- the record, in its saved order ----
  DateTime timeStamp;  // the last save; unset (year 1) on a new profile
  // (seenTutorials: private below)
  std::int32_t levelIndex = 1;  // the next level to play, from 1
  engine::OrderedMap<PowerUpType, std::int32_t> powerUpsCount;
  engine::OrderedSet<VirezeType> unlockedTowers;
  ProfileTextSet completedScenes;
  ProfileTextMap<DateTime> rewardTimers;
  ProfileTextSet seenOutros;
  engine::OrderedMap<VirezeType, std::int32_t> skippedVirezeTypesCount;
  std::int32_t virezeMoney = 50;
  std::int64_t lastLifeRegen = 0;
  std::int32_t lives = MAX_LIVES;
  std::int64_t infiniteLivesTicks = 0;  // lives are infinite before this moment
  std::string activeTheme = "Jungle";
  std::string activeScene = "VirezeTownHall";
  std::int32_t winStreak = 0;
  std::int32_t loseStreak = 0;
  std::int32_t lastSeenAd = 0;
  std::int32_t lastSeenInterstitial = 0;
  std::int32_t lastSeenLoginPrompt = 9999;
  std::int32_t lastSeenRatingPrompt = 0;
  bool neverShowRatingPrompt = false;
  std::int32_t preGameShown = 0;
  std::int32_t backgroundIndex = 0;
  std::int32_t adWatchPrizeCount = -1;  // day number of the last claimed prize; -1 never
  std::int32_t redereRtones = 0;
  std::array<std::int32_t, 5> pombletoniumCanisters{};
  std::array<std::int64_t, 5> canisterStartTime{-1, -1, -1, -1, -1};  // -1: no timer
  bool purchasedFirstExtraCanister = false;
  bool purchasedSecondExtraCanister = false;
  // (pombletoniumAdWatchCount, pombletoniumAdWatchTime: private below)
  std::int64_t lastSeenPombletoniumPopupPip = 0;
  // (bonusAdCount, bonusAdRefreshTime, lastCheckedBonusAdRefreshTime: private below)
  ProfileTextSet seenDedorezizizaEntries;
  ProfileTextSet claimedDedorezizizaEntries;
  ProfileTextSet seenReturnTutorials;
  ProfileTextMap<std::int32_t> totalPops;
  ProfileTextSet unlockedScenes;
  ProfileTextSet purchasedStoreItems;
  std::array<AchievableEventSlot, 3> dailyGoals;  // an empty slot holds none
  std::array<float, 3> previousGoalProgress{};
  std::array<std::int64_t, 3> dailyGoalTime{-1, -1, -1};
  std::int32_t claimedGoalsIndex = 1;
  std::string newlyUnlockedScene;  // empty: none
  bool removeInterstitialAds = false;
  std::optional<EventTeamDetails> currentTeamEvent;
  AchievableEventSlot currentTeamGoal;
  std::int32_t previousTeamGoalCount = 0;
  std::int32_t claimedTeamGoalMilestoneReward = -1;
  std::int64_t startDate = 0;  // device clock at creation: day 0 of the advertisement prize
  std::optional<std::string> seenCrossPromoCode;
  ProfileTextSet firstTimeTriggers;
  ProfileTextSet giftsReceived;
  bool seenLoginReward = false;
  bool giveLoginReward = false;
  std::string displayName;
  PlayerPromotion promoId;
  ProfileTextMap<std::vector<ThemeScenePropSaveData>> savedLargeProps;
  ProfileTextMap<std::vector<ThemeScenePropSaveData>> savedSmallProps;
  ProfileTextMap<std::vector<ThemeScenePropSaveData>> savedMainProps;
  ProfileTextMap<std::vector<std::string>> purchasedProps;
  ProfileTextMap<std::vector<std::string>> newProps;
  ProfileTextMap<std::int32_t> collectedTiers;
  std::int32_t version = CURRENT_VERSION_VALUE;
  std::array<std::int32_t, 9> dailyRewards{0, 1, 2, 3, 4, 5, 6, 7, 8};
  std::array<bool, 9> dailyRewardsOpened{};
  std::int32_t currentJackpot = 0;
  std::int64_t dailyRewardTime = 0;
  std::int64_t playModePombleRewardTime = 0;
  std::int32_t playModePombleRewardCount = 0;
  std::int32_t currentPlayModePopCount = 0;

  // The store transactions granted to this profile. It travels in the same file write as the
  // grants themselves, so a grant and the record that it happened become durable together: a
  // transaction the store delivers again is granted only when the profile on disk lacks it.
  // Written only when it holds an id (after the computed values' predecessors), so profiles
  // without purchases keep their form.
  struct GrantLedger {
    // Confirmed transactions kept to recognise a store that delivers one again anyway.
    static constexpr std::size_t kConfirmedKept = 100;
    // Granted, and not yet confirmed with the store: never dropped, since the store still holds
    // them open and delivers them again at its next start.
    std::vector<std::string> unconfirmed;
    // Granted and confirmed, oldest first; the newest kConfirmedKept stay.
    std::vector<std::string> confirmed;
    bool Contains(std::string_view transactionId) const;
    void AddUnconfirmed(const std::string& transactionId);
    void MarkConfirmed(const std::string& transactionId);
    bool empty() const { return unconfirmed.empty() && confirmed.empty(); }
    bool operator==(const GrantLedger&) const = default;
  };
  GrantLedger grantedPurchases;

  // ---- computed values (also written after the record) ----
  // levelIndex folded into the remote level loop (its defaults when the settings hold none).
  std::int32_t LoopedLevelIndex() const;
  // Brings the bonus-advertisement window up to date; true while bonus ads are left in it.
  bool hasBonusAdInventory();
  std::int32_t CanisterCount() const;

  // ---- JSON form and upgrades ----
  // The 74 members in order, then LoopedLevelIndex, hasBonusAdInventory and CanisterCount.
  // Needs no settings. Computing the bonus-advertisement value does not change this profile.
  nlohmann::ordered_json ToJson() const;
  std::string ToJsonText() const;
  // A new default profile overlaid with the stored members, then upgraded (Validate). A wrong
  // kind or a number out of range throws the JSON library's exception naming the member.
  static PlayerProfileData FromJson(const nlohmann::ordered_json& json);
  static PlayerProfileData FromJsonText(std::string_view text);
  // The upgrades of older layouts, run after every read.
  void Validate();
  // Reshuffles the nine daily rewards, closes every slot and counts one more jackpot cycle.
  void ResetDailyRewards();

  // ---- tutorials and progress ----
  // True unless every flag of `tutorial` is seen; false for no flags.
  bool ShouldRunTutorial(TutorialType tutorial) const;
  void SetTutorialAsSeen(TutorialType tutorial);
  TutorialType SeenTutorials() const { return seenTutorials_; }
  bool AreV2sUnlocked() const { return levelIndex > 6; }

  // ---- lives ----
  // Adds one life per full hour since the last regeneration, up to 5.
  void CheckAndUpdateLives(std::int64_t currentTicks);
  std::int32_t GetCurrentLivesCount(std::int64_t currentTicks);
  bool LifeRemaining(std::int32_t count, std::int64_t currentTicks);
  // Takes the lives (no lower bound) unless infinite lives cover the moment.
  void RemoveLife(std::int32_t count, std::int64_t currentTicks);
  void AddLives(std::int32_t count);
  std::int64_t GetTicksTillNextLifeRegen(std::int64_t currentTicks) const;
  bool IsInfiniteLivesActive(std::int64_t currentTicks) const { return currentTicks < infiniteLivesTicks; }
  std::int64_t GetInfiniteLivesTimeRemaining(std::int64_t currentTicks) const;
  void AddInifiniteLifeTime(std::int64_t currentTicks, std::int64_t ticksToAdd);

  // ---- rewards, powerups, purchases ----
  // Applies a reward bundle (null does nothing); `from` is the source reported to analytics.
  void AwardReward(const RewardPackage* reward, const std::string& from);
  void AwardPowerup(PowerUpType type, std::int32_t increment);
  std::int32_t GetPowerupCount(PowerUpType type) const;
  void OnPurchaseStoreItem(const std::string& storeItemId);
  bool HasPurchasedStoreItem(const std::string& storeItemId) const;
  bool HasPurchasedAnyStoreItems() const;

  // ---- canisters ----
  // The fullest unlocked canister that is not full (lower index on a tie), or -1.
  std::int32_t GetNextCanisterToFill() const;
  // Pours into the next canisters that are not full; a canister that fills starts its timer; what
  // no canister can take is lost. The goals are told the amounts poured.
  void AddPombletoniumToCanister(std::int32_t amount);
  // That canister full and ready at once; an index outside 0 to 4 does nothing (logged).
  void FillCanister(std::int32_t canisterIndex);

  // ---- advertisement windows and prizes ----
  bool IsPombletoniumAdWatchAvailable();
  std::int64_t TimeTillNextPombletoniumAdWatch() const;
  void ConsumePombletoniumAdWatch();
  // Renews the canister-advertisement window in whole periods.
  void CheckAndUpdatePombletoniumAdWatchTimer();
  void CheckAndUpdateAdRefreshTime(std::int64_t currentTime);
  void UseBonusAd(std::int32_t count);
  std::int64_t GetBonusAdRefreshTime();
  // Whole days of online time since startDate.
  std::int32_t AdWatchPrizeDayNumber() const;
  bool HasClaimedAdWatchPrize() const;
  // Today's prize (the same all day); an empty package when the settings list no prizes.
  RewardPackage GetNextAdWatchPrize() const;
  void ClaimAdwatchPrize();
  std::int32_t GetPlayModeRewardCount(std::int64_t currentTime);
  void IncreasePlayModeRewardCount() { ++playModePombleRewardCount; }

  std::int32_t PombletoniumAdWatchCount() const { return pombletoniumAdWatchCount_; }
  std::int64_t PombletoniumAdWatchTime() const { return pombletoniumAdWatchTime_; }
  std::int32_t BonusAdCount() const { return bonusAdCount_; }
  std::int64_t BonusAdRefreshTime() const { return bonusAdRefreshTime_; }
  std::int64_t LastCheckedBonusAdRefreshTime() const { return lastCheckedBonusAdRefreshTime_; }

  // ---- encyclopedia and statistics ----
  bool HasSeenDedorezizizaEntry(std::string_view entry) const { return seenDedorezizizaEntries.contains(entry); }
  bool HasClaimedDedorezizizaEntry(std::string_view entry) const {
    return claimedDedorezizizaEntries.contains(entry);
  }
  void UnlockAllDedoreziziza();
  void LockAllDedoreziziza();
  void BrokeShield();
  void BrokeFortify();
  void DestroyedPomble(PombleType type, bool camo, bool regrow, const std::string& from);
  // Counts the pop under the source text up to its first underscore and under the type's name.
  void IncreasePopCount(PombleType type, const std::string& from);
  void IncreasePopCount(std::string_view key);
  void FireVireze(VirezeType type);
  void FirePowerup(PowerUpType type, bool miniPowerup);

  // ---- goal notifications: every daily goal, then the team goal while its event runs ----
  void DegradedPomble(PombleType type, bool camo, bool regrow);
  void DestroyedPomble(bool camo, bool regrow);
  void UsedPowerup(PowerUpType type);
  void StripCamo();
  void WinLevel();
  void MergedVireze();
  void Got100PointShot();
  void ObtainedPombletonium(std::int32_t amount);
  bool HasTeamGoalEvent() const;
  bool IsGoalSlotAvailable(std::int32_t index) const;
  bool IsGoalAvailable() const;
  bool IsGoalClaimable() const;

  // ---- scenes ----
  bool IsSceneUnlockable(const std::string& theme, const std::string& scene) const;
  bool HasPlacedProp(const std::string& themeId, const ThemeScenePropData& prop) const;
  void ClearAllThemeData();

 private:
  static constexpr std::int32_t CURRENT_VERSION_VALUE = 19;
  friend struct PlayerProfileDataTestAccess;
  friend class PlayerProfileJson;

  struct BonusAdWindow {
    std::int32_t count;
    std::int64_t refreshTime;
    std::int64_t lastChecked;
  };
  // The bonus-advertisement window brought up to `currentTime`.
  static void UpdateBonusAdWindow(BonusAdWindow& window, std::int64_t currentTime);
  // What hasBonusAdInventory answers now, leaving this profile as it is.
  bool BonusAdInventoryAsOfNow() const;

  // Gives a scene its default prop and tier entries where they are missing.
  void CheckSceneData(const std::string& theme, const std::string& scene);
  template <class Hook>
  void FeedGoals(Hook hook);

  TutorialType seenTutorials_ = TutorialType::None;
  std::int32_t pombletoniumAdWatchCount_ = 0;
  std::int64_t pombletoniumAdWatchTime_ = 0;  // end of the window; 0 not started
  std::int32_t bonusAdCount_ = 0;
  std::int64_t bonusAdRefreshTime_ = 0;  // time left, not a moment
  std::int64_t lastCheckedBonusAdRefreshTime_ = 0;
};

// Record <-> JSON for the JSON library's conversions. The ordered form keeps the members' order;
// the plain nlohmann::json form sorts object members, so maps come back in name order.
void to_json(nlohmann::ordered_json& j, const PlayerProfileData& profile);
void from_json(const nlohmann::ordered_json& j, PlayerProfileData& profile);
void to_json(nlohmann::json& j, const PlayerProfileData& profile);
void from_json(const nlohmann::json& j, PlayerProfileData& profile);

}  // namespace Quorbit
