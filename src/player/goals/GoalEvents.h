#pragma once
// The counted-goal classes, one per kind of play action. Each overrides only the hooks it counts;
// every other action leaves it unchanged. Counting goes on past the target.
#include <memory>

#include "src/model/AchievableEvent.h"

namespace Quorbit {

// "PopRedererGeneral": every layer lost and every pomble destroyed.
class PopRedererEvent : public AchievableEvent {
 public:
  void DegradedPomble(PombleType pomble, bool camo, bool regen) override;
  void DestroyedPomble(bool camo, bool regen) override;
  std::unique_ptr<AchievableEvent> Clone() const override;
};

// "PopCamoRederer": camouflage strips, and layer losses and destructions reported with camo.
class PopCamoRedererEvent : public AchievableEvent {
 public:
  void DegradedPomble(PombleType pomble, bool camo, bool regen) override;
  void DestroyedPomble(bool camo, bool regen) override;
  void StripCamo() override;
  std::unique_ptr<AchievableEvent> Clone() const override;
};

// "PopRegenRederer": layer losses and destructions reported with regen.
class PopRegenRedererEvent : public AchievableEvent {
 public:
  void DegradedPomble(PombleType pomble, bool camo, bool regen) override;
  void DestroyedPomble(bool camo, bool regen) override;
  std::unique_ptr<AchievableEvent> Clone() const override;
};

// "PopSpecificRederer:<PombleType>": layers lost by that kind; a destroyed pomble (whose kind is
// not reported) counts for the red goal only.
class PopSpecificPombleEvent : public AchievableEvent {
 public:
  void DegradedPomble(PombleType pomble, bool camo, bool regen) override;
  void DestroyedPomble(bool camo, bool regen) override;
  std::unique_ptr<AchievableEvent> Clone() const override;
};

// "UseSpecificVireze:<VirezeType>": 1 for the kind fired, 2 for its upgraded kind.
class FireSpecificVirezeEvent : public AchievableEvent {
 public:
  void FireVireze(VirezeType vireze) override;
  std::unique_ptr<AchievableEvent> Clone() const override;
};

// "ActivatePowerup": every powerup used except the projectile-borne ones (100 and up).
class ActivatePowerupEvent : public AchievableEvent {
 public:
  void UsedPowerup(PowerUpType powerup) override;
  std::unique_ptr<AchievableEvent> Clone() const override;
};

// "ActivateSpecificPowerup:<PowerUpType>": that powerup only.
class ActivateSpecificPowerupEvent : public AchievableEvent {
 public:
  void UsedPowerup(PowerUpType powerup) override;
  std::unique_ptr<AchievableEvent> Clone() const override;
};

// "BeatLevels": every won level.
class PassLevelEvent : public AchievableEvent {
 public:
  void WinLevel() override;
  std::unique_ptr<AchievableEvent> Clone() const override;
};

// "MergeVirezes": every merge.
class MergeVirezesEvent : public AchievableEvent {
 public:
  void MergedVireze() override;
  std::unique_ptr<AchievableEvent> Clone() const override;
};

// "HighPointShot": every 100-point shot.
class HighPointShotEvent : public AchievableEvent {
 public:
  void Got100PointShot() override;
  std::unique_ptr<AchievableEvent> Clone() const override;
};

// "CollectPombletonium": the amount poured into the canisters.
class CollectPombletoniumEvent : public AchievableEvent {
 public:
  void ObtainedPombletonium(std::int32_t amount) override;
  std::unique_ptr<AchievableEvent> Clone() const override;
};

}  // namespace Quorbit
