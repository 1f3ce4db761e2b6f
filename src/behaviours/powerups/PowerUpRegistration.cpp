/*
 * Binds powerup types to factories that build the behaviour object and fill in its tuning. Fixed
 * numbers are written here, while effects, projectiles and some delays come from the asset passed
 * at creation. The helper for the mini powerups maps several types to one class that differs only
 * in its fan.
 */
#include "src/behaviours/powerups/PowerUpRegistration.h"

#include <memory>

#include "src/behaviours/powerups/BoardPowerUps.h"
#include "src/behaviours/powerups/FlyerPowerUps.h"
#include "src/behaviours/powerups/MiniPowerUps.h"
#include "src/behaviours/powerups/StormPowerUps.h"
#include "src/behaviours/powerups/StrikePowerUps.h"
#include "src/level/PowerUp.h"
#include "src/level/PowerUpRegistry.h"

namespace Quorbit {

namespace {

// The setup is copied into the registered factory and runs on each new object before it is handed
// out. Fields are therefore filled before Init can be called, which LightningStorm needs because
// its Init sizes the chains from lightningCount.
template <class T, class Setup>
void Add(PowerUpType type, Setup setup) {
  PowerUpRegistry::Register(type, [setup](const PowerUp& asset) -> std::unique_ptr<IPowerUp> {
    auto p = std::make_unique<T>();
    setup(*p, asset);
    return p;
  });
}

// The fan of a mini powerup; only the line bursts show the asset's effect.
void AddMini(PowerUpType type, float spawnAngle, float startingAngle, int spawnCount, bool withEffect) {
  // Captured by value, since the factory runs long after the arguments of AddMini are gone.
  Add<SpawnPowerUpProjectile>(type, [=](SpawnPowerUpProjectile& p, const PowerUp& a) {
    p.spawnAngle = spawnAngle;
    p.startingAngle = startingAngle;
    p.spawnCount = spawnCount;
    p.projectileLoadout = a.projectile;
    if (withEffect) p.effect = a.effect;
  });
}

}  // namespace

void RegisterPowerUps() {
  using T = PowerUpType;
  // The cross turns 90 degrees a second for 3 seconds, 270 in all, or 4.5 degrees per shot
  // interval.
  Add<Maelstrom>(T::Maelstrom, [](Maelstrom& p, const PowerUp& a) {
    p.rotationSpeed = 90.0f;
    p.duration = 3.0f;
    p.shotTimer = 0.05f;
    p.projectileLoadout = a.projectile;
    p.effect = a.effect;
  });
  // At 2000 units a second each line covers its 600 units in 0.3 seconds. Ceramic takes 8 + 2 = 10
  // damage and the doze group 8 + 7 = 15.
  Add<DodezIdodidStorm>(T::DodezIdodidStorm, [](DodezIdodidStorm& p, const PowerUp& a) {
    p.damage = 8;
    p.extraCeramicDamage = 2;
    p.extraDozeDamage = 7;
    p.swipeSpeed = 2000.0f;
    p.delay = a.delay;
    p.effect = a.effect;
  });
  // With steps much shorter than the interval this gives four volleys, just after 0, 0.5, 1 and
  // 1.5 seconds, so 16 projectiles.
  Add<SpikeBallStorm>(T::SpikeBallStorm, [](SpikeBallStorm& p, const PowerUp& a) {
    p.duration = 2.0f;
    p.shotTimer = 0.5f;
    p.projectileLoadout = a.projectile;
  });
  Add<Radar>(T::Radar, [](Radar& p, const PowerUp& a) {
    p.range = -1.0f;
    p.effect = a.effect;
  });
  Add<HeartStopper>(T::HeartStopper, [](HeartStopper& p, const PowerUp& a) {
    p.range = 200.0f;
    p.effect = a.effect;
  });
  Add<BallisticMissiles>(T::BallisticMissile, [](BallisticMissiles& p, const PowerUp& a) {
    p.missileCount = 50.0f;
    p.shotTimer = 0.05f;
    p.projectileLoadout = a.projectile;
  });
  Add<VirezeAce>(T::VirezeAce, [](VirezeAce& p, const PowerUp& a) {
    p.delay = a.delay;
    p.projectileLoadout = a.projectile;
  });
  Add<PopAndAwe>(T::PopAndAwe, [](PopAndAwe& p, const PowerUp& a) {
    p.shotTimer = 0.5f;
    p.mortarCount = 2;
    p.startDelay = a.delay;
    p.projectileLoadout = a.projectile;
  });
  // Seven seconds at 120 degrees a second is 840 degrees, two and a third turns, with the full
  // radius reached after the first second. As Fly fires at most once a step, steps longer than
  // 0.01 seconds give one shot each.
  Add<Phoenix>(T::Phoenix, [](Phoenix& p, const PowerUp& a) {
    p.shotTimer = 0.01f;
    p.introSpeed = 1.0f;
    p.rotationSpeed = 120.0f;
    p.flyDistance = 300.0f;
    p.duration = 7.0f;
    p.displayLayer = DisplayLayer::Front;
    p.initialDelay = a.delay;
    p.expireTime = a.outroDelay;
    p.projectileLoadout = a.projectile;
    p.introEffect = a.introEffect;
    p.outroEffect = a.outroEffect;
  });
  // Activate makes the first of the 30 leaps, and three chains strike at most 90 targets.
  Add<LightningStorm>(T::LightningStorm, [](LightningStorm& p, const PowerUp& a) {
    p.shotTimer = 0.05f;
    p.maxRadius = 2000.0f;
    p.lightningCount = 3;
    p.leapCount = 30;
    p.damage = 5;
    p.damageType = DamageType::MAGIC;
    p.effect = a.effect;
  });
  Add<TheAntiPomble>(T::TheAntiPomble, [](TheAntiPomble& p, const PowerUp& a) {
    p.delayTimer = 2.0f;
    p.effect = a.effect;
    p.projectileLoadout = a.projectile;
  });
  Add<InstaMegas>(T::InstaMegas, [](InstaMegas& p, const PowerUp& a) {
    p.megaCount = -1;
    p.effect = a.effect;
    p.projectileLoadout = a.projectile;
  });
  // The arguments are arc, centre and count. The full circles space their shots by 45 and 72
  // degrees, the vertical pair goes to 0 and 180, and the horizontal pair to -90 and 90.
  AddMini(T::TackBlast, 360.0f, 0.0f, 8, false);
  AddMini(T::BombExplosion, 0.0f, 0.0f, 1, false);
  AddMini(T::ArcaneBlasts, 360.0f, 0.0f, 5, false);
  AddMini(T::VerticalLine, 180.0f, 90.0f, 2, true);
  AddMini(T::HorizontalLine, 180.0f, 0.0f, 2, true);
}

}  // namespace Quorbit
