#pragma once
// The play screen over the shipped scenes with level 1 loaded and waiting, advertisements that
// answer as each test scripts them, and helpers that end the level or put settings in place.
#include <memory>

#include "engine/time/Time.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/level/Level.h"
#include "src/playscreen/GameWonScreen.h"
#include "src/playscreen/InGamePowerupStore.h"
#include "src/playscreen/LossPanels.h"
#include "src/shell/hud/RecordingMiniStore.h"
#include "tests/playscreen/PlayScreenFixture.h"

namespace playscreen_test {

// Which placements have an advertisement loaded.
class FlowAds : public root_test::FakeAdHandler {
 public:
  bool IsRewardedAdLoaded(RewardedAdType type) override { return !notLoaded.contains(type); }
  std::set<RewardedAdType> notLoaded;
};

class FlowsTest : public PlayScreenTest {
 protected:
  using AdType = GoogleMobileAdsHandler::RewardedAdType;

  void SetUp() override {
    PlayScreenTest::SetUp();
    InGamePowerupStore::rowsSource = nullptr;
    ads = std::make_shared<FlowAds>();
    adHandler = ads;
  }
  void TearDown() override {
    InGamePowerupStore::rowsSource = nullptr;
    PlayScreenTest::TearDown();
    engine::Time::SetTimeScale(1.0f);
  }

  // Level `index` loaded from the main menu and run until it waits for a shot.
  void StartLevel(int index = 1) {
    ConstructStartAndLoad();
    Profile().levelIndex = index;
    ui->SelectLevel(index, false);
    Run(3.0);
    ASSERT_NE(Play().level, nullptr);
    DriveUntil(LevelStateType::WaitForShot);
    ASSERT_EQ(Play().level->CurrentStateType(), LevelStateType::WaitForShot)
        << "time scale " << engine::Time::timeScale() << " paused " << Shown(Play().pauseScreen) << " revealed "
        << Play().IsRevealed() << " init " << Play().initialized;
  }
  // Frames through the view tree as the start-up component passes them: frame, step, late pass.
  void Drive(double seconds, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < static_cast<int>(seconds / dt + 0.5); ++i) {
      loop->RunFrames(1, dt, *clock);
      ui->Update(dt);
      ui->SimulationUpdate(dt);
      ui->LateUpdate();
    }
  }
  void DriveUntil(LevelStateType state, double seconds = 20.0) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && Play().level && Play().level->CurrentStateType() != state;
         ++i)
      Drive(1.0 / 60.0);
  }
  // Spends every shot and lets the level notice: lost, out of shots.
  void RunOutOfShots() {
    Level& level = *Play().level;
    while (level.GetRemainingAttempts() > 0) level.IncrementAttempts();
    level.CheckWinConditions();
    level.GoToState(LevelStateType::GameLost);
  }
  void Earn(bool earned) { ads->rewarded.push_back(engine::Task<bool>::FromResult(earned)); }
  RecordingMiniStore& MiniStore() { return *dynamic_cast<RecordingMiniStore*>(Play().flows.miniStore.get()); }
  GameWonScreen& Won() { return *Play().flows.gameWonPanel; }
  ContinuePopup& Continue() { return *Play().flows.continuePopup; }
  GameLostScreen& Lost() { return *Play().flows.gameLostPanel; }
  // Settings with the given events (running from long ago to far ahead) and tuning.
  void Settings(std::vector<std::shared_ptr<const BaseGameEvent>> events,
                std::function<void(Quorbit::Settings&)> tune = nullptr) {
    auto sku = std::make_shared<Sku>();
    sku->events = std::move(events);
    if (tune) tune(sku->settings);
    SkuSettings::SetInstance(sku);
  }
  template <class E>
  static std::shared_ptr<E> Running(std::string id) {
    auto e = std::make_shared<E>();
    e->id = std::move(id);
    e->startDate = DateTime(0);
    e->endDate = DateTime::MaxValue;
    return e;
  }
  std::size_t Events(const std::string& name) const { return analytics->Named(name).size(); }

  std::shared_ptr<FlowAds> ads;
};

}  // namespace playscreen_test
