#include "src/level/Projectile.h"

namespace Quorbit {

void Projectile::Fire(engine::Vector2 direction, engine::Vector2, LevelEntity*) {
  SetVelocity(direction);
  if (display) display->SetDirection(Velocity().normalized());
}

engine::Vector2 Projectile::GetEjectPoint(const std::string& key) {
  return display ? display->GetEjectMarker(key) : Position();
}

}  // namespace Quorbit
