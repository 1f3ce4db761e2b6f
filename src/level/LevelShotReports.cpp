// The analytics reports of a shot. The analytics service does not carry the shot events yet, so
// both reports are marked hooks: ShotStarted (game index, the fired kind, launch positions 1 to 6,
// the shot angle, merge available, shot number, score, shots left, the board's pombles and health
// by activity and by the grid, bonus-round flag) and ShotFinished (the shooter or "powerup", the
// powerups text, the damage texts of scoring, and the same board counts) join here with it.
#include "src/level/Level.h"

namespace Quorbit {

void Level::ReportShotStarted(engine::Vector3 direction) { (void)direction; }

void Level::ReportShotFinished(const std::string& shooterName, const std::string& powerups) {
  (void)shooterName;
  (void)powerups;
}

}  // namespace Quorbit
