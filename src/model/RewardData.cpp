/*
 * Converts a reward and a list of rewards to and from JSON. The list versions handle each element
 * through the single-reward versions, so the member names of a reward are kept in one place per
 * direction.
 */
#include "src/model/RewardData.h"

#include "src/foundation/OrderedJsonRead.h"

namespace Quorbit {

void to_json(nlohmann::ordered_json& j, const RewardData& reward) {
  j = nlohmann::ordered_json::object();
  j["rewardType"] = reward.rewardType;
  j["rewardAmount"] = reward.rewardAmount;
}

void to_json(nlohmann::ordered_json& j, const EventRewards& rewards) {
  j = nlohmann::ordered_json::object();
  // The reference points at the array inside j, so the loop fills it in place; no rewards still
  // writes an empty array.
  auto& list = j["rewards"] = nlohmann::ordered_json::array();
  for (const RewardData& reward : rewards.rewards) list.push_back(reward);
}

void ReadJson(const nlohmann::ordered_json& value, const JsonPath& path, RewardData& out) {
  const auto& object = OrderedJson::RequireObject(value, path);
  RewardData reward;
  OrderedJson::ReadMember(object, path, "rewardType", reward.rewardType);
  OrderedJson::ReadMember(object, path, "rewardAmount", reward.rewardAmount);
  out = std::move(reward);
}

void ReadJson(const nlohmann::ordered_json& value, const JsonPath& path, EventRewards& out) {
  const auto& object = OrderedJson::RequireObject(value, path);
  EventRewards rewards;
  if (const auto it = object.find("rewards"); it != object.end() && !it->is_null()) {
    const JsonPath listPath = path.Member("rewards");
    const auto& list = OrderedJson::RequireArray(*it, listPath);
    // Sized up front so each element is read into its own position, keeping the document's order.
    rewards.rewards.resize(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) ReadJson(list[i], listPath.Element(i), rewards.rewards[i]);
  }
  // Assigned only once the whole list has been read, so a bad element that throws leaves out
  // unchanged.
  out = std::move(rewards);
}

}  // namespace Quorbit
