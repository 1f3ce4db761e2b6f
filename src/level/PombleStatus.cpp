// The status records of a pomble: how a new record replaces the held one, how they tick at the
// end of a round (and the timed damage in every step), and the stripping of modifiers.
#include <string>
#include <vector>

#include "engine/core/Numeric.h"
#include "src/level/Level.h"
#include "src/level/Pomble.h"
#include "src/level/PombleProperties.h"

namespace Quorbit {

namespace {
// Source names of status ticks carry the rounds or ticks left: "{0}_{1}".
std::string TickSource(const std::string& from, std::int32_t left) { return from + "_" + std::to_string(left); }
}  // namespace

// A longer freeze replaces the held record whole; an equal or shorter one is dropped. The display
// follows the record that was kept, so a short V2 freeze on top of a longer plain one still shows
// plain ice.
void Pomble::ApplyFreeze(const FreezeInfo& info) {
  if (!freezeInfo || freezeInfo->duration < info.duration) freezeInfo = info;
  if (display) {
    display->SetIceActive(!freezeInfo->isV2, false);
    display->SetIceV2Active(freezeInfo->isV2);
  }
  SetSprite();
}

void Pomble::ApplyStun(const StunInfo& info) {
  if (!stunInfo || stunInfo->duration < info.duration) stunInfo = info;
  if (display) display->SetStunActive(true);
}

// V2 glue beats plain glue whatever the durations; between two of the same kind the longer wins.
// Held V2 glue of 1 refuses plain glue of 5, while held plain glue of 5 gives way to V2 glue of 1.
bool Pomble::ShouldOverwriteGlue(std::int32_t duration, bool V2) const {
  if (!glueInfo) return true;
  if (V2 && !glueInfo->isV2) return true;
  if (!V2 && glueInfo->isV2) return false;
  return glueInfo->duration < duration;
}

void Pomble::ApplyGlue(const GlueInfo& info) {
  if (ShouldOverwriteGlue(info.duration, info.isV2)) glueInfo = info;
  // glueInfo is set here in either case, because an empty record is always overwritten.
  if (display) display->SetGlueActive(true, glueInfo->isV2, regrow);
}

void Pomble::ApplyHex(const HexInfo& info) {
  if (!hexInfo || hexInfo->duration < info.duration) hexInfo = info;
  if (display) display->SetHexActive(true);
}

// Judged by damage, not duration. A tie goes to the new record, which brings its own duration even
// when that is shorter.
void Pomble::ApplyDot(const DotInfo& info) {
  if (!dotInfo || info.damage >= dotInfo->damage) dotInfo = info;
  if (display && info.damageType == DamageType::MAGIC) display->SetFireActive(true);
}

// More ticks or a greater total damage wins. A held record of 2 damage by 5 ticks (10) gives way
// to 4 damage by 3 ticks (12), although the new one has fewer ticks.
void Pomble::ApplyRTD(const RTDInfo& info) {
  if (!rtdInfo || rtdInfo->tickAmount < info.tickAmount ||
      engine::WrapMul(rtdInfo->damage, rtdInfo->tickAmount) < engine::WrapMul(info.damage, info.tickAmount)) {
    rtdInfo = info;
    // The timer starts full, so the first damage waits one whole interval.
    rtdInfo->currentDuration = rtdInfo->tickDuration;
  }
  if (display) display->SetFireActive(true);
}

// A longer buff or a greater product wins: 1 extra damage for 4 rounds (4) gives way to 3 extra
// for 2 rounds (6).
void Pomble::ApplyDamageBuff(const DamageBuffInfo& info) {
  if (!damageBuffInfo || damageBuffInfo->duration < info.duration ||
      engine::WrapMul(damageBuffInfo->extraDamage, damageBuffInfo->duration) <
          engine::WrapMul(info.extraDamage, info.duration)) {
    damageBuffInfo = info;
  }
  if (display) display->SetDamageBuffActive(true);
}

void Pomble::ApplySpawnProjectile(const SpawnProjectileInfo& info) {
  if (!spawnProjectileInfo || spawnProjectileInfo->duration < info.duration) spawnProjectileInfo = info;
}

// Hex, the timed damage of rtdInfo and the spawn-projectile record do not count here.
bool Pomble::HasDebuff() const { return freezeInfo || glueInfo || dotInfo || damageBuffInfo || stunInfo; }

void Pomble::StripShield() {
  if (!shielded) return;
  shielded = false;
  SetSprite();
}

void Pomble::StripCamo() {
  if (!camo) return;
  camo = false;
  SetSprite();
  // Thanks to the early return, the level hears of this only when camo was really removed.
  level->StripCamo();
}

void Pomble::StripRegen() {
  if (!regrow) return;
  regrow = false;
  SetSprite();
}

void Pomble::StripFortified() {
  if (!fortified) return;
  fortified = false;
  SetSprite();
}

// Ticks the records that count rounds. Freeze, stun, glue and hex come first; the rest run only
// while the pomble still has a type, which is tested again after damage because damage may change
// it. The result is true when one of the first four was held, the damage over time was dealt, or
// the damage buff ran out.
bool Pomble::RoundOver() {
  bool something = false;
  if (freezeInfo) {
    freezeInfo->DecreaseDuration();
    something = true;
    if (!freezeInfo->IsActive()) {
      freezeInfo.reset();
      if (display) {
        display->SetIceActive(false, false);
        display->SetIceV2Active(false);
      }
      SetSprite();
    }
  }
  if (stunInfo) {
    stunInfo->DecreaseDuration();
    if (!stunInfo->IsActive()) {
      stunInfo.reset();
      if (display) display->SetStunActive(false);
    }
    something = true;
  }
  if (glueInfo) {
    glueInfo->DecreaseDuration();
    if (!glueInfo->IsActive()) {
      glueInfo.reset();
      if (display) display->SetGlueActive(false, false, false);
    }
    something = true;
  }
  if (hexInfo) {
    hexInfo->DecreaseDuration();
    // Copied after the countdown and before the reset, so the hex still deals its damage in the
    // round in which it runs out.
    const HexInfo hex = *hexInfo;
    if (!hexInfo->IsActive()) {
      hexInfo.reset();
      if (display) display->SetHexActive(false);
    }
    // A copy: the damage calls below may query the grid again.
    std::vector<LevelEntity*> inRange;
    level->collisionGrid.GetInRangeUnordered(Position(), hex.radius).CopyTo(inRange);
    for (LevelEntity* entity : inRange) {
      // Damage does not look at immunity, so it is tested here. Targetability is asked at each
      // entity's turn, since an earlier hit in this loop may have changed it.
      if (!entity->IsTargetable() || PombleProperties::IsImmuneTo(entity->GetPombleType(), hex.damageType)) continue;
      entity->Damage(hex.damage, false, false, false, hex.from, ObjectTemplate{});
    }
    something = true;
  }
  if (currentPombleType != PombleType::None) {
    if (spawnProjectileInfo) {
      spawnProjectileInfo->DecreaseDuration();
      if (!spawnProjectileInfo->IsActive()) spawnProjectileInfo.reset();
    }
    if (dotInfo && currentPombleType != PombleType::None) {
      // The duration before the countdown names the source: with 3 rounds left, a record from "x"
      // reports "x_3".
      const std::int32_t d0 = dotInfo->duration;
      dotInfo->DecreaseDuration();
      // Damage works from a copy because it may clear or replace the held record, which is why
      // dotInfo is tested again afterwards.
      const DotInfo dot = *dotInfo;
      std::int32_t amount = dot.damage;
      if (currentPombleType == PombleType::Ceramic) amount += dot.extraCeramicDamage;
      // An immune pomble takes no damage, yet the record still runs down.
      if (!PombleProperties::IsImmuneTo(currentPombleType, dot.damageType)) {
        Damage(amount, false, false, dot.stopRegrow, TickSource(dot.from, d0), dot.popEffectPrefab);
        something = true;
      }
      if (dotInfo && !dotInfo->IsActive()) {
        dotInfo.reset();
        if (display) display->SetFireActive(false);
      }
    }
    if (damageBuffInfo && currentPombleType != PombleType::None) {
      damageBuffInfo->DecreaseDuration();
      if (!damageBuffInfo->IsActive()) {
        damageBuffInfo.reset();
        if (display) display->SetDamageBuffActive(false);
        something = true;
      }
    }
    if (currentPombleType != PombleType::None) return something;
  }
  // Reached only when the type is None: these records are dropped without touching the display.
  freezeInfo.reset();
  glueInfo.reset();
  damageBuffInfo.reset();
  dotInfo.reset();
  return something;
}

// Needs rtdInfo to be set. Deals at most one tick per call: with a tickDuration of 0.5 and steps
// of 0.2 the timer goes 0.3, 0.1, -0.1, fires on the third step and restarts at 0.5.
void Pomble::TickRTD(float deltaTime) {
  rtdInfo->currentDuration -= deltaTime;
  if (rtdInfo->currentDuration >= 0.0f) return;
  // An inactive pomble is not damaged, but the tick is still used up below.
  if (active) {
    // The ticks left before this one name the source.
    const RTDInfo tick = *rtdInfo;
    Damage(tick.damage, false, false, tick.stopRegrow, TickSource(tick.from, tick.tickAmount), tick.popEffectPrefab);
  }
  // The damage may have cleared the record, and the lines below dereference it.
  if (!rtdInfo) return;
  rtdInfo->currentDuration = rtdInfo->tickDuration;
  rtdInfo->tickAmount -= 1;
  if (rtdInfo->tickAmount <= 0) {
    rtdInfo.reset();
    if (display) display->SetFireActive(false);
  }
}

}  // namespace Quorbit
