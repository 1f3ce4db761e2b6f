/*
 * Fires a whole fan of projectiles in the Activate call, spacing their directions evenly around a
 * centre angle, and leaves Process nothing to do but expire.
 */
#include "src/behaviours/powerups/MiniPowerUps.h"

#include <string>

#include "src/behaviours/damage/DamageBehaviours.h"
#include "src/level/Level.h"

namespace Quorbit {

void SpawnPowerUpProjectile::Activate(engine::Vector2 position) {
  startingPosition = position;
  if (effect) PowerUpSupport::ShowEffect(GetLevel(), effect, position, 0.5f);
  if (spawnCount <= 0) return;
  float first = startingAngle;
  float step = 0.0f;
  // A lone shot keeps the centre angle, which also avoids dividing by zero gaps. Two shots over
  // 180 degrees centred on 90 have one gap and go to 0 and 180; eight over 360 have eight gaps of
  // 45 and run from -180 to 135.
  if (spawnCount > 1) {
    const std::int32_t n = spawnAngle >= 360.0f ? spawnCount : spawnCount - 1;
    first = startingAngle - spawnAngle / 2.0f;
    step = spawnAngle / static_cast<float>(n);
  }
  for (std::int32_t i = 0; i < spawnCount; ++i) Fire(PowerUpSupport::Rot(first + step * static_cast<float>(i)));
}

void SpawnPowerUpProjectile::Fire(engine::Vector2 direction) {
  Projectile* p = PowerUpSupport::Make(GetLevel(), projectileLoadout, startingPosition);
  if (p == nullptr) return;
  // Reading the loadout is valid here because Make yields no projectile without one.
  const std::string& id = projectileLoadout->id;
  PowerUpSupport::NameModels<DamagePombleOnHitModel>(*p, projectileLoadout.get(),
                                                     PowerUpSupport::Name((id + "_MiniPowerup_Contact_").c_str(), index));
  PowerUpSupport::NameModels<DamageAoeOnExpireModel>(*p, projectileLoadout.get(),
                                                     PowerUpSupport::Name((id + "_MiniPowerup_AOE_").c_str(), index));
  p->Fire(direction, startingPosition, nullptr);
}

}  // namespace Quorbit
