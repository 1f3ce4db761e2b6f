#pragma once
// The guides of the stand-alone menu screens: the scene store's three purchases, the theme
// selection's first unlock and the encyclopedia's intro. Registered with their screens through
// their hosts by RegisterViewTutorials.
#include "src/menus/SceneStoreTutorialHost.h"

namespace Quorbit {

class SceneStoreTutorials final : public ISceneStoreTutorials {
 public:
  void RunShopIntroTutorial(SceneStore& store, engine::CancellationToken token) override;
  void RunShopOutroTutorial(SceneStore& store, engine::CancellationToken token) override;
  void RunLargeSceneItemTutorial(SceneStore& store, engine::CancellationToken token) override;
  engine::Task<bool> WaitForClick(SceneStore& store, engine::CancellationToken token) override;
};

// Registers the screens' guides (the app and the tests that play them).
void RegisterViewTutorials();

}  // namespace Quorbit
