#include "src/backend/endpoints/Utils_GetTime.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "src/foundation/StrictJson.h"

namespace Tessaro {

engine::Task<std::int64_t> Utils_GetTime::Call() {
  return SendMessage(Message("Utils_GetTime", "/utility/time", Serialise(nlohmann::ordered_json::object())));
}

std::int64_t Utils_GetTime::Receive(const std::string& json) {
  const nlohmann::json data = nlohmann::json::parse(json);
  const auto& root = Quorbit::JsonPath::Root();
  const nlohmann::json& object = Quorbit::RequireJsonObject(data, root);
  const auto date = object.find("date");
  if (date == object.end() || date->is_null()) throw std::runtime_error("the reply has no \"date\"");
  const nlohmann::json& d = Quorbit::RequireJsonObject(*date, root.Member("date"));
  std::int64_t time = 0;
  Quorbit::ReadJsonMember(d, root.Member("date"), "time", time);
  return time;
}

}  // namespace Tessaro
