#pragma once
// A block on the board: projectiles bounce off it, some break after a number of hits, a key
// obstacle removes its lock obstacles when destroyed (or, when indestructible, when hit), and
// some stay in place while the pombles rise. Its parameters are copied from its material's
// definition when the level creates it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "src/level/Debuff.h"
#include "src/level/LevelEntity.h"
#include "src/model/ObstacleType.h"
#include "src/level/RTDInfo.h"
#include "src/level/ShapeType.h"
#include "src/presentation/AudioDefData.h"
#include "src/presentation/IObstacleDisplay.h"

namespace Quorbit {

struct ObstacleData;

class Obstacle final : public LevelEntityCloneable<Obstacle> {
 public:
  // Half the side of its 50 by 50 square, whatever the level scale.
  static constexpr float OBSTACLE_SIZE = 25.0f;

  float bounceForce = 0.0f;
  bool lockedInPlace = false;
  std::int32_t health = 0;
  ObjectTemplate destroyedEffect;
  float blastRadius = 0.0f;
  std::int32_t blastDamage = 0;
  ShapeType shapeType = ShapeType::SQUARE;
  std::shared_ptr<const AudioDefData> hitAudioDef;
  std::shared_ptr<const AudioDefData> destroyAudioDef;
  std::int32_t keyIndex = 0;   // 0 for none
  std::int32_t lockIndex = 0;  // 0 for none
  ObstacleType type = ObstacleType::Default;
  float moveAmount = 0.0f;   // upward distance still to travel this round
  float introOffset = 0.0f;  // downward distance still to scroll in at level start
  std::optional<DotInfo> dotDebuff;
  std::optional<RTDInfo> rtdDebuff;
  float currentScale = 0.0f;  // drawn scale, growing towards levelScale
  float levelScale = 0.0f;
  std::shared_ptr<IObstacleDisplay> display;
  std::int32_t maxHealth = 0;  // health at Init

  // Copies the material's parameters (bounce force, locked in place, health, destroyed effect,
  // blast radius and damage, shape, sounds).
  void CopyDefinition(const ObstacleData& data);

  void Init(Level* owner, std::int32_t id, engine::Vector2 position);
  // Rises; true when done. An obstacle that reaches y 400 leaves play.
  bool ProcessMove(float deltaTime);
  // These three do nothing for an obstacle locked in place.
  void SetMoveUp(float amount) override;
  void AddMoveUp(float amount) override;
  void SetIntroOffset(float amount);
  // Ticks the damage over time at a round's end; true when it dealt damage.
  bool RoundOver();
  // A projectile bounced off it.
  void Hit();
  void Explode() {}

  float Radius() const override { return Size(); }
  IDisplay* Display() const override { return display.get(); }
  void Process(float deltaTime) override;
  void RefreshDisplay() override;
  void UpdateDisplay() override;
  // Only damage and instaKill matter; the answer's damage is the damage asked for. An obstacle out
  // of play answers nothing and stays as it is.
  HitData Damage(std::int32_t damage, bool instaKill, bool pierceShield, bool stopRegrow, const std::string& from,
                 const ObjectTemplate& popEffectPrefab) override;
  bool IsHidden() const override { return false; }
  bool IsTargetable() const override { return health > 0; }
  PombleType GetPombleType() const override { return PombleType::None; }
  float Size() const override { return OBSTACLE_SIZE; }
  void ApplyDot(const DotInfo& info) override;
  void ApplyRTD(const RTDInfo& info) override;
  bool HasRTD() const override { return rtdDebuff.has_value(); }
  float BounceForce() const override { return bounceForce; }
  std::unique_ptr<Obstacle> CloneImpl() const override { return std::make_unique<Obstacle>(*this); }

 private:
  // Every obstacle of the level locked by this key leaves play.
  void OpenLocks();
};

}  // namespace Quorbit
