/*
 * Packs a pomble's type, four flags and contained powerup into one 32-bit integer and rebuilds
 * them from it. Write puts that integer beside the position and the optional movement pattern, and
 * Read takes the same members back; the free to_json and ReadJson hand over to these two. Pack
 * refuses values that do not fit, and Write answers that refusal with a reported error and a null
 * "data".
 */
#include "src/level/PombleDataConverter.h"

#include <string>

#include "src/level/DataEncoderJson.h"

namespace Quorbit {

std::uint32_t DataEncoder::PombleDataConverter::Pack(const PombleData& pomble) {
  // Signed 64-bit, so a negative value fails the range check below instead of wrapping into a
  // large unsigned number.
  const auto type = static_cast<std::int64_t>(pomble.type);
  const auto powerUp = static_cast<std::int64_t>(pomble.containedPowerUp);
  if (type < 0 || type > static_cast<std::int64_t>(TYPE_MASK))
    throw nlohmann::ordered_json::out_of_range::create(
        406, "pomble type " + std::to_string(type) + " does not fit the packed data (0 to 63)",
        nullptr);
  if (powerUp < 0 || powerUp > MAX_POWERUP)
    throw nlohmann::ordered_json::out_of_range::create(
        406,
        "contained powerup " + std::to_string(powerUp) + " does not fit the packed data (0 to " +
            std::to_string(MAX_POWERUP) + ")",
        nullptr);
  // Type 5 with camo, shielded and powerup 2 gives 5 + 64 + 512 + (2 << 10) = 2629.
  std::uint32_t data = static_cast<std::uint32_t>(type);
  if (pomble.camo) data |= CAMO_BIT;
  if (pomble.regrow) data |= REGROW_BIT;
  if (pomble.fortified) data |= FORTIFIED_BIT;
  if (pomble.shielded) data |= SHIELDED_BIT;
  data |= static_cast<std::uint32_t>(powerUp) << POWERUP_SHIFT;
  return data;
}

void DataEncoder::PombleDataConverter::Unpack(std::uint32_t data, PombleData& pomble) {
  pomble.type = static_cast<PombleType>(data & TYPE_MASK);
  pomble.camo = (data & CAMO_BIT) != 0;
  pomble.regrow = (data & REGROW_BIT) != 0;
  pomble.fortified = (data & FORTIFIED_BIT) != 0;
  pomble.shielded = (data & SHIELDED_BIT) != 0;
  // No mask needed: the powerup owns every bit from 10 up. 2629 >> 10 is 2, while 2629 & 63 gives
  // back type 5.
  pomble.containedPowerUp = static_cast<PowerUpType>(data >> POWERUP_SHIFT);
}

void DataEncoder::PombleDataConverter::Write(nlohmann::ordered_json& j, const PombleData& pomble) {
  j = nlohmann::ordered_json::object();
  j["pos"] = JsonVector2(pomble.position);
  try {
    j["data"] = Pack(pomble);
  } catch (const nlohmann::ordered_json::exception& e) {
    ReportEncodeError(e.what());
    j["data"] = nullptr;
  }
  if (pomble.animationDefinition) j["animDef"] = *pomble.animationDefinition;
}

// Any other member is skipped whatever its value, nested objects and arrays included.
PombleData DataEncoder::PombleDataConverter::Read(const nlohmann::json& value,
                                                  const JsonPath& path) {
  const nlohmann::json& object = RequireJsonObject(value, path);
  PombleData pomble;
  ReadJsonMember(object, path, "pos", pomble.position);
  // Without "data" the pomble keeps its defaults: red, no flags, no powerup.
  if (const auto it = object.find("data"); it != object.end()) {
    std::uint32_t data = 0;
    ReadJson(*it, path.Member("data"), data);
    Unpack(data, pomble);
  }
  ReadJsonMember(object, path, "animDef", pomble.animationDefinition);
  return pomble;
}

void to_json(nlohmann::ordered_json& j, const PombleData& pomble) {
  DataEncoder::PombleDataConverter::Write(j, pomble);
}

void ReadJson(const nlohmann::json& value, const JsonPath& path, PombleData& out) {
  out = DataEncoder::PombleDataConverter::Read(value, path);
}

}  // namespace Quorbit
