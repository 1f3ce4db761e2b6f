#pragma once
// The hub's invitation to log in: shows the login reward and, on confirm, opens the account page
// until it closes; closing the popup always closes an open page. The back key closes the page
// first, then the popup. The popup grants nothing: the player service gives the login gift when
// a new account arrives. Main thread only.
#include <memory>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "src/shell/hub/HubParts.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Quorbit {

class LoginPopup : public IHubPart {
 public:
  LoginPopup();
  ~LoginPopup() override;

  // Binds "CloseBg" and "Close" to Close, "ConfirmButton" to Confirm, and the reward text "Reward"/"Text".
  void Init(engine::Transform* container) override;
  void SetPlayer(std::shared_ptr<RuzavevArededUdedur> newPlayer) override { player = std::move(newPlayer); }
  // IHubPart: Reveal; true when there is a panel to show.
  bool Show() override;
  void Hide() override { Close(); }
  void Update() override {}
  void Refresh() override {}
  bool OnGoBack() override;

  void Reveal();
  // Opens the account page (fire and forget); the popup closes once the page has closed.
  void Confirm();
  engine::Task<> ConfirmAsync();
  void Close();
  void CancelWebviewIfOpen();
  bool IsShown() const;
  bool PageOpen() const { return webviewCanceller != nullptr; }

  engine::Ref<engine::GameObject> panel;
  std::shared_ptr<RuzavevArededUdedur> player;
  engine::Ref<engine::Text> loginReward;
  std::shared_ptr<engine::CancellationTokenSource> webviewCanceller;

 private:
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace Quorbit
