#pragma once
// Shared set-up of the profile tests: a fake device clock, the online clock set by hand, no
// remote settings unless a test installs them, recording analytics, captured logs, and a goal
// class that records the play actions it is told.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Clock.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/foundation/TXTimer.h"
#include "src/model/AchievableEvent.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/services/analytics/AnalyticsManager.h"

namespace Quorbit {

// Counts every play action it is told, and records their names in order.
class TestCountingGoal : public AchievableEvent {
 public:
  std::vector<std::string> calls;
  void DegradedPomble(PombleType, bool, bool) override { Note("DegradedPomble"); }
  void DestroyedPomble(bool, bool) override { Note("DestroyedPomble"); }
  void StripCamo() override { Note("StripCamo"); }
  void UsedPowerup(PowerUpType) override { Note("UsedPowerup"); }
  void WinLevel() override { Note("WinLevel"); }
  void FireVireze(VirezeType) override { Note("FireVireze"); }
  void MergedVireze() override { Note("MergedVireze"); }
  void Got100PointShot() override { Note("Got100PointShot"); }
  void ObtainedPombletonium(std::int32_t amount) override {
    Note("ObtainedPombletonium");
    currentCount += amount - 1;
  }
  std::unique_ptr<AchievableEvent> Clone() const override { return std::make_unique<TestCountingGoal>(*this); }

 private:
  void Note(const char* name) {
    // Warm calls must not allocate: the list grows only when a test asks for it.
    if (calls.size() < calls.capacity()) calls.emplace_back(name);
    ++currentCount;
  }
};

class ProfileTest : public ::testing::Test {
 protected:
  static constexpr std::int64_t kMinute = PlayerProfileData::TICKS_PER_MINUTE;
  static constexpr std::int64_t kHour = PlayerProfileData::TICKS_PER_HOUR;
  static constexpr std::int64_t kDay = PlayerProfileData::TICKS_PER_DAY;
  // 2026-12-20 09:00 UTC.
  static constexpr std::int64_t kNow = 639'333'540'000'000'000;

  void SetUp() override {
    engine::PlayerPrefs::UseMemory();
    clock = std::make_shared<engine::FakeClock>(kNow);
    engine::Clock::Set(clock);
    TXTimer::ResetForTests();
    SetNow(kNow);
    SkuSettings::ResetForTests();
    AnalyticsManager::ResetForTests();
    AnalyticsManager::enabled = true;
    AnalyticsManager::SetSink(analytics);
    AchievableEventRegistry::ResetForTests();
    RegisterAchievableEventTypes();
    AchievableEventRegistry::Register<TestCountingGoal>("TestCountingGoal");
    logs = std::make_shared<engine::CapturingLogSink>();
    previousLogSink = engine::Debug::SetSink(logs);
  }
  void TearDown() override {
    engine::Debug::SetSink(previousLogSink);
    AchievableEventRegistry::ResetForTests();
    SkuSettings::ResetForTests();
    AnalyticsManager::ResetForTests();
    TXTimer::ResetForTests();
    engine::Clock::Set(nullptr);
  }

  // The server-corrected "now" of the profile rules.
  static void SetNow(std::int64_t ticks) { TXTimer::ServerTimeSuccess(DateTime(ticks, DateTimeKind::Utc)); }

  static std::shared_ptr<Sku> InstallSku() {
    auto sku = std::make_shared<Sku>();
    SkuSettings::SetInstance(sku);
    return sku;
  }

  template <class Set>
  static std::vector<std::string> Items(const Set& set) {
    return std::vector<std::string>(set.begin(), set.end());
  }

  std::shared_ptr<engine::FakeClock> clock;
  std::shared_ptr<RecordingAnalyticsSink> analytics = std::make_shared<RecordingAnalyticsSink>();
  std::shared_ptr<engine::CapturingLogSink> logs;
  std::shared_ptr<engine::ILogSink> previousLogSink;
};

}  // namespace Quorbit
