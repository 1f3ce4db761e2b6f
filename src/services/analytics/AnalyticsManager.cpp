#include "src/services/analytics/AnalyticsManager.h"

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

}  // namespace Quorbit
