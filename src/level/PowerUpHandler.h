#pragma once
// The level's powerup runner: loads a type's asset (once per run, cached for every level), builds
// the type's powerup through PowerUpRegistry, starts it, and steps every running powerup once per
// simulation step, after the projectiles, until it expires.
//
// Activations waiting for their asset are counted, so the round waits for every one of them, not
// only the last to start. A handler dropped while an activation waits (its level gone or rebuilt)
// lets that activation end as canceled without building anything.
//
// The asset cache and the path table are static and shared by every handler of the run; the
// cache is never cleared in play (ResetForTests empties it). Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Ordered.h"
#include "engine/math/Vector2.h"
#include "src/level/IPowerUp.h"
#include "src/level/PowerUp.h"
#include "src/model/PowerUpType.h"

namespace Quorbit {

class Entity;
class Level;

class PowerUpHandler {
 public:
  // Where a type's asset comes from; by default the engine's assets, with the projectile loadout
  // read through LoadoutData's loader. Replaceable for tests.
  using Source = std::function<engine::Task<std::shared_ptr<const PowerUp>>(PowerUpType, const std::string& address)>;

  explicit PowerUpHandler(Level* owner);
  ~PowerUpHandler();
  PowerUpHandler(const PowerUpHandler&) = delete;
  PowerUpHandler& operator=(const PowerUpHandler&) = delete;

  Level* GetLevel() const { return level; }

  // Completes once the powerup has been built, started and queued, or nothing was built for a
  // type without a class. Fails when the type has no asset or its asset is empty; canceled when
  // the handler went away while the asset loaded. A cached type runs to the end inside this call.
  engine::Task<> ActivePowerUp(engine::Vector2 position, PowerUpType type);
  void Process(float deltaTime);
  // A powerup running or queued, or an activation still loading.
  bool ArePowerupsActive() const;
  // Each shot names its powerups from 0 again.
  void StartShot() { index = 0; }
  // Queues the powerup for removal at the next Process; a second call changes nothing.
  void ExpirePowerUp(IPowerUp* powerUp);
  // Drops the queued powerups (without Expire) and expires the running ones; activations still
  // loading are not affected and join later.
  void ClearPowerups();

  // Keeps an entity that projectiles may name as their parent (a flyer's body) for as long as the
  // handler lives, so it outlives the powerup that made it.
  void KeepEntity(std::shared_ptr<Entity> entity) { keptEntities.push_back(std::move(entity)); }

  const std::vector<std::unique_ptr<IPowerUp>>& ActivePowerUps() const { return activePowerUps; }
  const std::vector<std::unique_ptr<IPowerUp>>& PowerUpsToAdd() const { return powerUpsToAdd; }
  std::int32_t Index() const { return index; }
  std::int32_t PendingActivations() const { return pendingActivations; }

  // ---- the asset cache (static) ----
  // Type to address ("Data/PowerUps/<Type>.asset"), in the order PreLoad walks it. None,
  // SupplyCrate, PerishingPotions and Alchemy have no entry.
  static const engine::OrderedMap<PowerUpType, std::string>& PowerUps();
  // The cached asset (an empty one included), else loads and caches it.
  static engine::Task<std::shared_ptr<const PowerUp>> GetPowerUp(PowerUpType type);
  // Fails for a type without an address; an asset that reads as nothing answers none.
  static engine::Task<std::shared_ptr<const PowerUp>> LoadPowerUp(PowerUpType type);
  // Every type of the path table, one load at a time; the first failure ends the walk.
  static engine::Task<> PreLoad();
  static bool IsCached(PowerUpType type);
  // Puts an asset in the cache directly (tools and tests that build assets in memory).
  static void StoreInCache(PowerUpType type, std::shared_ptr<const PowerUp> asset);
  static void SetSource(Source source);
  // Empties the cache and goes back to the default source.
  static void ResetForTests();

 private:
  void Build(engine::Vector2 position, PowerUpType type, const PowerUp& asset);

  Level* level = nullptr;
  std::vector<std::unique_ptr<IPowerUp>> activePowerUps;
  std::vector<IPowerUp*> powerUpsToRemove;
  std::vector<std::unique_ptr<IPowerUp>> powerUpsToAdd;
  std::int32_t index = 0;
  std::int32_t pendingActivations = 0;
  std::vector<std::shared_ptr<Entity>> keptEntities;
  // Expires with the handler: activations resuming after a load check it first.
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace Quorbit
