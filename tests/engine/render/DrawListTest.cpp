// Draw commands: quads with flips and sprite rects, nine-slicing, meshes, clips, text sizing.
#include "RenderFixture.h"
#include "engine/render/DrawList.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Fills a DrawList through its Add and clip calls and reads back the recorded commands, so nothing
// has to be drawn. Positions pass through the matrix given with the call and then the list's view,
// and are stored already transformed. Texture sources go in counted from the bottom and come out
// counted from the top. Clear empties the list but keeps buffers for the next fill, so several
// tests refill a cleared list to show that no old content leaks through.
class DrawListTest : public RenderFixture {};

// The sprite covers its whole texture, so source rects in the tests can be read directly as
// texture pixels.
std::shared_ptr<Sprite> MakeSprite(int w, int h, Vector4 border = {}) {
  auto tex = std::make_shared<Texture2D>(w, h);
  return Sprite::Create(tex, Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), {0.5f, 0.5f}, 100.0f, border);
}

TEST_F(DrawListTest, QuadCornersFollowTheViewAndFlips) {
  DrawList list;
  // The scale applies first and the move second: the quad's far corner (2, 1) becomes (20, 10) and
  // then (120, 210).
  list.SetView(Matrix4x4::Translate({100, 200, 0}) * Matrix4x4::Scale({10, 10, 1}));
  auto tex = std::make_shared<Texture2D>(64, 32);
  // Source counted from the bottom: the lower half of a 32-high texture is rows 16..31 from the top.
  list.AddQuad(Matrix4x4::identity(), Rect(0, 0, 2, 1), tex, Rect(0, 0, 64, 16), Color::white());
  list.AddQuad(Matrix4x4::identity(), Rect(0, 0, 2, 1), tex, Rect(0, 0, 64, 16), Color::white(), true, true);
  ASSERT_EQ(list.size(), 2u);
  const DrawCommand& a = list.commands()[0];
  EXPECT_EQ(a.corners[0], Vector2(100, 200));
  EXPECT_EQ(a.corners[2], Vector2(120, 210));
  // The source's top edge is 32 - 0 - 16 = 16 rows from the top.
  EXPECT_EQ(a.source, Rect(0, 16, 64, 16));
  const DrawCommand& flipped = list.commands()[1];
  // Flipping both ways swaps opposite corners, so corner 0 now sits where corner 2 was.
  EXPECT_EQ(flipped.corners[0], Vector2(120, 210));
  EXPECT_EQ(flipped.corners[2], Vector2(100, 200));
}

TEST_F(DrawListTest, NothingIsAddedForInvisibleOrEmptyQuads) {
  DrawList list;
  // Each call has its own reason to be dropped: zero width, zero alpha and empty text.
  list.AddQuad(Matrix4x4::identity(), Rect(0, 0, 0, 5), nullptr, {}, Color::white());
  list.AddQuad(Matrix4x4::identity(), Rect(0, 0, 5, 5), nullptr, {}, Color::white().WithAlpha(0));
  list.AddText(Matrix4x4::identity(), Rect(0, 0, 50, 20), "", "", 14, Color::black());
  EXPECT_TRUE(list.empty());
}

TEST_F(DrawListTest, SlicedSpriteKeepsBordersAndStretchesTheMiddle) {
  auto sprite = MakeSprite(96, 96, {28, 28, 28, 28});
  DrawList list;
  list.AddSlicedSprite(Matrix4x4::identity(), Rect(0, 0, 400, 150), *sprite, Color::white(), 1.0f);
  ASSERT_EQ(list.size(), 9u);
  // Bottom-left corner piece: 28x28 on screen from 28x28 of the texture's bottom-left.
  const DrawCommand& corner = list.commands()[0];
  EXPECT_EQ(corner.corners[0], Vector2(0, 0));
  EXPECT_EQ(corner.corners[2], Vector2(28, 28));
  // The lowest 28 rows of a 96-high texture start at 96 - 28 = 68 from the top.
  EXPECT_EQ(corner.source, Rect(0, 68, 28, 28));
  // The centre stretches over what is left.
  const DrawCommand& centre = list.commands()[4];
  EXPECT_EQ(centre.corners[0], Vector2(28, 28));
  // The far edges are 400 - 28 = 372 and 150 - 28 = 122; the source keeps 96 - 2 * 28 = 40 pixels
  // each way.
  EXPECT_EQ(centre.corners[2], Vector2(372, 122));
  EXPECT_EQ(centre.source, Rect(28, 28, 40, 40));
}

TEST_F(DrawListTest, SlicedBordersShrinkWhenTheRectIsSmallerThanThey) {
  auto sprite = MakeSprite(96, 96, {30, 30, 30, 30});
  DrawList list;
  // The side borders want 30 + 30 = 60 across a width of 30, so both are halved to 15. The height
  // of 200 still has room for three rows, which gives 2 * 3 = 6 pieces.
  list.AddSlicedSprite(Matrix4x4::identity(), Rect(0, 0, 30, 200), *sprite, Color::white(), 1.0f);
  // No middle column: the two side columns meet at 15.
  ASSERT_EQ(list.size(), 6u);
  EXPECT_EQ(list.commands()[0].corners[2].x, 15.0f);
  // Pieces run along a row before moving up, so command 1 is the right-hand neighbour of command
  // 0.
  EXPECT_EQ(list.commands()[1].corners[0].x, 15.0f);
  EXPECT_EQ(list.commands()[1].corners[2].x, 30.0f);
}

TEST_F(DrawListTest, MeshKeepsOnlyWholeTrianglesOverItsVertices) {
  DrawList list;
  std::vector<DrawVertex> v(3);
  v[1].position = {1, 0};
  v[2].position = {0, 1};
  // Of the eight indices, 0 1 2 is valid, 0 1 7 names a vertex beyond the three given, and the
  // last two do not make a triangle.
  list.AddMesh(Matrix4x4::Scale({5, 5, 1}), v, {0, 1, 2, 0, 1, 7, 2, 1});
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list.commands()[0].indices, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(list.commands()[0].vertices[1].position, Vector2(5, 0));
  list.AddMesh(Matrix4x4::identity(), v, {0, 1, 9});
  EXPECT_EQ(list.size(), 1u) << "a mesh with no valid triangle adds nothing";
}

TEST_F(DrawListTest, MeshBuffersTakenAfterAClearAreEmptyAndCarryNothingOver) {
  DrawList list;
  std::vector<DrawVertex> v(4);
  v[3].position = {7, 7};
  list.AddMesh(Matrix4x4::identity(), v, {0, 1, 2, 1, 2, 3});
  list.Clear();
  EXPECT_TRUE(list.empty());
  std::vector<DrawVertex> taken = list.TakeVertices();
  std::vector<int> indices = list.TakeIndices();
  EXPECT_TRUE(taken.empty());
  EXPECT_TRUE(indices.empty());
  // The cleared mesh had six indices, so its buffer has room for at least six although it is
  // handed out empty.
  EXPECT_GE(indices.capacity(), 6u) << "the cleared mesh's buffer, not a new one";
  // Growing from empty creates fresh vertices, so the old (7, 7) position cannot reappear.
  taken.resize(3);
  // The second triangle is dropped for its index 5, which shows that reused buffers go through the
  // same filtering.
  indices = {2, 1, 0, 0, 5, 1};
  list.AddMesh(Matrix4x4::identity(), std::move(taken), std::move(indices));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list.commands()[0].vertices.size(), 3u);
  EXPECT_EQ(list.commands()[0].indices, (std::vector<int>{2, 1, 0}));
  EXPECT_TRUE(list.TakeVertices().empty()) << "nothing left to reuse: a fresh buffer";
}

TEST_F(DrawListTest, ClipsNestAndUnmatchedPopsAreIgnored) {
  DrawList list;
  // A pop without a push must not record a command, or the clip pushed next would not be command
  // 0.
  list.PopClip();
  EXPECT_TRUE(list.empty());
  list.PushClip(Matrix4x4::Translate({10, 10, 0}), Rect(0, 0, 50, 40));
  EXPECT_EQ(list.commands()[0].rect, Rect(10, 10, 50, 40));
  list.PushClip(Matrix4x4::identity(), Rect(0, 0, 5, 5));
  EXPECT_EQ(list.clipDepth(), 2);
  list.PopClip();
  list.PopClip();
  list.PopClip();
  EXPECT_EQ(list.clipDepth(), 0);
  // Two pushes and their two pops record one command each; the third pop, like the first one
  // above, adds nothing.
  EXPECT_EQ(list.size(), 4u);
}

TEST_F(DrawListTest, TextSizeScalesWithTheMatrix) {
  DrawList list;
  list.SetView(Matrix4x4::Scale({2, 2, 1}));
  list.AddText(Matrix4x4::identity(), Rect(0, 0, 100, 20), "Hi", "DejaVuSans", 14, Color::black(),
               TextHorizontalAlign::Center, TextVerticalAlign::Middle);
  ASSERT_EQ(list.size(), 1u);
  // The view doubles both the font size, 14 to 28, and the rect, 100x20 to 200x40.
  EXPECT_FLOAT_EQ(list.commands()[0].fontSize, 28.0f);
  EXPECT_EQ(list.commands()[0].rect, Rect(0, 0, 200, 40));
}

// A refilled list's texts take the strings of the texts cleared from it: each command must hold
// exactly its own text and font, whether the last frame's were longer, shorter, fewer or more.
TEST_F(DrawListTest, TextsAddedAfterAClearHoldOnlyTheirOwnStrings) {
  const std::string longText(200, 'w');
  // The frames hold 3, 2, 4, 0 and 1 texts, so the list both shrinks and grows. Empty fonts follow
  // named ones on purpose: a reused string that is not overwritten would show the earlier name.
  const std::vector<std::vector<std::pair<std::string, std::string>>> frames{
      {{longText, "NotoSans-Regular-Long-Name"}, {"Score: 1200", ""}, {"a", "DejaVuSans"}},
      {{"b", ""}, {longText + "!", "DejaVuSans"}},
      {{"c", "NotoSans-Regular"}, {"d", ""}, {"e", ""}, {"f", "F"}},
      {},
      {{"Score: 1300", "DejaVuSans"}},
  };
  DrawList list;
  for (const auto& frame : frames) {
    list.Clear();
    for (const auto& [text, font] : frame) {
      list.AddText(Matrix4x4::identity(), Rect(0, 0, 100, 20), text, font, 14, Color::black());
      // The rejected call sits between real ones so that it would be noticed if it left a command
      // behind or disturbed the strings of the next text.
      list.AddText(Matrix4x4::identity(), Rect(0, 0, 100, 20), "", font, 14, Color::black());  // adds nothing
    }
    ASSERT_EQ(list.size(), frame.size());
    for (std::size_t i = 0; i < frame.size(); ++i) {
      EXPECT_EQ(list.commands()[i].text, frame[i].first);
      EXPECT_EQ(list.commands()[i].font, frame[i].second);
    }
  }
}

}  // namespace
}  // namespace engine
