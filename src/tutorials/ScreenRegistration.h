#pragma once
// Registers every screen, widget and data load of the screen modules with the root view: the
// menus, the economy, the play screen and the tutorials. The app calls it once at start-up.
namespace Quorbit {

void RegisterGameScreens();

}  // namespace Quorbit
