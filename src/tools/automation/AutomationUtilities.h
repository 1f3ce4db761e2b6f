#pragma once
// Helpers of the automated player: candidate aim points, queries on a level's pombles, a
// damage-aware pick of a launch-queue entry and the text of a run time. No state.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "src/model/DamageType.h"

namespace Quorbit {

class Level;

class AutomationUtilities {
 public:
  // 178 / step + 1 points one unit from the launch point, at 90, 90 - step, 90 + step, ...
  // degrees: straight at the board first, then fanning out to either side. step must be > 0.
  static std::vector<engine::Vector2> ArcPoints(std::int32_t step);
  // (x, y) for y from -800 to 800 and x from -600 to 600 in steps of `step`, row by row.
  static std::vector<engine::Vector2> GridPoints(float step);
  // The local position of the active on-screen pomble with the greatest y below 800, else
  // (0, -800).
  static engine::Vector2 GetHighestPomble(Level& level);
  // Total health of the pombles on screen, active or not.
  static std::int32_t GetLevelRBE(Level& level);
  // Immune pombles per damage kind (COLD, EXPLOSIVE, MAGIC, SHARP) among the active pombles
  // nearest the launch line.
  static std::map<DamageType, std::int32_t> GetImmunityCounts(Level& level);
  // From `selected` on, the first launch position whose damage kind fewer than 6 of the counted
  // pombles resist (kinds without a damage kind at once); 0 past the end of the queue.
  static std::int32_t PickBestVireze(Level& level, std::int32_t selected);
  // "12.5 seconds" below a minute, else "1.5 minutes".
  static std::string FormatTimespan(double totalMilliseconds);
};

}  // namespace Quorbit
