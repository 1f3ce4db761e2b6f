#pragma once
// Registers the display components for scene files (called at start-up and by tests).
namespace Quorbit {
void RegisterDisplayComponents();
}
