#pragma once
// The hub over its shipped MainMenu scene and theme assets inside the root view: the real hub,
// pip handler, pre-game panel, theme data and slot marker loads; the other screens are the root
// view's stand-ins (the play screen journals the level it is asked to load).
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/PointerEventData.h"
#include "src/menus/MainMenu.h"
#include "src/menus/MenuData.h"
#include "src/menus/PipHandler.h"
#include "src/menus/PlayMode.h"
#include "src/menus/ThemeSlot.h"
#include "src/model/ThemeData.h"
#include "src/playscreen/PreGamePanel.h"
#include "src/presentation/animation/AnimationComponents.h"
#include "src/shell/hub/HubParts.h"
#include "src/shell/hud/RecordingMiniStore.h"
#include "src/shell/views/RedererBallButton.h"
#include "tests/shell/root/UiRootFixture.h"

namespace root_test {

// Every hub tutorial a new profile has pending, so a test can clear them for a plain reveal.
constexpr TutorialType kHubTutorials[] = {
    TutorialType::ShopIntro,    TutorialType::ShopOutro,           TutorialType::FirstTowerIntro,
    TutorialType::PombletoniumGain, TutorialType::Pombletonium,    TutorialType::LargeSceneItemIntro,
    TutorialType::LargeSceneItem, TutorialType::DangerClose,       TutorialType::EndOfHandHold,
};

class HubTest : public UiRootTest {
 protected:
  void SetUp() override {
    UiRootTest::SetUp();
    ThemeData::ResetForTests();
    ThemeDataAssets::ResetForTests();
    ThemeSlot::ResetForTests();
    HubParts::ResetForTests();
    IDailyRewardUI::ResetForTests();
    IPombletoniumPopup::ResetForTests();
    RegisterThemeSlotComponents();
    // The shipped play-screen scene carries animation components too.
    RegisterAnimationComponents();
    UiScreenRegistry::RegisterScreen("MainMenu", [] { return std::make_unique<MainMenu>(); });
    UiScreenRegistry::RegisterPipHandler([] { return std::make_unique<PipHandler>(); });
    UiScreenRegistry::RegisterLoad("ThemeData", [] { return ThemeDataAssets::Init(); });
    UiScreenRegistry::RegisterLoad("ThemeSlot", [] { return ThemeSlot::LoadHighlightEffects(); });
    RegisterPreGamePanel();
  }
  void TearDown() override {
    UiRootTest::TearDown();
    ThemeData::ResetForTests();
    ThemeDataAssets::ResetForTests();
    ThemeSlot::ResetForTests();
    HubParts::ResetForTests();
    IDailyRewardUI::ResetForTests();
    IPombletoniumPopup::ResetForTests();
  }
  void Frames(double seconds, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < static_cast<int>(seconds / dt + 0.5); ++i) {
      loop->RunFrames(1, dt, *clock);
      if (ui) ui->Update(dt);
    }
  }
  // Loaded, with every hub tutorial seen unless the test keeps them.
  void Load(bool keepTutorials = false) {
    auto building = Construct();
    ASSERT_TRUE(building.IsCompletedSuccessfully()) << Failure(building);
    ui->Start();
    Run(0.1);
    auto loading = ui->LoadPlayer();
    RunUntil(loading);
    ASSERT_TRUE(loading.IsCompletedSuccessfully());
    Journal().clear();
    if (!keepTutorials)
      for (TutorialType t : kHubTutorials) Profile().SetTutorialAsSeen(t);
  }
  void GoToHub(std::shared_ptr<IUIViewMetadata> meta = nullptr) {
    ui->MoveToMainMenu(nullptr, std::move(meta));
    Frames(1.0);
  }
  static std::shared_ptr<MainMenuMetaData> AfterWin() {
    auto meta = std::make_shared<MainMenuMetaData>();
    meta->showNextLevelPopup = true;
    return meta;
  }
  static std::string Failure(const engine::Task<>& task) {
    try {
      task.Result();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }
  MainMenu& Hub() { return *dynamic_cast<MainMenu*>(ui->mainMenu); }
  PlayMode& Play() { return *Hub().GetPlayMode(); }
  PreGamePanel& PreGame() { return *dynamic_cast<PreGamePanel*>(Play().preGamePanel.get()); }
  static void Tap(RedererBallButton* target) {
    ASSERT_NE(target, nullptr);
    engine::PointerEventData e;
    target->OnPointerEnter(e);
    target->OnPointerDown(e);
    target->OnPointerUp(e);
    target->OnPointerClick(e);
  }
  // The template's name (instances carry a "(Clone)" suffix).
  static std::string ObjectName(const ThemeSlot& slot) {
    if (!slot.currentObject) return std::string();
    std::string name = slot.currentObject->name();
    const std::string suffix = "(Clone)";
    if (name.size() > suffix.size() && name.ends_with(suffix)) name.resize(name.size() - suffix.size());
    return name;
  }
};

}  // namespace root_test
