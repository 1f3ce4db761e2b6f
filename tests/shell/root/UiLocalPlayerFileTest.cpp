// The root view's player comes from the local player file: a level played and saved in one run is
// there when the game starts again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "src/player/service/PlayerService.h"
#include "tests/shell/root/UiRootFixture.h"

namespace root_test {
namespace {

namespace fs = std::filesystem;

class UiLocalPlayerFileTest : public UiRootTest {
 protected:
  void SetUp() override {
    UiRootTest::SetUp();
    dir_ = fs::temp_directory_path() / ("ui-local-player-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    PlayerService::SetPlayerDataRootPath(dir_);
  }
  void TearDown() override {
    UiRootTest::TearDown();
    fs::remove_all(dir_);
  }
  // Quits the root view; the next ConstructStartAndLoad is the next start of the game.
  void Quit() {
    ui.reset();
    UI::ResetForTests();
    Sound::ResetForTests();
    PlayerService::SetPlayerDataRootPath(dir_);  // the reset above kept players in memory
    container = engine::GameObject::CreateUI("Main");
  }

  fs::path dir_;
};

TEST_F(UiLocalPlayerFileTest, ALevelPlayedAndSavedInOneRunIsThereWhenTheGameStartsAgain) {
  ConstructStartAndLoad();
  const int level = Profile().levelIndex;
  ui->PlayLevel(level);
  Run(1.0);
  EXPECT_TRUE(Noted("LoadLevel " + std::to_string(level)));
  // What the win screen does with a won level.
  Profile().WinLevel();
  Profile().levelIndex = level + 1;
  Profile().winStreak = 1;
  ui->player->Save();
  Quit();

  ConstructStartAndLoad();
  EXPECT_EQ(Profile().levelIndex, level + 1);
  EXPECT_EQ(Profile().winStreak, 1);
  EXPECT_TRUE(fs::exists(dir_ / "vantu" / "player-index-PRODUCTION"));
}

}  // namespace
}  // namespace root_test
