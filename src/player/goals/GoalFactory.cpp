#include "src/player/goals/GoalFactory.h"

#include <cmath>
#include <vector>

#include "engine/log/Log.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/foundation/Exceptions.h"
#include "src/foundation/SeededRandom.h"
#include "src/foundation/WeightedGroup.h"
#include "src/model/PombleTypeEnumUtil.h"
#include "src/model/PowerupsEnumUtil.h"
#include "src/model/VirezeTypeEnumUtil.h"
#include "src/player/goals/GoalEvents.h"

namespace Quorbit {

namespace {

// The exact value name, as the enumerations print them; numbers and other letter cases are no
// names (a settings typo must not turn into some other goal).
std::optional<PombleType> PombleNamed(std::string_view name) {
  for (PombleType type : PombleTypeEnumUtil::AllPombleTypes)
    if (PombleTypeEnumUtil::PombleTypeStrings[static_cast<std::size_t>(type)] == name) return type;
  return std::nullopt;
}

std::optional<PowerUpType> PowerupNamed(std::string_view name) {
  if (name == "None") return PowerUpType::None;
  for (PowerUpType type : PowerupsEnumUtil::Types)
    if (PowerupsEnumUtil::AsString(type) == name) return type;
  return std::nullopt;
}

std::optional<VirezeType> VirezeNamed(std::string_view name) {
  if (name == "NONE") return VirezeType::NONE;
  for (std::int32_t value = 0; value <= static_cast<std::int32_t>(VirezeType::MegaKurvoVireze); ++value) {
    const auto type = static_cast<VirezeType>(value);
    if (VirezeTypeEnumUtil::AsString(type) == name) return type;
  }
  return std::nullopt;
}

template <class T>
T Argument(std::string_view goalType, const std::vector<std::string_view>& parts, const char* enumName,
           std::optional<T> (*lookup)(std::string_view)) {
  if (parts.size() < 2)
    throw ArgumentException("Goal \"" + std::string(goalType) + "\" needs a " + enumName + " argument", "goalType");
  if (const std::optional<T> value = lookup(parts[1])) return *value;
  throw ArgumentException("Goal \"" + std::string(goalType) + "\": \"" + std::string(parts[1]) + "\" names no " +
                              enumName + " value",
                          "goalType");
}

std::vector<std::string_view> Split(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t colon = text.find(':', start);
    parts.push_back(text.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
    if (colon == std::string_view::npos) return parts;
    start = colon + 1;
  }
}

template <class T>
std::unique_ptr<AchievableEvent> Make() {
  return std::make_unique<T>();
}

struct Word {
  const char* type;
  std::unique_ptr<AchievableEvent> (*make)();
};

constexpr Word kWords[] = {
    {"PopRedererGeneral", Make<PopRedererEvent>},
    {"PopCamoRederer", Make<PopCamoRedererEvent>},
    {"PopRegenRederer", Make<PopRegenRedererEvent>},
    {"PopSpecificRederer", Make<PopSpecificPombleEvent>},
    {"UseSpecificVireze", Make<FireSpecificVirezeEvent>},
    {"ActivatePowerup", Make<ActivatePowerupEvent>},
    {"ActivateSpecificPowerup", Make<ActivateSpecificPowerupEvent>},
    {"BeatLevels", Make<PassLevelEvent>},
    {"MergeVirezes", Make<MergeVirezesEvent>},
    {"HighPointShot", Make<HighPointShotEvent>},
    {"CollectPombletonium", Make<CollectPombletoniumEvent>},
};

const std::vector<GoalRewards>& RewardTable(const GoalTypeRewards& tables, const std::string& rewardType) {
  if (rewardType == "Short") return tables.shortRewards;
  if (rewardType == "Medium") return tables.mediumRewards;
  return tables.longRewards;
}

}  // namespace

std::unique_ptr<AchievableEvent> GetGoal(std::string_view goalType, std::int32_t count,
                                         std::optional<EventRewards> eventReward, std::int32_t seed) {
  const std::vector<std::string_view> parts = Split(goalType);
  const std::string_view word = parts.front();
  const Word* found = nullptr;
  for (const Word& w : kWords)
    if (word == w.type) found = &w;
  if (!found) return nullptr;

  PombleType pomble = PombleType::None;
  VirezeType vireze = VirezeType::NONE;
  PowerUpType powerup = PowerUpType::None;
  if (word == "PopSpecificRederer") pomble = Argument<PombleType>(goalType, parts, "PombleType", PombleNamed);
  if (word == "ActivateSpecificPowerup")
    powerup = Argument<PowerUpType>(goalType, parts, "PowerUpType", PowerupNamed);
  if (word == "UseSpecificVireze") vireze = Argument<VirezeType>(goalType, parts, "VirezeType", VirezeNamed);

  std::unique_ptr<AchievableEvent> goal = found->make();
  goal->Init(std::string(goalType), std::string(word), count, std::move(eventReward), pomble, vireze, powerup, seed);
  return goal;
}

std::unique_ptr<AchievableEvent> BuildGoal(const Goal& goalData, std::int32_t seed) {
  static const GoalTypeRewards kNoTables;
  const std::shared_ptr<const Sku> sku = SkuSettings::Instance();
  const std::vector<GoalRewards>& table = RewardTable(sku ? sku->rewards.goalRewards : kNoTables, goalData.rewardType);

  WeightedGroup<const GoalRewards*> group;
  for (const GoalRewards& entry : table) group.Add(&entry, entry.weighting);
  group.SetSeed(seed);
  const GoalRewards* drawn = group.GetRandom();

  EventRewards rewards;
  if (!drawn) {
    engine::Debug::LogWarning("AchievableEvent:: the \"" + goalData.rewardType + "\" goal reward table of \"" +
                              goalData.goalType + "\" is empty; the goal carries no reward");
  } else {
    SeededRandom random(seed);
    rewards.rewards.reserve(drawn->rewards.size());
    for (const RandomRewardData& data : drawn->rewards) {
      std::int32_t amount = random.Range(data.minRewardAmount, data.maxRewardAmount + 1);
      if (data.maxRewardAmount > 9) amount = static_cast<std::int32_t>(std::lround(amount / 5.0)) * 5;
      rewards.rewards.push_back(RewardData{data.rewardType, amount});
    }
  }
  return GetGoal(goalData.goalType, goalData.goalCount, std::move(rewards), seed);
}

void RegisterGoalTypes() {
  RegisterAchievableEventTypes();
  AchievableEventRegistry::Register<PopRedererEvent>("PopRedererEvent");
  AchievableEventRegistry::Register<PopCamoRedererEvent>("PopCamoRedererEvent");
  AchievableEventRegistry::Register<PopRegenRedererEvent>("PopRegenRedererEvent");
  AchievableEventRegistry::Register<PopSpecificPombleEvent>("PopSpecificPombleEvent");
  AchievableEventRegistry::Register<FireSpecificVirezeEvent>("FireSpecificVirezeEvent");
  AchievableEventRegistry::Register<ActivatePowerupEvent>("ActivatePowerupEvent");
  AchievableEventRegistry::Register<ActivateSpecificPowerupEvent>("ActivateSpecificPowerupEvent");
  AchievableEventRegistry::Register<PassLevelEvent>("PassLevelEvent");
  AchievableEventRegistry::Register<MergeVirezesEvent>("MergeVirezesEvent");
  AchievableEventRegistry::Register<HighPointShotEvent>("HighPointShotEvent");
  AchievableEventRegistry::Register<CollectPombletoniumEvent>("CollectPombletoniumEvent");
}

}  // namespace Quorbit
