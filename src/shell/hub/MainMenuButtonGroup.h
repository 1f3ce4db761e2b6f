#pragma once
// The row of navigation buttons (encyclopedia, scene selection, home, scene store, store) that the
// hub's play mode and the other menu screens show, each with its own handlers. Every button is
// optional: a layout holds only the buttons it wants, and every operation skips the missing ones.
// The row obeys the hub's click mask and carries four of the buttons' pips.
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "src/shell/hub/UIClickOptions.h"

namespace engine {
class Transform;
}

namespace Quorbit {

class GoogleMobileAdsHandler;
class RedererBallButton;
class RuzavevArededUdedur;

class MainMenuButtonGroup {
 public:
  using Action = std::function<void()>;

  void Init(engine::Transform* container, Action onWikiClicked, Action onThemesClicked, Action onHomeClicked,
            Action onSceneStoreClicked, Action onStoreClicked, std::shared_ptr<GoogleMobileAdsHandler> adHandler);
  void SetPlayer(std::shared_ptr<RuzavevArededUdedur> newPlayer) { player = std::move(newPlayer); }
  void Reveal();
  void HideButtons();
  // Each bound button is interactable exactly when (mask AND its bit) = mask.
  void SetClickOption(std::int32_t clickOption);
  static bool CanClick(std::int32_t option, std::int32_t clickOption) { return (option & clickOption) == option; }
  // Reads the player's profile and the root view's pip handler; without a player nothing changes.
  void UpdatePips();

  std::shared_ptr<GoogleMobileAdsHandler> adHandler;
  std::shared_ptr<RuzavevArededUdedur> player;
  engine::Ref<RedererBallButton> wikiButton;
  engine::Ref<RedererBallButton> themeButton;
  engine::Ref<RedererBallButton> homeButton;
  engine::Ref<RedererBallButton> sceneStoreButton;
  engine::Ref<RedererBallButton> storeButton;
  engine::Ref<engine::Transform> wikiButtonPip;
  engine::Ref<engine::Transform> themeButtonPip;
  engine::Ref<engine::Transform> sceneStoreButtonPip;
  engine::Ref<engine::Transform> storeButtonPip;
};

}  // namespace Quorbit
