/*
 * Passes the level's display requests on to the scene's factory, which Target() looks up anew for
 * each call, so no raw pointer is kept between calls. When the lookup fails, calls with a result
 * return null or an empty template, and the release, effect and damage calls do nothing. Two kinds
 * of answer outlive the factory because they are copied: the headless flag, read once in the
 * constructor, and the layer depths, filled there and refreshed by later reads.
 */
#include "src/presentation/display/DisplayFactoryHandle.h"

namespace Quorbit {

namespace {
// Index i must hold the layer whose numeric value is i: the constructor stores depths by this
// index, while GetLayerDepth finds its slot from the enum value. In another order, a depth read
// after the factory has gone would belong to a different layer.
constexpr std::array<DisplayLayer, 5> kLayers = {DisplayLayer::Pomble, DisplayLayer::Front, DisplayLayer::Middle,
                                                 DisplayLayer::Back, DisplayLayer::BehindPomble};
}  // namespace

DisplayFactoryHandle::DisplayFactoryHandle(engine::Component* factory) : ref_(factory) {
  // If the lookup fails already here, the handle still works as one whose factory is gone: not
  // headless, with every stored depth 0.
  if (IDisplayFactory* f = Target()) {
    headless_ = f->IsHeadless();
    for (std::size_t i = 0; i < kLayers.size(); ++i) depths_[i] = f->GetLayerDepth(kLayers[i]);
  }
}

IDisplayFactory* DisplayFactoryHandle::Target() const {
  // The cast goes sideways from the component to the interface, so a component that does not
  // implement it gives null and is treated like a destroyed one.
  return ref_ ? dynamic_cast<IDisplayFactory*>(ref_.Get()) : nullptr;
}

std::shared_ptr<IObstacleDisplay> DisplayFactoryHandle::CreateObstacleDisplay(const ObjectTemplate& t) {
  IDisplayFactory* f = Target();
  return f ? f->CreateObstacleDisplay(t) : nullptr;
}
void DisplayFactoryHandle::ReleaseObstacleDisplay(const std::shared_ptr<IObstacleDisplay>& display) {
  if (IDisplayFactory* f = Target()) f->ReleaseObstacleDisplay(display);
}
std::shared_ptr<IPombleDisplay> DisplayFactoryHandle::CreatePombleDisplay() {
  IDisplayFactory* f = Target();
  return f ? f->CreatePombleDisplay() : nullptr;
}
std::shared_ptr<IPombleDisplay> DisplayFactoryHandle::CreateDozeDisplay() {
  IDisplayFactory* f = Target();
  return f ? f->CreateDozeDisplay() : nullptr;
}
void DisplayFactoryHandle::ReleasePombleDisplay(const std::shared_ptr<IPombleDisplay>& display) {
  if (IDisplayFactory* f = Target()) f->ReleasePombleDisplay(display);
}
std::shared_ptr<IProjectileDisplay> DisplayFactoryHandle::CreateProjectileDisplay() {
  IDisplayFactory* f = Target();
  return f ? f->CreateProjectileDisplay() : nullptr;
}
std::shared_ptr<IPowerupDisplay> DisplayFactoryHandle::CreatePowerup(const ObjectTemplate& t) {
  IDisplayFactory* f = Target();
  return f ? f->CreatePowerup(t) : nullptr;
}
void DisplayFactoryHandle::CreateEffect(const ObjectTemplate& effect, engine::Vector2 position, float depth,
                                        float rotation, float overrideDuration, bool ignoreLimiter) {
  if (IDisplayFactory* f = Target()) f->CreateEffect(effect, position, depth, rotation, overrideDuration, ignoreLimiter);
}
void DisplayFactoryHandle::CreatePopEffect(const std::string& address, PombleType type, engine::Vector2 position,
                                           float depth, float rotation, float overrideDuration, bool ignoreLimiter) {
  if (IDisplayFactory* f = Target())
    f->CreatePopEffect(address, type, position, depth, rotation, overrideDuration, ignoreLimiter);
}
void DisplayFactoryHandle::CreatePopEffect(const ObjectTemplate& effect, PombleType type, engine::Vector2 position,
                                           float depth, float rotation, float overrideDuration, bool ignoreLimiter) {
  if (IDisplayFactory* f = Target())
    f->CreatePopEffect(effect, type, position, depth, rotation, overrideDuration, ignoreLimiter);
}
void DisplayFactoryHandle::CreateDamageEffect(engine::Vector2 position, std::int32_t damage, bool fullDamage) {
  if (IDisplayFactory* f = Target()) f->CreateDamageEffect(position, damage, fullDamage);
}
engine::Ref<Line> DisplayFactoryHandle::GetNewLine(float duration, const ObjectTemplate& lineTemplate) {
  IDisplayFactory* f = Target();
  return f ? f->GetNewLine(duration, lineTemplate) : nullptr;
}
float DisplayFactoryHandle::GetLayerDepth(DisplayLayer layer) const {
  const auto v = static_cast<std::int32_t>(layer);
  const std::size_t slot = v >= 1 && v <= 4 ? static_cast<std::size_t>(v) : 0;  // others: the pomble depth
  // The factory gets the layer as passed; the slot serves the stored copy alone. Value 3 uses slot
  // 3, while 0 or 7 uses slot 0.
  if (IDisplayFactory* f = Target()) return depths_[slot] = f->GetLayerDepth(layer);
  return depths_[slot];
}
engine::Task<ObjectTemplate> DisplayFactoryHandle::LoadPrefabAsync(const std::string& address) {
  if (IDisplayFactory* f = Target()) return f->LoadPrefabAsync(address);
  // An already finished task, so a caller awaiting it goes on with an empty template instead of
  // waiting for a load that cannot come.
  return engine::Task<ObjectTemplate>::FromResult(ObjectTemplate());
}

}  // namespace Quorbit
