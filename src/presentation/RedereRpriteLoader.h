#pragma once
// Per-type size tables of the pomble sprites. They are plain data and need no atlas: the level
// takes a pomble's collision radius from GetScale, also in headless runs. The atlas lookups of
// this loader live beside these tables once sprites are loaded.
#include "src/model/PombleType.h"

namespace Quorbit {

class RedereRpriteLoader {
 public:
  // Display scale of the type; 1 for None and any value outside the named types.
  static float GetScale(PombleType type);
  // Scale of the glue overlay for the type; 0.9 for None and any value outside the named types.
  static float GetGlueScale(PombleType type);
};

}  // namespace Quorbit
