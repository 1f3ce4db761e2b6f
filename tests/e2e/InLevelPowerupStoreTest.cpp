// The powerup shop inside a level, over the shipped settings and the shipped play screen: the game
// started as its executable starts it, level 1 opened, the shop opened from the play screen. It
// lists what the settings' shop table sells, in the table's order, with each price; the buttons
// then buy three for exactly the price, or open the top-up panel for the shortfall and buy nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/economy/MiniStore.h"
#include "src/foundation/FindUtil.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/player/profile/TutorialType.h"
#include "src/playscreen/GameplayUI.h"
#include "src/playscreen/InGamePowerupStore.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/RedererBallButton.h"
#include "tests/e2e/GameRunFixture.h"

namespace {

using namespace Quorbit;
using e2e_test::kFrame;

class InLevelPowerupStoreTest : public e2e_test::GameRunTest {
 protected:
  void SetUp() override { StartGame("quorbit-e2e-shop-"); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop_.RunFrames(1, kFrame, *clock_);
  }
  // Start-up, the player loaded with the first level's guides seen, and level 1 running.
  GameplayUI* OpenLevelOne() {
    engine::SceneManager::SetScenesFolder(std::string(QUORBIT_SOURCE_DIR) + "/data/Scenes");
    engine::SceneManager::LoadSceneFromFile(std::string(QUORBIT_SOURCE_DIR) + "/data/Scenes/Main.scene.json");
    for (int frame = 0; frame < 60 * 30 && !(UI::instance && UI::instance->IsRevealed()); ++frame) Frames(1);
    EXPECT_TRUE(UI::instance && UI::instance->IsRevealed()) << "the root view never revealed";
    if (!UI::instance) return nullptr;
    auto loading = UI::instance->LoadPlayer();  // named first: see Task.h
    for (int frame = 0; frame < 60 * 10 && !loading.IsCompleted(); ++frame) Frames(1);
    EXPECT_TRUE(loading.IsCompleted() && UI::instance->player) << "the player never loaded";
    if (!UI::instance->player) return nullptr;
    for (TutorialType seen : {TutorialType::Intro, TutorialType::PombletoniumGain, TutorialType::DangerClose})
      UI::instance->player->Data().SetTutorialAsSeen(seen);
    UI::instance->PlayLevel(1);
    GameplayUI* play = nullptr;
    for (int frame = 0; frame < 60 * 30; ++frame) {
      Frames(1);
      play = dynamic_cast<GameplayUI*>(UI::instance->gameplay);
      if (play && play->initialized && play->level) break;
    }
    EXPECT_TRUE(play && play->initialized) << "level 1 never started";
    return play && play->initialized ? play : nullptr;
  }
  static void Tap(engine::Transform* under, const char* name) {
    auto* button = under ? FindUtil::Child<RedererBallButton>(under, name, true) : nullptr;
    ASSERT_NE(button, nullptr) << name;
    button->Click(0);
  }

  // The shop table as the shipped settings file writes it.
  static std::vector<PowerupStoreItemData> ShippedTable() {
    std::ifstream in(std::string(QUORBIT_SOURCE_DIR) + "/data/Data/Settings/SkuSettings.json");
    std::stringstream text;
    text << in.rdbuf();
    return SkuSettings::Parse(text.str()).powerupStore.powerupStoreItems;
  }
};

TEST_F(InLevelPowerupStoreTest, ListsTheShippedTableAndBuysThreeOrAsksForTheShortfall) {
  const std::vector<PowerupStoreItemData> table = ShippedTable();
  ASSERT_FALSE(table.empty()) << "the shipped settings sell no powerups";
  GameplayUI* play = OpenLevelOne();
  ASSERT_NE(play, nullptr);
  InGamePowerupStore* store = play->flows.powerupStore.get();
  ASSERT_NE(store, nullptr);
  play->ShowPowerupStore();
  Frames(10);
  ASSERT_TRUE(store->IsOpen());

  // One shown item per row, in the table's order, each with its price.
  ASSERT_EQ(store->powerupObjects.size(), table.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    const InGamePowerupStore::Item& item = store->powerupObjects[i];
    SCOPED_TRACE("row " + std::to_string(i));
    EXPECT_EQ(item.type, table[i].powerupType);
    ASSERT_TRUE(item.object);
    EXPECT_TRUE(item.object->activeInHierarchy());
    ASSERT_TRUE(item.cost);
    EXPECT_EQ(item.cost->text(), std::to_string(table[i].virezeMoneyCost));
    ASSERT_TRUE(item.title);
    EXPECT_FALSE(item.title->text().empty());
  }

  // The first row: one short of the price opens the top-up panel and buys nothing; exactly the
  // price buys three and leaves nothing.
  const PowerupStoreItemData row = table.front();
  PlayerProfileData& data = UI::instance->player->Data();
  const int before = data.GetPowerupCount(row.powerupType);
  data.virezeMoney = row.virezeMoneyCost - 1;
  Tap(store->powerupObjects.front().object->transform(), "PurchaseButton");
  Frames(2);
  ASSERT_TRUE(store->confirmPanel && store->confirmPanel->activeSelf());
  Tap(store->confirmPanel->transform(), "ConfirmButton");
  Frames(10);
  auto* topUp = dynamic_cast<MiniStore*>(play->flows.miniStore.get());
  ASSERT_NE(topUp, nullptr);
  EXPECT_TRUE(topUp->IsShown());
  EXPECT_EQ(data.virezeMoney, row.virezeMoneyCost - 1);
  EXPECT_EQ(data.GetPowerupCount(row.powerupType), before);
  EXPECT_TRUE(store->confirmPanel->activeSelf());
  topUp->Hide();

  data.virezeMoney = row.virezeMoneyCost;
  Tap(store->confirmPanel->transform(), "ConfirmButton");
  Frames(2);
  EXPECT_EQ(data.virezeMoney, 0);
  EXPECT_EQ(data.GetPowerupCount(row.powerupType), before + InGamePowerupStore::kPurchaseCount);
  ASSERT_TRUE(store->confirmPanelCount);
  EXPECT_EQ(store->confirmPanelCount->text(), std::to_string(before + InGamePowerupStore::kPurchaseCount));
}

}  // namespace
