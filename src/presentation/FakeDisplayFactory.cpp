#include "src/presentation/FakeDisplayFactory.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/ThreadShelf.h"
#include "src/presentation/FakeDisplays.h"

namespace Quorbit {

namespace {
// Tells only whether a template was given, not which one.
const char* TemplateText(const ObjectTemplate& t) { return t ? "template" : "none"; }

using KeptProjectileDisplays = engine::ThreadShelf<std::vector<std::shared_ptr<IProjectileDisplay>>, 2>;
using KeptPombleDisplays = engine::ThreadShelf<std::vector<std::shared_ptr<FakePombleDisplay>>, 2>;
}  // namespace

FakeDisplayFactory::FakeDisplayFactory() : FakeDisplayFactory(false) {}

// A recording factory takes nothing from the shelves: the views there belong to the mode without
// logs and would record nothing.
FakeDisplayFactory::FakeDisplayFactory(bool record) {
  if (record) {
    log_ = std::make_shared<DisplayCallLog>();
    return;
  }
  if (auto kept = KeptProjectileDisplays::Take([](const auto&) { return true; }))
    spareProjectileDisplays_ = std::move(*kept);
  if (auto kept = KeptPombleDisplays::Take([](const auto&) { return true; }))
    releasedPombleDisplays_ = std::move(*kept);
}

// Projectile spares need no filter, since the release accepted only views it held alone. For a
// recording factory both lists are empty, so nothing is shelved.
FakeDisplayFactory::~FakeDisplayFactory() {
  if (!spareProjectileDisplays_.empty()) KeptProjectileDisplays::Put(std::move(spareProjectileDisplays_));
  // Only the views nothing else holds any more are kept.
  std::erase_if(releasedPombleDisplays_, [](const auto& d) { return d.use_count() != 1; });
  if (!releasedPombleDisplays_.empty()) KeptPombleDisplays::Put(std::move(releasedPombleDisplays_));
}

// Null without recording, which is also what rebuilt views get.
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
  if (std::shared_ptr<IPombleDisplay> reused = ReuseReleasedPombleDisplay()) return reused;
  return std::make_shared<FakePombleDisplay>(NewViewLog());
}

// Draws on the same released views as CreatePombleDisplay, so a view released from one use may
// return in the other.
std::shared_ptr<IPombleDisplay> FakeDisplayFactory::CreateDozeDisplay() {
  Record("CreateDozeDisplay");
  if (std::shared_ptr<IPombleDisplay> reused = ReuseReleasedPombleDisplay()) return reused;
  return std::make_shared<FakePombleDisplay>(NewViewLog());
}

void FakeDisplayFactory::ReleasePombleDisplay(const std::shared_ptr<IPombleDisplay>& display) {
  Record("ReleasePombleDisplay");
  if (log_) return;
  // The caller lets go of its hold after this call: the view is reset only when it is reused,
  // and only when nothing else holds it by then.
  if (auto fake = std::dynamic_pointer_cast<FakePombleDisplay>(display)) releasedPombleDisplays_.push_back(std::move(fake));
}

// Takes views from the back and drops those still held elsewhere until one is free; null tells the
// caller to make a new one.
std::shared_ptr<IPombleDisplay> FakeDisplayFactory::ReuseReleasedPombleDisplay() {
  while (!releasedPombleDisplays_.empty()) {
    std::shared_ptr<FakePombleDisplay> released = std::move(releasedPombleDisplays_.back());
    releasedPombleDisplays_.pop_back();
    // The view was moved out of the list, so a count of 1 means this local is the only owner.
    if (released.use_count() != 1) continue;  // still held elsewhere: only let go
    FakePombleDisplay* used = released.get();
    // Rebuilding in place saves an allocation and brings back the constructor's state. The owner
    // later destroys whatever lies at this address, so a new view must stand there before the
    // pointer is let go.
    std::destroy_at(used);
    FakePombleDisplay* fresh = std::construct_at(used, nullptr);
    // Shares the existing ownership but points at the new view through its interface.
    return std::shared_ptr<IPombleDisplay>(std::move(released), fresh);
  }
  return nullptr;
}

// Spares were already rebuilt on release, so they go out as they are, the last one in first.
std::shared_ptr<IProjectileDisplay> FakeDisplayFactory::CreateProjectileDisplay() {
  Record("CreateProjectileDisplay");
  if (!spareProjectileDisplays_.empty()) {
    std::shared_ptr<IProjectileDisplay> reused = std::move(spareProjectileDisplays_.back());
    spareProjectileDisplays_.pop_back();
    return reused;
  }
  return std::make_shared<FakeProjectileDisplay>(NewViewLog());
}

// The caller must move its pointer in: a copy left behind makes the count 2, and the view is then
// not kept for reuse.
void FakeDisplayFactory::ReleaseProjectileDisplay(std::shared_ptr<IProjectileDisplay> display) {
  // A view someone else still holds, or one of another factory, is only let go; a recording
  // factory's views each keep their own log.
  if (log_ || !display || display.use_count() != 1) return;
  auto* fake = dynamic_cast<FakeProjectileDisplay*>(display.get());
  if (fake == nullptr) return;
  // Rebuilt now and not at the next creation, so whatever the old view held is released straight
  // away.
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

// Records the address itself, whereas the overload taking a template records only whether there
// was one.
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

// There is no line to draw on, so callers must cope with null.
engine::Ref<Line> FakeDisplayFactory::GetNewLine(float duration, const ObjectTemplate& lineTemplate) {
  Record("GetNewLine", duration, TemplateText(lineTemplate));
  return nullptr;
}

float FakeDisplayFactory::GetLayerDepth(DisplayLayer) const { return 0.0f; }

// No load starts: the task is made directly from an empty template, whatever the address.
engine::Task<ObjectTemplate> FakeDisplayFactory::LoadPrefabAsync(const std::string& address) {
  Record("LoadPrefabAsync", address);
  return engine::Task<ObjectTemplate>::FromResult(ObjectTemplate{});
}

}  // namespace Quorbit
