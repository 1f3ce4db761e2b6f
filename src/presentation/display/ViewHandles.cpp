/*
 * Forwards the simulation's calls to a scene view for as long as that view exists. Each forwarding
 * call looks the view up again through Target, which gives null once the component is gone or when
 * it lacks the requested interface. Values that can be read back are also cached in the handle:
 * setters store them, and getters refresh them from a live view before answering. The derived
 * handles add the calls of their own view kind on the same pattern.
 */
#include "src/presentation/display/ViewHandles.h"

namespace Quorbit {

// Seeds the cache at once, so a view that dies before its first getter call still answers
// sensibly: one created at depth 2 and then destroyed keeps reporting 2, not the member default 0.
ViewHandle::ViewHandle(engine::Component* view) : ref_(view) {
  if (auto* d = Target<IDisplay>()) {
    active_ = d->Active();
    position_ = d->Position();
    rotation_ = d->Rotation();
    depth_ = d->Depth();
  }
}

// The getters are const yet write the cache, which is why the cached fields are mutable. A live
// view has the last word, so changes made to it directly are picked up here.
bool ViewHandle::Active() const {
  if (auto* d = Target<IDisplay>()) active_ = d->Active();
  return active_;
}
// The value is stored before the view is looked up, and also when there is none. After the view is
// gone, SetActive(true) followed by Active() therefore gives true.
void ViewHandle::SetActive(bool value) {
  active_ = value;
  if (auto* d = Target<IDisplay>()) d->SetActive(value);
}
engine::Vector2 ViewHandle::Position() const {
  if (auto* d = Target<IDisplay>()) position_ = d->Position();
  return position_;
}
// With a live view the stored value lasts only until the next Position() call, which replaces it
// with what the view reports.
void ViewHandle::SetPosition(engine::Vector2 value) {
  position_ = value;
  if (auto* d = Target<IDisplay>()) d->SetPosition(value);
}
// Scale has no getter on the handle, so nothing is cached and a call without a view leaves no
// trace.
void ViewHandle::SetScale(float value) {
  if (auto* d = Target<IDisplay>()) d->SetScale(value);
}
engine::Quaternion ViewHandle::Rotation() const {
  if (auto* d = Target<IDisplay>()) rotation_ = d->Rotation();
  return rotation_;
}
void ViewHandle::SetRotation(const engine::Quaternion& value) {
  rotation_ = value;
  if (auto* d = Target<IDisplay>()) d->SetRotation(value);
}
float ViewHandle::Depth() const {
  if (auto* d = Target<IDisplay>()) depth_ = d->Depth();
  return depth_;
}
void ViewHandle::SetDepth(float value) {
  depth_ = value;
  if (auto* d = Target<IDisplay>()) d->SetDepth(value);
}
// Only the view is told to go; the handle keeps its cache and may still be called afterwards.
void ViewHandle::Destroy() {
  if (auto* d = Target<IDisplay>()) d->Destroy();
}
void ViewHandle::SetTrigger(const std::string& name) {
  if (auto* d = Target<IDisplay>()) d->SetTrigger(name);
}

// Target asks for the narrower interface here, so a live component that is not an IObstacleDisplay
// is left alone.
void ObstacleViewHandle::SetFireActive(bool active) {
  if (auto* v = Target<IObstacleDisplay>()) v->SetFireActive(active);
}
void ObstacleViewHandle::SetSprite(ObstacleType type) {
  if (auto* v = Target<IObstacleDisplay>()) v->SetSprite(type);
}
void ObstacleViewHandle::SetDamageState(std::int32_t damagePercent) {
  if (auto* v = Target<IObstacleDisplay>()) v->SetDamageState(damagePercent);
}

void ProjectileViewHandle::Init(const ObjectTemplate& asset, float radius, const ObjectTemplate& weapon,
                                const std::string& weaponParentName) {
  if (auto* v = Target<IProjectileDisplay>()) v->Init(asset, radius, weapon, weaponParentName);
}
void ProjectileViewHandle::TriggerAnimation(const std::string& name) {
  if (auto* v = Target<IProjectileDisplay>()) v->TriggerAnimation(name);
}
void ProjectileViewHandle::SetDirection(engine::Vector2 direction) {
  if (auto* v = Target<IProjectileDisplay>()) v->SetDirection(direction);
}
engine::Vector2 ProjectileViewHandle::GetEjectMarker(const std::string& key) const {
  if (auto* v = Target<IProjectileDisplay>()) return v->GetEjectMarker(key);
  // Marker positions are not cached. Without a projectile view the answer is Position(), which for
  // a vanished view is the last position seen or set.
  return Position();
}

// The base constructor has already set the reference, so Target works here. The doze flag is read
// this once and never refreshed, so IsDoze() keeps its answer after the view is gone; the radius
// is refreshed like the base's values.
PombleViewHandle::PombleViewHandle(engine::Component* view) : ViewHandle(view) {
  if (auto* v = Target<IPombleDisplay>()) {
    doze_ = v->IsDoze();
    radius_ = v->Radius();
  }
}
float PombleViewHandle::Radius() const {
  if (auto* v = Target<IPombleDisplay>()) radius_ = v->Radius();
  return radius_;
}
void PombleViewHandle::SetRadius(float value) {
  radius_ = value;
  if (auto* v = Target<IPombleDisplay>()) v->SetRadius(value);
}

// The remaining setters forward one to one.
#define QUORBIT_FORWARD(method, params, args) \
  void PombleViewHandle::method params {      \
    if (auto* v = Target<IPombleDisplay>()) v->method args; \
  }
// Parameters and arguments are passed in their own parentheses so that their commas don't split
// the macro's arguments: SetCamoActive ends up calling v->SetCamoActive(active, immediate). None
// of these values is cached, so a call without a view is lost.
QUORBIT_FORWARD(SetPowerUpActive, (bool active), (active))
QUORBIT_FORWARD(SetPowerUpIcon, (PowerUpType type), (type))
QUORBIT_FORWARD(SetMiniPowerUpActive, (bool active), (active))
QUORBIT_FORWARD(SetMiniPowerUpIcon, (PowerUpType type), (type))
QUORBIT_FORWARD(SetDamageBuffActive, (bool active), (active))
QUORBIT_FORWARD(SetHexActive, (bool active), (active))
QUORBIT_FORWARD(SetFireActive, (bool active), (active))
QUORBIT_FORWARD(SetStunActive, (bool active), (active))
QUORBIT_FORWARD(SetShieldActive, (bool active), (active))
QUORBIT_FORWARD(SetCamoActive, (bool active, bool immediate), (active, immediate))
QUORBIT_FORWARD(SetIceActive, (bool active, bool immediate), (active, immediate))
QUORBIT_FORWARD(SetIceV2Active, (bool active), (active))
QUORBIT_FORWARD(SetGlueActive, (bool active, bool isV2, bool regrow), (active, isV2, regrow))
QUORBIT_FORWARD(SetSprite,
                (IDisplayFactory * factory, PombleType type, bool regrow, bool fortified, bool camo, bool shielded,
                 std::int32_t damageStage),
                (factory, type, regrow, fortified, camo, shielded, damageStage))
#undef QUORBIT_FORWARD

}  // namespace Quorbit
