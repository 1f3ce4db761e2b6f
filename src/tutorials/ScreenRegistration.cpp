/*
 * Calls the registration functions of five modules in a fixed order, menus first and tutorials
 * last, and keeps no state itself.
 */
#include "src/tutorials/ScreenRegistration.h"

#include "src/economy/EconomyScreens.h"
#include "src/menus/MenuScreens.h"
#include "src/playscreen/GameplayUI.h"
#include "src/playscreen/PreGamePanel.h"
#include "src/tutorials/TutorialScreens.h"

namespace Quorbit {

void RegisterGameScreens() {
  RegisterMenuScreens();
  RegisterEconomyScreens();
  RegisterPlayScreen();
  RegisterPreGamePanel();
  RegisterTutorialScreens();
}

}  // namespace Quorbit
