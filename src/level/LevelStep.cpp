// The entity step: shots leave, the board moves, the grid is kept current and the projectiles
// run, in a fixed order other parts of the level rely on.
#include "src/foundation/DebugRenderer.h"
#include "src/level/Level.h"
#include "src/level/PowerUpHandler.h"
#include "src/level/Obstacle.h"
#include "src/level/Pomble.h"
#include "src/model/PombleTypeEnumUtil.h"

namespace Quorbit {

namespace {
constexpr float kDangerLine = 600.0f;
constexpr float kCriticalLine = 750.0f;
constexpr float kCamoCycle = 10.0f;
}  // namespace

void Level::ProcessEntities(float delta) {
  const std::weak_ptr<char> alive = lifetime_;
  ReleaseDueShots(delta);
  rtdActive = false;
  AddNewRederer();
  redererActiveCount = 0;
  const float t = camoTimer + delta;
  camoTimer = t >= kCamoCycle ? t - kCamoCycle : t;

  const LevelStateType state = CurrentStateType();
  const bool intro = state == LevelStateType::MoveRedererIntro;
  const bool headless = DisplayFactory() == nullptr || DisplayFactory()->IsHeadless();
  // Asked once a step, not once a pomble: it looks the shooter's loadout up.
  const bool seesCamo = !headless && IgnoreCamo();
  bool danger = false;
  bool critical = false;
  // By index: spawns wait in redererToAdd, so the list keeps its size during the walk.
  for (std::size_t i = 0; i < rederer.size(); ++i) {
    Pomble* p = rederer[i].get();
    if (p == nullptr || !p->active) continue;
    p->Process(delta);
    if (!headless) {
      p->ShowOnBoard(seesCamo);
      if (p->active) p->UpdateDisplay();
    }
    if (!intro) {
      const float reach = p->GetHomePosition().y + p->Radius();
      critical = critical || reach >= kCriticalLine;
      danger = danger || critical || reach >= kDangerLine;
    }
    if (p->HasRTD()) rtdActive = true;
    ++redererActiveCount;  // active at the start of its turn, even if it popped during it
  }
  OnDangerZoneActivated(danger);
  if (alive.expired()) return;
  OnCriticalDangerZoneActivated(critical);
  if (alive.expired()) return;

  for (std::size_t i = 0; i < obstacles.size(); ++i) {
    Obstacle* o = obstacles[i].get();
    if (o == nullptr || !o->active) continue;
    o->Process(delta);
    if (!headless && o->active) o->UpdateDisplay();
  }

  // While the board scrolls or advances the grid keeps its last build; the first step after
  // rebuilds it.
  if (state != LevelStateType::MoveRedererIntro && state != LevelStateType::MoveRedererUp &&
      collisionGrid.ShouldRebuild()) {
    collisionGrid.Clear();
    collisionGrid.Build(rederer);
    collisionGrid.Build(obstacles);
  }

  ProcessProjectiles(delta);
  powerUpHandler->Process(delta);
}

bool Level::AreVirezesActive() const {
  if (!queuedShots.empty()) return true;
  if (!projectiles.empty()) return true;
  if (powerUpHandler->ArePowerupsActive()) return true;
  return rtdActive;
}

void Level::DebugRender() {
  if (!DebugRenderer::IsEnabled()) return;
  for (const auto& p : rederer) {
    if (!p->active || !p->IsOnScreen()) continue;
    const engine::Vector2 at = p->Position();
    DebugRenderer::DrawCircle({at.x, at.y, 0.0f}, p->Radius(), PombleTypeEnumUtil::DebugColour(p->currentPombleType));
  }
  for (const auto& o : obstacles) {
    if (!o->active || !o->IsOnScreen()) continue;
    const engine::Vector2 at = o->Position();
    DebugRenderer::DrawRect({at.x, at.y, 0.0f}, o->Radius(), o->Radius(), engine::Color::grey());
  }
  for (const auto& projectile : projectiles) {
    if (!projectile->Active()) continue;
    const engine::Vector2 at = projectile->Position();
    DebugRenderer::DrawCircle({at.x, at.y, 0.0f}, projectile->Radius(), engine::Color::blue());
  }
}

}  // namespace Quorbit
