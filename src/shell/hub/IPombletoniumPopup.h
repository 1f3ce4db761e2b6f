#pragma once
// The hub's canister popup as the play mode drives it, and what the popup calls on the play mode
// and the hub. The economy builds the popup; the app registers its factory here (until one is
// registered the play mode gets a placeholder that shows nothing and records its calls). Main
// thread only.
#include <cstdint>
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

// The play mode and its hub as the canister popup sees them.
class IPombletoniumHost {
 public:
  virtual ~IPombletoniumHost() = default;
  // The hub's click gate (`UIClickOptions` bits).
  virtual bool CanClick(std::int32_t option, bool generalCheck) const = 0;
  // The hub's notification slots for a waiting tutorial; nothing when none waits.
  virtual void FireOpenedPombletonium() = 0;
  virtual void FireClosedPombletonium() = 0;
  // One character's speech bubble on the hub.
  virtual void ShowHelperTutorial(const std::string& textKey, const std::string& character) = 0;
  virtual void ShowMiniStore(bool outOfMM, int neededMM) = 0;
  virtual void UpdateVirezeMoney() = 0;
  virtual void UpdatedRederertones() = 0;
  // The popup closed: the play mode stops driving it (unless a tutorial holds it).
  virtual void HidePombletoniumPopup() = 0;
  // The play panel's reward animator; null while the panel has none.
  virtual SceneRewardAnimationHandler* RewardAnimator() = 0;
};

class IPombletoniumPopup {
 public:
  using Factory = std::function<std::unique_ptr<IPombletoniumPopup>()>;

  virtual ~IPombletoniumPopup() = default;
  virtual void Init(IPombletoniumHost* host, engine::Transform* popupContainer,
                    std::shared_ptr<GoogleMobileAdsHandler> adHandler) = 0;
  virtual void SetPlayer(std::shared_ptr<RuzavevArededUdedur> player) = 0;
  virtual void Show() = 0;
  // Every frame while the play mode drives it.
  virtual void Update() = 0;
  virtual void Hide() = 0;
  // True when the popup was open (it then tries to close).
  virtual bool OnGoBack() = 0;
  virtual bool IsShown() const = 0;

  static void Register(Factory factory) { Slot() = std::move(factory); }
  // The registered popup, or a placeholder.
  static std::unique_ptr<IPombletoniumPopup> Make();
  static void ResetForTests() { Slot() = nullptr; }

 private:
  static Factory& Slot() {
    static Factory factory;
    return factory;
  }
};

// Shows nothing; `calls` lists what it was asked (Update only counted).
class PlaceholderPombletoniumPopup : public IPombletoniumPopup {
 public:
  void Init(IPombletoniumHost*, engine::Transform*, std::shared_ptr<GoogleMobileAdsHandler>) override {
    calls.push_back("Init");
  }
  void SetPlayer(std::shared_ptr<RuzavevArededUdedur>) override { calls.push_back("SetPlayer"); }
  void Show() override { calls.push_back("Show"); }
  void Update() override { ++updates; }
  void Hide() override { calls.push_back("Hide"); }
  bool OnGoBack() override {
    calls.push_back("OnGoBack");
    return false;
  }
  bool IsShown() const override { return false; }

  std::vector<std::string> calls;
  int updates = 0;
};

inline std::unique_ptr<IPombletoniumPopup> IPombletoniumPopup::Make() {
  std::unique_ptr<IPombletoniumPopup> made = Slot() ? Slot()() : nullptr;
  if (!made) made = std::make_unique<PlaceholderPombletoniumPopup>();
  return made;
}

}  // namespace Quorbit
