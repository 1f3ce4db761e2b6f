#pragma once
// A pomble's circle read inline: the grid's paired query asks it of every pomble it meets.
#include "src/foundation/ICollidable.h"
#include "src/level/LevelEntity.h"
#include "src/level/Pomble.h"
#include "src/presentation/RedereRpriteLoader.h"

namespace Quorbit {

inline float Pomble::CollisionRadius() const {
  return RedereRpriteLoader::GetScale(currentPombleType) * 30.0f * levelScale;
}

inline CollisionProbe Pomble::ProbeDirect() const {
  CollisionProbe probe;
  probe.canCollide = Pomble::CanCollide();
  if (!probe.canCollide) return probe;
  probe.radius = CollisionRadius();
  probe.id = ID();
  probe.position = Pomble::Position();
  return probe;
}

// What ICollidable::Probe answers for a level entity, a pomble's without the virtual call.
struct LevelEntityProbe {
  CollisionProbe operator()(const LevelEntity* entity) const {
    return entity->IsPomble() ? static_cast<const Pomble*>(entity)->ProbeDirect() : entity->Probe();
  }
};

}  // namespace Quorbit
