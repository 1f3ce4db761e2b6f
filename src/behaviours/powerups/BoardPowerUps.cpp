#include "src/behaviours/powerups/BoardPowerUps.h"

#include <string>

#include "src/behaviours/TargetRules.h"
#include "src/level/Level.h"
#include "src/level/Pomble.h"

namespace Quorbit {

namespace {

const ObjectTemplate kNoPopEffect{};

// The pombles whose circles touch the circle of range around the point, in the grid's cell
// order; every tracked pomble with a negative range. A copy: acting on one may query the grid.
std::vector<Pomble*> PomblesInRange(Level& level, engine::Vector2 position, float range) {
  std::vector<LevelEntity*> entities;
  if (range < 0.0f) {
    entities = level.CollisionGrid().All();
  } else {
    TargetRules::QueryArea(level, position, range, entities);
  }
  std::vector<Pomble*> out;
  for (LevelEntity* e : entities)
    if (auto* p = dynamic_cast<Pomble*>(e)) out.push_back(p);
  return out;
}

bool IsDozeClass(PombleType type) {
  return type == PombleType::Doze || type == PombleType::Vez || type == PombleType::Vuvi;
}

}  // namespace

void Radar::Activate(engine::Vector2 position) {
  PowerUpSupport::ShowEffect(GetLevel(), effect, position, 1.5f);
  for (Pomble* p : PomblesInRange(GetLevel(), position, range)) p->StripCamo();
}

void HeartStopper::Activate(engine::Vector2 position) {
  PowerUpSupport::ShowEffect(GetLevel(), effect, position, 1.0f);
  for (Pomble* p : PomblesInRange(GetLevel(), position, range)) p->StripRegen();
  Expire();
}

void PerishingPotions::Activate(engine::Vector2 position) {
  PowerUpSupport::ShowEffect(GetLevel(), effect, position, 0.5f);
  const std::string from = PowerUpSupport::Name("PerishingPotion_Powerup_AOE_", index);
  for (Pomble* p : PomblesInRange(GetLevel(), position, range)) {
    p->StripFortified();
    const PombleType before = p->GetPombleType();
    if (before == PombleType::Ceramic || before == PombleType::Lead) {
      p->Damage(100, false, false, false, from, kNoPopEffect);
    }
    // Read again: the first blow may have uncovered a doze-class layer.
    if (IsDozeClass(p->GetPombleType())) p->Damage(20, false, false, false, from, kNoPopEffect);
  }
  Expire();
}

void SupplyCrate::Activate(engine::Vector2) {
  PowerUpSupport::ShowEffect(GetLevel(), effect, engine::Vector2(0.0f, 0.0f), 1.5f);
  Expire();
}

void InstaMegas::Activate(engine::Vector2 position) {
  GetLevel().UpgradeTowersToMegas(megaCount);
  PowerUpSupport::ShowEffect(GetLevel(), effect, position, 0.5f);
}

}  // namespace Quorbit
