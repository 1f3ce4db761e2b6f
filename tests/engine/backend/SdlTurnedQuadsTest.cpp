// Turned sprite quads drawn straight into the software target's pixels must show what the
// renderer's own triangles show: the same pixels covered (up to the edges' rounding) and the
// same texels sampled, blended and tinted alike, clipped alike, nothing drawn past the target.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/app/Application.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlDrawer.h"
#include "engine/log/Log.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/backend/HeadlessBackendFixture.h"

namespace engine {
namespace {

// 32x32: a checker of 4-texel squares in two colours, a transparent margin of 2 texels and a
// half-transparent ring inside it, so sampling, coverage and blending all show.
std::shared_ptr<Texture2D> TurnedSpriteTexture() {
  auto tex = std::make_shared<Texture2D>(32, 32);
  tex->SetFilterMode(FilterMode::Bilinear);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const bool odd = ((x / 4) + (y / 4)) % 2 == 1;
      Color c = odd ? Color(0.9f, 0.2f, 0.1f, 1.0f) : Color(0.1f, 0.7f, 0.9f, 1.0f);
      const int edge = std::min(std::min(x, y), std::min(31 - x, 31 - y));
      if (edge < 2) c.a = 0.0f;
      else if (edge < 4) c.a = 0.5f;
      tex->SetPixel(x, y, c);
    }
  tex->Apply();
  return tex;
}

struct Turned {
  const char* what;
  float angle = 0.0f;  // degrees
  Vector2 centre{48, 32};
  float size = 40.0f;
  Color tint = Color::white();
  BlendMode blend = BlendMode::Normal;
  bool clip = false;
  Rect source{0, 0, 32, 32};
};

DrawList TurnedList(const Turned& q, const std::shared_ptr<Texture2D>& tex) {
  DrawList list;
  list.SetClearColor(Color(0.2f, 0.2f, 0.3f, 1.0f));
  list.AddQuad(Matrix4x4::identity(), Rect(0, 24, 96, 16), nullptr, {}, Color(0.9f, 0.9f, 0.2f, 1.0f));
  if (q.clip) list.PushClip(Matrix4x4::identity(), Rect(30, 10, 30, 40));
  const Matrix4x4 m = Matrix4x4::TRS(Vector3(q.centre.x, q.centre.y, 0), Quaternion::Euler(0, 0, q.angle), Vector3(1, 1, 1));
  list.AddQuad(m, Rect(-q.size / 2, -q.size / 2, q.size, q.size), tex, q.source, q.tint, false, false, q.blend);
  if (q.clip) list.PopClip();
  return list;
}

class SdlTurnedQuadsTest : public backend_test::SoftwareSurfaceTest<96, 64> {
 protected:
  std::vector<std::uint8_t> Draw(const DrawList& list, bool direct) {
    SdlDrawer drawer(renderer, backend->fonts());
    if (direct) drawer.SetTargetSurface(surface);
    drawer.Draw(list);
    return Pixels();
  }
  ScopedLogCapture log;
};

// The quad composited over `below` the plain way: every pixel centre mapped back into the
// quad, the nearest texel of the source window there, tinted and blended in floating point.
std::vector<std::uint8_t> TurnedReference(const DrawList& list, std::vector<std::uint8_t> below, const Turned& q,
                                          const Texture2D& tex, int w, int h) {
  const DrawCommand* quad = nullptr;
  for (const DrawCommand& c : list.commands())
    if (c.type == DrawCommandType::SpriteQuad && c.texture) quad = &c;
  const double H = h;
  const double x0 = quad->corners[0].x, y0 = H - quad->corners[0].y;
  const double ax = quad->corners[1].x - x0, ay = (H - quad->corners[1].y) - y0;
  const double bx = quad->corners[3].x - x0, by = (H - quad->corners[3].y) - y0;
  const double det = ax * by - ay * bx;
  const double tw = tex.width(), th = tex.height();
  const Rect& src = q.source;
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px) {
      if (q.clip && (px < 30 || px >= 60 || py < h - 50 || py >= h - 10)) continue;
      const double dx = px + 0.5 - x0, dy = py + 0.5 - y0;
      const double s = (by * dx - bx * dy) / det, t = (-ay * dx + ax * dy) / det;
      if (s < 0 || s >= 1 || t < 0 || t >= 1) continue;
      // Corner 0 takes the source's left and its larger row, corner 3 the smaller row.
      const double u = src.xMin() + s * src.width, v = src.yMax() - t * src.height;
      const int ix = std::clamp(static_cast<int>(std::floor(u)), static_cast<int>(src.xMin()), static_cast<int>(src.xMax()) - 1);
      const int iy = std::clamp(static_cast<int>(std::floor(v)), static_cast<int>(src.yMin()), static_cast<int>(src.yMax()) - 1);
      const std::uint8_t* texel = tex.rgba().data() + (static_cast<std::size_t>(iy) * static_cast<std::size_t>(tw) + static_cast<std::size_t>(ix)) * 4u;
      const double a = texel[3] / 255.0 * q.tint.a;
      const double tint[3] = {q.tint.r, q.tint.g, q.tint.b};
      std::uint8_t* d = below.data() + (static_cast<std::size_t>(py) * static_cast<std::size_t>(w) + static_cast<std::size_t>(px)) * 4u;
      for (int k = 0; k < 3; ++k) {
        const double sc = texel[k] * tint[k];
        const double out = q.blend == BlendMode::Additive ? d[k] + sc * a : sc * a + d[k] * (1 - a);
        d[k] = static_cast<std::uint8_t>(std::clamp(std::lround(out), 0L, 255L));
      }
    }
  (void)th;
  return below;
}

// Pixels whose colour differs by more than 40 in a channel.
int TurnedOff(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  int off = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); i += 4) {
    int d = 0;
    for (std::size_t k = 0; k < 3; ++k) d = std::max(d, std::abs(static_cast<int>(a[i + k]) - static_cast<int>(b[i + k])));
    off += d > 40 ? 1 : 0;
  }
  return off;
}

TEST_F(SdlTurnedQuadsTest, TurnedQuadsShowTheTexelUnderEachPixelCentre) {
  const auto tex = TurnedSpriteTexture();
  std::vector<Turned> cases(8);
  cases[0].what = "leaning a little", cases[0].angle = 2.5f;
  cases[1].what = "turned a third", cases[1].angle = 30.0f;
  cases[2].what = "turned the other way and larger", cases[2].angle = -50.0f, cases[2].size = 56.0f;
  cases[3].what = "tinted and half transparent", cases[3].angle = 10.0f, cases[3].tint = Color(1.0f, 0.6f, 0.4f, 0.6f);
  cases[4].what = "added to what is below", cases[4].angle = 20.0f, cases[4].blend = BlendMode::Additive;
  cases[5].what = "under a clip", cases[5].angle = 15.0f, cases[5].clip = true;
  cases[6].what = "partly past the target's corner", cases[6].angle = 40.0f, cases[6].centre = Vector2(90, 60);
  cases[7].what = "a window of the texture", cases[7].angle = 25.0f, cases[7].source = Rect(8, 8, 16, 16);
  for (const Turned& q : cases) {
    SCOPED_TRACE(q.what);
    Turned hidden = q;
    hidden.size = 0.0f;
    const std::vector<std::uint8_t> below = Draw(TurnedList(hidden, tex), true);
    const DrawList list = TurnedList(q, tex);
    const std::vector<std::uint8_t> want = TurnedReference(list, below, q, *tex, surface->w, surface->h);
    const std::vector<std::uint8_t> got = Draw(list, true);
    ASSERT_EQ(got.size(), want.size());
    // Only a centre on an edge or a texel boundary within rounding may go the other way.
    EXPECT_LE(TurnedOff(got, want), 3);
    // The renderer's own triangles place vertices at whole pixels, so they show the picture up
    // to a pixel away: most of it, never a picture flipped or misplaced.
    EXPECT_LE(TurnedOff(Draw(list, false), want), static_cast<int>(q.size * q.size * 0.25f));
  }
}

}  // namespace
}  // namespace engine
