#pragma once
// The game's own analytics events. Every report does nothing while `enabled` is false; when it is
// set the event goes to the installed sink (none by default: the platform's analytics service is
// not part of this build, and tests install a RecordingAnalyticsSink). Reports never fail for
// their caller.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Quorbit {

// One event: its name and its parameters in the order they were added, values as text.
struct AnalyticsEventData {
  std::string name;
  std::vector<std::pair<std::string, std::string>> parameters;

  // The value of a parameter, or empty text when the event has none by that name.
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
  static bool enabled;

  static void SetSink(std::shared_ptr<IAnalyticsSink> sink);
  static std::shared_ptr<IAnalyticsSink> Sink();
  // Disabled, no sink.
  static void ResetForTests();

  // The player enters the game: "client_version" is the application version, ".", gameVersion.
  static void StartSession(const std::string& gameVersion, const std::string& platform);
  // One step of a scripted tutorial begins.
  static void TutorialStepStarted(const std::string& category, const std::string& section);
  static void StartGame(std::int32_t gameIndex, std::int32_t levelIndex, const std::string& mapName,
                        const std::string& difficulty, std::int32_t attemptsAllowed, bool debug, bool fromMain,
                        std::int32_t redererLeft, std::int32_t damageLeft, std::int32_t currentLives,
                        std::int32_t onFireLevel, std::int32_t currentVirezeMoney, std::int32_t currentRederertones);
  static void SpentLife(std::int32_t amount, const std::string& reason);
  static void GainedLife(std::int32_t amount, const std::string& reason);
  static void GainedVirezeMoney(std::int32_t amount, const std::string& reason);
  static void GainedPombletonium(std::int32_t amount, const std::string& reason);
  // A shot leaves: the fired kind's name, the names of launch positions 1 to 6 (empty text for a
  // position the queue does not have), the aim angle and the board as it stands.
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
  // A level ended: won or lost, its score, heroes, money earned and what was left of the board;
  // the pops by type as "Type_count" joined with "|".
  static void EndGame(std::int32_t gameIndex, std::int32_t shotNumber, bool gameWon, std::int32_t endScore,
                      std::int32_t starCount, std::int32_t virezeMoneyEarned, std::int32_t redererLeft,
                      std::int32_t damageLeft, std::int32_t redererLeftOnScreen, std::int32_t damageLeftOnScreen,
                      const std::string& poppedRederer);
  static void GainedRederertones(std::int32_t amount, const std::string& reason);
  // Two queued shooters were merged into the upgraded form of the named kind.
  static void MergedVirezes(std::int32_t gameIndex, std::int32_t shotNumber, const std::string& mergedVireze);
  // The powerup by its type's name ("Radar").
  static void GainedPowerup(const std::string& powerupType, std::int32_t amount, const std::string& reason);
  // Advertisements: a rewarded one watched (game index and shot -1 outside a level), an
  // interstitial, and one that could not be shown (the placement and why).
  static void WatchAd(std::int32_t gameIndex, bool rewarded, std::int32_t shotCount, const std::string& reason);
  static void WatchInterstitialAd(std::int32_t gameIndex, std::int32_t levelIndex);
  static void AdFailed(const std::string& placement, const std::string& reason);
  // Store purchases by outcome.
  static void PurchasedStoreItem(const std::string& itemId);
  static void FailedPurchasedStoreItem(const std::string& itemId);
  static void CancelledPurchasedStoreItem(const std::string& itemId);

 private:
  friend struct AnalyticsManagerAccess;
  static void Send(AnalyticsEventData event);
};

}  // namespace Quorbit
