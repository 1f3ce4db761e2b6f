// Pomble::Damage: spends the damage one point at a time on the shield, the fortification and the
// layers, pops layers into their children and releases what a popped pomble holds.
#include <algorithm>
#include <array>

#include "engine/math/Mathf.h"
#include "src/foundation/Mathb.h"
#include "src/foundation/RandomExtensions.h"
#include "src/level/Level.h"
#include "src/level/Pomble.h"
#include "src/level/Projectile.h"
#include "src/presentation/IDisplayFactory.h"
#include "src/presentation/Sound.h"

namespace Quorbit {

namespace {

// Spawned pombles stay inside the board, below the top edge where shots enter.
engine::Vector2 ClampSpawn(engine::Vector2 p) {
  // Clamping moves a spawn instead of dropping it, so the number of pombles stays as intended: x =
  // -590 becomes -575.
  return {engine::Mathf::Clamp(p.x, -575.0f, 575.0f), engine::Mathf::Clamp(p.y, -775.0f, 700.0f)};
}

// Index k holds the type with k + 1 layers, which SpawnDozeRederer relies on when it counts units.
constexpr std::array<PombleType, 5> kDozeSpawnTypes = {PombleType::Red, PombleType::Blue, PombleType::Green,
                                                       PombleType::Yellow, PombleType::Pink};

}  // namespace

// Damage left over from one layer carries into the next: 2 points on a plain Blue turn it Red and
// then destroy it, answering {true, 2, true}. An inactive pomble ignores the call.
HitData Pomble::Damage(std::int32_t damage, bool instaKill, bool pierceShield, bool stopRegrow,
                       const std::string& from, const ObjectTemplate& popEffectPrefab) {
  if (!active) return {};
  const PombleType startType = currentPombleType;
  // Added once per call, not once per layer.
  if (damageBuffInfo) damage += damageBuffInfo->extraDamage;

  if (shielded) {
    // Any hit breaks the shield, even one of 0 damage.
    shielded = false;
    if (currentPombleType == PombleType::Doze) SpawnDozeRederer(1);
    level->BrokeShield();
    Sound::Play(Sound::Fx::PopShield, engine::Vector3::zero(), 0.5f, false, 0.0f, -1, 2);
    PlayPopEffect("ShieldEffect", currentPombleType, Position(), true, DisplayLayer::Back);
    // An ordinary hit is used up entirely by the shield, however strong, and returns before any
    // combo is counted. Piercing and instant kills go on with their full damage.
    if (!instaKill && !pierceShield) {
      SetSprite();
      return {};
    }
  }

  std::int32_t dealt = 0;
  bool degraded = false;
  bool popped = false;  // a layer has been popped by this call
  if (damage > 0 || instaKill) {
    while (true) {
      // Points spent on the fortification count as dealt as well. An instant kill ignores damage
      // and loops until no layer is left, so a plain Ceramic reports 18.
      dealt += 1;
      damage -= 1;
      const bool doze = currentPombleType == PombleType::Doze;
      // The fortification takes points before health and is not refilled between layers, so a
      // fortified Red with 3 left needs 4 points to pop.
      if (fortified) {
        fortifiedHealth -= 1;
        if (doze) {
          Sound::Play(Sound::Fx::HitDoze, engine::Vector3::zero(), 1.0f, false, 0.0f, -1, 2);
          if (!instaKill) SpawnDozeRederer(1);
        }
        if (fortifiedHealth <= 0) {
          fortified = false;
          level->BrokeFortify();
          PlayPopEffect("CeramicBreak", currentPombleType, Position(), true, DisplayLayer::Back);
        }
      } else {
        health -= 1;
        if (doze) {
          Sound::Play(Sound::Fx::HitDoze, engine::Vector3::zero(), 1.0f, false, 0.0f, -1, 2);
          if (!instaKill) SpawnDozeRederer(1);
        } else if (currentPombleType == PombleType::Ceramic) {
          Sound::Play(Sound::Fx::HitCeramic, engine::Vector3::zero(), 1.0f, false, 0.0f, -1, 2);
        }
        if (health <= 0) {
          // Kept because the effects and the level's counters below need both the old and the new
          // type.
          const PombleType prevType = currentPombleType;
          currentPombleType = GetChild();
          // Only the first layer popped in a call makes a sound and an effect, so a strong hit
          // through several layers doesn't stack them.
          if (!popped) {
            popped = true;
            PlayPopSound(prevType);
            if (currentPombleType == PombleType::None && containedPowerUp != PowerUpType::None) {
              PlayPopEffect(prevType == PombleType::Powerup ? "PowerUpPop" : "MiniPowerUpPop", prevType, Position(),
                            true, DisplayLayer::Back);
            } else if (prevType == PombleType::Ceramic) {
              PlayPopEffect("CeramicBreak", currentPombleType, Position(), true, DisplayLayer::Back);
            } else {
              PlayPopEffect(popEffectPrefab, prevType, Position(), false, DisplayLayer::Back);
            }
          }
          degraded = true;
          level->AddPopCount(currentPombleType, prevType);
          if (currentPombleType == PombleType::None) {
            // Done before the projectiles, the power-up and the level's callbacks, so if one of
            // them damages this pomble again, Damage returns at its first check.
            SetActive(false);
            if (spawnProjectileInfo) SpawnProjectiles();
            level->IncreaseCombo(dealt, from, regrow);
            if (containedPowerUp != PowerUpType::None) {
              level->TriggerPowerUp(Position(), containedPowerUp, prevType != PombleType::Powerup, false);
            }
            if (prevType == PombleType::Doze && !instaKill) SpawnPoppedDozeChildren();
            if (prevType == PombleType::Pombletonium) level->AwardPombletonium(3, Position());
            if (prevType == PombleType::Golden) level->AwardVirezeMoney(1, Position());
            level->DestroyedPomble(Position(), prevType, camo, regrow, from);
            // Counted once per call under the type the pomble had when hit; the surviving path
            // does the same after the loop.
            level->IncreasePopCount(startType, from, regrow, camo);
            if (display) {
              // The view is handed back before the pointer is dropped, and the return below skips
              // the sprite update.
              if (IDisplayFactory* factory = level->DisplayFactory()) factory->ReleasePombleDisplay(display);
              display.reset();
            }
            return {true, dealt, true};
          }
          level->DegradedPomble(Position(), prevType, currentPombleType, camo, regrow, from);
          bumpTimer = 0.0f;
          runBump = true;
          // The new layer starts with full health; without this it would begin at 0 and the next
          // point would pop it whatever its type.
          health = GetPombleHealth(currentPombleType);
        }
      }
      if (damage <= 0 && !instaKill) break;
    }
  }

  SetSprite();
  if (degraded) {
    // Runs after the loop, so the copies take the type that is left once all damage is spent, and
    // at most one pair appears per delay.
    if (!stopRegrow && regrow && regrowDelay <= 0.0f && !instaKill) RegrowSpawn();
    level->IncreasePopCount(startType, from, regrow, camo);
  }
  level->IncreaseCombo(dealt, from, regrow);
  return {false, dealt, degraded};
}

void Pomble::RegrowSpawn() {
  const float angle = RandomExtensions::NextFloat(level->RNG()) * 360.0f;
  // One random angle serves both copies, which appear on opposite sides, two radii from the centre
  // before clamping.
  const engine::Vector2 offset = Mathb::DegreeToVector2(angle, 2.0f * Radius());
  regrowDelay = REGROW_DELAY;
  // Copies are capped at five layers: a White, with six, regrows as Pink, while a Yellow stays
  // Yellow.
  const PombleType spawnType = GetPombleLayers(currentPombleType) > 5 ? PombleType::Pink : currentPombleType;
  for (const engine::Vector2 p : {Position() + offset, Position() - offset}) {
    const engine::Vector2 at = ClampSpawn(p);
    level->SpawnPomble(spawnType, at.x, at.y, camo, regrow, fortified, shielded);
  }
}

void Pomble::SpawnPlainPomble(PombleType spawnType, engine::Vector2 position) {
  const engine::Vector2 at = ClampSpawn(position);
  level->SpawnPomble(spawnType, at.x, at.y, false, false, false, false);
}

void Pomble::SpawnDozeRederer(std::int32_t count) {
  std::int32_t units = DOZE_SPAWN_COUNT * count;
  while (units > 0) {
    // Picks a type worth k + 1 units, bounded by what is left so the total comes out exact. From
    // 15, a Pink leaves 10; with 2 left only Red or Blue can come up.
    const std::int32_t k = level->RNG().Next(0, std::min<std::int32_t>(units, 5));
    const float angle = RandomExtensions::NextFloat(level->RNG()) * 180.0f;
    // Between 1.2 and 1.5 radii out. The draws run type, angle, distance; changing that order
    // changes how a seeded level plays.
    const float distance = Radius() * (1.2f + RandomExtensions::NextFloat(level->RNG()) * 0.3f);
    SpawnPlainPomble(kDozeSpawnTypes[static_cast<std::size_t>(k)], Position() + Mathb::DegreeToVector2(angle, distance));
    units -= k + 1;
  }
}

void Pomble::SpawnPoppedDozeChildren() {
  // One diagonal offset, its signs flipped for the four corners: a radius of 100 gives about 42
  // units along each axis.
  const engine::Vector2 o = Mathb::DegreeToVector2(45.0f, Radius() * 0.6f);
  const engine::Vector2 p = Position();
  SpawnPlainPomble(PombleType::Ceramic, p + engine::Vector2(o.x, o.y));
  SpawnPlainPomble(PombleType::Ceramic, p + engine::Vector2(-o.x, o.y));
  SpawnPlainPomble(PombleType::Ceramic, p + engine::Vector2(-o.x, -o.y));
  SpawnPlainPomble(PombleType::Ceramic, p + engine::Vector2(o.x, -o.y));
}

void Pomble::SpawnProjectiles() {
  if (!spawnProjectileInfo) return;
  // A copy, so the loop doesn't depend on the slot while projectiles are being created and fired.
  const SpawnProjectileInfo record = *spawnProjectileInfo;
  const std::vector<engine::Vector2> directions = GetSpawnProjectileDirections(record);
  const engine::Vector2 p = Position();
  for (std::size_t i = 0; i < directions.size(); ++i) {
    Projectile* projectile =
        level->CreateProjectile(record.projectileLoadout, engine::Vector3(p.x, p.y, 0.0f), nullptr,
                                static_cast<std::int32_t>(i));
    // A direction for which no projectile was created is skipped; the others still fire.
    if (projectile != nullptr) projectile->Fire(directions[i], p, nullptr);
  }
}

void Pomble::PlayPopSound(PombleType popType) {
  Sound::Fx id = Sound::Fx::Pop;
  if (popType == PombleType::Doze) {
    id = Sound::Fx::ProjectileExplosionLarge;
  } else if (popType == PombleType::Ceramic) {
    id = Sound::Fx::PopCeramic;
  }
  Sound::Play(id, engine::Vector3::zero(), 1.0f, false, 0.0f, -1, 2);
}

void Pomble::PlayPopEffect(const std::string& address, PombleType popType, engine::Vector2 position,
                           bool ignoreLimiter, DisplayLayer layer) {
  // Without a level or a factory there is nothing to draw, so the damage code can call this
  // unconditionally.
  IDisplayFactory* factory = level ? level->DisplayFactory() : nullptr;
  if (factory == nullptr) return;
  factory->CreatePopEffect(address, popType, position, factory->GetLayerDepth(layer), 0.0f, 0.1f, ignoreLimiter);
}

// The same for an effect given as a template; keep the depth, timing and limiter arguments in step
// with the version above.
void Pomble::PlayPopEffect(const ObjectTemplate& effect, PombleType popType, engine::Vector2 position,
                           bool ignoreLimiter, DisplayLayer layer) {
  IDisplayFactory* factory = level ? level->DisplayFactory() : nullptr;
  if (factory == nullptr) return;
  factory->CreatePopEffect(effect, popType, position, factory->GetLayerDepth(layer), 0.0f, 0.1f, ignoreLimiter);
}

}  // namespace Quorbit
