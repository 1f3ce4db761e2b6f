#pragma once
// The guides of the stand-alone menu screens: the scene store's three purchases, the theme
// selection's first unlock and the encyclopedia's intro. Registered with their screens through
// their hosts by RegisterViewTutorials.
#include "src/menus/DedorezizizaTutorialHost.h"
#include "src/menus/SceneStoreTutorialHost.h"
#include "src/menus/ThemeSelectTutorialHost.h"

namespace Quorbit {

class SceneStoreTutorials final : public ISceneStoreTutorials {
 public:
  void RunShopIntroTutorial(SceneStore& store, engine::CancellationToken token) override;
  void RunShopOutroTutorial(SceneStore& store, engine::CancellationToken token) override;
  void RunLargeSceneItemTutorial(SceneStore& store, engine::CancellationToken token) override;
  engine::Task<bool> WaitForClick(SceneStore& store, engine::CancellationToken token) override;
};

class ThemeSelectTutorials final : public IThemeSelectTutorials {
 public:
  void RunFirstUnlock(ThemeSelect& view, engine::CancellationToken token) override;
  engine::Task<bool> WaitForClick(ThemeSelect& view, engine::CancellationToken token) override;
  engine::Task<bool> WaitForUnlock(ThemeSelect& view, engine::CancellationToken token) override;
  engine::Task<bool> WaitForLeave(ThemeSelect& view, engine::CancellationToken token) override;
};

class DedorezizizaTutorials final : public IDedorezizizaTutorials {
 public:
  void RunDedorezizizaIntro(Dedoreziziza& view, engine::CancellationToken token) override;
  engine::Task<bool> WaitForClick(Dedoreziziza& view, engine::CancellationToken token) override;
};

// Registers the screens' guides (the app and the tests that play them).
void RegisterViewTutorials();

}  // namespace Quorbit
