#pragma once
// The store and live-event screens as the root view builds them (visuals from the scene of their
// own name; "Events" for the team goals), the purchase panels, and the registration of all of
// them with the root view.
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "src/economy/Goals.h"
#include "src/economy/Store.h"
#include "src/economy/TeamGoals.h"
#include "src/shell/root/SceneScreen.h"
#include "src/shell/views/IUiView.h"

namespace Quorbit {

void RegisterEconomyScreens();

}  // namespace Quorbit
