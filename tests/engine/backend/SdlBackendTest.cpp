// The SDL backend headless: drawing into the offscreen surface (colours, sprites, clips, text),
// right-to-left reordering, SDL events into Input, and the real font metrics.
#include <SDL.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <memory>

#include "engine/app/Application.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "tests/engine/backend/HeadlessBackendFixture.h"
#include "engine/backend/sdl/SdlFonts.h"
#include "engine/backend/sdl/SdlInput.h"
#include "engine/i18n/ArabicShaping.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/FontMetrics.h"

namespace engine {
namespace {

// Draws small lists into an offscreen backend, reads the RGBA bytes back and checks the colour at
// chosen points; other tests call the font and input helpers directly. The fixture makes a 64x48
// backend for each test, and one test swaps in a larger one. Draw lists count y from the bottom
// but the pixels come back top row first, so the point checks go through a helper that flips y.
// Colours are compared with a small tolerance for rounding, and some tests skip when the font they
// need is not installed.
struct Pixel {
  int r, g, b, a;
};

class SdlBackendTest : public backend_test::HeadlessBackendTest<64, 48> {
 protected:
  // x from the left, y from the BOTTOM, as draw lists count.
  Pixel At(const std::vector<std::uint8_t>& px, int x, int y) const {
    // On the 64x48 surface, (5, 5) is row 48 - 1 - 5 = 42 from the top, so its bytes start at (42
    // * 64 + 5) * 4 = 10772. The index is not checked, so x and y must lie inside the surface.
    const std::size_t i = (static_cast<std::size_t>(backend->height() - 1 - y) * static_cast<std::size_t>(backend->width()) +
                           static_cast<std::size_t>(x)) * 4u;
    return {px[i], px[i + 1], px[i + 2], px[i + 3]};
  }
  ScopedLogCapture log;
};

MATCHER_P3(IsRgb, r, g, b, "") { return std::abs(arg.r - r) <= 2 && std::abs(arg.g - g) <= 2 && std::abs(arg.b - b) <= 2; }

TEST_F(SdlBackendTest, DrawsQuadsTexturesAndBlendsInScreenSpaceWithTheOriginAtTheBottom) {
  EXPECT_EQ(Screen::width(), 64);
  EXPECT_EQ(Screen::height(), 48);
  DrawList list;
  list.SetClearColor(Color(0, 0, 1, 1));
  list.AddQuad(Matrix4x4::identity(), Rect(0, 0, 32, 16), nullptr, {}, Color::red());  // bottom-left
  // Left half green, right half white (SDL's software renderer mis-samples textures of one
  // or two texels across).
  auto tex = std::make_shared<Texture2D>(8, 8);
  tex->SetFilterMode(FilterMode::Point);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) tex->SetPixel(x, y, x < 4 ? Color::green() : Color::white());
  tex->Apply();
  // This untextured sprite shares its rect with the textured quad added next; that quad is opaque
  // and comes later, so only its texels may show.
  list.AddSprite(Matrix4x4::identity(), Rect(32, 32, 32, 16), nullptr, Color::white());
  // Eight texels across 32 pixels make each one 4 wide: x = 36 falls in texel 1, which is green,
  // and x = 60 in texel 7, which is white.
  list.AddQuad(Matrix4x4::identity(), Rect(32, 32, 32, 16), tex, Rect(0, 0, 8, 8), Color::white());
  // White at half alpha over the blue clear colour gives 0.5 * 255 = 127.5 in red and green and
  // leaves blue at 255.
  list.AddQuad(Matrix4x4::identity(), Rect(0, 32, 16, 16), nullptr, {}, Color(1, 1, 1, 0.5f));
  backend->Draw(list);
  const auto px = backend->ReadPixels();
  ASSERT_EQ(px.size(), 64u * 48u * 4u);
  EXPECT_THAT(At(px, 5, 5), IsRgb(255, 0, 0));
  EXPECT_THAT(At(px, 40, 5), IsRgb(0, 0, 255)) << "cleared";
  EXPECT_THAT(At(px, 36, 40), IsRgb(0, 255, 0)) << "left texel";
  EXPECT_THAT(At(px, 60, 40), IsRgb(255, 255, 255)) << "right texel";
  EXPECT_THAT(At(px, 8, 40), IsRgb(128, 128, 255)) << "half white over blue";
}

TEST_F(SdlBackendTest, ATextureWhoseBytesWereCutShortIsDrawnUntextured) {
  auto tex = std::make_shared<Texture2D>(256, 256);
  // The texture still claims 256 * 256 * 4 = 262144 bytes but now holds only 16, enough for four
  // pixels.
  tex->mutableRgba().resize(16);
  tex->Apply();
  DrawList list;
  list.SetClearColor(Color(0, 0, 1, 1));
  list.AddQuad(Matrix4x4::identity(), Rect(0, 0, 64, 48), tex, Rect(0, 0, 256, 256), Color::red());
  backend->Draw(list);  // must not read past the 16 bytes
  // The quad's own colour still applies when its texture cannot be used, so red rather than the
  // blue clear colour is expected.
  EXPECT_THAT(At(backend->ReadPixels(), 10, 10), IsRgb(255, 0, 0));
}

TEST_F(SdlBackendTest, UnknownFontNamesShareOneOpenDefaultFont) {
  SdlFonts& fonts = *backend->fonts();
  // Counted before the first request, so the growth of exactly one at the end shows that four
  // different names at size 13 share one open font.
  const std::size_t before = fonts.openFonts();
  TTF_Font* a = fonts.Get("NoSuchFontA", 13);
  if (!a) GTEST_SKIP() << "the default font is not installed";
  EXPECT_EQ(fonts.Get("NoSuchFontB", 13), a);
  // A name that looks like a path is treated as one more unknown font and gets the default.
  EXPECT_EQ(fonts.Get("../../etc/passwd", 13), a);
  EXPECT_EQ(fonts.Get(SdlFonts::kDefaultFont, 13), a);
  EXPECT_EQ(fonts.openFonts(), before + 1);
}

TEST_F(SdlBackendTest, TextsWithCharactersTheFontLacksUseTheFallbackCollection) {
  SdlFonts& fonts = *backend->fonts();
  TTF_Font* dejavu = fonts.Get(SdlFonts::kDefaultFont, 20);
  if (!dejavu || SdlFonts::ResolvePath(SdlFonts::kFallbackFont).empty()) GTEST_SKIP() << "fonts not installed";
  TTF_Font* fallback = fonts.Get(SdlFonts::kFallbackFont, 20);
  struct Case {
    const char* text;
    bool fallsBack;
  };
  // The choice is made for the whole text: a single character the default font lacks, as in the
  // last case, moves the Latin letters beside it to the fallback too. An empty text lacks nothing
  // and stays with the default.
  const Case cases[] = {{"Options 1.4.2", false}, {"Français, Русский", false}, {"", false},
                        {"\u65E5\u672C\u8A9E 12", true}, {"\uD55C\uAD6D\uC5B4", true}, {"Mix \u4E2D", true}};
  for (const Case& c : cases)
    EXPECT_EQ(fonts.ForText(c.text, SdlFonts::kDefaultFont, 20), c.fallsBack ? fallback : dejavu) << c.text;
  // Measured and drawn in the same font: a drawn line is as wide as its measure.
  const std::string japanese = "\u30AA\u30D7\u30B7\u30E7\u30F3";
  // The test owns the returned surface and frees it after the check.
  SDL_Surface* line = fonts.RenderLine(japanese, SdlFonts::kDefaultFont, 20);
  ASSERT_NE(line, nullptr);
  // The widths must agree exactly. If measuring and drawing picked different fonts, text laid out
  // by its measure would overflow or sit off centre.
  EXPECT_EQ(static_cast<float>(line->w), fonts.MeasureWidth(japanese, SdlFonts::kDefaultFont, 20));
  SDL_FreeSurface(line);
}

// Quad-shaped meshes (what images and slices emit) take the renderer's copy and fill paths; each
// case must show what the general triangle path would, and anything not a clean quad keeps it.
TEST_F(SdlBackendTest, MeshesOfQuadsDrawLikeTheirTriangles) {
  auto halves = std::make_shared<Texture2D>(8, 8);  // left half green, right half white
  halves->SetFilterMode(FilterMode::Point);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) halves->SetPixel(x, y, x < 4 ? Color::green() : Color::white());
  halves->Apply();
  auto plain = std::make_shared<Texture2D>(8, 8);  // one colour: drawn as a fill
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) plain->SetPixel(x, y, Color::red());
  plain->Apply();
  // Arguments run position, texture coordinates, colour, whereas DrawVertex puts the colour before
  // the coordinates. The default white leaves texel colours unchanged.
  auto vert = [](float x, float y, float u, float v, Color c = Color::white()) { return DrawVertex{{x, y}, c, {u, v}}; };
  struct Case {
    const char* what;
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    std::shared_ptr<Texture2D> texture;
    // The alpha given here is not compared; only red, green and blue are checked.
    std::vector<std::pair<Vector2, Pixel>> expect;  // x, y from the bottom
  };
  const Color half(1, 1, 1, 0.5f);
  // In the mirrored quad u falls from 1 at x = 8 to 0 at x = 16, so the pixel at x = 9 samples u
  // of about 0.81, white, and x = 14 about 0.19, green. In the last case the colour runs from red
  // at x = 0 to green at x = 64, so x = 1 is still nearly all red and x = 62 nearly all green.
  const std::vector<Case> cases = {
      {"two quads at the texture's size, the second mirrored in u",
       {vert(0, 0, 0, 0), vert(0, 8, 0, 1), vert(8, 8, 1, 1), vert(8, 0, 1, 0),
        vert(8, 0, 1, 0), vert(8, 8, 1, 1), vert(16, 8, 0, 1), vert(16, 0, 0, 0)},
       {0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}, halves,
       {{{1, 4}, {0, 255, 0, 255}}, {{6, 4}, {255, 255, 255, 255}}, {{9, 4}, {255, 255, 255, 255}},
        {{14, 4}, {0, 255, 0, 255}}, {{20, 4}, {0, 0, 255, 255}}}},
      {"a quad stretched over the texture",
       {vert(0, 0, 0, 0), vert(0, 48, 0, 1), vert(64, 48, 1, 1), vert(64, 0, 1, 0)},
       {0, 1, 2, 2, 3, 0}, halves, {{{4, 20}, {0, 255, 0, 255}}, {{60, 20}, {255, 255, 255, 255}}}},
      {"a one-colour texture at half alpha over blue",
       {vert(0, 0, 0, 0, half), vert(0, 48, 0, 1, half), vert(64, 48, 1, 1, half), vert(64, 0, 1, 0, half)},
       {0, 1, 2, 2, 3, 0}, plain, {{{30, 20}, {128, 0, 128, 255}}}},
      {"a quad turned 45 degrees",
       {vert(32, 4, 0, 0), vert(12, 24, 0, 1), vert(32, 44, 1, 1), vert(52, 24, 1, 0)},
       {0, 1, 2, 2, 3, 0}, nullptr, {{{32, 24}, {255, 255, 255, 255}}, {{2, 2}, {0, 0, 255, 255}}}},
      {"corners whose colours differ",
       {vert(0, 0, 0, 0, Color::red()), vert(0, 48, 0, 1, Color::red()), vert(64, 48, 1, 1, Color::green()),
        vert(64, 0, 1, 0, Color::green())},
       {0, 1, 2, 2, 3, 0}, nullptr, {{{1, 24}, {252, 3, 0, 255}}, {{62, 24}, {7, 248, 0, 255}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one backend, so each clears to blue first; blue at a probe then means that
    // nothing was drawn there.
    DrawList list;
    list.SetClearColor(Color(0, 0, 1, 1));
    list.AddMesh(Matrix4x4::identity(), c.vertices, c.indices, c.texture);
    backend->Draw(list);
    const auto px = backend->ReadPixels();
    for (const auto& [at, want] : c.expect) {
      const Pixel got = At(px, static_cast<int>(at.x), static_cast<int>(at.y));
      // The tolerance of 8 leaves room for paths that sample a gradient at slightly different
      // points: one pixel of the red to green ramp is about 255 / 64 = 4 steps.
      EXPECT_NEAR(got.r, want.r, 8) << at.x << "," << at.y;
      EXPECT_NEAR(got.g, want.g, 8) << at.x << "," << at.y;
      EXPECT_NEAR(got.b, want.b, 8) << at.x << "," << at.y;
    }
  }
}

TEST_F(SdlBackendTest, ClipsCutLaterCommandsAndNestByIntersection) {
  DrawList list;
  list.SetClearColor(Color::black());
  list.PushClip(Matrix4x4::identity(), Rect(0, 0, 32, 48));
  list.PushClip(Matrix4x4::identity(), Rect(16, 0, 48, 24));  // meets the first in x 16..32, y 0..24
  list.AddQuad(Matrix4x4::identity(), Rect(0, 0, 64, 48), nullptr, {}, Color::white());
  // Popping brings back the first clip alone, so the empty clip pushed next is again nested in x
  // 0..32.
  list.PopClip();
  list.PushClip(Matrix4x4::identity(), Rect(50, 50, 0, 0));  // empty: hides everything
  list.AddQuad(Matrix4x4::identity(), Rect(0, 0, 64, 48), nullptr, {}, Color::red());
  list.PopClip();
  // Every push needs its pop; this one removes the outermost clip.
  list.PopClip();
  backend->Draw(list);
  const auto px = backend->ReadPixels();
  // Only (20, 10) lies in both clips. The others each miss one: (10, 10) is left of x = 16, (20,
  // 30) is above y = 24 and (40, 10) is right of x = 32. Had the red quad escaped its empty clip,
  // it would have covered the white here.
  EXPECT_THAT(At(px, 20, 10), IsRgb(255, 255, 255));
  EXPECT_THAT(At(px, 10, 10), IsRgb(0, 0, 0));
  EXPECT_THAT(At(px, 20, 30), IsRgb(0, 0, 0));
  EXPECT_THAT(At(px, 40, 10), IsRgb(0, 0, 0));
}

TEST_F(SdlBackendTest, TextIsDrawnInItsColourInsideItsRect) {
  DrawList list;
  list.SetClearColor(Color::black());
  list.AddText(Matrix4x4::identity(), Rect(0, 0, 64, 48), "MMMM", "", 30, Color::green(), TextHorizontalAlign::Center,
               TextVerticalAlign::Middle);
  backend->Draw(list);
  const auto px = backend->ReadPixels();
  int green = 0, other = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) {
      const Pixel p = At(px, x, y);
      // Dim green edge pixels from anti-aliasing fall into neither count. Red or blue above 40
      // means the text colour was not kept, and even one such pixel fails the test.
      if (p.g > 128 && p.r < 40 && p.b < 40) ++green;
      else if (p.r > 40 || p.b > 40) ++other;
    }
  EXPECT_GT(green, 100);
  EXPECT_EQ(other, 0);
}

TEST_F(SdlBackendTest, RightToLeftLinesAreReorderedAndMetricsAreReal) {
  // Hebrew "shalom" is stored first letter first and shown first letter rightmost.
  const std::string logical = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";     // shin lamed vav final-mem
  const std::string visual = "\xD7\x9D\xD7\x95\xD7\x9C\xD7\xA9";      // final-mem vav lamed shin
  // Each Hebrew letter takes two bytes in UTF-8, so the order must be reversed letter by letter:
  // D7 A9 moves from the front to the end as a pair. Reversing single bytes would break the
  // encoding.
  EXPECT_EQ(SdlFonts::ToVisual(logical), visual);
  EXPECT_EQ(SdlFonts::ToVisual("abc 123"), "abc 123");
  EXPECT_TRUE(SdlFonts::HasRightToLeft("x " + logical));
  const IFontMetrics& m = FontMetrics::Current();
  // Four letters in both strings, so the difference can only come from the widths of the glyphs
  // themselves.
  EXPECT_GT(m.MeasureWidth("WWWW", "DejaVuSans", 20), m.MeasureWidth("iiii", "DejaVuSans", 20));
  EXPECT_GT(m.LineHeight("DejaVuSans", 40), m.LineHeight("DejaVuSans", 20));
  // Resolving a path-like name yields an empty string instead of a file outside the fonts.
  EXPECT_EQ(SdlFonts::ResolvePath("../../etc/passwd"), "");
  EXPECT_NE(SdlFonts::ResolvePath("NotoSans"), "");
  EXPECT_GT(m.MeasureWidth("abc", "NoSuchFont", 20), 0.0f) << "falls back to the default font";
}

// A world text in display order (shaped Arabic) that wraps shows its first words on the top line:
// it draws exactly as its two lines given with a line break between them.
TEST_F(SdlBackendTest, WrappedDisplayOrderTextKeepsItsFirstWordsOnTop) {
  if (SdlFonts::ResolvePath(SdlFonts::kDefaultFont).empty()) GTEST_SKIP() << "the default font is not installed";
  SdlBackendOptions o;
  o.headless = true;
  o.width = 240;
  o.height = 100;
  // The new backend is fully built before the assignment destroys the 64x48 one, so both exist for
  // a moment.
  backend = std::make_unique<SdlBackend>(o);
  const std::string first = ArabicShaping::Fix("مرحبا بكم"), second = ArabicShaping::Fix("في البلدة");
  const IFontMetrics& m = FontMetrics::Current();
  // Wide enough for either expected line, with two pixels to spare.
  const float width = std::max(m.MeasureWidth(first, "", 20), m.MeasureWidth(second, "", 20)) + 2.0f;
  // Three words must not fit, or the wrap would fall later than the line break it is compared
  // with.
  ASSERT_LT(width, m.MeasureWidth(ArabicShaping::Fix("مرحبا بكم في"), "", 20));
  // Everything but the text is fixed here, so a difference between two results comes from the text
  // alone.
  auto draw = [&](const std::string& text) {
    DrawList list;
    list.SetClearColor(Color::black());
    list.AddText(Matrix4x4::identity(), Rect(10, 0, width, 100), text, "", 20, Color::white(),
                 TextHorizontalAlign::Center, TextVerticalAlign::Middle, true, 1.0f, true);
    backend->Draw(list);
    return backend->ReadPixels();
  };
  const auto wrapped = draw(ArabicShaping::Fix("مرحبا بكم في البلدة"));
  EXPECT_TRUE(wrapped == draw(first + "\n" + second));
  // The swapped lines must look different, which shows that the equality above really depends on
  // the order of the lines.
  EXPECT_FALSE(wrapped == draw(second + "\n" + first));
}

TEST_F(SdlBackendTest, EventsBecomeEngineInput) {
  const float ppp = 2.0f;  // a high-DPI window: 32x24 points over 64x48 pixels
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 10;
  e.button.y = 4;
  // The frame begins before the events are handed over and no other begins in this test, so
  // queries about presses in the current frame still see them.
  Input::BeginFrame();
  EXPECT_TRUE(SdlInput::Handle(e, ppp, 64, 48));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // Points become pixels first: x is 10 * 2 = 20 and y is 4 * 2 = 8 from the top, which is 48 - 8
  // = 40 from the bottom.
  EXPECT_EQ(Input::mousePosition(), Vector3(20, 40, 0));
  // SDL_Event is a union, so it is cleared before changing kind; leftover mouse bytes would
  // otherwise be read as key fields.
  e = SDL_Event{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_AC_BACK;
  SdlInput::Handle(e, ppp, 64, 48);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << "the back button is Escape";
  e.key.keysym.sym = SDLK_LCTRL;
  SdlInput::Handle(e, ppp, 64, 48);
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftControl));
  EXPECT_FALSE(Input::GetKey(KeyCode::RightControl));
  e = SDL_Event{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.fingerId = 7;
  e.tfinger.x = 0.5f;
  e.tfinger.y = 0.25f;
  SdlInput::Handle(e, ppp, 64, 48);
  ASSERT_EQ(Input::touchCount(), 1);
  // Finger positions are fractions of the window, so the pixel ratio plays no part: x is 0.5 * 64
  // = 32 and y is 48 - 0.25 * 48 = 36. The touch is read by its index 0, not by finger id 7.
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(32, 36));
  e = SDL_Event{};
  e.type = SDL_QUIT;
  SdlInput::Handle(e, ppp, 64, 48);
  // The quit flag lives in Application rather than the backend, so the fixture's reset is what
  // keeps it from reaching the next test.
  EXPECT_TRUE(Application::isQuitting());
}

}  // namespace
}  // namespace engine
