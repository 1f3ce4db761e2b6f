#pragma once
// The compact form of a pomble in level documents: {"pos": {x, y}, "data": packed, "animDef": {...}}
// with "animDef" only when the pomble has a movement pattern. The packed integer holds, from bit 0:
// the type (6 bits), camo, regrow, fortified, shielded, then the contained powerup from bit 10.
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "src/level/DataEncoder.h"
#include "src/level/PombleData.h"

namespace Quorbit {

class JsonPath;

class DataEncoder::PombleDataConverter {
 public:
  static constexpr std::uint32_t TYPE_MASK = 63;
  static constexpr std::uint32_t CAMO_BIT = 64;
  static constexpr std::uint32_t REGROW_BIT = 128;
  static constexpr std::uint32_t FORTIFIED_BIT = 256;
  static constexpr std::uint32_t SHIELDED_BIT = 512;
  static constexpr int POWERUP_SHIFT = 10;
  // The largest powerup value the 32-bit packed integer can carry.
  static constexpr std::int64_t MAX_POWERUP = (std::int64_t{1} << (32 - POWERUP_SHIFT)) - 1;

  // Throws nlohmann::json::out_of_range for a type outside 0 to 63 or a powerup outside 0 to
  // MAX_POWERUP: such a pomble would be written as a number that reads back as a different pomble,
  // or not at all.
  static std::uint32_t Pack(const PombleData& pomble);
  // Type, flags and powerup from a packed integer; position and pattern are left as they are.
  static void Unpack(std::uint32_t data, PombleData& pomble);

  static void Write(nlohmann::ordered_json& j, const PombleData& pomble);
  static PombleData Read(const nlohmann::json& value, const JsonPath& path);
};

}  // namespace Quorbit
