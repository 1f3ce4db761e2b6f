/*
 * Wires a panel of debug buttons to actions of the hub and the play mode, and closes the panel
 * after each one. Init needs the container and leaves the panel hidden; Reveal shows it, and
 * OnGoBack closes it and tells the caller whether it did.
 */
#include "src/menus/debug/MainMenuDebugUI.h"

#include <functional>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "src/menus/MainMenu.h"
#include "src/menus/PlayMode.h"
#include "src/shell/views/UiUtil.h"

namespace Quorbit {

MainMenuDebugUI::~MainMenuDebugUI() { alive_.reset(); }

void MainMenuDebugUI::Init(engine::Transform* container, MainMenu* mainMenu, PlayMode* playMode) {
  if (!container) return;
  panel = container->gameObject();
  std::weak_ptr<int> life = alive_;
  // Each action runs first; the panel then closes unless the action took the panel away.
  auto then = [this, life](std::function<void()> action, bool close) {
    // Life is tested again after the action, because the action itself may destroy this panel.
    return [this, life, action = std::move(action), close] {
      if (life.expired()) return;
      if (action) action();
      if (close && !life.expired()) Close();
    };
  };
  // The hub and mode pointers are captured raw and checked only for null, so both objects must
  // outlive the buttons.
  auto hub = [mainMenu](void (MainMenu::*f)()) {
    return [mainMenu, f] {
      if (mainMenu) (mainMenu->*f)();
    };
  };
  auto mode = [playMode](void (PlayMode::*f)()) {
    return [playMode, f] {
      if (playMode) (playMode->*f)();
    };
  };
  // The task is started and not awaited, so the panel closes without waiting for the milestones to
  // finish.
  auto modeTask = [playMode](engine::Task<> (PlayMode::*f)()) {
    return [playMode, f] {
      if (playMode) (playMode->*f)().Forget();
    };
  };
  UiUtil::AttachClick(container, "LevelSelectButton", then(hub(&MainMenu::OnGoToLevelSelectClicked), true));
  UiUtil::AttachClick(container, "UnlockAll", then(hub(&MainMenu::UnlockAll), true));
  UiUtil::AttachClick(container, "ChestReset", then(hub(&MainMenu::ResetChestReward), true));
  UiUtil::AttachClick(container, "DailyRewardTestButton", then(mode(&PlayMode::ShowDailyRewardTest), true));
  // With no action, the tap only closes the panel.
  UiUtil::AttachClick(container, "CloseButton", then(nullptr, true));
  UiUtil::AttachClick(container, "TimeTravel", then(mode(&PlayMode::TimeTravel), true));
  UiUtil::AttachClick(container, "NextMilestone", then(modeTask(&PlayMode::NextMilestone), true));
  UiUtil::AttachClick(container, "AllMilestones", then(modeTask(&PlayMode::AllMilestones), true));
  Close();
}

void MainMenuDebugUI::Reveal() {
  if (engine::GameObject* go = panel.Get()) go->SetActive(true);
}

void MainMenuDebugUI::Close() {
  if (engine::GameObject* go = panel.Get()) go->SetActive(false);
}

bool MainMenuDebugUI::OnGoBack() {
  engine::GameObject* go = panel.Get();
  // False when the panel is missing or already hidden, so the caller can handle Back itself.
  if (!go || !go->activeSelf()) return false;
  Close();
  return true;
}

}  // namespace Quorbit
