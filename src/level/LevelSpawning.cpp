// Pombles and obstacles joining the board during play.
#include <algorithm>
#include <vector>

#include "engine/core/ScratchList.h"
#include "src/level/Level.h"
#include "src/level/LevelData.h"
#include "src/level/Obstacle.h"
#include "src/level/ObstacleData.h"
#include "src/level/ObstacleDefinitions.h"
#include "src/level/Pomble.h"

namespace Quorbit {

void Level::SpawnPomble(PombleType type, float xPos, float yPos, bool camo, bool regrow, bool fortified,
                        bool shielded) {
  auto pomble = std::make_unique<Pomble>();
  if (IDisplayFactory* factory = DisplayFactory()) {
    pomble->display = type == PombleType::Doze ? factory->CreateDozeDisplay() : factory->CreatePombleDisplay();
  }
  pomble->type = type;
  pomble->camo = camo;
  pomble->regrow = regrow;
  pomble->fortified = fortified;
  pomble->shielded = shielded;
  pomble->levelScale = levelData != nullptr ? levelData->redereRcale : 1.0f;
  pomble->Init(this, idGen++, {xPos, yPos});
  redererToAdd.push_back(std::move(pomble));
}

void Level::AddNewRederer() {
  for (auto& p : redererToAdd) rederer.push_back(std::move(p));
  redererToAdd.clear();
}

void Level::RemoveOldRederer() {
  engine::ScratchList<const LevelEntity*> goneLease;  // kept by the thread between rounds
  std::vector<const LevelEntity*>& gone = *goneLease;
  for (const auto& p : rederer)
    if (!p->active) gone.push_back(p.get());
  if (gone.empty()) return;
  // A round that ends with a powerup goes from its last step to the advance without a rebuild,
  // so the grid may still file pombles that popped in that step: they leave it before they are
  // freed, and the rest of the build stays as it was until the next rebuild.
  std::sort(gone.begin(), gone.end());
  collisionGrid.RemoveIf(
      [&gone](const LevelEntity* e) { return std::binary_search(gone.begin(), gone.end(), e); });
  std::erase_if(rederer, [](const std::unique_ptr<Pomble>& p) { return !p->active; });
}

engine::Task<> Level::SpawnObstacle(ObstacleType type, float xPos, float yPos) {
  const std::weak_ptr<char> alive = lifetime_;
  auto obstacle = std::make_unique<Obstacle>();
  // The developer spawner gives every obstacle the default material's behaviour and only the
  // loaded definition's look.
  const std::shared_ptr<ObstacleData> obDef = ObstacleDefinitions::Default();
  const std::shared_ptr<ObstacleData> data = co_await ObstacleDefinitions::GetObstacleData(type);
  if (alive.expired()) co_return;
  if (IDisplayFactory* factory = DisplayFactory())
    obstacle->display = factory->CreateObstacleDisplay(data ? data->obstaclePrefab : ObjectTemplate{});
  obstacle->type = type;
  if (obDef) {
    obstacle->bounceForce = obDef->bounceForce;
    obstacle->lockedInPlace = obDef->lockedInPlace;
    obstacle->health = obDef->health;
    obstacle->blastRadius = obDef->blastRadius;
    obstacle->blastDamage = obDef->blastDamage;
    obstacle->shapeType = obDef->shapeType;
  }
  obstacle->keyIndex = 0;
  obstacle->lockIndex = 0;
  obstacle->levelScale = 1.0f;
  obstacle->Init(this, idGen++, {xPos, yPos});
  obstacles.push_back(std::move(obstacle));
}

}  // namespace Quorbit
