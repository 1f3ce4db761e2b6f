#pragma once
// The scene display factory: hands the level its views, plays pooled effects and lines, maps
// drawing layers to depths and loads object templates by address (one load per address, kept
// until the factory goes). It lives on the "DisplayFactory" template under the level's root and
// is destroyed with it; the handles it gives out then read as gone.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/AsyncOperationHandle.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/scene/Behaviour.h"
#include "src/presentation/IDisplayFactory.h"
#include "src/presentation/display/EffectHandler.h"
#include "src/presentation/display/LineHandler.h"

namespace engine {
class FieldReader;
class FieldWriter;
class ObjectRemap;
class Transform;
}  // namespace engine

namespace Quorbit {

class DisplayFactory : public engine::Behaviour, public IDisplayFactory {
 public:
  DisplayFactory() = default;
  DisplayFactory(const DisplayFactory& other);
  ~DisplayFactory() override;

  // Configured on the factory's template.
  ObjectTemplate popPrefab;
  ObjectTemplate pomblePrefab;
  ObjectTemplate dozePrefab;
  engine::Ref<engine::Transform> obstacleContainer, pombleContainer, projectileContainer, effectContainer,
      powerupContainer, lineContainer;
  float behindPombleDepth = 0.0f, pombleDepth = 0.0f, frontDepth = 0.0f, middleDepth = 0.0f, backDepth = 0.0f;

  bool IsHeadless() const override { return false; }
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
  // Shows nothing: no caller draws damage numbers.
  void CreateDamageEffect(engine::Vector2 position, std::int32_t damage, bool fullDamage) override;
  engine::Ref<Line> GetNewLine(float duration, const ObjectTemplate& lineTemplate) override;
  float GetLayerDepth(DisplayLayer layer) const override;
  // Concurrent requests for one address share one load. Null once the factory is gone.
  engine::Task<ObjectTemplate> LoadPrefabAsync(const std::string& address) override;

  EffectHandler& effects() { return effectHandler_; }
  LineHandler& lines() { return lineHandler_; }
  std::size_t CachedPombleViews() const { return pombleDisplayCache_.size(); }
  std::size_t CachedTemplates() const { return prefabCache_.size(); }

  void ReadFields(engine::FieldReader& in) override;
  void WriteFields(engine::FieldWriter& out) const override;
  void RemapReferences(const engine::ObjectRemap& map) override;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void Teardown();
  engine::GameObject* Place(const ObjectTemplate& source, const engine::Ref<engine::Transform>& parent);

  EffectHandler effectHandler_;
  LineHandler lineHandler_;
  std::vector<std::shared_ptr<IPombleDisplay>> pombleDisplayCache_;
  std::unordered_map<std::string, engine::AsyncOperationHandle<engine::GameObject>> prefabCache_;
  // Awaiters of loads still running; they get none when the factory goes first.
  std::vector<engine::TaskCompletionSource<ObjectTemplate>> waiting_;
  // Expires when the factory goes, so late continuations leave it alone.
  std::shared_ptr<char> lifetime_ = std::make_shared<char>();
  bool tornDown_ = false;
};

}  // namespace Quorbit
