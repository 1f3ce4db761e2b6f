/*
 * Holds the name and value tables of the pomble types and picks their debug colours. The name
 * lookup indexes its table directly by enum value, whereas the colours come from a switch and do
 * not depend on the numbering.
 */
#include "src/model/PombleTypeEnumUtil.h"

#include <cstdint>

namespace Quorbit {

// Position is the enum value, so a new kind must be added at the index equal to its number;
// inserting it elsewhere shifts the later names.
const std::array<const char*, 19> PombleTypeEnumUtil::PombleTypeStrings = {
    "None",   "Vuvi",  "Vez",  "Doze",   "Ceramic", "Rainbow", "Zebra",  "Lead",    "Purple",      "Black",
    "White",  "Pink",  "Yellow", "Green", "Blue",   "Red",     "Golden", "Powerup", "Pombletonium"};

// Kept in the same order as the names, so one index addresses the same kind in both tables.
const std::array<PombleType, 19> PombleTypeEnumUtil::AllPombleTypes = {
    PombleType::None,   PombleType::Vuvi,    PombleType::Vez,    PombleType::Doze,   PombleType::Ceramic,
    PombleType::Rainbow, PombleType::Zebra,  PombleType::Lead,   PombleType::Purple, PombleType::Black,
    PombleType::White,  PombleType::Pink,    PombleType::Yellow, PombleType::Green,  PombleType::Blue,
    PombleType::Red,    PombleType::Golden,  PombleType::Powerup, PombleType::Pombletonium};

std::string PombleTypeEnumUtil::AsString(PombleType type) {
  const auto v = static_cast<std::int32_t>(type);
  // The range check comes before the cast to an unsigned index: 18 gives "Pombletonium", while 19
  // falls outside the table and gives "19".
  if (v < 0 || v >= static_cast<std::int32_t>(PombleTypeStrings.size())) return std::to_string(v);
  return PombleTypeStrings[static_cast<std::size_t>(v)];
}

engine::Color PombleTypeEnumUtil::DebugColour(PombleType type) {
  switch (type) {
    case PombleType::Red:
      return {1.0f, 0.0f, 0.0f, 1.0f};
    case PombleType::Blue:
      return {0.0f, 0.0f, 1.0f, 1.0f};
    case PombleType::Green:
      return {0.0f, 1.0f, 0.0f, 1.0f};
    case PombleType::Yellow:
      return {1.0f, 0.92156863f, 0.015686275f, 1.0f};
    case PombleType::Pink:
      return {1.0f, 0.39f, 0.65f, 1.0f};
    case PombleType::Black:
      return {0.0f, 0.0f, 0.0f, 1.0f};
    case PombleType::Purple:
      return {0.6f, 0.21f, 0.94f, 1.0f};
    case PombleType::White:
    // Zebra shares White's colour, so the two cannot be told apart by debug colour.
    case PombleType::Zebra:
      return {1.0f, 1.0f, 1.0f, 1.0f};
    case PombleType::Lead:
      return {0.5f, 0.5f, 0.5f, 1.0f};
    case PombleType::Rainbow:
      return {0.75f, 0.0f, 0.39f, 1.0f};
    case PombleType::Ceramic:
      return {0.78f, 0.56f, 0.14f, 1.0f};
    case PombleType::Doze:
      return {0.21f, 0.71f, 0.94f, 1.0f};
    case PombleType::Vez:
      return {0.89f, 0.23f, 0.23f, 1.0f};
    case PombleType::Vuvi:
      return {0.3f, 0.62f, 0.04f, 1.0f};
    // Catches unnamed values from level files as well, with the same red as a real Red.
    default:
      return {1.0f, 0.0f, 0.0f, 1.0f};
  }
}

}  // namespace Quorbit
