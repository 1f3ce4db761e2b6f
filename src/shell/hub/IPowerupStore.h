#pragma once
// The hub's powerup shop as the play mode hosts it: a hub part that also needs its host, to open
// the top-up panel when the player is short of vireze money and to refresh the currency bar after
// a buy. The economy registers the factory; without one the hub keeps a placeholder part.
// Main thread only.
#include <functional>
#include <memory>

#include "src/shell/hub/HubParts.h"

namespace Quorbit {

class IPowerupStoreHost {
 public:
  virtual ~IPowerupStoreHost() = default;
  virtual void ShowMiniStore(bool outOfMM, int neededMM) = 0;
  virtual void UpdateVirezeMoney() = 0;
};

class IPowerupStore : public IHubPart {
 public:
  using Factory = std::function<std::unique_ptr<IPowerupStore>()>;
  using IHubPart::Init;
  // Binds the popup's layout (null when the layout has none) and its host (it must outlive the
  // shop, as the play mode that owns both does).
  virtual void Init(engine::Transform* container, IPowerupStoreHost* host) = 0;

  static void Register(Factory factory) { Slot() = std::move(factory); }
  // The registered shop, or null.
  static std::unique_ptr<IPowerupStore> Make() { return Slot() ? Slot()() : nullptr; }
  static void ResetForTests() { Slot() = nullptr; }

 private:
  static Factory& Slot() {
    static Factory factory;
    return factory;
  }
};

}  // namespace Quorbit
