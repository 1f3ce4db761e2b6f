#pragma once
namespace Quorbit {
// Adds the game button, the hover press and the sound components to the scene-file registry, and
// the sound data assets to the store's registry (idempotent).
void RegisterShellViewComponents();
}  // namespace Quorbit
