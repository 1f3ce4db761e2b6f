/*
 * Builds the session, tutorial and level events and passes them to TXAnalytics, and keeps the sink
 * through which tests can watch them. A builder tests the shared flag, fills an AnalyticsData and
 * moves it into Send, which adds the group and filter. Once SetSink has installed its hook,
 * TXAnalytics calls back with the event and the hook gives a copy to the current sink. The flag
 * and the sink are shared by the whole program, so a test starts from ResetForTests, then turns
 * the flag on and sets its sink.
 */
#include "src/services/analytics/AnalyticsManager.h"

#include "engine/app/Application.h"
#include "src/services/analytics/TXAnalytics.h"

namespace Quorbit {

// Read by the builders, not by Send, so a new builder or helper must test it before making an
// event.
bool AnalyticsManager::enabled = true;

namespace {

// A static inside a function is built on first use, so the sink is ready even if called during
// another file's static initialisation. The returned reference lets SetSink and ResetForTests
// assign through it.
std::shared_ptr<IAnalyticsSink>& CurrentSink() {
  static std::shared_ptr<IAnalyticsSink> sink;
  return sink;
}

}  // namespace

// Searches in column order and returns a copy. A missing column and one holding empty text give
// the same result; look through parameters to tell them apart.
std::string AnalyticsEventData::Get(const std::string& key) const {
  for (const auto& [k, v] : parameters)
    if (k == key) return v;
  return {};
}

void RecordingAnalyticsSink::Send(const AnalyticsEventData& event) {
  // Dropping before adding keeps the list within the limit: at 1000 events the first is erased,
  // leaving 999, and the new one makes 1000 again.
  if (events_.size() >= MAX_EVENTS) events_.erase(events_.begin());
  events_.push_back(event);
}

// Returns copies, so the result stays valid after later sends or Clear.
std::vector<AnalyticsEventData> RecordingAnalyticsSink::Named(const std::string& name) const {
  std::vector<AnalyticsEventData> out;
  for (const auto& e : events_)
    if (e.name == name) out.push_back(e);
  return out;
}

void AnalyticsManager::SetSink(std::shared_ptr<IAnalyticsSink> sink) {
  CurrentSink() = std::move(sink);
  // A null sink only clears the current one. A hook set earlier stays in place, finds no sink and
  // does nothing.
  if (!CurrentSink()) return;
  // An instance that already exists is kept, with whatever it was set up with.
  if (!TXAnalytics::Instance()) TXAnalytics::Keep(std::make_shared<TXAnalytics>());
  // The hook captures nothing and looks up the sink for each event, so it follows a later change
  // of sink.
  TXAnalytics::SetSendHook([](const AnalyticsData& data) {
    // Held for the call, so a sink that replaces itself while recording stays alive until it returns.
    const std::shared_ptr<IAnalyticsSink> current = CurrentSink();
    // The name and columns are copied because the sink may keep them after the event itself has
    // ended.
    if (current) current->Send(AnalyticsEventData{data.EventName, data.EventData});
  });
}

std::shared_ptr<IAnalyticsSink> AnalyticsManager::Sink() { return CurrentSink(); }

// Drops the singleton along with the sink, so SetSink has to be called again before a test can
// record anything.
void AnalyticsManager::ResetForTests() {
  enabled = false;
  CurrentSink().reset();
  TXAnalytics::ResetForTests();
}

// Takes the event by value so that builders can move it in and it can be moved on without copying
// columns. The filter is cast because enum class values don't convert to integers by themselves.
void AnalyticsManager::Send(AnalyticsData data) {
  TXAnalytics::Send(std::move(data), AnalyticsEventGroup::global, static_cast<std::int32_t>(AnalyticsServiceFilter::All));
}

// With application version "2.1" and gameVersion "57", client_version becomes "2.1.57".
void AnalyticsManager::StartSession(const std::string& gameVersion, const std::string& platform) {
  if (!enabled) return;
  AnalyticsData data("StartSession");
  data.AddPair("game_version", gameVersion)
      .AddPair("platform", platform)
      .AddPair("client_version", engine::Application::version() + "." + gameVersion);
  Send(std::move(data));
}

void AnalyticsManager::MergedAccount(const std::optional<std::string>& newID) {
  // Must run before the flag test, so the id is updated even when nothing is reported, and before
  // UserId is read below, so that the event carries the id after the merge.
  TXAnalytics::OnPlayerLoaded(newID);
  if (!enabled) return;
  AnalyticsData data("MergedAccount");
  data.AddPair("old_userid ", TXAnalytics::NonVantuId()).AddPair("new_userid ", TXAnalytics::UserId());
  Send(std::move(data));
}

void AnalyticsManager::TutorialStepStarted(const std::string& category, const std::string& section) {
  if (!enabled) return;
  AnalyticsData data("TutorialStepStarted");
  data.AddPair("tutorial_category", category).AddPair("tutorial_section", section);
  Send(std::move(data));
}

// Parameter order and column order differ: mapName comes before difficulty here but after it in
// the event, and onFireLevel is sent last. The final six parameters are all integers, so swapped
// arguments compile without a warning.
void AnalyticsManager::StartGame(std::int32_t gameIndex, std::int32_t levelIndex, const std::string& mapName,
                                 const std::string& difficulty, std::int32_t attemptsAllowed, bool debug,
                                 bool fromMain, std::int32_t redererLeft, std::int32_t damageLeft,
                                 std::int32_t currentLives, std::int32_t onFireLevel, std::int32_t currentVirezeMoney,
                                 std::int32_t currentRederertones) {
  if (!enabled) return;
  AnalyticsData data("StartGame");
  data.AddPair("game_index", gameIndex)
      .AddPair("level_index", levelIndex)
      .AddPair("difficulty", difficulty)
      .AddPair("map_name", mapName)
      .AddPair("attempts", attemptsAllowed)
      .AddPair("was_debug", debug)
      .AddPair("from", fromMain ? "main menu" : "continued")
      .AddPair("rederer_left", redererLeft)
      .AddPair("damage_left", damageLeft)
      .AddPair("current_lives", currentLives)
      .AddPair("current_vireze_money", currentVirezeMoney)
      .AddPair("current_pomblestones", currentRederertones)
      .AddPair("on_fire_level", onFireLevel);
  Send(std::move(data));
}

// The angle is cut toward zero, not rounded: 47.9 is sent as "47" and -12.6 as "-12".
void AnalyticsManager::ShotStarted(std::int32_t gameIndex, const std::string& towerName,
                                   const std::array<std::string, 6>& towerQueue, float shotAngle, bool mergeAvailable,
                                   std::int32_t shotNumber, std::int32_t currentScore, std::int32_t shotsRemaining,
                                   std::int32_t redererLeft, std::int32_t damageLeft, std::int32_t redererLeftOnScreen,
                                   std::int32_t damageLeftOnScreen, bool isBonusRound) {
  if (!enabled) return;
  // Built once and reused, as this event is sent for every shot. It has the same length as
  // towerQueue, so one index serves both.
  static const std::array<std::string, 6> kQueueKeys{"tower_queue_1", "tower_queue_2", "tower_queue_3",
                                                     "tower_queue_4", "tower_queue_5", "tower_queue_6"};
  AnalyticsData data("ShotStarted");
  // Two leading columns, six queue positions and ten more make 18. Update the number when adding a
  // column; a low value only costs a regrowth.
  data.EventData.reserve(18);
  data.AddPair("game_index", gameIndex).AddPair("tower_name", towerName);
  // Index 0 fills tower_queue_1. Empty names are added too, which keeps the later columns in the
  // same places.
  for (std::size_t i = 0; i < towerQueue.size(); ++i) data.AddPair(kQueueKeys[i], towerQueue[i]);
  data.AddPair("shot_angle", shotAngle)
      .AddPair("merge_available", mergeAvailable)
      .AddPair("shot_number", shotNumber)
      .AddPair("current_score", currentScore)
      .AddPair("shots_remaining", shotsRemaining)
      .AddPair("rederer_left", redererLeft)
      .AddPair("damage_left", damageLeft)
      .AddPair("rederer_left_on_screen", redererLeftOnScreen)
      .AddPair("damage_left_on_screen", damageLeftOnScreen)
      .AddPair("is_yub", isBonusRound);
  Send(std::move(data));
}

// The score, shot and board columns use the same keys as ShotStarted, so the two events of a shot
// can be compared by game_index and shot_number. Four texts stand in a row in the parameters, so
// check their order at the call.
void AnalyticsManager::ShotFinished(std::int32_t gameIndex, const std::string& towerName, const std::string& powerups,
                                    const std::string& damageDealt, const std::string& damageDealtFrom,
                                    std::int32_t shotNumber, std::int32_t currentScore, std::int32_t shotsRemaining,
                                    std::int32_t redererLeft, std::int32_t damageLeft,
                                    std::int32_t redererLeftOnScreen, std::int32_t damageLeftOnScreen) {
  if (!enabled) return;
  AnalyticsData data("ShotFinished");
  data.AddPair("game_index", gameIndex)
      .AddPair("tower_name", towerName)
      .AddPair("powerups", powerups)
      .AddPair("damage_dealt", damageDealt)
      .AddPair("damage_dealt_from", damageDealtFrom)
      .AddPair("shot_number", shotNumber)
      .AddPair("current_score", currentScore)
      .AddPair("shots_remaining", shotsRemaining)
      .AddPair("rederer_left", redererLeft)
      .AddPair("damage_left", damageLeft)
      .AddPair("rederer_left_on_screen", redererLeftOnScreen)
      .AddPair("damage_left_on_screen", damageLeftOnScreen);
  Send(std::move(data));
}

// The event name is "PowerupUsed", not the method's name, so search recorded events by that.
void AnalyticsManager::UsedPowerup(std::int32_t gameIndex, const std::string& powerupName,
                                   std::int32_t powerupsRemaining, const std::string& allPowerupsUsed) {
  if (!enabled) return;
  AnalyticsData data("PowerupUsed");
  data.AddPair("game_index", gameIndex)
      .AddPair("powerup_name", powerupName)
      .AddPair("powerups_remaining", powerupsRemaining)
      .AddPair("all_powerups_used", allPowerupsUsed);
  Send(std::move(data));
}

void AnalyticsManager::MergedVirezes(std::int32_t gameIndex, std::int32_t shotNumber, const std::string& mergedVireze) {
  if (!enabled) return;
  AnalyticsData data("MergedVirezes");
  data.AddPair("game_index", gameIndex).AddPair("shot_number", shotNumber).AddPair("merged_vireze", mergedVireze);
  Send(std::move(data));
}

// The final score goes out as "current_score", the key the shot events use. "vireze_money" holds
// what the level earned, whereas StartGame sends the balance as "current_vireze_money".
void AnalyticsManager::EndGame(std::int32_t gameIndex, std::int32_t shotNumber, bool gameWon, std::int32_t endScore,
                               std::int32_t starCount, std::int32_t virezeMoneyEarned, std::int32_t redererLeft,
                               std::int32_t damageLeft, std::int32_t redererLeftOnScreen,
                               std::int32_t damageLeftOnScreen, const std::string& poppedRederer) {
  if (!enabled) return;
  AnalyticsData data("EndGame");
  data.AddPair("game_index", gameIndex)
      .AddPair("shot_number", shotNumber)
      .AddPair("game_won", gameWon)
      .AddPair("current_score", endScore)
      .AddPair("star_count", starCount)
      .AddPair("vireze_money", virezeMoneyEarned)
      .AddPair("rederer_left", redererLeft)
      .AddPair("damage_left", damageLeft)
      .AddPair("rederer_left_on_screen", redererLeftOnScreen)
      .AddPair("damage_left_on_screen", damageLeftOnScreen)
      .AddPair("popped_rederer", poppedRederer);
  Send(std::move(data));
}

void AnalyticsManager::RestartLevel(std::int32_t gameIndex, std::int32_t shotNumber, bool wasAd) {
  if (!enabled) return;
  AnalyticsData data("RestartLevel");
  data.AddPair("game_index", gameIndex).AddPair("shot_number", shotNumber).AddPair("was_ad", wasAd);
  Send(std::move(data));
}

// Differs from RestartLevel in carrying the reason for the loss, placed before was_ad.
void AnalyticsManager::RetryLostLevel(std::int32_t gameIndex, std::int32_t shotNumber, const std::string& loseReason,
                                      bool wasAd) {
  if (!enabled) return;
  AnalyticsData data("RetryLostLevel");
  data.AddPair("game_index", gameIndex)
      .AddPair("shot_number", shotNumber)
      .AddPair("lose_reason", loseReason)
      .AddPair("was_ad", wasAd);
  Send(std::move(data));
}

void AnalyticsManager::GetMoreShots(std::int32_t gameIndex, std::int32_t shotNumber, bool wasAd,
                                    const std::string& reason) {
  if (!enabled) return;
  AnalyticsData data("GetMoreShots");
  data.AddPair("game_index", gameIndex).AddPair("shot_number", shotNumber).AddPair("was_ad", wasAd).AddPair("reason", reason);
  Send(std::move(data));
}

// Has no shot number column, unlike the other events here that carry was_ad.
void AnalyticsManager::ShuffleShots(std::int32_t gameIndex, bool wasAd) {
  if (!enabled) return;
  AnalyticsData data("ShuffleShots");
  data.AddPair("game_index", gameIndex).AddPair("was_ad", wasAd);
  Send(std::move(data));
}

// The level id is the first parameter but the second column. Both are integers, so a swapped call
// would compile.
void AnalyticsManager::RateLevelUp(std::int32_t levelId, std::int32_t gameIndex) {
  if (!enabled) return;
  AnalyticsData data("RateLevelUp");
  data.AddPair("game_index", gameIndex).AddPair("level_id", levelId);
  Send(std::move(data));
}

// Same columns as RateLevelUp; the vote itself is told only by the event name.
void AnalyticsManager::RateLevelDown(std::int32_t levelId, std::int32_t gameIndex) {
  if (!enabled) return;
  AnalyticsData data("RateLevelDown");
  data.AddPair("game_index", gameIndex).AddPair("level_id", levelId);
  Send(std::move(data));
}

}  // namespace Quorbit
