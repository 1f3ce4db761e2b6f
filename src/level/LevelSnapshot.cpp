// Copies of the board for replaying a round from the same position.
#include <stdexcept>

#include "src/level/Level.h"
#include "src/level/Obstacle.h"
#include "src/level/Pomble.h"

namespace Quorbit {

Level::Snapshot::Snapshot() = default;
Level::Snapshot::~Snapshot() = default;
Level::Snapshot::Snapshot(Snapshot&&) noexcept = default;
Level::Snapshot& Level::Snapshot::operator=(Snapshot&&) noexcept = default;

Level::Snapshot Level::Snapshot::Create(Level& level) {
  if (const IDisplayFactory* factory = level.DisplayFactory(); factory != nullptr && !factory->IsHeadless())
    throw std::logic_error("Level snapshots are for headless levels: this level draws through a scene");
  Snapshot snapshot;
  snapshot.idGen = level.idGen;
  snapshot.RNG = level.RNG().MakeState();
  snapshot.rederer = CloneLevelEntities(level.rederer);
  snapshot.obstacles = CloneLevelEntities(level.obstacles);
  snapshot.scoreHandler = level.scoreHandler.Clone();
  snapshot.currentVictoryCounts = level.currentVictoryCounts;
  snapshot.attemptsMade = level.attemptsMade;
  return snapshot;
}

void Level::Snapshot::Restore(const Snapshot& snapshot, Level& level) {
  for (LevelEntity& entity : level.AllLevelEntities()) {
    if (entity.ID() < snapshot.idGen) continue;
    if (IDisplay* view = entity.Display()) view->Destroy();
  }
  // Pombles spawned after the snapshot that have not joined yet go too: they would join the
  // restored board with ids the restored counter hands out again.
  for (auto& p : level.redererToAdd)
    if (IDisplay* view = p->Display()) view->Destroy();
  level.redererToAdd.clear();
  // The grid still files the entities about to go: emptied now, rebuilt before its next use.
  level.collisionGrid.Clear();
  level.collisionGrid.SetDirty();

  level.idGen = snapshot.idGen;
  level.RNG().RestoreState(snapshot.RNG);
  AssignLevelEntities(snapshot.rederer, level.rederer);
  AssignLevelEntities(snapshot.obstacles, level.obstacles);
  level.currentVictoryCounts = snapshot.currentVictoryCounts;
  level.scoreHandler = snapshot.scoreHandler.Clone();
  level.scoreHandler.level = &level;
  level.attemptsMade = snapshot.attemptsMade;

  for (auto& p : level.rederer) LevelEntity::RefreshDisplay(*p);
  for (auto& o : level.obstacles) LevelEntity::RefreshDisplay(*o);
  level.OnSetScore(level.scoreHandler.GetScore());
  level.OnSetCombo(level.scoreHandler.GetCurrentDamage());
  level.OnUpdateAttemptCount();
}

}  // namespace Quorbit
