/*
 * Carries an obstacle through its time on the board: set-up, scrolling in, rising, taking damage
 * and leaving play. CopyDefinition has to come before Init, which records the copied health as
 * maxHealth. Process drives the scroll-in, the timed damage and the drawn scale, ProcessMove the
 * rise, and RoundOver the damage at a round's end. Both kinds of lasting damage go through Damage,
 * which lowers health and takes a destroyed obstacle out of play.
 */
#include "src/level/Obstacle.h"

#include "engine/core/Numeric.h"
#include "engine/math/Mathf.h"
#include "src/level/Level.h"
#include "src/level/ObstacleData.h"
#include "src/presentation/IDisplayFactory.h"
#include "src/presentation/Sound.h"

namespace Quorbit {

// Key, lock and type are not part of the material, so they stay as they were.
void Obstacle::CopyDefinition(const ObstacleData& data) {
  bounceForce = data.bounceForce;
  lockedInPlace = data.lockedInPlace;
  health = data.health;
  destroyedEffect = data.destroyedEffect;
  blastRadius = data.blastRadius;
  blastDamage = data.blastDamage;
  shapeType = data.shapeType;
  hitAudioDef = data.hitAudioDef;
  destroyAudioDef = data.destroyAudioDef;
}

void Obstacle::Init(Level* owner, std::int32_t id, engine::Vector2 position) {
  level = owner;
  SetID(id);
  SetActive(true);
  localPosition = position;
  moveAmount = 0.0f;
  introOffset = 0.0f;
  maxHealth = health;
  UpdateDisplay();
  RefreshDisplay();
}

void Obstacle::Process(float deltaTime) {
  if (introOffset > 0.0f) {
    // Scrolls at 1000 units a second, capped at what is left: 0.016 seconds gives 16 units, but
    // with 10 left the step is 10 and the offset ends at exactly zero.
    const float step = engine::Mathf::Min(introOffset, deltaTime * 1000.0f);
    SetHomePosition({localPosition.x, localPosition.y - step});
    introOffset -= step;
  }
  if (active && rtdDebuff) {
    rtdDebuff->ReduceDuration(deltaTime);
    if (rtdDebuff->currentDuration < 0.0f) {
      rtdDebuff->ResetDuration();
      rtdDebuff->tickAmount -= 1;
      // Damage receives the strings and the template by reference, so it works on a copy that does
      // not depend on rtdDebuff staying set.
      const RTDInfo tick = *rtdDebuff;
      Damage(tick.damage, false, false, tick.stopRegrow, tick.from, tick.popEffectPrefab);
      if (rtdDebuff && rtdDebuff->tickAmount <= 0) {
        rtdDebuff.reset();
        if (display) display->SetFireActive(false);
      }
    }
  }
  if (active && level->collisionGrid.IntersectsGrid(Position(), 0.0f)) {
    // Closes 5 percent of the gap on each call, so from 0 towards 1 it gives 0.05, then 0.0975.
    // Easing alone would only creep closer, hence the snap below 0.001. Off the grid the scale is
    // zero, so growth starts afresh on entry.
    currentScale = engine::Mathf::Lerp(currentScale, levelScale, 0.05f);
    if (engine::Mathf::Abs(levelScale - currentScale) < 0.001f) currentScale = levelScale;
  } else {
    currentScale = 0.0f;
  }
}

bool Obstacle::ProcessMove(float deltaTime) {
  if (moveAmount > 0.0f) {
    // The step shrinks with the distance left: 50 units at 0.02 seconds moves 5 and leaves 45.
    // Below 0.1 the rest is taken at once, so the move ends.
    const float step = moveAmount < 0.1f ? moveAmount : moveAmount * 5.0f * deltaTime;
    SetHomePosition({localPosition.x, localPosition.y + step});
    moveAmount -= step;
    if (localPosition.y >= 400.0f) SetActive(false);
  }
  return moveAmount <= 0.0f;
}

void Obstacle::SetMoveUp(float amount) {
  if (!lockedInPlace) moveAmount = amount;
}

void Obstacle::AddMoveUp(float amount) {
  if (!lockedInPlace) moveAmount += amount;
}

void Obstacle::SetIntroOffset(float amount) {
  if (!lockedInPlace) introOffset = amount;
}

void Obstacle::UpdateDisplay() {
  if (!display || !display->Active()) return;
  const engine::Vector2 p = Position();
  display->SetPosition(p);
  float depth = level->DisplayFactory()->GetLayerDepth(DisplayLayer::Pomble) + (p.y + engine::Mathf::Abs(p.x)) * 0.001f;
  // Breaks the tie between mirrored positions: at y 50, x 100 adds 0.15 to the layer depth and x
  // -100 adds 0.151.
  if (p.x < 0.0f) depth += 0.001f;
  display->SetDepth(depth);
  display->SetScale(currentScale);
}

void Obstacle::RefreshDisplay() {
  if (!display) return;
  display->SetActive(active);
  display->SetFireActive(false);
  display->SetSprite(type);
}

void Obstacle::OpenLocks() {
  if (keyIndex == 0 || level == nullptr) return;
  for (const auto& other : level->obstacles) {
    // Locks are switched off directly, not through Damage, so they play no effect or sound and
    // open no further locks.
    if (other && other->lockIndex == keyIndex) other->SetActive(false);
  }
}

void Obstacle::Hit() {
  if (display) display->SetTrigger("Hit");
  if (hitAudioDef) Sound::PlayFromAudioDef(hitAudioDef.get(), engine::Vector3::zero());
  // With no health to lose, a key obstacle opens its locks on a hit; one with health waits until
  // Damage destroys it.
  if (!IsTargetable()) OpenLocks();
}

HitData Obstacle::Damage(std::int32_t damage, bool instaKill, bool, bool, const std::string&, const ObjectTemplate&) {
  // An obstacle out of play (opened by its key, risen off the board) keeps its health but must not
  // be destroyed a second time: a caller holding it from an earlier query would replay the
  // destruction, its effect and sound, and report a kill.
  if (!active || !IsTargetable()) return {};
  health -= damage;
  if (health <= 0 || instaKill) {
    if (destroyedEffect) {
      IDisplayFactory* factory = level->DisplayFactory();
      factory->CreateEffect(destroyedEffect, Position(), factory->GetLayerDepth(DisplayLayer::Back), 0.0f, 0.5f,
                            false);
    }
    if (destroyAudioDef) Sound::PlayFromAudioDef(destroyAudioDef.get(), engine::Vector3::zero());
    OpenLocks();
    SetActive(false);
    return {true, damage, false};
  }
  if (display) {
    // With maxHealth 3 and health 2 the share lost is 33.3, shown as state 33.
    const float lost = (1.0f - static_cast<float>(health) / static_cast<float>(maxHealth)) * 100.0f;
    display->SetDamageState(engine::RoundToIntEven(lost));
  }
  return {false, damage, false};
}

void Obstacle::ApplyDot(const DotInfo& info) {
  // A new debuff wins if it lasts longer or its total is greater. Against 5 damage for 2 rounds, 3
  // for 4 replaces it by length and 6 for 2 by total, while 4 for 2 is dropped.
  if (!dotDebuff || dotDebuff->duration < info.duration ||
      engine::WrapMul(dotDebuff->damage, dotDebuff->duration) < engine::WrapMul(info.damage, info.duration)) {
    dotDebuff = info;
  }
  if (display && info.damageType == DamageType::MAGIC) display->SetFireActive(true);
}

void Obstacle::ApplyRTD(const RTDInfo& info) {
  if (!rtdDebuff || rtdDebuff->tickAmount < info.tickAmount ||
      engine::WrapMul(rtdDebuff->damage, rtdDebuff->tickAmount) < engine::WrapMul(info.damage, info.tickAmount)) {
    rtdDebuff = info;
    // Starts a full interval, so the first tick does not fall at the moment of application.
    rtdDebuff->currentDuration = rtdDebuff->tickDuration;
  }
  if (display && info.damageType == DamageType::MAGIC) display->SetFireActive(true);
}

bool Obstacle::RoundOver() {
  if (health <= 0 || !dotDebuff) return false;
  // Read before the decrease, so the source name carries the count this round began with, such as
  // "_3".
  const std::int32_t d0 = dotDebuff->duration;
  dotDebuff->DecreaseDuration();
  const DotInfo dot = *dotDebuff;
  Damage(dot.damage, false, false, dot.stopRegrow, dot.from + "_" + std::to_string(d0), dot.popEffectPrefab);
  if (dotDebuff && !dotDebuff->IsActive()) {
    dotDebuff.reset();
    if (display) display->SetFireActive(false);
  }
  return true;
}

}  // namespace Quorbit
