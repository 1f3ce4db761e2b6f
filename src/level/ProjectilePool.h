#pragma once
// The projectiles a level has finished with, kept for the next projectile of the same loadout so a
// spawn in steady play allocates nothing: the projectile, its behaviours (made by that loadout's
// models) and its buffers are reused.
//
// A released projectile is made new again at once: every field as constructed, its behaviours
// rebuilt by their models, its view handed back to the display factory. It is reachable from
// nothing but the pool until Acquire hands it out for its next Init. The simulation never sees
// which projectile was reused, only its address, which no step orders anything by.
//
// When its level ends, what the pool holds is kept by the thread for the next level's pool.
#include <memory>
#include <vector>

namespace Quorbit {

class IDisplayFactory;
class Projectile;
struct ProjectileLoadout;

class ProjectilePool {
 public:
  ProjectilePool();
  ~ProjectilePool();
  ProjectilePool(const ProjectilePool&) = delete;
  ProjectilePool& operator=(const ProjectilePool&) = delete;

  // A projectile as new, to be initialised with `loadout`: a released one of that loadout when
  // there is one, else a new one.
  std::unique_ptr<Projectile> Acquire(const ProjectileLoadout* loadout);
  // Takes a projectile out of play for good; its view goes back to `factory` (when given).
  void Release(std::unique_ptr<Projectile> projectile, IDisplayFactory* factory);
  std::size_t Size() const { return free_.size(); }
  void Clear() { free_.clear(); }

 private:
  std::vector<std::unique_ptr<Projectile>> free_;
};

}  // namespace Quorbit
