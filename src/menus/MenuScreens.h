#pragma once
// The main-menu and meta screens as the root view builds them: each loads its visuals from the
// scene of its own name and keeps the advertisement handler and the player it is given. Their own
// contents (hub modes, scenes and props, options, encyclopedia) grow in these classes.
#include <cstdint>

#include "src/menus/CrossPromoPopup.h"
#include "src/menus/MainMenu.h"
#include "src/menus/Options.h"
#include "src/menus/MenuData.h"
#include "src/menus/PipHandler.h"
#include "src/menus/PlayMode.h"
#include "src/menus/SceneStore.h"
#include "src/menus/ThemeSlot.h"
#include "src/menus/Title.h"
#include "src/shell/root/SceneScreen.h"
#include "src/shell/views/IUiView.h"

namespace Quorbit {

// Registers the screens above, the pip handler, the menus' data loads and the scene components
// (slots and scene objects) with the root view and the engine.
void RegisterMenuScreens();

}  // namespace Quorbit
