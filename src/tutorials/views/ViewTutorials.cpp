/*
 * Gives the host of each of three menu screens a newly made object that runs its guides.
 */
#include "src/tutorials/views/ViewTutorials.h"

namespace Quorbit {

void RegisterViewTutorials() {
  SceneStoreTutorialHost::Register(std::make_shared<SceneStoreTutorials>());
  ThemeSelectTutorialHost::Register(std::make_shared<ThemeSelectTutorials>());
  DedorezizizaTutorialHost::Register(std::make_shared<DedorezizizaTutorials>());
}

}  // namespace Quorbit
