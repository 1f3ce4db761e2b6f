// What the shot operations tell the play screen, in order, and the eject-point answer of a shot.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "level/LevelTestSupport.h"
#include "src/level/LoadoutData.h"
#include "src/level/VirezeTypeProperties.h"
#include "src/services/analytics/AnalyticsManager.h"

namespace Quorbit::leveltest {
namespace {

using V = VirezeType;

// Records the names of the level's events in the order they are raised, so that a test can compare
// the whole sequence. Every vireze type shares one loadout object: a test that changes it changes
// what each type fires. Shot builds a ready-made shot for calling FireShot directly, without the
// aiming and the launch queue that FireVireze works with.
class LevelShotEventsTest : public LevelFixture {
 protected:
  LevelShotEventsTest() {
    loadout = std::make_shared<VirezeLoadout>();
    loadout->numberOfShots = 1;
    loadout->arcCount = 1;
    loadout->shotSpeed = 100.0f;
    auto p = std::make_shared<ProjectileLoadout>();
    p->radius = 5.0f;
    loadout->projectile = p;
    for (VirezeType type : VirezeTypeProperties::Types()) LoadoutData::SetLoadout(type, loadout);
    level.virezeRandomiser.Init(nullptr, &level.RNG(), {}, false);
    // The tokens are kept as members for as long as the fixture lives, because a subscription ends
    // when its token is disposed of.
    tokens.push_back(level.FiredVireze.Subscribe([this] { events.push_back("FiredVireze"); }));
    tokens.push_back(level.PlayThrowAnim.Subscribe([this] { events.push_back("PlayThrowAnim"); }));
    tokens.push_back(level.ThrowProjectile.Subscribe([this] { events.push_back("ThrowProjectile"); }));
    tokens.push_back(level.UpdatePortrait.Subscribe([this] { events.push_back("UpdatePortrait"); }));
    tokens.push_back(level.UpdateIcons.Subscribe([this] { events.push_back("UpdateIcons"); }));
    tokens.push_back(level.UpdateAttemptCount.Subscribe([this] { events.push_back("UpdateAttemptCount"); }));
    // The flag is written into the recorded text, so a wrong argument fails the comparison just as
    // a wrong order does.
    tokens.push_back(level.UpdateVirezeButtons.Subscribe(
        [this](bool hero) { events.push_back(std::string("UpdateVirezeButtons ") + (hero ? "true" : "false")); }));
  }
  // The loadout table is static and would otherwise keep this fixture's loadout for later tests.
  ~LevelShotEventsTest() override { LoadoutData::ResetForTests(); }

  Level::Shot Shot() {
    Level::Shot shot;
    shot.loadout = loadout;
    // Starts at (0, 800) and flies straight down, which gives the effect tests a known position to
    // fall back on.
    shot.start = engine::Vector3(0.0f, 800.0f, 0.0f);
    shot.direction = engine::Vector3(0.0f, -100.0f, 0.0f);
    return shot;
  }

  std::shared_ptr<VirezeLoadout> loadout;
  std::vector<engine::EventToken> tokens;
  std::vector<std::string> events;
};

TEST_F(LevelShotEventsTest, OperationsRaiseTheirEventsInOrder) {
  struct Case {
    const char* name;
    std::function<void(Level&)> op;
    std::vector<std::string> events;
  };
  // The lists are compared for equality, so an additional event fails a row as surely as a missing
  // one. Firing, for instance, must ask for the throw animation before it announces the shot.
  const Case cases[] = {
      {"FireVireze", [](Level& l) { l.FireVireze(); }, {"PlayThrowAnim", "FiredVireze"}},
      {"NextVireze", [](Level& l) { l.NextVireze(); }, {"UpdateVirezeButtons false", "UpdatePortrait"}},
      {"PrevVireze", [](Level& l) { l.PrevVireze(); }, {"UpdateVirezeButtons false", "UpdatePortrait"}},
      {"NextVirezeSet", [](Level& l) { l.NextVirezeSet(); }, {"UpdateVirezeButtons false", "UpdatePortrait"}},
      {"AddExtraAttempts", [](Level& l) { l.AddExtraAttempts(2); },
       {"UpdateAttemptCount", "UpdateVirezeButtons false"}},
      {"UpgradeTowersToMegas", [](Level& l) { l.UpgradeTowersToMegas(1); }, {"UpdateIcons"}},
  };
  for (const Case& c : cases) {
    // Operations may change the queue and the selection, so both are put back for each row. The
    // events are cleared last, just before the operation runs.
    level.virezesToLaunch = {V::DartVireze, V::IceVireze, V::GlueGunner};
    level.selectedIndex = 0;
    events.clear();
    c.op(level);
    EXPECT_EQ(events, c.events) << c.name;
  }
}

TEST_F(LevelShotEventsTest, TheEjectPointCountsOnlyWhenAnsweredDuringTheRaise) {
  loadout->fireEffectEject = "Muzzle";
  // Holds on to the answer callback beyond the raise, so that the test can call it again when the
  // shot is over.
  std::function<void(engine::Vector3)> kept;
  auto token = level.GetVirezeEject.Subscribe([&](const std::string& name, const std::function<void(engine::Vector3)>& answer) {
    EXPECT_EQ(name, "Muzzle");
    answer(engine::Vector3(12.0f, 700.0f, 0.0f));
    kept = answer;
  });
  level.FireShot(Shot());
  // The answer moves only the muzzle effect, to (12, 700). The projectile still starts at (0,
  // 800).
  EXPECT_EQ(FactoryLog().Last("CreateEffect"), "none, (12, 700), 0, 0, 1, false");
  EXPECT_EQ(events, (std::vector<std::string>{"ThrowProjectile"}));
  ASSERT_EQ(level.newProjectiles.size(), 1u);
  EXPECT_EQ(level.newProjectiles[0]->Position(), engine::Vector2(0.0f, 800.0f));  // the shot's own start

  // A late answer changes nothing and is safe after the shot is gone.
  token.Dispose();
  kept(engine::Vector3(-50.0f, 0.0f, 0.0f));
  level.FireShot(Shot());
  EXPECT_EQ(FactoryLog().Last("CreateEffect"), "none, (0, 800), 0, 0, 1, false");
}

TEST_F(LevelShotEventsTest, NoEjectQuestionWithoutAnEjectName) {
  int asked = 0;
  auto token = level.GetVirezeEject.Subscribe(
      [&](const std::string&, const std::function<void(engine::Vector3)>&) { ++asked; });
  // The fixture sets no eject name on the loadout, so the level does not raise the question and
  // places the effect at the shot's start.
  level.FireShot(Shot());
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(FactoryLog().Last("CreateEffect"), "none, (0, 800), 0, 0, 1, false");
}

}  // namespace
}  // namespace Quorbit::leveltest

namespace Quorbit::leveltest {
namespace {

// The shot reports while analytics is on: the fired kind and the launch queue (empty names past
// its end), the angle measured from straight down, and the shooter named at the shot's end.
TEST_F(LevelShotEventsTest, ShotReportsNameTheKindTheQueueAndTheAngle) {
  // The sink and the enabled flag are static, so they are reset here and again at the end to keep
  // reports out of other tests.
  AnalyticsManager::ResetForTests();
  auto sink = std::make_shared<RecordingAnalyticsSink>();
  AnalyticsManager::SetSink(sink);
  AnalyticsManager::enabled = true;
  struct Case {
    engine::Vector2 aim;
    float angle;
  };
  // The expected angles fit a launch point of (0, 800): aiming at (100, 700) is 100 across and 100
  // down, which gives 45 degrees. Aiming to the left makes the angle negative.
  const Case cases[] = {{{0.0f, 700.0f}, 0.0f}, {{100.0f, 700.0f}, 45.0f}, {{-100.0f, 700.0f}, -45.0f}};
  for (const Case& c : cases) {
    sink->Clear();
    level.virezesToLaunch = {V::DartVireze, V::IceVireze, V::GlueGunner};
    // Selects the second entry, so the fired kind differs from the head of the queue and the two
    // fields cannot be mixed up unnoticed.
    level.selectedIndex = 1;
    level.SetMousePosition(c.aim);
    level.FireVireze();
    level.FinishedShot();
    const auto started = sink->Named("ShotStarted");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].Get("tower_name"), VirezeTypeProperties::Name(V::IceVireze));
    // Queue fields count from 1 at the front, whichever entry is selected. With three entries, the
    // fourth field is reported but has no name.
    EXPECT_EQ(started[0].Get("tower_queue_1"), VirezeTypeProperties::Name(V::DartVireze));
    EXPECT_EQ(started[0].Get("tower_queue_4"), "");
    EXPECT_FLOAT_EQ(std::stof(started[0].Get("shot_angle")), c.angle);
    // Each row expects 1 again, so these two calls on their own do not move the shot number on.
    EXPECT_EQ(started[0].Get("shot_number"), "1");
    const auto finished = sink->Named("ShotFinished");
    ASSERT_EQ(finished.size(), 1u);
    // The report at the end must still name the vireze that was fired, not whichever one is
    // selected by then.
    EXPECT_EQ(finished[0].Get("tower_name"), VirezeTypeProperties::Name(V::IceVireze));
  }
  AnalyticsManager::ResetForTests();
}

}  // namespace
}  // namespace Quorbit::leveltest
