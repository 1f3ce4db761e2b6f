// Three images (no sprite, a sprite, inactive) get a sprite through LoadSpriteAsync, drawn
// headless by the software renderer at frames 0, 3 and 6 into PNGs under the build folder:
//   left   fades in: faint orange, then two thirds, then full;
//   middle swaps its blue square for the orange disc at once, at full strength;
//   right  stays blank (its object is inactive).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/FrameLoop.h"
#include "engine/async/MainThread.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIComponents.h"
#include "src/assets/ResourceLoader.h"
#include "src/foundation/CoroutineRunner.h"
#include "tests/engine/assets/StoreFixture.h"

namespace {

using engine::GameObject;
using engine::Image;
using Quorbit::ResourceLoader;

constexpr int kWidth = 96;
constexpr int kHeight = 32;

struct Pixel {
  int r, g, b;
};

Pixel At(const std::vector<std::uint8_t>& rgba, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * kWidth + x) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

class SpriteFadePictureTest : public store_test::StoreTest {};

TEST_F(SpriteFadePictureTest, ThreeImagesGetTheirSpritesFrameByFrame) {
  engine::Application::ResetForTests();
  engine::Time::Reset();
  engine::Time::SetTargetFrameRate(60);
  engine::Sprite::ClearCache();
  Quorbit::CoroutineRunner::ResetForTests();
  ResourceLoader::ResetForTests();
  auto clock = std::make_shared<engine::FakeClock>(engine::SystemClock().UtcNowTicks());
  engine::Clock::Set(clock);
  engine::RenderComponents::Register();
  engine::UIComponents::Register();
  const auto out = std::filesystem::path(QUORBIT_BUILD_DIR) / "sprite-fade";
  std::filesystem::create_directories(out);
  std::vector<std::vector<std::uint8_t>> shots;
  {
    engine::SdlBackendOptions o;
    o.headless = true;
    o.width = kWidth;
    o.height = kHeight;
    engine::SdlBackend backend(o);
    engine::FrameLoop loop;
    backend.Attach(loop);
    auto load = ResourceLoader::LoadSceneAsync("Images", engine::LoadSceneMode::Single);
    loop.RunFrames(3, 1.0f / 60.0f, *clock);
    ASSERT_TRUE(load.IsCompletedSuccessfully());
    auto* canvas = load.Result().scene.GetRootGameObjects()[0]->transform();
    for (int i = 0; i < 3; ++i) {
      auto* image = canvas->GetChild(i)->gameObject()->GetComponent<Image>();
      ASSERT_NE(image, nullptr);
      ResourceLoader::LoadSpriteAsync("Sprites/Badge.svg", image);
    }
    for (int frame = 0; frame <= 6; ++frame) {
      loop.RunFrames(1, 1.0f / 60.0f, *clock);
      if (frame % 3 != 0) continue;
      shots.push_back(backend.ReadPixels());
      ASSERT_TRUE(backend.SaveScreenshot((out / ("frame" + std::to_string(frame) + ".png")).string()));
    }
    engine::SceneManager::ResetForTests();
  }
  engine::Clock::Set(nullptr);
  engine::Time::SetTargetFrameRate(-1);
  std::cout << "Pictures: " << out << "\n";

  ASSERT_EQ(shots.size(), 3u);
  // Left image, centre: orange rising from the background. Middle: the disc at full strength from
  // the first frame. Right: never drawn.
  const Pixel left0 = At(shots[0], 16, 16), left3 = At(shots[1], 16, 16), left6 = At(shots[2], 16, 16);
  EXPECT_LT(left0.r, left3.r);
  EXPECT_LT(left3.r, left6.r);
  EXPECT_GT(left6.r, 240);
  EXPECT_NEAR(left6.g, 0x88, 8);
  EXPECT_LT(left6.b, 16);
  for (const auto& shot : shots) {
    const Pixel middle = At(shot, 48, 16);
    EXPECT_GT(middle.r, 240);
    EXPECT_LT(middle.b, 16) << "no blue square left";
    const Pixel right = At(shot, 80, 16);
    const Pixel background = At(shot, 95, 0);
    EXPECT_EQ(right.r, background.r);
    EXPECT_EQ(right.b, background.b);
  }
}

}  // namespace
