#pragma once
// Fills the closed registry of behaviour model classes with every model the game compiles in.
// The app calls it at start-up, before the shooter loadouts load; tests call it too and may add
// scripted models of their own. Calling it again re-registers the same entries.

namespace Quorbit {

void RegisterBehaviourModels();

}  // namespace Quorbit
