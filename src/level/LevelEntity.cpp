/*
 * Changes an entity's active flag and home position, telling its level, if it has one, through
 * MarkDirty.
 */
#include "src/level/LevelEntity.h"

#include "engine/math/Mathf.h"
#include "src/level/Level.h"
#include "src/presentation/IDisplay.h"

namespace Quorbit {

bool LevelEntity::CanCollide() const { return active && Position().y > -800.0f; }

void LevelEntity::SetActive(bool value) {
  IDisplay* view = Display();
  active = value;
  if (view != nullptr) view->SetActive(value);
  if (level != nullptr) level->MarkDirty();
}

void LevelEntity::SetHomePosition(engine::Vector2 value) {
  // Compared before the store below, since the old position is needed to measure the move.
  if ((value - localPosition).sqrMagnitude() > engine::Mathf::Epsilon && level != nullptr) level->MarkDirty();
  localPosition = value;
}

}  // namespace Quorbit
