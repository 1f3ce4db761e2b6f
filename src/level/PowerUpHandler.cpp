/*
 * Starts, steps and retires powerups, and keeps one loaded asset per type in a cache that all
 * handlers share. ActivePowerUp awaits the asset, then Build creates and opens the powerup, which
 * waits in powerUpsToAdd until the next Process makes it active. Expiring only lists a powerup;
 * the next Process destroys it. Since a wait or a powerup's own code may end the handler, methods
 * hold a weak reference to alive_ and stop once it has expired.
 */
#include "src/level/PowerUpHandler.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonAssets.h"
#include "engine/async/Cancellation.h"
#include "src/level/Entity.h"
#include "src/level/LoadoutData.h"
#include "src/level/PowerUpRegistry.h"
#include "src/model/PowerupsEnumUtil.h"

namespace Quorbit {

namespace {

engine::Task<std::shared_ptr<const PowerUp>> ReadFromAssets(PowerUpType, const std::string& address) {
  // Named first: see Task.h.
  auto load = engine::Assets::LoadJsonAsync(address);
  nlohmann::json j = co_await load;
  // A null document becomes a null asset, not an error here; ActivePowerUp throws when it is
  // handed one.
  if (j.is_null()) co_return nullptr;
  auto read = PowerUp::Read(std::move(j), address, LoadoutData::Loader());
  co_return co_await read;
}

struct Statics {
  std::unordered_map<PowerUpType, std::shared_ptr<const PowerUp>> cache;
  PowerUpHandler::Source source = ReadFromAssets;
};

// Built on first use, so it does not depend on the initialisation order of other statics.
Statics& State() {
  static Statics statics;
  return statics;
}

}  // namespace

PowerUpHandler::PowerUpHandler(Level* owner) : level(owner) {}

PowerUpHandler::~PowerUpHandler() = default;

const engine::OrderedMap<PowerUpType, std::string>& PowerUpHandler::PowerUps() {
  static const engine::OrderedMap<PowerUpType, std::string> table = [] {
    using T = PowerUpType;
    engine::OrderedMap<PowerUpType, std::string> m;
    for (T t : {T::ArcaneBlasts, T::BallisticMissile, T::BombExplosion, T::HeartStopper, T::InstaMegas,
                T::HorizontalLine, T::LightningStorm, T::Maelstrom, T::VirezeAce, T::Phoenix, T::PopAndAwe, T::Radar,
                T::SpikeBallStorm, T::DodezIdodidStorm, T::TackBlast, T::TheAntiPomble, T::VerticalLine}) {
      m.emplace(t, "Data/PowerUps/" + PowerupsEnumUtil::AsString(t) + ".asset");
    }
    return m;
  }();
  return table;
}

engine::Task<> PowerUpHandler::ActivePowerUp(engine::Vector2 position, PowerUpType type) {
  // Makes ArePowerupsActive answer true while the asset is still loading.
  ++pendingActivations;
  // Taken before the wait. Afterwards the handler may be gone, so no member may be touched until
  // this has been checked.
  const std::weak_ptr<char> alive = alive_;
  std::shared_ptr<const PowerUp> asset;
  std::exception_ptr failure;
  try {
    // Named first: see Task.h.
    auto get = GetPowerUp(type);
    asset = co_await get;
  } catch (...) {
    // Kept rather than rethrown at once, so that the pending count is put right first, and so that
    // a vanished handler is reported as a cancellation even when the load failed.
    failure = std::current_exception();
  }
  if (alive.expired()) throw engine::OperationCanceledException();
  // Counted down before building, so a failure while building leaves no activation pending.
  --pendingActivations;
  if (failure) std::rethrow_exception(failure);
  if (!asset) throw std::runtime_error("powerup " + PowerupsEnumUtil::AsString(type) + ": its asset is empty");
  Build(position, type, *asset);
}

void PowerUpHandler::Build(engine::Vector2 position, PowerUpType type, const PowerUp& asset) {
  const PowerUpRegistry::Factory* factory = PowerUpRegistry::Find(type);
  // A type without a factory starts nothing and is not an error.
  if (factory == nullptr) return;
  std::unique_ptr<IPowerUp> powerUp = (*factory)(asset);
  if (!powerUp) return;
  // Numbers are given only to powerups that were really created.
  const std::int32_t i = index++;
  // Queued only after its opening move, so nothing its Activate sets off (a pop, a clear) can
  // drop it while it runs.
  const std::weak_ptr<char> alive = alive_;
  powerUp->Init(this, i);
  powerUp->Activate(position);
  // The handler is gone; the local pointer destroys the powerup on return.
  if (alive.expired()) return;
  powerUpsToAdd.push_back(std::move(powerUp));
}

void PowerUpHandler::Process(float deltaTime) {
  auto listed = [this](const std::unique_ptr<IPowerUp>& p) {
    return std::find(powerUpsToRemove.begin(), powerUpsToRemove.end(), p.get()) != powerUpsToRemove.end();
  };
  // The survivors move to the front in order; the expired ones, gathered at the back, are
  // destroyed only once each list is in order again. Nothing is allocated.
  for (auto* list : {&activePowerUps, &powerUpsToAdd}) {
    // With A, B, C and B expired: A stays, C swaps with B to give A, C, B, and the resize to 2
    // destroys B.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list->size(); ++i) {
      if (listed((*list)[i])) continue;
      if (kept != i) std::swap((*list)[kept], (*list)[i]);
      ++kept;
    }
    list->resize(kept);
  }
  // Joined after the purge, so a powerup that expired while waiting never gets a step.
  for (auto& p : powerUpsToAdd) activePowerUps.push_back(std::move(p));
  powerUpsToAdd.clear();
  powerUpsToRemove.clear();

  const std::weak_ptr<char> alive = alive_;
  // By position: a powerup's step may start others, which wait in powerUpsToAdd.
  for (std::size_t i = 0; i < activePowerUps.size(); ++i) {
    // The raw pointer survives other powerups starting or expiring during the step: new ones go to
    // powerUpsToAdd, and expired ones are only listed until the next Process.
    IPowerUp* p = activePowerUps[i].get();
    p->Process(deltaTime);
    if (alive.expired()) return;
    p->UpdateDisplay();
    if (alive.expired()) return;
  }
}

// An expired powerup still counts until the next Process removes it.
bool PowerUpHandler::ArePowerupsActive() const {
  return !activePowerUps.empty() || !powerUpsToAdd.empty() || pendingActivations > 0;
}

void PowerUpHandler::ExpirePowerUp(IPowerUp* powerUp) {
  if (powerUp == nullptr) return;
  // A powerup may expire more than once; it is listed a single time.
  if (std::find(powerUpsToRemove.begin(), powerUpsToRemove.end(), powerUp) != powerUpsToRemove.end()) return;
  powerUpsToRemove.push_back(powerUp);
}

void PowerUpHandler::ClearPowerups() {
  std::vector<std::unique_ptr<IPowerUp>> dropped = std::move(powerUpsToAdd);
  powerUpsToAdd.clear();
  // Their pointers must leave the expiry list before they are destroyed. A later powerup could be
  // allocated at the same address and be taken for an expired one.
  for (const auto& p : dropped) {
    powerUpsToRemove.erase(std::remove(powerUpsToRemove.begin(), powerUpsToRemove.end(), p.get()),
                           powerUpsToRemove.end());
  }
  dropped.clear();
  const std::weak_ptr<char> alive = alive_;
  for (std::size_t i = 0; i < activePowerUps.size(); ++i) {
    // Running powerups are told to expire, not destroyed, so a clear set off from inside a
    // powerup's step does not delete the object that is running.
    activePowerUps[i]->Expire();
    if (alive.expired()) return;
  }
}

// Stores an asset only once its load has succeeded: a load that throws leaves the cache as it was,
// and the next call tries again. A null asset is cached like any other.
engine::Task<std::shared_ptr<const PowerUp>> PowerUpHandler::GetPowerUp(PowerUpType type) {
  {
    const auto it = State().cache.find(type);
    if (it != State().cache.end()) co_return it->second;
  }
  auto load = LoadPowerUp(type);  // named first: see Task.h
  std::shared_ptr<const PowerUp> loaded = co_await load;
  State().cache[type] = loaded;
  co_return loaded;
}

engine::Task<std::shared_ptr<const PowerUp>> PowerUpHandler::LoadPowerUp(PowerUpType type) {
  const auto it = PowerUps().find(type);
  if (it == PowerUps().end()) {
    throw std::out_of_range("no powerup asset for " + PowerupsEnumUtil::AsString(type));
  }
  // Copied: the source may be replaced while this load waits.
  const Source source = State().source;
  auto load = source(type, it->second);  // named first: see Task.h
  co_return co_await load;
}

// Loads one type after another; the first failure ends the run, with the earlier types already
// cached.
engine::Task<> PowerUpHandler::PreLoad() {
  for (const auto& [type, address] : PowerUps()) {
    auto get = GetPowerUp(type);  // named first: see Task.h
    co_await get;
  }
}

bool PowerUpHandler::IsCached(PowerUpType type) { return State().cache.count(type) != 0; }

void PowerUpHandler::StoreInCache(PowerUpType type, std::shared_ptr<const PowerUp> asset) {
  State().cache[type] = std::move(asset);
}

// An empty function brings back reading from the asset files. Entries already cached stay, so a
// new source serves only types not yet loaded.
void PowerUpHandler::SetSource(Source source) { State().source = source ? std::move(source) : Source(ReadFromAssets); }

void PowerUpHandler::ResetForTests() {
  State().cache.clear();
  State().source = ReadFromAssets;
}

}  // namespace Quorbit
