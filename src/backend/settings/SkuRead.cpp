/*
 * Turns the settings text into a Sku in two passes. ParseNotingOrder parses it and fills a
 * KeyOrder, because nlohmann::json keeps object members sorted by name and would lose the document
 * order of some maps; ReadSku then walks the parsed tree and rebuilds those maps in the noted
 * order. Both passes must therefore work on the same document. The list, record and map helpers
 * leave the default in place for an absent or null member. ReadSku returns a complete record or
 * throws, so no half-read settings reach the caller.
 */
#include "src/backend/settings/SkuRead.h"

#include <array>
#include <utility>

#include "src/backend/settings/GameEventConverter.h"
#include "src/foundation/StrictJson.h"
#include "src/model/PowerupsEnumUtil.h"

namespace Quorbit::SkuRead {

namespace {

using Json = nlohmann::json;

// Notes the keys of the ordered maps as the parser meets them. Only the first five levels of
// the document matter; deeper events return at once.
class OrderRecorder {
 public:
  // Keeps a reference, so the KeyOrder must outlive the parse, and appends to whatever it already
  // holds.
  explicit OrderRecorder(KeyOrder& order) : order_(order) {}

  // The depth is the number of containers open around the event: a key of the root object comes at
  // depth 1, and a powerup name under "rewards", "randomPowerupWeightingSets", a set name and
  // "weightings" comes at depth 5. Keys arrive before their values, so component_ holds the names
  // above the current place. It returns true throughout because false would make the parser drop
  // the element.
  bool operator()(int depth, Json::parse_event_t event, Json& parsed) {
    // A name left over from an earlier object could otherwise match. When "rewards" holds an
    // array, the keys of its elements come at depth 3, and isKey_[2] being false keeps them out of
    // the lists.
    if (event == Json::parse_event_t::array_start) {
      // The elements of an array sit one level down and have no key.
      if (depth + 1 < kDepths) isKey_[depth + 1] = false;
      return true;
    }
    // The range check also guards the arrays below: slots 1 to 4 are written, slot 0 stays unused,
    // and a key at depth 5 is only read from the event.
    if (event != Json::parse_event_t::key || depth < 1 || depth > kDepths) return true;
    const std::string& key = parsed.get_ref<const std::string&>();
    if (depth < kDepths) {
      component_[depth] = key;
      isKey_[depth] = true;
    }
    if (depth == 3 && Path("rewards", "randomPowerupWeightingSets")) order_.weightingSets.push_back(key);
    if (depth == 3 && Path("rewards", "sceneDailyRewards")) order_.sceneDailyRewards.push_back(key);
    if (depth == 3 && Path("gameEvents", "teamGoalFlavors")) order_.teamGoalFlavors.push_back(key);
    // The set's own name sits at level 3 and "weightings" at level 4. Order is kept per set name,
    // so a set that appears twice adds to one list.
    if (depth == 5 && Path("rewards", "randomPowerupWeightingSets") && isKey_[3] && isKey_[4] &&
        component_[4] == "weightings")
      order_.weightings[component_[3]].push_back(key);
    return true;
  }

 private:
  static constexpr int kDepths = 5;
  bool Path(std::string_view first, std::string_view second) const {
    return isKey_[1] && isKey_[2] && component_[1] == first && component_[2] == second;
  }

  KeyOrder& order_;
  std::array<std::string, kDepths> component_;
  // Starts all false, so no path matches before the parser has met a key.
  std::array<bool, kDepths> isKey_{};
};

// Reads an array member into a list through the given element reader. An absent or null member
// leaves the list as it is; an array replaces it whole, so [] empties it. Each element starts from
// a value-initialized T, so fields it omits get their defaults.
template <class T, class Read>
void ReadList(const Json& object, const JsonPath& path, const char* key, std::vector<T>& out, Read read) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return;
  const JsonPath listPath = path.Member(key);
  if (!it->is_array()) ThrowJsonTypeError(listPath, "array", *it);
  out.clear();
  out.reserve(it->size());
  std::size_t index = 0;
  for (const Json& element : *it) {
    T item{};
    read(element, listPath.Element(index++), item);
    out.push_back(std::move(item));
  }
}

// A record member; null reads as the default record, like a missing one.
template <class T, class Read>
void ReadRecord(const Json& object, const JsonPath& path, const char* key, T& out, Read read) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return;
  read(*it, path.Member(key), out);
}

// A record member that stays absent when missing or null.
template <class T, class Read>
void ReadOptional(const Json& object, const JsonPath& path, const char* key, std::optional<T>& out, Read read) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return;
  // Filled apart and moved in at the end, so the optional is set only after the whole record was
  // read.
  T record{};
  read(*it, path.Member(key), record);
  out = std::move(record);
}

// A map member in the noted document order; `read` is also given the member's name. A key noted twice (a repeated member) keeps its
// first place and the parser's (last) value; a key the note missed is appended.
template <class T, class Read>
void ReadOrderedMap(const Json& object, const JsonPath& path, const char* key, const std::vector<std::string>* order,
                    engine::OrderedMap<std::string, T>& out, Read read) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return;
  const JsonPath mapPath = path.Member(key);
  const Json& map = RequireJsonObject(*it, mapPath);
  out.clear();
  // Adds one name, unless it is already in the result or absent from the parsed map. The second
  // case arises when a whole object is repeated: the first copy's names were noted, but the parser
  // kept only the last copy. With "weightings" given as {"Radar":1,"Phoenix":2} and then as
  // {"Phoenix":3}, the notes are Radar, Phoenix, Phoenix and the result is Phoenix 3 alone.
  auto take = [&](const std::string& name) {
    if (out.find(name) != out.end()) return;
    const auto member = map.find(name);
    if (member == map.end()) return;
    T value{};
    read(name, *member, mapPath.Member(name), value);
    out.emplace(name, std::move(value));
  };
  if (order != nullptr)
    for (const std::string& name : *order) take(name);
  // Picks up names the notes do not have, in the sorted order of the parsed map; with no notes at
  // all, the whole map comes out in that order.
  for (const auto& [name, value] : map.items()) take(name);
}

// Accepts an exact member name or an integer that matches a known type, and throws for the rest. A
// string such as "3" is looked up as a name and not converted, unlike in reward type texts, where
// RewardPackage also takes numbers.
void ReadPowerUp(const Json& value, const JsonPath& path, PowerUpType& out) {
  if (value.is_string()) {
    const std::string& name = value.get_ref<const std::string&>();
    if (name == "None") {
      out = PowerUpType::None;
      return;
    }
    for (PowerUpType type : PowerupsEnumUtil::Types)
      if (PowerupsEnumUtil::AsString(type) == name) {
        out = type;
        return;
      }
    ThrowJsonRangeError(path, "\"" + name + "\" is no powerup");
  }
  // Also refuses 2.0: the parser stores a number written with a fraction as floating point, even
  // when its value is whole.
  if (!value.is_number_integer()) ThrowJsonTypeError(path, "a powerup name or number", value);
  std::int32_t number = 0;
  ReadJson(value, path, number);
  const auto type = static_cast<PowerUpType>(number);
  // The cast itself checks nothing, so the result is compared with the known types before it is
  // handed out.
  bool known = type == PowerUpType::None;
  for (PowerUpType t : PowerupsEnumUtil::Types) known = known || t == type;
  if (!known) ThrowJsonRangeError(path, value.dump() + " is no powerup");
  out = type;
}

// A price: a negative one would credit the wallet on every purchase, so the document is refused.
void ReadCost(const Json& object, const JsonPath& path, const char* key, std::int32_t& out) {
  // The sign is checked after the read, so 0 passes, and an absent key is judged by the value
  // already in out.
  ReadJsonMember(object, path, key, out);
  if (out < 0) ThrowJsonRangeError(path.Member(key), "a cost of " + std::to_string(out) + " is below 0");
}

// The type text is not checked here: an unknown kind later counts as a generic item, and a bad
// powerup name throws only when a RewardPackage is built from the list.
void ReadReward(const Json& value, const JsonPath& path, RewardData& out) {
  const Json& object = RequireJsonObject(value, path);
  ReadJsonMember(object, path, "rewardType", out.rewardType);
  ReadJsonMember(object, path, "rewardAmount", out.rewardAmount);
}

// Reads one list inside a list, such as the rewards of one milestone. Null gives an empty list,
// yet the outer list still gets its entry, so later entries keep their index.
void ReadRewardList(const Json& value, const JsonPath& path, std::vector<RewardData>& out) {
  if (value.is_null()) return;
  if (!value.is_array()) ThrowJsonTypeError(path, "array", value);
  out.resize(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) ReadReward(value[i], path.Element(i), out[i]);
}

void ReadRewards(const Json& object, const JsonPath& path, const char* key, std::vector<RewardData>& out) {
  ReadList(object, path, key, out, ReadReward);
}

void ReadCanisterData(const Json& value, const JsonPath& path, PombletoniumCanisterData& out) {
  const Json& object = RequireJsonObject(value, path);
  ReadJsonMember(object, path, "canisterMinutes", out.canisterMinutes);
  ReadCost(object, path, "canisterCostTotal", out.canisterCostTotal);
  ReadCost(object, path, "canisterCostPerHalfHour", out.canisterCostPerHalfHour);
}

void ReadAdLimiters(const Json& value, const JsonPath& path, AdLimiters& out) {
  const Json& object = RequireJsonObject(value, path);
  ReadJsonMember(object, path, "bonusRewardsAdCap", out.bonusRewardsAdCap);
  ReadJsonMember(object, path, "bonusRewardsAdRefreshHours", out.bonusRewardsAdRefreshHours);
  ReadJsonMember(object, path, "pombletoniumAdCap", out.pombletoniumAdCap);
  ReadJsonMember(object, path, "pombletoniumAdRefreshHours", out.pombletoniumAdRefreshHours);
}

void ReadInterstitial(const Json& value, const JsonPath& path, InterstitialSettings& out) {
  const Json& object = RequireJsonObject(value, path);
  ReadJsonMember(object, path, "startAt", out.startAt);
  ReadJsonMember(object, path, "reevaluateAt", out.reevaluateAt);
  ReadJsonMember(object, path, "cadence", out.cadence);
}

// Members are read in the order written here, so with several bad ones the first decides which
// error is thrown. Optional records stay unset when absent, and the OrDefault methods of Settings
// supply their defaults.
void ReadSettings(const Json& value, const JsonPath& path, Settings& s) {
  const Json& object = RequireJsonObject(value, path);
  ReadJsonMember(object, path, "cacheLifeInSec", s.cacheLifeInSec);
  ReadJsonMember(object, path, "imageUrlPrefix", s.imageUrlPrefix);
  ReadJsonMember(object, path, "conflictScreen", s.conflictScreen);
  ReadOptional(object, path, "interstitialSettings", s.interstitialSettings, ReadInterstitial);
  ReadOptional(object, path, "adLimiters", s.adLimiters, ReadAdLimiters);
  ReadJsonMember(object, path, "pombletoniumAdWatchReductionAmount", s.pombletoniumAdWatchReductionAmount);
  ReadJsonMember(object, path, "webviewVersion", s.webviewVersion);
  ReadJsonMember(object, path, "loginPromptInterval", s.loginPromptInterval);
  ReadJsonMember(object, path, "ratingPromptInterval", s.ratingPromptInterval);
  ReadJsonMember(object, path, "teamEventDelay", s.teamEventDelay);
  // ReadJson serves several types, so its bare name cannot tell the template which one is meant;
  // the lambda settles it.
  ReadOptional(object, path, "levelLoop", s.levelLoop,
               [](const Json& v, const JsonPath& p, LevelLoopData& o) { ReadJson(v, p, o); });
  ReadCost(object, path, "onFireInGameCost", s.onFireInGameCost);
  ReadCost(object, path, "onFireMainMenuCost", s.onFireMainMenuCost);
  ReadOptional(object, path, "pombletoniumCanisterData", s.pombletoniumCanisterData, ReadCanisterData);
  ReadJsonMember(object, path, "canisterReminderDelay", s.canisterReminderDelay);
  ReadJsonMember(object, path, "forceQuitOnException", s.forceQuitOnException);
}

void ReadVersions(const Json& value, const JsonPath& path, Versions& out) {
  const Json& object = RequireJsonObject(value, path);
  ReadJsonMember(object, path, "minimum", out.minimum);
  ReadJsonMember(object, path, "current", out.current);
  ReadJsonMember(object, path, "updateURL", out.updateURL);
}

void ReadStore(const Json& value, const JsonPath& path, StoreData& out) {
  const Json& object = RequireJsonObject(value, path);
  ReadList(object, path, "consumableStoreItems", out.consumableStoreItems,
           [](const Json& v, const JsonPath& p, ConsumableStoreItem& o) {
             const Json& item = RequireJsonObject(v, p);
             ReadJsonMember(item, p, "id", o.id);
             ReadJsonMember(item, p, "cost", o.cost);
             ReadRewards(item, p, "rewards", o.rewards);
           });
  ReadList(object, path, "nonConsumableStoreItems", out.nonConsumableStoreItems,
           [](const Json& v, const JsonPath& p, NonConsumableStoreItem& o) {
             const Json& item = RequireJsonObject(v, p);
             ReadJsonMember(item, p, "id", o.id);
             ReadJsonMember(item, p, "cost", o.cost);
           });
}

void ReadPowerupStore(const Json& value, const JsonPath& path, PowerupStoreData& out) {
  const Json& object = RequireJsonObject(value, path);
  ReadList(object, path, "powerupStoreItems", out.powerupStoreItems,
           [](const Json& v, const JsonPath& p, PowerupStoreItemData& o) {
             const Json& item = RequireJsonObject(v, p);
             // An absent key keeps the item's default type, but an explicit null goes to
             // ReadPowerUp and is refused.
             if (const auto it = item.find("powerupType"); it != item.end())
               ReadPowerUp(*it, p.Member("powerupType"), o.powerupType);
             ReadCost(item, p, "virezeMoneyCost", o.virezeMoneyCost);
           });
  ReadList(object, path, "nonPurchaseablePowerupItems", out.nonPurchaseablePowerupItems, ReadPowerUp);
}

void ReadGoalData(const Json& value, const JsonPath& path, GoalData& out) {
  const Json& object = RequireJsonObject(value, path);
  ReadList(object, path, "goals", out.goals, [](const Json& v, const JsonPath& p, Goal& o) {
    const Json& goal = RequireJsonObject(v, p);
    ReadJsonMember(goal, p, "goalType", o.goalType);
    ReadJsonMember(goal, p, "goalCount", o.goalCount);
    ReadJsonMember(goal, p, "rewardType", o.rewardType);
    ReadJsonMember(goal, p, "weighting", o.weighting);
  });
}

// Two lists nest here, and the inner paths grow from the set's own path, so an error can point to
// both the set and the reward in it.
void ReadGoalRewardTable(const Json& object, const JsonPath& path, const char* key, std::vector<GoalRewards>& out) {
  ReadList(object, path, key, out, [](const Json& v, const JsonPath& p, GoalRewards& o) {
    const Json& set = RequireJsonObject(v, p);
    ReadList(set, p, "rewards", o.rewards, [](const Json& rv, const JsonPath& rp, RandomRewardData& r) {
      const Json& atom = RequireJsonObject(rv, rp);
      ReadJsonMember(atom, rp, "rewardType", r.rewardType);
      ReadJsonMember(atom, rp, "minRewardAmount", r.minRewardAmount);
      ReadJsonMember(atom, rp, "maxRewardAmount", r.maxRewardAmount);
    });
    ReadJsonMember(set, p, "weighting", o.weighting);
  });
}

// The scene daily rewards and the weighting sets are objects keyed by name and need the noted
// order; the lists keep the order of their arrays.
void ReadRewardTables(const Json& value, const JsonPath& path, const KeyOrder& order, Rewards& out) {
  const Json& object = RequireJsonObject(value, path);
  ReadList(object, path, "jackpots", out.jackpots, [](const Json& v, const JsonPath& p, JackPotData& o) {
    const Json& jackpot = RequireJsonObject(v, p);
    ReadJsonMember(jackpot, p, "jackpotId", o.jackpotId);
    ReadList(jackpot, p, "jackPotRewards", o.jackPotRewards, [](const Json& tv, const JsonPath& tp, JackPotRewards& t) {
      ReadRewards(RequireJsonObject(tv, tp), tp, "rewards", t.rewards);
    });
  });
  ReadList(object, path, "sceneRewards", out.sceneRewards, [](const Json& v, const JsonPath& p, SceneRewardSkuData& o) {
    const Json& scene = RequireJsonObject(v, p);
    ReadJsonMember(scene, p, "sceneId", o.sceneId);
    ReadList(scene, p, "tieredSceneRewards", o.tieredSceneRewards,
             [](const Json& tv, const JsonPath& tp, TieredSceneRewards& t) {
               const Json& tier = RequireJsonObject(tv, tp);
               ReadJsonMember(tier, tp, "sceneTier", t.sceneTier);
               ReadRewards(tier, tp, "rewards", t.rewards);
             });
  });
  ReadRecord(object, path, "goalRewards", out.goalRewards, [](const Json& v, const JsonPath& p, GoalTypeRewards& o) {
    const Json& tables = RequireJsonObject(v, p);
    ReadGoalRewardTable(tables, p, "shortRewards", o.shortRewards);
    ReadGoalRewardTable(tables, p, "mediumRewards", o.mediumRewards);
    ReadGoalRewardTable(tables, p, "longRewards", o.longRewards);
  });
  ReadOrderedMap(object, path, "sceneDailyRewards", &order.sceneDailyRewards, out.sceneDailyRewards,
                 [](const std::string&, const Json& v, const JsonPath& p, SceneDailyReward& o) {
                   const Json& chest = RequireJsonObject(v, p);
                   ReadJsonMember(chest, p, "rewardTime", o.rewardTime);
                   ReadRewards(chest, p, "rewards", o.rewards);
                 });
  ReadJsonMember(object, path, "loginReward", out.loginReward);
  ReadOrderedMap(object, path, "randomPowerupWeightingSets", &order.weightingSets, out.randomPowerupWeightingSets,
                 [&order](const std::string& name, const Json& v, const JsonPath& p, PowerupWeightings& o) {
                   const Json& set = RequireJsonObject(v, p);
                   // A set is noted only once it holds a weighting, so an empty set has no entry
                   // here and is read with a null order.
                   const auto noted = order.weightings.find(name);
                   ReadOrderedMap(set, p, "weightings", noted == order.weightings.end() ? nullptr : &noted->second,
                                  o.weightings, [](const std::string&, const Json& wv, const JsonPath& wp,
                                                   std::int32_t& w) { ReadJson(wv, wp, w); });
                 });
  ReadList(object, path, "randomAdWatchPrizes", out.randomAdWatchPrizes,
           [](const Json& v, const JsonPath& p, RewardWeightings& o) {
             const Json& prize = RequireJsonObject(v, p);
             ReadRecord(prize, p, "reward", o.reward, ReadReward);
             ReadJsonMember(prize, p, "weight", o.weight);
           });
}

void ReadGameEvents(const Json& value, const JsonPath& path, const KeyOrder& order, GameEventSettings& out) {
  const Json& object = RequireJsonObject(value, path);
  ReadOrderedMap(object, path, "teamGoalFlavors", &order.teamGoalFlavors, out.teamGoalFlavors,
                 [](const std::string&, const Json& v, const JsonPath& p, TeamGoalFlavour& o) {
                   const Json& flavour = RequireJsonObject(v, p);
                   ReadJsonMember(flavour, p, "goalType", o.goalType);
                   ReadList(flavour, p, "milestoneCounts", o.milestoneCounts,
                            [](const Json& cv, const JsonPath& cp, std::int32_t& c) { ReadJson(cv, cp, c); });
                   // Each element is itself a list of rewards, hence ReadRewardList as the reader
                   // instead of ReadReward.
                   ReadList(flavour, p, "milestoneRewards", o.milestoneRewards, ReadRewardList);
                   ReadList(flavour, p, "leaderboardRewards", o.leaderboardRewards, ReadRewardList);
                 });
}

}  // namespace

// Malformed text throws the parser's own parse_error, possibly after some keys were noted, so
// order should start empty and be used only when the call returns. The text is passed as a pointer
// range and needs no closing NUL.
Json ParseNotingOrder(std::string_view text, KeyOrder& order) {
  OrderRecorder recorder(order);
  // The parser takes its callback by value; the lambda refers to the one recorder, so copies of it
  // share the same state.
  return Json::parse(text.data(), text.data() + text.size(),
                     [&recorder](int depth, Json::parse_event_t event, Json& parsed) {
                       return recorder(depth, event, parsed);
                     });
}

Sku ReadSku(const Json& document, const KeyOrder& order) {
  const JsonPath& root = JsonPath::Root();
  const Json& object = RequireJsonObject(document, root);
  Sku sku;
  // Does not use ReadList, because an event is an object made by GameEventConverter and not a
  // default value to fill in. An absent or null list leaves no events.
  if (const auto it = object.find("events"); it != object.end() && !it->is_null()) {
    const JsonPath path = root.Member("events");
    if (!it->is_array()) ThrowJsonTypeError(path, "a list", *it);
    sku.events.reserve(it->size());
    std::size_t index = 0;
    for (const auto& element : *it) sku.events.push_back(GameEventConverter::Read(element, path.Element(index++)));
  }
  // The sections are read independently and keep their defaults when absent, so the document {}
  // gives a default Sku.
  ReadRecord(object, root, "settings", sku.settings, ReadSettings);
  ReadRecord(object, root, "rewards", sku.rewards,
             [&order](const Json& v, const JsonPath& p, Rewards& o) { ReadRewardTables(v, p, order, o); });
  ReadRecord(object, root, "store", sku.store, ReadStore);
  ReadRecord(object, root, "powerupStore", sku.powerupStore, ReadPowerupStore);
  ReadRecord(object, root, "goalData", sku.goalData, ReadGoalData);
  ReadRecord(object, root, "levelShotData", sku.levelShotData,
             [](const Json& v, const JsonPath& p, LevelShotData& o) { ReadJson(v, p, o); });
  // Absent versions stay unset instead of becoming empty strings, so a reader can tell that no
  // version gate was sent.
  ReadOptional(object, root, "versions", sku.versions, ReadVersions);
  ReadRecord(object, root, "gameEvents", sku.gameEvents,
             [&order](const Json& v, const JsonPath& p, GameEventSettings& o) { ReadGameEvents(v, p, order, o); });
  return sku;
}

}  // namespace Quorbit::SkuRead
