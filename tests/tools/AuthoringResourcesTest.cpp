// The authoring loader: project paths to files under the roots a tool sets.
#include <gtest/gtest.h>

#include <unistd.h>

#include "AuthoringTestSupport.h"
#include "engine/assets/TextAsset.h"
#include "engine/render/Texture2D.h"
#include "src/foundation/Exceptions.h"
#include "src/tools/authoring/AuthoringUtils.h"

namespace QuorbitTest {
namespace {

using Quorbit::DarivirOvizaResources;
using Quorbit::RefusedAssetPath;

class ResourcesTest : public AuthoringProject {};

// Each file holds its own letter, so the text that comes back shows which file was opened. The
// authoring root serves the Procgen folder, whether or not a second Assets segment stands in the
// path. Data paths go to the other root: Assets/Data/x.json is read from data/Data/x.json.
TEST_F(ResourcesTest, MapsProjectPathsToTheirRoots) {
  WriteText(root / "authoring/Procgen/Data/a.json", "A");
  WriteText(root / "data/Data/LevelData/TestLevels/t.json", "T");
  WriteText(root / "data/Data/x.json", "X");
  struct Case {
    const char* path;
    const char* text;
  } cases[] = {
      {"Assets/DarivirOviza/Assets/Procgen/Data/a.json", "A"},
      {"Assets/DarivirOviza/Assets/ProcGen/Data/a.json", "A"},  // segments ignore case
      {"Assets/DarivirOviza/Procgen/Data/a.json", "A"},
      {"Assets/DarivirOviza/Assets/Data/LevelData/TestLevels/t.json", "T"},
      {"Assets/Data/x.json", "X"},
  };
  for (const auto& c : cases) {
    auto asset = DarivirOvizaResources::Load<engine::TextAsset>(c.path);
    ASSERT_NE(asset, nullptr) << c.path;
    EXPECT_EQ(asset->text(), c.text);
  }
  // A well-formed path without a file behind it gives null, not an exception; refusal is kept for
  // paths that break the rules.
  EXPECT_EQ(DarivirOvizaResources::Load<engine::TextAsset>("Assets/DarivirOviza/Assets/Procgen/none.json"), nullptr);
  // The file exists but holds the text A, which is no image, so loading it as a texture gives null
  // too.
  EXPECT_EQ(DarivirOvizaResources::Load<engine::Texture2D>("Assets/DarivirOviza/Assets/Procgen/Data/a.json"), nullptr);
}

TEST_F(ResourcesTest, RefusesPathsThatCouldLeaveTheRoots) {
  WriteText(root / "outside.txt", "secret");
  // The link's own path lies inside the authoring root and only its target lies outside, so
  // checking the text of the path cannot catch it.
  ASSERT_EQ(::symlink((root / "outside.txt").c_str(), (root / "authoring/Procgen/link.txt").c_str()), 0);
  for (const char* path : {"../x", "/etc/passwd", "Assets/../x", "Assets/DarivirOviza/./Procgen",
                           "Assets//Data/x", "Assets\\Data", "Other/x", "Assets",
                           "Assets/DarivirOviza/Procgen/link.txt"}) {
    try {
      DarivirOvizaResources::Resolve(path);
      ADD_FAILURE() << path;
    } catch (const RefusedAssetPath& e) {
      // The message must quote the path as the caller wrote it, so that a refused asset can be
      // found in the tool's input.
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
  }
  // The explicit length of 10 keeps the zero byte and the b after it in the view; built from the
  // bare literal, the view would end at Assets/a.
  EXPECT_THROW(DarivirOvizaResources::Resolve(std::string_view("Assets/a\0b", 10)), RefusedAssetPath);
}

TEST_F(ResourcesTest, EntriesDifferingOnlyInCaseAreAnError) {
  WriteText(root / "authoring/Procgen/Data/a.json", "A");
  // This needs a file system that tells case apart, since SetUp has already made a folder named
  // Procgen. PROCGEN then matches both folders when case is ignored, and neither exactly.
  WriteText(root / "authoring/procgen/Data/a.json", "B");
  try {
    DarivirOvizaResources::Resolve("Assets/DarivirOviza/Assets/PROCGEN/Data/a.json");
    FAIL();
  } catch (const RefusedAssetPath& e) {
    const std::string what = e.what();
    // Both spellings must be named, so that the user can see which two entries collide.
    EXPECT_NE(what.find("\"Procgen\""), std::string::npos) << what;
    EXPECT_NE(what.find("\"procgen\""), std::string::npos) << what;
  }
}

TEST_F(ResourcesTest, WithoutRootsItIsNotTheEditor) {
  // SetUp has set the roots, so they are dropped here first. TearDown clears them once more, which
  // means that clearing twice has to work.
  DarivirOvizaResources::ClearRoots();
  try {
    DarivirOvizaResources::Load<engine::TextAsset>("Assets/Data/x.json");
    FAIL();
  } catch (const Quorbit::NotImplementedException& e) {
    EXPECT_STREQ(e.what(), "DarivirOvizaResources.Load called outside of Editor!");
  }
}

TEST_F(ResourcesTest, ImagesKeepTheirExactBytes) {
  // The last pixel has a colour but an alpha of only 3. If the colour were multiplied by alpha on
  // the way, 120 would shrink to about 1 and could not be restored.
  WriteSheet("px", {"0=", "Ca"}, {{'a', {120, 121, 122, 3}}});
  auto texture = DarivirOvizaResources::Load<engine::Texture2D>("Assets/DarivirOviza/Assets/Procgen/LayoutData/px.png");
  ASSERT_NE(texture, nullptr);
  // Pixels come row by row from the top, at index row * 2 + column, so the C that starts the
  // second row is pixels[2].
  const auto pixels = Quorbit::TextureUtils::GetTopDownPixels(*texture, 2, 2);
  EXPECT_EQ(pixels[0], engine::Color32(250, 250, 250, 255));
  EXPECT_EQ(pixels[1], Quorbit::TemplateColors::TemplateDividerColor);
  EXPECT_EQ(pixels[2], Quorbit::TemplateColors::ForceCamoColor);
  EXPECT_EQ(pixels[3], engine::Color32(120, 121, 122, 3));
}

}  // namespace
}  // namespace QuorbitTest
