#pragma once
// Which pomble types are immune to which kinds of damage. Pomble::Damage never looks at this:
// every caller that deals typed damage checks IsImmuneTo first and skips an immune target.
#include <span>

#include "src/model/DamageType.h"
#include "src/model/PombleType.h"

namespace Quorbit {

class PombleProperties {
 public:
  // The types immune to a damage kind; empty for NORMAL and for values outside the enumeration.
  static std::span<const PombleType> DamageImmunities(DamageType damageType);
  static bool IsImmuneTo(PombleType pombleType, DamageType damageType);
};

}  // namespace Quorbit
