#pragma once
// A gift pack: the payload of an inbox message, and the shape of the hub's own login gift.
// {"currencies":[{"name":"VirezeMoney","value":{"amount":50}}, ...],"message":"..."}
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/economy/GiftModel.h"

namespace Quorbit {

struct GiftPackModel {
  std::vector<GiftModel> currencies;
  // A note from the sender; the game does not show it.
  std::string message;

  // The pack of a payload; none when the text is no JSON object, or a member has the wrong kind
  // (`error` then says which). Absent members keep their defaults.
  static std::optional<GiftPackModel> Parse(std::string_view payload, std::string* error = nullptr);
};

}  // namespace Quorbit
