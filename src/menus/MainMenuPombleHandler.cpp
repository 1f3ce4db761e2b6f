/*
 * Floats pombles across the hub in waves and pays virezeMoney for popping them. Init finds the
 * templates, SetPlayer and Reveal decide by level whether anything runs, and Update moves the
 * pools and counts down to the next spawn. Taps come back from the pombles: DegradedPomble answers
 * each popped layer with sound and effect, PoppedPomble counts a finished pomble towards the next
 * reward. Pombles and effects are pooled, and their active flags mark which ones are free.
 */
#include "src/menus/MainMenuPombleHandler.h"

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "src/foundation/FindUtil.h"
#include "src/foundation/TimeUtil.h"
#include "src/menus/MainMenuPomble.h"
#include "src/menus/MainMenuPopEffect.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/presentation/Sound.h"
#include "src/services/analytics/AnalyticsManager.h"
#include "src/shell/hud/SceneRewardAnimationHandler.h"

namespace Quorbit {

namespace {

// Whole numbers from `low` to `high`, both included.
std::int32_t WholeNumber(std::int32_t low, std::int32_t high) { return engine::Random::Range(low, high + 1); }

}  // namespace

// Constructor and destructor are defined here because destroying the pools' unique_ptr elements
// needs the complete pomble and effect types.
MainMenuPombleHandler::MainMenuPombleHandler() = default;
MainMenuPombleHandler::~MainMenuPombleHandler() = default;

void MainMenuPombleHandler::Init(engine::Transform* root, IHubRewardsHost* host) {
  container = root;
  playMode = host;
  if (root) {
    // Both templates stay hidden and serve only as sources for clones.
    engine::Transform* pomble = FindUtil::Child(root, "Pomble");
    engine::Transform* pop = FindUtil::Child(root, "PopEffect");
    pomblePrefab = pomble ? pomble->gameObject() : nullptr;
    popPrefab = pop ? pop->gameObject() : nullptr;
    if (engine::GameObject* go = pomblePrefab.Get()) go->SetActive(false);
    if (engine::GameObject* go = popPrefab.Get()) go->SetActive(false);
  }
  activeRederer.clear();
  activePops.clear();
  delayTimer = static_cast<float>(WholeNumber(3, 5));
}

void MainMenuPombleHandler::SetPlayer(std::shared_ptr<RuzavevArededUdedur> newPlayer) {
  player = std::move(newPlayer);
  active = player && player->Data().levelIndex > kMinimumLevelIndex;
}

bool MainMenuPombleHandler::Show() {
  if (player) Reveal(player->Data().levelIndex);
  return false;
}

void MainMenuPombleHandler::Reveal(std::int32_t levelIndex) {
  delayTimer = engine::Random::Range(3.0f, 5.0f);
  spawnTimer = engine::Random::Range(1.0f, 2.0f);
  spawnCount = WholeNumber(1, 5);
  currentSpawnCount = 0;
  active = levelIndex > kMinimumLevelIndex;
}

void MainMenuPombleHandler::Update() { Update(engine::Time::deltaTime()); }

// Two timers run in sequence: spawnTimer counts only once delayTimer has run out. While a wave
// lasts, delayTimer stays at or below zero, so spawns are 1 to 2 seconds apart. After the last one
// both are redrawn, so the next wave starts 5 to 10 seconds later. While active is false, pombles
// already in flight stop as well.
void MainMenuPombleHandler::Update(float delta) {
  if (!active) return;
  // By index: the pools only grow, and only below.
  for (std::size_t i = 0; i < activeRederer.size(); ++i) activeRederer[i]->Update(delta);
  for (std::size_t i = 0; i < activePops.size(); ++i) activePops[i]->Update(delta);
  delayTimer -= delta;
  if (delayTimer > 0.0f) return;
  spawnTimer -= delta;
  if (spawnTimer > 0.0f) return;
  // Without a template there is nothing to float: the timers stand still.
  if (!pomblePrefab) return;
  MainMenuPomble& pomble = CreatePomble();
  // The integer Range excludes its upper bound, so the index stays inside randomTypes.
  pomble.SetType(randomTypes[static_cast<std::size_t>(engine::Random::Range(0, static_cast<std::int32_t>(randomTypes.size())))]);
  pomble.Reveal();
  if (++currentSpawnCount >= spawnCount) {
    delayTimer = engine::Random::Range(4.0f, 8.0f);
    spawnCount = WholeNumber(1, 4);
    currentSpawnCount = 0;
  }
  spawnTimer = engine::Random::Range(1.0f, 2.0f);
}

// Returns an idle pomble or grows the pool by one. The result is still inactive, so the caller
// must Reveal it before asking again, or the same one is handed out twice. The reference survives
// later growth because the vector stores pointers.
MainMenuPomble& MainMenuPombleHandler::CreatePomble() {
  for (const auto& pomble : activeRederer)
    if (!pomble->active) return *pomble;
  engine::GameObject* object = pomblePrefab ? engine::Instantiate(pomblePrefab.Get(), container.Get()) : nullptr;
  auto made = std::make_unique<MainMenuPomble>();
  made->Init(this, object);
  activeRederer.push_back(std::move(made));
  return *activeRederer.back();
}

MainMenuPopEffect& MainMenuPombleHandler::CreatePopEffect() {
  for (const auto& effect : activePops)
    if (!effect->active) return *effect;
  engine::GameObject* object = popPrefab ? engine::Instantiate(popPrefab.Get(), container.Get()) : nullptr;
  auto made = std::make_unique<MainMenuPopEffect>();
  made->Init(this, object);
  activePops.push_back(std::move(made));
  return *activePops.back();
}

void MainMenuPombleHandler::DegradedPomble(MainMenuPomble& pomble) {
  Sound::Play(Sound::Fx::Pop, engine::Vector3{}, 1.0f, false, 0.0f, -1, 2);
  MainMenuPopEffect& effect = CreatePopEffect();
  effect.SetPosition(pomble.GetPosition());
  effect.Reveal();
}

// Pops needed for the next reward after `paid` earlier ones; 0 means that no further reward is
// due.
std::int32_t MainMenuPombleHandler::PopTarget(std::int32_t paid) {
  switch (paid) {
    case 0: return 10;
    case 1: return 25;
    case 2: return 50;
    case 3: return 100;
    case 4: return 0;
    default: return 1;
  }
}

void MainMenuPombleHandler::PoppedPomble(MainMenuPomble&) {
  if (!player) return;
  // The local copy keeps the player alive while `data` refers into it, even if SetPlayer replaces
  // the member during one of the calls below.
  const std::shared_ptr<RuzavevArededUdedur> held = player;
  PlayerProfileData& data = held->Data();
  const std::int32_t paid = data.GetPlayModeRewardCount(TimeUtil::OnlineTime().Ticks());
  const std::int32_t target = PopTarget(paid);
  ++data.currentPlayModePopCount;
  // The count already includes this pop: with nothing paid yet and a count of 9 before the tap, it
  // reaches 10 and pays. Pops that do not pay return here, without a save.
  if (target == 0 || data.currentPlayModePopCount < target) return;
  data.virezeMoney += 1;
  if (SceneRewardAnimationHandler* animator = playMode ? playMode->RewardAnimator() : nullptr)
    animator->PlayVirezeMoneyUpdateAnimation(data.virezeMoney - 1, 1);
  AnalyticsManager::GainedVirezeMoney(1, kRewardReason);
  data.IncreasePlayModeRewardCount();
  held->Save();
}

// Only stores a factory under the name; a handler is created when the factory is run.
void RegisterHubPombles() {
  HubParts::Register("MainMenuPombleHandler", [] { return std::make_unique<MainMenuPombleHandler>(); });
}

}  // namespace Quorbit
