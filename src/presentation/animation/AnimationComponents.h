#pragma once
// Adds the animation and small visual components to the scene-file registry, fields as the
// components name them (idempotent). The app calls it at start-up, tests in their fixtures.
namespace Quorbit {

void RegisterAnimationComponents();

}  // namespace Quorbit
