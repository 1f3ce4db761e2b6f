// The start as a player sees it: the game started as its executable starts it, headless with the
// software renderer on a fixed clock, every few frames drawn from the first one until the title
// shows. The splash, the change to the loading screen and the loading screen itself always show
// the game's pictures: no drawn frame is mostly one flat colour (a black flash, a bare field with
// a caption or a bar).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "tests/content/ContentViews.h"

namespace {

using namespace content_views;

// The share of the frame's pixels in its most common colour (colours binned by 8 per channel,
// so a gradient's steps count apart and a flat field counts as one).
double FlattestShare(const std::vector<std::uint8_t>& rgba) {
  std::unordered_map<std::uint32_t, std::size_t> counts;
  const std::size_t pixels = rgba.size() / 4;
  for (std::size_t i = 0; i < pixels; ++i) {
    const std::uint32_t key = (rgba[i * 4] >> 3) << 10 | (rgba[i * 4 + 1] >> 3) << 5 | (rgba[i * 4 + 2] >> 3);
    ++counts[key];
  }
  std::size_t most = 0;
  for (const auto& [key, n] : counts) most = std::max(most, n);
  return pixels ? static_cast<double>(most) / static_cast<double>(pixels) : 1.0;
}

using StartupViewsTest = GameViewTest;

TEST_F(StartupViewsTest, TheSplashAndTheLoadingScreenShowTheGamesPicturesWithoutAFlatOrBlackFrame) {
  engine::SceneManager::SetScenesFolder(std::string(QUORBIT_SOURCE_DIR) + "/data/Scenes");
  engine::SceneManager::LoadSceneFromFile(std::string(QUORBIT_SOURCE_DIR) + "/data/Scenes/Main.scene.json");
  int drawn = 0;
  bool sawLoadingScreen = false;
  for (int frame = 1; frame < 60 * 30 && !(Quorbit::UI::instance && Quorbit::UI::instance->IsRevealed()); ++frame) {
    Frames(1);
    sawLoadingScreen = sawLoadingScreen || engine::GameObject::Find("InitCanvas") != nullptr;
    if (frame % 4 != 0) continue;
    backend_->RenderFrame();
    const double flat = FlattestShare(backend_->ReadPixels());
    ++drawn;
    EXPECT_LT(flat, 0.4) << "frame " << frame << " is " << static_cast<int>(flat * 100) << "% one colour";
  }
  ASSERT_TRUE(Quorbit::UI::instance && Quorbit::UI::instance->IsRevealed()) << "the title never showed";
  EXPECT_TRUE(sawLoadingScreen);
  EXPECT_GT(drawn, 20);
}

}  // namespace
