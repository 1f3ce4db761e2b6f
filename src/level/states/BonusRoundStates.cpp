// The bonus round's two states. Both raise events the play screen answers synchronously, and a
// handler may skip the intro, move the machine on or drop the level: after every raise they check
// that the level still exists (their own object goes with it) and that they are still current.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "src/foundation/LinqExtensions.h"
#include "src/level/Level.h"
#include "src/level/Obstacle.h"
#include "src/level/Pomble.h"
#include "src/level/states/BonusRoundStates.h"

namespace Quorbit {

namespace {

constexpr float kFirstRowDelay = 0.05f;
constexpr float kRowDelay = 0.06f;
constexpr float kCountdown = 5.0f;

constexpr float kFirstVolleyDelay = 1.0f;
constexpr float kShotDelay = 0.5f;
constexpr float kIntroDelay = 0.5f;
constexpr float kOutroAfterVolley = 0.25f;
constexpr float kShortWrapUp = 0.5f;
constexpr float kLongWrapUp = 2.5f;

// The cells first..last (inclusive) that `keep` accepts.
template <class Keep>
std::vector<std::int32_t> Cells(std::int32_t first, std::int32_t last, Keep keep) {
  std::vector<std::int32_t> cells;
  for (std::int32_t c = first; c <= last; ++c)
    if (keep(c)) cells.push_back(c);
  return cells;
}

// The first N of a shuffle of the cells with the level's generator: one draw per cell taken.
template <std::size_t N>
void Choose(std::array<std::int32_t, N>& out, const std::vector<std::int32_t>& cells, Random& rng) {
  std::size_t k = 0;
  for (std::int32_t c : LinqExtensions::TakeRandom(cells, rng, static_cast<int>(N))) out[k++] = c;
}

template <std::size_t N>
bool Holds(const std::array<std::int32_t, N>& cells, std::int32_t cell) {
  return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

}  // namespace

// ---- intro: laying the field and the countdown ----

void GoldenPombleTimeIntroState::Enter() {
  pombleIndex = 0;
  lineIndex = 0;
  delay = kFirstRowDelay;
  duration = kCountdown;
  level->ClearRedererAndObstacles();

  Random& rng = level->RNG();
  auto any = [](std::int32_t) { return true; };
  Choose(topGoldens, Cells(0, 95, any), rng);
  // Cell 95 belongs to this range and the one above, so the field can hold only four goldens.
  Choose(middleGoldens, Cells(95, 502, any), rng);
  Choose(bottomGoldens, Cells(503, 598, any), rng);
  auto notGolden = [this](std::int32_t c) { return !IsGolden(c); };
  Choose(topPombletoniums, Cells(0, 95, notGolden), rng);
  Choose(bottomPombletoniums, Cells(287, 598, notGolden), rng);
  pause = false;
}

bool GoldenPombleTimeIntroState::IsGolden(std::int32_t cell) const {
  return Holds(topGoldens, cell) || Holds(middleGoldens, cell) || Holds(bottomGoldens, cell);
}

bool GoldenPombleTimeIntroState::IsPombletonium(std::int32_t cell) const {
  return Holds(topPombletoniums, cell) || Holds(bottomPombletoniums, cell);
}

bool GoldenPombleTimeIntroState::LayField() {
  while (pombleIndex < CELL_COUNT) {
    const std::int32_t row = pombleIndex / COLUMNS;
    if (row != lineIndex) {
      delay = kRowDelay;
      lineIndex = row;
      return false;
    }
    level->SpawnGameOverPomble(pombleIndex, CellX(pombleIndex), CellY(pombleIndex), IsGolden(pombleIndex),
                               IsPombletonium(pombleIndex));
    ++pombleIndex;
  }
  return true;
}

void GoldenPombleTimeIntroState::Process(float delta) {
  if (finished_) return;
  const std::weak_ptr<const void> alive = level->LifetimeToken();
  auto gone = [&] { return alive.expired() || finished_; };
  if (delay > 0.0f) {
    delay -= delta;
    if (delay > 0.0f) return;
    if (!LayField()) return;
    level->OnShowBonusTime();
    if (gone()) return;
  }
  if (duration > 0.0f && !pause) {
    duration -= delta;
    level->OnSetBonusTime(static_cast<std::int32_t>(std::ceil(duration)));
    if (gone()) return;
    if (duration <= 0.0f) {
      level->OnHideBonusTime();
      if (gone()) return;
      Finish();
    }
  }
}

void GoldenPombleTimeIntroState::Skip() {
  if (finished_) return;
  duration = 0.0f;
  Finish();
}

void GoldenPombleTimeIntroState::Finish() {
  finished_ = true;
  level->FinishedState();
}

// ---- the automatic volleys ----

void ProcessGoldenPombleTimeState::Enter() {
  pombleDebuffActive = false;
  obstacleDebuffActive = false;
  setLongOutro = false;
  pombleIndex = 0;
  obstacleIndex = 0;
  introDelay = 0.0f;
  shotDelay = kFirstVolleyDelay;
  outroDelay = 0.0f;
  wrapUpDelay = 0.0f;
}

bool ProcessGoldenPombleTimeState::StillCurrent() const { return level->CurrentState() == this; }

void ProcessGoldenPombleTimeState::Process(float delta) {
  const std::weak_ptr<const void> alive = level->LifetimeToken();
  auto gone = [&] { return alive.expired() || !StillCurrent(); };

  if (wrapUpDelay > 0.0f) {
    wrapUpDelay -= delta;
    if (setLongOutro || level->redererActiveCount > 0) {
      if (wrapUpDelay <= 0.0f) level->FinishedState();
      return;
    }
    // The field was popped completely: a longer wait to enjoy it.
    setLongOutro = true;
    wrapUpDelay = kLongWrapUp;
    return;
  }

  if (introDelay > 0.0f && level->GetRemainingAttempts() > 0) {
    introDelay -= delta;
    if (introDelay <= 0.0f) {
      level->OnUpdatePortrait();
      if (gone()) return;
      level->OnUpdateVirezeButtons(false);
      if (gone()) return;
      shotDelay = kShotDelay;
    }
  }

  if (shotDelay > 0.0f && level->GetRemainingAttempts() > 0) {
    shotDelay -= delta;
    if (shotDelay <= 0.0f) {
      const float duration = level->FireVireze();
      if (gone()) return;
      outroDelay = duration + kOutroAfterVolley;
      level->IncrementAttempts();
      level->UpdateAvailableShots(true);
      level->OnUpdateAttemptCount();
      if (gone()) return;
      if (level->GetRemainingAttempts() <= 0) {
        level->OnUpdateVirezeButtons(false);
        if (gone()) return;
      }
    }
  }

  if (outroDelay > 0.0f) {
    outroDelay -= delta;
    if (outroDelay <= 0.0f) {
      level->OnHidePortrait();
      if (gone()) return;
      introDelay = kIntroDelay;
      if (level->redererActiveCount <= 0) {
        setLongOutro = true;
        wrapUpDelay = kLongWrapUp;
      }
    }
  }

  if (!Walk(level->rederer, pombleIndex, pombleDebuffActive, alive) || gone()) return;
  if (!Walk(level->obstacles, obstacleIndex, obstacleDebuffActive, alive) || gone()) return;

  // Attempts are never expected below zero; a level that got there anyway still ends its round
  // instead of waiting for ever.
  if (!pombleDebuffActive && !obstacleDebuffActive && !level->AreVirezesActive() &&
      level->GetRemainingAttempts() <= 0) {
    wrapUpDelay = kShortWrapUp;
  }
}

// The field's round-based status effects count down one reporting entity per step, starting
// over whenever the walk has run out, for as long as the volleys last. A round-over tick can pop
// a pomble and so raise events: the walk stops when the level went away meanwhile.
template <class List>
bool ProcessGoldenPombleTimeState::Walk(const List& list, std::int32_t& index, bool& debuffActive,
                                        const std::weak_ptr<const void>& alive) {
  while (index < static_cast<std::int32_t>(list.size())) {
    auto& entity = *list[static_cast<std::size_t>(index)];
    ++index;
    if (!entity.active) continue;
    const bool reported = entity.RoundOver();
    if (alive.expired()) return false;
    if (reported) {
      debuffActive = true;
      break;
    }
  }
  if (index >= static_cast<std::int32_t>(list.size())) {
    debuffActive = false;
    index = 0;
  }
  return true;
}

}  // namespace Quorbit
