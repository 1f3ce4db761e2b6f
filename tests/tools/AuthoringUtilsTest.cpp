// Utility classes and the editor grid of the authoring tools.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/foundation/ColourUtils.h"
#include "src/tools/authoring/AuthoringUtils.h"
#include "src/tools/authoring/GridConfig.h"

namespace QuorbitTest {
namespace {

using namespace Quorbit;

TEST(RemapTest, WrapRemapAndAngles) {
  // -0.25 lies below the range and comes back in from the top: -0.25 + 1 = 0.75.
  EXPECT_FLOAT_EQ(Remap::WrapRange(-0.25f, 0, 1), 0.75f);
  EXPECT_FLOAT_EQ(Remap::WrapRange(12.0f, 10, 15), 2.0f);  // into [0, max - min), not [min, max)
  // (250 + 200) / 400 = 1.125: a value outside the source range is carried on in proportion, not
  // clamped to 1.
  EXPECT_FLOAT_EQ(Remap::RemapRange(250, -200, 200, 0, 1), 1.125f);
  EXPECT_FLOAT_EQ(VectorUtil::Angle360({1, 0}, {0, 1}), 90.0f);
  // The angle runs counter-clockwise from the first vector to the second. From left to up that is
  // three quarters of a turn, so the result is 270 and not -90.
  EXPECT_FLOAT_EQ(VectorUtil::Angle360({-1, 0}, {0, 1}), 270.0f);
}

TEST(GridTest, StepAndVisitedCells) {
  GridConfig grid;
  const auto step = GridStepUtil::GetGridStep({1200, 1600}, grid);
  ASSERT_TRUE(step);
  EXPECT_NEAR(step->x, 52.17f, 0.01f);
  EXPECT_FLOAT_EQ(step->x, step->y);
  grid.verticalRatio = 2;
  // The vertical step is the horizontal one times verticalRatio, here about 104.35; the equal
  // steps above come from the ratio a fresh config has.
  EXPECT_FLOAT_EQ(GridStepUtil::GetGridStep({1200, 1600}, grid)->y, 2 * step->x);

  VisitedGrid visited(GridConfig{}, {1200, 1600});
  visited.Visit({10, 10});
  // Cells are about 52.17 wide, so 10 and 50 both fall into column 0, while 60 falls into column
  // 1.
  EXPECT_TRUE(visited.IsVisited({50, 50}));   // same cell
  EXPECT_FALSE(visited.IsVisited({60, 10}));  // next column
  // The division has to round down: -1 / 52.17 cut towards zero would give row 0, and the point
  // would wrongly share the visited cell.
  EXPECT_FALSE(visited.IsVisited({10, -1}));  // row -1
  // The argument is a position, not a cell index: {1, 1} lies in the same cell as {10, 10}, which
  // is why that cell is cleared.
  visited.ClearCell({1, 1});
  EXPECT_FALSE(visited.IsVisited({10, 10}));
  visited.SetVisited({10, 10}, true);
  visited.Clear();
  EXPECT_FALSE(visited.IsVisited({10, 10}));

  // Without a positive number of subdivisions there is no step to divide by. The step comes back
  // empty, and the grid built from such a config ignores visits instead of failing.
  for (std::int32_t subdivisions : {0, -3}) {
    GridConfig none;
    none.horizontalSubdivisions = subdivisions;
    EXPECT_FALSE(GridStepUtil::GetGridStep({1200, 1600}, none));
    VisitedGrid nothing(none, {1200, 1600});
    nothing.Visit({10, 10});
    EXPECT_FALSE(nothing.IsVisited({10, 10}));
  }
}

TEST(ParseUtilTest, NumbersInTheInvariantFormat) {
  struct Case {
    const char* text;
    std::int32_t asInt;
    float asFloat;
  } cases[] = {{"42", 42, 42.0f}, {" -7 ", -7, -7.0f}, {"+3", 3, 3.0f}, {"1.5", -1, 1.5f},
               {"1,5", -1, -1.0f}, {"", -1, -1.0f}, {"abc", -1, -1.0f}, {"99999999999", -1, 99999999999.0f}};
  for (const auto& c : cases) {
    EXPECT_EQ(ParseUtil::ToInt(c.text, -1), c.asInt) << c.text;
    EXPECT_FLOAT_EQ(ParseUtil::ToFloat(c.text, -1.0f), c.asFloat) << c.text;
  }
  // The flag trims the spaces around each token. Empty tokens are kept either way by this
  // function, so positions in the list stay meaningful.
  EXPECT_EQ(ParseUtil::GetCommaSeparatedTokens("a, b,,c", true), (std::vector<std::string>{"a", "b", "", "c"}));
  EXPECT_EQ(ParseUtil::GetCommaSeparatedTokens(" a ,b", false), (std::vector<std::string>{" a ", "b"}));
  std::vector<std::string> out{"x"};
  // The validated form appends to the list it is given, so x survives, and it drops the empty
  // token between the two commas.
  ParseUtil::GetCommaSeparatedTokensValidated("a,,b", out, true);
  EXPECT_EQ(out, (std::vector<std::string>{"x", "a", "b"}));
}

TEST(ParseUtilTest, HexColours) {
  EXPECT_EQ(ParseUtil::HexToColor32("#EE1A1A", true, engine::Color::clear()), engine::Color32(0xEE, 0x1A, 0x1A, 255));
  // With the flag set, the result is opaque even though the text carries its own alpha of 80; with
  // the flag off, that alpha is used.
  EXPECT_EQ(ParseUtil::HexToColor32("#EE1A1A80", true, engine::Color::clear()).a, 255);
  EXPECT_EQ(ParseUtil::HexToColor32("#EE1A1A80", false, engine::Color::clear()).a, 0x80);
  // Unreadable text gives the fallback colour passed as the last argument.
  EXPECT_EQ(ParseUtil::HexToColor32("nope", true, engine::Color::white()), engine::Color32(255, 255, 255, 255));
}

TEST(ColourUtilsTest, SameAndGrey) {
  // The channels differ by 2, 2, 0 and, for alpha, 5. A tolerance of 2 therefore fails on alpha
  // alone, and passes once the last argument leaves alpha out.
  const engine::Color32 a(10, 20, 30, 255), b(12, 18, 30, 250);
  EXPECT_FALSE(ColourUtils::Same(a, b, 0, false));
  EXPECT_FALSE(ColourUtils::Same(a, b, 2, false));
  EXPECT_TRUE(ColourUtils::Same(a, b, 5, false));
  EXPECT_TRUE(ColourUtils::Same(a, b, 2, true));
  EXPECT_TRUE(ColourUtils::IsGrey(engine::Color32(7, 7, 7, 0)));
  EXPECT_FALSE(ColourUtils::IsGrey(engine::Color32(7, 7, 8, 255)));
  // 9 and 5 are 4 apart and still pass with a tolerance of 2, so the test is not made between
  // every pair of channels.
  EXPECT_TRUE(ColourUtils::IsGrey(engine::Color32(7, 9, 5, 255), 2));
  EXPECT_TRUE(ColourUtils::CompareColourToValues(engine::Color(0.5f, 0.25f, 1, 0), 0.5f, 0.25f, 1.0f, 1000));
  // With 1000 as the last argument, a difference of 0.002 in one channel is already too much.
  EXPECT_FALSE(ColourUtils::CompareColourToValues(engine::Color(0.5f, 0.25f, 1, 0), 0.502f, 0.25f, 1.0f, 1000));
}

TEST(TextureUtilsTest, TopDownPixelsFlipTheEnginesRows) {
  engine::Texture2D texture(2, 2);
  texture.SetPixel(0, 0, engine::Color::red());   // bottom left
  texture.SetPixel(1, 1, engine::Color::blue());  // top right
  // The engine counts rows from the bottom and the result counts them from the top. Bottom left
  // (0, 0) lands at index (2 - 1 - 0) * 2 + 0 = 2, and top right (1, 1) at (2 - 1 - 1) * 2 + 1 =
  // 1.
  const auto pixels = TextureUtils::GetTopDownPixels(texture, 2, 2);
  ASSERT_EQ(pixels.size(), 4u);
  EXPECT_EQ(pixels[1], engine::Color32(0, 0, 255, 255));
  EXPECT_EQ(pixels[2], engine::Color32(255, 0, 0, 255));
}

TEST(TransformUtilTest, DestroysEveryDirectChildAtTheEndOfTheFrame) {
  // The scene is shared static state, so it is reset before the test, and again at its end to
  // leave no objects for the next one.
  engine::SceneManager::ResetForTests();
  auto* parent = engine::GameObject::Create("Parent");
  for (const char* name : {"A", "B", "C"}) {
    auto* child = engine::GameObject::Create(name, parent->transform());
    engine::GameObject::Create("Grandchild", child->transform());
  }
  TransformUtil::DestroyAllChildren(parent);
  EXPECT_EQ(parent->transform()->childCount(), 3);  // deferred, like every Destroy
  // Only this call carries the pending destroys out, and after it none of the three children may
  // be left behind.
  engine::SceneRuntime::ProcessDestroys();
  EXPECT_EQ(parent->transform()->childCount(), 0);
  // A null parent is accepted and nothing happens; the cast gives the null its type.
  TransformUtil::DestroyAllChildren(static_cast<engine::GameObject*>(nullptr));
  engine::SceneManager::ResetForTests();
}

TEST(DropdownUtilTest, PombleIdsWithRedSelectedSilently) {
  DropdownUtil::ResetForTests();
  engine::Dropdown dropdown;
  int notified = 0;
  auto token = dropdown.onValueChanged().Subscribe([&](int) { ++notified; });
  DropdownUtil::PopulateDropdownWithPombleIds(dropdown);
  DropdownUtil::PopulateDropdownWithPombleIds(dropdown);  // the options are replaced, not added
  // A second call that appended would leave 36 options.
  ASSERT_EQ(dropdown.options().size(), 18u);
  EXPECT_EQ(dropdown.options().front().text, "Vuvi");
  // The dropdown's value is an index into its options, so the selection is checked through the
  // text it points at.
  EXPECT_EQ(dropdown.options()[static_cast<std::size_t>(dropdown.value())].text, "Red");
  // Neither filling the list nor selecting Red may reach listeners, as they would take it for a
  // choice made by the user.
  EXPECT_EQ(notified, 0);
}

TEST(DropdownUtilTest, FirstCharToUpperAndLists) {
  const std::string word = "reds";
  EXPECT_EQ(DropdownUtil::FirstCharToUpper(&word), "Reds");
  const std::string empty;
  // Null and empty input throw the same type, so the message checked below is what tells the empty
  // case apart.
  EXPECT_THROW(DropdownUtil::FirstCharToUpper(nullptr), std::invalid_argument);
  try {
    DropdownUtil::FirstCharToUpper(&empty);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "input cannot be empty");
  }
  EXPECT_EQ(SubArrayExtension::SubArray(std::vector<int>{1, 2, 3, 4}, 1, 2), (std::vector<int>{2, 3}));
  EXPECT_EQ(ListExtensions::Clone(std::vector<std::string>{"a", "b"}), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace QuorbitTest
