// A level file played headless through its round states by a scripted aimer: to a win with the
// profile credited, to a loss when the shots run out, and twice with the same seeds to the same
// event trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Random.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/level/BehaviourModel.h"
#include "src/level/DataEncoder.h"
#include "src/level/Entity.h"
#include "src/level/Level.h"
#include "src/level/LevelData.h"
#include "src/level/LoadoutData.h"
#include "src/level/MBBehaviour.h"
#include "src/level/Obstacle.h"
#include "src/level/Pomble.h"
#include "src/level/ProjectileLoadout.h"
#include "src/level/VirezeLoadout.h"
#include "src/level/VirezeTypeProperties.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/services/analytics/AnalyticsManager.h"

namespace Quorbit::leveltest {
namespace {

class StrikeBehaviour;
// Hits deal `damage` to what they touch.
class StrikeModel : public BehaviourModel<StrikeBehaviour> {
 public:
  std::int32_t damage = 0;
};

class StrikeBehaviour : public MBBehaviour {
 public:
  void Init(Level*, Entity*, const IBehaviourModel* model_) override { model = ModelAs<StrikeModel>(model_); }
  void OnHitEntity(LevelEntity* e, bool movementOnly) override {
    if (e != nullptr && !movementOnly && model->damage > 0) e->Damage(model->damage, false, true, false, "strike", {});
  }
  const StrikeModel* model = nullptr;
};

std::shared_ptr<LevelData> FixtureLevel() {
  std::ifstream in(std::filesystem::path(QUORBIT_FIXTURES_DIR) / "levels" / "progression_level_00000037.json");
  std::stringstream text;
  text << in.rdbuf();
  auto record = DataEncoder::Decode<LevelData>(text.str());
  EXPECT_TRUE(record.has_value());
  return std::make_shared<LevelData>(record.value_or(LevelData{}));
}

std::shared_ptr<VirezeLoadout> StrikeLoadout(std::int32_t damage) {
  auto model = std::make_shared<StrikeModel>();
  model->damage = damage;
  auto projectile = std::make_shared<ProjectileLoadout>();
  projectile->id = "Strike";
  projectile->pierce = 30;
  projectile->radius = 40.0f;
  projectile->models.push_back(model);
  auto loadout = std::make_shared<VirezeLoadout>();
  loadout->numberOfShots = 1;
  loadout->arcCount = 5;
  loadout->arcAngle = 40.0f;
  loadout->shotSpeed = 1500.0f;
  loadout->projectile = projectile;
  return loadout;
}

struct Outcome {
  std::vector<std::string> trace;
  LevelStateType finalState = LevelStateType::None;
  GameOverType gameOver = GameOverType::NONE;
  GameLostType lostType = GameLostType::OUT_OF_SHOTS;
  std::int32_t yubMoney = 0;  // the bonus purse times its multiplier, credited by GameWon
};

class LevelPlaythrough : public ::testing::Test {
 protected:
  void SetUp() override {
    Level::ResetStaticsForTests();
    SkuSettings::ResetForTests();
    AnalyticsManager::ResetForTests();
    profile.SetTutorialAsSeen(TutorialType::All);
  }
  void TearDown() override {
    LoadoutData::ResetForTests();
    Level::ResetStaticsForTests();
  }

  // Plays from the intro until the machine rests in GameWon or GameLost (or the step cap).
  // The aimer fires at the nearest active pomble whenever the level waits for a shot.
  // A loadout given is used instead of a new one of `damage`.
  Outcome Play(std::int32_t damage, std::int32_t attempts, std::uint32_t seed, std::int32_t levelIndex = 5,
               std::shared_ptr<VirezeLoadout> loadout = nullptr) {
    if (!loadout) loadout = StrikeLoadout(damage);
    for (VirezeType type : VirezeTypeProperties::Types()) LoadoutData::SetLoadout(type, loadout);
    engine::Random::InitState(static_cast<std::int32_t>(seed));
    auto level = std::make_unique<Level>(&profile, FixtureLevel(), levelIndex, false);
    EXPECT_TRUE(level->Init("progression_level_00000037", nullptr, false).IsCompletedSuccessfully());
    level->SetRNG(Random(seed));
    if (attempts > 0) level->numberOfAttempts = attempts;
    Outcome out;
    auto note = [&out](std::string line) { out.trace.push_back(std::move(line)); };
    level->EnterState.Add([&](LevelStateType t) { note("enter " + std::to_string(static_cast<int>(t))); });
    level->ExitState.Add([&](LevelStateType t) { note("exit " + std::to_string(static_cast<int>(t))); });
    level->SetScore.Add([&](float s) { note("score " + std::to_string(s)); });
    level->SavePlayerData.Add([&](PlayerProfileData*) { note("save"); });
    level->OnGameOver.Add([&](bool won) { note(won ? "over won" : "over lost"); });
    level->AwardHero.Add([&](VirezeType, VirezeType) { note("hero"); });
    level->Reveal();
    out.trace.clear();  // the reveal's own events are not the play
    level->OnStateEntered(LevelStateType::MoveRedererIntro);

    constexpr float dt = 1.0f / 60.0f;
    for (int step = 0; step < 60 * 60 * 20; ++step) {
      const LevelStateType state = level->CurrentStateType();
      if (state == LevelStateType::GameWon || state == LevelStateType::GameLost) break;
      if (state == LevelStateType::WaitForShot) {
        const Pomble* nearest = nullptr;
        for (const auto& p : level->rederer) {
          if (p->active && (nearest == nullptr || p->Position().y > nearest->Position().y)) nearest = p.get();
        }
        level->SetMousePosition(nearest != nullptr ? nearest->Position() : engine::Vector2{0.0f, 0.0f});
        level->FireVireze();
        level->FinishedState();
      }
      level->UpdateState(dt);
    }
    out.finalState = level->CurrentStateType();
    out.gameOver = level->gameOver;
    out.lostType = level->gameLostType;
    out.yubMoney = level->yubVirezeMoney * level->goldenTimeMultiplier;
    for (const auto& p : level->rederer) {
      note("pomble " + std::to_string(p->ID()) + " " + std::to_string(p->active) + " " +
           std::to_string(p->GetHomePosition().y));
    }
    return out;
  }

  PlayerProfileData profile;
};

TEST_F(LevelPlaythrough, StrongShotsWinAndCreditTheProfile) {
  profile.levelIndex = 37;
  profile.winStreak = 2;
  const std::int32_t money = profile.virezeMoney;
  const Outcome out = Play(1000, 0, 7);
  ASSERT_EQ(out.finalState, LevelStateType::GameWon);
  EXPECT_EQ(out.gameOver, GameOverType::WON);
  // Level index 5 has no bonus round: the win goes to GameWon.
  // The reveal spent a life; the win gives it back, capped at five.
  EXPECT_EQ(profile.lives, PlayerProfileData::MAX_LIVES);
  EXPECT_EQ(profile.levelIndex, 38);
  EXPECT_EQ(profile.winStreak, 3);
  EXPECT_EQ(profile.loseStreak, 0);
  EXPECT_EQ(profile.virezeMoney, money + 10 + out.yubMoney);
  EXPECT_EQ(profile.pombletoniumCanisters[0], 50);
  // The profile is handed over for saving before the result is announced.
  const auto save = std::find(out.trace.begin(), out.trace.end(), "save");
  const auto over = std::find(out.trace.begin(), out.trace.end(), "over won");
  ASSERT_NE(save, out.trace.end());
  ASSERT_NE(over, out.trace.end());
  EXPECT_LT(save, over);
  // The road of the first round.
  const std::vector<std::string> road{"enter 6",  "exit 6",  "enter 15", "exit 15", "enter 14", "exit 14",
                                      "enter 18", "exit 18", "enter 11", "exit 11", "enter 8"};
  std::vector<std::string> states;
  for (const std::string& line : out.trace)
    if (line.rfind("enter", 0) == 0 || line.rfind("exit", 0) == 0) states.push_back(line);
  ASSERT_GE(states.size(), road.size());
  EXPECT_EQ(std::vector<std::string>(states.begin(), states.begin() + static_cast<long>(road.size())), road);
}

TEST_F(LevelPlaythrough, AWinFromLevelIndexSixPlaysTheBonusRoundBeforeGameWon) {
  profile.levelIndex = 37;
  const std::int32_t money = profile.virezeMoney;
  const Outcome out = Play(1000, 0, 7, 6);
  ASSERT_EQ(out.finalState, LevelStateType::GameWon);
  std::vector<std::string> entered;
  for (const std::string& line : out.trace)
    if (line.rfind("enter", 0) == 0) entered.push_back(line);
  const auto intro = std::find(entered.begin(), entered.end(), "enter 4");
  ASSERT_NE(intro, entered.end());
  ASSERT_GE(entered.end() - intro, 3);
  EXPECT_EQ(*(intro + 1), "enter 9");
  EXPECT_EQ(*(intro + 2), "enter 3");
  // The field was shot at with the attempts left; what it paid is credited with its multiplier.
  EXPECT_GT(out.yubMoney, 0);
  EXPECT_EQ(profile.virezeMoney, money + 10 + out.yubMoney);
}

TEST_F(LevelPlaythrough, HarmlessShotsLoseWhenTheShotsRunOut) {
  const Outcome out = Play(0, 2, 7);
  EXPECT_EQ(out.finalState, LevelStateType::GameLost);
  EXPECT_EQ(out.gameOver, GameOverType::LOST);
  EXPECT_EQ(out.lostType, GameLostType::OUT_OF_SHOTS);
  EXPECT_EQ(std::count(out.trace.begin(), out.trace.end(), "enter 11"), 2);
  EXPECT_EQ(std::count(out.trace.begin(), out.trace.end(), "save"), 0);
}

TEST_F(LevelPlaythrough, TheSameSeedsPlayTheSameLevel) {
  const Outcome first = Play(3, 4, 99);
  PlayerProfileData fresh;
  fresh.SetTutorialAsSeen(TutorialType::All);
  profile = fresh;
  const Outcome second = Play(3, 4, 99);
  EXPECT_TRUE(first.finalState == LevelStateType::GameWon || first.finalState == LevelStateType::GameLost);
  EXPECT_EQ(first.trace, second.trace);
}

// A level keeps its grid's storage, its pool of projectiles and its headless views for the next
// level of its thread: a level played after another one plays exactly as the first level of a
// new thread does.
TEST_F(LevelPlaythrough, ALevelAfterAnotherPlaysAsOnANewThread) {
  auto freshProfile = [this] {
    PlayerProfileData fresh;
    fresh.SetTutorialAsSeen(TutorialType::All);
    profile = fresh;
    Level::ResetStaticsForTests();
  };
  // One loadout for every play, so the next level's pool hands out the last one's projectiles.
  const auto loadout = StrikeLoadout(3);
  Outcome onNewThread;
  std::thread([&] { onNewThread = Play(0, 4, 99, 5, loadout); }).join();
  freshProfile();
  const Outcome other = Play(0, 6, 12, 5, loadout);
  freshProfile();
  const Outcome after = Play(0, 4, 99, 5, loadout);
  EXPECT_NE(other.trace, onNewThread.trace);
  EXPECT_EQ(after.finalState, onNewThread.finalState);
  EXPECT_EQ(after.trace, onNewThread.trace);
}

}  // namespace
}  // namespace Quorbit::leveltest
