#include "src/level/Level.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/ThreadShelf.h"
#include "src/level/LevelData.h"
#include "src/level/Obstacle.h"
#include "src/level/Pomble.h"
#include "src/level/PowerUpHandler.h"
#include "src/level/Projectile.h"
#include "src/presentation/IDisplayFactory.h"
#include "src/level/states/ILevelState.h"
#include "src/level/states/LevelStates.h"

namespace Quorbit {

std::int32_t Level::currentGameIndex = 0;
bool Level::firstGameOfSession = true;

namespace {
// One do-nothing handler shared by every level, so the two state events are never empty.
void IgnoreState(LevelStateType) {}

// The entity lists of a level that ended, empty, for the thread's next level: they start as large
// as the last level had grown them.
struct KeptEntityLists {
  std::vector<std::unique_ptr<Projectile>> projectiles;
  std::vector<std::unique_ptr<Projectile>> newProjectiles;
  std::vector<Projectile*> projectilesToExpire;
  std::vector<std::unique_ptr<Pomble>> redererToAdd;
  std::vector<std::unique_ptr<Pomble>> rederer;
};
using KeptLevelLists = engine::ThreadShelf<KeptEntityLists, 2>;
}  // namespace

Level::Level(PlayerProfileData* playerData_, std::shared_ptr<LevelData> levelData_, std::int32_t levelIndex_,
             bool debug_)
    : playerData(playerData_), levelData(std::move(levelData_)), debug(debug_), levelIndex(levelIndex_) {
  powerUpHandler = std::make_unique<PowerUpHandler>(this);
  // The level's own generator from the start, so no way into a level leaves the picks without a
  // source; Init sets the shooters and the profile's state as the level is built.
  virezeRandomiser.Init(playerData, &rng_, {}, false);
  EnterState.Add(&IgnoreState);
  ExitState.Add(&IgnoreState);
  if (auto kept = KeptLevelLists::Take([](const auto&) { return true; })) {
    projectiles = std::move(kept->projectiles);
    newProjectiles = std::move(kept->newProjectiles);
    projectilesToExpire = std::move(kept->projectilesToExpire);
    redererToAdd = std::move(kept->redererToAdd);
    rederer = std::move(kept->rederer);
  }
}

Level::~Level() {
  // The projectiles still in play go to the pool, which the thread's next level takes over, as
  // if they had left play; their views are only let go, as before, except to a headless factory,
  // which keeps them for its next ones.
  IDisplayFactory* factory = DisplayFactory();
  if (factory != nullptr && !factory->IsHeadless()) factory = nullptr;
  // The same for the pombles' views of a headless factory, which then keeps them for the
  // thread's next level.
  if (factory != nullptr) {
    for (auto* list : {&rederer, &redererToAdd}) {
      for (auto& pomble : *list) {
        if (pomble->display) factory->ReleasePombleDisplay(pomble->display);
        pomble->display.reset();
      }
    }
  }
  for (auto* list : {&projectiles, &newProjectiles}) {
    for (auto& projectile : *list) projectilePool.Release(std::move(projectile), factory);
    list->clear();
  }
  projectilesToExpire.clear();
  // States are kept only when none of their calls can still be running.
  if (stateCallDepth_ == 0) {
    KeepLevelState(std::move(currentState));
    for (auto& state : retiredStates_) KeepLevelState(std::move(state));
  }
  // Pombles that had not joined the board yet, and the board's own, are let go here; only their
  // lists are kept.
  redererToAdd.clear();
  rederer.clear();
  KeptLevelLists::Put({std::move(projectiles), std::move(newProjectiles), std::move(projectilesToExpire),
                       std::move(redererToAdd), std::move(rederer)});
}

void Level::ResetStaticsForTests() {
  currentGameIndex = 0;
  firstGameOfSession = true;
}

const std::vector<VictoryCondition>& Level::GetVictoryTypes() const { return levelData->victoryConditions; }
const std::vector<PombleType>& Level::GetVictoryPombleTypes() const { return levelData->victoryPombleTypes; }
const std::vector<std::int32_t>& Level::GetVictoryCounts() const { return levelData->victoryCounts; }

std::string Level::GetLevelName(std::int32_t levelIndex) { return LevelData::GetLevelName(levelIndex); }

LevelFlags Level::AnalyseLevel(const std::vector<std::unique_ptr<Pomble>>& pombles) {
  LevelFlags flags = LevelFlags::None;
  for (const auto& p : pombles) {
    switch (p->type) {
      case PombleType::Powerup: flags |= LevelFlags::Powerup; break;
      case PombleType::Lead: flags |= LevelFlags::LeadPomble; break;
      case PombleType::White: flags |= LevelFlags::WhitePomble; break;
      case PombleType::Black: flags |= LevelFlags::BlackPomble; break;
      case PombleType::Zebra: flags |= LevelFlags::ZebraPomble; break;
      case PombleType::Purple: flags |= LevelFlags::PurplePomble; break;
      case PombleType::Ceramic: flags |= LevelFlags::CeramicPomble; break;
      default: break;
    }
    if (p->camo) flags |= LevelFlags::CamoPomble;
    if (p->regrow) flags |= LevelFlags::RegenPomble;
    if (p->fortified) flags |= LevelFlags::FortifiedPomble;
    if (p->shielded) flags |= LevelFlags::ShieldedPomble;
  }
  return flags;
}

}  // namespace Quorbit
