// Building a level from its record: the display factory, the board, the attempts and the start
// report.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "src/assets/ResourceLoader.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/foundation/FindUtil.h"
#include "src/foundation/TimeUtil.h"
#include "src/level/Constants.h"
#include "src/level/Level.h"
#include "src/level/PowerUpHandler.h"
#include "src/level/LevelData.h"
#include "src/level/LoadoutAssetLoader.h"
#include "src/level/LoadoutData.h"
#include "src/level/Obstacle.h"
#include "src/level/ObstacleData.h"
#include "src/level/ObstacleDefinitions.h"
#include "src/level/Pomble.h"
#include "src/level/VirezeTypeProperties.h"
#include "src/model/ObstacleTypeEnumUtil.h"
#include "src/model/PombleTypeEnumUtil.h"
#include "src/model/ThemeData.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/presentation/FakeDisplayFactory.h"
#include "src/presentation/display/DisplayFactoryHandle.h"
#include "src/services/analytics/AnalyticsManager.h"

namespace Quorbit {

namespace {

constexpr const char* DISPLAY_FACTORY_ADDRESS = "DisplayFactory";
constexpr const char* BACKGROUND_CONTAINER = "BackgroundContainer";
constexpr std::int32_t DEBUG_ATTEMPTS = 9999999;

// The tutorial shift of the board: DangerClose still to run, Intro and Pombletonium done.
bool DangerCloseShift(const PlayerProfileData* profile) {
  return profile != nullptr && profile->ShouldRunTutorial(TutorialType::DangerClose) &&
         !profile->ShouldRunTutorial(TutorialType::Intro) && !profile->ShouldRunTutorial(TutorialType::Pombletonium);
}


}  // namespace

engine::Task<> Level::Init(std::string levelName, engine::Transform* root, bool fromMain) {
  // Checked after every wait: a level dropped while a load is pending must not be touched.
  const std::weak_ptr<char> alive = lifetime_;

  if (root != nullptr) {
    const engine::Ref<engine::GameObject> instance =
        co_await ResourceLoader::InstantiateAsync(DISPLAY_FACTORY_ADDRESS, root).Task();
    if (alive.expired()) co_return;
    IDisplayFactory* factory = instance ? instance->GetComponent<IDisplayFactory>() : nullptr;
    if (factory == nullptr)
      throw std::runtime_error(std::string("The asset \"") + DISPLAY_FACTORY_ADDRESS + "\" holds no display factory");
    // The factory belongs to the scene: the level holds a handle that stays safe after it goes.
    displayFactory_ = std::make_shared<DisplayFactoryHandle>(dynamic_cast<engine::Component*>(factory));
  } else {
    displayFactory_ = std::make_shared<FakeDisplayFactory>();
  }
  const bool headless = displayFactory_->IsHeadless();

  if (!headless) {
    const std::string themeId = playerData != nullptr ? playerData->activeTheme : std::string();
    const std::shared_ptr<const ThemeData> theme = ThemeData::GetThemeData(themeId);
    if (!theme) throw std::runtime_error("The theme \"" + themeId + "\" is not loaded");
    if (theme->backgrounds.empty()) throw std::runtime_error("The theme \"" + themeId + "\" has no backgrounds");
    const std::int32_t count = static_cast<std::int32_t>(theme->backgrounds.size());
    std::int32_t index = (playerData != nullptr ? playerData->backgroundIndex : 0) % count;
    if (index < 0) index += count;  // a negative index must still pick a background
    engine::Transform* container = root != nullptr ? FindUtil::Child(root, BACKGROUND_CONTAINER) : nullptr;
    if (container == nullptr)
      throw std::runtime_error(std::string("The scene has no \"") + BACKGROUND_CONTAINER + "\" for the background");
    (void)co_await ResourceLoader::InstantiateAsync(theme->backgrounds[static_cast<std::size_t>(index)], container)
        .Task();
    if (alive.expired()) co_return;
  }

  // Records whose definition was not loaded when the file was read get it now, or the default
  // (with a logged error) when it cannot be loaded.
  for (PositionableObstacleData& record : levelData->obstacles) {
    if (record.data) continue;
    std::shared_ptr<ObstacleData> data = co_await ObstacleDefinitions::GetObstacleDataOrDefault(record.type);
    if (alive.expired()) co_return;
    record.data = std::move(data);
  }

  ++currentGameIndex;
  InitSimulation();

  ObjectTemplate objective = co_await displayFactory_->LoadPrefabAsync("CollectedPomblePrefab");
  if (alive.expired()) co_return;
  objectivePrefab = std::move(objective);
  ObjectTemplate onFire = co_await displayFactory_->LoadPrefabAsync("OnFireBurst");
  if (alive.expired()) co_return;
  onFireEffectPrefab = std::move(onFire);
  if (!headless) {
    // The templates the loadouts name by address (views, effects, trails, beams) come from this
    // level's factory; a headless level leaves them none.
    auto templates = LoadoutData::Loader().LoadTemplates(displayFactory_);  // named first: see Task.h
    co_await templates;
    if (alive.expired()) co_return;
  }

  std::vector<VirezeType> allowed = levelData->allowedVirezes;
  if (allowed.empty() && playerData != nullptr) {
    for (VirezeType kind : playerData->unlockedTowers) {
      allowed.push_back(kind);
      if (!VirezeTypeProperties::IsHero(kind) && !VirezeTypeProperties::IsMega(kind))
        allowed.push_back(VirezeTypeProperties::GetUpgradedType(kind));
    }
  }

  currentVictoryCounts = CreateVictoryCounts(*levelData);
  virezeRandomiser.Init(playerData, &rng_, std::move(allowed), firstGameOfSession);
  firstGameOfSession = false;

  virezesToLaunch.clear();
  upcomingVirezes.clear();
  virezesToAddToLaunch.clear();
  hitPowerups.clear();
  allUsedPowerups.clear();
  selectedIndex = 0;
  firedIndex = -1;
  // The meter is divided by the requirement: a zero, negative or non-finite value from a file
  // falls back to the usual one.
  heroScoreRequirement = Constants::STARTING_HERO_SCORE_REQUIREMENT;
  if (const std::optional<float> first = levelData->firstHeroRequirement;
      first && std::isfinite(*first) && *first > 0.0f)
    heroScoreRequirement = *first;
  tutorialHaltShotUpdate = tutorialHaltRoundStart = allMegas = false;
  heroCount = yubVirezeMoney = yubPombletonium = attemptsMade = 0;

  numberOfAttempts = AttemptsFor(levelData->numberOfAttempts, levelIndex, debug, headless);

  timedLevel = levelData->timedLevel;
  levelFlags = AnalyseLevel(rederer);
  totalPombleCount = redererActiveCount = static_cast<std::int32_t>(rederer.size());
  std::int32_t totalHealth = 0;
  for (const auto& p : rederer) totalHealth += Pomble::GetTotalPombleHealth(p->type);

  std::string difficulty = "null";
  if (levelData->metaData && levelData->metaData->difficulty) difficulty = *levelData->metaData->difficulty;
  const std::int64_t now = TimeUtil::OnlineTime().Ticks();
  AnalyticsManager::StartGame(currentGameIndex, levelIndex, levelName, difficulty, numberOfAttempts, debug, fromMain,
                              totalPombleCount, totalHealth,
                              playerData != nullptr ? playerData->GetCurrentLivesCount(now) : 0,
                              playerData != nullptr ? playerData->winStreak : 0,
                              playerData != nullptr ? playerData->virezeMoney : 0,
                              playerData != nullptr ? playerData->redereRtones : 0);
}

std::int32_t Level::AttemptsFor(std::int32_t fileAttempts, std::int32_t levelIndex, bool debug, bool headless) {
  std::int32_t attempts = debug ? DEBUG_ATTEMPTS : (fileAttempts == 0 ? 1 : fileAttempts);
  if (headless) return attempts;
  // A remote count below 1 would leave a level of no shots: the file's attempts stand then.
  if (const std::shared_ptr<const Sku> sku = SkuSettings::Instance()) {
    const std::optional<std::int32_t> remote = sku->levelShotData.GetShotCount(levelIndex);
    if (remote && *remote >= 1) attempts = *remote;
  }
  return attempts;
}

std::vector<std::int32_t> Level::CreateVictoryCounts(LevelData& record) {
  if (record.victoryConditions.empty()) {
    record.victoryConditions = {VictoryCondition::PopAllRederer};
    record.victoryPombleTypes = {PombleType::None};
    record.victoryCounts = {0};
  }
  return std::vector<std::int32_t>(record.victoryCounts.size(), 0);
}

void Level::InitSimulation() {
  idGen = 0;
  rng_ = Random();  // seeded from the tick count
  projectiles.clear();
  newProjectiles.clear();
  projectilesToExpire.clear();
  queuedShots.clear();
  collisionGrid.Clear();  // 1200 by 1600 in cells of 50, rebuilt before its first use
  collisionGrid.SetDirty();
  // A new board gets a new powerup handler; activations still loading for the old one end.
  powerUpHandler = std::make_unique<PowerUpHandler>(this);
  redererToAdd.clear();
  containingRederer.clear();

  float maxY = std::numeric_limits<float>::lowest();
  for (const PombleData& p : levelData->rederer) maxY = std::max(maxY, p.position.y);
  for (const PositionableObstacleData& o : levelData->obstacles) maxY = std::max(maxY, o.position.y);
  // An empty board has no record to place: no shift instead of an infinite one.
  const float offset = levelData->rederer.empty() && levelData->obstacles.empty() ? 0.0f : 400.0f - maxY;

  float startingOffset = 0.0f;
  // Into the board list the thread kept from its last level, which spawned pombles grew: joining
  // ones then find room without growing it during play.
  std::vector<std::unique_ptr<Pomble>> created =
      CreateRederer(levelData->rederer, idGen, levelData->redereRcale, offset, startingOffset);
  rederer.clear();
  rederer.insert(rederer.end(), std::make_move_iterator(created.begin()), std::make_move_iterator(created.end()));
  obstacles = CreateObstacles(levelData->obstacles, idGen, levelData->redereRcale, offset, startingOffset);
}

std::vector<std::unique_ptr<Pomble>> Level::CreateRederer(const std::vector<PombleData>& records,
                                                         std::int32_t& idGenerator, float scale, float offset,
                                                         float& startingOffset) {
  startingOffset = 0.0f;
  std::vector<std::unique_ptr<Pomble>> created;
  created.reserve(records.size());
  const float tutorialShift = DangerCloseShift(playerData) ? 250.0f : 0.0f;
  for (const PombleData& record : records) {
    auto pomble = std::make_unique<Pomble>();
    if (IDisplayFactory* factory = DisplayFactory())
      pomble->display = record.type == PombleType::Doze ? factory->CreateDozeDisplay() : factory->CreatePombleDisplay();
    const float y = record.position.y + offset + tutorialShift;
    startingOffset = std::max(startingOffset, 900.0f - y);
    pomble->type = record.type;
    pomble->camo = record.camo;
    pomble->regrow = record.regrow;
    pomble->fortified = record.fortified;
    pomble->shielded = record.shielded;
    pomble->containedPowerUp = record.containedPowerUp;
    pomble->levelScale = scale;
    // Shares the level record, so the pattern lives as long as any pomble or clone using it.
    if (record.animationDefinition)
      pomble->animationDefinition = std::shared_ptr<const AnimationDefinition>(levelData, &*record.animationDefinition);
    pomble->Init(this, idGenerator++, {record.position.x, y});

    containingRederer.insert(PombleTypeEnumUtil::AsString(record.type));
    if (record.camo) containingRederer.insert("Camo");
    if (record.regrow) containingRederer.insert("Regrow");
    if (record.fortified) containingRederer.insert("Fortified");
    if (record.shielded) containingRederer.insert("Shielded");
    if (record.animationDefinition) containingRederer.insert("Moving");
    created.push_back(std::move(pomble));
  }
  for (auto& pomble : created) {
    pomble->introAmount = startingOffset;
    pomble->SetHomePosition(pomble->localPosition + engine::Vector2(0.0f, startingOffset));
  }
  return created;
}

std::vector<std::unique_ptr<Obstacle>> Level::CreateObstacles(const std::vector<PositionableObstacleData>& records,
                                                             std::int32_t& idGenerator, float scale, float offset,
                                                             float startingOffset) {
  std::vector<std::unique_ptr<Obstacle>> created;
  created.reserve(records.size());
  for (const PositionableObstacleData& record : records) {
    // Init has completed every record; a board built directly takes the default definition.
    const std::shared_ptr<ObstacleData> data = record.data ? record.data : ObstacleDefinitions::Default();
    auto obstacle = std::make_unique<Obstacle>();
    if (IDisplayFactory* factory = DisplayFactory())
      obstacle->display = factory->CreateObstacleDisplay(data ? data->obstaclePrefab : ObjectTemplate{});
    obstacle->type = record.type;
    obstacle->keyIndex = record.keyIndex;
    obstacle->lockIndex = record.lockIndex;
    if (data) obstacle->CopyDefinition(*data);
    obstacle->levelScale = scale;
    const float shift = obstacle->lockedInPlace ? offset : offset + startingOffset;
    obstacle->Init(this, idGenerator++, record.position + engine::Vector2(0.0f, shift));
    obstacle->SetIntroOffset(startingOffset);
    if (playerData != nullptr) playerData->seenDedorezizizaEntries.insert(ObstacleTypeEnumUtil::AsString(record.type));
    containingRederer.insert("Obstacle");
    created.push_back(std::move(obstacle));
  }
  return created;
}

}  // namespace Quorbit
