#pragma once
// What the level holds of a scene's display factory: a non-owning handle over the factory
// component, which belongs to the level's root and goes with it. Once it is gone, the level's
// calls are safe: views come back none, effects and lines are not made, depths are the last ones
// read and template loads give none.
#include <array>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "src/presentation/IDisplayFactory.h"

namespace Quorbit {

class DisplayFactoryHandle final : public IDisplayFactory {
 public:
  // `factory` is the factory's component; it must implement IDisplayFactory.
  explicit DisplayFactoryHandle(engine::Component* factory);

  bool Alive() const { return Target() != nullptr; }
  // The factory while it exists, else none.
  IDisplayFactory* Target() const;

  bool IsHeadless() const override { return headless_; }
  std::shared_ptr<IObstacleDisplay> CreateObstacleDisplay(const ObjectTemplate& obstacleTemplate) override;
  void ReleaseObstacleDisplay(const std::shared_ptr<IObstacleDisplay>& display) override;
  std::shared_ptr<IPombleDisplay> CreatePombleDisplay() override;
  std::shared_ptr<IPombleDisplay> CreateDozeDisplay() override;
  void ReleasePombleDisplay(const std::shared_ptr<IPombleDisplay>& display) override;
  std::shared_ptr<IProjectileDisplay> CreateProjectileDisplay() override;
  std::shared_ptr<IPowerupDisplay> CreatePowerup(const ObjectTemplate& powerupTemplate) override;
  void CreateEffect(const ObjectTemplate& effect, engine::Vector2 position, float depth, float rotation,
                    float overrideDuration, bool ignoreLimiter) override;
  void CreatePopEffect(const std::string& address, PombleType type, engine::Vector2 position, float depth,
                       float rotation, float overrideDuration, bool ignoreLimiter) override;
  void CreatePopEffect(const ObjectTemplate& effect, PombleType type, engine::Vector2 position, float depth,
                       float rotation, float overrideDuration, bool ignoreLimiter) override;
  void CreateDamageEffect(engine::Vector2 position, std::int32_t damage, bool fullDamage) override;
  engine::Ref<Line> GetNewLine(float duration, const ObjectTemplate& lineTemplate) override;
  float GetLayerDepth(DisplayLayer layer) const override;
  engine::Task<ObjectTemplate> LoadPrefabAsync(const std::string& address) override;

 private:
  engine::Ref<engine::Component> ref_;
  bool headless_ = false;
  // By layer value, read when the handle is made and refreshed on every read while the factory exists.
  mutable std::array<float, 5> depths_{};
};

}  // namespace Quorbit
