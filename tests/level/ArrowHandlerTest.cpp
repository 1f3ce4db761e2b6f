// The aim guide's paths (straight, wall bounces, the first pomble or obstacle, camouflage,
// spreads, the bounds that end every path) and its pooled dots; the simulation's number helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "level/LevelTestSupport.h"
#include "src/level/ArrowHandler.h"
#include "src/level/LoadoutData.h"
#include "src/level/SimMath.h"

namespace Quorbit::leveltest {
namespace {

using engine::Vector2;
using Path = std::vector<Vector2>;

// The start lies on the top edge of a board that spans -600 to 600 across and -800 to 800 down, so
// a straight shot has 1600 units to cover.
const Vector2 kStart(0.0f, 800.0f);
constexpr float kRadius = 10.0f;

// The length acts as a speed: at 1000, neighbouring dots lie 1000/15, about 66.7 units, apart.
Vector2 Aim(float x, float y) { return Vector2(x, y).normalized() * 1000.0f; }

// The points where the path changes direction: the bounce points, each pushed 0.1 off what it
// hit.
std::vector<std::size_t> Turns(const Path& path) {
  std::vector<std::size_t> turns;
  // The end points have a segment on one side only, so they can't be turns. Writing the bound as i
  // + 1 < size also keeps an empty path from wrapping the unsigned size.
  for (std::size_t i = 1; i + 1 < path.size(); ++i) {
    const Vector2 a = (path[i] - path[i - 1]).normalized();
    const Vector2 b = (path[i + 1] - path[i]).normalized();
    // A dot product of unit directions below 0.999 means a bend of more than about 2.6 degrees,
    // which leaves rounding noise on straight stretches out.
    if (Vector2::Dot(a, b) < 0.999f) turns.push_back(i);
  }
  return turns;
}
// The first bounce point; -1 when the path runs straight.
int FirstTurn(const Path& path) {
  const auto turns = Turns(path);
  // A turn is never at index 0, so callers can test for a bend with a result greater than 0.
  return turns.empty() ? -1 : static_cast<int>(turns.front());
}

bool InBounds(const Path& path) {
  for (const Vector2& p : path) {
    // The edges themselves count as inside, since paths start at y 800 and may end at exactly
    // -800.
    if (std::abs(p.x) > 600.0f || p.y < -800.0f || p.y > 800.0f) return false;
  }
  return true;
}

// Supplies two shooters that differ in camouflage sight, and a shortcut for the main guide path.
// Loadouts are held statically by LoadoutData, so the destructor resets them to keep them out of
// later tests.
class ArrowHandlerTest : public LevelFixture {
 protected:
  ArrowHandlerTest() {
    auto loadout = std::make_shared<VirezeLoadout>();
    LoadoutData::SetLoadout(VirezeType::DartVireze, loadout);
    auto seer = std::make_shared<VirezeLoadout>();
    seer->seeCamo = true;
    LoadoutData::SetLoadout(VirezeType::SniperVireze, seer);
    // The order matters to the camouflage test: selectedIndex 0 is the shooter without camouflage
    // sight, 1 the one with it.
    level.virezesToLaunch = {VirezeType::DartVireze, VirezeType::SniperVireze};
  }
  ~ArrowHandlerTest() override { LoadoutData::ResetForTests(); }

  Path Main(Vector2 direction, bool bounceOffRederer = true, float radius = kRadius) {
    // Gravity is off, and the last flag marks a main path. A path without that flag is cut short
    // soon after its start, as the spread test shows.
    return ArrowHandler::CalculateDots(level, kStart, direction, radius, bounceOffRederer, false, true);
  }
};

TEST_F(ArrowHandlerTest, StraightDownReachesTheBottomInTwentyFivePoints) {
  const Path path = Main(Aim(0.0f, -1.0f));
  // 1600 units at 66.7 per step are 24 steps, plus the starting point.
  ASSERT_EQ(path.size(), 25u);
  EXPECT_EQ(path.front(), kStart);
  // The last point is left out of the spacing check and compared with the bottom edge directly.
  for (std::size_t i = 1; i + 1 < path.size(); ++i) EXPECT_NEAR(path[i - 1].y - path[i].y, 1000.0f / 15.0f, 1e-2f);
  EXPECT_FLOAT_EQ(path.back().x, 0.0f);
  EXPECT_FLOAT_EQ(path.back().y, -800.0f);
}

TEST_F(ArrowHandlerTest, AWallBounceRunsFiveMoreSteps) {
  struct Case {
    Vector2 aim;
    float wall;
  };
  // With a slope of 0.3 the wall at 600 is met after a drop of 180, at y 620, far enough from the
  // bottom for the bounce to run its full length.
  for (const Case& c : {Case{Aim(1.0f, -0.3f), 600.0f}, Case{Aim(-1.0f, -0.3f), -600.0f}}) {
    const Path path = Main(c.aim);
    const int turn = FirstTurn(path);
    // This must stop the test before the index is cast: -1 would turn into a huge unsigned value
    // and read outside the path.
    ASSERT_GT(turn, 0) << c.wall;
    // The bounce point sits on the wall, pushed 0.1 back along the bounced direction.
    const Vector2 bounced = Vector2(-c.aim.x, c.aim.y).normalized();
    EXPECT_NEAR(path[static_cast<std::size_t>(turn)].x, c.wall + bounced.x * 0.1f, 1e-3f) << c.wall;
    // The size counts the points before the bounce, the bounce point itself and four dots after
    // it.
    EXPECT_EQ(path.size(), static_cast<std::size_t>(turn) + 5) << c.wall;
    EXPECT_TRUE(InBounds(path));
  }
}

TEST_F(ArrowHandlerTest, ABounceNearTheBottomEndsThere) {
  // Steep enough that the wall is met close to the bottom.
  const Path path = Main(Aim(0.4f, -1.0f));
  ASSERT_GT(FirstTurn(path), 0);
  EXPECT_FLOAT_EQ(path.back().y, -800.0f);
  EXPECT_LT(path.size(), static_cast<std::size_t>(FirstTurn(path)) + 5);
}

TEST_F(ArrowHandlerTest, TheMainPathBouncesStraightBackOffAPombleHitHeadOn) {
  Pomble& first = AddPomble(PombleType::Red, {0.0f, 0.0f});
  RebuildGrid();
  const Path path = Main(Aim(0.0f, -1.0f));
  const int turn = FirstTurn(path);
  ASSERT_GT(turn, 0);
  const Vector2 bounce = path[static_cast<std::size_t>(turn)];
  EXPECT_NEAR(bounce.x, 0.0f, 1e-3f);
  // Contact happens when the centres are one pomble radius plus one arrow radius apart; the bounce
  // goes straight up, so the 0.1 push adds to y.
  EXPECT_NEAR(bounce.y, first.Radius() + kRadius + 0.1f, 1e-3f);
  EXPECT_EQ(path.size(), static_cast<std::size_t>(turn) + 5);
  for (std::size_t i = static_cast<std::size_t>(turn) + 1; i < path.size(); ++i) EXPECT_GT(path[i].y, path[i - 1].y);

  // A path that does not look at the board runs straight through it.
  EXPECT_EQ(Main(Aim(0.0f, -1.0f), false).size(), 25u);
}

TEST_F(ArrowHandlerTest, PomblesAfterTheFirstBounceAreIgnored) {
  // Struck off-centre, the path leaves sideways and upwards; a second pomble waits on that line.
  Pomble& first = AddPomble(PombleType::Red, {20.0f, 0.0f});
  const float reach = first.Radius() + kRadius;
  // The pomble's centre is 20 units to the side of the path, so Pythagoras gives the contact
  // height: the root of reach squared minus 20 squared, which is the 400.
  const Vector2 contact(0.0f, std::sqrt(reach * reach - 400.0f));
  const Vector2 away = ArrowHandler::BounceFromNormal({0.0f, -1.0f}, (contact - first.Position()).normalized());
  // Guards the setup: the deflection must be clearly sideways, or the second pomble would not sit
  // on a distinct line.
  ASSERT_LT(away.x, -0.5f);
  // Four dots after the bounce reach about 267 units, so a pomble 150 units along that line would
  // bend the path again if it were still considered.
  AddPomble(PombleType::Red, contact + away * 150.0f);
  RebuildGrid();
  const Path path = Main(Aim(0.0f, -1.0f));
  ASSERT_EQ(Turns(path).size(), 1u);
  const auto turn = Turns(path).front();
  EXPECT_NEAR(path[turn].x, contact.x + away.x * 0.1f, 1e-2f);
  EXPECT_NEAR(path[turn].y, contact.y + away.y * 0.1f, 1e-2f);
  const Vector2 leaving = (path[turn + 1] - path[turn]).normalized();
  EXPECT_NEAR(leaving.x, away.x, 1e-3f);
  EXPECT_NEAR(leaving.y, away.y, 1e-3f);
  EXPECT_EQ(path.size(), turn + 5);
}

TEST_F(ArrowHandlerTest, AHiddenPombleBendsOnlyForAShooterThatSeesCamouflage) {
  PombleSetup setup;
  setup.camo = true;
  AddPomble(setup);
  RebuildGrid();
  level.camoTimer = 6.0f;  // the camouflaged half of the cycle
  ASSERT_TRUE(level.rederer[0]->IsHidden());
  struct Case {
    std::int32_t selected;
    bool bends;
  };
  // The same hidden pomble is aimed at twice; the selected shooter alone decides whether the path
  // bends.
  for (const Case c : {Case{0, false}, Case{1, true}}) {
    level.selectedIndex = c.selected;
    EXPECT_EQ(FirstTurn(Main(Aim(0.0f, -1.0f))) > 0, c.bends) << c.selected;
  }
  // The shooter that just passed through now bends, which shows that the earlier straight path
  // came from the hiding and not from a missed pomble.
  level.camoTimer = 1.0f;  // visible again
  level.selectedIndex = 0;
  EXPECT_GT(FirstTurn(Main(Aim(0.0f, -1.0f))), 0);
}

TEST_F(ArrowHandlerTest, ObstacleFacesAndTriangleSlopes) {
  struct Case {
    ShapeType shape;
    Vector2 bounced;  // direction after a hit from above
  };
  // A top slope turns a downward hit sideways. For the top left one the normal is (-1, 1) scaled
  // to unit length, and reflecting (0, -1) about it gives (-1, 0). The bottom triangles present
  // their flat top to this path and answer like the square.
  const Case cases[] = {
      {ShapeType::SQUARE, {0.0f, 1.0f}},
      {ShapeType::TRIANGLE_TOP_LEFT, {-1.0f, 0.0f}},
      {ShapeType::TRIANGLE_TOP_RIGHT, {1.0f, 0.0f}},
      {ShapeType::TRIANGLE_BOTTOM_LEFT, {0.0f, 1.0f}},
      {ShapeType::TRIANGLE_BOTTOM_RIGHT, {0.0f, 1.0f}},
  };
  for (const Case& c : cases) {
    level.obstacles.clear();
    AddObstacle(5, {0.0f, 0.0f}).shapeType = c.shape;
    RebuildGrid();
    const Path path = Main(Aim(0.0f, -1.0f));
    const int turn = FirstTurn(path);
    ASSERT_GT(turn, 0) << static_cast<int>(c.shape);
    const auto t = static_cast<std::size_t>(turn);
    // The impact point on the square's top face (widened by the radius), pushed off by 0.1.
    EXPECT_NEAR(path[t].x, c.bounced.x * 0.1f, 1e-3f) << static_cast<int>(c.shape);
    // The top face lies at 25 and the radius adds 10, so the impact is at y 35 for every shape,
    // slopes included; the shape changes the direction and not the point of contact.
    EXPECT_NEAR(path[t].y, 25.0f + kRadius + c.bounced.y * 0.1f, 1e-3f) << static_cast<int>(c.shape);
    const Vector2 direction = (path[t + 1] - path[t]).normalized();
    EXPECT_NEAR(direction.x, c.bounced.x, 1e-4f) << static_cast<int>(c.shape);
    EXPECT_NEAR(direction.y, c.bounced.y, 1e-4f) << static_cast<int>(c.shape);
  }
}

TEST_F(ArrowHandlerTest, GravityKeepsTheSpeedAfterABounceAtSixHundred) {
  AddPomble(PombleType::Red, {0.0f, 0.0f});
  RebuildGrid();
  for (const bool gravity : {false, true}) {
    // The aim is scaled to a speed of 300, below the 600 that applies after a bounce with gravity.
    const Path path = ArrowHandler::CalculateDots(level, kStart, Aim(0.0f, -1.0f) * 0.3f, kRadius, true, gravity, true);
    const int turn = FirstTurn(path);
    ASSERT_GT(turn, 0);
    const auto t = static_cast<std::size_t>(turn);
    // The first segment after the bounce shows the new speed: 600/15 = 40 units with gravity,
    // 300/15 = 20 without.
    const float spacing = (path[t + 1] - path[t]).magnitude();
    EXPECT_NEAR(spacing, gravity ? 600.0f / 15.0f : 300.0f / 15.0f, 1e-2f) << gravity;
  }
}

TEST_F(ArrowHandlerTest, EveryPathEnds) {
  struct Case {
    const char* name;
    Vector2 direction;
    std::size_t maxPoints;
  };
  const std::vector<Case> cases{
      // Straight up leaves the board at once.
      {"up", Vector2(0.0f, 1000.0f), 1},
      // Up, leaning so slightly that no side wall is met for thousands of steps.
      {"almost up", Vector2(1e-4f, 1000.0f), 1},
      // No direction at all: it never moves, and stops at the cap.
      {"none", Vector2(0.0f, 0.0f), ArrowHandler::MAX_STEPS},
  };
  for (const Case& c : cases) {
    const Path main = Main(c.direction);
    EXPECT_LE(main.size(), c.maxPoints) << c.name;
    // The start point is kept even when the path leaves the board at once, so a path is not empty.
    EXPECT_GE(main.size(), 1u) << c.name;
    // The same directions with the board ignored and the main flag off have to end within the same
    // limits.
    const Path side = ArrowHandler::CalculateDots(level, kStart, c.direction, kRadius, false, false, false);
    EXPECT_LE(side.size(), c.maxPoints) << c.name;
  }
}

TEST_F(ArrowHandlerTest, BounceFromNormalReflects) {
  // Reflection is v - 2(v·n)n for a unit normal: (3, -4) on (0, 1) has a dot product of -4, which
  // adds 8 to y and gives (3, 4). The last case moves along the normal and is still flipped, so
  // callers get no check of the incoming side.
  EXPECT_EQ(ArrowHandler::BounceFromNormal({3.0f, -4.0f}, {0.0f, 1.0f}), Vector2(3.0f, 4.0f));
  EXPECT_EQ(ArrowHandler::BounceFromNormal({3.0f, -4.0f}, {-1.0f, 0.0f}), Vector2(-3.0f, -4.0f));
  EXPECT_EQ(ArrowHandler::BounceFromNormal({3.0f, 4.0f}, {0.0f, 1.0f}), Vector2(3.0f, -4.0f));
}

// Adds a scene with a root and one child, from which Init takes the dot template. The scene
// manager is reset on both sides of a test because its objects are shared state.
class ArrowHandlerDotsTest : public ArrowHandlerTest {
 protected:
  ArrowHandlerDotsTest() {
    engine::SceneManager::ResetForTests();
    root = engine::GameObject::Create("Arrow");
    prefab = engine::GameObject::Create("DotPrefab", root->transform());
    guide.Init(root);
  }
  ~ArrowHandlerDotsTest() override { engine::SceneManager::ResetForTests(); }

  // Counts active dots, as the pool may hold more than the current paths use.
  std::size_t ShownDots() const {
    std::size_t n = 0;
    for (const auto& d : guide.dots) n += d->activeSelf() ? 1 : 0;
    return n;
  }
  Vector2 DotAt(std::size_t k) const {
    const engine::Vector3 p = guide.dots[k]->transform()->position();
    return {p.x, p.y};
  }

  engine::GameObject* root = nullptr;
  engine::GameObject* prefab = nullptr;
  ArrowHandler guide;
};

TEST_F(ArrowHandlerDotsTest, TheTemplateIsHiddenAndDotsArePooled) {
  EXPECT_FALSE(prefab->activeSelf());
  guide.SetTarget(level, kStart, Aim(0.0f, -1.0f), kRadius, true, false, 1, 0.0f);
  ASSERT_EQ(guide.dots.size(), 25u);
  EXPECT_EQ(ShownDots(), 25u);
  for (const auto& d : guide.dots) {
    EXPECT_EQ(d->transform()->parent(), root->transform());
    EXPECT_EQ(d->transform()->localScale(), engine::Vector3(2.0f, 2.0f, 2.0f));
  }
  EXPECT_EQ(DotAt(24), Vector2(0.0f, -800.0f));
  EXPECT_EQ(guide.dots[24]->transform()->position().z, 0.0f);

  // A shorter path hides the rest instead of destroying them; a longer one grows the pool.
  guide.SetTarget(level, kStart, Aim(1.0f, -0.3f), kRadius, true, false, 1, 0.0f);
  EXPECT_EQ(guide.dots.size(), 25u);
  const std::size_t shorter = ShownDots();
  EXPECT_LT(shorter, 25u);
  EXPECT_FALSE(guide.dots[24]->activeSelf());
  // Two paths need more dots than the 25 pooled. The pool grows to exactly the number shown, with
  // no spares.
  guide.SetTarget(level, kStart, Aim(0.0f, -1.0f), kRadius, true, false, 2, 10.0f);
  EXPECT_GT(guide.dots.size(), 25u);
  EXPECT_EQ(ShownDots(), guide.dots.size());

  guide.SetActive(false);
  EXPECT_FALSE(root->activeSelf());
  guide.SetActive(true);
  EXPECT_TRUE(root->activeSelf());
}

TEST_F(ArrowHandlerDotsTest, ADotDestroyedElsewhereIsMadeAgain) {
  guide.SetTarget(level, kStart, Aim(0.0f, -1.0f), kRadius, true, false, 1, 0.0f);
  ASSERT_EQ(guide.dots.size(), 25u);
  // This leaves a dead handle in the middle of the pool. The next SetTarget has to notice it and
  // put a new dot in the same slot, since a dot's index is its place along the path.
  engine::DestroyImmediate(guide.dots[3].Get());
  guide.SetTarget(level, kStart, Aim(0.0f, -1.0f), kRadius, true, false, 1, 0.0f);
  ASSERT_EQ(guide.dots.size(), 25u);
  EXPECT_EQ(ShownDots(), 25u);
  EXPECT_EQ(DotAt(3), Main(Aim(0.0f, -1.0f))[3]);
}

TEST_F(ArrowHandlerDotsTest, OnlyTheMiddlePathOfAnOddSpreadBends) {
  // One pomble straight below, and one on each 15-degree line 250 units from the start: inside
  // the 300 units a side path of an odd spread runs.
  AddPomble(PombleType::Red, {0.0f, 200.0f});
  // 250 units at 15 degrees are 64.7 across and 241.5 down, which from y 800 gives 558.5.
  AddPomble(PombleType::Red, {-64.7f, 558.5f});
  AddPomble(PombleType::Red, {64.7f, 558.5f});
  RebuildGrid();
  struct Case {
    std::int32_t count;
    float angle;
    std::vector<float> degrees;  // each path's turn from the aim, counter-clockwise
    std::vector<bool> bends;
  };
  const std::vector<Case> cases{
      {3, 30.0f, {-15.0f, 0.0f, 15.0f}, {false, true, false}},
      {2, 30.0f, {-15.0f, 15.0f}, {true, true}},
  };
  for (const Case& c : cases) {
    std::vector<Path> paths;
    std::size_t total = 0;
    for (std::size_t i = 0; i < c.degrees.size(); ++i) {
      const float rad = c.degrees[i] * 3.14159265f / 180.0f;
      // Zero degrees points straight down and positive angles lean towards +x, which is
      // counter-clockwise as seen from that direction.
      const Vector2 d(1000.0f * std::sin(rad), -1000.0f * std::cos(rad));
      // In an even spread each path counts as a main one; in an odd spread just the middle index
      // does, such as 1 of 3.
      const bool main = c.count % 2 == 0 || i == c.degrees.size() / 2;
      paths.push_back(ArrowHandler::CalculateDots(level, kStart, d, kRadius, main, false, main));
      total += paths.back().size();
      // The side paths of an odd spread count from their start: they stop 300 units on.
      if (!main) {
        // The start and four steps reach 267 units; a fifth step would pass 300.
        EXPECT_EQ(paths.back().size(), 5u) << c.count;
      }
      EXPECT_EQ(FirstTurn(paths.back()) > 0, c.bends[i]) << c.count << " path " << i;
    }
    guide.SetTarget(level, kStart, Aim(0.0f, -1.0f), kRadius, true, false, c.count, c.angle);
    EXPECT_EQ(ShownDots(), total) << c.count;
    // Dots are filled path after path in the order of the angles, so one running index covers the
    // whole spread.
    std::size_t k = 0;
    for (const Path& path : paths) {
      for (const Vector2& p : path) {
        EXPECT_NEAR(DotAt(k).x, p.x, 1e-2f) << c.count << " dot " << k;
        EXPECT_NEAR(DotAt(k).y, p.y, 1e-2f) << c.count << " dot " << k;
        ++k;
      }
    }
  }
}

TEST_F(ArrowHandlerDotsTest, AFullCircleOfFourStaysOnTheBoard) {
  guide.SetTarget(level, kStart, Aim(0.0f, -1.0f), kRadius, true, false, 4, 360.0f);
  ASSERT_FALSE(guide.dots.empty());
  Path shown;
  for (std::size_t k = 0; k < guide.dots.size(); ++k)
    if (guide.dots[k]->activeSelf()) shown.push_back(DotAt(k));
  // The limits have no tolerance, so a path that runs along the top edge must not rise above 800
  // through rounding.
  EXPECT_TRUE(InBounds(shown));
  // -180 (straight up: one dot), -90 and 90 (along the top edge to a wall and back), 0 (down).
  EXPECT_LT(shown.size(), 3u * 25u);
}

TEST_F(ArrowHandlerDotsTest, NothingIsDrawnForNoShotsOrWithoutATemplate) {
  guide.SetTarget(level, kStart, Aim(0.0f, -1.0f), kRadius, true, false, 0, 0.0f);
  EXPECT_TRUE(guide.dots.empty());
  ArrowHandler bare;
  engine::GameObject* empty = engine::GameObject::Create("Empty");
  // This root has no child, so Init finds no template and SetTarget must do nothing rather than
  // fail.
  bare.Init(empty);
  bare.SetTarget(level, kStart, Aim(0.0f, -1.0f), kRadius, true, false, 1, 0.0f);
  EXPECT_TRUE(bare.dots.empty());
}

TEST(SimMathTest, RoundingSignsAndSpaces) {
  struct RoundCase {
    float in;
    std::int32_t round, floor, ceil;
  };
  // Halves go to the even neighbour: 2.5 gives 2 but 3.5 gives 4, and the negatives mirror them.
  const RoundCase cases[] = {
      {2.5f, 2, 2, 3}, {3.5f, 4, 3, 4}, {-2.5f, -2, -3, -2}, {-3.5f, -4, -4, -3}, {0.4f, 0, 0, 1}, {-0.6f, -1, -1, 0},
  };
  for (const RoundCase& c : cases) {
    EXPECT_EQ(SimMath::RoundToInt(c.in), c.round) << c.in;
    EXPECT_EQ(SimMath::FloorToInt(c.in), c.floor) << c.in;
    EXPECT_EQ(SimMath::CeilToInt(c.in), c.ceil) << c.in;
    EXPECT_EQ(SimMath::Floor(c.in), static_cast<float>(c.floor)) << c.in;
    EXPECT_EQ(SimMath::Ceil(c.in), static_cast<float>(c.ceil)) << c.in;
  }
  // Defined for values no int holds.
  EXPECT_EQ(SimMath::RoundToInt(std::numeric_limits<float>::quiet_NaN()), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(SimMath::CeilToInt(1e20f), std::numeric_limits<std::int32_t>::max());

  EXPECT_EQ(SimMath::Min(3, -2), -2);
  // Dod answers the larger of the pair.
  EXPECT_EQ(SimMath::Dod(3, -2), 3);
  // The result is the sign as -1, 0 or 1, not a value clamped between 0 and 1.
  EXPECT_EQ(SimMath::Snap01f(-0.25f), -1.0f);
  EXPECT_EQ(SimMath::Snap01f(0.0f), 0.0f);
  EXPECT_EQ(SimMath::Snap01f(7.0f), 1.0f);
  EXPECT_EQ(SimMath::Snap01i(-9), -1);
  EXPECT_EQ(SimMath::Snap01i(0), 0);
  EXPECT_EQ(SimMath::Snap01i(9), 1);
  // The simulation's y becomes the world's z. The way back drops the world's height, here 5.
  EXPECT_EQ(SimMath::SimToWorld({1.0f, 2.0f}), engine::Vector3(1.0f, 0.0f, 2.0f));
  EXPECT_EQ(SimMath::WorldToSim({1.0f, 5.0f, 2.0f}), Vector2(1.0f, 2.0f));
}

}  // namespace
}  // namespace Quorbit::leveltest
