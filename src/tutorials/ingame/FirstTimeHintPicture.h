#pragma once
// Which picture a hint shows for its feature word, apart from loading it.
#include <memory>
#include <string>

#include "src/model/PombleType.h"

namespace engine {
class Sprite;
}

namespace Quorbit {

struct HintPicture {
  enum class Kind { Pomble, Obstacle, Shield };
  Kind kind = Kind::Pomble;
  PombleType type = PombleType::Red;
  bool regrow = false, fortified = false, camo = false;

  // The first test that holds: "Obstacles" the brick, "Regrow" a red regrowing pomble, "Shields"
  // the shield, "Camo" and "Fortified" a red pomble with that look, else the type named so
  // (None for a word naming no type).
  static HintPicture For(const std::string& key);
  // Null when the sprite is missing.
  std::shared_ptr<engine::Sprite> Sprite() const;
};

}  // namespace Quorbit
