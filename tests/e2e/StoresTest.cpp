// The shops played through the screen: the game started as its executable starts it (real
// start-up and screens, the desktop stand-in store), headless at 540x960 on a fixed clock, with a
// fresh profile whose guides are all seen. Only taps act (scripted pointer input at the widgets'
// places, the back key); the saves are checked after each purchase and placement, and the
// screenshots (scene-store.png, store.png, powerup-store.png, mini-store.png in the build folder)
// are for the eye.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/FrameLoop.h"
#include "engine/async/MainThread.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Random.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "engine/log/Log.h"
#include "engine/platform/FakeInAppStore.h"
#include "engine/platform/PlatformServices.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"
#include "engine/ui/Text.h"
#include "src/economy/PowerupStore.h"
#include "src/economy/Store.h"
#include "src/foundation/FindUtil.h"
#include "src/localization/LocalizationManager.h"
#include "src/menus/MainMenu.h"
#include "src/menus/PlacementMode.h"
#include "src/menus/PlayMode.h"
#include "src/menus/SceneStore.h"
#include "src/menus/ThemeSlot.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/shell/root/UI.h"
#include "tests/e2e/GameRunFixture.h"

namespace {

using namespace Quorbit;

using e2e_test::kFrame;
constexpr const char* kScene = "VirezeTownHall";

class StoresTest : public e2e_test::GameRunTest {
 protected:
  void SetUp() override {
    StartGame("quorbit-e2e-");
    loop_.SetInputHook(script_.Hook());
  }

  // Frames until `done` holds (checked after each frame) or `seconds` have passed.
  bool RunUntil(const std::function<bool()>& done, double seconds = 5.0) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      loop_.RunFrames(1, kFrame, *clock_);
      if (done()) return true;
    }
    return false;
  }
  void Run(double seconds) { loop_.RunFrames(static_cast<int>(seconds / kFrame + 0.5), kFrame, *clock_); }

  // A tap at the middle of a canvas widget (the overlay canvas's world space is the screen's).
  void Tap(engine::Transform* widget) {
    ASSERT_NE(widget, nullptr);
    auto* rect = dynamic_cast<engine::RectTransform*>(widget);
    ASSERT_NE(rect, nullptr) << widget->gameObject()->name();
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    script_.Click({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    Run(0.1);
  }
  void TapNamed(engine::Transform* under, const char* name) {
    ASSERT_NE(under, nullptr) << name;
    Tap(FindUtil::Child(under, name));
  }
  // A tap on a scene object through the hub's camera.
  void TapWorld(engine::Camera* camera, engine::Transform* target) {
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(target, nullptr);
    const engine::Vector3 at = camera->WorldToScreenPoint(target->position());
    script_.Click({at.x, at.y});
    Run(0.1);
  }
  void Screenshot(const char* name) {
    backend_->RenderFrame();
    EXPECT_TRUE(backend_->SaveScreenshot(std::string(QUORBIT_BUILD_DIR) + "/" + name)) << name;
  }

  UI& Ui() { return *UI::instance; }
  PlayerProfileData& Profile() { return Ui().player->Data(); }
  int Saves() { return Ui().player->SaveCount(); }
  MainMenu& Hub() { return *dynamic_cast<MainMenu*>(Ui().mainMenu); }
  SceneStore& Shop() { return *dynamic_cast<SceneStore*>(Ui().sceneStore); }
  Store& Market() { return *dynamic_cast<Store*>(Ui().store); }
  engine::Transform* HubRow() {
    return FindUtil::Child(Hub().Root()->transform(), "PlayMode")
               ? FindUtil::Child(FindUtil::Child(Hub().Root()->transform(), "PlayMode"), "MainMenuButtons")
               : nullptr;
  }
  // The scene store's item whose title names the prop.
  engine::Transform* PropItem(const std::string& id) {
    engine::Transform* list = Shop().buttonContainer.Get();
    for (int i = 0; list && i < list->childCount(); ++i) {
      auto* title = FindUtil::Child<engine::Text>(list->GetChild(i), "Title");
      if (title && title->text() == Ui().GetText(std::string(kScene) + "." + id)) return list->GetChild(i);
    }
    return nullptr;
  }
  bool SavedFileExists() {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(persistent_))
      if (entry.path().filename() == "Profile.Save") return true;
    return false;
  }

  engine::ScriptedInput script_;
};

TEST_F(StoresTest, TheShopsThroughTheScreen) {
  engine::SceneManager::SetScenesFolder(std::string(QUORBIT_SOURCE_DIR) + "/data/Scenes");
  engine::SceneManager::LoadSceneFromFile(std::string(QUORBIT_SOURCE_DIR) + "/data/Scenes/Main.scene.json");
  ASSERT_TRUE(RunUntil([] { return UI::instance && UI::instance->IsRevealed(); }, 60.0)) << "no root view";
  auto loading = Ui().LoadPlayer();
  ASSERT_TRUE(RunUntil([&] { return loading.IsCompleted(); }, 20.0));
  ASSERT_NE(Ui().player, nullptr);
  Ui().InitPurchaser();  // as the title's start button does
  // Guides seen; past the level from which the hub starts the store client.
  Profile().SetTutorialAsSeen(TutorialType::All);
  Profile().levelIndex = 5;
  Ui().MoveToMainMenu();
  ASSERT_TRUE(RunUntil([&] { return Hub().IsRevealed() && Hub().inPlayMode; }, 10.0));
  Run(1.0);

  // The hub's row to the scene store; the repair is the one prop offered.
  TapNamed(HubRow(), "SceneStoreButton");
  ASSERT_TRUE(RunUntil([&] { return Shop().IsRevealed(); }));
  Run(0.5);
  EXPECT_EQ(Shop().countText->text(), "0/7");
  Screenshot("scene-store.png");
  int saves = Saves();
  engine::Transform* repair = PropItem("RepairedObject");
  ASSERT_NE(repair, nullptr);
  TapNamed(repair, "PurchaseButton");
  ASSERT_TRUE(RunUntil([&] { return Hub().IsRevealed(); }));
  Run(1.0);
  EXPECT_EQ(Profile().virezeMoney, 30);
  EXPECT_GT(Saves(), saves);
  EXPECT_TRUE(SavedFileExists());
  // The hub shows the repaired hall.
  ASSERT_TRUE(Hub().mainSlot);
  engine::GameObject* hall = Hub().mainSlot->currentObject.Get();
  ASSERT_NE(hall, nullptr);
  EXPECT_TRUE(FindUtil::Child(hall->transform(), "Repaired")->gameObject()->activeSelf());

  // A large prop, placed in a slot and confirmed.
  TapNamed(HubRow(), "SceneStoreButton");
  ASSERT_TRUE(RunUntil([&] { return Shop().IsRevealed(); }));
  Run(0.5);
  saves = Saves();
  TapNamed(PropItem("Statue"), "PurchaseButton");
  ASSERT_TRUE(RunUntil([&] { return Hub().IsRevealed() && Hub().inPlacementMode; }));
  Run(0.5);
  EXPECT_EQ(Profile().virezeMoney, 0);
  EXPECT_GT(Saves(), saves);
  ASSERT_FALSE(Hub().largeSlots.empty());
  // The tap that bought it may still count as the mode's first release: tap until a slot is chosen.
  for (int i = 0; i < 3 && !Hub().placementMode->selectedSlot; ++i) {
    TapWorld(Hub().camera.Get(), Hub().largeSlots.front()->transform());
    Run(0.3);
  }
  ASSERT_TRUE(Hub().placementMode->selectedSlot);
  saves = Saves();
  TapNamed(FindUtil::Child(Hub().Root()->transform(), "PlacementMode"), "Confirm");
  ASSERT_TRUE(RunUntil([&] { return Hub().inPlayMode; }));
  EXPECT_GT(Saves(), saves);
  ASSERT_EQ(Profile().savedLargeProps[kScene].size(), 1u);
  EXPECT_EQ(Profile().savedLargeProps[kScene][0].id, "Statue");
  Run(0.5);

  // The store: a pile of vireze money through the stand-in platform store.
  TapNamed(HubRow(), "StoreButton");
  ASSERT_TRUE(RunUntil([&] { return Market().IsRevealed() && !Market().loadingNewItems; }));
  Run(0.5);
  EXPECT_FALSE(Market().showingFull);
  Screenshot("store.png");
  engine::Transform* pile = nullptr;
  for (int i = 0; i < Market().buttonContainer->childCount(); ++i) {
    engine::Transform* item = Market().buttonContainer->GetChild(i);
    if (item->gameObject()->name().starts_with("StoreButtonSmall")) {
      pile = item;
      break;
    }
  }
  ASSERT_NE(pile, nullptr);
  saves = Saves();
  const int before = Profile().virezeMoney;
  TapNamed(pile, "PurchaseButton");
  engine::GameObject* complete = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    engine::Transform* t = FindUtil::Child(Ui().Root()->transform(), "PurchaseComplete", false);
    complete = t ? t->gameObject() : nullptr;
    return complete && complete->activeInHierarchy();
  }));
  EXPECT_GT(Profile().virezeMoney, before);
  EXPECT_GT(Saves(), saves);
  EXPECT_TRUE(Profile().HasPurchasedStoreItem("qorb_pileofvirezemoney"));
  TapNamed(complete->transform(), "Confirm");
  EXPECT_FALSE(complete->activeSelf());
  // The counter counts up to the new balance.
  EXPECT_GE(Market().sceneRewardAnimHandler.runningSequences, 1);
  const std::string shown = "$" + LocalizationManager::Instance()->FormatInt(Profile().virezeMoney, "N0");
  EXPECT_TRUE(RunUntil([&] { return Market().hudBar.virezeMoney->text() == shown; }, 5.0))
      << Market().hudBar.virezeMoney->text() << " " << shown;
  TapNamed(Market().Root()->transform(), "ShowMore");
  ASSERT_TRUE(RunUntil([&] { return Market().showingFull && !Market().loadingNewItems; }));
  EXPECT_EQ(Market().buttonContainer->childCount() >= 10, true);
  script_.TapKey(engine::KeyCode::Escape);
  ASSERT_TRUE(RunUntil([&] { return Hub().IsRevealed() && Hub().inPlayMode; }));
  Run(0.5);

  // The powerup shop: three of the first powerup for vireze money.
  TapNamed(FindUtil::Child(Hub().Root()->transform(), "PlayMode"), "PowersButton");
  auto* powers = dynamic_cast<PowerupStore*>(Hub().GetPlayMode()->powerupStore.get());
  ASSERT_NE(powers, nullptr);
  ASSERT_TRUE(RunUntil([&] { return powers->IsShown(); }));
  Run(0.5);
  Screenshot("powerup-store.png");
  ASSERT_FALSE(powers->powerupObjects.empty());
  const PowerUpType type = powers->powerupObjects.front().first;
  const int owned = Profile().GetPowerupCount(type);
  saves = Saves();
  Tap(powers->powerupObjects.front().second->transform());
  ASSERT_TRUE(RunUntil([&] { return powers->confirmPanel && powers->confirmPanel->activeInHierarchy(); }));
  TapNamed(powers->confirmPanel->transform(), "ConfirmButton");
  Run(0.5);
  EXPECT_EQ(Profile().GetPowerupCount(type), owned + 3);
  EXPECT_GT(Saves(), saves);
  powers->Close();
  Run(0.5);

  // A prop too dear: the top-up popup for the shortfall.
  Profile().virezeMoney = 10;  // spent elsewhere
  TapNamed(HubRow(), "SceneStoreButton");
  ASSERT_TRUE(RunUntil([&] { return Shop().IsRevealed(); }));
  Run(0.5);
  engine::Transform* dear = PropItem("Fountain");
  ASSERT_NE(dear, nullptr);
  saves = Saves();
  TapNamed(dear, "CantAffordButton");
  Run(0.5);
  engine::Transform* mini = FindUtil::Child(Shop().Root()->transform(), "MiniStore");
  ASSERT_NE(mini, nullptr);
  EXPECT_TRUE(mini->gameObject()->activeInHierarchy());
  EXPECT_EQ(Profile().virezeMoney, 10);
  EXPECT_EQ(Saves(), saves);
  Screenshot("mini-store.png");

  for (const auto& entry : log_->entries)
    if (entry.type == engine::LogType::Error &&
        (entry.message.find("Store") != std::string::npos || entry.message.find("Purchas") != std::string::npos))
      ADD_FAILURE() << entry.message;
}

}  // namespace
