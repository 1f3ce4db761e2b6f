/*
 * Builds the aim points that the automated players hand out, and creates a player from its name. A
 * ShotSequence made here is a closure that yields one point per call and nullopt once it has run
 * out. Its cursor lives in a shared_ptr, so copies of one closure advance together. The fan and
 * the grid are computed before the closure is returned, a single point on the first call.
 */
#include "src/tools/automation/Strategies.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "src/level/VirezeLoadout.h"
#include "src/tools/automation/AutomationUtilities.h"

namespace Quorbit {

namespace {

// One forward pass over a list of points.
ShotSequence Sequence(std::vector<engine::Vector2> points) {
  auto shared = std::make_shared<std::vector<engine::Vector2>>(std::move(points));
  auto next = std::make_shared<std::size_t>(0);
  return [shared, next]() -> std::optional<engine::Vector2> {
    if (*next >= shared->size()) return std::nullopt;
    return (*shared)[(*next)++];
  };
}

// A single point, worked out only when it is first asked for.
ShotSequence Once(std::function<engine::Vector2()> point) {
  auto used = std::make_shared<bool>(false);
  return [used, point = std::move(point)]() -> std::optional<engine::Vector2> {
    if (*used) return std::nullopt;
    *used = true;
    return point();
  };
}

}  // namespace

ShotSequence Quennith::ShotIterator() {
  // The level is read on the first call, not here, so this player must outlive the sequence and
  // have a level by then.
  return Once([this] { return AutomationUtilities::GetHighestPomble(*GetLevel()); });
}

ShotSequence Grubbett::ShotIterator() {
  return Once([] { return engine::Vector2{0.0f, -1000.0f}; });
}

ShotSequence Vellquist::ShotIterator() {
  if (GetLevel() != nullptr && GetLevel()->GetActiveLoadout().lobAtPoint)
    return Sequence(AutomationUtilities::GridPoints(gridResolution));
  return Sequence(AutomationUtilities::ArcPoints(arcResolution));
}

float Vellquist::CurrentRisk(Level& level) {
  // Height 400 gives 0.5 and height 1000 gives 1.25: only negative values are clamped.
  return std::max(0.0f, AutomationUtilities::GetHighestPomble(level).y / 800.0f);
}

std::unique_ptr<Automaton> MakeAutomaton(const std::string& name) {
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower == "vellquist") return std::make_unique<Vellquist>();
  if (lower == "quennith") return std::make_unique<Quennith>();
  if (lower == "grubbett") return std::make_unique<Grubbett>();
  return nullptr;
}

}  // namespace Quorbit
