/*
 * Passes each setter's value on to one part of the scene object. The setters run FindParts first,
 * so they also work before Awake, and a part that was not found turns its setter into a no-op.
 */
#include "src/presentation/display/ObstacleDisplay.h"

#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "src/foundation/FindUtil.h"
#include "src/foundation/GameObjectExtensions.h"
#include "src/presentation/display/ObstacleSpriteLoader.h"

namespace Quorbit {

void ObstacleDisplay::Awake() {
  Display::Awake();
  FindParts();
}

void ObstacleDisplay::FindParts() {
  if (found_) return;
  // Set whatever the search finds, so a missing part is not looked for again on later calls.
  found_ = true;
  image_ = FindUtil::Child<engine::SpriteRenderer>(this, "Image");
  fireImage_ = FindUtil::Child<engine::SpriteRenderer>(this, "FireEffect");
  damageAnimator_ = GetComponent<engine::Animator>();
}

void ObstacleDisplay::SetFireActive(bool active) {
  FindParts();
  if (auto* fire = fireImage_.Get()) GameObjectExtensions::SetActiveIfNotAlready(fire->gameObject(), active);
}

void ObstacleDisplay::SetSprite(ObstacleType type) {
  FindParts();
  // GetSprite gives null for a type without a loaded sprite, and that null is passed on as well.
  if (auto* body = image_.Get()) body->SetSprite(ObstacleSpriteLoader::GetSprite(type));
}

void ObstacleDisplay::SetDamageState(std::int32_t damagePercent) {
  FindParts();
  if (auto* animator = damageAnimator_.Get()) animator->SetInteger("Damage", damagePercent);
}

}  // namespace Quorbit
