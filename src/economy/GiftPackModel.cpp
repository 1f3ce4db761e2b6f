/*
 * Turns the JSON text of a gift into a GiftPackModel, or into no pack at all. Parse walks the
 * members and leaves each item's values to ReadData; both report a wrong kind through Bad, whose
 * exception Parse catches. One bad member therefore rejects the whole pack, while members that are
 * absent or null keep their defaults.
 */
#include "src/economy/GiftPackModel.h"

#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace Quorbit {

namespace {

// The text starts with the path of the member, so a log can point at it, as in
// "currencies[1].value.amount is not a whole number".
[[noreturn]] void Bad(const std::string& where, const char* what) { throw std::invalid_argument(where + " " + what); }

GiftData ReadData(const nlohmann::json& j, const std::string& where) {
  GiftData data;
  if (!j.is_object()) Bad(where, "is not an object");
  if (const auto it = j.find("amount"); it != j.end() && !it->is_null()) {
    // A number written with a fraction, such as 50.0, is refused too.
    if (!it->is_number_integer()) Bad(where + ".amount", "is not a whole number");
    const auto amount = it->get<std::int64_t>();
    // The amount is read in 64 bits first, so 3000000000 is reported as out of range instead of
    // being cut down to 32 bits.
    if (amount < std::numeric_limits<std::int32_t>::min() || amount > std::numeric_limits<std::int32_t>::max())
      Bad(where + ".amount", "is out of range");
    data.amount = static_cast<std::int32_t>(amount);
  }
  if (const auto it = j.find("contents"); it != j.end() && !it->is_null()) {
    if (!it->is_string()) Bad(where + ".contents", "is not a text");
    data.contents = it->get<std::string>();
  }
  if (const auto it = j.find("powerupType"); it != j.end() && !it->is_null()) {
    if (!it->is_string()) Bad(where + ".powerupType", "is not a text");
    data.powerupType = it->get<std::string>();
  }
  return data;
}

}  // namespace

std::optional<GiftPackModel> GiftPackModel::Parse(std::string_view payload, std::string* error) {
  try {
    const nlohmann::json j = nlohmann::json::parse(payload);
    if (!j.is_object()) Bad("the gift", "is not an object");
    GiftPackModel pack;
    if (const auto it = j.find("message"); it != j.end() && !it->is_null()) {
      if (!it->is_string()) Bad("message", "is not a text");
      pack.message = it->get<std::string>();
    }
    if (const auto it = j.find("currencies"); it != j.end() && !it->is_null()) {
      if (!it->is_array()) Bad("currencies", "is not a list");
      for (std::size_t i = 0; i < it->size(); ++i) {
        const std::string where = "currencies[" + std::to_string(i) + "]";
        const nlohmann::json& item = (*it)[i];
        if (!item.is_object()) Bad(where, "is not an object");
        GiftModel model;
        if (const auto name = item.find("name"); name != item.end() && !name->is_null()) {
          if (!name->is_string()) Bad(where + ".name", "is not a text");
          model.name = name->get<std::string>();
        }
        if (const auto value = item.find("value"); value != item.end() && !value->is_null())
          model.value = ReadData(*value, where + ".value");
        pack.currencies.push_back(std::move(model));
      }
    }
    return pack;
  } catch (const std::exception& e) {
    // Syntax errors of the JSON parser arrive here as well as those from Bad. On success the
    // caller's text is left untouched.
    if (error) *error = e.what();
    return std::nullopt;
  }
}

}  // namespace Quorbit
