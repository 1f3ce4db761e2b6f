// The analytics reports of a shot: what was fired and how the board stood when it left, and what
// the shot did once it settled. Built only while analytics is on, so a level played by the tools
// or the tests pays nothing for them.
#include <array>
#include <cmath>
#include <string>

#include "src/foundation/Mathb.h"
#include "src/level/Level.h"
#include "src/level/Pomble.h"
#include "src/level/VirezeTypeProperties.h"
#include "src/services/analytics/AnalyticsManager.h"

namespace Quorbit {

namespace {

struct BoardCounts {
  std::int32_t activeCount = 0;
  std::int32_t activeHealth = 0;
  std::int32_t gridCount = 0;
  std::int32_t gridHealth = 0;
};

// Active pombles, and the pombles the collision grid tracks (on screen; no activity test).
BoardCounts CountBoard(Level& level) {
  BoardCounts c;
  for (const auto& p : level.Rederer()) {
    if (!p->Active()) continue;
    ++c.activeCount;
    c.activeHealth += p->GetTotalHealth();
  }
  for (LevelEntity* e : level.CollisionGrid().All()) {
    if (const auto* p = dynamic_cast<const Pomble*>(e)) {
      ++c.gridCount;
      c.gridHealth += p->GetTotalHealth();
    }
  }
  return c;
}

// Degrees from straight down, positive towards +x.
float ShotAngle(engine::Vector3 direction) {
  float a = std::floor(Mathb::Vector2ToDegrees(engine::Vector2(direction.x, direction.y)));
  if (a < 90.0f) a += 360.0f;
  return a - 270.0f;
}

}  // namespace

void Level::ReportShotStarted(engine::Vector3 direction) {
  if (!AnalyticsManager::enabled) return;
  std::array<std::string, 6> queue;
  for (std::size_t i = 0; i < queue.size() && i < virezesToLaunch.size(); ++i)
    queue[i] = VirezeTypeProperties::Name(virezesToLaunch[i]);
  const std::string fired = firedIndex >= 0 && static_cast<std::size_t>(firedIndex) < virezesToLaunch.size()
                                ? VirezeTypeProperties::Name(virezesToLaunch[static_cast<std::size_t>(firedIndex)])
                                : std::string();
  const BoardCounts c = CountBoard(*this);
  AnalyticsManager::ShotStarted(GetGameIndex(), fired, queue, ShotAngle(direction), MergeAvailaible(),
                                attemptsMade + 1, static_cast<std::int32_t>(std::floor(scoreHandler.GetScore())),
                                GetRemainingAttempts(), c.activeCount, c.activeHealth, c.gridCount, c.gridHealth,
                                gameOver != GameOverType::NONE);
}

void Level::ReportShotFinished(const std::string& shooterName, const std::string& powerups) {
  if (!AnalyticsManager::enabled) return;
  const BoardCounts c = CountBoard(*this);
  AnalyticsManager::ShotFinished(GetGameIndex(), shooterName, powerups, scoreHandler.GetAllDamageValues(),
                                 scoreHandler.GetAllDamageFromValues(), attemptsMade,
                                 static_cast<std::int32_t>(std::floor(scoreHandler.GetScore())),
                                 GetRemainingAttempts(), c.activeCount, c.activeHealth, c.gridCount, c.gridHealth);
}

}  // namespace Quorbit
