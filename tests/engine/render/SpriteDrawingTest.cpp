// Sprite loading, atlases, sprite and line renderers, property blocks and the frame's draw
// order.
#include <filesystem>
#include <fstream>

#include "RenderFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

// Gives each test its own data folder for JSON files. No image is ever written there, because the
// fixture's decoder makes the texture from the file name alone.
class SpriteDrawingTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    // The test name is part of the path, so the tests of this class do not share files.
    dir = std::filesystem::temp_directory_path() / ("sprites-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir / "Sprites");
    // Set after the base SetUp, which resets Application and could otherwise undo the path.
    Application::SetDataPath(dir.string());
  }
  void TearDown() override {
    // A test's emitter captures its local variables by reference, and those are gone by now, so it
    // must not stay installed for a later test.
    DrawListBuilder::SetCanvasEmitter(nullptr);
    std::filesystem::remove_all(dir);
    RenderFixture::TearDown();
  }
  // The stream is a temporary that closes at the end of the statement, so the text is on disk when
  // Write returns. It creates no folders: rel has to lie in the data folder itself or in Sprites.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
  // Makes an active object with one SpriteRenderer. The arguments are the keys the draw order is
  // tested on: layer, order in the layer, and z as depth.
  SpriteRenderer* Put(const char* name, const char* sprite, int order, std::string layer = "Default", float z = 0) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition({0, 0, z});
    auto* r = go->AddComponent<SpriteRenderer>();
    r->SetSprite(Sprite::Load(sprite));
    r->SetSortingOrder(order);
    r->SetSortingLayerName(std::move(layer));
    return r;
  }
  std::filesystem::path dir;
};

TEST_F(SpriteDrawingTest, SpritesLoadWithTheirSettingsOnceAndStayInTheDataFolder) {
  // Import settings sit beside the image, under its full name plus ".sprite.json".
  Write("Sprites/w96h48.png.sprite.json", R"({ "pivot": [0, 0], "pixelsPerUnit": 48, "border": [4, 5, 6, 7] })");
  auto s = Sprite::Load("Sprites/w96h48.png");
  ASSERT_TRUE(s);
  // At 48 pixels per unit, 96 by 48 pixels become 2 by 1 units. Pivot (0, 0) puts the origin in
  // the bottom left corner, so the rectangle starts at 0.
  EXPECT_EQ(s->localRect(), Rect(0, 0, 2, 1));
  EXPECT_EQ(s->border(), Vector4(4, 5, 6, 7));
  EXPECT_EQ(Sprite::Load("Sprites/w96h48.png"), s) << "cached";
  EXPECT_EQ(decodes, 1);
  // Both names fit the decoder's pattern and would give a texture if they got that far, so the
  // unchanged count shows that the path itself was refused.
  EXPECT_FALSE(Sprite::Load("../w10h10.png"));
  EXPECT_FALSE(Sprite::Load("/etc/w10h10.png"));
  EXPECT_EQ(decodes, 1) << "refused addresses are never opened";
  // This name lacks the width and height, so the decoder counts the attempt and returns null. That
  // makes the second decode.
  EXPECT_FALSE(Sprite::Load("Sprites/unreadable.png"));
  EXPECT_TRUE(log.sink().Contains(LogType::Warning, "cannot decode"));
  const std::size_t warnings = log.sink().Count(LogType::Warning);
  EXPECT_FALSE(Sprite::Load("Sprites/unreadable.png"));
  EXPECT_EQ(decodes, 2) << "a file that failed is not read again every frame";
  EXPECT_EQ(log.sink().Count(LogType::Warning), warnings);
}

TEST_F(SpriteDrawingTest, AtlasHandsOutNamedCopies) {
  // Sheet has no rect and Dot is a 16 by 16 part of the same image. Broken names no file, so it is
  // left out while the rest of the atlas still loads.
  Write("UI.atlas.json", R"({ "name": "UI", "sprites": [
      { "name": "Sheet", "file": "Sprites/w64h64.png" },
      { "name": "Dot", "file": "Sprites/w64h64.png", "rect": [0, 32, 16, 16], "pixelsPerUnit": 16 },
      { "name": "Broken" } ] })");
  auto atlas = SpriteAtlas::Load("UI.atlas.json");
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->spriteNames(), (std::vector<std::string>{"Sheet", "Dot"}));
  auto dot = atlas->GetSprite("Dot");
  ASSERT_TRUE(dot);
  EXPECT_EQ(dot->name(), "Dot(Clone)");
  EXPECT_EQ(dot->rect(), Rect(0, 32, 16, 16));
  // Copies are new Sprite objects, but the two entries of one file share its texture.
  EXPECT_EQ(dot->texture(), atlas->GetSprite("Sheet")->texture());
  EXPECT_NE(atlas->GetSprite("Dot"), dot) << "a new copy each time";
  EXPECT_FALSE(atlas->GetSprite("Missing"));
  EXPECT_EQ(atlas->GetSprites().size(), 2u);
  std::shared_ptr<SpriteAtlas> answered;
  // With nobody subscribed the request reports false and the callback is not called.
  EXPECT_FALSE(SpriteAtlasManager::Request("UI", [&](std::shared_ptr<SpriteAtlas> a) { answered = a; }));
  auto token = SpriteAtlasManager::atlasRequested().Subscribe(
      [&](const std::string& tag, const SpriteAtlasManager::Callback& cb) { if (tag == "UI") cb(atlas); });
  // The listener answers inside the request, so the atlas has arrived by the time this returns
  // true.
  EXPECT_TRUE(SpriteAtlasManager::Request("UI", [&](std::shared_ptr<SpriteAtlas> a) { answered = a; }));
  EXPECT_EQ(answered, atlas);
}

TEST_F(SpriteDrawingTest, MalformedAtlasFilesAreRefusedOrPatchedWithAWarning) {
  Write("Named.atlas.json", R"({ "name": 5, "sprites": [ { "name": "Dot", "file": "Sprites/w8h8.png" } ] })");
  auto named = SpriteAtlas::Load("Named.atlas.json");
  ASSERT_TRUE(named) << "a name that is not a string falls back to the file's";
  EXPECT_EQ(named->name(), "Named");
  EXPECT_TRUE(named->GetSprite("Dot"));
  // Unlike a bad name, a sprite list that is not an array has nothing to fall back on, so the load
  // gives null.
  Write("Bad.atlas.json", R"({ "sprites": 3 })");
  EXPECT_FALSE(SpriteAtlas::Load("Bad.atlas.json"));
  EXPECT_FALSE(SpriteAtlas::Load("../Bad.atlas.json"));
  EXPECT_FALSE(SpriteAtlas::Load("/Bad.atlas.json"));
}

TEST_F(SpriteDrawingTest, WorldSpritesDrawByLayerThenOrderThenDepthThenCanvases) {
  // Layers draw in the order of this list, Background first and Front last on top.
  SortingLayer::SetLayers({"Background", "Default", "Front"});
  // Created first and with the lowest order, yet expected last: the layer is compared before the
  // order.
  Put("front", "Sprites/w10h10.png", -5, "Front");
  Put("d2", "Sprites/w10h10.png", 2);
  // Layer and order tie with the next sprite, so z decides: the one at 5 draws before the one at
  // 0, which then covers it.
  Put("d1 far", "Sprites/w10h10.png", 1, "Default", 5);
  Put("d1 near", "Sprites/w10h10.png", 1, "Default", 0);
  Put("back", "Sprites/w10h10.png", 100, "Background");
  // A layer name that is not in the list is treated as Default, so order 0 places this sprite
  // before those of order 1 and 2.
  Put("unknown layer", "Sprites/w10h10.png", 0, "NoSuchLayer");
  Put("hidden", "Sprites/w10h10.png", 0)->SetEnabled(false);
  auto* inactive = Put("inactive", "Sprites/w10h10.png", 0);
  inactive->gameObject()->SetActive(false);
  // Colours tell the commands apart.
  const char* expected[] = {"back", "unknown layer", "d1 far", "d1 near", "d2", "front"};
  float k = 0.1f;
  // Red grows by 0.1 along the expected order, so command i must have red 0.1 * (i + 1), from 0.1
  // for "back" to 0.6 for "front".
  for (const char* name : expected) {
    GameObject::Find(name)->GetComponent<SpriteRenderer>()->SetColor(Color(k, 0, 0, 1));
    k += 0.1f;
  }
  int canvasCalls = 0;
  DrawListBuilder::SetCanvasEmitter([&](DrawList& l) {
    ++canvasCalls;
    EXPECT_TRUE(l.view().isIdentity()) << "canvases start in screen space";
    l.AddQuad(Matrix4x4::identity(), Rect(0, 0, 1, 1), nullptr, {}, Color::blue());
  });
  DrawList list;
  DrawListBuilder::Build(list);
  // Six visible sprites and the emitter's quad; the disabled renderer and the inactive object add
  // nothing.
  ASSERT_EQ(list.size(), 7u);
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(list.commands()[static_cast<std::size_t>(i)].color.r, 0.1f * static_cast<float>(i + 1), 1e-5f) << expected[i];
  EXPECT_EQ(list.commands()[6].color, Color::blue());
  EXPECT_EQ(canvasCalls, 1);
}

TEST_F(SpriteDrawingTest, PropertyBlocksTintBlendAndFill) {
  auto* r = Put("s", "Sprites/w100h100.png", 0);
  r->SetColor(Color(1, 1, 1, 1));
  MaterialPropertyBlock block;
  block.SetColor("_Color", Color(0.5f, 1, 1, 1));
  block.SetFloat("_Alpha", 0.5f);
  r->SetPropertyBlock(block);
  block.SetFloat("_Alpha", 0.0f);  // the renderer kept its own copy
  MaterialPropertyBlock read;
  r->GetPropertyBlock(read);
  EXPECT_FLOAT_EQ(read.GetFloat("_Alpha"), 0.5f);
  // A property that was never set reads as 0 and is no error.
  EXPECT_EQ(read.GetFloat("NeverSet"), 0.0f);
  EXPECT_EQ(Shader::PropertyToID("_Alpha"), Shader::PropertyToID("_Alpha"));

  DrawList list;
  DrawListBuilder::Build(list);
  ASSERT_EQ(list.size(), 1u);
  // The block multiplies the renderer's white: _Color halves the red, and _Alpha scales the alpha
  // to 0.5.
  EXPECT_EQ(list.commands()[0].color, Color(0.5f, 1, 1, 0.5f));

  // The block that was read back still holds _Color and _Alpha, so these values come on top of
  // them.
  read.SetColor("_BlendColor", Color::red());
  read.SetFloat("_FlashAmount", 1.0f);
  read.SetFloat("_Additive", 1.0f);
  read.SetFloat("Fill", 0.25f);
  r->SetPropertyBlock(read);
  // Build starts the list afresh: reusing it gives one command again, not two.
  DrawListBuilder::Build(list);
  ASSERT_EQ(list.size(), 1u);
  const DrawCommand& c = list.commands()[0];
  // A flash amount of 1 replaces the tint entirely with the blend colour, while the alpha stays at
  // 0.5.
  EXPECT_EQ(c.color, Color(1, 0, 0, 0.5f));
  EXPECT_EQ(c.blend, BlendMode::Additive);
  EXPECT_EQ(c.source.width, 25.0f) << "a quarter of the sprite";
  // The fill cuts the drawn quad as well as the source: the sprite is one unit wide, so a quarter
  // of it is 0.25. The picture is cropped, not squeezed.
  EXPECT_FLOAT_EQ(c.corners[1].x - c.corners[0].x, 0.25f);
}

TEST_F(SpriteDrawingTest, LineRendererDrawsOneQuadPerSegmentAndIgnoresBadIndices) {
  GameObject* go = GameObject::Create("Line");
  auto* line = go->AddComponent<LineRenderer>();
  // The count fixes the valid indices, 0 to 2 here. Setting a position outside them does not grow
  // the line.
  line->SetPositionCount(3);
  line->SetPosition(0, {0, 0, 0});
  line->SetPosition(1, {2, 0, 0});
  line->SetPosition(2, {2, 2, 0});
  line->SetPosition(7, {9, 9, 9});
  line->SetPosition(-1, {9, 9, 9});
  // A bad index reads as zero, not as the nines written to it above.
  EXPECT_EQ(line->GetPosition(7), Vector3::zero());
  line->SetStartWidth(0.5f);
  line->SetEndWidth(0.5f);
  line->SetStartColor(Color::red());
  line->SetEndColor(Color::blue());
  DrawList list;
  DrawListBuilder::Build(list);
  ASSERT_EQ(list.size(), 1u);
  const DrawCommand& c = list.commands()[0];
  // Three points make two segments, with 4 vertices and 6 indices each, all in a single command.
  EXPECT_EQ(c.vertices.size(), 8u);
  EXPECT_EQ(c.indices.size(), 12u);
  // Half the width of 0.5 lies on either side of the line. The first segment runs along x, so its
  // corners are offset by 0.25 in y.
  EXPECT_EQ(c.vertices[0].position, Vector2(0, 0.25f));
  EXPECT_EQ(c.vertices[0].color, Color::red());
  EXPECT_EQ(c.vertices.back().color, Color::blue());
  // Build must cope with a line too short for a segment: it emits no command for it.
  line->SetPositionCount(1);
  DrawListBuilder::Build(list);
  EXPECT_TRUE(list.empty()) << "one point is no line";
}

}  // namespace
}  // namespace engine
