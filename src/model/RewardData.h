#pragma once
// The reward atom of every reward list in the remote settings and in saved goals: a reward kind
// text ("VirezeMoney", "PowerUp:Radar", "PowerUp:Random:<set>") and an amount.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Quorbit {

class JsonPath;

struct RewardData {
  std::string rewardType;
  std::int32_t rewardAmount = 0;
  bool operator==(const RewardData&) const = default;
};

// A goal's reward list.
struct EventRewards {
  std::vector<RewardData> rewards;
  bool operator==(const EventRewards&) const = default;
};

void to_json(nlohmann::ordered_json& j, const RewardData& reward);
void to_json(nlohmann::ordered_json& j, const EventRewards& rewards);
void ReadJson(const nlohmann::ordered_json& value, const JsonPath& path, RewardData& out);
// A null list reads as empty.
void ReadJson(const nlohmann::ordered_json& value, const JsonPath& path, EventRewards& out);

}  // namespace Quorbit
