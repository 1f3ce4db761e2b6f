// The damage behaviours that act on the struck target or on a circle: on a hit, when fired and
// on expiry.
#include "src/behaviours/damage/DamageBehaviours.h"

#include "engine/core/ScratchList.h"
#include "src/behaviours/TargetRules.h"
#include "src/foundation/RandomExtensions.h"
#include "src/level/Entity.h"
#include "src/level/Level.h"
#include "src/level/LevelEntity.h"
#include "src/level/Pomble.h"
#include "src/presentation/Sound.h"

namespace Quorbit {

namespace {
constexpr float IMMUNITY_EFFECT_SECONDS = 0.1f;

// The area members' shared walk: targetable and visible targets of the copied area answer, immune
// ones met with the immune sound (when asked for) and skipped. The copy is lent and kept by the
// thread: a pooled projectile's rebuilt behaviour has no buffer of its own to keep, and a damage
// that sets off another area walk gets a list of its own.
template <class M>
void DamageArea(Level& level, Entity& projectile, const M& model, engine::Vector2 centre, const LevelEntity* leaveOut,
                bool ceramicBonus, bool immuneSound) {
  engine::ScratchList<LevelEntity*> targets;
  TargetRules::QueryArea(level, centre, model.radius, *targets);
  for (LevelEntity* target : *targets) {
    if (leaveOut != nullptr && target->ID() == leaveOut->ID()) continue;
    if (!TargetRules::Targetable(*target) || !TargetRules::Visible(projectile, *target, level)) continue;
    if (!TargetRules::NotImmune(*target, model.damageType)) {
      if (immuneSound) Sound::PlayImmuneSound(model.damageType);
      continue;
    }
    std::int32_t amount = model.damage;
    if constexpr (requires { &M::extraCeramicDamage; }) {
      if (ceramicBonus) amount = TargetRules::WithCeramicBonus(*target, model.damage, model.extraCeramicDamage);
    }
    TargetRules::DealDamage(projectile, *target, amount, false, model.stopRegrow, model.from);
  }
}
}  // namespace

void DamagePombleOnHit::OnHitEntity(LevelEntity* target, bool movementOnly) {
  if (model == nullptr || movementOnly || target == nullptr) return;
  if (!TargetRules::Active(*target) || !TargetRules::Targetable(*target) ||
      !TargetRules::Visible(*entity, *target, *level)) {
    return;
  }
  if (!TargetRules::NotImmune(*target, model->damageType)) {
    ShowImmunity(*target);
    return;
  }
  const std::int32_t amount = TargetRules::WithCeramicBonus(*target, model->damage, model->extraCeramicDamage);
  TargetRules::DealDamage(*entity, *target, amount, model->instaKill, model->stopRegrow, model->from);
}

void DamagePombleOnHit::ShowImmunity(LevelEntity& target) {
  Sound::PlayImmuneSound(model->damageType);
  const char* address = nullptr;
  if (model->damageType == DamageType::SHARP) {
    address = "LeadBounce";
  } else if (model->damageType == DamageType::MAGIC) {
    if (auto* pomble = dynamic_cast<Pomble*>(&target)) address = pomble->regrow ? "MagicImmunityRegrow" : "MagicImmunity";
  }
  IDisplayFactory* factory = level->DisplayFactory();
  if (address == nullptr || factory == nullptr) return;
  factory->CreatePopEffect(address, target.GetPombleType(), target.Position(),
                           factory->GetLayerDepth(DisplayLayer::Back), 0.0f, IMMUNITY_EFFECT_SECONDS, false);
}

void DamageAoeOnHit::OnHitEntity(LevelEntity* target, bool movementOnly) {
  if (model == nullptr || movementOnly) return;
  // The struck entity itself is left out: a shot that should hurt it carries a hit damage too.
  const engine::Vector2 centre = target != nullptr ? target->Position() : entity->Position();
  DamageArea(*level, *entity, *model, centre, target, false, false);
}

void DamageAoeOnSpawn::Fire(engine::Vector2, engine::Vector2 targetPos, LevelEntity*) {
  if (model == nullptr) return;
  DamageArea(*level, *entity, *model, targetPos, nullptr, true, true);
}

void DamageAoeOnExpire::Expire() {
  if (model == nullptr) return;
  DamageArea(*level, *entity, *model, entity->Position(), nullptr, true, true);
}

void VineAttackOverTime::Fire(engine::Vector2, engine::Vector2, LevelEntity*) { vineTimer = 0.0f; }

void VineAttackOverTime::Process(float deltaTime) {
  if (model == nullptr) return;
  vineTimer += deltaTime;
  if (!(vineTimer > model->vineTimer)) return;
  vineTimer = 0.0f;
  candidates_.clear();
  for (LevelEntity* e : level->CollisionGrid().All()) {
    if (!TargetRules::Targetable(*e)) continue;
    const PombleType type = e->GetPombleType();
    if (type == PombleType::Doze || type == PombleType::Vez || type == PombleType::Vuvi) continue;
    candidates_.push_back(e);
  }
  if (candidates_.empty()) return;
  const std::int32_t pick =
      RandomExtensions::Range(level->RNG(), 0, static_cast<std::int32_t>(candidates_.size()));
  TargetRules::DealDamage(*entity, *candidates_[static_cast<std::size_t>(pick)], VINE_DAMAGE, false, false,
                          model->from);
}

}  // namespace Quorbit
