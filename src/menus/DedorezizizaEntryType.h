#pragma once
// The encyclopedia's tabs, stored in entry assets as integers. None marks that no tab is shown.
#include <cstdint>
#include <optional>
#include <string_view>

namespace Quorbit {

enum class DedorezizizaEntryType : std::int32_t {
  Virezes = 0,
  MegaVirezes = 1,
  Heroes = 2,
  Rederer = 3,
  Powerups = 4,
  None = 5,
};

// The member's name ("Virezes", ...); exact, case-sensitive; none for any other text.
std::optional<DedorezizizaEntryType> ParseDedorezizizaEntryType(std::string_view name);
// The value as stored; none outside 0..5.
std::optional<DedorezizizaEntryType> DedorezizizaEntryTypeFromInt(std::int64_t value);

}  // namespace Quorbit
