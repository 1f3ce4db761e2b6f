/*
 * Runs four timed powerups step by step, each with its own countdown. Two fire rotating or
 * wobbling volleys of projectiles from the activation point, while the sweep and the lightning
 * damage entities directly. Damage and projectiles carry a source name ending in the running
 * index. The lightning keeps its chains in parallel lists that Init must size before Activate
 * makes the first leap and Process the others.
 */
#include "src/behaviours/powerups/StormPowerUps.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "src/behaviours/TargetRules.h"
#include "src/behaviours/damage/DamageBehaviours.h"
#include "src/level/Level.h"
#include "src/level/LevelEntity.h"
#include "src/level/PombleProperties.h"

namespace Quorbit {

namespace {
constexpr float kWallX = 600.0f;
const ObjectTemplate kNoPopEffect{};
}  // namespace

// ---- Maelstrom ----

void Maelstrom::Activate(engine::Vector2 position) {
  startingPosition = position;
  startingAngle = 0.0f;
  // The timer starts equal to the interval, but Process asks for more than that, so the first
  // volley comes on the second step.
  startingShotTimer = shotTimer;
  // The effect is given the whole duration, which has to be read here because Process counts that
  // field down.
  PowerUpSupport::ShowEffect(GetLevel(), effect, position, duration);
}

void Maelstrom::Process(float deltaTime) {
  // One volley a step at most; any extra time stays in the timer for later steps.
  if (startingShotTimer > shotTimer) {
    for (float turn : {0.0f, 90.0f, 180.0f, 270.0f}) Fire(PowerUpSupport::Rot(startingAngle + turn));
    startingShotTimer -= shotTimer;
  }
  startingAngle += rotationSpeed * deltaTime;
  startingShotTimer += deltaTime;
  duration -= deltaTime;
  if (duration <= 0.0f) Expire();
}

void Maelstrom::Fire(engine::Vector2 direction) {
  Projectile* p = PowerUpSupport::Make(GetLevel(), projectileLoadout, startingPosition);
  if (p == nullptr) return;
  PowerUpSupport::NameModels<DamagePombleOnHitModel>(*p, projectileLoadout.get(),
                                                     PowerUpSupport::Name("Maelstrom_Powerup_Contact_", index));
  p->Fire(direction, startingPosition, nullptr);
}

// ---- SpikeBallStorm ----

void SpikeBallStorm::Activate(engine::Vector2 position) {
  startingPosition = position;
  startingAngle = 0.0f;
  startingShotTimer = shotTimer;
}

void SpikeBallStorm::Process(float deltaTime) {
  if (startingShotTimer > shotTimer) {
    // PingPong runs between 0 and 2, so the wobble stays within 10 degrees either way. At phase
    // 2.5 it gives 1.5, a wobble of 5, and the volley goes to 50, 140, 230 and 320. The phase
    // rises by 5 a second, so a full swing there and back takes 0.8 seconds.
    const float wobble = (engine::Mathf::PingPong(startingAngle, 2.0f) - 1.0f) * 10.0f;
    for (float a : {45.0f, 135.0f, 225.0f, 315.0f}) Fire(PowerUpSupport::Rot(wobble + a));
    startingShotTimer -= shotTimer;
  }
  duration -= deltaTime;
  startingAngle += 5.0f * deltaTime;
  startingShotTimer += deltaTime;
  if (duration <= 0.0f) Expire();
}

void SpikeBallStorm::Fire(engine::Vector2 direction) {
  Projectile* p = PowerUpSupport::Make(GetLevel(), projectileLoadout, startingPosition);
  if (p == nullptr) return;
  PowerUpSupport::NameModels<DamagePombleOnHitModel>(*p, projectileLoadout.get(),
                                                     PowerUpSupport::Name("SpikeBallStorm_Powerup_Contact_", index));
  p->Fire(direction, startingPosition, nullptr);
}

// ---- DodezIdodidStorm ----

void DodezIdodidStorm::Activate(engine::Vector2) {
  // The activation point is ignored: the lines start at the walls wherever the powerup was used.
  startingX = -kWallX;
  currentDelay = delay;
  PowerUpSupport::ShowEffect(GetLevel(), effect, engine::Vector2(0.0f, 0.0f), 1.0f);
  PowerUpSupport::PlaySound(Sound::Fx::DodezidodidStorm, 1.0f);
}

void DodezIdodidStorm::Process(float deltaTime) {
  // The step that uses up the delay still returns, and the lines first move on the next one.
  if (currentDelay > 0.0f) {
    currentDelay -= deltaTime;
    return;
  }
  const float previous = startingX;
  startingX += swipeSpeed * deltaTime;
  // A copy: the damage below may pop pombles whose powerups query the grid.
  std::vector<LevelEntity*> swept;
  for (LevelEntity* e : GetLevel().CollisionGrid().All()) {
    const float x = e->Position().x;
    // Each line covers the strip it crossed in this step: moving from -600 to -500 takes x above
    // -600 up to -500, and the mirror from 500 to below 600. Counting only the new edge keeps an
    // entity on a boundary out of two successive strips of the same line. One joined test lists an
    // entity at most once per step even where the strips overlap in the middle.
    if ((previous < x && x <= startingX) || (-startingX <= x && x < -previous)) swept.push_back(e);
  }
  const std::string from = PowerUpSupport::Name("DodezIdodidStorm_Powerup_Contact_", index);
  for (LevelEntity* e : swept) {
    std::int32_t amount = damage;
    const PombleType type = e->GetPombleType();
    if (type == PombleType::Ceramic) amount += extraCeramicDamage;
    if (type == PombleType::Doze || type == PombleType::Vez || type == PombleType::Vuvi) amount += extraDozeDamage;
    e->Damage(amount, false, false, false, from, kNoPopEffect);
  }
  if (startingX >= 0.0f) Expire();
}

// ---- LightningStorm ----

std::vector<LevelEntity*> LightningStorm::tempTargetList;

// A negative count is treated as no chains, in which case the storm only counts down its leaps.
void LightningStorm::Init(PowerUpHandler* owner, std::int32_t runningIndex) {
  handler = owner;
  ignoreList.clear();
  const auto chains = static_cast<std::size_t>(std::max(lightningCount, 0));
  previousTargets.assign(chains, engine::Vector2(0.0f, 0.0f));
  validTargets.assign(chains, true);
  index = runningIndex;
}

void LightningStorm::Activate(engine::Vector2 position) {
  for (std::size_t i = 0; i < validTargets.size(); ++i) {
    // All chains start from the same point, but each target joins the ignore list before the next
    // chain picks, so they open on different entities.
    LevelEntity* t = NextTarget(position);
    if (t == nullptr) {
      validTargets[i] = false;
      continue;
    }
    previousTargets[i] = t->Position();
    PowerUpSupport::DrawLightning(GetLevel(), position, t->Position());
    PowerUpSupport::ShowEffect(GetLevel(), effect, t->Position(), 0.5f);
    PowerUpSupport::PlaySound(Sound::Fx::LightningStorm, 1.0f);
    // Position and ID are recorded before the strike, since the damage may pop the target. IDs can
    // still be compared after an entity is gone.
    ignoreList.push_back(t->ID());
    Strike(*t);
  }
  // The opening strikes count as one leap, so a leapCount of 1 ends the storm here.
  if (--leapCount <= 0) Expire();
}

void LightningStorm::Process(float deltaTime) {
  startingShotTimer += deltaTime;
  // Nothing has filled the timer in Activate, so the first leap from a target waits a full
  // interval.
  if (startingShotTimer < shotTimer) return;
  startingShotTimer -= shotTimer;
  for (std::size_t i = 0; i < validTargets.size(); ++i) {
    if (!validTargets[i]) continue;
    LevelEntity* t = NextTarget(previousTargets[i]);
    if (t == nullptr) {
      validTargets[i] = false;
      continue;
    }
    // Drawn before previousTargets is overwritten, because the old entry is the line's starting
    // end.
    PowerUpSupport::DrawLightning(GetLevel(), previousTargets[i], t->Position());
    ignoreList.push_back(t->ID());
    previousTargets[i] = t->Position();
    PowerUpSupport::ShowEffect(GetLevel(), effect, t->Position(), 0.5f);
    Strike(*t);
  }
  if (--leapCount <= 0) Expire();
}

LevelEntity* LightningStorm::NextTarget(engine::Vector2 from) {
  tempTargetList.clear();
  Level& level = GetLevel();
  TargetRules::QueryArea(level, from, maxRadius, tempTargetList);
  std::erase_if(tempTargetList, [this](LevelEntity* e) {
    return !e->IsTargetable() || e->IsHidden() ||
           std::find(ignoreList.begin(), ignoreList.end(), e->ID()) != ignoreList.end();
  });
  // Returns before drawing a number, so an empty query does not advance the level's generator.
  if (tempTargetList.empty()) return nullptr;
  const std::int32_t pick = level.RNG().Next(static_cast<std::int32_t>(tempTargetList.size()));
  // The pointer is copied out, so the next query may clear the shared list while the caller still
  // uses its target.
  return tempTargetList[static_cast<std::size_t>(pick)];
}

// Both callers put the target on the ignore list first, so an immune one uses up the chain's leap
// and is not picked again.
void LightningStorm::Strike(LevelEntity& target) {
  // An immune target takes nothing, but the chain still leaps on from it.
  if (PombleProperties::IsImmuneTo(target.GetPombleType(), damageType)) return;
  target.Damage(damage, false, false, false, PowerUpSupport::Name("LightningStorm_Powerup_Contact_", index),
                kNoPopEffect);
}

}  // namespace Quorbit
