// Large stretched pictures (a nine-sliced panel, a stretched backdrop) drawn the same way in two
// frames are kept as textures at their drawn size and copied from then on. The copy must show
// what drawing the picture itself shows (over what is below it, under a clip, at a sub-pixel
// position), and a picture whose size, tint, placement or texture pixels change is drawn anew.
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
#include "tests/engine/backend/HeadlessBackendFixture.h"
#include "tests/engine/backend/SlicedPanelMesh.h"
#include "engine/backend/sdl/SdlDrawer.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

// A 12x12 panel picture: a 4-texel border of its own colours around a gradient middle, its
// corners half transparent, so blending, slicing and sampling all show in the drawn pixels.
std::shared_ptr<Texture2D> KeptPanelTexture() {
  auto tex = std::make_shared<Texture2D>(12, 12);
  tex->SetFilterMode(FilterMode::Bilinear);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      const bool edgeX = x < 4 || x >= 8, edgeY = y < 4 || y >= 8;
      Color c(static_cast<float>(x) / 11.0f, static_cast<float>(y) / 11.0f, edgeX || edgeY ? 0.2f : 0.9f, 1.0f);
      if (edgeX && edgeY) c.a = 0.5f;
      tex->SetPixel(x, y, c);
    }
  tex->Apply();
  return tex;
}

struct KeptPanel {
  float x = 3.5f, y = 5.25f, w = 41.0f, h = 29.5f;
  Color tint = Color::white();
  BlendMode blend = BlendMode::Normal;
  bool clip = false;
  bool stretchedQuad = false;  // a stretched sprite quad beside it too
};

void AddKeptPanel(DrawList& list, const KeptPanel& p, const std::shared_ptr<Texture2D>& tex) {
  list.SetClearColor(Color(0.1f, 0.3f, 0.6f, 1.0f));
  // Something other than the clear colour below part of it, for the blend to show.
  list.AddQuad(Matrix4x4::identity(), Rect(0, 20, 96, 10), nullptr, {}, Color(0.9f, 0.8f, 0.1f, 1.0f));
  if (p.clip) list.PushClip(Matrix4x4::identity(), Rect(10, 8, 30, 40));
  backend_test::AddSlicedPanel(list, Rect(p.x, p.y, p.w, p.h), p.tint, tex, p.blend);
  if (p.stretchedQuad)
    list.AddQuad(Matrix4x4::identity(), Rect(50, 2, 40, 50), tex, Rect(0, 0, 12, 12), p.tint, false, false, p.blend);
  if (p.clip) list.PopClip();
}

class SdlKeptPicturesTest : public backend_test::HeadlessBackendTest<96, 64> {
 protected:
  // What a drawer that has never seen the picture draws: the picture itself, not a kept copy.
  std::vector<std::uint8_t> Reference(const DrawList& list) {
    SdlDrawer fresh(backend->renderer(), backend->fonts());
    fresh.Draw(list);
    EXPECT_EQ(fresh.keptPictureCopies(), 0u);
    return backend->ReadPixels();
  }
  // Largest channel difference and the pixels differing by more than 2.
  static std::pair<int, int> Difference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    int worst = 0, off = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); i += 4) {
      int d = 0;
      for (std::size_t k = 0; k < 4; ++k) d = std::max(d, std::abs(static_cast<int>(a[i + k]) - static_cast<int>(b[i + k])));
      worst = std::max(worst, d);
      off += d > 2 ? 1 : 0;
    }
    return {worst, off};
  }
  ScopedLogCapture log;
};

TEST_F(SdlKeptPicturesTest, AKeptPictureShowsWhatDrawingItShows) {
  const auto tex = KeptPanelTexture();
  struct Case {
    const char* what;
    KeptPanel panel;
  };
  KeptPanel tinted, additive, clipped, withQuad, whole;
  tinted.tint = Color(1.0f, 0.7f, 0.5f, 0.8f);
  additive.blend = BlendMode::Additive;
  clipped.clip = true;
  withQuad.stretchedQuad = true;
  whole.x = 0, whole.y = 0, whole.w = 96, whole.h = 64;
  const std::vector<Case> cases = {
      {"a panel at a sub-pixel place", KeptPanel{}}, {"tinted and half transparent", tinted},
      {"added to what is below", additive},          {"under a clip", clipped},
      {"beside a stretched sprite", withQuad},       {"over the whole target", whole},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrawList list;
    AddKeptPanel(list, c.panel, tex);
    const std::vector<std::uint8_t> want = Reference(list);
    SdlDrawer drawer(backend->renderer(), backend->fonts());
    for (int frame = 0; frame < 3; ++frame) {
      drawer.Draw(list);
      const auto [worst, off] = Difference(backend->ReadPixels(), want);
      EXPECT_LE(worst, 3) << "frame " << frame;
      EXPECT_EQ(off, 0) << "frame " << frame;
    }
    // The first frame drew the picture; the next two copied what was kept.
    EXPECT_EQ(drawer.keptPictureCopies(), c.panel.stretchedQuad ? 4u : 2u);
    EXPECT_EQ(drawer.keptPictures(), c.panel.stretchedQuad ? 2u : 1u);
  }
}

TEST_F(SdlKeptPicturesTest, APictureThatChangesIsDrawnAnew) {
  struct Case {
    const char* what;
    std::function<void(KeptPanel&, Texture2D&)> change;
  };
  const std::vector<Case> cases = {
      {"wider", [](KeptPanel& p, Texture2D&) { p.w += 6; }},
      {"taller", [](KeptPanel& p, Texture2D&) { p.h += 3; }},
      {"tinted", [](KeptPanel& p, Texture2D&) { p.tint = Color(0.3f, 1.0f, 0.3f, 1.0f); }},
      {"fainter", [](KeptPanel& p, Texture2D&) { p.tint.a = 0.4f; }},
      {"moved by half a pixel", [](KeptPanel& p, Texture2D&) { p.x += 0.5f; }},
      {"moved by whole pixels", [](KeptPanel& p, Texture2D&) { p.x += 2, p.y -= 3; }},
      {"its texture repainted",
       [](KeptPanel&, Texture2D& t) {
         for (int x = 0; x < 12; ++x) t.SetPixel(x, 6, Color::red());
         t.Apply();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto tex = KeptPanelTexture();
    KeptPanel panel;
    panel.stretchedQuad = true;
    SdlDrawer drawer(backend->renderer(), backend->fonts());
    for (int frame = 0; frame < 2; ++frame) {
      DrawList list;
      AddKeptPanel(list, panel, tex);
      drawer.Draw(list);
    }
    ASSERT_EQ(drawer.keptPictures(), 2u);
    c.change(panel, *tex);
    DrawList changed;
    AddKeptPanel(changed, panel, tex);
    const std::vector<std::uint8_t> want = Reference(changed);
    for (int frame = 0; frame < 2; ++frame) {
      drawer.Draw(changed);
      const auto [worst, off] = Difference(backend->ReadPixels(), want);
      EXPECT_LE(worst, 3) << "frame " << frame;
      EXPECT_EQ(off, 0) << "frame " << frame;
    }
  }
}

TEST_F(SdlKeptPicturesTest, PicturesAreLetGoWithTheirTextureOrWhenNoLongerDrawn) {
  auto tex = KeptPanelTexture();
  SdlDrawer drawer(backend->renderer(), backend->fonts());
  KeptPanel panel;
  for (int frame = 0; frame < 2; ++frame) {
    DrawList list;
    AddKeptPanel(list, panel, tex);
    drawer.Draw(list);
  }
  ASSERT_EQ(drawer.keptPictures(), 1u);
  DrawList empty;
  drawer.Draw(empty);
  EXPECT_EQ(drawer.keptPictures(), 1u);  // a panel hidden for a frame is still there when it comes back
  for (int frame = 0; frame < 100; ++frame) drawer.Draw(empty);
  EXPECT_EQ(drawer.keptPictures(), 0u);

  for (int frame = 0; frame < 2; ++frame) {
    DrawList list;
    AddKeptPanel(list, panel, tex);
    drawer.Draw(list);
  }
  ASSERT_EQ(drawer.keptPictures(), 1u);
  tex.reset();
  drawer.Draw(empty);
  EXPECT_EQ(drawer.keptPictures(), 0u);
}

TEST_F(SdlKeptPicturesTest, PanelsThatGrowEveryFrameLeaveRoomForOnesThatStay) {
  const auto tex = KeptPanelTexture();
  SdlDrawer drawer(backend->renderer(), backend->fonts());
  KeptPanel growing[3], steady;
  for (int i = 0; i < 3; ++i) growing[i].w = 20.0f + static_cast<float>(i) * 10.0f;
  steady.x = 50, steady.y = 30, steady.w = 40, steady.h = 30;
  for (int frame = 0; frame < 100; ++frame) {
    DrawList list;
    for (KeptPanel& g : growing) {
      g.w += 0.25f;
      AddKeptPanel(list, g, tex);
    }
    if (frame >= 90) AddKeptPanel(list, steady, tex);
    drawer.Draw(list);
  }
  // Never a growing one; the steady one from its second frame on.
  EXPECT_EQ(drawer.keptPictures(), 1u);
  EXPECT_EQ(drawer.keptPictureCopies(), 9u);
}

}  // namespace
}  // namespace engine
