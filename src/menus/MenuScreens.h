#pragma once
// The main-menu and meta screens as the root view builds them: each loads its visuals from the
// scene of its own name and keeps the advertisement handler and the player it is given. Their own
// contents (hub modes, scenes and props, options, encyclopedia) grow in these classes.
#include <cstdint>

#include "src/menus/CrossPromoPopup.h"
#include "src/menus/MainMenu.h"
#include "src/menus/MenuData.h"
#include "src/menus/PipHandler.h"
#include "src/menus/PlayMode.h"
#include "src/menus/ThemeSlot.h"
#include "src/menus/Title.h"
#include "src/shell/root/SceneScreen.h"
#include "src/shell/views/IUiView.h"

namespace Quorbit {

// The options screen (its own controls are still to come): the more-games button's promotion.
class Options : public SceneScreen {
 public:
  Options();
  ~Options() override;
  engine::Task<> Construct(engine::Transform* container) override;
  void SetPlayer(PlayerService* service, std::shared_ptr<RuzavevArededUdedur> newPlayer) override;
  // The more-games button: the promotion popup with a fresh load (nothing while the screen's
  // layout has no "CrossPromoPopup").
  void OnMoreGamesClicked();

  std::unique_ptr<CrossPromoPopup> crossPromoPopup;
};

class SceneStore : public SceneScreen {
 public:
  SceneStore() : SceneScreen("SceneStore") {}
};

class ThemeSelect : public SceneScreen {
 public:
  ThemeSelect() : SceneScreen("ThemeSelect") {}
};

class Dedoreziziza : public SceneScreen {
 public:
  Dedoreziziza() : SceneScreen("Dedoreziziza") {}
};

// Registers the screens above, the pip handler, the menus' data loads and the scene components
// (slots and scene objects) with the root view and the engine.
void RegisterMenuScreens();

}  // namespace Quorbit
