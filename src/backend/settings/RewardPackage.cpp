/*
 * Turns reward atoms into one set of counters and reads that set back as a count, a type or text.
 * The constructor stores the seed and passes the atoms to Apply in list order; Apply splits the
 * type text at colons, picks a counter by the first part and resolves powerups by name, number or
 * weighted draw. Additions to the counters saturate, so large amounts stop at the integer limits
 * instead of wrapping.
 */
#include "src/backend/settings/RewardPackage.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/core/Numeric.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/foundation/Exceptions.h"
#include "src/foundation/WeightedGroup.h"
#include "src/model/PowerupIconNames.h"
#include "src/model/PowerupsEnumUtil.h"

namespace Quorbit {

namespace {

// Cuts at every colon and keeps empty parts, so there is always at least one:
// "PowerUp:Random:daily" gives three, "PowerUp:" gives "PowerUp" and an empty one, and an empty
// text gives a single empty part. The views point into the given text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t colon = text.find(':', start);
    parts.push_back(text.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
    if (colon == std::string_view::npos) return parts;
    start = colon + 1;
  }
}

// A member name with its exact spelling, or a number.
std::optional<PowerUpType> ParsePowerUp(std::string_view name) {
  if (name == "None") return PowerUpType::None;
  for (PowerUpType type : PowerupsEnumUtil::Types)
    if (PowerupsEnumUtil::AsString(type) == name) return type;
  std::int32_t value = 0;
  const auto [ptr, ec] = std::from_chars(name.data(), name.data() + name.size(), value);
  // The whole text must be one number that fits: "3x" stops early and a value beyond 32 bits sets
  // an error code, and both give no type.
  if (name.empty() || ec != std::errc() || ptr != name.data() + name.size()) return std::nullopt;
  // A number names a kind only when the game has that kind.
  if (value == 0) return PowerUpType::None;
  for (PowerUpType type : PowerupsEnumUtil::Types)
    if (static_cast<std::int32_t>(type) == value) return type;
  return std::nullopt;
}

// Never returns, which is why Apply can use the weighting set and the type after its checks
// without another branch.
[[noreturn]] void Fail(const RewardData& atom, const std::string& why) {
  throw ArgumentException("Reward \"" + atom.rewardType + "\": " + why, "rewardList");
}

}  // namespace

RewardPackage::RewardPackage(const std::vector<RewardData>& rewardList, std::int32_t seed_) : seed(seed_) {
  for (const RewardData& atom : rewardList) Apply(atom);
}

void RewardPackage::Apply(const RewardData& atom) {
  const std::vector<std::string_view> parts = Split(atom.rewardType);
  // Compared exactly, so "lives" falls through to the generic item. Parts a kind does not use are
  // ignored: "Lives:5" adds rewardAmount lives, not 5.
  const std::string_view kind = parts[0];
  const std::int32_t amount = atom.rewardAmount;
  if (kind == "Lives") {
    lives = engine::SaturatingAdd(lives, amount);
  } else if (kind == "InfiniteLifeTime") {
    infiniteLifeTime = engine::SaturatingAdd(infiniteLifeTime, amount);
  } else if (kind == "VirezeMoney") {
    virezeMoney = engine::SaturatingAdd(virezeMoney, amount);
  } else if (kind == "Rederertones") {
    pomblestones = engine::SaturatingAdd(pomblestones, amount);
  } else if (kind == "Pombletonium") {
    pombletonium = engine::SaturatingAdd(pombletonium, amount);
  } else if (kind == "RemoveAds") {
    // Sets the flag instead of summing, so the last RemoveAds atom in the list decides, even with
    // an amount of 0.
    removeAds = amount > 0 ? 1 : (amount < 0 ? -1 : 0);
  } else if (kind == "PowerUp") {
    if (parts.size() < 2) Fail(atom, "no powerup named");
    std::string_view name = parts[1];
    // Declared outside the branch because name becomes a view of it and is still read after the
    // branch ends.
    std::string drawn;
    if (name == "Random") {
      if (parts.size() < 3) Fail(atom, "no weighting set named");
      const std::shared_ptr<const Sku> sku = SkuSettings::Instance();
      const PowerupWeightings* set = nullptr;
      if (sku) {
        const auto it = sku->rewards.randomPowerupWeightingSets.find(std::string(parts[2]));
        if (it != sku->rewards.randomPowerupWeightingSets.end()) set = &it->second;
      }
      if (set == nullptr) Fail(atom, "the settings hold no weighting set \"" + std::string(parts[2]) + "\"");
      WeightedGroup<std::string> group;
      for (const auto& [powerup, weight] : set->weightings) group.Add(powerup, weight);
      // The group is new for each atom and gets the package's seed, so a seeded draw does not
      // depend on the atoms before it.
      if (seed >= 0) group.SetSeed(seed);
      drawn = group.GetRandom();
      name = drawn;
    }
    const std::optional<PowerUpType> type = ParsePowerUp(name);
    if (!type) Fail(atom, "\"" + std::string(name) + "\" is no powerup");
    // Creates the entry at 0 on first use, even for an amount of 0, and so fixes the type's place
    // in the order that GetPowerUpType and the text getters follow.
    auto& count = powerups[*type];
    count = engine::SaturatingAdd(count, amount);
  } else {
    // Counts the atom itself; its amount plays no part.
    genericItem = engine::SaturatingAdd(genericItem, std::int32_t{1});
  }
}

void RewardPackage::Add(const RewardPackage& other) {
  virezeMoney = engine::SaturatingAdd(virezeMoney, other.virezeMoney);
  pomblestones = engine::SaturatingAdd(pomblestones, other.pomblestones);
  lives = engine::SaturatingAdd(lives, other.lives);
  infiniteLifeTime = engine::SaturatingAdd(infiniteLifeTime, other.infiniteLifeTime);
  pombletonium = engine::SaturatingAdd(pombletonium, other.pombletonium);
  removeAds = engine::SaturatingAdd(removeAds, other.removeAds);
  genericItem = engine::SaturatingAdd(genericItem, other.genericItem);
  canister = other.canister;
  // Types already held keep their place, and new ones are appended in the other package's order.
  // The seed stays this package's own.
  for (const auto& [type, count] : other.powerups) {
    auto& mine = powerups[type];
    mine = engine::SaturatingAdd(mine, count);
  }
}

std::int32_t RewardPackage::GetRewardCount() const {
  // The first positive counter wins and is not added to the rest: 50 vireze money with 3 lives
  // gives 50.
  for (const std::int32_t v : {virezeMoney, pomblestones, lives, infiniteLifeTime})
    if (v > 0) return v;
  if (!powerups.empty()) {
    std::int64_t sum = 0;
    for (const auto& [type, count] : powerups) sum += count;
    return static_cast<std::int32_t>(sum);
  }
  return pombletonium > 0 ? pombletonium : 0;
}

PowerUpType RewardPackage::GetPowerUpType() const {
  PowerUpType last = PowerUpType::SpikeBallStorm;
  for (const auto& [type, count] : powerups) last = type;
  return last;
}

std::vector<std::string> RewardPackage::GetRewardString() const {
  std::vector<std::string> out;
  if (virezeMoney > 0) out.emplace_back("VirezeMoney");
  if (pomblestones > 0) out.emplace_back("Rederertones");
  if (lives > 0) out.emplace_back("Lives");
  if (infiniteLifeTime > 0) out.emplace_back("InfiniteLifeTime");
  for (const auto& [type, count] : powerups) out.push_back(PowerupsEnumUtil::AsString(type));
  if (pombletonium > 0) out.emplace_back("Pombletonium");
  return out;
}

std::string RewardPackage::GetCombinedRewardString() const {
  std::string out;
  const auto part = [&out](std::string_view name, std::int32_t amount) {
    out += '|';
    out += name;
    out += ':';
    out += std::to_string(amount);
  };
  if (virezeMoney > 0) part("VirezeMoney", virezeMoney);
  if (pomblestones > 0) part("Rederertones", pomblestones);
  if (lives > 0) part("Lives", lives);
  if (infiniteLifeTime > 0) part("InfiniteLifeTime", infiniteLifeTime);
  for (const auto& [type, count] : powerups) part(PowerupsEnumUtil::AsString(type), count);
  if (pombletonium > 0) part("Pombletonium", pombletonium);
  // Each part starts with its own bar, so the first one is dropped: "|Lives:3|Radar:2" becomes
  // "Lives:3|Radar:2".
  if (!out.empty()) out.erase(0, 1);
  return out;
}

std::string RewardPackage::GetRewardSpriteKey(std::string_view type) {
  static constexpr const char* kMoney = "Sprites/UI/CurrencyIconsSmall/VirezeMoneySmall.png";
  if (type == "Lives" || type == "InfiniteLifeTime") return "Sprites/UI/CurrencyIconsSmall/LivesIconSmall.png";
  if (type == "VirezeMoney") return kMoney;
  if (type == "Rederertones") return "Sprites/UI/CurrencyIconsSmall/RederertoneIconSmall.png";
  if (type == "Pombletonium") return "Sprites/UI/CurrencyIconsSmall/PombletoniumIconSmall.png";
  if (type == "RemoveAds") return *SmallPowerupIconKey(PowerUpType::Maelstrom);
  // A type listed here must have a small icon key, since the loop below dereferences the result
  // directly.
  static constexpr PowerUpType kWithIcons[] = {
      PowerUpType::Maelstrom, PowerUpType::DodezIdodidStorm, PowerUpType::SpikeBallStorm, PowerUpType::Radar,
      PowerUpType::BallisticMissile, PowerUpType::VirezeAce, PowerUpType::PopAndAwe, PowerUpType::Phoenix,
      PowerUpType::LightningStorm, PowerUpType::TheAntiPomble, PowerUpType::InstaMegas};
  if (type.starts_with("PowerUp:")) {
    // Skips the 8 characters of "PowerUp:". For "PowerUp:Random:daily" the rest is "Random:daily",
    // which matches no type, so the money icon is returned.
    const std::string_view name = type.substr(8);
    for (const PowerUpType t : kWithIcons)
      if (PowerupsEnumUtil::AsString(t) == name) return *SmallPowerupIconKey(t);
  }
  return kMoney;
}

}  // namespace Quorbit
