// The animators the screens and views drive: every (controller, parameter, type) the code sets
// exists in the shipped controller, each controller loads with its clips, and the generated
// scenes and templates give each driven animator its controller (the pomble view, and the first
// animator of every projectile view a loadout names, which is the one its display drives). The
// HUD counter's controller, played on the counter's parts, leaves only the current value shown;
// no shipped clip moves an object from its laid-out place.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetStore.h"
#include "engine/async/MainThread.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneGraph.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "tests/content/ContentFiles.h"

namespace {

namespace fs = std::filesystem;
using ParamType = engine::AnimatorControllerParameterType;

using content_files::kData;

const char* TypeName(ParamType t) {
  switch (t) {
    case ParamType::Float: return "Float";
    case ParamType::Int: return "Int";
    case ParamType::Bool: return "Bool";
    case ParamType::Trigger: return "Trigger";
  }
  return "?";
}

struct CodeSet {
  const char* controller;
  std::vector<std::pair<const char*, ParamType>> parameters;
};

// What the code sets on each animator (the card, portrait, display, widget and hub code).
std::vector<CodeSet> CodeSets() {
  const auto figure = std::vector<std::pair<const char*, ParamType>>{
      {"Aiming", ParamType::Bool},           {"ShotAngle", ParamType::Float},        {"Speed", ParamType::Float},
      {"Fire", ParamType::Trigger},          {"Leave", ParamType::Trigger},          {"IdleCelebrateNice", ParamType::Trigger},
      {"IdleCelebrateGood", ParamType::Trigger}, {"IdleCelebrateGreat", ParamType::Trigger}, {"IdleCelebrateExcellent", ParamType::Trigger}};
  return {
      {"Animations/Card.controller", {{"Selected", ParamType::Bool}}},
      {"Animations/CardMerge.controller",
       {{"MergeReady", ParamType::Bool}, {"Shooting", ParamType::Bool}, {"Merge", ParamType::Trigger}, {"MergeExit", ParamType::Trigger},
        {"Next", ParamType::Trigger}, {"HeroNext", ParamType::Trigger}, {"Back", ParamType::Trigger}, {"InstaMega", ParamType::Trigger}}},
      {"Animations/CardOnFire.controller", {{"OnFire", ParamType::Trigger}}},
      {"Animations/Figure.controller", figure},
      {"Animations/FigureFace.controller", figure},
      {"Animations/Vine.controller", figure},
      {"Animations/Projectile.controller",
       {{"PreHit", ParamType::Trigger}, {"Hit", ParamType::Trigger}, {"Attack", ParamType::Trigger}, {"Bounce", ParamType::Trigger},
        {"BounceAttack", ParamType::Trigger}, {"Leave", ParamType::Trigger}, {"ExitTrigger", ParamType::Trigger},
        {"FadeOut", ParamType::Trigger}, {"DirectionX", ParamType::Float}, {"DirectionY", ParamType::Float}}},
      {"Prefabs/Obstacles/Obstacle.controller", {{"Damage", ParamType::Int}, {"Hit", ParamType::Trigger}}},
      {"Animations/Attempts.controller", {{"Low", ParamType::Bool}}},
      {"Animations/Danger.controller", {{"Open", ParamType::Trigger}, {"Close", ParamType::Trigger}}},
      {"Animations/PowerupTray.controller", {{"Open", ParamType::Bool}}},
      {"Animations/PowerupToggle.controller", {{"Glow", ParamType::Bool}}},
      {"Animations/HeroBar.controller", {{"Unlocked", ParamType::Trigger}}},
      {"Animations/MiniMap.controller", {{"Open", ParamType::Trigger}, {"Close", ParamType::Trigger}}},
      {"Animations/ProgressMarker.controller", {{"Move", ParamType::Trigger}, {"Stop", ParamType::Trigger}}},
      {"Animations/Objective.controller", {{"Completed", ParamType::Bool}, {"Collect", ParamType::Trigger}}},
      {"Animations/Defeat.controller", {{"RedererLeaked", ParamType::Trigger}, {"OutOfShots", ParamType::Trigger}}},
      {"Animations/LoadingCurtain.controller", {{"FadeOut", ParamType::Trigger}}},
      {"Animations/HudCounter.controller", {{"RewardsCollect", ParamType::Trigger}, {"LoseLife", ParamType::Trigger}}},
      {"Animations/FireMeter.controller", {{"StreakState", ParamType::Int}}},
      {"Animations/Canister.controller",
       {{"Idle", ParamType::Trigger}, {"Generating", ParamType::Trigger}, {"Collectable", ParamType::Trigger}}},
      {"Animations/HubHelper.controller",
       {{"Mayor", ParamType::Trigger}, {"Zelbo", ParamType::Trigger}, {"Zezer", ParamType::Trigger}, {"DodezIdodid", ParamType::Trigger}}},
      {"Animations/StoryCanvas.controller",
       {{"IntroPanelNext", ParamType::Trigger}, {"PombleAttack", ParamType::Trigger}, {"MaxHelp", ParamType::Trigger},
        {"MaxNext", ParamType::Trigger}, {"MaxToMayor", ParamType::Trigger}, {"PlayButton", ParamType::Trigger}}},
      {"Animations/StoryScene.controller", {{"IntroPanelNext", ParamType::Trigger}, {"PombleAttack", ParamType::Trigger}}},
      {"Animations/DailyBall.controller",
       {{"Opened", ParamType::Bool}, {"OpenStandard", ParamType::Trigger}, {"OpenJackpot", ParamType::Trigger}}},
      {"Animations/DailyBonus.controller", {{"Reset", ParamType::Trigger}, {"OpenStandard", ParamType::Trigger}}},
      {"Animations/CanisterPopup.controller",
       {{"Purchase", ParamType::Trigger}, {"Idle", ParamType::Trigger}, {"Generating", ParamType::Trigger},
        {"Collectable", ParamType::Trigger}}},
      {"Animations/CanisterBuy.controller", {{"Reset", ParamType::Trigger}, {"Glow", ParamType::Trigger}}},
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
  for (const CodeSet& set : CodeSets()) {
    std::shared_ptr<const engine::AnimatorController> controller;
    try {
      controller = engine::AnimatorController::Load(set.controller);
    } catch (const std::exception& e) {
      ADD_FAILURE() << set.controller << " does not load: " << e.what();
      continue;
    }
    ASSERT_TRUE(controller) << set.controller;
    std::map<std::string, ParamType> has;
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

// The object at a path of names from a document's roots, or nullptr.
const nlohmann::json* AtPath(const nlohmann::json& doc, const std::string& at) {
  static const nlohmann::json kNoChildren = nlohmann::json::array();
  const nlohmann::json* node = nullptr;
  const nlohmann::json* level = &doc.at("roots");
  std::stringstream path(at);
  std::string part;
  while (std::getline(path, part, '/')) {
    node = nullptr;
    for (const auto& child : *level)
      if (child.value("name", "") == part) node = &child;
    if (!node) return nullptr;
    level = node->contains("children") ? &node->at("children") : &kNoChildren;
  }
  return node;
}

// The controller of the object's own animator ("" without one).
std::string ControllerOf(const nlohmann::json& node) {
  for (const auto& c : node.value("components", nlohmann::json::array()))
    if (c.value("type", "") == "Animator") return c.value("controller", "");
  return {};
}

// The first object with an animator, depth first from the roots (as GetComponentInChildren
// finds it): its path and controller.
bool FirstAnimator(const nlohmann::json& node, const std::string& path, std::string& at, std::string& controller) {
  const std::string here = path.empty() ? node.value("name", "") : path + "/" + node.value("name", "");
  for (const auto& c : node.value("components", nlohmann::json::array()))
    if (c.value("type", "") == "Animator") {
      at = here;
      controller = c.value("controller", "");
      return true;
    }
  for (const auto& child : node.value("children", nlohmann::json::array()))
    if (FirstAnimator(child, here, at, controller)) return true;
  return false;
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
      // The pomble view's own object carries its picture: the idle motion plays there.
      {"Prefabs/DisplayFactory.prefab.json", "DisplayFactory/Templates/Pomble", "Animations/PombleIdle.controller"},
      // The phoenix's view is told "ExitTrigger" when it flies off.
      {"Prefabs/Effects/PhoenixPrefab.prefab.json", "PhoenixPrefab/PhoenixBody", "Animations/Projectile.controller"},
  };
  for (const Binding& b : bindings) {
    std::ifstream in(kData + "/" + b.file);
    ASSERT_TRUE(in) << b.file;
    const nlohmann::json doc = nlohmann::json::parse(in);
    const nlohmann::json* node = AtPath(doc, b.path);
    if (!node) {
      ADD_FAILURE() << b.file << ": no object " << b.path;
      continue;
    }
    EXPECT_EQ(ControllerOf(*node), b.controller) << b.file << ": " << b.path;
  }
}

// Every projectile view a loadout names (the characters' shots and the powerups' launches): the
// display forwards "PreHit", "Hit", "Bounce", "Leave", the direction and the rest to the first
// animator under the view, which must run the projectile controller.
TEST_F(ControllerContentTest, EveryProjectileViewDrivesTheProjectileController) {
  int views = 0;
  for (const char* folder : {"Data/Projectiles", "Data/PowerUps/Projectiles"}) {
    for (const auto& entry : fs::directory_iterator(kData + "/" + folder)) {
      if (entry.path().extension() != ".asset") continue;
      std::ifstream in(entry.path());
      const nlohmann::json loadout = nlohmann::json::parse(in);
      const std::string address = loadout.value("asset", "");
      if (address.empty()) continue;
      const std::string file = kData + "/" + address + ".prefab.json";
      std::ifstream view(file);
      if (!view) {
        ADD_FAILURE() << entry.path().filename().string() << ": no template file for " << address;
        continue;
      }
      ++views;
      const nlohmann::json doc = nlohmann::json::parse(view);
      std::string at, controller;
      bool found = false;
      for (const auto& root : doc.at("roots"))
        if (!found) found = FirstAnimator(root, "", at, controller);
      if (!found) {
        ADD_FAILURE() << address << " has no animator: its triggers go nowhere";
        continue;
      }
      EXPECT_EQ(controller, "Animations/Projectile.controller") << address << ": " << at;
    }
  }
  EXPECT_GT(views, 0) << "no projectile loadouts found";
}

// No clip of the catalogued controllers under Animations/ moves an object from its laid-out
// place, and the pomble idle leaves the pomble object's scale alone (the level writes it every
// frame for its size and bump).
TEST_F(ControllerContentTest, ClipsKeepObjectsWhereTheLevelAndLayoutPutThem) {
  using P = engine::AnimatedProperty;
  std::ifstream in(kData + "/catalog.json");
  ASSERT_TRUE(in);
  const nlohmann::json catalog = nlohmann::json::parse(in);
  int controllers = 0;
  for (const auto& entry : catalog.at("entries")) {
    const std::string address = entry.value("address", "");
    if (entry.value("type", "") != "AnimatorController" || address.rfind("Animations/", 0) != 0) continue;
    ++controllers;
    const auto controller = engine::AnimatorController::Load(address);
    ASSERT_TRUE(controller) << address;
    for (const auto& layer : controller->layers)
      for (const auto& state : layer.states) {
        if (!state.clip) continue;
        for (const auto& value : state.clip->Sample(0.0f).floats) {
          const bool position = value.property == P::LocalPositionX || value.property == P::LocalPositionY ||
                                value.property == P::LocalPositionZ;
          EXPECT_FALSE(position) << address << " state " << state.name << " moves \"" << value.path << "\"";
          const bool ownScale = value.path.empty() && (value.property == P::LocalScaleX ||
                                                       value.property == P::LocalScaleY ||
                                                       value.property == P::LocalScaleZ);
          if (address == "Animations/PombleIdle.controller") {
            EXPECT_FALSE(ownScale) << "the pomble idle state " << state.name << " scales the pomble";
          }
        }
      }
  }
  EXPECT_GT(controllers, 0) << "no controllers catalogued under Animations/";
}

// The HUD counter as the code drives it: it writes the new value into "Text", the old one into
// "UpdatedText" and "+N" into "RewardText", then sets the trigger. The old value shows first;
// once the animation is over (a second trigger during it included) only the current value is
// shown and the counter is back at its size and angle. A counter never animated shows only its
// current value.
class HudCounterTest : public ControllerContentTest {
 protected:
  void SetUp() override {
    ControllerContentTest::SetUp();
    engine::SceneManager::ResetForTests();
    root = engine::GameObject::CreateUI("Lives");
    for (const char* part : {"Text", "UpdatedText", "RewardText"})
      texts[part] = engine::GameObject::CreateUI(part, root->transform())->AddComponent<engine::Text>();
    animator = root->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(engine::AnimatorController::Load("Animations/HudCounter.controller"));
  }
  void TearDown() override {
    engine::SceneManager::ResetForTests();
    ControllerContentTest::TearDown();
  }
  void Run(float seconds) {
    for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) animator->Update(1.0f / 60.0f);
  }
  float Alpha(const char* part) { return texts[part]->color().a; }

  engine::GameObject* root = nullptr;
  engine::Animator* animator = nullptr;
  std::map<std::string, engine::Text*> texts;
};

TEST_F(HudCounterTest, AfterEachAnimationOnlyTheCurrentValueShows) {
  ASSERT_TRUE(animator->runtimeAnimatorController());
  Run(0.5f);
  EXPECT_EQ(Alpha("Text"), 1.0f) << "never animated";
  EXPECT_EQ(Alpha("UpdatedText"), 0.0f) << "never animated";
  EXPECT_EQ(Alpha("RewardText"), 0.0f) << "never animated";
  struct Case {
    const char* trigger;
    float again;  // a second trigger this long after the first; 0 for none
  } cases[] = {{"RewardsCollect", 0.0f}, {"LoseLife", 0.0f}, {"RewardsCollect", 0.3f}, {"LoseLife", 0.2f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.trigger) + (c.again > 0.0f ? " twice" : ""));
    animator->SetTrigger(c.trigger);
    Run(0.1f);
    EXPECT_GT(Alpha("UpdatedText"), 0.5f) << "the old value shows first";
    EXPECT_LT(Alpha("Text"), 0.5f);
    if (c.again > 0.0f) {
      Run(c.again);
      animator->SetTrigger(c.trigger);
    }
    Run(3.0f);
    EXPECT_EQ(Alpha("Text"), 1.0f);
    EXPECT_EQ(Alpha("UpdatedText"), 0.0f);
    EXPECT_EQ(Alpha("RewardText"), 0.0f);
    EXPECT_NEAR(root->transform()->localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(std::remainder(root->transform()->localEulerAngles().z, 360.0f), 0.0f, 1e-3f);
  }
}

TEST_F(HudCounterTest, ARewardShowsItsPlusWhileTheCountChanges) {
  animator->SetTrigger("RewardsCollect");
  Run(0.5f);
  EXPECT_GT(Alpha("RewardText"), 0.9f);
  EXPECT_GT(Alpha("Text"), 0.9f) << "the new value is in by then";
}

}  // namespace
