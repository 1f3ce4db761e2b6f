// The reward pop-ups of the hub as a player sees them, in every language the language popup
// offers and in Arabic (which the device's language picks): the game started as its executable
// starts it, headless with the software renderer at 540x960 on a fixed clock, the player loaded
// and the hub shown; then, language by language, one pop-up of every kind. Each names its reward
// with its language's text (not the template's internal name) and draws its name and amount
// whole, in that language's font.
// The test starts the game afresh (the game's statics reset before and after it), so the binary
// also runs whole in one process.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "tests/GameStatics.h"
#include "tests/content/ContentViews.h"

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "apps/quorbit/GameStart.h"
#include "engine/app/Application.h"
#include "engine/app/FrameLoop.h"
#include "engine/async/MainThread.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/Clock.h"
#include "engine/ui/Text.h"
#include "src/foundation/FindUtil.h"
#include "src/localization/Language.h"
#include "src/localization/LocalizationManager.h"
#include "src/menus/LanguagePopup.h"
#include "src/menus/MainMenu.h"
#include "src/menus/PlayMode.h"
#include "src/model/PowerUpType.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/shell/hud/SceneRewardAnimationHandler.h"
#include "src/shell/root/UI.h"

namespace {

using namespace Quorbit;
namespace fs = std::filesystem;

using namespace content_views;

class RewardPopupViewsTest : public GameViewTest {
 protected:
  std::string FolderPrefix() const override { return "quorbit-rewardpopups-"; }
  // Start-up to the title, the player loaded with the hub's guides seen, then the hub.
  void OpenHub() {
    StartAndLoadPlayer();
    if (HasFatalFailure()) return;
    PlayerProfileData& data = UI::instance->player->Data();
    SeeEveryGuideBut(data);
    UI::instance->MoveToMainMenu(nullptr, nullptr);
    Frames(60 * 2);
  }
  PlayMode& Play() { return *dynamic_cast<MainMenu*>(UI::instance->mainMenu)->GetPlayMode(); }
};

TEST_F(RewardPopupViewsTest, EveryPopupNamesItsRewardWholeInEveryOfferedLanguage) {
  using Show = void (*)(SceneRewardAnimationHandler&);
  struct Case {
    const char* popup;
    Show play;
  };
  const Case cases[] = {
      {"VirezeMoney", [](SceneRewardAnimationHandler& h) { h.PlayVirezeMoneyUpdateAnimation(50, 2500); }},
      {"PowerUp", [](SceneRewardAnimationHandler& h) { h.PlayPowerupUpdateAnimation(2, PowerUpType::Radar); }},
      {"Rederertones", [](SceneRewardAnimationHandler& h) { h.PlayRederertonesUpdateAnimation(5, 25); }},
      {"Lives", [](SceneRewardAnimationHandler& h) { h.PlayLivesUpdateAnimation(1, 5); }},
      {"InfiniteLives", [](SceneRewardAnimationHandler& h) { h.PlayInfiniteLivesUpdateAnimation(24 * 60); }},
      {"Pombletonium", [](SceneRewardAnimationHandler& h) { h.PlayPombletoniumUpdateAnimation(1500); }},
      {"SceneXp", [](SceneRewardAnimationHandler& h) { h.PlaySceneXpUpdateAnimation(); }},
      {"Generic", [](SceneRewardAnimationHandler& h) { h.PlayGenericItemAnimation(30); }},
      {"PombletoniumCanister", [](SceneRewardAnimationHandler& h) { h.PlayCanisterAnimation(); }},
      {"Goal", [](SceneRewardAnimationHandler& h) { h.PlayGoalAnimation(); }},
      {"Event", [](SceneRewardAnimationHandler& h) { h.PlayEventAnimation(); }},
      {"RemoveAds", [](SceneRewardAnimationHandler& h) { h.PlayRemoveAdAnimation(); }},
  };
  OpenHub();
  if (HasFatalFailure()) return;
  SceneRewardAnimationHandler* rewards = Play().RewardAnimator();
  ASSERT_NE(rewards, nullptr);
  engine::Transform* shown = rewards->rewardContainer.Get();
  ASSERT_NE(shown, nullptr);
  LocalizationManager* manager = LocalizationManager::Instance();
  ASSERT_NE(manager, nullptr);
  // Arabic is right to left in its own font.
  std::vector<Language> languages;
  for (const auto& choice : LanguagePopup::Choices()) languages.push_back(choice.language);
  languages.push_back(Language::Arabic);
  for (Language shownIn : languages) {
    const std::string language = LanguageEnumUtils::Name(shownIn);
    SCOPED_TRACE(language);
    auto switching = manager->UpdateLanguageAsync(shownIn);  // named first: see Task.h
    for (int frame = 0; frame < 60 * 5 && !switching.IsCompleted(); ++frame) Frames(1);
    ASSERT_TRUE(switching.IsCompletedSuccessfully());
    for (const Case& c : cases) {
      SCOPED_TRACE(c.popup);
      const int before = shown->childCount();
      c.play(*rewards);
      ASSERT_EQ(shown->childCount(), before + 1);
      engine::Transform* popup = shown->GetChild(before);
      auto* name = FindUtil::Child<engine::Text>(popup, "Name");
      ASSERT_NE(name, nullptr);
      const std::string key = std::string("Reward.") + c.popup;
      ASSERT_TRUE(manager->ContainsKeyEnglish(key));
      EXPECT_EQ(name->text(), manager->GetText(key));
      // The internal name shows only where the English word is that name (as "Pombletonium").
      if (name->text() == c.popup) {
        EXPECT_EQ(manager->GetTextEnglish(key), c.popup);
      }
      for (auto* text : popup->gameObject()->GetComponentsInChildren<engine::Text>()) {
        if (text->text().empty()) continue;
        EXPECT_FALSE(text->GenerateLayout().truncated)
            << PathOf(text->transform()) << " is cut off: \"" << text->text() << "\"";
      }
    }
    rewards->Reveal();  // clears the shown pop-ups
    Frames(2);
    // One pop-up alone, grown to its size, kept for a look: build dir, rewardpopup-<language>.png.
    cases[0].play(*rewards);
    Frames(20);
    backend_->RenderFrame();
    backend_->SaveScreenshot(std::string(QUORBIT_BUILD_DIR) + "/rewardpopup-" + language + ".png");
    rewards->Reveal();
    Frames(2);
  }
  for (const auto& entry : log_->entries)
    if (entry.message.find("Could not find child") != std::string::npos) ADD_FAILURE() << entry.message;
}

}  // namespace
