#pragma once
// The ways players play the first level under its guide, one row each: where each shot goes
// (at the top pomble, into the middle of the cloud, at the straggler farthest from it, past the
// board's side), and what the row's play makes of the hero and the shots.
#include <algorithm>
#include <functional>
#include <vector>

#include "src/level/Level.h"
#include "src/level/Pomble.h"
#include "src/tools/automation/AutomationUtilities.h"
#include "tests/e2e/GameRunFixture.h"

namespace e2e_test {

enum class IntroAim { Top, Cloud, Straggler, Miss };

struct IntroPlay {
  const char* name;
  std::function<IntroAim(const GameRunTest::ShotInfo&)> aim;
  // How the hero came (or did not): "before" its step (the meter filled by the bomb), "halt" (in
  // the guide's halt after a later shot), "last" (the round that clears the board).
  const char* hero;
  bool rescued;  // the level ran out of shots and was given three more
};

inline const std::vector<IntroPlay>& IntroPlays() {
  using S = GameRunTest::ShotInfo;
  static const std::vector<IntroPlay> plays = {
      // As the guide says: the bomb into the cloud, whose pops fill the meter at once.
      {"BombAtTheBigGroup", [](const S& s) { return s.bomb ? IntroAim::Cloud : IntroAim::Top; }, "before", false},
      // The bomb fired past the board: the meter fills later, with darts.
      {"BombElsewhere",
       [](const S& s) { return s.number == 2 ? IntroAim::Miss : s.bomb ? IntroAim::Cloud : IntroAim::Top; }, "halt",
       false},
      // The darts at stragglers, the bombs past the board until a few pombles are left, then one
      // bomb into them: the meter fills in the round that clears the board.
      {"HeroFilledByTheLastPop",
       [](const S& s) { return !s.bomb ? IntroAim::Straggler : s.live <= 5 ? IntroAim::Cloud : IntroAim::Miss; },
       "last", true},
      // Every shot past the board until the level is out of shots; the rescue's shots then play on.
      {"AllShotsMissed", [](const S& s) { return s.rescued ? IntroAim::Cloud : IntroAim::Miss; }, "halt", true},
  };
  return plays;
}

// The level point a shot of that way is aimed at.
inline engine::Vector2 IntroAimPoint(Quorbit::Level& level, IntroAim aim) {
  std::vector<engine::Vector2> live;
  for (const auto& p : level.rederer)
    if (p->active) live.push_back(p->Position());
  if (aim == IntroAim::Miss || live.empty()) return {-590.0f, -300.0f};
  if (aim == IntroAim::Top) return Quorbit::AutomationUtilities::GetHighestPomble(level);
  engine::Vector2 mid{0.0f, 0.0f};
  for (const auto& p : live) mid = mid + p;
  mid = mid * (1.0f / static_cast<float>(live.size()));
  if (aim == IntroAim::Cloud) return mid;
  return *std::max_element(live.begin(), live.end(), [&mid](engine::Vector2 a, engine::Vector2 b) {
    return (a - mid).sqrMagnitude() < (b - mid).sqrMagnitude();
  });
}

// The row's aims as a level plan's.
inline std::function<engine::Vector2(Quorbit::Level&, const GameRunTest::ShotInfo&)> IntroAims(const IntroPlay& row) {
  return [aim = row.aim](Quorbit::Level& level, const GameRunTest::ShotInfo& shot) {
    return IntroAimPoint(level, aim(shot));
  };
}

}  // namespace e2e_test
