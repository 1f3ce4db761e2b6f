#pragma once
// Timed damage, counted in seconds rather than rounds: a hit every tickDuration seconds,
// tickAmount times.
#include <cstdint>
#include <string>

#include "src/model/DamageType.h"
#include "src/presentation/ObjectTemplate.h"

namespace Quorbit {

struct RTDInfo {
  std::string from;
  std::int32_t damage = 0;
  bool stopRegrow = false;
  std::int32_t extraCeramicDamage = 0;
  DamageType damageType = DamageType::NORMAL;
  ObjectTemplate popEffectPrefab;
  float tickDuration = 0.0f;     // seconds between ticks
  std::int32_t tickAmount = 0;   // ticks left
  float currentDuration = 0.0f;  // seconds to the next tick

  float GetDuration() const { return currentDuration; }
  void ReduceDuration(float amount) { currentDuration -= amount; }
  void ResetDuration() { currentDuration = tickDuration; }
  RTDInfo Clone() const { return *this; }
};

}  // namespace Quorbit
