#include "src/player/goals/GoalEvents.h"

#include "src/model/PowerupsEnumUtil.h"

namespace Quorbit {

namespace {

// The upgraded form of a plain kind (k + 16); heroes and upgraded kinds have none.
VirezeType UpgradedType(VirezeType type) {
  const auto value = static_cast<std::int32_t>(type);
  return value >= 0 && value <= 9 ? static_cast<VirezeType>(value + 16) : VirezeType::NONE;
}

}  // namespace

void PopRedererEvent::DegradedPomble(PombleType, bool, bool) { ++currentCount; }
void PopRedererEvent::DestroyedPomble(bool, bool) { ++currentCount; }
std::unique_ptr<AchievableEvent> PopRedererEvent::Clone() const { return std::make_unique<PopRedererEvent>(*this); }

void PopCamoRedererEvent::DegradedPomble(PombleType, bool camo, bool) {
  if (camo) ++currentCount;
}
void PopCamoRedererEvent::DestroyedPomble(bool camo, bool) {
  if (camo) ++currentCount;
}
void PopCamoRedererEvent::StripCamo() { ++currentCount; }
std::unique_ptr<AchievableEvent> PopCamoRedererEvent::Clone() const {
  return std::make_unique<PopCamoRedererEvent>(*this);
}

void PopRegenRedererEvent::DegradedPomble(PombleType, bool, bool regen) {
  if (regen) ++currentCount;
}
void PopRegenRedererEvent::DestroyedPomble(bool, bool regen) {
  if (regen) ++currentCount;
}
std::unique_ptr<AchievableEvent> PopRegenRedererEvent::Clone() const {
  return std::make_unique<PopRegenRedererEvent>(*this);
}

void PopSpecificPombleEvent::DegradedPomble(PombleType pomble, bool, bool) {
  if (pomble == pombleType) ++currentCount;
}
void PopSpecificPombleEvent::DestroyedPomble(bool, bool) {
  if (pombleType == PombleType::Red) ++currentCount;
}
std::unique_ptr<AchievableEvent> PopSpecificPombleEvent::Clone() const {
  return std::make_unique<PopSpecificPombleEvent>(*this);
}

void FireSpecificVirezeEvent::FireVireze(VirezeType vireze) {
  if (vireze == VirezeType::NONE) return;
  if (vireze == virezeType) {
    ++currentCount;
  } else if (vireze == UpgradedType(virezeType)) {
    currentCount += 2;
  }
}
std::unique_ptr<AchievableEvent> FireSpecificVirezeEvent::Clone() const {
  return std::make_unique<FireSpecificVirezeEvent>(*this);
}

void ActivatePowerupEvent::UsedPowerup(PowerUpType powerup) {
  if (!PowerupsEnumUtil::IsMiniPowerUp(powerup)) ++currentCount;
}
std::unique_ptr<AchievableEvent> ActivatePowerupEvent::Clone() const {
  return std::make_unique<ActivatePowerupEvent>(*this);
}

void ActivateSpecificPowerupEvent::UsedPowerup(PowerUpType powerup) {
  if (powerup == powerupType) ++currentCount;
}
std::unique_ptr<AchievableEvent> ActivateSpecificPowerupEvent::Clone() const {
  return std::make_unique<ActivateSpecificPowerupEvent>(*this);
}

void PassLevelEvent::WinLevel() { ++currentCount; }
std::unique_ptr<AchievableEvent> PassLevelEvent::Clone() const { return std::make_unique<PassLevelEvent>(*this); }

void MergeVirezesEvent::MergedVireze() { ++currentCount; }
std::unique_ptr<AchievableEvent> MergeVirezesEvent::Clone() const {
  return std::make_unique<MergeVirezesEvent>(*this);
}

void HighPointShotEvent::Got100PointShot() { ++currentCount; }
std::unique_ptr<AchievableEvent> HighPointShotEvent::Clone() const {
  return std::make_unique<HighPointShotEvent>(*this);
}

void CollectPombletoniumEvent::ObtainedPombletonium(std::int32_t amount) { currentCount += amount; }
std::unique_ptr<AchievableEvent> CollectPombletoniumEvent::Clone() const {
  return std::make_unique<CollectPombletoniumEvent>(*this);
}

}  // namespace Quorbit
