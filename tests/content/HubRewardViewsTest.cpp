// The hub's daily-reward panel and canister popup as a player sees them: the game started as its
// executable starts it, headless with the software renderer at 540x960 on a fixed clock, the
// player loaded with the hub's guides seen, then the hub after a won level (its first daily
// reward falls due at once) with one ball picked, and the canister popup with one canister
// generating, one idle and one locked. At each view: no missing-child log line, every visible
// image of the popup has a picture that loads, no text is cut off; and the view matches its stored
// image (tests/fixtures/golden/, the tolerance of the other golden views; QUORBIT_UPDATE_GOLDEN=1
// rewrites them).
// Each test starts the game afresh (the game's statics reset before and after it), so the
// binary also runs whole in one process.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "tests/content/ContentViews.h"
#include "tests/GameStatics.h"

#include <cstdlib>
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
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/economy/DailyRewardUI.h"
#include "src/economy/PombletoniumPopup.h"
#include "src/foundation/FindUtil.h"
#include "src/foundation/TimeUtil.h"
#include "src/localization/Language.h"
#include "src/localization/LocalizationManager.h"
#include "src/menus/MainMenu.h"
#include "src/menus/PlayMode.h"
#include "src/playscreen/PreGamePanel.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/RedererBallButton.h"

namespace {

using namespace Quorbit;
namespace fs = std::filesystem;

using namespace content_views;

// English views are compared with their stored images; German and Arabic ones only checked (the
// longer and the right-to-left texts must fit too).
class HubRewardViewsTest : public GameViewInLanguageTest {
 protected:
  std::string FolderPrefix() const override { return "quorbit-hubrewards-"; }
  // Draws the frame, checks the popup under `root` and compares the frame with its stored image.
  void View(const std::string& name, engine::GameObject* root) {
    ViewAsStored(name, root, GetParam() == Language::English);
  }
  // Start-up to the title, then the player loaded with every guide seen.
  void LoadPlayer() {
    StartAndLoadPlayer();
    if (HasFatalFailure()) return;
    SeeEveryGuideBut(Data());
  }
  PlayerProfileData& Data() { return UI::instance->player->Data(); }
  PlayMode& Play() { return *dynamic_cast<MainMenu*>(UI::instance->mainMenu)->GetPlayMode(); }
};

TEST_P(HubRewardViewsTest, TheDailyPanelAfterAPickAndTheCanistersLookAsStored) {
  LoadPlayer();
  auto meta = std::make_shared<MainMenuMetaData>();
  meta->showNextLevelPopup = true;
  UI::instance->MoveToMainMenu(nullptr, meta);
  Frames(60 * 2);
  auto* daily = dynamic_cast<DailyRewardUI*>(Play().dailyRewardUi.get());
  ASSERT_NE(daily, nullptr);
  ASSERT_TRUE(daily->IsShown()) << "the first daily reward is due on the first return";
  daily->rewardButtons[4]->Click(0);
  Frames(60);
  View("daily", daily->panel.Get());
  daily->confirmButton->Click(0);
  Frames(60 * 4);  // the gains fly to the bar
  ASSERT_FALSE(daily->IsShown());

  const std::int64_t now = TimeUtil::OnlineTime().Ticks();
  Data().pombletoniumCanisters[0] = PlayerProfileData::CANISTER_CAPACITY;
  Data().canisterStartTime[0] = now + 90 * PlayerProfileData::TICKS_PER_MINUTE;
  Data().purchasedFirstExtraCanister = true;
  Data().pombletoniumCanisters[1] = 120;
  Data().canisterStartTime[1] = -1;
  Play().pombletoniumPopupButton->Click(0);
  Frames(60);
  auto* canisters = dynamic_cast<PombletoniumPopup*>(Play().pombletoniumPopup.get());
  ASSERT_NE(canisters, nullptr);
  ASSERT_TRUE(canisters->IsShown());
  EXPECT_EQ(canisters->containerStates[0], ContainerState::GENERATING);
  EXPECT_EQ(canisters->containerStates[1], ContainerState::IDLE);
  EXPECT_EQ(canisters->containerStates[2], ContainerState::LOCKED);
  View("canisters", canisters->popup.Get());

  // Every price names its currency. A skip is paid in vireze money, beside its icon.
  const bool rightToLeft = GetParam() == Language::Arabic;
  engine::Transform* popup = canisters->popup->transform();
  engine::Transform* first = FindUtil::Child(popup, "PombletoniumObject1");
  ASSERT_NE(first, nullptr);
  ExpectIconBeside(FindUtil::Child(first, "SkipButton"), "CostIcon", "Cost", "VirezeMoney", rightToLeft);
  // The second canister is sold for vireze money, beside its icon; the third in the store, whose
  // price names its own currency and shows once the store has started, also while the popup is
  // open (new players meet the store only after their first levels).
  Data().purchasedFirstExtraCanister = false;
  Frames(10);
  ASSERT_EQ(canisters->containerStates[1], ContainerState::LOCKED);
  engine::Transform* second = FindUtil::Child(FindUtil::Child(popup, "PombletoniumObject2"), "PurchaseButton");
  ExpectIconBeside(second, "CostIcon", "Cost", "VirezeMoney", rightToLeft);
  engine::Transform* third = FindUtil::Child(FindUtil::Child(popup, "PombletoniumObject3"), "PurchaseButton");
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(FindUtil::Child(third, "CostIcon", false), nullptr) << "a store price carries its own currency";
  EXPECT_EQ(FindUtil::Child<engine::Text>(third, "Cost")->text(), "-") << "the store has not started yet";
  // As the title and the hub's reveal past the first levels start it.
  UI::instance->InitPurchaser();
  UI::instance->purchaser->InitializePurchasing();
  Frames(30);
  auto* storePrice = FindUtil::Child<engine::Text>(third, "Cost");
  ASSERT_NE(storePrice, nullptr);
  EXPECT_EQ(storePrice->text(), "$3.99");

  // The pre-game panel's offer to keep a streak (from level 6 on) is paid in vireze money.
  Data().levelIndex = PreGamePanel::kStreakFromLevel + 1;
  Data().winStreak = 1;
  auto* preGame = dynamic_cast<PreGamePanel*>(Play().preGamePanel.get());
  ASSERT_NE(preGame, nullptr);
  preGame->Reveal(false);
  Frames(60);
  ASSERT_TRUE(preGame->onFireButton && preGame->onFireButton->activeInHierarchy()) << "no streak offer";
  ExpectIconBeside(preGame->onFireButton->transform(), "CostIcon", "Cost", "VirezeMoney", rightToLeft);
}

INSTANTIATE_TEST_SUITE_P(Languages, HubRewardViewsTest,
                         ::testing::Values(Language::English, Language::German, Language::Arabic), LanguageName);

}  // namespace
