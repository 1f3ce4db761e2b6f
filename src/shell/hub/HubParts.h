#pragma once
// The narrow contract of the panels, popups and modes the hub hosts but other areas build (hub
// pombles, edit and placement modes, stores, rewards, canisters, goals, team events, gifts,
// prompts, the developer panel, the currency bar). Each registers a factory under its name; until
// one does, the hub gets a placeholder that shows nothing, answers "nothing shown" and records
// what it was asked. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace Quorbit {

class RuzavevArededUdedur;

class IHubPart {
 public:
  virtual ~IHubPart() = default;
  // Binds the part's layout (null when the layout has none).
  virtual void Init(engine::Transform* container) = 0;
  virtual void SetPlayer(std::shared_ptr<RuzavevArededUdedur> player) = 0;
  // Opens the part; true when it showed something to the player.
  virtual bool Show() = 0;
  virtual void Hide() = 0;
  virtual void Update() = 0;
  // The values it shows changed (balances, counts).
  virtual void Refresh() = 0;
  // True only when it used the back key.
  virtual bool OnGoBack() = 0;
};

// Shows nothing; `calls` lists what it was asked, in order.
class PlaceholderHubPart : public IHubPart {
 public:
  explicit PlaceholderHubPart(std::string partName) : name(std::move(partName)) {}
  void Init(engine::Transform*) override { calls.push_back("Init"); }
  void SetPlayer(std::shared_ptr<RuzavevArededUdedur>) override { calls.push_back("SetPlayer"); }
  bool Show() override {
    calls.push_back("Show");
    return false;
  }
  void Hide() override { calls.push_back("Hide"); }
  void Update() override { ++updates; }
  void Refresh() override { calls.push_back("Refresh"); }
  bool OnGoBack() override {
    calls.push_back("OnGoBack");
    return false;
  }

  std::string name;
  std::vector<std::string> calls;
  int updates = 0;  // counted, not listed: it comes every frame
};

class HubParts {
 public:
  using Factory = std::function<std::unique_ptr<IHubPart>()>;
  static void Register(const std::string& name, Factory factory) { Factories()[name] = std::move(factory); }
  // The registered part, or a placeholder named `name`.
  static std::unique_ptr<IHubPart> Make(const std::string& name) {
    auto it = Factories().find(name);
    std::unique_ptr<IHubPart> made = it != Factories().end() && it->second ? it->second() : nullptr;
    if (!made) made = std::make_unique<PlaceholderHubPart>(name);
    return made;
  }
  static void ResetForTests() { Factories().clear(); }

 private:
  static std::map<std::string, Factory>& Factories() {
    static std::map<std::string, Factory> factories;
    return factories;
  }
};

}  // namespace Quorbit
