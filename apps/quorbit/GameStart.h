#pragma once
// What the game's executable does before its first scene, shared with the end-to-end tests so
// they start the game exactly as the executable does.

namespace quorbit_app {

// The engine's component types and the game's closed registries: scene components, data-asset
// types, behaviour models, powerups, goal classes, the screens and their data loads.
void RegisterGame();

}  // namespace quorbit_app
