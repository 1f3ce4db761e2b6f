/*
 * Keeps one process-wide table of factories that is filled by registration and read when parts of
 * the interface are built. Registering again under a taken name replaces the earlier entry, and a
 * factory runs only when its Make call asks for a product. Screens, the purchaser, the purchase
 * popups and the pip handler are required, so a missing factory or a null product throws. Data
 * loads and the pre-game panel are optional and come back empty.
 */
#include "src/shell/root/UiScreens.h"

#include <map>
#include <stdexcept>
#include <utility>

#include "src/shell/views/UiNode.h"

namespace Quorbit {

namespace {

struct Registry {
  std::map<std::string, UiScreenRegistry::ScreenFactory> screens;
  std::map<std::string, UiScreenRegistry::Load> loads;
  std::function<std::shared_ptr<IPurchaser>()> purchaser;
  std::function<std::unique_ptr<IPurchasePopups>()> purchasePopups;
  std::function<std::unique_ptr<IPipHandler>()> pipHandler;
  std::function<std::unique_ptr<IPreGamePanel>()> preGamePanel;
};

// The table is created on the first call, so a registration made from another file's static
// initialiser finds it ready whatever the initialisation order.
Registry& R() {
  static Registry registry;
  return registry;
}

template <typename T>
std::unique_ptr<T> Make(const std::function<std::unique_ptr<T>()>& factory, const char* kind) {
  // The factory is tested before the call because calling an empty std::function throws
  // std::bad_function_call, which would not name the missing kind.
  std::unique_ptr<T> made = factory ? factory() : nullptr;
  if (!made) throw std::runtime_error(std::string("UI: no factory registered for ") + kind);
  return made;
}

}  // namespace

void UiScreenRegistry::RegisterScreen(const std::string& id, ScreenFactory factory) {
  R().screens[id] = std::move(factory);
}
void UiScreenRegistry::RegisterLoad(const std::string& name, Load load) { R().loads[name] = std::move(load); }
void UiScreenRegistry::RegisterPurchaser(std::function<std::shared_ptr<IPurchaser>()> factory) {
  R().purchaser = std::move(factory);
}
void UiScreenRegistry::RegisterPurchasePopups(std::function<std::unique_ptr<IPurchasePopups>()> factory) {
  R().purchasePopups = std::move(factory);
}
void UiScreenRegistry::RegisterPipHandler(std::function<std::unique_ptr<IPipHandler>()> factory) {
  R().pipHandler = std::move(factory);
}

void UiScreenRegistry::RegisterPreGamePanel(std::function<std::unique_ptr<IPreGamePanel>()> factory) {
  R().preGamePanel = std::move(factory);
}

std::unique_ptr<UiNode> UiScreenRegistry::MakeScreen(const std::string& id) {
  auto it = R().screens.find(id);
  std::unique_ptr<UiNode> made = it != R().screens.end() && it->second ? it->second() : nullptr;
  if (!made) throw std::runtime_error("UI: no screen factory registered for \"" + id + "\"");
  return made;
}

UiScreenRegistry::Load UiScreenRegistry::FindLoad(const std::string& name) {
  auto it = R().loads.find(name);
  // Uses find rather than operator[], so asking for an unknown name adds no empty entry. Callers
  // test the returned function before calling it.
  return it != R().loads.end() ? it->second : Load{};
}

std::shared_ptr<IPurchaser> UiScreenRegistry::MakePurchaser() {
  std::shared_ptr<IPurchaser> made = R().purchaser ? R().purchaser() : nullptr;
  if (!made) throw std::runtime_error("UI: no factory registered for the purchaser");
  return made;
}
std::unique_ptr<IPurchasePopups> UiScreenRegistry::MakePurchasePopups() {
  return Make(R().purchasePopups, "the purchase popups");
}
std::unique_ptr<IPipHandler> UiScreenRegistry::MakePipHandler() { return Make(R().pipHandler, "the pip handler"); }

std::unique_ptr<IPreGamePanel> UiScreenRegistry::MakePreGamePanel() {
  return R().preGamePanel ? R().preGamePanel() : nullptr;
}

// Drops the registered factories together by assigning a fresh table; products already made belong
// to their callers and stay.
void UiScreenRegistry::ResetForTests() { R() = Registry{}; }

}  // namespace Quorbit
