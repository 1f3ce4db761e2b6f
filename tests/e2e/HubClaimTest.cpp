// The hub's scene reward bar, tapped as a player taps it: "Claim" with a tier ready pays it; with
// nothing ready it says how many decorations the next reward still needs, and the notice closes
// with its button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "src/model/ThemeData.h"
#include "src/model/ThemeList.h"
#include "src/player/profile/TutorialType.h"
#include "tests/e2e/GameRunFixture.h"

namespace {

using namespace Quorbit;

class HubClaimTest : public e2e_test::GameRunTest {
 protected:
  void SetUp() override {
    StartGame("quorbit-e2e-claim-");
    UseScript(input_);
  }
  static std::string TextOf(engine::GameObject* popup, const char* name) {
    auto* text = popup ? FindUtil::Child<engine::Text>(popup->transform(), name, false) : nullptr;
    return text ? text->text() : std::string();
  }
};

TEST_F(HubClaimTest, ClaimPaysAReadyTierAndOtherwiseSaysWhatIsMissing) {
  struct Row {
    int bought;              // decorations of the scene bought
    int claimed;             // its tiers claimed before the tap
    const char* notice;      // the notice's text after the tap, empty: none, the tier paid
  };
  const std::vector<Row> rows = {
      {2, 0, "Decorations to buy before the next reward: 2"},
      {4, 0, ""},
      {4, 1, "Decorations to buy before the next reward: 3"},
      {7, 1, ""},
      // The third tier lies past the scene's last decoration: the last one is what is missing.
      {7, 2, "Decorations to buy before the next reward: 1"},
  };
  bool first = true;
  for (const Row& row : rows) {
    SCOPED_TRACE("bought " + std::to_string(row.bought) + ", claimed " + std::to_string(row.claimed));
    auto shape = [&row](PlayerProfileData& data) {
      data.SetTutorialAsSeen(TutorialType::All);
      data.levelIndex = 12;
      const ThemeSceneData* scene = ThemeData::GetSceneData(data.activeTheme, data.activeScene);
      ASSERT_NE(scene, nullptr);
      ASSERT_GE(static_cast<int>(scene->sceneProps.size()), row.bought + 1) << "the scene keeps one unbought";
      auto& bought = data.purchasedProps[data.activeScene];
      bought.clear();
      for (int i = 0; i < row.bought; ++i) bought.push_back(scene->sceneProps[static_cast<std::size_t>(i)].id);
      data.collectedTiers[data.activeScene] = row.claimed;
    };
    if (first) {
      OpenHubWith(shape);
      first = false;
    } else {
      shape(Ui().player->Data());
      Ui().MoveToMainMenu();
      Frames(1.0);
      ASSERT_TRUE(RunUntil([] { return Hub() && Hub()->IsRevealed(); }, 30.0)) << "no hub";
    }
    if (HasFatalFailure()) return;
    Frames(2.0);
    TakeDailyReward();
    engine::Transform* claim = On(Hub(), "ProgressButton");
    ASSERT_TRUE(Active(claim)) << "no Claim on the hub";
    const int money = Ui().player->Data().virezeMoney;
    Tap(claim);
    Frames(0.5);
    engine::GameObject* notice = Ui().sessionIssuePopup.Get();
    PlayerProfileData& data = Ui().player->Data();
    if (*row.notice) {
      ASSERT_TRUE(Active(notice)) << "Claim with nothing ready said nothing";
      EXPECT_EQ(TextOf(notice, "Title"), "Nothing to claim yet");
      EXPECT_EQ(TextOf(notice, "Description"), row.notice);
      EXPECT_EQ(data.collectedTiers[data.activeScene], row.claimed);
      EXPECT_EQ(data.virezeMoney, money);
      engine::Transform* okay = FindUtil::Child(notice->transform(), "OKButton", false);
      ASSERT_TRUE(Active(okay)) << "the notice has no button";
      EXPECT_EQ(TextOf(notice, "OKText"), "Okay");
      Tap(okay);
      EXPECT_TRUE(RunUntil([&] { return !Active(notice); }, 2.0)) << "the notice stayed";
    } else {
      EXPECT_FALSE(Active(notice)) << "a ready tier was answered with a notice: " << TextOf(notice, "Description");
      EXPECT_EQ(data.collectedTiers[data.activeScene], row.claimed + 1) << "the ready tier was not paid";
    }
    Frames(3.0);  // the reward's pop-ups
  }
  for (const auto& entry : log_->entries)
    if (entry.type == engine::LogType::Error) ADD_FAILURE() << "logged: " << entry.message;
}

}  // namespace
