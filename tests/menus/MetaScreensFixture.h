#pragma once
// The scene selection screen and the encyclopedia inside the real view tree over their shipped
// scenes, with the theme assets loaded and the root view's stand-ins for every other screen, so a
// test sees only what these screens do. The hub's stand-in draws a plain scene of its own: these
// tests do not depend on what the hub's scene needs registered.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Texture2D.h"
#include "engine/ui/PointerEventData.h"
#include "src/foundation/TXTimer.h"
#include "src/localization/LocalizedTexts.h"
#include "src/menus/MenuData.h"
#include "src/menus/ThemeSlot.h"
#include "src/model/ThemeData.h"
#include "src/shell/views/RedererBallButton.h"
#include "tests/shell/root/UiRootFixture.h"

namespace root_test {

// A stand-in screen with a bare root of its own instead of its scene: the other screens' scenes
// change with their own work, and nothing here depends on them.
class BareScreen : public FakeScreen {
 public:
  explicit BareScreen(std::string id) : FakeScreen(std::move(id)) {}
  engine::Task<> Construct(engine::Transform* container) override {
    SetRoot(engine::GameObject::CreateUI(sceneName(), container));
    Root()->SetActive(false);
    return engine::Task<>::CompletedTask();
  }
};

class StandInHub : public BareScreen, public IMainMenuScreen {
 public:
  StandInHub() : BareScreen("MainMenu") {}
  void UpdateLives() override {}
  void ShowPreGame() override {}
};

class MetaScreensTest : public UiRootTest {
 protected:
  void SetUp() override {
    UiRootTest::SetUp();
    ThemeData::ResetForTests();
    ThemeDataAssets::ResetForTests();
    ThemeSlot::ResetForTests();
    RegisterLocalizedTextComponents();
    RegisterThemeSlotComponents();  // the scene templates the theme assets name
    UiScreenRegistry::RegisterLoad("ThemeData", [] { return ThemeDataAssets::Init(); });
    // No SDL here: every picture decodes to a small square, and the test sees which were asked for.
    decoded.clear();
    engine::Texture2D::SetDecoder([this](const std::string& path, float) {
      decoded.push_back(path);
      return std::make_shared<engine::Texture2D>(8, 8, path);
    });
    TXTimer::ResetForTests();
    for (const char* id : {"Title", "Options", "MainMenuTutorial", "SceneIntro", "Store", "SceneStore", "Goals",
                           "Events", "GamePlay"}) {
      const std::string screen = id;
      UiScreenRegistry::RegisterScreen(screen, [screen]() -> std::unique_ptr<UiNode> {
        if (screen == "GamePlay") return std::make_unique<FakeGameplay>();
        return std::make_unique<BareScreen>(screen);
      });
    }
    UiScreenRegistry::RegisterScreen("MainMenu", [] { return std::make_unique<StandInHub>(); });
  }
  void TearDown() override {
    UiRootTest::TearDown();
    engine::Texture2D::SetDecoder(nullptr);
    TXTimer::ResetForTests();
    ThemeData::ResetForTests();
    ThemeDataAssets::ResetForTests();
  }
  void Frames(double seconds, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < static_cast<int>(seconds / dt + 0.5); ++i) {
      loop->RunFrames(1, dt, *clock);
      TXTimer::Tick(dt);  // the start-up component's job in the game
      if (ui) ui->Update(dt);
    }
  }
  void Load() {
    auto building = Construct();
    ASSERT_TRUE(building.IsCompletedSuccessfully()) << ConstructionError(building);
    ui->Start();
    Run(0.1);
    auto loading = ui->LoadPlayer();
    RunUntil(loading);
    ASSERT_TRUE(loading.IsCompletedSuccessfully());
    Journal().clear();
  }
  static bool Revealed(UiNode* node) {
    auto* view = dynamic_cast<UiViewBase*>(node);
    return view && view->IsRevealed();
  }
  static void Tap(RedererBallButton* target) {
    ASSERT_NE(target, nullptr);
    engine::PointerEventData e;
    target->OnPointerEnter(e);
    target->OnPointerDown(e);
    target->OnPointerUp(e);
    target->OnPointerClick(e);
  }
  bool Decoded(const std::string& pathPart) const {
    for (const auto& p : decoded)
      if (p.find(pathPart) != std::string::npos) return true;
    return false;
  }

  std::vector<std::string> decoded;
};

}  // namespace root_test
