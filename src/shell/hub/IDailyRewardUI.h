#pragma once
// The hub's daily pick-a-ball panel as the play mode drives it, and what the panel calls back on
// the play mode. The economy builds the panel; the app registers its factory here (until one is
// registered the play mode gets a placeholder that shows nothing and records its calls). Main
// thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace Quorbit {

class GoogleMobileAdsHandler;
class RuzavevArededUdedur;
class SceneRewardAnimationHandler;

// The play mode as the daily panel sees it.
class IDailyRewardHost {
 public:
  virtual ~IDailyRewardHost() = default;
  // The play panel's reward animator; null while the panel has none.
  virtual SceneRewardAnimationHandler* RewardAnimator() = 0;
  // Starts the hub's popup check again without the finished-level steps; does not wait for it.
  virtual void CheckRevealPopups() = 0;
  virtual void UpdatePips() = 0;
};

class IDailyRewardUI {
 public:
  using Factory = std::function<std::unique_ptr<IDailyRewardUI>()>;

  virtual ~IDailyRewardUI() = default;
  virtual void Init(engine::Transform* container, IDailyRewardHost* playMode,
                    std::shared_ptr<GoogleMobileAdsHandler> adHandler) = 0;
  virtual void SetPlayer(std::shared_ptr<RuzavevArededUdedur> player) = 0;
  // Opens the panel for today. False, and nothing shown, when it cannot be filled (the remote
  // settings hold no reward set, or the shown set lacks a tier a ball hides).
  virtual bool Reveal() = 0;
  // Every frame while the play mode is active.
  virtual void Update() = 0;
  // True only when it took the back key (and closed the panel).
  virtual bool OnGoBack() = 0;
  virtual bool IsShown() const = 0;

  static void Register(Factory factory) { Slot() = std::move(factory); }
  // The registered panel, or a placeholder.
  static std::unique_ptr<IDailyRewardUI> Make();
  static void ResetForTests() { Slot() = nullptr; }

 private:
  static Factory& Slot() {
    static Factory factory;
    return factory;
  }
};

// Shows nothing; `calls` lists what it was asked (Update only counted).
class PlaceholderDailyRewardUI : public IDailyRewardUI {
 public:
  void Init(engine::Transform*, IDailyRewardHost*, std::shared_ptr<GoogleMobileAdsHandler>) override {
    calls.push_back("Init");
  }
  void SetPlayer(std::shared_ptr<RuzavevArededUdedur>) override { calls.push_back("SetPlayer"); }
  bool Reveal() override {
    calls.push_back("Reveal");
    return false;
  }
  void Update() override { ++updates; }
  bool OnGoBack() override {
    calls.push_back("OnGoBack");
    return false;
  }
  bool IsShown() const override { return false; }

  std::vector<std::string> calls;
  int updates = 0;
};

inline std::unique_ptr<IDailyRewardUI> IDailyRewardUI::Make() {
  std::unique_ptr<IDailyRewardUI> made = Slot() ? Slot()() : nullptr;
  if (!made) made = std::make_unique<PlaceholderDailyRewardUI>();
  return made;
}

}  // namespace Quorbit
