#pragma once
// The round-counted status records a pomble can hold, one per kind. Durations count rounds and
// are ticked when a round ends (Pomble::RoundOver); `from` is the source name scoring groups by.
// Records are values: a pomble owns the one it holds, and Clone gives an independent copy with
// every field (the shared assets a record names, such as a projectile loadout, stay shared).
#include <cstdint>
#include <memory>
#include <string>

#include "src/model/DamageType.h"
#include "src/presentation/ObjectTemplate.h"

namespace Quorbit {

class ProjectileLoadout;

template <class T>
struct Debuff {
  std::int32_t duration = 0;  // rounds left
  std::string from;

  void DecreaseDuration() { duration -= 1; }
  bool IsActive() const { return duration > 0; }
  T Clone() const { return static_cast<const T&>(*this); }
};

struct FreezeInfo : Debuff<FreezeInfo> {
  bool isV2 = false;  // the second freeze version, with its own look
};

struct GlueInfo : Debuff<GlueInfo> {
  bool isV2 = false;
};

struct StunInfo : Debuff<StunInfo> {};

// At each round end, damage to everything within radius of the hexed pomble.
struct HexInfo : Debuff<HexInfo> {
  std::int32_t damage = 0;
  DamageType damageType = DamageType::NORMAL;
  float radius = 0.0f;
};

// Damage over time: one hit at each round end.
struct DotInfo : Debuff<DotInfo> {
  std::int32_t damage = 0;
  bool stopRegrow = false;
  std::int32_t extraCeramicDamage = 0;
  DamageType damageType = DamageType::NORMAL;
  ObjectTemplate popEffectPrefab;
};

struct DamageBuffInfo : Debuff<DamageBuffInfo> {
  std::int32_t extraDamage = 0;  // added to every hit taken
};

// Projectiles fired when the pomble is destroyed.
struct SpawnProjectileInfo : Debuff<SpawnProjectileInfo> {
  std::int32_t numberOfProjectiles = 0;
  std::int32_t roundDuration = 0;
  float angle = 0.0f;        // degrees: the fan's width
  float angleOffset = 0.0f;  // degrees: the fan's centre, from straight up
  std::shared_ptr<const ProjectileLoadout> projectileLoadout;
};

}  // namespace Quorbit
