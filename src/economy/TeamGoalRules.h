#pragma once
// How a team event's goal type is shown, and how the team's total reads against the milestones:
// the title key, the goal icon, the index of the last milestone reached and the five-part bar.
// The milestone and end popups and the team-event screen all draw with these, so a goal type
// looks the same wherever it appears. Main thread only.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Image;
}

namespace Quorbit {

class PlayerProfileData;
struct TeamGoalFlavour;

namespace TeamGoalRules {

inline constexpr std::size_t kBarParts = 5;

// The part before the first ':' and the part after it (empty when there is none).
std::pair<std::string, std::string> SplitGoalType(std::string_view goalType);

// "Team" + type word; the three specific words format it with the localized argument.
std::string Title(std::string_view goalType);

// The icon's address for the words drawn from files; empty for pomble goals (their icon comes
// from the pomble atlas) and for words without an icon.
std::string IconAddress(std::string_view goalType);

// Sets the goal type's icon on the image: the atlas sprite at once for pomble goals, otherwise
// the address loaded with a fade (an empty address clears the image).
void SetIcon(std::string_view goalType, engine::Image* image);

// The sum of the stored team scores (64-bit: ten members' counts may pass 2^31).
std::int64_t TeamTotal(const PlayerProfileData& data);

// The last milestone the total reaches, -1 for none, the last index once every count is reached.
std::int32_t ProgressIndex(const std::vector<std::int32_t>& counts, std::int64_t total);

// Part i of the bar for progress index m. Parts without a milestone count stay empty.
float BarPart(const std::vector<std::int32_t>& counts, std::int32_t m, std::int64_t total, std::size_t i);

// Draws every given part (null images are skipped).
void DrawBar(const std::array<engine::Image*, kBarParts>& parts, const std::vector<std::int32_t>& counts,
             std::int64_t total);

// Whole number with ',' between groups of three digits, as the device's own English culture
// writes it (the popups' counts do not follow the game's language).
std::string GroupedNumber(std::int64_t value);

// The milestone's last count, the event's total; 0 for a flavour without milestones.
std::int32_t LastCount(const TeamGoalFlavour& flavour);

}  // namespace TeamGoalRules
}  // namespace Quorbit
