#pragma once
// The hub's request for a rating in the platform store: yes opens the game's store page and never
// asks again, no never asks again, later (the close controls and the back key) counts the won
// levels from 0 again. The answers change the profile without saving it: the next save stores
// them. Main thread only.
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "src/shell/hub/HubParts.h"

namespace engine {
class GameObject;
}

namespace Quorbit {

class RateGamePopup : public IHubPart {
 public:
  static constexpr const char* kStorePagePrefix = "market://details?id=";

  void Init(engine::Transform* container) override;
  void SetPlayer(std::shared_ptr<RuzavevArededUdedur> newPlayer) override { player = std::move(newPlayer); }
  // IHubPart: Reveal; true when there is a panel to show.
  bool Show() override;
  void Hide() override;
  void Update() override {}
  void Refresh() override {}
  bool OnGoBack() override;

  void Reveal();
  void Yes();
  void No();
  void Later();
  bool IsShown() const;

  engine::Ref<engine::GameObject> panel;
  std::shared_ptr<RuzavevArededUdedur> player;

 private:
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace Quorbit
