// An image's material: read from its asset with named floats, copied per object, named in scene
// files, and its "Fill" and "WaveAmplitude" as the canvas pass draws them.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetStore.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/SceneLoadException.h"
#include "engine/scene/SceneSerializer.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UIRenderer.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

class ImageMaterialTest : public UiFixture {
 protected:
  void TearDown() override {
    UIRenderer::ResetForTests();
    AssetStore::ResetForTests();
    UiFixture::TearDown();
  }
  // The one mesh the canvas draws, or an empty command when it draws none.
  static DrawCommand OnlyMesh() {
    DrawList list;
    UIRenderer::Collect(list);
    DrawCommand found;
    int meshes = 0;
    for (const DrawCommand& c : list.commands())
      if (c.type == DrawCommandType::Mesh) {
        found = c;
        ++meshes;
      }
    EXPECT_LE(meshes, 1);
    return found;
  }
  static float Area(const DrawCommand& c) {
    float a = 0.0f;
    for (std::size_t i = 0; i + 2 < c.indices.size(); i += 3) {
      const Vector2 p = c.vertices[c.indices[i]].position, q = c.vertices[c.indices[i + 1]].position,
                    r = c.vertices[c.indices[i + 2]].position;
      a += std::abs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) * 0.5f;
    }
    return a;
  }
  static std::pair<float, float> YRange(const DrawCommand& c) {
    float lo = 1e9f, hi = -1e9f;
    for (const DrawVertex& v : c.vertices) {
      lo = std::min(lo, v.position.y);
      hi = std::max(hi, v.position.y);
    }
    return {lo, hi};
  }
  // A 200×100 image in the middle of the screen (its bottom at y 450) with its own fill material.
  Image* FilledImage(float fill, float wave) {
    Image* image = Make<Image>("Fill", {0, 0}, {200, 100});
    auto material = std::make_shared<Material>("UI/CanisterFill");
    material->SetFloat("Fill", fill);
    material->SetFloat("WaveAmplitude", wave);
    image->SetMaterial(material);
    return image;
  }
};

TEST_F(ImageMaterialTest, AssetFloatsAreReadAndACopyChangesAlone) {
  const auto shared = Material::FromJson(
      nlohmann::json::parse(R"({"shader": "UI/CanisterFill", "floats": {"Fill": 0.25, "WaveAmplitude": 0.5}})"),
      "CanisterFill");
  EXPECT_EQ(shared->name(), "CanisterFill");
  EXPECT_FLOAT_EQ(shared->GetFloat("Fill"), 0.25f);
  EXPECT_TRUE(shared->HasProperty("WaveAmplitude"));
  EXPECT_FALSE(shared->HasFloat("Other"));
  EXPECT_FLOAT_EQ(shared->GetFloat("Other"), 0.0f);

  const auto copy = Material::Copy(*shared);
  copy->SetFloat("Fill", 0.9f);
  copy->SetColor(Color::red());
  EXPECT_FLOAT_EQ(shared->GetFloat("Fill"), 0.25f);
  EXPECT_FLOAT_EQ(copy->GetFloat("Fill"), 0.9f);
  EXPECT_FLOAT_EQ(copy->GetFloat("WaveAmplitude"), 0.5f);
  EXPECT_EQ(copy->shaderName(), "UI/CanisterFill");
  EXPECT_EQ(shared->color(), Color::white());

  for (const char* bad : {R"({"shader": "S", "floats": [1]})", R"({"shader": "S", "floats": {"Fill": "full"}})"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(Material::FromJson(nlohmann::json::parse(bad), "x"), std::invalid_argument);
  }
}

TEST_F(ImageMaterialTest, AScenesImageNamesItsMaterialByAddressAndAMissingOneFailsTheLoad) {
  UIComponents::Register();
  const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "image_material_data";
  std::filesystem::create_directories(root / "Materials");
  std::ofstream(root / "Materials" / "Fill.mat.json") << R"({"shader": "UI/CanisterFill", "floats": {"Fill": 0.5}})";
  AssetStore::SetCatalog(std::make_shared<const AssetCatalog>(AssetCatalog::Build(root)));

  const char* scene = R"({ "name": "T", "roots": [ { "name": "A", "rect": {}, "components": [
      { "type": "Image", "material": "Materials/Fill.mat.json" } ] },
    { "name": "B", "rect": {}, "components": [ { "type": "Image", "material": "Materials/Fill.mat.json" } ] } ] })";
  SceneDocument doc = SceneSerializer::LoadText(scene, "t.scene.json");
  auto* a = doc.roots[0]->GetComponent<Image>();
  auto* b = doc.roots[1]->GetComponent<Image>();
  ASSERT_TRUE(a && a->material());
  EXPECT_EQ(a->materialAddress(), "Materials/Fill.mat.json");
  EXPECT_FLOAT_EQ(a->material()->GetFloat("Fill"), 0.5f);
  // Both name the one asset until one takes its own copy.
  EXPECT_EQ(a->material(), b->material());
  a->SetMaterial(Material::Copy(*a->material()));
  a->material()->SetFloat("Fill", 0.1f);
  EXPECT_FLOAT_EQ(b->material()->GetFloat("Fill"), 0.5f);

  const char* missing = R"({ "name": "M", "roots": [ { "name": "A", "rect": {}, "components": [
      { "type": "Image", "material": "Materials/None.mat.json" } ] } ] })";
  EXPECT_THROW(SceneSerializer::LoadText(missing, "m.scene.json"), SceneLoadException);
  std::filesystem::remove_all(root);
}

TEST_F(ImageMaterialTest, FillShowsTheImageFromTheBottomUp) {
  struct Case {
    float fill;
    float area;
    float top;
  };
  // 200 wide, 100 high, bottom at 450: the fill's top is 450 + 100 × fill.
  const Case cases[] = {{0.24f, 4800.0f, 474.0f}, {0.5f, 10000.0f, 500.0f}, {1.0f, 20000.0f, 550.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fill);
    Image* image = FilledImage(c.fill, 0.0f);
    const DrawCommand mesh = OnlyMesh();
    EXPECT_NEAR(Area(mesh), c.area, 0.5f);
    EXPECT_NEAR(YRange(mesh).first, 450.0f, 1e-3f);
    EXPECT_NEAR(YRange(mesh).second, c.top, 1e-3f);
    // The texture is cut with it, not squeezed: the top edge's uv follows the fill.
    float topV = 0.0f;
    for (const DrawVertex& v : mesh.vertices) topV = std::max(topV, v.uv.y);
    EXPECT_NEAR(topV, c.fill, 1e-4f);
    DestroyImmediate(image->gameObject());
  }
  // Empty draws nothing; an image without the float, or without a material, draws whole.
  Image* empty = FilledImage(0.0f, 0.5f);
  EXPECT_TRUE(OnlyMesh().vertices.empty());
  empty->SetMaterial(std::make_shared<Material>("UI/Plain"));
  EXPECT_NEAR(Area(OnlyMesh()), 20000.0f, 0.5f);
  empty->SetMaterial(nullptr);
  EXPECT_NEAR(Area(OnlyMesh()), 20000.0f, 0.5f);
}

TEST_F(ImageMaterialTest, AWaveRipplesTheFillsTopEdgeWithoutChangingHowMuchIsFilled) {
  FilledImage(0.5f, 0.5f);
  const DrawCommand mesh = OnlyMesh();
  // Two whole crests: as much above the still line as below it; crests 0.5 × 8 % of 100 high.
  EXPECT_NEAR(Area(mesh), 10000.0f, 1.0f);
  EXPECT_NEAR(YRange(mesh).first, 450.0f, 1e-3f);
  EXPECT_GT(YRange(mesh).second, 503.0f);
  EXPECT_LE(YRange(mesh).second, 504.0f + 1e-3f);
  float lowestTop = 1e9f;
  for (const DrawVertex& v : mesh.vertices)
    if (v.position.y > 460.0f) lowestTop = std::min(lowestTop, v.position.y);
  EXPECT_LT(lowestTop, 497.0f);
}

}  // namespace
}  // namespace engine
