#pragma once
// Fills PowerUpRegistry with the class and fixed tuning of every powerup type that builds one.
// The app calls it at start-up; tests call it too. Calling it again re-registers the same
// entries. SupplyCrate, PerishingPotions and Alchemy get none: they have no asset to build from.

namespace Quorbit {

void RegisterPowerUps();

}  // namespace Quorbit
