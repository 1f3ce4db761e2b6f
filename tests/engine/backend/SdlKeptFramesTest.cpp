// Headless, a frame that would draw exactly what the last one drew leaves the surface as it is;
// any change a list can carry (a colour, a corner, a texture's pixels, a texture swapped for
// another, a mesh vertex, a text, the clear colour) draws the frame again.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "tests/engine/backend/HeadlessBackendFixture.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

std::shared_ptr<Texture2D> Plain(const Color& c) {
  auto tex = std::make_shared<Texture2D>(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) tex->SetPixel(x, y, c);
  // Two texels differ, so the drawer cannot treat it as a plain fill.
  tex->SetPixel(0, 0, Color::black());
  tex->Apply();
  return tex;
}

struct Scene {
  Color clear = Color(0, 0, 1, 1);
  Color quad = Color::red();
  float quadX = 0.0f;
  std::shared_ptr<Texture2D> texture = Plain(Color::green());
  Color vertex = Color::white();
  std::string text;

  DrawList Build() const {
    DrawList list;
    list.SetClearColor(clear);
    list.AddQuad(Matrix4x4::identity(), Rect(quadX, 0, 8, 8), nullptr, {}, quad);
    list.AddQuad(Matrix4x4::identity(), Rect(16, 0, 16, 16), texture, Rect(0, 0, 4, 4), Color::white());
    const std::vector<DrawVertex> v = {{{0, 24}, vertex, {}}, {{8, 24}, vertex, {}}, {{8, 32}, vertex, {}}, {{0, 32}, vertex, {}}};
    list.AddMesh(Matrix4x4::identity(), v, {0, 1, 2, 0, 2, 3});
    if (!text.empty()) list.AddText(Matrix4x4::identity(), Rect(0, 0, 32, 32), text, "", 10, Color::white());
    return list;
  }
};

class SdlKeptFramesTest : public backend_test::HeadlessBackendTest<32, 32> {
 protected:
  // Marks the top-right corner, which no list here draws on but every clear covers.
  void Scribble() {
    SDL_SetRenderDrawBlendMode(backend->renderer(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(backend->renderer(), 255, 0, 255, 255);
    const SDL_Rect r{28, 0, 4, 4};
    SDL_RenderFillRect(backend->renderer(), &r);
  }
  bool Scribbled() const {
    const auto px = backend->ReadPixels();
    const std::size_t i = (1u * 32u + 30u) * 4u;
    return px[i] == 255 && px[i + 1] == 0 && px[i + 2] == 255;
  }
  ScopedLogCapture log;
};

TEST_F(SdlKeptFramesTest, TheSameFrameAgainLeavesTheSurfaceAsDrawn) {
  Scene scene;
  backend->Draw(scene.Build());
  Scribble();
  backend->Draw(scene.Build());
  EXPECT_TRUE(Scribbled()) << "nothing changed, so nothing was drawn over the mark";
}

TEST_F(SdlKeptFramesTest, AnyChangeDrawsTheFrameAgain) {
  const struct {
    const char* what;
    std::function<void(Scene&)> change;
  } cases[] = {
      {"clear colour", [](Scene& s) { s.clear = Color(0, 0, 0.5f, 1); }},
      {"quad colour", [](Scene& s) { s.quad = Color(1, 0, 0, 0.5f); }},
      {"quad corner", [](Scene& s) { s.quadX = 1.0f; }},
      {"texture pixels", [](Scene& s) {
         s.texture->SetPixel(2, 2, Color::white());
         s.texture->Apply();
       }},
      {"another texture", [](Scene& s) { s.texture = Plain(Color::green()); }},
      {"mesh vertex colour", [](Scene& s) { s.vertex = Color(1, 1, 1, 0.5f); }},
      {"a text", [](Scene& s) { s.text = "Hi"; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene scene;
    backend->Draw(scene.Build());
    Scribble();
    c.change(scene);
    backend->Draw(scene.Build());
    EXPECT_FALSE(Scribbled()) << "the changed frame was drawn";
  }
}

TEST_F(SdlKeptFramesTest, AKeptFrameLooksLikeOneDrawnAfresh) {
  Scene scene;
  backend->Draw(scene.Build());
  backend->Draw(scene.Build());
  const auto kept = backend->ReadPixels();
  SdlBackendOptions o;
  o.headless = true;
  o.width = 32;
  o.height = 32;
  SdlBackend fresh(o);
  fresh.Draw(scene.Build());
  EXPECT_EQ(kept, fresh.ReadPixels());
}

}  // namespace
}  // namespace engine
