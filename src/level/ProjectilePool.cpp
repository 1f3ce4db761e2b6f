#include "src/level/ProjectilePool.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/ThreadShelf.h"
#include "src/level/IBehaviourModel.h"
#include "src/level/Projectile.h"
#include "src/presentation/IDisplayFactory.h"

namespace Quorbit {

namespace {
// What a level's pool had left when the level ended, for the thread's next level: the kept
// projectiles were made new on release and belong to no level.
constexpr std::size_t kKeptProjectiles = 256;
using KeptProjectiles = engine::ThreadShelf<std::vector<std::unique_ptr<Projectile>>, 2>;
}  // namespace

ProjectilePool::ProjectilePool() {
  if (auto kept = KeptProjectiles::Take([](const auto&) { return true; })) free_ = std::move(*kept);
}

ProjectilePool::~ProjectilePool() {
  if (free_.empty()) return;
  if (free_.size() > kKeptProjectiles) free_.resize(kKeptProjectiles);
  KeptProjectiles::Put(std::move(free_));
}

std::unique_ptr<Projectile> ProjectilePool::Acquire(const ProjectileLoadout* loadout) {
  for (std::size_t i = free_.size(); i-- > 0;) {
    if (free_[i]->currentLoadout.get() != loadout) continue;
    std::unique_ptr<Projectile> reused = std::move(free_[i]);
    free_[i] = std::move(free_.back());
    free_.pop_back();
    return reused;
  }
  return std::make_unique<Projectile>();
}

void ProjectilePool::Release(std::unique_ptr<Projectile> projectile, IDisplayFactory* factory) {
  if (!projectile) return;
  Projectile* used = projectile.release();
  // What outlives the reset: the loadout (the pool's key), the behaviours with the models that
  // made them, and the buffers' storage.
  std::shared_ptr<const ProjectileLoadout> loadout = std::move(used->currentLoadout);
  std::vector<std::unique_ptr<MBBehaviour>> behaviours = std::move(used->behaviours);
  std::vector<const IBehaviourModel*> models = std::move(used->behaviourModels_);
  std::vector<std::unique_ptr<MBBehaviour>> spare = std::move(used->spare_);
  std::vector<const IBehaviourModel*> spareModels = std::move(used->spareModels_);
  std::vector<LevelEntity*> hitBuffer = std::move(used->hitBuffer_);
  std::vector<LevelEntity*> preHitBuffer = std::move(used->preHitBuffer_);
  if (factory != nullptr && used->display) factory->ReleaseProjectileDisplay(std::move(used->display));
  std::destroy_at(used);
  // Let go of everything the last use held now, when it leaves play, as a freed one would.
  for (std::size_t i = 0; i < behaviours.size(); ++i) behaviours[i] = models[i]->RebuildBehaviour(std::move(behaviours[i]));
  Projectile* fresh = std::construct_at(used);
  projectile.reset(fresh);
  fresh->currentLoadout = std::move(loadout);
  fresh->behaviours = std::move(behaviours);
  fresh->behaviourModels_ = std::move(models);
  spare.clear();
  spareModels.clear();
  fresh->spare_ = std::move(spare);
  fresh->spareModels_ = std::move(spareModels);
  hitBuffer.clear();
  fresh->hitBuffer_ = std::move(hitBuffer);
  preHitBuffer.clear();
  fresh->preHitBuffer_ = std::move(preHitBuffer);
  free_.push_back(std::move(projectile));
}

}  // namespace Quorbit
