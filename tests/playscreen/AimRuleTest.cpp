// The aim rule: what a pointer position gives the level and the portrait.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "src/playscreen/GameplayUI.h"

namespace {

using Quorbit::GameplayUI;

struct AimCase {
  engine::Vector2 pointer;
  engine::Vector2 levelPoint;
  int portraitAngle;
};

TEST(AimRule, PointerTable) {
  const AimCase cases[] = {
      {{0, 800}, {0, 799}, 0},          // on the launch point: straight down
      {{0, 1000}, {0, 799}, 0},         // straight above it: straight down
      {{300, 900}, {300, 800}, 90},     // above and right: sideways along the guide
      {{-300, 900}, {-300, 800}, -90},  // above and left
      {{400, 400}, {400, 400}, 45},     // inside the board: the pointer itself
      {{600, 0}, {600, 0}, 36},
      {{-600, 0}, {-600, 0}, -37},
  };
  for (const AimCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "pointer (" << c.pointer.x << ", " << c.pointer.y << ")");
    const GameplayUI::Aim aim = GameplayUI::ComputeAim(c.pointer);
    EXPECT_FLOAT_EQ(aim.levelPoint.x, c.levelPoint.x);
    EXPECT_FLOAT_EQ(aim.levelPoint.y, c.levelPoint.y);
    EXPECT_EQ(aim.portraitAngle, c.portraitAngle);
    EXPECT_LT(aim.direction.y, 0.0f);  // always into the board
  }
}

TEST(AimRule, AbovePointerKeepsHorizontalWithVanishingSlope) {
  const GameplayUI::Aim aim = GameplayUI::ComputeAim({300, 900});
  EXPECT_FLOAT_EQ(aim.direction.x, 300.0f);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(aim.direction.y), 0x80000001u);
}

}  // namespace
