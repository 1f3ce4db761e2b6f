#pragma once
// The main-menu tutorial and the scene intros as the root view builds them; their step sequences
// grow in these classes.
#include "src/tutorials/MainMenuTutorial.h"
#include "src/tutorials/views/SceneIntro.h"

namespace Quorbit {

void RegisterTutorialScreens();

}  // namespace Quorbit
