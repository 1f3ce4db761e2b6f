/*
 * Plays timed effects and reuses their objects. CreateEffect takes an idle object of the requested
 * template or instantiates one, places it, restarts its clock through Init and adds it to the
 * active list. Process advances that list and passes finished effects to ReturnEffect, which files
 * them under the instance id of the template they remember from Init. Both lists hold engine
 * references, which read as null once an object is destroyed elsewhere, so they are checked before
 * use.
 */
#include "src/presentation/display/EffectHandler.h"

#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/FieldWriter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/Transform.h"
#include "src/foundation/GameObjectExtensions.h"

namespace Quorbit {

void Effect::Init(const ObjectTemplate& group, float overrideDuration) {
  effectGroup_ = group;
  GameObjectExtensions::SetActiveIfNotAlready(gameObject(), true);
  // The template's own duration wins: 2 with an override of 1.5 runs 2 seconds, and 0 with 1.5
  // runs 1.5. With neither set the time is 0, and the first Process call ends the effect.
  activeDuration_ = (overrideDuration > 0.0f && duration <= 0.0f) ? overrideDuration : duration;
  currentDuration_ = 0.0f;
}

bool Effect::Process(float deltaTime) {
  currentDuration_ += deltaTime;
  if (activeDuration_ <= currentDuration_) {
    GameObjectExtensions::SetActiveIfNotAlready(gameObject(), false);
    return false;
  }
  return true;
}

void Effect::ReadFields(engine::FieldReader& in) {
  engine::Behaviour::ReadFields(in);
  in.Read("duration", duration);
}

void Effect::WriteFields(engine::FieldWriter& out) const {
  engine::Behaviour::WriteFields(out);
  out.Write("duration", duration);
}

engine::Color EffectHandler::GetPopColour(PombleType type) {
  switch (type) {
    case PombleType::Ceramic: return {0.8f, 0.5f, 0.1f, 1.0f};
    case PombleType::Rainbow: return {1.0f, 1.0f, 1.0f, 1.0f};
    case PombleType::Zebra: return {0.9f, 0.9f, 0.9f, 1.0f};
    case PombleType::Lead: return {0.65f, 0.65f, 0.65f, 1.0f};
    case PombleType::Purple: return {0.5f, 0.0f, 1.0f, 1.0f};
    case PombleType::Black: return {0.1f, 0.1f, 0.1f, 1.0f};
    case PombleType::White: return {1.0f, 1.0f, 0.9f, 1.0f};
    case PombleType::Pink: return {1.0f, 0.35f, 0.5f, 1.0f};
    case PombleType::Yellow: return {1.0f, 1.0f, 0.0f, 1.0f};
    case PombleType::Green: return {0.5f, 1.0f, 0.1f, 1.0f};
    case PombleType::Blue: return {0.3f, 0.6f, 1.0f, 1.0f};
    case PombleType::Red:
    case PombleType::Pombletonium: return {1.0f, 0.0f, 0.0f, 1.0f};
    case PombleType::Golden: return {1.0f, 0.75f, 0.1f, 1.0f};
    case PombleType::Powerup: return {0.0f, 1.0f, 1.0f, 1.0f};
    // A type without a case of its own gets plain white, the same as Rainbow.
    default: return {1.0f, 1.0f, 1.0f, 1.0f};
  }
}

Effect* EffectHandler::CreateEffect(const ObjectTemplate& effectTemplate, engine::Vector2 position, float depth,
                                    float rotation, float overrideDuration, engine::Transform* parent,
                                    bool ignoreLimiter) {
  engine::GameObject* source = effectTemplate.Get();
  if (source == nullptr) return nullptr;
  // The test comes before the new effect is added: with 200 active another is still accepted, and
  // from 201 on requests are refused. Destroyed effects count until the next Process drops them.
  if (!ignoreLimiter && activeEffects_.size() > kEffectLimit) return nullptr;

  auto& idle = inactiveEffects_[source->GetInstanceID()];
  Effect* effect = nullptr;
  // An idle object destroyed from outside (its container went) is skipped, not reused.
  while (effect == nullptr && !idle.empty()) {
    effect = idle.back().Get();
    idle.pop_back();
  }
  engine::GameObject* object = effect != nullptr ? effect->gameObject() : engine::Instantiate(source);
  if (object == nullptr) return nullptr;
  // An instance whose template has no Effect gets one with duration 0, so its running time then
  // comes from the override alone.
  if (effect == nullptr) effect = GameObjectExtensions::GetComponentOrAdd<Effect>(object);

  engine::Transform* t = object->transform();
  // A pooled object may still sit under the container of its last use. The parent is set before
  // the position because that position is local to it.
  if (t->parent() != parent) t->SetParent(parent, false);
  t->SetLocalPosition(engine::Vector3(position.x, position.y, depth));
  t->SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, rotation));
  effect->Init(effectTemplate, overrideDuration);
  activeEffects_.emplace_back(effect);
  return effect;
}

Effect* EffectHandler::CreatePopEffect(const ObjectTemplate& effectTemplate, PombleType type, engine::Vector2 position,
                                       float depth, float rotation, float overrideDuration, engine::Transform* parent,
                                       bool ignoreLimiter) {
  Effect* effect = CreateEffect(effectTemplate, position, depth, rotation, overrideDuration, parent, ignoreLimiter);
  if (effect == nullptr) return nullptr;
  // Tinted on every use, since a pooled object still has the colour of its last pop: one used for
  // Red may now serve Blue.
  const engine::Color colour = GetPopColour(type);
  engine::Transform* root = effect->transform();
  for (int i = 0; i < root->childCount(); ++i) {
    engine::Transform* child = root->GetChild(i);
    if (child->gameObject()->name() != "PopDebris") continue;
    if (auto* sprite = child->GetComponent<engine::SpriteRenderer>()) sprite->SetColor(colour);
  }
  return effect;
}

// Survivors move down to the write index, which never passes the read index. With A, B and C
// active and B finished, A stays, C moves to slot 1 and the list shrinks to 2.
void EffectHandler::Process(float deltaTime) {
  std::size_t write = 0;
  // Compacting in place keeps the order of the survivors without shifting on every removal.
  for (std::size_t read = 0; read < activeEffects_.size(); ++read) {
    Effect* effect = activeEffects_[read].Get();
    if (effect == nullptr) continue;  // destroyed from outside: nothing to pool
    bool keep = true;
    try {
      keep = effect->Process(deltaTime);
    } catch (const std::exception& e) {
      engine::Debug::LogException(e, effect);
      // An effect that throws leaves the active list, so it cannot throw again every frame, and
      // the rest still get their tick.
      keep = false;
    }
    if (keep) {
      if (write != read) activeEffects_[write] = std::move(activeEffects_[read]);
      ++write;
    } else {
      ReturnEffect(effect);
    }
  }
  activeEffects_.resize(write);
}

// Leaves the active list alone: Process and ClearEffects drop the entry themselves. An effect
// returned while it stays listed there could be handed out again while still running.
void EffectHandler::ReturnEffect(Effect* effect) {
  if (effect == nullptr) return;
  engine::GameObject* group = effect->effectGroup().Get();
  // A template already released keys nothing that could be asked for again.
  if (group == nullptr) return;
  inactiveEffects_[group->GetInstanceID()].emplace_back(effect);
}

void EffectHandler::ClearEffects() {
  for (auto& ref : activeEffects_) ReturnEffect(ref.Get());
  activeEffects_.clear();
}

std::size_t EffectHandler::IdleCount(const ObjectTemplate& effectTemplate) const {
  if (!effectTemplate) return 0;
  // Uses find, not the index operator, so that asking about an unknown template adds no empty
  // pool. The count includes idle objects destroyed elsewhere until CreateEffect pops them.
  auto it = inactiveEffects_.find(effectTemplate->GetInstanceID());
  return it == inactiveEffects_.end() ? 0 : it->second.size();
}

}  // namespace Quorbit
