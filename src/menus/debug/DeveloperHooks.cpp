// The hub's developer entry points; in builds without the developer tools they do nothing.
#include "src/menus/MainMenu.h"

#if QUORBIT_DEVELOPER_TOOLS
#include "src/menus/debug/LevelSelect.h"
#endif

namespace Quorbit {

void MainMenu::OnGoToLevelSelectClicked() {
#if QUORBIT_DEVELOPER_TOOLS
  LevelSelect::Open().Forget();
#endif
}

}  // namespace Quorbit
