#pragma once
// The main-menu tutorial and the scene intros as the root view builds them; their step sequences
// grow in these classes.
#include "src/shell/root/SceneScreen.h"
#include "src/tutorials/MainMenuTutorial.h"

namespace Quorbit {

class SceneIntro : public SceneScreen {
 public:
  SceneIntro() : SceneScreen("SceneIntro") {}
};

void RegisterTutorialScreens();

}  // namespace Quorbit
