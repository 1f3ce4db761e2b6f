// A player whose data folder cannot be made (its place is taken by a file, which stops even a
// privileged process) starts the game as its executable starts it: the loading screen goes on to
// the title instead of waiting for a network that is not the trouble, and Play tells the player
// in plain words that progress cannot be saved, offering Retry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/Application.h"
#include "engine/ui/Text.h"
#include "src/foundation/FindUtil.h"
#include "src/shell/root/UI.h"
#include "tests/e2e/GameRunFixture.h"

namespace {

using namespace Quorbit;

class ProgressNoticeTest : public e2e_test::GameRunTest {
 protected:
  void SetUp() override {
    StartGame("quorbit-e2e-progress-notice-");
    UseScript(input_);
  }
  // The notice as the player reads it: title and button, or nothing while none shows.
  static std::vector<std::string> Notice() {
    engine::GameObject* popup = Ui().sessionIssuePopup.Get();
    if (!popup || !popup->activeInHierarchy()) return {};
    std::vector<std::string> out;
    for (const char* name : {"Title", "OKText"}) {
      auto* text = FindUtil::Child<engine::Text>(popup->transform(), name);
      out.push_back(text ? text->text() : std::string("<no ") + name + ">");
    }
    return out;
  }
};

TEST_F(ProgressNoticeTest, AFolderThatCannotBeMadeReachesTheTitleAndPlaySaysProgressCannotBeSaved) {
  const std::filesystem::path blocker = persistent_ / "taken";
  std::ofstream(blocker) << "a file where the data folder would go";
  engine::Application::SetPersistentDataPath((blocker / "quorbit").string());
  LoadMainScene();
  ASSERT_TRUE(RunUntil([] { return Active(TitleButton()); }, 60.0)) << "the start never reached the title";
  Tap(TitleButton());
  ASSERT_TRUE(RunUntil([] { return !Notice().empty(); }, 10.0)) << "Play said nothing";
  EXPECT_EQ(Notice(), (std::vector<std::string>{Ui().GetText("ProgressUnsavedTitle"), Ui().GetText("Retry")}));
  EXPECT_EQ(Ui().player, nullptr);
  backend_->RenderFrame();
  EXPECT_TRUE(backend_->SaveScreenshot(std::string(QUORBIT_BUILD_DIR) + "/progress-cannot-be-saved.png"));
}

}  // namespace
