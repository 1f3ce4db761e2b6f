/*
 * Ties two screen names to factories, so each request builds a new, separately owned screen.
 */
#include "src/tutorials/TutorialScreens.h"

namespace Quorbit {

void RegisterTutorialScreens() {
  UiScreenRegistry::RegisterScreen("MainMenuTutorial", [] { return std::make_unique<MainMenuTutorial>(); });
  UiScreenRegistry::RegisterScreen("SceneIntro", [] { return std::make_unique<SceneIntro>(); });
}

}  // namespace Quorbit
