// The watch command: a level played by the automaton in real time, headless, with a screenshot
// of a frame showing the level's debug drawing (its pombles in their type colours); and the
// shipped level set that RunAll plays.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

#include "engine/render/Texture2D.h"
#include "src/level/Level.h"
#include "src/model/PombleType.h"
#include "src/model/PombleTypeEnumUtil.h"
#include "src/tools/authoring/PngImage.h"
#include "src/tools/automation/LevelRunner.h"

namespace Quorbit::toolstest {
namespace {

namespace fs = std::filesystem;

class LevelRunnerWatch : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("quorbit-watch-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir_);
    // The fixture level as level 7 (the command reads nothing else from the folder).
    fs::copy_file(fs::path(QUORBIT_SOURCE_DIR) / "tests/fixtures/levels/progression_level_00000037.json",
                  dir_ / "progression_level_00000007.json");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Runs the command with `args` after "levelrun", on the fixture's folder unless `shipped`;
  // answers its exit code, its output in out_.
  int Tools(const std::string& args, bool shipped = false) {
    const std::string levels = shipped ? "" : " --levels '" + dir_.string() + "'";
    const std::string command = "QUORBIT_DATA='" + std::string(QUORBIT_SOURCE_DIR) + "/data' SDL_VIDEODRIVER=dummy '" +
                                QUORBIT_TOOLS_EXE + "' levelrun " + args + levels + " > '" + (dir_ / "out").string() +
                                "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(dir_ / "out");
    std::stringstream text;
    text << in.rdbuf();
    out_ = text.str();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Pixels of the screenshot painted exactly in a pomble type's debug colour.
  std::size_t PombleColouredPixels(const fs::path& png) {
    std::string error;
    auto texture = PngImage::Read(png, error);
    EXPECT_NE(texture, nullptr) << error;
    if (!texture) return 0;
    std::set<std::tuple<int, int, int>> colours;
    for (int t = 1; t <= static_cast<int>(PombleType::Pombletonium); ++t) {
      const engine::Color32 c(PombleTypeEnumUtil::DebugColour(static_cast<PombleType>(t)));
      colours.insert({c.r, c.g, c.b});
    }
    const std::vector<std::uint8_t>& rgba = texture->rgba();
    std::size_t n = 0;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
      if (colours.contains({rgba[i], rgba[i + 1], rgba[i + 2]})) ++n;
    return n;
  }

  fs::path dir_;
  std::string out_;
};

TEST_F(LevelRunnerWatch, AHeadlessFrameShowsTheLevelsDebugDrawing) {
  const fs::path before = dir_ / "before.png", during = dir_ / "during.png";
  // Frame 0 is drawn before the runner's first update: nothing of the level yet.
  ASSERT_EQ(Tools("watch --level 7 --seed 3 --headless --frames 0 --screenshot '" + before.string() + "'"), 0) << out_;
  EXPECT_NE(out_.find("Saved"), std::string::npos) << out_;
  ASSERT_EQ(Tools("watch --level 7 --seed 3 --headless --frames 90 --screenshot '" + during.string() + "'"), 0) << out_;
  EXPECT_NE(out_.find("Ran 90 frames"), std::string::npos) << out_;
  EXPECT_EQ(PombleColouredPixels(before), 0u);
  // The fixture's dozens of pombles, each a filled circle of some hundreds of pixels.
  EXPECT_GT(PombleColouredPixels(during), 2000u);
}

TEST_F(LevelRunnerWatch, AWatchedLevelEndsAsTheBatchPlaysIt) {
  // Quennith wins the fixture at its first run; the watched run is that same run.
  ASSERT_EQ(Tools("evaluate --start 7 --end 7 --automaton quennith --runs 1 --seed 3"), 0) << out_;
  ASSERT_NE(out_.find("level 7 runs 1 failures 0 min "), std::string::npos) << out_;
  const auto at = out_.find(" min ") + 5;
  const std::string shots = out_.substr(at, out_.find(' ', at) - at);
  ASSERT_EQ(Tools("watch --level 7 --automaton quennith --seed 3 --headless --width 60 --height 80"), 0) << out_;
  EXPECT_NE(out_.find("level 7 won in " + shots + " shots"), std::string::npos) << out_;
}

TEST_F(LevelRunnerWatch, AMissingLevelFailsNamingTheFile) {
  EXPECT_EQ(Tools("watch --level 8 --seed 3 --headless --frames 5"), 1);
  EXPECT_NE(out_.find("progression_level_00000008.json"), std::string::npos) << out_;
}

TEST_F(LevelRunnerWatch, WatchingAllStartsAtTheFirstShippedLevel) {
  const fs::path shot = dir_ / "all.png";
  ASSERT_EQ(Tools("watch --all --seed 3 --headless --frames 60 --screenshot '" + shot.string() + "'", true), 0) << out_;
  EXPECT_NE(out_.find("playing level 1\n"), std::string::npos) << out_;
  EXPECT_NE(out_.find("Ran 60 frames"), std::string::npos) << out_;
  EXPECT_GT(PombleColouredPixels(shot), 0u);
  EXPECT_EQ(Tools("watch --all --level 2 --headless --frames 1", true), 2);  // one or the other
}

TEST(LevelRunnerShippedSet, RunAllPlaysEveryShippedLevelFile) {
  const fs::path levels = fs::path(QUORBIT_SOURCE_DIR) / "data/Data/LevelData/Levels";
  std::size_t files = 0;
  for (const auto& entry : fs::directory_iterator(levels))
    if (entry.path().extension() == ".json") ++files;
  EXPECT_EQ(files, static_cast<std::size_t>(LevelRunner::kShippedLevelCount));
  EXPECT_TRUE(fs::exists(levels / (Level::GetLevelName(1) + ".json")));
  EXPECT_TRUE(fs::exists(levels / (Level::GetLevelName(LevelRunner::kShippedLevelCount) + ".json")));
}

}  // namespace
}  // namespace Quorbit::toolstest
