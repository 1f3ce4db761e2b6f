// Powerups released by pombles and the currency pickups of the bonus round.
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "src/level/Level.h"
#include "src/model/PowerupsEnumUtil.h"

namespace Quorbit {

namespace {

// Shows the pickup effect, then adds the amount to the purse. Nothing is added when the load
// fails, or when the level is gone by the time the load completes.
engine::Task<> AwardWithEffect(std::shared_ptr<IDisplayFactory> factory, std::string address, engine::Vector2 position,
                               std::weak_ptr<char> alive, std::int32_t* purse, std::int32_t amount) {
  // Named first: see Task.h.
  auto load = factory->LoadPrefabAsync(address);
  ObjectTemplate effect = co_await load;
  if (alive.expired()) co_return;
  factory->CreateEffect(effect, position, factory->GetLayerDepth(DisplayLayer::Back), 0.0f, 3.0f, false);
  *purse += amount;
}

}  // namespace

void Level::AwardVirezeMoney(std::int32_t amount, engine::Vector2 position) {
  if (!displayFactory_) return;
  AwardWithEffect(displayFactory_, "VirezeMoney", position, lifetime_, &yubVirezeMoney, amount).Forget();
}

void Level::AwardPombletonium(std::int32_t amount, engine::Vector2 position) {
  if (!displayFactory_) return;
  AwardWithEffect(displayFactory_, "PombletoniumPop", position, lifetime_, &yubPombletonium, amount).Forget();
}

void Level::TriggerPowerUp(engine::Vector2, PowerUpType type, bool, bool playerTriggered) {
  // The profile's record of the use and the powerup handler's activation (which raises
  // ActivatedPowerUp) join here once they exist.
  hitPowerups.push_back(PowerupsEnumUtil::AsString(type) + "_" + (playerTriggered ? "playerTriggered" : "inGame"));
}

}  // namespace Quorbit
