// Powerups released by pombles or used by the player, the mini powerups of a win streak, and the
// currency pickups of the bonus round.
#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/log/Log.h"
#include "src/foundation/RandomExtensions.h"
#include "src/level/Level.h"
#include "src/level/Pomble.h"
#include "src/level/PowerUpHandler.h"
#include "src/model/PowerupsEnumUtil.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/presentation/Sound.h"

namespace Quorbit {

namespace {

constexpr const char* kLogTag = "<color=#FFB35C>[Powerups]</color> ";

// Only the pickup's look: the amount is in the purse before this starts, so a missing effect
// asset (or a level gone before it loads) never loses currency.
engine::Task<> ShowPickup(std::shared_ptr<IDisplayFactory> factory, std::string address, engine::Vector2 position,
                          std::weak_ptr<char> alive) {
  // Named first: see Task.h.
  auto load = factory->LoadPrefabAsync(address);
  ObjectTemplate effect = co_await load;
  if (alive.expired()) co_return;
  factory->CreateEffect(effect, position, factory->GetLayerDepth(DisplayLayer::Back), 0.0f, 3.0f, false);
}

// Waits for the handler's activation, then tells the owner. A failed activation (a type without
// an asset, an empty asset) is logged and raises nothing; one canceled because the board or the
// level went away ends quietly.
engine::Task<> AwaitActivation(Level* level, std::weak_ptr<const void> alive, engine::Task<> activation,
                               PowerUpType type) {
  bool activated = false;
  std::string failure;
  try {
    co_await activation;
    activated = true;
  } catch (const engine::OperationCanceledException&) {
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (!failure.empty()) {
    engine::Debug::LogWarning(std::string(kLogTag) + PowerupsEnumUtil::AsString(type) + " did not start: " + failure);
  }
  if (!activated || alive.expired()) co_return;
  level->OnActivatedPowerUp(type);
}

}  // namespace

const std::array<PowerUpType, 5> Level::MiniPowerUps = {PowerUpType::TackBlast, PowerUpType::ArcaneBlasts,
                                                        PowerUpType::BombExplosion, PowerUpType::VerticalLine,
                                                        PowerUpType::HorizontalLine};

void Level::AwardVirezeMoney(std::int32_t amount, engine::Vector2 position) {
  yubVirezeMoney += amount;
  if (displayFactory_) ShowPickup(displayFactory_, "VirezeMoney", position, lifetime_).Forget();
}

void Level::AwardPombletonium(std::int32_t amount, engine::Vector2 position) {
  yubPombletonium += amount;
  if (displayFactory_) ShowPickup(displayFactory_, "PombletoniumPop", position, lifetime_).Forget();
}

void Level::TriggerPowerUp(engine::Vector2 position, PowerUpType type, bool miniPowerup, bool playerTriggered) {
  if (playerData != nullptr) playerData->FirePowerup(type, miniPowerup);
  hitPowerups.push_back(PowerupsEnumUtil::AsString(type) + "_" + (playerTriggered ? "playerTriggered" : "inGame"));
  // A cached type is built, started and queued inside this call.
  engine::Task<> activation = powerUpHandler->ActivePowerUp(position, type);
  AwaitActivation(this, LifetimeToken(), std::move(activation), type).Forget();
}

void Level::ActivatePowerUp(PowerUpType type) {
  TriggerPowerUp(engine::Vector2(0.0f, 0.0f), type, false, true);
  allUsedPowerups.push_back(type);
  usedPowerup = true;
  GoToState(LevelStateType::ProcessPowerup);
}

void Level::SetRandomMiniPowerUp(std::int32_t count) {
  std::vector<Pomble*> candidates;
  for (LevelEntity* e : collisionGrid.All()) {
    auto* p = dynamic_cast<Pomble*>(e);
    if (p != nullptr && p->containedPowerUp == PowerUpType::None) candidates.push_back(p);
  }
  if (candidates.empty()) return;
  // Every key first, in the grid's order, so the draws are the same whatever the sort does.
  std::vector<std::pair<std::int32_t, Pomble*>> keyed;
  keyed.reserve(candidates.size());
  for (Pomble* p : candidates) keyed.emplace_back(rng_.Next(), p);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  const std::size_t taken = count <= 0 ? 0 : std::min(keyed.size(), static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < taken; ++i) {
    Pomble* p = keyed[i].second;
    const std::int32_t pick = RandomExtensions::Range(rng_, 0, static_cast<std::int32_t>(MiniPowerUps.size()));
    p->containedPowerUp = MiniPowerUps[static_cast<std::size_t>(pick)];
    p->SetPowerUp();
    if (displayFactory_) {
      displayFactory_->CreateEffect(onFireEffectPrefab, p->Position(), displayFactory_->GetLayerDepth(DisplayLayer::Back),
                                    0.0f, 1.0f, false);
    }
    Sound::Play(Sound::Fx::AttackFire, engine::Vector3(0.0f, 0.0f, 0.0f), 1.0f, false, 0.0f, -1, 0);
  }
}

}  // namespace Quorbit
