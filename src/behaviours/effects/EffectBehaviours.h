#pragma once
// A projectile's visual and audible accents, which never touch the simulation: an effect on a
// hit, when fired, when finally removed or after some seconds; a sound on a hit, when fired or
// when it expires; a trail line from the firing point to the projectile. They reach the
// presentation only through the level's display factory, Line and Sound, so a headless level
// runs the same with or without them. A model record of another class leaves a behaviour inert.
//
// Effects are played on the Back layer for 1 second (unless their asset sets a lifetime), never
// bypassing the factory's effect limiter. Sounds are not placed: they play at the zero position.
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "src/level/BehaviourModel.h"
#include "src/level/MBBehaviour.h"
#include "src/model/DisplayLayer.h"
#include "src/presentation/ObjectTemplate.h"

namespace Quorbit {

struct AudioDefData;
class Line;

// Holds what the effect and trail behaviours keep: their projectile, their level and their model.
template <class M>
class EffectBehaviour : public MBBehaviour {
 public:
  void Init(Level* owner, Entity* projectile, const IBehaviourModel* record) override {
    level = owner;
    entity = projectile;
    model = ModelAs<M>(record);
  }

 protected:
  // At the model's eject point of the projectile's view (the projectile itself for none).
  engine::Vector2 EffectPosition() const;
  void ShowEffect(engine::Vector2 position, float rotation) const;

  Level* level = nullptr;
  Entity* entity = nullptr;
  const M* model = nullptr;
};

class PlayEffectOnHitModel;
// Shows its effect on a hit, at once or after `delay`; a later hit while one is pending only
// moves it to the newer target.
class PlayEffectOnHit : public EffectBehaviour<PlayEffectOnHitModel> {
 public:
  void OnHitEntity(LevelEntity* target, bool movementOnly) override;
  void Process(float deltaTime) override;
  void CreateEffect();
  bool hit = false;
  LevelEntity* hitEntity = nullptr;
  float currentDelay = 0.0f;
};
class PlayEffectOnHitModel : public BehaviourModel<PlayEffectOnHit> {
 public:
  ObjectTemplate effectPrefab;
  std::string effectPrefabAddress;  // the template's asset address, as stored
  bool useEntityPosition = false;   // false: on the struck entity; true: on the projectile
  bool useParentRotation = false;
  float delay = 0.0f;
  std::string ejectPoint;
};

class PlayEffectOnSpawnModel;
class PlayEffectOnSpawn : public EffectBehaviour<PlayEffectOnSpawnModel> {
 public:
  void Fire(engine::Vector2 direction, engine::Vector2 targetPos, LevelEntity* targetPomble) override;
  void Process(float deltaTime) override;
  bool spawned = false;
  float currentDelay = 0.0f;
};
class PlayEffectOnSpawnModel : public BehaviourModel<PlayEffectOnSpawn> {
 public:
  ObjectTemplate effectPrefab;
  std::string effectPrefabAddress;
  float delay = 0.0f;
  std::string ejectPoint;
};

class PlayEffectOnExpireModel;
// Shows its effect when the projectile is finally removed, after its outro.
class PlayEffectOnExpire : public EffectBehaviour<PlayEffectOnExpireModel> {
 public:
  void Deleted() override;
};
class PlayEffectOnExpireModel : public BehaviourModel<PlayEffectOnExpire> {
 public:
  ObjectTemplate effectPrefab;
  std::string effectPrefabAddress;
  std::string ejectPoint;
};

class PlayEffectAfterSecondsModel;
// One effect after spawnInterval plus delay; with `repeat`, one in every such cycle.
class PlayEffectAfterSeconds : public EffectBehaviour<PlayEffectAfterSecondsModel> {
 public:
  void Init(Level* owner, Entity* projectile, const IBehaviourModel* record) override;
  void Process(float deltaTime) override;
  bool ready = false;
  float interval = 0.0f;
  float currentDuration = 0.0f;
  float currentDelay = 0.0f;
};
class PlayEffectAfterSecondsModel : public BehaviourModel<PlayEffectAfterSeconds> {
 public:
  ObjectTemplate effectPrefab;
  std::string effectPrefabAddress;
  float spawnInterval = 0.0f;
  bool repeat = false;
  float delay = 0.0f;
  std::string ejectPoint;
};

// The three sound members keep only their model.
template <class M>
class SoundBehaviour : public MBBehaviour {
 public:
  void Init(Level*, Entity*, const IBehaviourModel* record) override { model = ModelAs<M>(record); }

 protected:
  void PlaySound() const;
  const M* model = nullptr;
};

// What the sound models share: the definition (none plays nothing) and the address it came from.
struct SoundModelFields {
  std::shared_ptr<const AudioDefData> audioDefData;
  std::string audioDefDataAddress;
};

class PlaySoundOnHitModel;
class PlaySoundOnHit : public SoundBehaviour<PlaySoundOnHitModel> {
 public:
  void OnHitEntity(LevelEntity* target, bool movementOnly) override;
};
class PlaySoundOnHitModel : public BehaviourModel<PlaySoundOnHit>, public SoundModelFields {};

class PlaySoundOnSpawnModel;
class PlaySoundOnSpawn : public SoundBehaviour<PlaySoundOnSpawnModel> {
 public:
  void Fire(engine::Vector2 direction, engine::Vector2 targetPos, LevelEntity* targetPomble) override;
};
class PlaySoundOnSpawnModel : public BehaviourModel<PlaySoundOnSpawn>, public SoundModelFields {};

class PlaySoundOnExpireModel;
// Sounds at the expiry itself, not after the outro.
class PlaySoundOnExpire : public SoundBehaviour<PlaySoundOnExpireModel> {
 public:
  void Expire() override;
};
class PlaySoundOnExpireModel : public BehaviourModel<PlaySoundOnExpire>, public SoundModelFields {};

class LineTrailModel;
// One straight line from the firing point to the projectile, stretched every sub-step; hidden
// until the first sub-step, released at expiry to fade with its line.
class LineTrail : public EffectBehaviour<LineTrailModel> {
 public:
  static constexpr float LINE_SECONDS = 0.5f;
  void Init(Level* owner, Entity* projectile, const IBehaviourModel* record) override;
  void Fire(engine::Vector2 direction, engine::Vector2 targetPos, LevelEntity* targetPomble) override;
  void Process(float deltaTime) override;
  void Expire() override;
  engine::Ref<Line> line;
  engine::Vector2 startPosition;
};
class LineTrailModel : public BehaviourModel<LineTrail> {
 public:
  ObjectTemplate trailPrefab;
  std::string trailPrefabAddress;
  DisplayLayer lineDisplayLayer = DisplayLayer::Pomble;
};

// Adds every effect, sound and trail model to the closed model registry.
void RegisterEffectModels();

}  // namespace Quorbit
