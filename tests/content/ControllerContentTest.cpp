// The animators the screens and views drive: every (controller, parameter, type) the code sets
// exists in the shipped controller, each controller loads with its clips, and the generated
// scenes and templates give each driven animator its controller.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetStore.h"
#include "engine/async/MainThread.h"

namespace {

namespace fs = std::filesystem;
using Type = engine::AnimatorControllerParameterType;

const std::string kData = std::string(QUORBIT_SOURCE_DIR) + "/data";

const char* TypeName(Type t) {
  switch (t) {
    case Type::Float: return "Float";
    case Type::Int: return "Int";
    case Type::Bool: return "Bool";
    case Type::Trigger: return "Trigger";
  }
  return "?";
}

struct Set {
  const char* controller;
  std::vector<std::pair<const char*, Type>> parameters;
};

// What the code sets on each animator (the card, portrait, display, widget and hub code).
std::vector<Set> CodeSets() {
  const auto figure = std::vector<std::pair<const char*, Type>>{
      {"Aiming", Type::Bool},           {"ShotAngle", Type::Float},        {"Speed", Type::Float},
      {"Fire", Type::Trigger},          {"Leave", Type::Trigger},          {"IdleCelebrateNice", Type::Trigger},
      {"IdleCelebrateGood", Type::Trigger}, {"IdleCelebrateGreat", Type::Trigger}, {"IdleCelebrateExcellent", Type::Trigger}};
  return {
      {"Animations/Card.controller", {{"Selected", Type::Bool}}},
      {"Animations/CardMerge.controller",
       {{"MergeReady", Type::Bool}, {"Shooting", Type::Bool}, {"Merge", Type::Trigger}, {"MergeExit", Type::Trigger},
        {"Next", Type::Trigger}, {"HeroNext", Type::Trigger}, {"Back", Type::Trigger}, {"InstaMega", Type::Trigger}}},
      {"Animations/CardOnFire.controller", {{"OnFire", Type::Trigger}}},
      {"Animations/Figure.controller", figure},
      {"Animations/FigureFace.controller", figure},
      {"Animations/Vine.controller", figure},
      {"Animations/Projectile.controller",
       {{"PreHit", Type::Trigger}, {"Hit", Type::Trigger}, {"Attack", Type::Trigger}, {"Bounce", Type::Trigger},
        {"BounceAttack", Type::Trigger}, {"Leave", Type::Trigger}, {"ExitTrigger", Type::Trigger},
        {"FadeOut", Type::Trigger}, {"DirectionX", Type::Float}, {"DirectionY", Type::Float}}},
      {"Prefabs/Obstacles/Obstacle.controller", {{"Damage", Type::Int}, {"Hit", Type::Trigger}}},
      {"Animations/Attempts.controller", {{"Low", Type::Bool}}},
      {"Animations/Danger.controller", {{"Open", Type::Trigger}, {"Close", Type::Trigger}}},
      {"Animations/PowerupTray.controller", {{"Open", Type::Bool}}},
      {"Animations/PowerupToggle.controller", {{"Glow", Type::Bool}}},
      {"Animations/HeroBar.controller", {{"Unlocked", Type::Trigger}}},
      {"Animations/MiniMap.controller", {{"Open", Type::Trigger}, {"Close", Type::Trigger}}},
      {"Animations/ProgressMarker.controller", {{"Move", Type::Trigger}, {"Stop", Type::Trigger}}},
      {"Animations/Objective.controller", {{"Completed", Type::Bool}, {"Collect", Type::Trigger}}},
      {"Animations/Defeat.controller", {{"RedererLeaked", Type::Trigger}, {"OutOfShots", Type::Trigger}}},
      {"Animations/LoadingCurtain.controller", {{"FadeOut", Type::Trigger}}},
      {"Animations/HudCounter.controller", {{"RewardsCollect", Type::Trigger}, {"LoseLife", Type::Trigger}}},
      {"Animations/FireMeter.controller", {{"StreakState", Type::Int}}},
      {"Animations/Canister.controller",
       {{"Idle", Type::Trigger}, {"Generating", Type::Trigger}, {"Collectable", Type::Trigger}}},
      {"Animations/HubHelper.controller",
       {{"Mayor", Type::Trigger}, {"Zelbo", Type::Trigger}, {"Zezer", Type::Trigger}, {"DodezIdodid", Type::Trigger}}},
      {"Animations/StoryCanvas.controller",
       {{"IntroPanelNext", Type::Trigger}, {"PombleAttack", Type::Trigger}, {"MaxHelp", Type::Trigger},
        {"MaxNext", Type::Trigger}, {"MaxToMayor", Type::Trigger}, {"PlayButton", Type::Trigger}}},
      {"Animations/StoryScene.controller", {{"IntroPanelNext", Type::Trigger}, {"PombleAttack", Type::Trigger}}},
      {"Animations/DailyBall.controller",
       {{"Opened", Type::Bool}, {"OpenStandard", Type::Trigger}, {"OpenJackpot", Type::Trigger}}},
      {"Animations/DailyBonus.controller", {{"Reset", Type::Trigger}, {"OpenStandard", Type::Trigger}}},
      {"Animations/CanisterPopup.controller",
       {{"Purchase", Type::Trigger}, {"Idle", Type::Trigger}, {"Generating", Type::Trigger},
        {"Collectable", Type::Trigger}}},
      {"Animations/CanisterBuy.controller", {{"Reset", Type::Trigger}, {"Glow", Type::Trigger}}},
  };
}

class ControllerContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::MainThread::Bind();
    engine::AssetStore::SetCatalog(std::make_shared<engine::AssetCatalog>(engine::AssetCatalog::Build(kData)));
  }
  void TearDown() override { engine::AssetStore::ResetForTests(); }
};

TEST_F(ControllerContentTest, EveryParameterTheCodeSetsExistsWithItsType) {
  for (const Set& set : CodeSets()) {
    std::shared_ptr<const engine::AnimatorController> controller;
    try {
      controller = engine::AnimatorController::Load(set.controller);
    } catch (const std::exception& e) {
      ADD_FAILURE() << set.controller << " does not load: " << e.what();
      continue;
    }
    ASSERT_TRUE(controller) << set.controller;
    std::map<std::string, Type> has;
    for (const auto& p : controller->parameters) has[p.name] = p.type;
    for (const auto& [name, type] : set.parameters) {
      const auto it = has.find(name);
      if (it == has.end()) {
        ADD_FAILURE() << set.controller << " lacks the parameter \"" << name << "\" (" << TypeName(type) << ")";
        continue;
      }
      EXPECT_EQ(TypeName(it->second), std::string(TypeName(type))) << set.controller << " \"" << name << "\"";
    }
    ASSERT_FALSE(controller->layers.empty()) << set.controller;
    for (const auto& state : controller->layers[0].states) {
      if (!state.clipAddress.empty()) {
        EXPECT_TRUE(state.clip) << set.controller << " state " << state.name;
      }
    }
  }
}

// The animator of each object the code drives names its controller in the shipped files.
TEST_F(ControllerContentTest, DrivenAnimatorsNameTheirControllers) {
  struct Binding {
    const char* file;
    const char* path;
    const char* controller;
  } bindings[] = {
      {"Scenes/GamePlay.scene.json", "GamePlay/VirezeButtons/Vireze1", "Animations/Card.controller"},
      {"Scenes/GamePlay.scene.json", "GamePlay/VirezeButtons/Vireze5/MergeObject", "Animations/CardMerge.controller"},
      {"Scenes/GamePlay.scene.json", "GamePlay/VirezeButtons/Vireze3/OnFire", "Animations/CardOnFire.controller"},
      {"Scenes/GamePlay.scene.json", "GamePlay/DangerZone", "Animations/Danger.controller"},
      {"Scenes/GamePlay.scene.json", "GamePlay/CriticalDangerZone", "Animations/Danger.controller"},
      {"Scenes/GamePlay.scene.json", "GamePlay/LevelProgressIndicator", "Animations/MiniMap.controller"},
      {"Scenes/GamePlay.scene.json", "GamePlay/LevelProgressIndicator/ProgressMarker/Marker",
       "Animations/ProgressMarker.controller"},
      {"Scenes/GamePlay.scene.json", "GamePlay/GameLost", "Animations/Defeat.controller"},
      {"Scenes/GamePlay.scene.json", "GamePlay/Powerups", "Animations/PowerupTray.controller"},
      {"Scenes/MainMenu.scene.json", "MainMenu/PlayMode/TopHud/Lives", "Animations/HudCounter.controller"},
      {"Scenes/MainMenu.scene.json", "MainMenu/PlayMode/PombletoniumButton/Container", "Animations/Canister.controller"},
      {"Scenes/MainMenu.scene.json", "MainMenu/PlayMode/DailyReward/Window/RewardContainer/RewardPrefab (9)",
       "Animations/DailyBall.controller"},
      {"Scenes/MainMenu.scene.json", "MainMenu/PlayMode/DailyReward/Window/BonusRewardContainer/BonusReward3",
       "Animations/DailyBonus.controller"},
      {"Scenes/MainMenu.scene.json", "MainMenu/PombletoniumPopup/Box/PombletoniumObject1/Container",
       "Animations/CanisterPopup.controller"},
      {"Scenes/MainMenu.scene.json", "MainMenu/PombletoniumPopup/Box/PombletoniumObject3/Container/PurchaseButton",
       "Animations/CanisterBuy.controller"},
      {"Scenes/MainMenu.scene.json", "MainMenu/PlayMode/PreGamePopUp/Window/StreakMeter/Container",
       "Animations/FireMeter.controller"},
      {"Scenes/MainMenuTutorial.scene.json", "MainMenuTutorial", "Animations/StoryCanvas.controller"},
      {"Scenes/UiMain.scene.json", "UiMain/UiCanvas/LoadingLarge", "Animations/LoadingCurtain.controller"},
      {"Prefabs/Virezes/Arbelo.prefab.json", "Arbelo/ArbeloBody", "Animations/Figure.controller"},
      {"Prefabs/Virezes/Arbelo.prefab.json", "Arbelo/ArbeloBody/ArbeloFace", "Animations/FigureFace.controller"},
      {"Prefabs/Virezes/Vine.prefab.json", "Vine", "Animations/Vine.controller"},
  };
  for (const Binding& b : bindings) {
    std::ifstream in(kData + "/" + b.file);
    ASSERT_TRUE(in) << b.file;
    const nlohmann::json doc = nlohmann::json::parse(in);
    // Walk the path of names from the roots.
    const nlohmann::json* node = nullptr;
    std::stringstream path(b.path);
    std::string part;
    static const nlohmann::json kNoChildren = nlohmann::json::array();
    const nlohmann::json* level = &doc.at("roots");
    while (std::getline(path, part, '/')) {
      node = nullptr;
      for (const auto& child : *level)
        if (child.value("name", "") == part) node = &child;
      if (!node) break;
      level = node->contains("children") ? &node->at("children") : &kNoChildren;
    }
    if (!node) {
      ADD_FAILURE() << b.file << ": no object " << b.path;
      continue;
    }
    std::string controller;
    for (const auto& c : node->value("components", nlohmann::json::array()))
      if (c.value("type", "") == "Animator") controller = c.value("controller", "");
    EXPECT_EQ(controller, b.controller) << b.file << ": " << b.path;
  }
}

}  // namespace
