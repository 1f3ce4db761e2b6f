// The analytics reports of a shot: what the shot started with and what it left on the board.
#include <cmath>
#include <string>

#include "src/foundation/Mathb.h"
#include "src/level/Level.h"
#include "src/level/Pomble.h"
#include "src/level/VirezeTypeProperties.h"

namespace Quorbit {

namespace {

struct BoardCounts {
  std::int32_t count = 0;
  std::int32_t health = 0;
};

BoardCounts ActivePombles(const std::vector<std::unique_ptr<Pomble>>& rederer) {
  BoardCounts c;
  for (const auto& p : rederer) {
    if (p && p->active) {
      ++c.count;
      c.health += p->GetTotalHealth();
    }
  }
  return c;
}

// The grid's tracked items, with no activity test.
BoardCounts TrackedPombles(const SpatialPartitionGrid<LevelEntity>& grid) {
  BoardCounts c;
  for (LevelEntity* e : grid.All()) {
    if (auto* p = dynamic_cast<Pomble*>(e)) {
      ++c.count;
      c.health += p->GetTotalHealth();
    }
  }
  return c;
}

}  // namespace

void Level::ReportShotStarted(engine::Vector3 direction) {
  (void)direction;
}

void Level::ReportShotFinished(const std::string& shooterName, const std::string& powerups) {
  (void)shooterName;
  (void)powerups;
  (void)ActivePombles;
  (void)TrackedPombles;
}

}  // namespace Quorbit
