// The gift popup as a player sees it: the game started as its executable starts it, headless
// with the software renderer at 540x960 on a fixed clock, the player loaded and in the hub, then
// one gift read from the inbox (the read itself is the inbox's own tests'): the popup over the
// play panel with the gift granted, and the popup gone a second after the claim with the rewards
// flying; and the hub's own login gift through the same popup on a reveal. At the popup: no
// missing-child log line, every visible image of the popup has a picture that loads, no text is
// cut off; and the view matches its stored image (tests/fixtures/golden/, the same tolerance as
// the other golden views; QUORBIT_UPDATE_GOLDEN=1 rewrites it).
// Each test starts the game afresh (the game's statics reset before and after it), so the
// binary also runs whole in one process.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "tests/content/ContentViews.h"
#include "tests/GameStatics.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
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
#include "src/backend/endpoints/MatchmakingModels.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/economy/GiftPopup.h"
#include "src/economy/Gifting.h"
#include "src/foundation/FindUtil.h"
#include "src/menus/LoginPopup.h"
#include "src/menus/MainMenu.h"
#include "src/menus/PlayMode.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/player/profile/TutorialType.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/RedererBallButton.h"

namespace {

using namespace Quorbit;
namespace fs = std::filesystem;

using namespace content_views;

class GiftViewsTest : public GameViewTest {
 protected:
  std::string FolderPrefix() const override { return "quorbit-gift-"; }
  MainMenu& Hub() { return *dynamic_cast<MainMenu*>(UI::instance->mainMenu); }
  void View(const std::string& name) {
    auto* popup = dynamic_cast<GiftPopup*>(Hub().GetPlayMode()->giftPopup.get());
    ASSERT_NE(popup, nullptr) << name;
    ViewAsStored(name, popup->panel.Get());
  }
  // Start-up to the title, the player loaded past the first levels, then the hub.
  void OpenHub(const std::function<void(PlayerProfileData&)>& before = nullptr) {
    StartAndLoadPlayer();
    if (HasFatalFailure()) return;
    PlayerProfileData& data = UI::instance->player->Data();
    data.levelIndex = 8;
    data.SetTutorialAsSeen(TutorialType::All | TutorialType::DedorezizizaIntro);
    if (before) before(data);
    UI::instance->MoveToMainMenu(nullptr, nullptr);
    Frames(60 * 2);
  }
};

TEST_F(GiftViewsTest, AGiftFromTheInboxShowsItsPopupAndItsRewardsOnTheClaim) {
  OpenHub();
  PlayMode& play = *Hub().GetPlayMode();
  auto* inbox = dynamic_cast<Gifting*>(play.gifting.get());
  auto* popup = dynamic_cast<GiftPopup*>(play.giftPopup.get());
  ASSERT_NE(inbox, nullptr);
  ASSERT_NE(popup, nullptr);
  PlayerProfileData& data = UI::instance->player->Data();
  const int money = data.virezeMoney;
  Tessaro::PubSubChannelModel channel;
  Tessaro::PubSubMessageModel message;
  message.Id = "gift-1";
  message.Sender = "system";
  message.Payload = R"({"currencies":[{"name":"VirezeMoney","value":{"amount":50}},)"
                    R"({"name":"PowerUp","value":{"amount":2,"powerupType":"Radar"}}],"message":"Enjoy!"})";
  channel.messages = std::vector<Tessaro::PubSubMessageModel>{message};
  ASSERT_TRUE(inbox->OnGiftReceived(channel));
  EXPECT_EQ(data.virezeMoney, money + 50);  // granted as the popup opens
  Frames(30);
  ASSERT_TRUE(popup->IsShown());
  View("gift");

  auto* claim = FindUtil::Child<RedererBallButton>(popup->panel->transform(), "ClaimButton");
  ASSERT_NE(claim, nullptr);
  claim->Click(0);
  Frames(20);
  EXPECT_TRUE(popup->IsShown());  // fading while the rewards fly
  Frames(60);
  EXPECT_FALSE(popup->IsShown());
  EXPECT_EQ(data.virezeMoney, money + 50);  // the claim only animates
}

// The hub's own gift for a first login goes through the same popup on the hub's reveal, with the
// shipped settings' amount.
TEST_F(GiftViewsTest, TheLoginGiftOpensThePopupOnTheRevealAndIsGrantedOnce) {
  int money = 0;
  OpenHub([&](PlayerProfileData& data) {
    data.giveLoginReward = true;
    money = data.virezeMoney;
  });
  ASSERT_NE(SkuSettings::Instance(), nullptr);
  const int reward = SkuSettings::Instance()->rewards.loginReward;
  ASSERT_GT(reward, 0) << "the shipped settings give no login reward";
  PlayMode& play = *Hub().GetPlayMode();
  auto* popup = dynamic_cast<GiftPopup*>(play.giftPopup.get());
  ASSERT_NE(popup, nullptr);
  PlayerProfileData& data = UI::instance->player->Data();
  EXPECT_TRUE(popup->IsShown());
  EXPECT_FALSE(data.giveLoginReward);
  EXPECT_EQ(data.virezeMoney, money + reward);
  auto* inbox = dynamic_cast<Gifting*>(play.gifting.get());
  ASSERT_NE(inbox, nullptr);
  EXPECT_EQ(inbox->from, "login gift");
  // The popup's reward animation plays what was granted.
  ASSERT_TRUE(inbox->rewards);
  EXPECT_EQ(inbox->rewards->virezeMoney, reward);
  EXPECT_TRUE(popup->OnGoBack());
  Frames(80);
  EXPECT_FALSE(popup->IsShown());
  // Back in the hub: no second gift.
  UI::instance->MoveToMainMenu(nullptr, nullptr);
  Frames(60 * 2);
  EXPECT_FALSE(popup->IsShown());
  EXPECT_EQ(data.virezeMoney, money + reward);
}

// The hub's login prompt names the same shipped amount, in the prompt's own reward text.
TEST_F(GiftViewsTest, TheLoginPromptShowsTheShippedLoginReward) {
  OpenHub();
  ASSERT_NE(SkuSettings::Instance(), nullptr);
  const int reward = SkuSettings::Instance()->rewards.loginReward;
  ASSERT_GT(reward, 0) << "the shipped settings give no login reward";
  auto* prompt = dynamic_cast<LoginPopup*>(Hub().GetPlayMode()->loginPopup.get());
  ASSERT_NE(prompt, nullptr);
  ASSERT_TRUE(prompt->loginReward) << "the prompt's layout has no reward text";
  ASSERT_TRUE(prompt->Show());
  Frames(10);
  EXPECT_TRUE(prompt->IsShown());
  EXPECT_EQ(prompt->loginReward->text(), std::to_string(reward));
  EXPECT_TRUE(prompt->loginReward->isActiveAndEnabled());
  EXPECT_FALSE(prompt->loginReward->GenerateLayout().truncated) << "the amount is cut off";
  // The whole prompt: its two-line invitation was cut off at one line's depth.
  engine::Transform* box = prompt->loginReward->transform();
  while (box && box->name() != "LogInPopup") box = box->parent();
  ASSERT_NE(box, nullptr);
  for (const auto& problem : DrawnProblems(box->gameObject())) ADD_FAILURE() << problem;
}

}  // namespace
