#pragma once
// How the simulation asks for visuals without depending on them. The scene factory draws through
// the engine; the headless one (FakeDisplayFactory) draws nothing, so a level can run with no
// scene. Positions are level units, depths and rotations floats, rotations degrees about z.
//
// Views are shared handles: an entity and its snapshot clone use the same view.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/math/Vector2.h"
#include "src/model/PombleType.h"
#include "src/model/DisplayLayer.h"
#include "src/presentation/IObstacleDisplay.h"
#include "src/presentation/IPombleDisplay.h"
#include "src/presentation/IPowerupDisplay.h"
#include "src/presentation/IProjectileDisplay.h"
#include "src/presentation/ObjectTemplate.h"

namespace Quorbit {

class Line;

class IDisplayFactory {
 public:
  virtual ~IDisplayFactory() = default;

  virtual bool IsHeadless() const = 0;
  virtual std::shared_ptr<IObstacleDisplay> CreateObstacleDisplay(const ObjectTemplate& obstacleTemplate) = 0;
  virtual void ReleaseObstacleDisplay(const std::shared_ptr<IObstacleDisplay>& display) = 0;
  virtual std::shared_ptr<IPombleDisplay> CreatePombleDisplay() = 0;
  virtual std::shared_ptr<IPombleDisplay> CreateDozeDisplay() = 0;
  virtual void ReleasePombleDisplay(const std::shared_ptr<IPombleDisplay>& display) = 0;
  virtual std::shared_ptr<IProjectileDisplay> CreateProjectileDisplay() = 0;
  // The view of a projectile that left play for good (already destroyed); a factory may keep it
  // for a later CreateProjectileDisplay.
  virtual void ReleaseProjectileDisplay(std::shared_ptr<IProjectileDisplay> display) { (void)display; }
  virtual std::shared_ptr<IPowerupDisplay> CreatePowerup(const ObjectTemplate& powerupTemplate) = 0;
  // Plays a pooled copy of the template; nothing for a missing template, or when the effect limit
  // is reached and ignoreLimiter is false.
  virtual void CreateEffect(const ObjectTemplate& effect, engine::Vector2 position, float depth, float rotation,
                            float overrideDuration, bool ignoreLimiter) = 0;
  // Loads the template at the address first, then shows it like the template form (the default
  // pop effect when the address gives none). Starts and returns at once.
  virtual void CreatePopEffect(const std::string& address, PombleType type, engine::Vector2 position, float depth,
                               float rotation, float overrideDuration, bool ignoreLimiter) = 0;
  virtual void CreatePopEffect(const ObjectTemplate& effect, PombleType type, engine::Vector2 position, float depth,
                               float rotation, float overrideDuration, bool ignoreLimiter) = 0;
  virtual void CreateDamageEffect(engine::Vector2 position, std::int32_t damage, bool fullDamage) = 0;
  // A pooled line for the template, or none (callers skip drawing then).
  virtual engine::Ref<Line> GetNewLine(float duration, const ObjectTemplate& lineTemplate) = 0;
  virtual float GetLayerDepth(DisplayLayer layer) const = 0;
  // The template at the address, or none when it cannot be loaded.
  virtual engine::Task<ObjectTemplate> LoadPrefabAsync(const std::string& address) = 0;
};

}  // namespace Quorbit
