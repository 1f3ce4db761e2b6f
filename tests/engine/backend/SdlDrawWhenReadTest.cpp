// Headless with drawWhenRead, a frame only builds its list: the surface stays as it was until a
// read, and the read shows the last frame built exactly as an eager backend draws it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"

namespace engine {
namespace {

constexpr int kSize = 32;

class SdlDrawWhenReadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::ResetForTests();
    Input::ResetForTests();
  }
  void TearDown() override {
    DrawListBuilder::SetCanvasEmitter(nullptr);
    Input::ResetForTests();
    Application::ResetForTests();
  }
  std::unique_ptr<SdlBackend> Make(bool drawWhenRead) {
    SdlBackendOptions o;
    o.headless = true;
    o.width = kSize;
    o.height = kSize;
    o.drawWhenRead = drawWhenRead;
    auto b = std::make_unique<SdlBackend>(o);
    // The canvas step of every frame (after the backend's own UI bridge): one quad whose place
    // the test moves.
    DrawListBuilder::SetCanvasEmitter([this](DrawList& list) {
      list.AddQuad(Matrix4x4::identity(), Rect(quadX, 4, 8, 8), nullptr, {}, Color::red());
    });
    return b;
  }
  // The surface as it is, without drawing anything first.
  static std::vector<std::uint8_t> Surface(SdlBackend& b) {
    std::vector<std::uint8_t> out(kSize * kSize * 4);
    SDL_RenderReadPixels(b.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), kSize * 4);
    return out;
  }
  // Three frames with the quad moving; the pixels read after the last.
  std::vector<std::uint8_t> RunAndRead(SdlBackend& b) {
    for (float x : {0.0f, 8.0f, 16.0f}) {
      quadX = x;
      b.RenderFrame();
    }
    return b.ReadPixels();
  }
  float quadX = 0.0f;
};

TEST_F(SdlDrawWhenReadTest, FramesWaitForTheReadWhichShowsTheLastFrameAsAnEagerBackendDraws) {
  std::vector<std::uint8_t> eager;
  {
    auto b = Make(false);
    eager = RunAndRead(*b);
  }
  auto b = Make(true);
  const std::vector<std::uint8_t> untouched = Surface(*b);
  quadX = 0.0f;
  b->RenderFrame();
  EXPECT_EQ(Surface(*b), untouched) << "a frame rasterised before anything read it";
  const std::vector<std::uint8_t> lazy = RunAndRead(*b);
  EXPECT_EQ(lazy, eager);
  EXPECT_NE(lazy, untouched);

  // A screenshot draws the pending frame too.
  quadX = 0.0f;
  b->RenderFrame();
  const auto path = std::filesystem::temp_directory_path() / ("draw-when-read-" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(b->SaveScreenshot(path.string()));
  std::filesystem::remove(path);
  EXPECT_NE(Surface(*b), eager) << "the screenshot's frame (quad back at the left) was not drawn";
}

}  // namespace
}  // namespace engine
