// The profile's JSON form: its 74 members in order, then three computed values.
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "src/foundation/Exceptions.h"
#include "src/foundation/OrderedJsonRead.h"
#include "src/foundation/StrictJson.h"
#include "src/player/profile/EnumDictionaryConverter.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/player/profile/PlayerProfileJson.h"

namespace Quorbit {

using Json = nlohmann::ordered_json;
using OrderedJson::Read;

namespace {

// ---- writing ----

Json WriteDate(const DateTime& date) { return date.ToString("o"); }

// Starting from Json::array() makes an empty set come out as [], because a default Json value
// would be null. Elements follow the set's own iteration order.
template <class Set>
Json WriteTextSet(const Set& set) {
  Json array = Json::array();
  for (const std::string& text : set) array.push_back(text);
  return array;
}

// The list has N elements, unused slots included, and element i is slot i. ReadFixedArray relies
// on that position when it loads the list again.
template <class T, std::size_t N>
Json WriteArray(const std::array<T, N>& values) {
  Json array = Json::array();
  for (const T& v : values) array.push_back(v);
  return array;
}

// The write callable turns one map value into JSON, so dates, numbers and lists share this loop.
// Members appear in the map's iteration order, because ordered_json keeps insertion order, and an
// empty map becomes {}.
template <class Map, class Write>
Json WriteTextMap(const Map& map, Write write) {
  Json object = Json::object();
  for (const auto& [key, value] : map) object[key] = write(value);
  return object;
}

// Pushing a prop into the array converts it through the prop type's own JSON conversion, so the
// layout of one prop is not decided here.
Json WriteProps(const std::vector<ThemeScenePropSaveData>& props) {
  Json array = Json::array();
  for (const auto& prop : props) array.push_back(prop);
  return array;
}

Json WriteTexts(const std::vector<std::string>& texts) {
  Json array = Json::array();
  for (const auto& text : texts) array.push_back(text);
  return array;
}

// An unset optional is written as an explicit null instead of being left out, and ReadOptionalText
// turns that null back into an unset value. Both branches are wrapped in Json because the
// conditional operator needs one common type.
template <class T>
Json WriteOptional(const std::optional<T>& value) {
  return value ? Json(*value) : Json(nullptr);
}

// Absent and empty stay distinct: no team gives null, a team whose teamIDs are unset gives a null
// member, and a team with an empty list gives []. ReadTeam depends on this difference to restore
// the same state.
Json WriteTeam(const std::optional<PlayerProfileData::EventTeamDetails>& team) {
  if (!team) return nullptr;
  Json object = Json::object();
  object["eventId"] = WriteOptional(team->eventId);
  object["teamId"] = WriteOptional(team->teamId);
  if (team->teamIDs) {
    Json ids = Json::array();
    // Each id is optional in itself, so an unset one is written as null and the ids after it keep
    // their positions.
    for (const auto& id : *team->teamIDs) ids.push_back(WriteOptional(id));
    object["teamIDs"] = std::move(ids);
  } else {
    object["teamIDs"] = nullptr;
  }
  object["teamScores"] = team->teamScores ? Json(*team->teamScores) : Json(nullptr);
  return object;
}

}  // namespace

// The order of these statements is the order of the members in the text. Loading looks members up
// by key, so a key here must be spelled as in the table of PlayerProfileJson::ReadMember; a key
// without an entry there is silently dropped on load.
Json PlayerProfileJson::Write(const PlayerProfileData& p) {
  Json j = Json::object();
  j["timeStamp"] = WriteDate(p.timeStamp);
  j["seenTutorials"] = static_cast<std::uint32_t>(p.seenTutorials_);
  j["levelIndex"] = p.levelIndex;
  j["powerUpsCount"] = EnumDictionaryConverter<PowerUpType, std::int32_t>::WriteJson(p.powerUpsCount);
  Json towers = Json::array();
  // Towers are stored by their enum number, so renumbering VirezeType changes the meaning of
  // profiles already saved.
  for (VirezeType t : p.unlockedTowers) towers.push_back(static_cast<std::int32_t>(t));
  j["unlockedTowers"] = std::move(towers);
  j["completedScenes"] = WriteTextSet(p.completedScenes);
  j["rewardTimers"] = WriteTextMap(p.rewardTimers, WriteDate);
  j["seenOutros"] = WriteTextSet(p.seenOutros);
  j["skippedVirezeTypesCount"] =
      EnumDictionaryConverter<VirezeType, std::int32_t>::WriteJson(p.skippedVirezeTypesCount);
  j["virezeMoney"] = p.virezeMoney;
  j["lastLifeRegen"] = p.lastLifeRegen;
  j["lives"] = p.lives;
  j["infiniteLivesTicks"] = p.infiniteLivesTicks;
  j["activeTheme"] = p.activeTheme;
  j["activeScene"] = p.activeScene;
  j["winStreak"] = p.winStreak;
  j["loseStreak"] = p.loseStreak;
  j["lastSeenAd"] = p.lastSeenAd;
  j["lastSeenInterstitial"] = p.lastSeenInterstitial;
  j["lastSeenLoginPrompt"] = p.lastSeenLoginPrompt;
  j["lastSeenRatingPrompt"] = p.lastSeenRatingPrompt;
  j["neverShowRatingPrompt"] = p.neverShowRatingPrompt;
  j["preGameShown"] = p.preGameShown;
  j["backgroundIndex"] = p.backgroundIndex;
  j["adWatchPrizeCount"] = p.adWatchPrizeCount;
  j["redereRtones"] = p.redereRtones;
  j["pombletoniumCanisters"] = WriteArray(p.pombletoniumCanisters);
  j["canisterStartTime"] = WriteArray(p.canisterStartTime);
  j["purchasedFirstExtraCanister"] = p.purchasedFirstExtraCanister;
  j["purchasedSecondExtraCanister"] = p.purchasedSecondExtraCanister;
  j["pombletoniumAdWatchCount"] = p.pombletoniumAdWatchCount_;
  j["pombletoniumAdWatchTime"] = p.pombletoniumAdWatchTime_;
  j["lastSeenPombletoniumPopupPip"] = p.lastSeenPombletoniumPopupPip;
  j["bonusAdCount"] = p.bonusAdCount_;
  j["bonusAdRefreshTime"] = p.bonusAdRefreshTime_;
  j["lastCheckedBonusAdRefreshTime"] = p.lastCheckedBonusAdRefreshTime_;
  j["seenDedorezizizaEntries"] = WriteTextSet(p.seenDedorezizizaEntries);
  j["claimedDedorezizizaEntries"] = WriteTextSet(p.claimedDedorezizizaEntries);
  j["seenReturnTutorials"] = WriteTextSet(p.seenReturnTutorials);
  j["totalPops"] = WriteTextMap(p.totalPops, [](std::int32_t v) { return Json(v); });
  j["unlockedScenes"] = WriteTextSet(p.unlockedScenes);
  j["purchasedStoreItems"] = WriteTextSet(p.purchasedStoreItems);
  Json goals = Json::array();
  // An empty slot is passed on as a null pointer instead of being skipped, so goal i stays at
  // element i of the list.
  for (const AchievableEventSlot& slot : p.dailyGoals) goals.push_back(WriteAchievableEvent(slot.get()));
  j["dailyGoals"] = std::move(goals);
  Json progress = Json::array();
  // A goal of count 0 has a progress of NaN or infinity, which JSON cannot hold: it is stored as
  // 0 so that the profile stays readable.
  for (float f : p.previousGoalProgress) progress.push_back(std::isfinite(f) ? JsonFloat(f) : Json(0));
  j["previousGoalProgress"] = std::move(progress);
  j["dailyGoalTime"] = WriteArray(p.dailyGoalTime);
  j["claimedGoalsIndex"] = p.claimedGoalsIndex;
  j["newlyUnlockedScene"] = p.newlyUnlockedScene;
  j["removeInterstitialAds"] = p.removeInterstitialAds;
  j["currentTeamEvent"] = WriteTeam(p.currentTeamEvent);
  j["currentTeamGoal"] = WriteAchievableEvent(p.currentTeamGoal.get());
  j["previousTeamGoalCount"] = p.previousTeamGoalCount;
  j["claimedTeamGoalMilestoneReward"] = p.claimedTeamGoalMilestoneReward;
  j["startDate"] = p.startDate;
  j["seenCrossPromoCode"] = WriteOptional(p.seenCrossPromoCode);
  j["firstTimeTriggers"] = WriteTextSet(p.firstTimeTriggers);
  j["giftsReceived"] = WriteTextSet(p.giftsReceived);
  j["seenLoginReward"] = p.seenLoginReward;
  j["giveLoginReward"] = p.giveLoginReward;
  j["displayName"] = p.displayName;
  // A braced list of pairs that each start with a text becomes a JSON object, not an array of
  // arrays.
  j["promoId"] = Json{{"general", p.promoId.general}, {"social", p.promoId.social}};
  j["savedLargeProps"] = WriteTextMap(p.savedLargeProps, WriteProps);
  j["savedSmallProps"] = WriteTextMap(p.savedSmallProps, WriteProps);
  j["savedMainProps"] = WriteTextMap(p.savedMainProps, WriteProps);
  j["purchasedProps"] = WriteTextMap(p.purchasedProps, WriteTexts);
  j["newProps"] = WriteTextMap(p.newProps, WriteTexts);
  j["collectedTiers"] = WriteTextMap(p.collectedTiers, [](std::int32_t v) { return Json(v); });
  j["version"] = p.version;
  j["dailyRewards"] = WriteArray(p.dailyRewards);
  j["dailyRewardsOpened"] = WriteArray(p.dailyRewardsOpened);
  j["currentJackpot"] = p.currentJackpot;
  j["dailyRewardTime"] = p.dailyRewardTime;
  j["playModePombleRewardTime"] = p.playModePombleRewardTime;
  j["playModePombleRewardCount"] = p.playModePombleRewardCount;
  j["currentPlayModePopCount"] = p.currentPlayModePopCount;
  // With no purchases the member is left out, and loading then keeps the ledger of the default
  // profile. If only one of the two lists has entries, both are written and the other one is [].
  if (!p.grantedPurchases.empty())
    j["grantedPurchases"] = Json{{"unconfirmed", WriteTexts(p.grantedPurchases.unconfirmed)},
                                 {"confirmed", WriteTexts(p.grantedPurchases.confirmed)}};
  // These three values come from methods and have no entry in the reader table, so loading skips
  // them and the next write works them out again.
  j["LoopedLevelIndex"] = p.LoopedLevelIndex();
  j["hasBonusAdInventory"] = p.BonusAdInventoryAsOfNow();
  j["CanisterCount"] = p.CanisterCount();
  return j;
}

Json PlayerProfileData::ToJson() const { return PlayerProfileJson::Write(*this); }

// With no arguments dump gives compact text on one line. It throws if a string in the profile is
// not valid UTF-8.
std::string PlayerProfileData::ToJsonText() const { return ToJson().dump(); }

// The members are applied one by one to a local default profile, so a member absent from the JSON
// keeps its default. If a reader or Validate throws, the local profile is dropped and the caller
// never receives a half-read one.
PlayerProfileData PlayerProfileData::FromJson(const Json& json) {
  const JsonPath& root = JsonPath::Root();
  const Json& object = OrderedJson::RequireObject(json, root);
  PlayerProfileData profile;
  for (auto it = object.begin(); it != object.end(); ++it)
    PlayerProfileJson::ReadMember(profile, it.key(), it.value(), root.Member(it.key()));
  // Validation waits until the loop is done, because members may arrive in any order and the
  // profile is complete only here.
  profile.Validate();
  return profile;
}

// Malformed text makes parse throw before a profile is created.
PlayerProfileData PlayerProfileData::FromJsonText(std::string_view text) {
  return FromJson(Json::parse(text.begin(), text.end()));
}

void to_json(nlohmann::ordered_json& j, const PlayerProfileData& profile) { j = profile.ToJson(); }

// The profile is assigned only after FromJson has succeeded, so a failed read leaves the target as
// it was.
void from_json(const nlohmann::ordered_json& j, PlayerProfileData& profile) { profile = PlayerProfileData::FromJson(j); }

// Plain nlohmann::json is a different type from ordered_json, so the profile crosses over as text.
// The result has its keys sorted, and the member order produced by Write is lost.
void to_json(nlohmann::json& j, const PlayerProfileData& profile) { j = nlohmann::json::parse(profile.ToJsonText()); }

// Goes back through text to reach the ordered reader. The keys of j are sorted, so the entries of
// nested maps are read in alphabetical order and not in the order they were saved in.
void from_json(const nlohmann::json& j, PlayerProfileData& profile) {
  profile = PlayerProfileData::FromJsonText(j.dump());
}

}  // namespace Quorbit
