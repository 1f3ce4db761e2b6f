/*
 * Decides whether the hub has something to point the player to, by reading the profile and the
 * theme catalogue without changing either. The per-scene checks hold the rules, and the "any"
 * forms run them over the catalogue through AnyScene, which stops at the first yes. Without a
 * player the answer to every question is no.
 */
#include "src/menus/PipHandler.h"

#include <algorithm>

#include "src/foundation/TimeUtil.h"
#include "src/model/ThemeData.h"
#include "src/model/ThemeList.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"

namespace Quorbit {

namespace {
constexpr const char* kRepairedObject = "RepairedObject";

template <typename Query>
bool AnyScene(Query query) {
  for (const auto& [theme, scenes] : ThemeList::completeList())
    for (const std::string& scene : scenes)
      if (query(theme, scene)) return true;
  return false;
}
}  // namespace

// Reads the player without a null check, so callers test it first.
bool PipHandler::IsActive(const std::string& theme, const std::string& scene) const {
  const PlayerProfileData& data = player->Data();
  return theme == data.activeTheme && scene == data.activeScene;
}

bool PipHandler::IsSceneRewardAvailable(const std::string& theme, const std::string& scene, bool ignoreActive) const {
  if (!player) return false;
  const PlayerProfileData& data = player->Data();
  if (ignoreActive && IsActive(theme, scene)) return false;
  if (!data.unlockedScenes.contains(scene)) return false;
  const auto purchased = data.purchasedProps.find(scene);
  // The list also holds the starting object, hence the minus one: five entries give 4, which meets
  // a requirement of 4 but not one of 5.
  const int bought = purchased == data.purchasedProps.end() ? 0 : static_cast<int>(purchased->second.size()) - 1;
  const int reached = static_cast<int>(std::count_if(kSceneTiersRequirements.begin(), kSceneTiersRequirements.end(),
                                                     [bought](int tier) { return tier <= bought; }));
  // Until the scene is completed the tiers decide: 1 collected with 2 reached means a reward is
  // waiting. Afterwards only the timer counts, and it is due once its time is no longer ahead of
  // the online clock.
  if (!data.completedScenes.contains(scene)) {
    const auto collected = data.collectedTiers.find(scene);
    return (collected == data.collectedTiers.end() ? 0 : collected->second) < reached;
  }
  const auto timer = data.rewardTimers.find(scene);
  // A completed scene without its timer has nothing due yet: the store sets it on completion.
  return timer != data.rewardTimers.end() && timer->second.Ticks() <= TimeUtil::OnlineTime().Ticks();
}

bool PipHandler::IsAnySceneRewardAvailable(bool ignoreActive) const {
  return AnyScene([&](const std::string& t, const std::string& s) { return IsSceneRewardAvailable(t, s, ignoreActive); });
}

bool PipHandler::IsScenePropAvailableForPurchase(const std::string& theme, const std::string& scene,
                                                 bool ignoreActive) const {
  if (!player) return false;
  const PlayerProfileData& data = player->Data();
  if (ignoreActive && IsActive(theme, scene)) return false;
  if (!data.unlockedScenes.contains(scene) || data.completedScenes.contains(scene)) return false;
  const ThemeSceneData* sceneData = ThemeData::GetSceneData(theme, scene);
  if (!sceneData) return false;
  const auto purchased = data.purchasedProps.find(scene);
  auto bought = [&](const std::string& id) {
    return purchased != data.purchasedProps.end() &&
           std::find(purchased->second.begin(), purchased->second.end(), id) != purchased->second.end();
  };
  const bool repaired = bought(kRepairedObject);
  for (const ThemeScenePropData& prop : sceneData->sceneProps) {
    // Until the repaired object is bought it is the one prop that counts, so money enough for
    // another prop gives no yes on an unrepaired scene.
    if (!repaired && prop.id != kRepairedObject) continue;
    if (bought(prop.id)) continue;
    // The same prop must be covered in both currencies; having enough of one is not sufficient.
    if (data.virezeMoney >= prop.cost && data.redereRtones >= prop.redereRtoneCost) return true;
  }
  return false;
}

bool PipHandler::IsAnyScenePropAvailableForPurchase(bool ignoreActive) const {
  return AnyScene(
      [&](const std::string& t, const std::string& s) { return IsScenePropAvailableForPurchase(t, s, ignoreActive); });
}

bool PipHandler::IsAnySceneAvailableToUnlock() const {
  if (!player) return false;
  const PlayerProfileData& data = player->Data();
  return AnyScene([&](const std::string& t, const std::string& s) { return data.IsSceneUnlockable(t, s); });
}

}  // namespace Quorbit
