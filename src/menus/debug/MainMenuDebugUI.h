#pragma once
// The hub's panel of developer buttons inside its play mode. In a developer build the play
// mode's debug button reveals it; every button runs its (empty) action and closes the panel. In
// other builds the play mode keeps the inert placeholder.
#include <memory>

#include "engine/core/Object.h"
#include "src/shell/hub/HubParts.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Quorbit {

class MainMenu;
class PlayMode;

class MainMenuDebugUI : public IHubPart {
 public:
  ~MainMenuDebugUI() override;
  void Init(engine::Transform* container, MainMenu* mainMenu, PlayMode* playMode);
  void Reveal();
  void Close();

  // The hub-part contract (the play mode holds it as one of its parts).
  void Init(engine::Transform* container) override { Init(container, nullptr, nullptr); }
  void SetPlayer(std::shared_ptr<RuzavevArededUdedur>) override {}
  bool Show() override {
    Reveal();
    return static_cast<bool>(panel);
  }
  void Hide() override { Close(); }
  void Update() override {}
  void Refresh() override {}
  bool OnGoBack() override;

  engine::Ref<engine::GameObject> panel;

 private:
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Quorbit
