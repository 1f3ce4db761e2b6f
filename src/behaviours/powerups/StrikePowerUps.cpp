/*
 * Runs three timed powerups, each split into an Activate that sets up the aim and the clock and a
 * Process that advances the clock, releases projectiles and calls Expire when the work is done.
 * Activate has to come first, because Process reads the targets, position and timers it fills.
 * Projectiles are made through PowerUpSupport::Make, have their damage models named with the
 * powerup's index, and are then fired; a null from Make skips the shot but not the bookkeeping.
 * Random choices draw from the level's generator, so the order of the draws is part of the
 * outcome.
 */
#include "src/behaviours/powerups/StrikePowerUps.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "src/behaviours/damage/DamageBehaviours.h"
#include "src/behaviours/spawning/SpawningBehaviours.h"
#include "src/foundation/LinqExtensions.h"
#include "src/foundation/RandomExtensions.h"
#include "src/level/Level.h"
#include "src/level/Pomble.h"

namespace Quorbit {

namespace {
constexpr float kHalfWidth = 600.0f;
}  // namespace

// ---- BallisticMissiles ----

void BallisticMissiles::Activate(engine::Vector2 position) {
  startinPosition = position;
  availableTargets.clear();
  for (Pomble* p : PowerUpSupport::GridPombles(GetLevel())) {
    // Black and zebra pombles shrug off explosions.
    const PombleType type = p->GetPombleType();
    if (type != PombleType::Black && type != PombleType::Zebra) availableTargets.push_back(p);
  }
  // The clock starts full, so the first Process call launches a missile instead of waiting out
  // shotTimer.
  startingShotTimer = shotTimer;
}

// Launches at most one missile per call and keeps the remainder: with shotTimer 0.2 and a first
// step of 0.05 the clock reads 0.25, fires and drops to 0.05.
void BallisticMissiles::Process(float deltaTime) {
  startingShotTimer += deltaTime;
  if (shotTimer <= startingShotTimer) {
    startingShotTimer -= shotTimer;
    const auto count = static_cast<std::int32_t>(availableTargets.size());
    const std::int32_t i = RandomExtensions::Range(GetLevel().RNG(), 0, count);
    // An empty target list gives a count of 0, which this test rejects, so nothing is indexed.
    if (i >= 0 && i < count) {
      LevelEntity* target = availableTargets[static_cast<std::size_t>(i)];
      // Removal is what keeps the targets distinct. The pointer is copied out first because erase
      // shifts the later elements.
      availableTargets.erase(availableTargets.begin() + i);
      FireAt(*target);
    }
    missileCount -= 1.0f;
  }
  if (missileCount <= 0.0f || availableTargets.empty()) Expire();
}

void BallisticMissiles::FireAt(LevelEntity& target) {
  Projectile* p = PowerUpSupport::Make(GetLevel(), projectileLoadout, startinPosition);
  if (p == nullptr) return;
  PowerUpSupport::NameModels<DamagePombleOnHitModel>(
      *p, projectileLoadout.get(), PowerUpSupport::Name("BallisticMissile_Powerup_Contact_", index));
  PowerUpSupport::NameModels<DamageAoeOnHitModel>(*p, projectileLoadout.get(),
                                                  PowerUpSupport::Name("BallisticMissile_Powerup_AOE_", index));
  p->Fire(engine::Vector2(0.0f, 1.0f), target.Position(), &target);
}

// ---- PopAndAwe ----

void PopAndAwe::Activate(engine::Vector2) {
  currentCount = 0;
  startingShotTimer = startDelay;
  const std::int32_t quarters = 4;
  // A negative mortarCount counts as 0, which leaves the list empty, so the first Process call
  // expires the powerup.
  targets.assign(static_cast<std::size_t>(std::max(mortarCount, 0) * quarters), engine::Vector2(0.0f, 0.0f));

  Level& level = GetLevel();
  const std::vector<Pomble*> pombles = PowerUpSupport::GridPombles(level);
  // Sign of x and y of each quarter: top-left, top-right, bottom-left, bottom-right. A pomble on
  // an axis belongs to every quarter it touches.
  const std::array<std::pair<float, float>, 4> signs{{{-1.0f, 1.0f}, {1.0f, 1.0f}, {-1.0f, -1.0f}, {1.0f, -1.0f}}};
  std::array<std::vector<Pomble*>, 4> lists;
  for (std::size_t k = 0; k < signs.size(); ++k) {
    std::vector<std::pair<float, Pomble*>> keyed;
    for (Pomble* p : pombles) {
      const engine::Vector2 at = p->Position();
      if (at.x * signs[k].first >= 0.0f && at.y * signs[k].second >= 0.0f) {
        // Sorting by these random keys shuffles the quarter. A pomble that lies in two quarters
        // gets a separate key in each.
        keyed.emplace_back(RandomExtensions::NextFloat(level.RNG()), p);
      }
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : keyed) lists[k].push_back(entry.second);
  }
  for (std::int32_t i = 0; i < mortarCount; ++i) {
    for (std::size_t k = 0; k < signs.size(); ++k) {
      engine::Vector2 point;
      if (static_cast<std::size_t>(i) < lists[k].size()) {
        // The position is copied, so the shell falls where the pomble stood at activation even if
        // it has moved on.
        point = lists[k][static_cast<std::size_t>(i)]->Position();
      } else {
        const float u = RandomExtensions::NextFloat(level.RNG());
        const float v = RandomExtensions::NextFloat(level.RNG());
        // A quarter with too few pombles is filled up with random points: u = 0.5 and v = 0.25 in
        // the top-left quarter give (-300, 150).
        point = engine::Vector2(u * kHalfWidth * signs[k].first, v * kHalfWidth * signs[k].second);
      }
      // Each round owns four consecutive slots, one per quarter: i = 1 and k = 2 write slot 6.
      targets[static_cast<std::size_t>(i) * 4 + k] = point;
    }
  }
  // Without this shuffle the shells would fall in a fixed rotation of the quarters.
  LinqExtensions::ShuffleInPlace(targets, level.RNG());
}

void PopAndAwe::Process(float deltaTime) {
  startingShotTimer -= deltaTime;
  if (startingShotTimer <= 0.0f && static_cast<std::size_t>(currentCount) < targets.size()) {
    // Adding instead of assigning carries the overshoot: a clock at -0.02 with shotTimer 0.1
    // restarts at 0.08.
    startingShotTimer += shotTimer;
    Drop(targets[static_cast<std::size_t>(currentCount)]);
    ++currentCount;
  }
  if (static_cast<std::size_t>(currentCount) >= targets.size()) Expire();
}

void PopAndAwe::Drop(engine::Vector2 point) {
  Projectile* p = PowerUpSupport::Make(GetLevel(), projectileLoadout, point);
  if (p == nullptr) return;
  const std::string name = PowerUpSupport::Name("PopAndAwe_Powerup_AOE_", index);
  PowerUpSupport::NameNestedModels<SpawnProjectileOnExpireModel, DamageAoeOnSpawnModel>(*p, projectileLoadout.get(),
                                                                                        name);
  PowerUpSupport::NameNestedModels<SpawnProjectileOnExpireModel, ShockwaveDamageModel>(*p, projectileLoadout.get(),
                                                                                       name);
  p->Fire(engine::Vector2(0.0f, 0.0f), point, nullptr);
}

// ---- TheAntiPomble ----

void TheAntiPomble::Activate(engine::Vector2 position) {
  startingTimer = 0.0f;
  startingPosition = engine::Vector3(position.x, position.y, 0.0f);
  PowerUpSupport::ShowEffect(GetLevel(), effect, position, 0.5f);
  PowerUpSupport::PlaySound(Sound::Fx::AntiRedereRequence, 0.6f);
}

void TheAntiPomble::Process(float deltaTime) {
  startingTimer += deltaTime;
  // A delayTimer of 0 lets the blast go off on the first call.
  if (delayTimer > startingTimer) return;
  const engine::Vector2 at(startingPosition.x, startingPosition.y);
  if (Projectile* p = PowerUpSupport::Make(GetLevel(), projectileLoadout, at)) {
    PowerUpSupport::NameModels<DamagePombleOnHitModel>(*p, projectileLoadout.get(),
                                                       PowerUpSupport::Name("TheAntiPomble_Powerup_AOE_", index));
    p->Fire(engine::Vector2(0.0f, 0.0f), at, nullptr);
  }
  Expire();
}

}  // namespace Quorbit
