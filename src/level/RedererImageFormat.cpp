/*
 * Converts the pomble list and its scale to and from JSON.
 */
#include "src/level/RedererImageFormat.h"

#include "src/level/DataEncoderJson.h"

namespace Quorbit {

void to_json(nlohmann::ordered_json& j, const RedererImageFormat& image) {
  j = nlohmann::ordered_json::object();
  j["redereRcale"] = JsonFloat(image.redereRcale);
  j["pombleData"] = image.pombleData;
}

// Fills a fresh record and assigns it last, so an exception on the way leaves out untouched and
// none of its old values survive.
void ReadJson(const nlohmann::json& value, const JsonPath& path, RedererImageFormat& out) {
  const nlohmann::json& object = RequireJsonObject(value, path);
  RedererImageFormat image;
  ReadJsonMember(object, path, "redereRcale", image.redereRcale);
  ReadJsonMember(object, path, "pombleData", image.pombleData);
  out = std::move(image);
}

}  // namespace Quorbit
