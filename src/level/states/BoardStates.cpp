// The board's own round states: the scroll-in at the start, the advance after each round and the
// clearing after a win; and emptying the board for the bonus round.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/ScratchList.h"
#include "src/level/Level.h"
#include "src/level/Obstacle.h"
#include "src/level/Pomble.h"
#include "src/level/states/LevelStates.h"

namespace Quorbit {

namespace {

constexpr float kSettlingLine = 400.0f;
constexpr float kAdvanceStep = 50.0f;
constexpr float kPointsPerStep = 5.0f;
constexpr float kGapLimit = 600.0f;
constexpr float kGapClosedTo = 300.0f;
constexpr float kScreenTop = -800.0f;
constexpr float kRevealWindowTop = -950.0f;
constexpr float kRevealAdvance = 150.0f;
constexpr float kRevealBottomLimit = 600.0f;
constexpr float kMoveWait = 0.5f;
constexpr float kMoveMinimum = 1.0f;
constexpr std::int32_t kClearingDamage = 100;
const char* const kClearingSource = "EOR_PombleClearing_Clear";

float HomeY(const LevelEntity& e) { return e.GetHomePosition().y; }

// Active, on the board's area, and (when asked) carrying a powerup.
bool Clearable(Level& level, const Pomble& p, bool powerupOnly) {
  if (!p.active || !level.collisionGrid.IntersectsGrid(p.Position(), 0.0f)) return false;
  return !powerupOnly || p.containedPowerUp != PowerUpType::None;
}

void Clear(Pomble& p) { p.Damage(kClearingDamage, true, true, true, kClearingSource, ObjectTemplate{}); }

}  // namespace

void MoveRedererIntroState::Process(float delta) {
  bool done = true;
  for (auto& p : level->rederer) done = p->MoveDown(delta) && done;
  if (done) level->FinishedState();
}

void MoveRedererUpState::Enter() {
  minimumTimer = 0.0f;
  // Nearest to the launch edge first; equal heights keep the board's order. The lists are lent
  // and kept by the thread, and the board's order is the sort's last key, so the sort needs no
  // buffer of its own.
  struct Rising {
    float y;
    std::uint32_t index;
    LevelEntity* entity;
  };
  engine::ScratchList<Rising> order;
  for (LevelEntity& e : level->AllLevelEntities())
    if (e.active) order->push_back({HomeY(e), static_cast<std::uint32_t>(order->size()), &e});
  std::sort(order->begin(), order->end(), [](const Rising& a, const Rising& b) {
    if (a.y > b.y) return true;
    if (b.y > a.y) return false;
    return a.index < b.index;
  });
  engine::ScratchList<LevelEntity*> entities;
  std::vector<LevelEntity*>& list = *entities;
  for (const Rising& r : *order) list.push_back(r.entity);
  if (list.empty()) return;

  float amount = 0.0f;
  float lastY = 0.0f;
  const auto reference = std::find_if(list.begin(), list.end(), [](const LevelEntity* e) {
    const auto* p = dynamic_cast<const Pomble*>(e);
    return p != nullptr && !p->IsFrozen() && !p->IsStunned();
  });
  if (reference != list.end()) {
    const float y = HomeY(**reference);
    amount = kSettlingLine - y;
    if (amount <= kAdvanceStep) {
      // A board already at the line moves only in a timed level, as its clock.
      amount = level->IsTimedLevel() && !level->usedPowerup ? kAdvanceStep : 0.0f;
    }
    const float steps = std::floor(amount / kAdvanceStep);
    if (steps - 1.0f >= 1.0f) {
      level->IncreaseScore(static_cast<std::int32_t>(kPointsPerStep * (steps - 1.0f)), "level_movement", false, "",
                           false);
    }
    lastY = y;
  }

  for (LevelEntity* e : list) {
    const auto* p = dynamic_cast<const Pomble*>(e);
    if (p != nullptr && p->IsFrozen()) continue;
    const float y = HomeY(*e);
    if (lastY - y > kGapLimit) amount += lastY - y - kGapClosedTo;
    e->SetMoveUp(amount);
    lastY = std::min(lastY, y);
  }

  float newTop = amount + HomeY(*list.back());
  if (newTop >= kRevealWindowTop && newTop < kScreenTop && amount + HomeY(*list.front()) < kRevealBottomLimit) {
    for (LevelEntity* e : list) e->AddMoveUp(kRevealAdvance);
    newTop += kRevealAdvance;
  }
  level->OnSetCurrentLevelHeight(kScreenTop - newTop);
}

void MoveRedererUpState::Process(float delta) {
  minimumTimer += delta;
  if (minimumTimer < kMoveWait) return;
  bool done = minimumTimer >= kMoveMinimum;
  for (auto& p : level->rederer) done = p->ProcessMove(delta) && done;
  for (auto& o : level->obstacles) done = o->ProcessMove(delta) && done;
  if (!done) return;
  level->RemoveOldRederer();
  level->FinishedState();
}

void MoveRedererUpState::Exit() { level->CheckWinConditions(); }

void ClearRedererState::Enter() {
  // By index: a pop may spawn pombles, which wait outside this list.
  for (std::size_t i = 0; i < level->rederer.size(); ++i) {
    Pomble& p = *level->rederer[i];
    if (Clearable(*level, p, true)) Clear(p);
  }
}

void ClearRedererState::Process(float) {
  for (std::size_t i = 0; i < level->rederer.size(); ++i) {
    Pomble& p = *level->rederer[i];
    if (!Clearable(*level, p, false)) continue;
    Clear(p);
    return;  // one pomble per step
  }
  if (!level->AreVirezesActive()) level->FinishedState();
}

void Level::ClearRedererAndObstacles() {
  IDisplayFactory* factory = DisplayFactory();
  for (auto* list : {&rederer, &redererToAdd}) {
    for (auto& p : *list) {
      if (p->display && factory != nullptr) factory->ReleasePombleDisplay(p->display);
      p->display.reset();
    }
  }
  rederer.clear();
  redererToAdd.clear();
  for (auto& o : obstacles) {
    if (o->display && factory != nullptr) factory->ReleaseObstacleDisplay(o->display);
    o->display.reset();
  }
  obstacles.clear();
  // The grid still files the entities just dropped.
  collisionGrid.Clear();
  collisionGrid.SetDirty();
}

}  // namespace Quorbit
