#pragma once
// The aim guide: while the player drags, a dotted path for each projectile the selected shooter
// would fire, bouncing off the side walls and (for the main projectile) off the first pomble or
// obstacle in the way. A preview only: it reads the level's collision grid and changes nothing,
// ignores gravity curves and the projectile's own behaviours. Dots are pooled under the guide's
// root and hidden, never destroyed, when a path needs fewer.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"

namespace Quorbit {

class Level;

class ArrowHandler {
 public:
  // Level units: the side walls, the bottom and the top edge of the board.
  static constexpr float WALL_X = 600.0f;
  static constexpr float BOTTOM_Y = -800.0f;
  static constexpr float TOP_Y = 800.0f;
  // How far a bounced point is pushed away from what it hit.
  static constexpr float PUSH_OFF = 0.1f;
  // A path stops this far after its first bounce (or from its start, for a side projectile).
  static constexpr float TRAVEL_AFTER_BOUNCE = 300.0f;
  // Steps per direction length: the play screen's direction of length 1000 gives 66.67 units.
  static constexpr float STEPS_PER_LENGTH = 15.0f;
  // The most dots of one path, so a direction that never meets a wall or the bottom still ends.
  static constexpr std::int32_t MAX_STEPS = 256;
  // Speed kept after a bounce by a shooter that falls under gravity.
  static constexpr float MIN_GRAVITY_SPEED = 600.0f;
  static constexpr float OBSTACLE_HALF_EXTENT = 25.0f;

  // Binds the guide to its object and that object's hidden "DotPrefab" child.
  void Init(engine::GameObject* parent);
  // Shows or hides the guide, and with it every dot.
  void SetActive(bool active);
  // The paths of a spread of shotCount projectiles over shotAngle degrees, drawn as dots. Only the
  // middle projectile of an odd spread (or every one of an even spread) bounces off pombles.
  void SetTarget(Level& level, engine::Vector2 startingPosition, engine::Vector2 virezeDirection, float virezeRadius,
                 bool bounceOffRederer, bool affectedByGravity, std::int32_t shotCount, float shotAngle);
  // The path of one projectile, one point per step, the start first.
  static std::vector<engine::Vector2> CalculateDots(Level& level, engine::Vector2 startingPosition,
                                                    engine::Vector2 virezeDirection, float virezeRadius,
                                                    bool bounceOffRederer, bool affectedByGravity, bool mainShot);
  // The same path added to the end of `points`.
  static void AppendDots(Level& level, engine::Vector2 startingPosition, engine::Vector2 virezeDirection,
                         float virezeRadius, bool bounceOffRederer, bool affectedByGravity, bool mainShot,
                         std::vector<engine::Vector2>& points);
  // A copy of the template under the root at scale 2, added to the pool; none without a template.
  engine::GameObject* GetNewDot();
  // v - 2 (v . n) n.
  static engine::Vector2 BounceFromNormal(engine::Vector2 velocity, engine::Vector2 normal);

  // Where a level point is drawn: the guide's dots live on the play screen's canvas, not in the
  // level's space. Without it a dot stands at the level point itself.
  std::function<engine::Vector3(engine::Vector2)> toDisplay;
  engine::Ref<engine::GameObject> Root;
  engine::Ref<engine::GameObject> dotPrefab;
  std::vector<engine::Ref<engine::GameObject>> dots;

 private:
  // The last guide's points.
  std::vector<engine::Vector2> points_;
};

}  // namespace Quorbit
