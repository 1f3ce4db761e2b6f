#pragma once
// Registers the economy's daily-reward panel and canister popup as the hub's play mode builds
// them (the app calls this once at start-up; tests may call it again).

namespace Quorbit {

void RegisterHubRewardPopups();

}  // namespace Quorbit
