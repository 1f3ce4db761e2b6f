#pragma once
// A store item widget for layouts that want a fixed product button: its title, buy button,
// purchased badge and price ("Title", "PurchaseButton", "Purchased", "Cost" under its object).
// The game's own screens build their items from templates; this component is for view assets.
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Quorbit {

class StoreButton : public engine::Behaviour {
 public:
  // Finds the four children; a missing one is logged and skipped by the setters.
  void Init();
  void SetTitle(const std::string& text);
  void SetPurchased();
  // The price "$" + cost in the current language's digits ("N0").
  void SetUnPurchased(std::int32_t cost);

  engine::Ref<engine::Text> title;
  engine::Ref<engine::GameObject> purchase;
  engine::Ref<engine::GameObject> purchased;
  engine::Ref<engine::Text> cost;
};

// Registers the component for scene files.
void RegisterStoreButtonComponent();

}  // namespace Quorbit
