/*
 * Builds a projectile's look from templates and passes triggers and directions on to it. Init
 * discards the previous look, places the asset under this display, mounts the optional weapon,
 * then wraps the body animator and a matching face animator and collects the eject markers by
 * name. The other calls work on what Init found, so before Init, or with an empty asset, triggers
 * and directions do nothing and marker lookups give the display's own position.
 */
#include "src/presentation/display/ProjectileDisplay.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/Transform.h"
#include "src/foundation/FindUtil.h"

namespace Quorbit {

namespace {

// Position, rotation and scale are reset after instantiation, so the copy sits exactly on its
// parent whatever offset the template was saved with.
engine::GameObject* PlaceUnder(const ObjectTemplate& source, engine::Transform* parent) {
  engine::GameObject* object = engine::Instantiate(source.Get(), parent);
  if (object == nullptr) return nullptr;
  object->transform()->SetLocalPosition(engine::Vector3(0, 0, 0));
  object->transform()->SetLocalRotation(engine::Quaternion::identity());
  object->transform()->SetLocalScale(engine::Vector3(1, 1, 1));
  return object;
}

// Replaces each occurrence, not just the last: "BlueBody" becomes "BlueFace" and "BodyBody"
// becomes "FaceFace". The search resumes 4 characters on, past the word just written.
std::string BodyToFace(std::string name) {
  for (std::size_t at = name.find("Body"); at != std::string::npos; at = name.find("Body", at + 4))
    name.replace(at, 4, "Face");
  return name;
}

// The size test must come first: for a shorter string the unsigned subtraction would wrap to a
// huge offset and compare would throw.
bool EndsWith(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

void ProjectileDisplay::Init(const ObjectTemplate& asset, float radius, const ObjectTemplate& weapon,
                             const std::string& weaponParentName) {
  radius_ = radius;
  SetRotation(engine::Quaternion::identity());
  // The wrappers and markers refer to parts of the old look, so they are dropped together with it.
  // An early return below then leaves an empty display instead of one driving objects about to be
  // freed.
  animator_.reset();
  faceAnimator_.reset();
  ejectMarkers.clear();
  DestroyChildren();
  if (!asset) return;

  engine::GameObject* instance = PlaceUnder(asset, transform());
  if (instance == nullptr) return;
  if (weapon) {
    engine::Transform* mount = FindUtil::Child(instance->transform(), weaponParentName);
    PlaceUnder(weapon, mount);
  }
  // The search starts at the new instance, not at this display, because the old look may stay
  // attached until the end of the frame.
  engine::Animator* body = instance->GetComponentInChildren<engine::Animator>();
  // Returning here also skips the marker search, so GetEjectMarker falls back to the display's
  // position for such an asset.
  if (body == nullptr) return;  // no animator: triggers and directions go nowhere
  animator_.emplace(body);
  const std::string& bodyName = body->gameObject()->name();
  if (EndsWith(bodyName, "Body")) {
    engine::Transform* face = FindUtil::FindTopLevelChild(body->transform(), BodyToFace(bodyName));
    // The search starts at the body itself; only a descendant counts as its face.
    if (face != nullptr && face != body->transform())
      if (auto* faceAnimator = face->GetComponent<engine::Animator>()) faceAnimator_.emplace(faceAnimator);
  }
  // Markers are keyed by full object name; if two share a name, the one found last is kept.
  for (engine::Transform* marker : FindUtil::FindAllStartsWith(instance->transform(), "EjectMarker", false))
    ejectMarkers[marker->gameObject()->name()] = marker;
}

void ProjectileDisplay::TriggerAnimation(const std::string& name) {
  if (animator_) animator_->SetTrigger(name);
  if (faceAnimator_) faceAnimator_->SetTrigger(name);
}

void ProjectileDisplay::SetDirection(engine::Vector2 direction) {
  for (auto* wrapper : {&animator_, &faceAnimator_}) {
    if (!*wrapper) continue;
    (*wrapper)->SetFloat("DirectionX", direction.x);
    (*wrapper)->SetFloat("DirectionY", direction.y);
  }
}

engine::Vector2 ProjectileDisplay::GetEjectMarker(const std::string& key) const {
  auto it = ejectMarkers.find(key);
  // The reference is tested as well as the key, since a marker's object can be gone while its
  // entry remains in the map.
  if (it != ejectMarkers.end() && it->second) {
    const engine::Vector3 p = it->second->position();
    return engine::Vector2(p.x, p.y);
  }
  return Position();
}

void ProjectileDisplay::DestroyChildren() {
  engine::Transform* own = transform();
  // Counting upwards relies on Destroy being deferred: if children left the list at once, the
  // indices would shift and every second child would be skipped.
  for (int i = 0; i < own->childCount(); ++i) engine::Destroy(own->GetChild(i)->gameObject());
}

}  // namespace Quorbit
