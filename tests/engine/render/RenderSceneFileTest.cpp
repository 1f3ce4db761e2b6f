// The drawing and picking components read from a scene file, and textures made in code.
#include "RenderFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Collider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneLoadException.h"
#include "engine/scene/SceneSerializer.h"

namespace engine {
namespace {

// Scene files name components by type, so the types are registered before each test. The image
// decoder and the resets come from RenderFixture.
class RenderSceneFileTest : public RenderFixture {
 protected:
  void SetUp() override {
    // This override hides the base SetUp, so it has to call it. The base resets the shared state
    // first, and registration then follows on that clean state.
    RenderFixture::SetUp();
    RenderComponents::Register();
  }
};

TEST_F(RenderSceneFileTest, ComponentsReadTheirFields) {
  // The roots keep the order of the file, and the checks below rely on it: index 0 is Cam, 1 is S
  // and 2 is L.
  const char* text = R"({ "name": "T", "roots": [
    { "name": "Cam", "transform": { "pos": [0, 0, -10] },
      "components": [ { "type": "Camera", "orthographicSize": 3, "backgroundColor": "#102030", "depth": 2 } ] },
    { "name": "S", "transform": { "pos": [0, 0, 0] },
      "components": [ { "type": "SpriteRenderer", "color": "#FF000080", "flipX": true, "drawMode": "Sliced",
                        "size": [2, 1], "sortingLayer": "Front", "sortingOrder": 4 },
                      { "type": "BoxCollider2D", "size": [2, 1], "offset": [0.5, 0] },
                      { "type": "CircleCollider2D", "radius": 0.25, "isTrigger": true } ] },
    { "name": "L", "components": [ { "type": "LineRenderer", "positions": [0, 0, 0, 1, 1, 0], "startWidth": 0.2 } ] } ] })";
  SceneDocument doc = SceneSerializer::LoadText(text, "t.scene.json");
  ASSERT_EQ(doc.roots.size(), 3u);
  auto* cam = doc.roots[0]->GetComponent<Camera>();
  ASSERT_TRUE(cam);
  EXPECT_EQ(cam->orthographicSize(), 3.0f);
  EXPECT_EQ(cam->depth(), 2.0f);
  auto* sr = doc.roots[1]->GetComponent<SpriteRenderer>();
  ASSERT_TRUE(sr);
  EXPECT_TRUE(sr->flipX());
  EXPECT_EQ(sr->drawMode(), SpriteDrawMode::Sliced);
  EXPECT_EQ(sr->size(), Vector2(2, 1));
  EXPECT_EQ(sr->sortingLayerName(), "Front");
  EXPECT_EQ(sr->sortingOrder(), 4);
  EXPECT_EQ(doc.roots[1]->GetComponent<BoxCollider2D>()->offset(), Vector2(0.5f, 0));
  EXPECT_TRUE(doc.roots[1]->GetComponent<CircleCollider2D>()->isTrigger());
  // Positions are a flat list of x, y, z triples, so six numbers make two points.
  EXPECT_EQ(doc.roots[2]->GetComponent<LineRenderer>()->positionCount(), 2);

  // Each bad component is put into an otherwise valid scene, so the exception can come from that
  // value alone. "Wavy" is no draw mode, and two numbers do not fill one x, y, z triple.
  for (const char* bad : {R"({ "type": "SpriteRenderer", "drawMode": "Wavy" })",
                          R"({ "type": "LineRenderer", "positions": [1, 2] })"}) {
    SCOPED_TRACE(bad);
    const std::string scene = std::string(R"({ "name": "B", "roots": [ { "name": "X", "components": [ )") + bad + "] } ] }";
    EXPECT_THROW(SceneSerializer::LoadText(scene, "b.scene.json"), SceneLoadException);
  }
}

TEST_F(RenderSceneFileTest, TexturePixelsCountRowsFromTheBottom) {
  Texture2D tex(2, 2);
  tex.SetPixel(0, 0, Color::red());
  tex.SetPixel(5, 5, Color::green());  // outside: ignored
  EXPECT_EQ(tex.GetPixel(0, 0), Color::red());
  // Reading outside the texture does not fail: x 9 in a texture 2 wide gives the clear colour.
  EXPECT_EQ(tex.GetPixel(9, 0), Color::clear());
  // Bottom row is stored last.
  EXPECT_EQ(tex.rgba()[8], 255);
  // A row takes 2 pixels of 4 bytes, so byte 8 starts the bottom row with the red pixel. Byte 0
  // belongs to (0, 1), which was never set.
  EXPECT_EQ(tex.rgba()[0], 0);
  const auto before = tex.version();
  // The list runs from the bottom row up: entry 0 is pixel (0, 0) and entry 3 is pixel (1, 1).
  tex.SetPixels32({0xFF0000FFu, 0, 0, 0xFFFFFFFFu});
  tex.Apply();
  EXPECT_GT(tex.version(), before);
  EXPECT_EQ(tex.GetPixel(1, 1), Color::white());
  EXPECT_EQ(tex.GetPixels32()[0], 0xFF0000FFu);
  // A list of the wrong length is refused as a whole, with a warning; the first three pixels are
  // not written either.
  tex.SetPixels32({1, 2, 3});
  EXPECT_TRUE(log.sink().Contains(LogType::Warning, "3 pixels for a 2x2 texture"));
  EXPECT_EQ(tex.GetPixel(1, 1), Color::white()) << "refused, unchanged";
}

}  // namespace
}  // namespace engine
