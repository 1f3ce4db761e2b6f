#pragma once
// What the powerup classes share: the base with the handler and running index, effects and
// sounds in the powerups' one form, projectiles made, named and fired, the pombles of the grid,
// and the lightning line. Every random draw of a powerup uses the level's generator.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "src/level/BehaviourModel.h"
#include "src/level/IPowerUp.h"
#include "src/level/PowerUpHandler.h"
#include "src/level/Projectile.h"
#include "src/presentation/ObjectTemplate.h"
#include "src/presentation/Sound.h"

namespace Quorbit {

class Level;
class LevelEntity;
class Pomble;

// The handler and index every powerup keeps, and the Expire they all share.
class PowerUpBase : public IPowerUp {
 public:
  PowerUpHandler* handler = nullptr;
  std::int32_t index = 0;

  void Init(PowerUpHandler* owner, std::int32_t runningIndex) override {
    handler = owner;
    index = runningIndex;
  }
  void UpdateDisplay() override {}
  void Expire() override {
    if (handler != nullptr) handler->ExpirePowerUp(this);
  }

 protected:
  Level& GetLevel() const { return *handler->GetLevel(); }
};

namespace PowerUpSupport {

// The unit vector (0, 1) turned counter-clockwise by the angle: rot(0) is up, rot(90) left.
engine::Vector2 Rot(float degrees);
// The effect on the Back layer, rotation 0, within the effect limit; nothing for no template.
void ShowEffect(Level& level, const ObjectTemplate& effect, engine::Vector2 position, float duration);
void PlaySound(Sound::Fx id, float volume);
// The level's projectile at the point (z 0), not fired yet; none without a loadout.
Projectile* Make(Level& level, const std::shared_ptr<const ProjectileLoadout>& loadout, engine::Vector2 position,
                 Entity* parent = nullptr, std::int32_t projectileIndex = 0);
// The pombles among the grid's tracked items, in the grid's order.
std::vector<Pomble*> GridPombles(Level& level);
// The text of the running index (source names end in it).
std::string Name(const char* prefix, std::int32_t number);

// Names every model of class M in the loadout (derived classes too) on the projectile.
template <class M>
void NameModels(Entity& projectile, const ProjectileLoadout* loadout, const std::string& name) {
  if (loadout == nullptr) return;
  for (const auto& m : loadout->models)
    if (const M* model = ModelAs<M>(m.get())) projectile.SetSourceName(model->from, name);
}
// Names every model of class M inside the loadout of each model of class Outer (a spawning
// model): the projectiles it spawns take the names from this one.
template <class Outer, class M>
void NameNestedModels(Entity& projectile, const ProjectileLoadout* loadout, const std::string& name) {
  if (loadout == nullptr) return;
  for (const auto& m : loadout->models)
    if (const Outer* outer = ModelAs<Outer>(m.get())) NameModels<M>(projectile, outer->projectileLoadout.get(), name);
}

// A lightning line from a to b; started and not awaited. A failed load draws nothing.
void DrawLightning(Level& level, engine::Vector2 a, engine::Vector2 b);

}  // namespace PowerUpSupport

}  // namespace Quorbit
