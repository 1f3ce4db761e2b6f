// Pombles joining the board during play.
#include <algorithm>

#include "src/level/Level.h"
#include "src/level/LevelData.h"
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
  std::erase_if(rederer, [](const std::unique_ptr<Pomble>& p) { return !p->active; });
}

}  // namespace Quorbit
