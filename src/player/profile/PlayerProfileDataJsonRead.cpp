// Reading the profile's JSON form: the stored members are overlaid on a new default profile. Sets
// add the stored elements to the defaults; text-keyed maps replace or append entries in place;
// enum-keyed maps, arrays, texts, numbers and nested records are replaced; unknown and computed
// members are ignored.
#include <array>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "engine/log/Log.h"
#include "src/foundation/OrderedJsonRead.h"
#include "src/player/profile/EnumDictionaryConverter.h"
#include "src/player/profile/PlayerProfileJson.h"

namespace Quorbit {

using Json = nlohmann::ordered_json;
using OrderedJson::Read;

namespace {


// The type is checked before get_ref, which would otherwise throw the library's own error without
// the path of the member. Null counts as a wrong type here, whereas the set and map readers accept
// it. Text that does not parse is quoted in the range error.
DateTime ReadDate(const Json& value, const JsonPath& path) {
  std::string text;
  if (!value.is_string()) OrderedJson::ThrowTypeError(path, "date-time text", value);
  text = value.get_ref<const std::string&>();
  DateTime date;
  if (!DateTime::TryParse(text, date)) ThrowJsonRangeError(path, "\"" + text + "\" is not a date-time");
  return date;
}

// The saved list can only add to the set: defaults {A} with saved [A, B, B] end as {A, B}, and a
// default entry stays even when the list lacks it. Null leaves the set untouched. An element that
// is not a string throws with its index in the path, after the elements before it have been added.
void AddToTextSet(ProfileTextSet& set, const Json& value, const JsonPath& path) {
  if (value.is_null()) return;
  const Json& array = OrderedJson::RequireArray(value, path);
  for (std::size_t i = 0; i < array.size(); ++i) {
    if (!array[i].is_string()) OrderedJson::ThrowTypeError(path.Element(i), "string", array[i]);
    const std::string& text = array[i].get_ref<const std::string&>();
    // A text that is already present, from the defaults or from earlier in the list, is not
    // inserted again.
    if (!set.contains(text)) set.insert(text);
  }
}

// Entries are overlaid key by key: defaults {a:1, b:2} with saved {b:5, c:7} give {a:1, b:5, c:7}.
// A matching entry is replaced as a whole, so a saved list under a key takes the place of the
// default list and is not merged with it. Null leaves the map as it is.
template <class T, class ReadValue>
void OverlayTextMap(ProfileTextMap<T>& map, const Json& value, const JsonPath& path, ReadValue readValue) {
  if (value.is_null()) return;
  const Json& object = OrderedJson::RequireObject(value, path);
  for (auto it = object.begin(); it != object.end(); ++it) {
    // Each value is read into a fresh item, which starts as zero or empty. If readValue throws,
    // the map still holds the old entry for this key.
    T item{};
    readValue(it.value(), path.Member(it.key()), item);
    map.insert_or_assign(it.key(), std::move(item));
  }
}

// A saved array of another length is cut or padded with the defaults, so the fixed slots stay.
template <class T, std::size_t N, class ReadValue>
void ReadFixedArray(std::array<T, N>& out, const Json& value, const JsonPath& path, ReadValue readValue) {
  const Json& array = OrderedJson::RequireArray(value, path);
  // A different length is only logged, so a profile saved with another number of slots still
  // loads. With N = 3, a saved list of 2 sets slots 0 and 1 and slot 2 keeps its default; a saved
  // list of 5 sets all three and drops the last two elements.
  if (array.size() != N)
    engine::Debug::LogWarning("PlayerProfileData:: " + path.ToString() + " holds " + std::to_string(array.size()) +
                              " entries instead of " + std::to_string(N) + "; cut or padded with defaults");
  // The slots are moved, not copied, so element types that cannot be copied work too. If readValue
  // throws before the move back, out may be left in a moved-from state, so the caller must discard
  // the profile, as FromJson does with its local one.
  std::array<T, N> result = std::move(out);
  // Both limits are needed: N guards the slots against a longer list, and array.size() guards the
  // JSON against a shorter one.
  for (std::size_t i = 0; i < N && i < array.size(); ++i) readValue(array[i], path.Element(i), result[i]);
  out = std::move(result);
}

// The list is cleared first, so saved content replaces the old content and null means empty. This
// differs from AddToTextSet and OverlayTextMap, where null keeps what was there.
template <class T>
void ReadList(std::vector<T>& out, const Json& value, const JsonPath& path) {
  out.clear();
  if (value.is_null()) return;
  const Json& array = OrderedJson::RequireArray(value, path);
  // All elements are created up front, so each one can be filled in place through out[i].
  out.resize(array.size());
  for (std::size_t i = 0; i < array.size(); ++i) {
    // Props have their own ReadJson, while other element types go through OrderedJson::Read. The
    // choice is made at compile time because only the matching call has to compile for a given T.
    if constexpr (std::is_same_v<T, ThemeScenePropSaveData>)
      ReadJson(array[i], path.Element(i), out[i]);
    else
      Read(array[i], path.Element(i), out[i]);
  }
}

// Null unsets the value. Text is read into a local first, so a failing Read leaves out unchanged.
void ReadOptionalText(std::optional<std::string>& out, const Json& value, const JsonPath& path) {
  if (value.is_null()) {
    out.reset();
    return;
  }
  std::string text;
  Read(value, path, text);
  out = std::move(text);
}

// The record is built in a fresh team and moved into out at the end. A member missing from the
// JSON therefore ends unset instead of keeping an earlier value, and an error midway leaves out as
// it was.
void ReadTeam(std::optional<PlayerProfileData::EventTeamDetails>& out, const Json& value, const JsonPath& path) {
  if (value.is_null()) {
    out.reset();
    return;
  }
  const Json& object = OrderedJson::RequireObject(value, path);
  PlayerProfileData::EventTeamDetails team;
  if (auto it = object.find("eventId"); it != object.end()) ReadOptionalText(team.eventId, *it, path.Member("eventId"));
  if (auto it = object.find("teamId"); it != object.end()) ReadOptionalText(team.teamId, *it, path.Member("teamId"));
  // Missing and null both leave the list unset, while [] gives a list that is set but empty,
  // matching the three forms WriteTeam can produce.
  if (auto it = object.find("teamIDs"); it != object.end() && !it->is_null()) {
    const JsonPath idsPath = path.Member("teamIDs");
    const Json& ids = OrderedJson::RequireArray(*it, idsPath);
    // Creates one entry per saved id and then fills them by index. A null element unsets only its
    // own entry, so ["x", null] gives two entries with the second unset.
    team.teamIDs.emplace(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) ReadOptionalText((*team.teamIDs)[i], ids[i], idsPath.Element(i));
  }
  if (auto it = object.find("teamScores"); it != object.end() && !it->is_null()) {
    // The optional must hold a list before ReadList can write through it. The null test above is
    // needed because ReadList would turn null into an empty list, and the unset state would be
    // lost.
    team.teamScores.emplace();
    ReadList(*team.teamScores, *it, path.Member("teamScores"));
  }
  out = std::move(team);
}

// Read is a set of overloads and cannot be passed as an argument by its bare name. This wrapper
// can: ReadScalar<float> names exactly one function.
template <class T>
void ReadScalar(const Json& value, const JsonPath& path, T& out) {
  Read(value, path, out);
}

// Puts the arguments of ReadList into the value, path, out order in which OverlayTextMap calls its
// readValue.
void ReadPropList(const Json& value, const JsonPath& path, std::vector<ThemeScenePropSaveData>& out) {
  ReadList(out, value, path);
}
// Serves as readValue for the text maps and is also called directly for the two lists of the
// purchase ledger.
void ReadTextList(const Json& value, const JsonPath& path, std::vector<std::string>& out) { ReadList(out, value, path); }
// ReadDate returns its result, while OverlayTextMap wants it stored through a reference; this
// bridges the two.
void ReadDateValue(const Json& value, const JsonPath& path, DateTime& out) { out = ReadDate(value, path); }
// Shared by the daily goal slots and the single team goal. The slot is assigned as a whole, so the
// goal it held before is replaced.
void ReadGoal(const Json& value, const JsonPath& path, AchievableEventSlot& out) {
  out = ReadAchievableEvent(value, path);
}

using Reader = void (*)(PlayerProfileData&, const Json&, const JsonPath&);

}  // namespace

// Finds the reader for one top-level key and lets it fill the matching field. It may throw on bad
// content, with path naming the place. It does not validate the profile, which FromJson does after
// the last member.
void PlayerProfileJson::ReadMember(PlayerProfileData& p, std::string_view key, const Json& v, const JsonPath& path) {
  using P = PlayerProfileData;
  // The table is built once, on the first call. Its keys view string literals, which live as long
  // as the program, and the lambdas capture nothing, so they convert to plain Reader pointers. A
  // new member needs an entry here and a line in PlayerProfileJson::Write with the same key.
  static const std::unordered_map<std::string_view, Reader> readers{
      {"timeStamp", [](P& p, const Json& v, const JsonPath& at) { p.timeStamp = ReadDate(v, at); }},
      {"seenTutorials", [](P& p, const Json& v, const JsonPath& at) { Read(v, at, p.seenTutorials_); }},
      {"levelIndex", [](P& p, const Json& v, const JsonPath& at) { Read(v, at, p.levelIndex); }},
      {"powerUpsCount",
       [](P& p, const Json& v, const JsonPath& at) {
         p.powerUpsCount = EnumDictionaryConverter<PowerUpType, std::int32_t>::ReadJson(v, at);
       }},
      {"unlockedTowers",
       [](P& p, const Json& v, const JsonPath& at) {
         // Null keeps the default towers, as AddToTextSet does for texts.
         if (v.is_null()) return;
         const Json& array = OrderedJson::RequireArray(v, at);
         for (std::size_t i = 0; i < array.size(); ++i) {
           VirezeType t{};
           Read(array[i], at.Element(i), t);
           // Saved towers join those of the default profile, so a tower unlocked by default stays
           // unlocked whatever the list holds.
           p.unlockedTowers.insert(t);
         }
       }},
      {"completedScenes", [](P& p, const Json& v, const JsonPath& at) { AddToTextSet(p.completedScenes, v, at); }},
      {"rewardTimers",
       [](P& p, const Json& v, const JsonPath& at) { OverlayTextMap(p.rewardTimers, v, at, ReadDateValue); }},
      {"seenOutros", [](P& p, const Json& v, const JsonPath& at) { AddToTextSet(p.seenOutros, v, at); }},
      {"skippedVirezeTypesCount",
       [](P& p, const Json& v, const JsonPath& at) {
         p.skippedVirezeTypesCount = EnumDictionaryConverter<VirezeType, std::int32_t>::ReadJson(v, at);
       }},
      {"virezeMoney", [](P& p, const Json& v, const JsonPath& at) { Read(v, at, p.virezeMoney); }},
      {"lastLifeRegen", [](P& p, const Json& v, const JsonPath& at) { Read(v, at, p.lastLifeRegen); }},
      {"lives", [](P& p, const Json& v, const JsonPath& at) { Read(v, at, p.lives); }},
      {"infiniteLivesTicks", [](P& p, const Json& v, const JsonPath& at) { Read(v, at, p.infiniteLivesTicks); }},
      {"activeTheme", [](P& p, const Json& v, const JsonPath& at) { Read(v, at, p.activeTheme); }},
      {"activeScene", [](P& p, const Json& v, const JsonPath& at) { Read(v, at, p.activeScene); }},
      {"winStreak", [](P& p, const Json& v, const JsonPath& at) { Read(v, at, p.winStreak); }},
      {"loseStreak", [](P& p, const Json& v, const JsonPath& at) { Read(v, at, p.loseStreak); }},
      {"lastSeenAd", [](P& p, const Json& v, const JsonPath& at) { Read(v, at, p.lastSeenAd); }},
      {"lastSeenInterstitial", [](P& p, const Json& v, const JsonPath& at) { Read(v, at, p.lastSeenInterstitial); }},
      {"lastSeenLoginPrompt", [](P& p, const Json& v, const JsonPath& at) { Read(v, at, p.lastSeenLoginPrompt); }},
      {"lastSeenRatingPrompt", [](P& p, const Json& v, const JsonPath& at) { Read(v, at, p.lastSeenRatingPrompt); }},
      {"neverShowRatingPrompt",
       [](P& p, const Json& v, const JsonPath& at) { Read(v, at, p.neverShowRatingPrompt); }},
      {"preGameShown", [](P& p, const Json& v, const JsonPath& at) { Read(v, at, p.preGameShown); }},
      {"backgroundIndex", [](P& p, const Json& v, const JsonPath& at) { Read(v, at, p.backgroundIndex); }},
      {"adWatchPrizeCount", [](P& p, const Json& v, const JsonPath& at) { Read(v, at, p.adWatchPrizeCount); }},
      {"redereRtones", [](P& p, const Json& v, const JsonPath& at) { Read(v, at, p.redereRtones); }},
      {"pombletoniumCanisters",
       [](P& p, const Json& v, const JsonPath& at) {
         // The type given to ReadScalar must be the element type of the array, because each slot
         // is passed to it by reference.
         ReadFixedArray(p.pombletoniumCanisters, v, at, ReadScalar<std::int32_t>);
       }},
      {"canisterStartTime",
       [](P& p, const Json& v, const JsonPath& at) {
         ReadFixedArray(p.canisterStartTime, v, at, ReadScalar<std::int64_t>);
       }},
      {"purchasedFirstExtraCanister",
       [](P& p, const Json& v, const JsonPath& at) { Read(v, at, p.purchasedFirstExtraCanister); }},
      {"purchasedSecondExtraCanister",
       [](P& p, const Json& v, const JsonPath& at) { Read(v, at, p.purchasedSecondExtraCanister); }},
      {"pombletoniumAdWatchCount",
       [](P& p, const Json& v, const JsonPath& at) { Read(v, at, p.pombletoniumAdWatchCount_); }},
      {"pombletoniumAdWatchTime",
       [](P& p, const Json& v, const JsonPath& at) { Read(v, at, p.pombletoniumAdWatchTime_); }},
      {"lastSeenPombletoniumPopupPip",
       [](P& p, const Json& v, const JsonPath& at) { Read(v, at, p.lastSeenPombletoniumPopupPip); }},
      {"bonusAdCount", [](P& p, const Json& v, const JsonPath& at) { Read(v, at, p.bonusAdCount_); }},
      {"bonusAdRefreshTime", [](P& p, const Json& v, const JsonPath& at) { Read(v, at, p.bonusAdRefreshTime_); }},
      {"lastCheckedBonusAdRefreshTime",
       [](P& p, const Json& v, const JsonPath& at) { Read(v, at, p.lastCheckedBonusAdRefreshTime_); }},
      {"seenDedorezizizaEntries",
       [](P& p, const Json& v, const JsonPath& at) { AddToTextSet(p.seenDedorezizizaEntries, v, at); }},
      {"claimedDedorezizizaEntries",
       [](P& p, const Json& v, const JsonPath& at) { AddToTextSet(p.claimedDedorezizizaEntries, v, at); }},
      {"seenReturnTutorials",
       [](P& p, const Json& v, const JsonPath& at) { AddToTextSet(p.seenReturnTutorials, v, at); }},
      {"totalPops",
       [](P& p, const Json& v, const JsonPath& at) { OverlayTextMap(p.totalPops, v, at, ReadScalar<std::int32_t>); }},
      {"unlockedScenes", [](P& p, const Json& v, const JsonPath& at) { AddToTextSet(p.unlockedScenes, v, at); }},
      {"purchasedStoreItems",
       [](P& p, const Json& v, const JsonPath& at) { AddToTextSet(p.purchasedStoreItems, v, at); }},
      {"dailyGoals", [](P& p, const Json& v, const JsonPath& at) { ReadFixedArray(p.dailyGoals, v, at, ReadGoal); }},
      {"previousGoalProgress",
       [](P& p, const Json& v, const JsonPath& at) {
         // Progress that was not finite was saved as 0, so it comes back as 0 and not as NaN or
         // infinity.
         ReadFixedArray(p.previousGoalProgress, v, at, ReadScalar<float>);
       }},
      {"dailyGoalTime",
       [](P& p, const Json& v, const JsonPath& at) { ReadFixedArray(p.dailyGoalTime, v, at, ReadScalar<std::int64_t>); }},
      {"claimedGoalsIndex", [](P& p, const Json& v, const JsonPath& at) { Read(v, at, p.claimedGoalsIndex); }},
      {"newlyUnlockedScene", [](P& p, const Json& v, const JsonPath& at) { Read(v, at, p.newlyUnlockedScene); }},
      {"removeInterstitialAds",
       [](P& p, const Json& v, const JsonPath& at) { Read(v, at, p.removeInterstitialAds); }},
      {"currentTeamEvent", [](P& p, const Json& v, const JsonPath& at) { ReadTeam(p.currentTeamEvent, v, at); }},
      {"currentTeamGoal", [](P& p, const Json& v, const JsonPath& at) { ReadGoal(v, at, p.currentTeamGoal); }},
      {"previousTeamGoalCount",
       [](P& p, const Json& v, const JsonPath& at) { Read(v, at, p.previousTeamGoalCount); }},
      {"claimedTeamGoalMilestoneReward",
       [](P& p, const Json& v, const JsonPath& at) { Read(v, at, p.claimedTeamGoalMilestoneReward); }},
      {"startDate", [](P& p, const Json& v, const JsonPath& at) { Read(v, at, p.startDate); }},
      {"seenCrossPromoCode",
       [](P& p, const Json& v, const JsonPath& at) { ReadOptionalText(p.seenCrossPromoCode, v, at); }},
      {"firstTimeTriggers", [](P& p, const Json& v, const JsonPath& at) { AddToTextSet(p.firstTimeTriggers, v, at); }},
      {"giftsReceived", [](P& p, const Json& v, const JsonPath& at) { AddToTextSet(p.giftsReceived, v, at); }},
      {"seenLoginReward", [](P& p, const Json& v, const JsonPath& at) { Read(v, at, p.seenLoginReward); }},
      {"giveLoginReward", [](P& p, const Json& v, const JsonPath& at) { Read(v, at, p.giveLoginReward); }},
      {"displayName", [](P& p, const Json& v, const JsonPath& at) { Read(v, at, p.displayName); }},
      {"promoId",
       [](P& p, const Json& v, const JsonPath& at) {
         const Json& object = OrderedJson::RequireObject(v, at);
         // Both members are read into a local, so the profile's promoId changes only once neither
         // of them has thrown.
         PlayerPromotion promo;
         OrderedJson::ReadMember(object, at, "general", promo.general);
         OrderedJson::ReadMember(object, at, "social", promo.social);
         p.promoId = promo;
       }},
      {"savedLargeProps",
       [](P& p, const Json& v, const JsonPath& at) { OverlayTextMap(p.savedLargeProps, v, at, ReadPropList); }},
      {"savedSmallProps",
       [](P& p, const Json& v, const JsonPath& at) { OverlayTextMap(p.savedSmallProps, v, at, ReadPropList); }},
      {"savedMainProps",
       [](P& p, const Json& v, const JsonPath& at) { OverlayTextMap(p.savedMainProps, v, at, ReadPropList); }},
      {"purchasedProps",
       [](P& p, const Json& v, const JsonPath& at) { OverlayTextMap(p.purchasedProps, v, at, ReadTextList); }},
      {"newProps", [](P& p, const Json& v, const JsonPath& at) { OverlayTextMap(p.newProps, v, at, ReadTextList); }},
      {"collectedTiers",
       [](P& p, const Json& v, const JsonPath& at) {
         OverlayTextMap(p.collectedTiers, v, at, ReadScalar<std::int32_t>);
       }},
      {"version", [](P& p, const Json& v, const JsonPath& at) { Read(v, at, p.version); }},
      {"dailyRewards",
       [](P& p, const Json& v, const JsonPath& at) { ReadFixedArray(p.dailyRewards, v, at, ReadScalar<std::int32_t>); }},
      {"dailyRewardsOpened",
       [](P& p, const Json& v, const JsonPath& at) { ReadFixedArray(p.dailyRewardsOpened, v, at, ReadScalar<bool>); }},
      {"currentJackpot", [](P& p, const Json& v, const JsonPath& at) { Read(v, at, p.currentJackpot); }},
      {"dailyRewardTime", [](P& p, const Json& v, const JsonPath& at) { Read(v, at, p.dailyRewardTime); }},
      {"playModePombleRewardTime",
       [](P& p, const Json& v, const JsonPath& at) { Read(v, at, p.playModePombleRewardTime); }},
      {"playModePombleRewardCount",
       [](P& p, const Json& v, const JsonPath& at) { Read(v, at, p.playModePombleRewardCount); }},
      {"currentPlayModePopCount",
       [](P& p, const Json& v, const JsonPath& at) { Read(v, at, p.currentPlayModePopCount); }},
      {"grantedPurchases",
       [](P& p, const Json& v, const JsonPath& at) {
         // Null is treated like an absent member, which is the normal case for a profile without
         // purchases, and the ledger stays as it is.
         if (v.is_null()) return;
         const Json& object = OrderedJson::RequireObject(v, at);
         // A list missing from the object stays empty in the new ledger. The two lists are swapped
         // in together, so an error in the second cannot leave a new unconfirmed list beside an
         // old confirmed one.
         PlayerProfileData::GrantLedger ledger;
         if (const auto it = object.find("unconfirmed"); it != object.end())
           ReadTextList(it.value(), at.Member("unconfirmed"), ledger.unconfirmed);
         if (const auto it = object.find("confirmed"); it != object.end())
           ReadTextList(it.value(), at.Member("confirmed"), ledger.confirmed);
         p.grantedPurchases = std::move(ledger);
       }},
  };
  const auto it = readers.find(key);
  // A key without an entry is passed over without an error or a log line. This is how the computed
  // values LoopedLevelIndex, hasBonusAdInventory and CanisterCount are skipped.
  if (it != readers.end()) it->second(p, v, path);
}

}  // namespace Quorbit
