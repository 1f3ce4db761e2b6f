#pragma once
// The root view over the shipped scenes with the real play screen and the real level data loads;
// the other screens are the root view tests' stand-ins.
#include <gtest/gtest.h>

#include "src/behaviours/BehaviourRegistration.h"
#include "src/behaviours/powerups/PowerUpRegistration.h"
#include "src/level/Level.h"
#include "src/model/ThemeData.h"
#include "src/level/LevelDetails.h"
#include "src/level/LoadoutData.h"
#include "src/level/ObstacleDefinitions.h"
#include "src/level/PowerUpHandler.h"
#include "src/playscreen/GameplayUI.h"
#include "src/presentation/animation/AnimationComponents.h"
#include "src/presentation/display/DisplayComponents.h"
#include "tests/shell/root/UiRootFixture.h"

namespace playscreen_test {

using namespace Quorbit;

class PlayScreenTest : public root_test::UiRootTest {
 protected:
  void SetUp() override {
    UiRootTest::SetUp();
    RegisterLevelComponents();
    RegisterDisplayComponents();
    RegisterAnimationComponents();
    RegisterBehaviourModels();
    RegisterPowerUps();
    LoadoutData::ResetForTests();
    // The shipped theme records have no backgrounds yet; any template stands in for one.
    ThemeData::ResetForTests();
    auto jungle = std::make_shared<ThemeData>();
    jungle->id = "Jungle";
    jungle->backgrounds = {"CeramicBreak"};
    ThemeData::RegisterTheme(jungle);
    UiScreenRegistry::RegisterScreen("GamePlay", [] { return std::make_unique<GameplayUI>(); });
    UiScreenRegistry::RegisterLoad("LoadoutData", &LoadoutData::Init);
    UiScreenRegistry::RegisterLoad("ObstacleDefinitions", &ObstacleDefinitions::Init);
    UiScreenRegistry::RegisterLoad("PowerUpHandler", &PowerUpHandler::PreLoad);
  }
  void TearDown() override {
    UiRootTest::TearDown();
    LoadoutData::ResetForTests();
    ThemeData::ResetForTests();
    engine::Time::SetTimeScale(1.0f);
  }
  GameplayUI& Play() { return *dynamic_cast<GameplayUI*>(ui->gameplay); }
};

}  // namespace playscreen_test
