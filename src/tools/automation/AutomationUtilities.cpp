/*
 * Calculates what an automated player needs to choose a shot: lists of aim points, summaries of
 * the pombles in a level, and a launch-queue index. The functions keep nothing between calls.
 * PickBestVireze builds on two others, taking a queue entry's damage kind from DamageOf and
 * weighing it against GetImmunityCounts. Heights share one scale, with the launch point at y 800
 * and the board below it.
 */
#include "src/tools/automation/AutomationUtilities.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "src/level/Level.h"
#include "src/level/Pomble.h"
#include "src/level/PombleProperties.h"

namespace Quorbit {

namespace {

constexpr engine::Vector2 kLaunchPoint{0.0f, 800.0f};

std::optional<DamageType> DamageOf(VirezeType type) {
  using V = VirezeType;
  switch (type) {
    case V::DartVireze: case V::BoomerangVireze: case V::DodezIdodid: case V::Arbelo:
    case V::MegaDartVireze: case V::MegaBoomerangVireze: case V::MegaDodezIdodid:
      return DamageType::SHARP;
    case V::BombShooter: case V::MortarVireze: case V::BrakkorVovaz: case V::MegaBombShooter:
    case V::MegaMortarVireze:
      return DamageType::EXPLOSIVE;
    case V::IceVireze: case V::MegaIceVireze:
      return DamageType::COLD;
    case V::WizardVireze: case V::Sefrine: case V::IlvethMosselk: case V::Nuvessa: case V::MegaWizardVireze:
      return DamageType::MAGIC;
    // Types not listed have no damage kind, and PickBestVireze accepts them without looking at
    // immunities.
    default:
      return std::nullopt;
  }
}

// Rounded to two decimals and written the way the default number formatting writes a double:
// no trailing zeros.
std::string TwoDecimals(double value) {
  const double rounded = std::round(value * 100.0) / 100.0;
  std::ostringstream out;
  // The default of 6 significant digits would turn 12345.67 into 12345.7.
  out.precision(15);
  out << rounded;
  return out.str();
}

}  // namespace

std::vector<engine::Vector2> AutomationUtilities::ArcPoints(std::int32_t step) {
  if (step <= 0) throw std::invalid_argument("ArcPoints needs a step above 0");
  const std::int32_t n = 178 / step;
  std::vector<engine::Vector2> points;
  points.reserve(static_cast<std::size_t>(n) + 1);
  std::int32_t offset = 0;
  // The offset grows on odd turns only, so each one serves first 90 - offset and then 90 + offset.
  // A step of 60 gives n = 2 and the angles 90, 30 and 150.
  for (std::int32_t i = 0; i <= n; ++i) {
    float sign = 1.0f;
    if (i % 2 == 1) {
      offset += step;
      sign = -1.0f;
    }
    const float angle = (90.0f + sign * static_cast<float>(offset)) * 0.017453292f;
    // The sine is subtracted because the board lies at smaller y: 90 degrees gives (0, 799).
    points.push_back({kLaunchPoint.x + std::cos(angle), kLaunchPoint.y - std::sin(angle)});
  }
  return points;
}

std::vector<engine::Vector2> AutomationUtilities::GridPoints(float step) {
  // A step of zero would never end the loops, and the negated test also catches NaN. A step of 400
  // yields 5 rows of 4 points.
  if (!(step > 0.0f)) throw std::invalid_argument("GridPoints needs a step above 0");
  std::vector<engine::Vector2> points;
  for (float y = -800.0f; y <= 800.0f; y += step)
    for (float x = -600.0f; x <= 600.0f; x += step) points.push_back({x, y});
  return points;
}

engine::Vector2 AutomationUtilities::GetHighestPomble(Level& level) {
  engine::Vector2 best{0.0f, -800.0f};
  for (const auto& p : level.rederer) {
    if (!p->active || !p->IsOnScreen()) continue;
    const engine::Vector2 at = p->localPosition;
    // Strict comparison, so among equal heights the first in the list stays.
    if (at.y > best.y && at.y < 800.0f) best = at;
  }
  return best;
}

std::int32_t AutomationUtilities::GetLevelRBE(Level& level) {
  std::int32_t total = 0;
  for (const auto& p : level.rederer)
    if (p->IsOnScreen()) total += p->GetTotalHealth();
  return total;
}

std::map<DamageType, std::int32_t> AutomationUtilities::GetImmunityCounts(Level& level) {
  static constexpr DamageType kinds[] = {DamageType::COLD, DamageType::EXPLOSIVE, DamageType::MAGIC,
                                         DamageType::SHARP};
  std::map<DamageType, std::int32_t> counts;
  // Gives each kind an entry, so a count of zero is present in the map rather than missing.
  for (DamageType kind : kinds) counts[kind] = 0;
  std::vector<const Pomble*> active;
  for (const auto& p : level.rederer)
    if (p->active) active.push_back(p.get());
  std::stable_sort(active.begin(), active.end(),
                   [](const Pomble* a, const Pomble* b) { return a->localPosition.y > b->localPosition.y; });
  // Takes everything up to 50 pombles, and beyond that all but the lowest: 30 gives 30, 51 gives
  // 50 and 80 gives 79. The test for empty keeps the unsigned subtraction from wrapping.
  const std::size_t taken =
      std::min(active.size(), std::max<std::size_t>(active.empty() ? 0 : active.size() - 1, 50));
  for (std::size_t i = 0; i < taken; ++i)
    for (DamageType kind : kinds)
      if (PombleProperties::IsImmuneTo(active[i]->type, kind)) ++counts[kind];
  return counts;
}

std::int32_t AutomationUtilities::PickBestVireze(Level& level, std::int32_t selected) {
  const auto& queue = level.virezesToLaunch;
  for (std::int32_t i = std::max(selected, 0);; ++i) {
    // An empty queue also answers 0, so the result is not proof that an entry exists.
    if (static_cast<std::size_t>(i) >= queue.size()) return 0;
    const std::optional<DamageType> damage = DamageOf(queue[static_cast<std::size_t>(i)]);
    if (!damage) return i;
    // Five immune pombles still let the entry through; six move the search to the next one.
    if (GetImmunityCounts(level)[*damage] < 6) return i;
  }
}

std::string AutomationUtilities::FormatTimespan(double totalMilliseconds) {
  // Rounding comes before the choice of unit, so 59996 ms becomes 60 and reads "1 minutes", while
  // 59994 ms reads "59.99 seconds".
  const double seconds = std::round(totalMilliseconds * 0.001 * 100.0) / 100.0;
  if (seconds < 60.0) return TwoDecimals(seconds) + " seconds";
  return TwoDecimals(seconds * (1.0 / 60.0)) + " minutes";
}

}  // namespace Quorbit
