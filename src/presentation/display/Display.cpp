/*
 * Applies position, depth, scale, rotation and active state to a scene object through a cache.
 * Each of these setters first makes sure the cache is filled, returns if the value is unchanged,
 * and otherwise updates the cache and then the object. Getters read the cache alone, so a change
 * made directly on the transform goes unseen until Awake takes the values again.
 */
#include "src/presentation/display/Display.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/Transform.h"
#include "src/foundation/GameObjectExtensions.h"

namespace Quorbit {

// A copy (Instantiate) belongs to another object: it takes its cache from its own transform.
Display::Display(const Display& other) : IDisplay(), engine::Behaviour(other) {}

void Display::Awake() {
  // Clearing the flag forces a fresh read, replacing values cached before the object woke.
  cached_ = false;
  EnsureCached();
}

void Display::EnsureCached() {
  if (cached_ || gameObject() == nullptr) return;
  cached_ = true;
  cachedTransform_ = transform();
  cachedActive_ = gameObject()->activeSelf();
  // One local position is split into x, y and depth; SetPosition and SetDepth each write their own
  // part together with the cached other part, so neither disturbs it.
  const engine::Vector3 p = cachedTransform_->localPosition();
  cachedPos_ = engine::Vector2(p.x, p.y);
  cachedDepth_ = p.z;
  cachedRotation_ = cachedTransform_->localRotation();
  cachedScale_ = cachedTransform_->localScale().x;
}

void Display::SetActive(bool value) {
  EnsureCached();
  if (value == cachedActive_) return;
  cachedActive_ = value;
  GameObjectExtensions::SetActiveIfNotAlready(gameObject(), value);
}

void Display::SetPosition(engine::Vector2 value) {
  EnsureCached();
  if (value == cachedPos_) return;  // approximate: a rounding error is no move
  cachedPos_ = value;
  cachedTransform_->SetLocalPosition(engine::Vector3(value.x, value.y, cachedDepth_));
}

void Display::SetScale(float value) {
  EnsureCached();
  if (value == cachedScale_) return;
  cachedScale_ = value;
  cachedTransform_->SetLocalScale(engine::Vector3(value, value, 1.0f));
}

void Display::SetRotation(const engine::Quaternion& value) {
  EnsureCached();
  if (value == cachedRotation_) return;
  cachedRotation_ = value;
  cachedTransform_->SetLocalRotation(value);
}

void Display::SetDepth(float value) {
  EnsureCached();
  if (value == cachedDepth_) return;
  cachedDepth_ = value;
  cachedTransform_->SetLocalPosition(engine::Vector3(cachedPos_.x, cachedPos_.y, value));
}

void Display::Destroy() {
  if (gameObject() != nullptr) engine::Destroy(gameObject());
}

void Display::SetTrigger(const std::string& name) {
  if (gameObject() == nullptr) return;
  // The animator may sit on a child of the root; without one the trigger is ignored.
  if (auto* animator = gameObject()->GetComponentInChildren<engine::Animator>()) animator->SetTrigger(name);
}

}  // namespace Quorbit
