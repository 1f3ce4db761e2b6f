// The sample scene of every widget, rendered headless by the software renderer, against the
// stored image. Fonts and SVG rasterising may move a few pixels' worth of anti-aliasing between
// library versions, so each channel may differ a little and a small share of pixels more.
// QUORBIT_UPDATE_GOLDEN=1 rewrites the stored image from this run.
#include <SDL.h>
#include <SDL_image.h>
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
#include "engine/app/FrameLoop.h"
#include "engine/async/MainThread.h"
#include "engine/audio/Audio.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/input/Input.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneGraph.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/ui/UIComponents.h"

namespace engine {
namespace {

// Resets the engine's global state, loads the widgets scene into an offscreen backend, runs three
// frames and compares the pixels with the decoded stored PNG. The pixels are read into a vector
// before the backend is destroyed, so the comparison needs only that vector and the loaded
// surface. A pixel is judged by its worst colour channel, and the test fails when too large a
// share of pixels is off. In update mode the run saves its image and skips before comparing.
constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kChannelTolerance = 40;
// Of 540 * 960 = 518400 pixels, 5184 may be off; one more fails the test.
constexpr double kMaxOffShare = 0.01;

const std::filesystem::path kGolden = std::filesystem::path(QUORBIT_FIXTURES_DIR) / "golden" / "widgets.png";

TEST(GoldenImageTest, WidgetsSceneMatchesTheStoredImage) {
  SceneManager::ResetForTests();
  Application::ResetForTests();
  Input::ResetForTests();
  Time::Reset();
  Sprite::ClearCache();
  MainThread::Bind();
  auto clock = std::make_shared<FakeClock>(SystemClock().UtcNowTicks());
  Clock::Set(clock);
  RenderComponents::Register();
  UIComponents::Register();
  Audio::RegisterComponents();
  Animator::RegisterComponent();
  Application::SetDataPath(std::string(QUORBIT_SOURCE_DIR) + "/data");

  // Declared outside the block so the pixels outlive the backend that produced them.
  std::vector<std::uint8_t> pixels;
  {
    SdlBackendOptions o;
    o.headless = true;
    o.width = kWidth;
    o.height = kHeight;
    SdlBackend backend(o);
    FrameLoop loop;
    backend.Attach(loop);
    SceneManager::SetScenesFolder(Application::dataPath() + "/Scenes");
    SceneManager::LoadSceneFromFile(Application::dataPath() + "/Scenes/Widgets.scene.json");
    // Three frames: layout settles, and the animated sprite shows its first frame.
    loop.RunFrames(3, 1.0f / 60.0f, *clock);
    pixels = backend.ReadPixels();
    // The comparison below indexes this vector unchecked, so a wrong size has to stop the test
    // here.
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(kWidth) * kHeight * 4);
    if (std::getenv("QUORBIT_UPDATE_GOLDEN")) {
      ASSERT_TRUE(backend.SaveScreenshot(kGolden.string()));
      GTEST_SKIP() << "rewrote " << kGolden;
    }
    const auto actual = std::filesystem::temp_directory_path() / "widgets-actual.png";
    backend.SaveScreenshot(actual.string());
    std::cout << "This run's image: " << actual << "\n";
    SceneManager::ResetForTests();
  }
  Clock::Set(nullptr);

  SDL_Surface* raw = IMG_Load(kGolden.string().c_str());
  ASSERT_NE(raw, nullptr) << "no golden image at " << kGolden << " (run with QUORBIT_UPDATE_GOLDEN=1)";
  // Whatever format the PNG decodes to, the conversion gives bytes in R, G, B, A order, matching
  // the indexing of the pixels read back.
  SDL_Surface* golden = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  ASSERT_NE(golden, nullptr);
  ASSERT_EQ(golden->w, kWidth);
  ASSERT_EQ(golden->h, kHeight);
  std::size_t off = 0;
  int worst = 0;
  for (int y = 0; y < kHeight; ++y) {
    // Surface rows may carry padding, so each row is found through the pitch, while the vector is
    // packed at kWidth * 4 bytes a row.
    const auto* row = static_cast<const std::uint8_t*>(golden->pixels) + static_cast<std::size_t>(y) * static_cast<std::size_t>(golden->pitch);
    for (int x = 0; x < kWidth; ++x) {
      int diff = 0;
      // Alpha, channel 3, is not compared. Channel differences of 10, 50 and 3 give 50, which
      // counts the pixel once; a difference of exactly 40 still passes.
      for (int c = 0; c < 3; ++c) {
        const int a = pixels[(static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4 + static_cast<std::size_t>(c)];
        diff = std::max(diff, std::abs(a - row[x * 4 + c]));
      }
      worst = std::max(worst, diff);
      if (diff > kChannelTolerance) ++off;
    }
  }
  SDL_FreeSurface(golden);
  const double share = static_cast<double>(off) / (kWidth * kHeight);
  EXPECT_LE(share, kMaxOffShare) << off << " pixels differ by more than " << kChannelTolerance << " (worst " << worst << ")";
}

}  // namespace
}  // namespace engine
