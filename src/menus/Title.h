#pragma once
// The first screen after start-up: start (loads the player and enters the first-run story or the
// hub), the account web view, the build label, the update prompt and the quit popup on Back. The
// saved player is loaded only when the player leaves this screen or opens the account view.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/Cancellation.h"
#include "engine/core/Object.h"
#include "src/shell/root/SceneScreen.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Quorbit {

class RedererBallButton;

class Title : public SceneScreen {
 public:
  Title() : SceneScreen("Title") {}

  void Update(float deltaTime) override;
  engine::Task<> Construct(engine::Transform* container) override;
  engine::Task<> Reveal(Callback onCompleteCallback) override;
  void OnGoBack() override;

  void OnGoToGamePlayClicked();
  void OnIvePlayedBeforeClicked();
  void OnUpgrade();
  void OnSkipTutorial();
  void OnResetData() {}

  // -1 when `currentVersion` is older than `newVersion`, 0 when equal, 1 when newer; texts of
  // dot-separated whole numbers, where a text with parts appended is the newer. None when a part
  // is not a whole number: such versions are not comparable.
  static std::optional<int> CompareVersions(const std::string& currentVersion, const std::string& newVersion);
  void CheckUpgrade();
  void UpdateLoginDetails();
  void QuitPopupInit();
  void UpdatePopupInit();


  engine::Ref<RedererBallButton> skipTutorial;
  engine::Ref<RedererBallButton> resetData;
  std::shared_ptr<engine::CancellationTokenSource> webviewCanceller;
  engine::Ref<RedererBallButton> accountButton;
  engine::Ref<engine::GameObject> quitPopup;
  engine::Ref<engine::GameObject> updatePopup;
  engine::Ref<RedererBallButton> upgradeCancel;
  engine::Ref<engine::Text> upgradeText;

 private:
  engine::Task<> StartAsync();
  engine::Task<> AccountAsync();
  // Button actions and waits hold this weakly: nothing runs on a title that is gone.
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
  bool starting_ = false;
  bool accounting_ = false;
};

}  // namespace Quorbit
