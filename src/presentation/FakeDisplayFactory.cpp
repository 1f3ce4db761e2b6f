#include "src/presentation/FakeDisplayFactory.h"

#include "src/presentation/FakeDisplays.h"

#include <memory>

namespace Quorbit {

namespace {
const char* TemplateText(const ObjectTemplate& t) { return t ? "template" : "none"; }
}  // namespace

FakeDisplayFactory::FakeDisplayFactory(bool record) {
  if (record) log_ = std::make_shared<DisplayCallLog>();
}

std::shared_ptr<DisplayCallLog> FakeDisplayFactory::NewViewLog() const {
  return log_ ? std::make_shared<DisplayCallLog>() : nullptr;
}

std::shared_ptr<IObstacleDisplay> FakeDisplayFactory::CreateObstacleDisplay(const ObjectTemplate& obstacleTemplate) {
  Record("CreateObstacleDisplay", TemplateText(obstacleTemplate));
  return std::make_shared<FakeObstacleDisplay>(NewViewLog());
}

void FakeDisplayFactory::ReleaseObstacleDisplay(const std::shared_ptr<IObstacleDisplay>&) {
  Record("ReleaseObstacleDisplay");
}

std::shared_ptr<IPombleDisplay> FakeDisplayFactory::CreatePombleDisplay() {
  Record("CreatePombleDisplay");
  return std::make_shared<FakePombleDisplay>(NewViewLog());
}

std::shared_ptr<IPombleDisplay> FakeDisplayFactory::CreateDozeDisplay() {
  Record("CreateDozeDisplay");
  return std::make_shared<FakePombleDisplay>(NewViewLog());
}

void FakeDisplayFactory::ReleasePombleDisplay(const std::shared_ptr<IPombleDisplay>&) {
  Record("ReleasePombleDisplay");
}

std::shared_ptr<IProjectileDisplay> FakeDisplayFactory::CreateProjectileDisplay() {
  Record("CreateProjectileDisplay");
  if (!spareProjectileDisplays_.empty()) {
    std::shared_ptr<IProjectileDisplay> reused = std::move(spareProjectileDisplays_.back());
    spareProjectileDisplays_.pop_back();
    return reused;
  }
  return std::make_shared<FakeProjectileDisplay>(NewViewLog());
}

void FakeDisplayFactory::ReleaseProjectileDisplay(std::shared_ptr<IProjectileDisplay> display) {
  // A view someone else still holds, or one of another factory, is only let go; a recording
  // factory's views each keep their own log.
  if (log_ || !display || display.use_count() != 1) return;
  auto* fake = dynamic_cast<FakeProjectileDisplay*>(display.get());
  if (fake == nullptr) return;
  std::destroy_at(fake);
  FakeProjectileDisplay* fresh = std::construct_at(fake, nullptr);
  // The same ownership, pointing at the new view.
  spareProjectileDisplays_.push_back(std::shared_ptr<IProjectileDisplay>(std::move(display), fresh));
}

std::shared_ptr<IPowerupDisplay> FakeDisplayFactory::CreatePowerup(const ObjectTemplate& powerupTemplate) {
  // A view also for a missing template: the headless run has nothing to show either way.
  Record("CreatePowerup", TemplateText(powerupTemplate));
  return std::make_shared<FakePowerupDisplay>(NewViewLog());
}

void FakeDisplayFactory::CreateEffect(const ObjectTemplate& effect, engine::Vector2 position, float depth,
                                      float rotation, float overrideDuration, bool ignoreLimiter) {
  Record("CreateEffect", TemplateText(effect), position, depth, rotation, overrideDuration, ignoreLimiter);
}

void FakeDisplayFactory::CreatePopEffect(const std::string& address, PombleType type, engine::Vector2 position,
                                         float depth, float rotation, float overrideDuration, bool ignoreLimiter) {
  Record("CreatePopEffect", address, type, position, depth, rotation, overrideDuration, ignoreLimiter);
}

void FakeDisplayFactory::CreatePopEffect(const ObjectTemplate& effect, PombleType type, engine::Vector2 position,
                                         float depth, float rotation, float overrideDuration, bool ignoreLimiter) {
  Record("CreatePopEffect", TemplateText(effect), type, position, depth, rotation, overrideDuration, ignoreLimiter);
}

void FakeDisplayFactory::CreateDamageEffect(engine::Vector2 position, std::int32_t damage, bool fullDamage) {
  Record("CreateDamageEffect", position, damage, fullDamage);
}

engine::Ref<Line> FakeDisplayFactory::GetNewLine(float duration, const ObjectTemplate& lineTemplate) {
  Record("GetNewLine", duration, TemplateText(lineTemplate));
  return nullptr;
}

float FakeDisplayFactory::GetLayerDepth(DisplayLayer) const { return 0.0f; }

engine::Task<ObjectTemplate> FakeDisplayFactory::LoadPrefabAsync(const std::string& address) {
  Record("LoadPrefabAsync", address);
  return engine::Task<ObjectTemplate>::FromResult(ObjectTemplate{});
}

}  // namespace Quorbit
