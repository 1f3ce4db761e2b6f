// The floating pombles in the shipped hub: the play mode builds the registered handler over its
// "Rederer" with the layout's two templates, reveals it with the level index and drives it every
// frame; a tap on a spawned clone pops a layer.
#include <memory>

#include "src/menus/MainMenuPomble.h"
#include "src/menus/MainMenuPombleHandler.h"
#include "src/menus/MainMenuPopEffect.h"
#include "tests/menus/HubFixture.h"

namespace root_test {
namespace {

class HubPomblesSceneTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    RegisterHubPombles();
  }
  MainMenuPombleHandler* Handler() { return dynamic_cast<MainMenuPombleHandler*>(Play().pombleHandler.get()); }
};

TEST_F(HubPomblesSceneTest, ThePlayModeRevealsAndDrivesThePomblesOverTheShippedLayout) {
  Load();
  ASSERT_NE(Handler(), nullptr);
  ASSERT_NE(Handler()->pomblePrefab.Get(), nullptr);
  ASSERT_NE(Handler()->popPrefab.Get(), nullptr);
  EXPECT_FALSE(Handler()->pomblePrefab->activeSelf());
  EXPECT_EQ(Handler()->pomblePrefab->transform()->parent()->name(), "Rederer");

  Profile().levelIndex = 5;
  GoToHub();
  Frames(10.0);
  EXPECT_FALSE(Handler()->active);
  EXPECT_TRUE(Handler()->activeRederer.empty());

  Profile().levelIndex = 8;
  GoToHub();
  Frames(8.0);  // past the first pause and one spawn interval
  ASSERT_FALSE(Handler()->activeRederer.empty());
  MainMenuPomble& pomble = *Handler()->activeRederer.front();
  ASSERT_TRUE(pomble.container.Get());
  EXPECT_EQ(pomble.container->transform()->parent(), Handler()->container.Get());
  if (!pomble.active) pomble.Reveal();
  pomble.SetType(PombleType::Blue);
  auto* button = pomble.container->GetComponent<RedererBallButton>();
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->MuteButton());
  Tap(button);
  EXPECT_EQ(pomble.type, PombleType::Red);
  ASSERT_FALSE(Handler()->activePops.empty());
  EXPECT_TRUE(Handler()->activePops.front()->container->activeSelf());
}

}  // namespace
}  // namespace root_test
