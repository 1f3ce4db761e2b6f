#include "src/services/analytics/AnalyticsManager.h"

#include "engine/app/Application.h"

namespace Quorbit {

bool AnalyticsManager::enabled = false;

namespace {

std::shared_ptr<IAnalyticsSink>& CurrentSink() {
  static std::shared_ptr<IAnalyticsSink> sink;
  return sink;
}

std::string Text(std::int32_t value) { return std::to_string(value); }
std::string Text(bool value) { return value ? "true" : "false"; }

AnalyticsEventData AmountAndReason(const char* name, std::int32_t amount, const std::string& reason) {
  return {name, {{"amount", Text(amount)}, {"reason", reason}}};
}

}  // namespace

std::string AnalyticsEventData::Get(const std::string& key) const {
  for (const auto& [k, v] : parameters)
    if (k == key) return v;
  return {};
}

void RecordingAnalyticsSink::Send(const AnalyticsEventData& event) {
  if (events_.size() >= MAX_EVENTS) events_.erase(events_.begin());
  events_.push_back(event);
}

std::vector<AnalyticsEventData> RecordingAnalyticsSink::Named(const std::string& name) const {
  std::vector<AnalyticsEventData> out;
  for (const auto& e : events_)
    if (e.name == name) out.push_back(e);
  return out;
}

void AnalyticsManager::SetSink(std::shared_ptr<IAnalyticsSink> sink) { CurrentSink() = std::move(sink); }

std::shared_ptr<IAnalyticsSink> AnalyticsManager::Sink() { return CurrentSink(); }

void AnalyticsManager::ResetForTests() {
  enabled = false;
  CurrentSink().reset();
}

void AnalyticsManager::Send(AnalyticsEventData event) {
  if (!enabled) return;
  // Held for the call, so a sink that replaces itself while sending stays alive until it returns.
  const std::shared_ptr<IAnalyticsSink> sink = CurrentSink();
  if (sink) sink->Send(event);
}

void AnalyticsManager::StartSession(const std::string& gameVersion, const std::string& platform) {
  if (!enabled) return;
  Send({"StartSession",
        {{"game_version", gameVersion},
         {"platform", platform},
         {"client_version", engine::Application::version() + "." + gameVersion}}});
}

void AnalyticsManager::TutorialStepStarted(const std::string& category, const std::string& section) {
  if (!enabled) return;
  Send({"TutorialStepStarted", {{"tutorial_category", category}, {"tutorial_section", section}}});
}

void AnalyticsManager::StartGame(std::int32_t gameIndex, std::int32_t levelIndex, const std::string& mapName,
                                 const std::string& difficulty, std::int32_t attemptsAllowed, bool debug,
                                 bool fromMain, std::int32_t redererLeft, std::int32_t damageLeft,
                                 std::int32_t currentLives, std::int32_t onFireLevel, std::int32_t currentVirezeMoney,
                                 std::int32_t currentRederertones) {
  if (!enabled) return;
  Send({"StartGame",
        {{"game_index", Text(gameIndex)},
         {"level_index", Text(levelIndex)},
         {"map_name", mapName},
         {"difficulty", difficulty},
         {"attempts_allowed", Text(attemptsAllowed)},
         {"debug", Text(debug)},
         {"from", fromMain ? "main menu" : "continued"},
         {"rederer_left", Text(redererLeft)},
         {"damage_left", Text(damageLeft)},
         {"current_lives", Text(currentLives)},
         {"on_fire_level", Text(onFireLevel)},
         {"current_vireze_money", Text(currentVirezeMoney)},
         {"current_rederertones", Text(currentRederertones)}}});
}

void AnalyticsManager::SpentLife(std::int32_t amount, const std::string& reason) {
  Send(AmountAndReason("SpentLife", amount, reason));
}
void AnalyticsManager::GainedLife(std::int32_t amount, const std::string& reason) {
  Send(AmountAndReason("GainedLife", amount, reason));
}
void AnalyticsManager::GainedVirezeMoney(std::int32_t amount, const std::string& reason) {
  Send(AmountAndReason("GainedVirezeMoney", amount, reason));
}
void AnalyticsManager::GainedPombletonium(std::int32_t amount, const std::string& reason) {
  Send(AmountAndReason("GainedPombletonium", amount, reason));
}

void AnalyticsManager::ShotStarted(std::int32_t gameIndex, const std::string& towerName,
                                   const std::array<std::string, 6>& towerQueue, float shotAngle, bool mergeAvailable,
                                   std::int32_t shotNumber, std::int32_t currentScore, std::int32_t shotsRemaining,
                                   std::int32_t redererLeft, std::int32_t damageLeft, std::int32_t redererLeftOnScreen,
                                   std::int32_t damageLeftOnScreen, bool isBonusRound) {
  if (!enabled) return;
  AnalyticsEventData event{"ShotStarted", {{"game_index", Text(gameIndex)}, {"tower_name", towerName}}};
  for (std::size_t i = 0; i < towerQueue.size(); ++i)
    event.parameters.emplace_back("tower_queue_" + std::to_string(i + 1), towerQueue[i]);
  event.parameters.insert(event.parameters.end(), {{"shot_angle", std::to_string(shotAngle)},
                                                   {"merge_available", Text(mergeAvailable)},
                                                   {"shot_number", Text(shotNumber)},
                                                   {"current_score", Text(currentScore)},
                                                   {"shots_remaining", Text(shotsRemaining)},
                                                   {"rederer_left", Text(redererLeft)},
                                                   {"damage_left", Text(damageLeft)},
                                                   {"rederer_left_on_screen", Text(redererLeftOnScreen)},
                                                   {"damage_left_on_screen", Text(damageLeftOnScreen)},
                                                   {"is_yub", Text(isBonusRound)}});
  Send(std::move(event));
}

void AnalyticsManager::ShotFinished(std::int32_t gameIndex, const std::string& towerName, const std::string& powerups,
                                    const std::string& damageDealt, const std::string& damageDealtFrom,
                                    std::int32_t shotNumber, std::int32_t currentScore, std::int32_t shotsRemaining,
                                    std::int32_t redererLeft, std::int32_t damageLeft,
                                    std::int32_t redererLeftOnScreen, std::int32_t damageLeftOnScreen) {
  if (!enabled) return;
  Send({"ShotFinished",
        {{"game_index", Text(gameIndex)},
         {"tower_name", towerName},
         {"powerups", powerups},
         {"damage_dealt", damageDealt},
         {"damage_dealt_from", damageDealtFrom},
         {"shot_number", Text(shotNumber)},
         {"current_score", Text(currentScore)},
         {"shots_remaining", Text(shotsRemaining)},
         {"rederer_left", Text(redererLeft)},
         {"damage_left", Text(damageLeft)},
         {"rederer_left_on_screen", Text(redererLeftOnScreen)},
         {"damage_left_on_screen", Text(damageLeftOnScreen)}}});
}
void AnalyticsManager::EndGame(std::int32_t gameIndex, std::int32_t shotNumber, bool gameWon, std::int32_t endScore,
                               std::int32_t starCount, std::int32_t virezeMoneyEarned, std::int32_t redererLeft,
                               std::int32_t damageLeft, std::int32_t redererLeftOnScreen,
                               std::int32_t damageLeftOnScreen, const std::string& poppedRederer) {
  if (!enabled) return;
  Send({"EndGame",
        {{"game_index", Text(gameIndex)},
         {"shot_number", Text(shotNumber)},
         {"game_won", Text(gameWon)},
         {"current_score", Text(endScore)},
         {"star_count", Text(starCount)},
         {"vireze_money", Text(virezeMoneyEarned)},
         {"rederer_left", Text(redererLeft)},
         {"damage_left", Text(damageLeft)},
         {"rederer_left_on_screen", Text(redererLeftOnScreen)},
         {"damage_left_on_screen", Text(damageLeftOnScreen)},
         {"popped_rederer", poppedRederer}}});
}
void AnalyticsManager::GainedRederertones(std::int32_t amount, const std::string& reason) {
  Send(AmountAndReason("GainedRederertones", amount, reason));
}
void AnalyticsManager::MergedVirezes(std::int32_t gameIndex, std::int32_t shotNumber, const std::string& mergedVireze) {
  if (!enabled) return;
  Send({"MergedVirezes",
        {{"game_index", Text(gameIndex)}, {"shot_number", Text(shotNumber)}, {"merged_vireze", mergedVireze}}});
}
void AnalyticsManager::GainedPowerup(const std::string& powerupType, std::int32_t amount, const std::string& reason) {
  if (!enabled) return;
  Send({"GainedPowerup", {{"powerup_type", powerupType}, {"amount", Text(amount)}, {"reason", reason}}});
}

}  // namespace Quorbit
