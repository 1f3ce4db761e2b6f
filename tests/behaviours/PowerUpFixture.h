#pragma once
// A behaviour level with the game's powerup classes registered and in-memory powerup assets whose
// projectiles record how they were fired.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "behaviours/BehaviourFixture.h"
#include "src/behaviours/TargetRules.h"
#include "src/behaviours/damage/DamageBehaviours.h"
#include "src/behaviours/powerups/PowerUpRegistration.h"
#include "src/level/PowerUpHandler.h"
#include "src/level/PowerUpRegistry.h"

namespace Quorbit::behaviourtest {

// One projectile's Fire as a recording behaviour saw it.
struct FiredShot {
  Entity* projectile = nullptr;
  engine::Vector2 position;
  engine::Vector2 direction;
  engine::Vector2 targetPos;
  LevelEntity* target = nullptr;
  Entity* parent = nullptr;
};

class FireRecorderModel;
class FireRecorder : public MBBehaviour {
 public:
  static std::vector<FiredShot>& Shots() {
    static std::vector<FiredShot> shots;
    return shots;
  }
  void Init(Level*, Entity* projectile, const IBehaviourModel*) override { entity = projectile; }
  void Fire(engine::Vector2 direction, engine::Vector2 targetPos, LevelEntity* target) override {
    Shots().push_back({entity, entity->Position(), direction, targetPos, target, entity->Parent()});
  }
  Entity* entity = nullptr;
};
class FireRecorderModel : public BehaviourModel<FireRecorder> {};

class PowerUpFixture : public BehaviourFixture {
 protected:
  PowerUpFixture() {
    PowerUpHandler::ResetForTests();
    PowerUpRegistry::ResetForTests();
    RegisterPowerUps();
    FireRecorder::Shots().clear();
    // The projectile every test asset fires: it records its Fire and names both kinds of damage.
    contact = std::make_shared<DamagePombleOnHitModel>();
    contact->from = "contact";
    aoe = std::make_shared<DamageAoeOnHitModel>();
    aoe->from = "aoe";
    aoeOnExpire = std::make_shared<DamageAoeOnExpireModel>();
    aoeOnExpire->from = "expire";
    shot = Loadout(std::make_shared<FireRecorderModel>(), contact, aoe, aoeOnExpire);
    shot->id = "Shot";
  }
  ~PowerUpFixture() override {
    PowerUpHandler::ResetForTests();
    PowerUpRegistry::ResetForTests();
    FireRecorder::Shots().clear();
  }

  // Caches an asset for the type: the test projectile, no effects, the given delays.
  PowerUp& Asset(PowerUpType type, float delay = 0.0f, float outroDelay = 0.0f,
                 std::shared_ptr<const ProjectileLoadout> projectile = nullptr) {
    auto asset = std::make_shared<PowerUp>();
    asset->projectile = projectile ? projectile : shot;
    asset->delay = delay;
    asset->outroDelay = outroDelay;
    PowerUpHandler::StoreInCache(type, asset);
    return *asset;
  }
  PowerUpHandler& Handler() { return level.GetPowerUpHandler(); }
  // Activates a cached type (caching a default asset first when none is) and answers the
  // powerup built and queued, or none when nothing was built.
  template <class T>
  T* Activate(PowerUpType type, engine::Vector2 position = {0.0f, 0.0f}) {
    if (!PowerUpHandler::IsCached(type)) Asset(type);
    const std::size_t before = Handler().PowerUpsToAdd().size();
    const engine::Task<> task = Handler().ActivePowerUp(position, type);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    if (Handler().PowerUpsToAdd().size() == before) return nullptr;
    return dynamic_cast<T*>(Handler().PowerUpsToAdd().back().get());
  }
  // Handler steps until nothing runs; answers how many it took.
  int RunOut(float dt, int limit = 100000) {
    int steps = 0;
    while (Handler().ArePowerupsActive() && steps < limit) {
      Handler().Process(dt);
      ++steps;
    }
    return steps;
  }
  static std::vector<FiredShot>& Shots() { return FireRecorder::Shots(); }
  static std::string NameOf(const FiredShot& s, const std::string& modelFrom) {
    return TargetRules::DamageSource(*s.projectile, modelFrom);
  }
  static void ExpectDirection(engine::Vector2 actual, engine::Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  }

  std::shared_ptr<DamagePombleOnHitModel> contact;
  std::shared_ptr<DamageAoeOnHitModel> aoe;
  std::shared_ptr<DamageAoeOnExpireModel> aoeOnExpire;
  std::shared_ptr<ProjectileLoadout> shot;
};

}  // namespace Quorbit::behaviourtest
