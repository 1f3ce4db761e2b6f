// The hub's login invitation on its own: the reward text, the close controls, and the back key
// closing an open account page first and the popup after it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/foundation/FindUtil.h"
#include "src/menus/LoginPopup.h"
#include "src/shell/views/RedererBallButton.h"
#include "tests/shell/views/ViewsFixture.h"

namespace views_test {
namespace {

using namespace Quorbit;

// Builds a small popup tree by hand, with the control names the tests click and a label they read
// back, then hands its root to the popup under test. The SKU settings are shared static state, so
// they are reset before and after each test, and a reward set by one test can't reach the next.
class LoginPopupTest : public ViewsTest {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    SkuSettings::ResetForTests();
    root = engine::GameObject::CreateUI("LogInPopup");
    for (const char* name : {"CloseBg", "Close", "ConfirmButton"})
      engine::GameObject::CreateUI(name, root->transform())->AddComponent<RedererBallButton>();
    engine::GameObject* reward = engine::GameObject::CreateUI("Reward", root->transform());
    text = engine::GameObject::CreateUI("Text", reward->transform())->AddComponent<engine::Text>();
    popup.Init(root->transform());
    // Each test starts from a hidden popup; the first one checks this before showing it.
    popup.Hide();
  }
  void TearDown() override {
    SkuSettings::ResetForTests();
    ViewsTest::TearDown();
  }
  void Click(const char* name) {
    FindUtil::Child(root->transform(), name, true)->gameObject()->GetComponent<RedererBallButton>()->Click(0);
  }

  engine::GameObject* root = nullptr;
  engine::Text* text = nullptr;
  LoginPopup popup;
};

TEST_F(LoginPopupTest, RevealShowsTheLoginRewardAndTheCloseControlsHideIt) {
  auto sku = std::make_shared<Sku>();
  sku->rewards.loginReward = 250;
  SkuSettings::SetInstance(sku);
  EXPECT_FALSE(popup.IsShown());
  // The second pass also proves that a popup closed by one control can be shown again with its
  // reward text intact.
  for (const char* control : {"CloseBg", "Close"}) {
    EXPECT_TRUE(popup.Show());
    EXPECT_TRUE(popup.IsShown());
    EXPECT_EQ(text->text(), "250");
    Click(control);
    EXPECT_FALSE(popup.IsShown()) << control;
  }
}

TEST_F(LoginPopupTest, BackClosesThePageThenThePopup) {
  popup.Reveal();
  // The test keeps its own reference to the source, so it can still query the cancellation once
  // the popup no longer reports an open page.
  auto page = std::make_shared<engine::CancellationTokenSource>();
  popup.webviewCanceller = page;  // an open account page
  EXPECT_TRUE(popup.OnGoBack());
  EXPECT_TRUE(page->IsCancellationRequested());
  EXPECT_FALSE(popup.PageOpen());
  EXPECT_TRUE(popup.IsShown());
  EXPECT_TRUE(popup.OnGoBack());
  EXPECT_FALSE(popup.IsShown());
  // With page and popup both closed, back is reported as not handled.
  EXPECT_FALSE(popup.OnGoBack());
  // Closing always closes an open page.
  popup.Reveal();
  auto another = std::make_shared<engine::CancellationTokenSource>();
  popup.webviewCanceller = another;
  popup.Close();
  EXPECT_TRUE(another->IsCancellationRequested());
}

}  // namespace
}  // namespace views_test
