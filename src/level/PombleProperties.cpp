/*
 * Answers which pomble types a kind of damage cannot hurt, from small constant tables that a
 * switch picks by damage kind and IsImmuneTo then searches.
 */
#include "src/level/PombleProperties.h"

#include <algorithm>
#include <array>

namespace Quorbit {

namespace {
constexpr std::array<PombleType, 1> kSharp = {PombleType::Lead};
constexpr std::array<PombleType, 1> kMagic = {PombleType::Purple};
// Zebra is in this table and in the cold one, so it is immune to both kinds.
constexpr std::array<PombleType, 2> kExplosive = {PombleType::Black, PombleType::Zebra};
constexpr std::array<PombleType, 2> kCold = {PombleType::White, PombleType::Zebra};
}  // namespace

// The spans view arrays with static storage, so a result stays valid after the call.
std::span<const PombleType> PombleProperties::DamageImmunities(DamageType damageType) {
  switch (damageType) {
    case DamageType::SHARP:
      return kSharp;
    case DamageType::MAGIC:
      return kMagic;
    case DamageType::EXPLOSIVE:
      return kExplosive;
    case DamageType::COLD:
      return kCold;
    default:
      return {};
  }
}

bool PombleProperties::IsImmuneTo(PombleType pombleType, DamageType damageType) {
  const auto immune = DamageImmunities(damageType);
  return std::find(immune.begin(), immune.end(), pombleType) != immune.end();
}

}  // namespace Quorbit
