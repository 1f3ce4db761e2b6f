#pragma once
// The main-menu and meta screens as the root view builds them: each loads its visuals from the
// scene of its own name and keeps the advertisement handler and the player it is given. Their own
// contents (hub modes, scenes and props, options, encyclopedia) grow in these classes.
#include <cstdint>

#include "src/menus/Title.h"
#include "src/shell/root/SceneScreen.h"
#include "src/shell/views/IUiView.h"

namespace Quorbit {

// The hub's play mode, owner of the pre-game panel; counts its refreshes until it has widgets.
class PlayMode {
 public:
  void UpdateLives() { ++livesUpdates; }
  void UpdateVirezeMoney() { ++virezeMoneyUpdates; }
  void ShowPreGame() { ++preGameShows; }

  std::int32_t livesUpdates = 0;
  std::int32_t virezeMoneyUpdates = 0;
  std::int32_t preGameShows = 0;
};

class MainMenu : public SceneScreen, public IMainMenuScreen {
 public:
  // The hub's navigation metadata.
  struct MainMenuMetaData : IUIViewMetadata {
    bool showNextLevelPopup = false;
    bool gotoPlacementMode = false;
    bool lostLevel = false;
  };

  MainMenu() : SceneScreen("MainMenu") {}
  void UpdateLives() override { playMode.UpdateLives(); }
  void ShowPreGame() override { playMode.ShowPreGame(); }

  PlayMode playMode;
};

class Options : public SceneScreen {
 public:
  Options() : SceneScreen("Options") {}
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

// The hub's notification dots; nothing is due until scenes, props and rewards exist.
class PipHandler : public IPipHandler {
 public:
  void Init() override {}
  void SetPlayer(std::shared_ptr<RuzavevArededUdedur> p) override { player = std::move(p); }
  bool IsAnySceneRewardAvailable(bool) const { return false; }
  bool IsAnyScenePropAvailableForPurchase(bool) const { return false; }
  bool IsScenePropAvailableForPurchase(const std::string&, const std::string&, bool) const { return false; }
  bool IsAnySceneAvailableToUnlock() const { return false; }

  std::shared_ptr<RuzavevArededUdedur> player;
};

// Registers the screens above, the pip handler and the menus' data loads with the root view.
void RegisterMenuScreens();

}  // namespace Quorbit
