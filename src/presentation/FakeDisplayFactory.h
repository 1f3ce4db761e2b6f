#pragma once
// The headless display factory: every view it hands out draws nothing, effects and lines are
// dropped, every layer has depth 0 and template loads complete at once with none.
//
// Made with recording on, the factory notes its own calls in Log() and gives each new view a log
// of its own, so a test can check what the simulation asked for.
#include <memory>
#include <string>
#include <vector>

#include "src/presentation/DisplayCallLog.h"
#include "src/presentation/IDisplayFactory.h"

namespace Quorbit {

class FakePombleDisplay;

class FakeDisplayFactory final : public IDisplayFactory {
 public:
  // A factory that does not record starts with the views the thread's last one kept, and hands
  // its own kept views to the thread when it ends (every headless level has a factory of its own).
  FakeDisplayFactory();
  explicit FakeDisplayFactory(bool record);
  ~FakeDisplayFactory() override;

  bool IsHeadless() const override { return true; }
  std::shared_ptr<IObstacleDisplay> CreateObstacleDisplay(const ObjectTemplate& obstacleTemplate) override;
  void ReleaseObstacleDisplay(const std::shared_ptr<IObstacleDisplay>& display) override;
  std::shared_ptr<IPombleDisplay> CreatePombleDisplay() override;
  std::shared_ptr<IPombleDisplay> CreateDozeDisplay() override;
  // A factory that does not record reuses released pomble views, reset, for the next ones.
  void ReleasePombleDisplay(const std::shared_ptr<IPombleDisplay>& display) override;
  std::shared_ptr<IProjectileDisplay> CreateProjectileDisplay() override;
  // A factory that does not record keeps released projectile views, reset, for the next ones.
  void ReleaseProjectileDisplay(std::shared_ptr<IProjectileDisplay> display) override;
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

  // Null unless the factory records.
  const std::shared_ptr<DisplayCallLog>& Log() const { return log_; }

 private:
  template <class... A>
  void Record(const char* name, const A&... args) const {
    if (log_) log_->Add(name, DisplayCallLog::Join(args...));
  }
  std::shared_ptr<DisplayCallLog> NewViewLog() const;
  std::shared_ptr<IPombleDisplay> ReuseReleasedPombleDisplay();

  std::shared_ptr<DisplayCallLog> log_;
  std::vector<std::shared_ptr<IProjectileDisplay>> spareProjectileDisplays_;
  std::vector<std::shared_ptr<FakePombleDisplay>> releasedPombleDisplays_;
};

}  // namespace Quorbit
