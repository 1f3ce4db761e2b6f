#pragma once
// Timed effects (pops, hits, explosions) drawn from object templates and pooled per template, so a
// burst of pops reuses objects instead of creating and destroying them. The pool refuses new
// effects while too many run, so a burst cannot flood the scene.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "src/model/PombleType.h"
#include "src/presentation/ObjectTemplate.h"

namespace engine {
class FieldReader;
class FieldWriter;
class Transform;
}  // namespace engine

namespace Quorbit {

class Effect : public engine::Behaviour {
 public:
  // Seconds the effect stays visible, set on the template; 0 or less: the template sets none.
  float duration = 0.0f;

  // A positive override serves only when the template sets no duration, and only for this use:
  // a pooled effect does not keep an override it got once.
  void Init(const ObjectTemplate& group, float overrideDuration);
  // False once the time is up (the object is hidden then).
  bool Process(float deltaTime);

  const ObjectTemplate& effectGroup() const { return effectGroup_; }
  float currentDuration() const { return currentDuration_; }
  float activeDuration() const { return activeDuration_; }

  void ReadFields(engine::FieldReader& in) override;
  void WriteFields(engine::FieldWriter& out) const override;

 private:
  ObjectTemplate effectGroup_;
  float currentDuration_ = 0.0f;
  float activeDuration_ = 0.0f;
};

class EffectHandler {
 public:
  // Above this many running effects, requests without ignoreLimiter are refused.
  static constexpr std::size_t kEffectLimit = 200;

  static engine::Color GetPopColour(PombleType type);

  Effect* CreateEffect(const ObjectTemplate& effectTemplate, engine::Vector2 position, float depth, float rotation,
                       float overrideDuration, engine::Transform* parent, bool ignoreLimiter);
  // The same, with the direct "PopDebris" children tinted in the pomble's colour.
  Effect* CreatePopEffect(const ObjectTemplate& effectTemplate, PombleType type, engine::Vector2 position, float depth,
                          float rotation, float overrideDuration, engine::Transform* parent, bool ignoreLimiter);
  void Process(float deltaTime);
  void ReturnEffect(Effect* effect);
  // Every running effect goes back to its pool, as it is.
  void ClearEffects();

  std::size_t ActiveCount() const { return activeEffects_.size(); }
  std::size_t IdleCount(const ObjectTemplate& effectTemplate) const;

 private:
  std::vector<engine::Ref<Effect>> activeEffects_;
  // Keyed by the template's instance id: templates are compared by identity.
  std::unordered_map<std::int32_t, std::vector<engine::Ref<Effect>>> inactiveEffects_;
};

}  // namespace Quorbit
