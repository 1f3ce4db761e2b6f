#pragma once
// A target on the board: a stack of layers whose outermost is its current type. Popping a layer
// turns it into its child type until nothing is left; the popped pomble becomes inactive, gives
// its view back and stays in the level's list with currentPombleType None.
//
// Pomble.cpp: the type tables, set-up, per-step processing, movement and the view.
// PombleDamage.cpp: Damage and the spawns it causes. PombleStatus.cpp: status records.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "src/level/Debuff.h"
#include "src/level/LevelEntity.h"
#include "src/model/PombleType.h"
#include "src/model/PowerUpType.h"
#include "src/level/RTDInfo.h"
#include "src/model/DisplayLayer.h"
#include "src/presentation/IPombleDisplay.h"

namespace Quorbit {

class Random;
struct AnimationDefinition;
struct PombleData;

class alignas(64) Pomble final : public LevelEntityCloneable<Pomble> {
 public:
  // Small pombles a Doze releases per point of damage, in layers.
  static constexpr std::int32_t DOZE_SPAWN_COUNT = 15;
  static constexpr std::int32_t FORTIFIED_HEALTH = 3;
  static constexpr std::int32_t DOZE_DELAY_TURNS = 5;
  static constexpr float DOZE_DELAY_HEIGHT = -200.0f;
  static constexpr float REGROW_DELAY = 0.02f;

  // ---- the type tables ----
  static std::int32_t GetPombleLayers(PombleType type);
  // Hit points of one layer of the type.
  static std::int32_t GetPombleHealth(PombleType type);
  // The level's measure of how much is left to pop.
  static std::int32_t GetTotalPombleHealth(PombleType type);
  static std::int32_t GetRegrowCount(PombleType type);
  // The type a popped layer turns into. A Zebra becomes White without a generator or on its coin
  // flip, Black otherwise (one draw).
  static PombleType GetPombleChild(PombleType type, Random* generator = nullptr);
  // Whether child lies on the fixed chain below parent (Zebra always continues as White).
  static bool DoesPombleContainLayerAsChild(PombleType parent, PombleType child);
  // The generator's measure of one level-file pomble.
  static std::int32_t GetPombleHealthWithModifiers(const PombleData& data);
  // The type whose palette colour matches; None for a transparent or unknown colour.
  static PombleType GetTypeFromColour(const engine::Color& colour);
  // The directions of the projectiles a destroyed pomble fires for its spawn record: the fan rule
  // (FanRule.h) from straight up.
  static std::vector<engine::Vector2> GetSpawnProjectileDirections(const SpawnProjectileInfo& info);

  // ---- state ----
  PombleType type = PombleType::None;  // the type it was placed with
  std::int32_t health = 0;             // hit points left in the current layer
  PombleType currentPombleType = PombleType::None;
  // Next to the current type and the base's position and flags, so the grid's walk, which asks
  // every pomble it passes for its circle, reads one cache line of it.
  float levelScale = 0.0f;

 private:
  engine::Vector2 animationOffset_;

 public:
  bool camo = false;
  float animationTime = 0.0f;  // seconds of movement pattern played, scaled by status effects
  bool regrow = false;
  float regrowDelay = 0.0f;  // seconds until a regrow spawn is allowed again
  bool fortified = false;
  std::int32_t fortifiedHealth = 0;  // hits the fortification still absorbs
  bool shielded = false;
  PowerUpType containedPowerUp = PowerUpType::None;
  float moveAmount = 0.0f;       // upward distance still to travel this round
  float knockbackAmount = 0.0f;  // downward distance still to be pushed
  float introAmount = 0.0f;      // downward distance still to scroll in at level start
  float currentScale = 0.0f;     // grow-in, 0 to 1
  float bumpScale = 0.0f;        // extra scale of the bump after a layer pops
  bool runBump = false;
  float bumpTimer = 0.0f;

  float wobbleDelay = 0.0f;        // rest left before the next wobble
  float wobbleDelayAmount = 0.0f;  // rest between wobbles
  float wobbleAmount = 0.0f;       // phase, radians
  float wobbleRate = 0.0f;         // radians per second
  float wobbleStrength = 0.0f;     // level units
  std::int32_t dozeDelayTurns = 0;  // rounds a Doze still waits at the hold line

  std::shared_ptr<IPombleDisplay> display;  // none once destroyed
  // The level record's own pattern (shared with the record, not copied); none for a still pomble.
  std::shared_ptr<const AnimationDefinition> animationDefinition;

  engine::Vector2 AnimationOffset() const { return animationOffset_; }
  void SetAnimationOffset(engine::Vector2 value) { animationOffset_ = value; }

  // ---- set-up and view ----
  // Called once by the level after it has given the pomble its view.
  void Init(Level* owner, std::int32_t id, engine::Vector2 position);
  // Back to the placed state; the camo, regrow, fortified and shielded flags are kept.
  void ResetPomble();
  void SetPowerUp();
  void ResetHealth();
  void SetSprite();
  // The damage stage that picks the sprite.
  std::int32_t DamageTaken() const;
  float GetScale() const;
  // The child of the current layer, drawn from the level's generator for a Zebra.
  PombleType GetChild();
  // The current layer plus one layer below. Reporting only: never draws from the level's
  // generator, so turning analytics on or off cannot change how a level plays.
  std::int32_t GetTotalHealth() const;

  // ---- movement between rounds ----
  void SetMoveUp(float amount) override;
  void AddMoveUp(float amount) override;
  void KnockBack(float amount) { knockbackAmount = amount; }
  void SetIntroOffset(float amount) { introAmount = amount; }
  // Scrolls in; true when done.
  bool MoveDown(float delta);
  // Rises; true when done.
  bool ProcessMove(float delta);
  float MovementModifier() const;

  // ---- LevelEntity ----
  float Radius() const override;
  engine::Vector2 Position() const override { return localPosition + animationOffset_; }
  // LevelEntity's rule with the drawn height read directly: the grid asks it of every item it walks.
  bool CanCollide() const override { return active && localPosition.y + animationOffset_.y > -800.0f; }
  CollisionProbe Probe() const override;
  // Probe without the virtual call, for walks that know their item is a pomble; defined in
  // PombleProbe.h.
  CollisionProbe ProbeDirect() const;
  // Radius's answer, inline in PombleProbe.h.
  float CollisionRadius() const;
  IDisplay* Display() const override { return display.get(); }
  void Process(float deltaTime) override;
  void RefreshDisplay() override;
  void UpdateDisplay() override;
  // After Process on a drawn board: the view is shown while the pomble was on screen and is still
  // in play, with the camouflage look unless the shooter sees through it; hidden otherwise.
  // Headless boards skip it, as no step reads a view's visibility back.
  void ShowOnBoard(bool seesCamo);
  HitData Damage(std::int32_t damage, bool instaKill, bool pierceShield, bool stopRegrow, const std::string& from,
                 const ObjectTemplate& popEffectPrefab) override;
  bool IsHidden() const override;
  // IsHidden's answer read inline for the pombles without camouflage, which never hide: the
  // targeting walks ask it of every pomble they pass.
  bool IsHiddenInline() const { return camo && Pomble::IsHidden(); }
  bool IsTargetable() const override { return true; }
  PombleType GetPombleType() const override { return currentPombleType; }
  float Size() const override { return Radius(); }
  void ApplyDot(const DotInfo& info) override;
  void ApplyRTD(const RTDInfo& info) override;
  bool HasRTD() const override { return rtdInfo.has_value(); }
  float BounceForce() const override { return 600.0f; }
  std::unique_ptr<Pomble> CloneImpl() const override { return std::make_unique<Pomble>(*this); }

  // ---- status effects ----
  void ApplyFreeze(const FreezeInfo& info);
  void ApplyStun(const StunInfo& info);
  void ApplyGlue(const GlueInfo& info);
  bool ShouldOverwriteGlue(std::int32_t duration, bool V2) const;
  void ApplyHex(const HexInfo& info);
  void ApplyDamageBuff(const DamageBuffInfo& info);
  void ApplySpawnProjectile(const SpawnProjectileInfo& info);
  bool IsFrozen() const { return freezeInfo.has_value(); }
  bool IsStunned() const { return stunInfo.has_value(); }
  bool IsGlued() const { return glueInfo.has_value(); }
  bool IsDoted() const { return dotInfo.has_value(); }
  bool IsDamageBuffed() const { return damageBuffInfo.has_value(); }
  bool HasProjectilesToSpawn() const { return spawnProjectileInfo.has_value(); }
  // Freeze, glue, damage over time, damage buff or stun (not hex, timed damage or spawning).
  bool HasDebuff() const;
  void StripShield();
  void StripCamo();
  void StripRegen();
  void StripFortified();
  // End-of-round ticking; true when something happened that the round end should let play out.
  bool RoundOver();

  // ---- used by Damage ----
  void SpawnDozeRederer(std::int32_t count);
  void SpawnPoppedDozeChildren();
  void SpawnProjectiles();
  static void PlayPopSound(PombleType popType);
  void PlayPopEffect(const std::string& address, PombleType popType, engine::Vector2 position, bool ignoreLimiter,
                     DisplayLayer layer);
  void PlayPopEffect(const ObjectTemplate& effect, PombleType popType, engine::Vector2 position, bool ignoreLimiter,
                     DisplayLayer layer);

 private:
  void RegrowSpawn();
  void TickRTD(float deltaTime);
  void SpawnPlainPomble(PombleType spawnType, engine::Vector2 position);

  // On screen at the start of the last Process and still in play at its end.
  bool shownOnBoard_ = false;

 public:
  // The status slots: at most one record of each kind (see Debuff.h). Declared last: the step's
  // walk over every pomble reads the fields above on each pomble and these only when they are held,
  // so the fields above share the object's first cache lines.
  std::optional<FreezeInfo> freezeInfo;
  std::optional<GlueInfo> glueInfo;
  std::optional<HexInfo> hexInfo;
  std::optional<DotInfo> dotInfo;
  std::optional<RTDInfo> rtdInfo;
  std::optional<DamageBuffInfo> damageBuffInfo;
  std::optional<StunInfo> stunInfo;
  std::optional<SpawnProjectileInfo> spawnProjectileInfo;
};

}  // namespace Quorbit
