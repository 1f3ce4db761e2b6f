#pragma once
// The game's analytics vocabulary: one builder per event. Each builder does nothing while
// `enabled` is false; otherwise it fills an AnalyticsData with the event's fixed column keys, in
// order, and hands it to TXAnalytics::Send in the group `global` with filter 0. Builders report
// nothing to their callers. Text columns take the text as passed, integers their decimal form,
// flags "true"/"false", floats their truncated whole number.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "src/services/analytics/AnalyticsData.h"

namespace Quorbit {

// A copy of one event as the send hook saw it: its name and its columns in order.
struct AnalyticsEventData {
  std::string name;
  std::vector<std::pair<std::string, std::string>> parameters;

  // The value of a column, or empty text when the event has none by that name.
  std::string Get(const std::string& key) const;
};

class IAnalyticsSink {
 public:
  virtual ~IAnalyticsSink() = default;
  virtual void Send(const AnalyticsEventData& event) = 0;
};

// Keeps the events it is sent, the oldest dropped beyond MAX_EVENTS.
class RecordingAnalyticsSink final : public IAnalyticsSink {
 public:
  static constexpr std::size_t MAX_EVENTS = 1000;
  void Send(const AnalyticsEventData& event) override;
  const std::vector<AnalyticsEventData>& Events() const { return events_; }
  // The events of one name, in order.
  std::vector<AnalyticsEventData> Named(const std::string& name) const;
  void Clear() { events_.clear(); }

 private:
  std::vector<AnalyticsEventData> events_;
};

class AnalyticsManager {
 public:
  // True when the program starts; the automated level runner clears it. Tests start with it off
  // (ResetForTests).
  static bool enabled;

  // Test helper on the pipeline's send hook: every event offered to TXAnalytics reaches the sink.
  // Without a loaded singleton a service-less one is made for the hook.
  static void SetSink(std::shared_ptr<IAnalyticsSink> sink);
  static std::shared_ptr<IAnalyticsSink> Sink();
  // Disabled, no sink, no analytics singleton.
  static void ResetForTests();

  // ---- session and account ----
  // "client_version" is the application version, ".", gameVersion.
  static void StartSession(const std::string& gameVersion, const std::string& platform);
  // Sets the analytics user id first (also while disabled), then reports the device id and the new id.
  static void MergedAccount(const std::optional<std::string>& newID);

  // ---- level ----
  // "from" is "main menu" when fromMain, else "continued"; the columns stand in their own order.
  static void StartGame(std::int32_t gameIndex, std::int32_t levelIndex, const std::string& mapName,
                        const std::string& difficulty, std::int32_t attemptsAllowed, bool debug, bool fromMain,
                        std::int32_t redererLeft, std::int32_t damageLeft, std::int32_t currentLives,
                        std::int32_t onFireLevel, std::int32_t currentVirezeMoney, std::int32_t currentRederertones);
  // A shot leaves: the fired kind's name, the names of launch positions 1 to 6 (empty text for a
  // position the queue does not have), the aim angle (whole degrees) and the board as it stands.
  static void ShotStarted(std::int32_t gameIndex, const std::string& towerName,
                          const std::array<std::string, 6>& towerQueue, float shotAngle, bool mergeAvailable,
                          std::int32_t shotNumber, std::int32_t currentScore, std::int32_t shotsRemaining,
                          std::int32_t redererLeft, std::int32_t damageLeft, std::int32_t redererLeftOnScreen,
                          std::int32_t damageLeftOnScreen, bool isBonusRound);
  // A shot has settled: the powerups it hit and the damage it dealt by source, as texts.
  static void ShotFinished(std::int32_t gameIndex, const std::string& towerName, const std::string& powerups,
                           const std::string& damageDealt, const std::string& damageDealtFrom,
                           std::int32_t shotNumber, std::int32_t currentScore, std::int32_t shotsRemaining,
                           std::int32_t redererLeft, std::int32_t damageLeft, std::int32_t redererLeftOnScreen,
                           std::int32_t damageLeftOnScreen);
  // Sends "PowerupUsed".
  static void UsedPowerup(std::int32_t gameIndex, const std::string& powerupName, std::int32_t powerupsRemaining,
                          const std::string& allPowerupsUsed);
  // Two queued shooters were merged into the upgraded form of the named kind.
  static void MergedVirezes(std::int32_t gameIndex, std::int32_t shotNumber, const std::string& mergedVireze);
  // A level ended: won or lost, its score, stars, money earned and what was left of the board;
  // the pops by type as "Type_count" joined with "|".
  static void EndGame(std::int32_t gameIndex, std::int32_t shotNumber, bool gameWon, std::int32_t endScore,
                      std::int32_t starCount, std::int32_t virezeMoneyEarned, std::int32_t redererLeft,
                      std::int32_t damageLeft, std::int32_t redererLeftOnScreen, std::int32_t damageLeftOnScreen,
                      const std::string& poppedRederer);
  static void RestartLevel(std::int32_t gameIndex, std::int32_t shotNumber, bool wasAd);
  static void RetryLostLevel(std::int32_t gameIndex, std::int32_t shotNumber, const std::string& loseReason, bool wasAd);
  static void GetMoreShots(std::int32_t gameIndex, std::int32_t shotNumber, bool wasAd, const std::string& reason);
  static void ShuffleShots(std::int32_t gameIndex, bool wasAd);
  static void RateLevelUp(std::int32_t levelId, std::int32_t gameIndex);
  static void RateLevelDown(std::int32_t levelId, std::int32_t gameIndex);

  // ---- advertisements and store ----
  // Game index and shot -1 outside a level.
  static void WatchAd(std::int32_t gameIndex, bool rewarded, std::int32_t shotCount, const std::string& reason);
  static void WatchInterstitialAd(std::int32_t gameIndex, std::int32_t levelIndex);
  static void AdFailed(const std::string& adType, const std::string& responseId, const std::string& adapterClass,
                       const std::string& reason);
  // Without a response or adapter: both empty.
  static void AdFailed(const std::string& adType, const std::string& reason);
  static void PurchasedStoreItem(const std::string& itemId);
  static void FailedPurchasedStoreItem(const std::string& itemId);
  static void CancelledPurchasedStoreItem(const std::string& itemId);

  // ---- currencies, lives, powerups ----
  static void SpentVirezeMoney(std::int32_t gameIndex, std::int32_t cost, std::int32_t virezeMoneyRemaining,
                               const std::string& reason);
  static void GainedVirezeMoney(std::int32_t amount, std::string_view gainedBy);
  static void GainedRederertones(std::int32_t amount, std::string_view gainedBy);
  // "pombletonium_remaining" holds the pomblestones balance.
  static void SpentRederertones(std::int32_t cost, std::int32_t pomblestonesRemaining, const std::string& reason);
  static void GainedPombletonium(std::int32_t amount, std::string_view gainedBy);
  // The powerup by its type's name ("Radar").
  static void GainedPowerup(const std::string& powerupType, std::int32_t amount, const std::string& gainedBy);
  static void PurchasedPowerup(const std::string& itemId, std::int32_t itemCount, std::int32_t gameIndex,
                               std::int32_t virezeMoneyCost, std::int32_t virezeMoneyRemaining,
                               std::int32_t virezeMoneyPrior);
  static void GainedLife(std::int32_t amount, std::string_view reason);
  static void SpentLife(std::int32_t amount, std::string_view reason);
  // Sends "UnlockCanister".
  static void UnlockedCanister(const std::string& canisterCost, std::int32_t noUnlocked, const std::string& mmOrIap);

  // ---- scenes, encyclopedia, goals, events ----
  static void UnlockSceneItem(const std::string& sceneId, const std::string& itemId, std::int32_t mmCost,
                              std::int32_t pomblestoneCost, std::int32_t virezeMoneyRemaining,
                              std::int32_t pomblestonesRemaining);
  static void SceneComplete(const std::string& sceneId);
  static void ChangeScene(const std::string& sceneId, const std::string& sceneUnlocks,
                          const std::string& previousSceneId, const std::string& previousSceneUnlocks);
  static void ProgressClaimed(const std::string& sceneId, const std::string& reward, std::int32_t rewardCount);
  static void ChestUnlocked(const std::string& sceneId, const std::string& reward, std::int32_t rewardCount);
  static void UnlockScene(const std::string& sceneName, const std::string& scenesUnlocked);
  static void BrowsedDedoreziziza(const std::string& pageName, bool rewardGiven);
  // Sends "TappedSceneItem".
  static void OnTappedObject(const std::string& theme, const std::string& scene, const std::string& propId,
                             std::int32_t slotIndex, bool largeProp);
  static void ChooseGoal(std::int32_t goalIndex, const std::string& goalChosen, const std::string& chosenReward,
                         const std::string& otherGoal1, const std::string& otherGoal1Reward,
                         const std::string& otherGoal2, const std::string& otherGoal2Reward);
  static void GoalComplete(bool hasClaimed, std::int32_t goalIndex);
  static void ClaimedDailyReward(std::int32_t pombleChosen, const std::string& reward, bool wasJackpot);
  static void MilestoneComplete(const std::string& flavour, std::int32_t milestoneIndex, bool finished);
  // One step of a scripted tutorial begins.
  static void TutorialStepStarted(const std::string& category, const std::string& section);

 private:
  friend struct AnalyticsManagerAccess;
  static void Send(AnalyticsData data);
};

}  // namespace Quorbit
