// On a software surface the drawer keeps the target's pixels after the bottom layers that stayed
// the same from one frame to the next (a backdrop, a board's panel) and starts the next frame
// from them. Every frame must still show what drawing its whole list shows: a change anywhere in
// those layers (a colour, a texture's pixels, the clear colour, a layer gone or added) shows at
// once, and what a clip opened below hides stays hidden. Kept pictures with see-through parts are
// blended straight into such a surface by their runs, which must show what the renderer's own
// copy shows.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlDrawer.h"
#include "engine/log/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/backend/HeadlessBackendFixture.h"
#include "tests/engine/backend/SlicedPanelMesh.h"

namespace engine {
namespace {

constexpr int kBaseW = 96;
constexpr int kBaseH = 64;

// A 12x12 frame picture: a clear middle, opaque edges in a gradient, half-transparent corners
// and a faint ring inside the edges, so skipped, copied and blended texels all show.
std::shared_ptr<Texture2D> BaseFrameTexture() {
  auto tex = std::make_shared<Texture2D>(12, 12);
  tex->SetFilterMode(FilterMode::Bilinear);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      const bool edgeX = x < 4 || x >= 8, edgeY = y < 4 || y >= 8;
      Color c(static_cast<float>(x) / 11.0f, 0.4f, static_cast<float>(y) / 11.0f, 1.0f);
      if (edgeX && edgeY) c.a = 0.5f;
      else if (!edgeX && !edgeY) c.a = 0.0f;
      else if (x == 3 || x == 8 || y == 3 || y == 8) c.a = 0.25f;
      tex->SetPixel(x, y, c);
    }
  tex->Apply();
  return tex;
}

// A 6x4 backdrop picture, stretched over the whole target.
std::shared_ptr<Texture2D> BaseBackdropTexture() {
  auto tex = std::make_shared<Texture2D>(6, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) tex->SetPixel(x, y, Color(0.1f + 0.15f * static_cast<float>(x), 0.2f, 0.2f * static_cast<float>(y), 1.0f));
  tex->Apply();
  return tex;
}

struct BaseScene {
  Color clear{0.1f, 0.3f, 0.6f, 1.0f};
  Color stripe{0.9f, 0.8f, 0.1f, 1.0f};
  bool backdrop = true;
  bool stripeShown = true;
  bool clipBelow = false;  // a clip opened among the bottom layers, closed after the moving one
  Rect frame{3.5f, 5.25f, 61.0f, 49.5f};
  int step = 0;  // where the moving piece on top stands
};

DrawList BaseList(const BaseScene& s, const std::shared_ptr<Texture2D>& backdrop, const std::shared_ptr<Texture2D>& frame) {
  DrawList list;
  list.SetClearColor(s.clear);
  if (s.backdrop) list.AddQuad(Matrix4x4::identity(), Rect(0, 0, kBaseW, kBaseH), backdrop, Rect(0, 0, 6, 4), Color::white());
  if (s.stripeShown) list.AddQuad(Matrix4x4::identity(), Rect(0, 20, kBaseW, 10), nullptr, {}, s.stripe);
  if (s.clipBelow) list.PushClip(Matrix4x4::identity(), Rect(10, 8, 40, 40));
  backend_test::AddSlicedPanel(list, s.frame, Color::white(), frame);
  // The piece on top moves every frame, so the layers below it are what stays the same.
  const float x = 2.0f + static_cast<float>(s.step % 7) * 11.0f;
  list.AddQuad(Matrix4x4::identity(), Rect(x, 12, 9, 30), nullptr, {}, Color(0.2f, 0.9f, 0.3f, 0.7f));
  if (s.clipBelow) list.PopClip();
  return list;
}

class SdlKeptBaseTest : public backend_test::SoftwareSurfaceTest<kBaseW, kBaseH> {
 protected:
  std::unique_ptr<SdlDrawer> NewDrawer() {
    auto d = std::make_unique<SdlDrawer>(renderer, backend->fonts());
    d->SetTargetSurface(surface);
    return d;
  }
  // What a drawer that has never seen the list draws: every command, nothing kept.
  std::vector<std::uint8_t> Reference(const DrawList& list) {
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 0, 255, 255));
    auto fresh = NewDrawer();
    fresh->Draw(list);
    EXPECT_EQ(fresh->framesFromBase(), 0u);
    EXPECT_EQ(fresh->keptPictureCopies(), 0u);
    return Pixels();
  }
  // Pixels differing by more than 3 in a channel.
  static int Off(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    int off = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); i += 4) {
      int d = 0;
      for (std::size_t k = 0; k < 4; ++k) d = std::max(d, std::abs(static_cast<int>(a[i + k]) - static_cast<int>(b[i + k])));
      off += d > 3 ? 1 : 0;
    }
    return off + static_cast<int>(a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
  }
  ScopedLogCapture log;
};

TEST_F(SdlKeptBaseTest, FramesStartedFromTheKeptLayersShowTheWholeList) {
  const auto backdrop = BaseBackdropTexture();
  const auto frame = BaseFrameTexture();
  struct Case {
    const char* what;
    BaseScene scene;
  };
  BaseScene clipped, offTarget;
  clipped.clipBelow = true;
  offTarget.frame = Rect(50.5f, 30.0f, 70.0f, 50.0f);
  const std::vector<Case> cases = {
      {"a frame over a backdrop", BaseScene{}},
      {"a clip opened below the moving piece", clipped},
      {"a frame partly past the target", offTarget},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto drawer = NewDrawer();
    BaseScene s = c.scene;
    for (int f = 0; f < 6; ++f, ++s.step) {
      const DrawList list = BaseList(s, backdrop, frame);
      const std::vector<std::uint8_t> want = Reference(list);
      // Something else over the target between frames must not show either.
      SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 255, 255, 255));
      drawer->Draw(list);
      EXPECT_EQ(Off(Pixels(), want), 0) << "frame " << f;
    }
    // From the third frame on the layers below the moving piece came from the base.
    EXPECT_GE(drawer->framesFromBase(), 3u);
  }
}

TEST_F(SdlKeptBaseTest, AChangedLayerUnderTheKeptOnesShowsAtOnce) {
  struct Case {
    const char* what;
    std::function<void(BaseScene&, Texture2D&)> change;
  };
  const std::vector<Case> cases = {
      {"the stripe recoloured", [](BaseScene& s, Texture2D&) { s.stripe = Color(0.9f, 0.1f, 0.5f, 1.0f); }},
      {"the backdrop repainted",
       [](BaseScene&, Texture2D& t) {
         t.SetPixel(2, 1, Color::red());
         t.Apply();
       }},
      {"another clear colour with the backdrop gone",
       [](BaseScene& s, Texture2D&) {
         s.backdrop = false;
         s.clear = Color(0.7f, 0.2f, 0.2f, 1.0f);
       }},
      {"the clear colour alone", [](BaseScene& s, Texture2D&) { s.clear = Color(0.0f, 0.9f, 0.2f, 1.0f); }},
      {"the stripe gone", [](BaseScene& s, Texture2D&) { s.stripeShown = false; }},
      {"the frame moved", [](BaseScene& s, Texture2D&) { s.frame.x += 3.0f; }},
      {"a clip opened below", [](BaseScene& s, Texture2D&) { s.clipBelow = true; }},
  };
  const auto frame = BaseFrameTexture();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto backdrop = BaseBackdropTexture();
    auto drawer = NewDrawer();
    BaseScene s;
    for (int f = 0; f < 4; ++f, ++s.step) drawer->Draw(BaseList(s, backdrop, frame));
    ASSERT_GE(drawer->framesFromBase(), 1u);
    c.change(s, *backdrop);
    for (int f = 0; f < 3; ++f, ++s.step) {
      const DrawList list = BaseList(s, backdrop, frame);
      const std::vector<std::uint8_t> want = Reference(list);
      drawer->Draw(list);
      EXPECT_EQ(Off(Pixels(), want), 0) << "frame " << f << " after the change";
    }
  }
}

}  // namespace
}  // namespace engine
