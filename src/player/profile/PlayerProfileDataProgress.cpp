// Progress rules of the profile: the encyclopedia, pop statistics, feeding play actions to the
// goals, goal slots, scene unlocking, placed props and the scene reset.
#include <string>

#include "src/backend/settings/SkuSettings.h"
#include "src/foundation/TimeUtil.h"
#include "src/model/PombleTypeEnumUtil.h"
#include "src/model/PowerupsEnumUtil.h"
#include "src/model/VirezeTypeEnumUtil.h"
#include "src/player/profile/PlayerProfileData.h"

namespace Quorbit {

namespace {

// The lookup works on the view, and a string is built only for an entry that is new. Adding the
// same entry again changes nothing, so callers can report every event without checking first.
void AddEntry(ProfileTextSet& set, std::string_view entry) {
  if (!set.contains(entry)) set.insert(std::string(entry));
}

// The 61 entries the developer unlock adds.
constexpr std::string_view kAllEntries[] = {
    "DartVireze", "BoomerangVireze", "BombShooter", "IceVireze", "GlueGunner", "SniperVireze", "MortarVireze",
    "WizardVireze", "DodezIdodid", "KurvoVireze", "Arbelo", "Sefrine", "BrakkorVovaz", "IlvethMosselk", "Nuvessa",
    "CaptainDromwald", "MegaDartVireze", "MegaBoomerangVireze", "MegaBombShooter", "MegaIceVireze",
    "MegaGlueGunner", "MegaSniperVireze", "MegaMortarVireze", "MegaWizardVireze", "MegaDodezIdodid",
    "MegaKurvoVireze",
    // powerups
    "Maelstrom", "DodezIdodidStorm", "SpikeBallStorm", "Radar", "BallisticMissile", "VirezeAce", "PopAndAwe",
    "Phoenix", "LightningStorm", "TheAntiPomble", "InstaMegas",
    // targets
    "Red", "Blue", "Green", "Yellow", "Pink", "White", "Black", "Lead", "Purple", "Zebra", "Rainbow", "Ceramic",
    "Doze", "Powerup", "Golden", "Pombletonium",
    // properties
    "Camo", "Regrow", "Fortified", "Shielded",
    // obstacle materials
    "Rubber", "DecayingRubber", "Brick", "Metal"};
// Adding or removing an entry stops the build until this count is changed as well.
static_assert(std::size(kAllEntries) == 61);

}  // namespace

// Adds to the seen entries only. Claimed entries stay as they are, and entries outside the list,
// such as "Layers", are neither added nor removed.
void PlayerProfileData::UnlockAllDedoreziziza() {
  for (std::string_view entry : kAllEntries) AddEntry(seenDedorezizizaEntries, entry);
}

// Leaves "Layers" as the single seen entry, so the set is not empty afterwards. Unlike the unlock,
// this resets the claimed entries too.
void PlayerProfileData::LockAllDedoreziziza() {
  seenDedorezizizaEntries.clear();
  seenDedorezizizaEntries.insert("Layers");
  claimedDedorezizizaEntries.clear();
}

void PlayerProfileData::BrokeShield() { AddEntry(seenDedorezizizaEntries, "Shielded"); }

void PlayerProfileData::BrokeFortify() { AddEntry(seenDedorezizizaEntries, "Fortified"); }

// This overload only records entries, and the text argument is not used. Goals are fed by the
// overload that takes just camo and regrow, so a pop that should do both needs both calls.
void PlayerProfileData::DestroyedPomble(PombleType type, bool camo, bool regrow, const std::string&) {
  AddEntry(seenDedorezizizaEntries, PombleTypeEnumUtil::AsString(type));
  if (camo) AddEntry(seenDedorezizizaEntries, "Camo");
  if (regrow) AddEntry(seenDedorezizizaEntries, "Regrow");
}

// One pop raises two counters: one for the source, cut at its first underscore, and one for the
// type. "DartVireze_3" has the underscore at index 10 and counts under "DartVireze"; a source
// without an underscore is used whole, because find then returns npos.
void PlayerProfileData::IncreasePopCount(PombleType type, const std::string& from) {
  const std::string_view source(from);
  IncreasePopCount(source.substr(0, source.find('_')));
  IncreasePopCount(PombleTypeEnumUtil::AsString(type));
}

void PlayerProfileData::IncreasePopCount(std::string_view key) {
  // Found without building a key: a warm counter costs no allocation.
  if (auto it = totalPops.find(key); it != totalPops.end()) {
    ++it.value();
    return;
  }
  // The first pop for a key starts its counter at 1, and only then is a key string built.
  totalPops.emplace(std::string(key), 1);
}

void PlayerProfileData::FireVireze(VirezeType type) {
  AddEntry(seenDedorezizizaEntries, VirezeTypeEnumUtil::AsString(type));
  FeedGoals([type](AchievableEvent& goal) { goal.FireVireze(type); });
}

// A mini powerup adds no entry but still counts towards the goals.
void PlayerProfileData::FirePowerup(PowerUpType type, bool miniPowerup) {
  if (!miniPowerup) AddEntry(seenDedorezizizaEntries, PowerupsEnumUtil::AsString(type));
  UsedPowerup(type);
}

// Calls the hook on each goal present, passing a reference so the goal can update its own count.
// Empty slots are skipped. The template is defined in this source file, so new play actions that
// use it belong here too.
template <class Hook>
void PlayerProfileData::FeedGoals(Hook hook) {
  // Slot order, then the team goal: the order every goal class has been written against.
  for (std::size_t i = 0; i < dailyGoals.size(); ++i)
    if (AchievableEvent* goal = dailyGoals[i].get()) hook(*goal);
  if (HasTeamGoalEvent())
    if (AchievableEvent* goal = currentTeamGoal.get()) hook(*goal);
}

void PlayerProfileData::DegradedPomble(PombleType type, bool camo, bool regrow) {
  FeedGoals([=](AchievableEvent& goal) { goal.DegradedPomble(type, camo, regrow); });
}
void PlayerProfileData::DestroyedPomble(bool camo, bool regrow) {
  FeedGoals([=](AchievableEvent& goal) { goal.DestroyedPomble(camo, regrow); });
}
void PlayerProfileData::UsedPowerup(PowerUpType type) {
  FeedGoals([=](AchievableEvent& goal) { goal.UsedPowerup(type); });
}
void PlayerProfileData::StripCamo() {
  FeedGoals([](AchievableEvent& goal) { goal.StripCamo(); });
}
void PlayerProfileData::WinLevel() {
  FeedGoals([](AchievableEvent& goal) { goal.WinLevel(); });
}
void PlayerProfileData::MergedVireze() {
  FeedGoals([](AchievableEvent& goal) { goal.MergedVireze(); });
}
void PlayerProfileData::Got100PointShot() {
  FeedGoals([](AchievableEvent& goal) { goal.Got100PointShot(); });
}
void PlayerProfileData::ObtainedPombletonium(std::int32_t amount) {
  FeedGoals([=](AchievableEvent& goal) { goal.ObtainedPombletonium(amount); });
}

// Without a goal the answer is false. A goal with no event record counts as running, and with a
// record it counts until GetEndedEvent finds an ended event for its id. FeedGoals uses this to
// stop feeding a team goal whose event is over.
bool PlayerProfileData::HasTeamGoalEvent() const {
  if (!currentTeamGoal) return false;
  if (!currentTeamEvent) return true;
  const std::string_view eventId = currentTeamEvent->eventId ? std::string_view(*currentTeamEvent->eventId) : "";
  return SkuSettings::GetEndedEvent<TeamGoal>(eventId, TimeSpan()) == nullptr;
}

// Slots 1 and 2 depend on separate scenes and not on each other, so slot 2 can be open while slot
// 1 is closed. Any other index, negative ones included, gives false.
bool PlayerProfileData::IsGoalSlotAvailable(std::int32_t index) const {
  switch (index) {
    case 0: return true;
    case 1: return completedScenes.contains(std::string_view("ParkPath"));
    case 2: return completedScenes.contains(std::string_view("OnTheBeach"));
    default: return false;
  }
}

bool PlayerProfileData::IsGoalAvailable() const {
  // The time is read once, so the three slots are compared with the same moment.
  const std::int64_t now = TimeUtil::OnlineTime().Ticks();
  for (std::int32_t i = 0; i < 3; ++i) {
    const auto slot = static_cast<std::size_t>(i);
    // A slot counts when it is open, holds no goal and its time has passed. The comparison is
    // strict, so a time equal to now is not yet enough.
    if (IsGoalSlotAvailable(i) && !dailyGoals[slot] && dailyGoalTime[slot] < now) return true;
  }
  return false;
}

// Reaching the count exactly is enough: 10 of 10 is claimable, 9 of 10 is not. Only the daily
// slots are looked at, not the team goal.
bool PlayerProfileData::IsGoalClaimable() const {
  for (const AchievableEventSlot& slot : dailyGoals)
    if (slot && slot->currentCount >= slot->count) return true;
  return false;
}

// Walks the themes in list order and decides at the requested one, using what the earlier themes
// left in the two flags. With an earlier theme of 3 scenes all completed, the first scene of an
// untouched next theme is unlockable and its second is not. With 3 unlocked but 2 completed,
// nothing in later themes is.
bool PlayerProfileData::IsSceneUnlockable(const std::string& theme, const std::string& scene) const {
  // Once VirezeTownHall is completed, ParkPath is the single choice until it is unlocked, whatever
  // theme is passed.
  if (completedScenes.contains(std::string_view("VirezeTownHall")) &&
      !unlockedScenes.contains(std::string_view("ParkPath")))
    return scene == "ParkPath";
  if (unlockedScenes.contains(scene)) return false;
  bool balanced = true;
  bool allComplete = true;
  for (const auto& [themeId, scenes] : ThemeList::completeList()) {
    std::size_t completed = 0;
    std::size_t unlocked = 0;
    for (const std::string& s : scenes) {
      if (completedScenes.contains(s)) ++completed;
      if (unlockedScenes.contains(s)) ++unlocked;
    }
    if (themeId == theme) {
      // In a theme already begun, further scenes open only when each unlocked one is completed: 2
      // unlocked and 1 completed gives false.
      if (unlocked >= 1) return balanced && completed == unlocked;
      // An untouched theme opens only with its first scene and only after the earlier themes are
      // finished. The empty test must come before front().
      return balanced && allComplete && !scenes.empty() && scene == scenes.front();
    }
    // The flags are updated after the check above, so they describe only the themes before the
    // requested one.
    balanced = balanced && completed == unlocked;
    allComplete = allComplete && completed == scenes.size();
  }
  return false;
}

// The slot size picks one of three maps, and any size other than MAIN or SMALL falls to the large
// one. The map is bound by reference, so nothing is copied. Props match by id alone, and a theme
// without saved props gives false.
bool PlayerProfileData::HasPlacedProp(const std::string& themeId, const ThemeScenePropData& prop) const {
  const ProfileTextMap<std::vector<ThemeScenePropSaveData>>& map =
      prop.slotSize == ThemeSlotSize::MAIN    ? savedMainProps
      : prop.slotSize == ThemeSlotSize::SMALL ? savedSmallProps
                                              : savedLargeProps;
  const auto it = map.find(themeId);
  if (it == map.end()) return false;
  for (const ThemeScenePropSaveData& saved : it->second)
    if (saved.id == prop.id) return true;
  return false;
}

void PlayerProfileData::ClearAllThemeData() {
  unlockedScenes.clear();
  completedScenes.clear();
  savedSmallProps.clear();
  savedLargeProps.clear();
  savedMainProps.clear();
  purchasedProps.clear();
  collectedTiers.clear();
  // The starting scene goes in after the sets are cleared and before the loop, so it is already
  // unlocked when CheckSceneData runs for each scene.
  unlockedScenes.insert("VirezeTownHall");
  for (const auto& [theme, scenes] : ThemeList::completeList())
    for (const std::string& scene : scenes) CheckSceneData(theme, scene);
}

}  // namespace Quorbit
