#pragma once
// What the play screen's flows keep between calls: the loss and continue panels, the win panel,
// the pause screen with its audio controls, the three confirmation popups, the powerup tray and
// store, and the developer spawn menu. The screen holds one of these as `flows`; the operations
// are the screen's own (GameplayUILose/Win/Pause/Powerups/Debug.cpp).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "src/model/PowerUpType.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Slider;
class Text;
class Toggle;
class Transform;
}  // namespace engine

namespace Quorbit {

class ContinuePopup;
class GameLostScreen;
class GameWonScreen;
class IMiniStore;
class InGamePowerupStore;
class OnFirePopup;

// One confirmation popup: title, description, three buttons and what each raises.
struct FlowPopup {
  using Action = std::function<void()>;

  engine::Ref<engine::GameObject> root;
  engine::Ref<engine::Text> title, description, okayTitle, cancelTitle;
  engine::Ref<engine::GameObject> okayButton, cancelButton, closeButton;
  Action onOkay, onCancel, onClose;

  bool IsOpen() const;
  // Binds the named children below `container`; `withCancel` false leaves "Cancel" unbound.
  void Bind(engine::Transform* container, bool withCancel);
  // Empty texts hide their button; the texts are already localized.
  void Show(const std::string& titleText, const std::string& descriptionText, const std::string& okayText,
            const std::string& cancelText, bool showClose, Action okay, Action cancel, Action close);
  void Hide();
};

// A tray item: its object, count text and icon, and the count last written.
struct TrayItem {
  PowerUpType type = PowerUpType::None;
  engine::Ref<engine::GameObject> object;
  engine::Ref<engine::Text> count;
  engine::Ref<engine::Image> icon;
  int shownCount = -1;
};

struct GameplayFlowFields {
  GameplayFlowFields();
  ~GameplayFlowFields();
  GameplayFlowFields(const GameplayFlowFields&) = delete;
  GameplayFlowFields& operator=(const GameplayFlowFields&) = delete;

  // --- panels ---
  std::unique_ptr<IMiniStore> miniStore;
  std::unique_ptr<GameWonScreen> gameWonPanel;
  std::unique_ptr<ContinuePopup> continuePopup;
  std::unique_ptr<OnFirePopup> onFirePopup;
  std::unique_ptr<GameLostScreen> gameLostPanel;
  std::unique_ptr<InGamePowerupStore> powerupStore;
  FlowPopup popup, livesPopup, shufflePopup;

  // The first-time hint running in this level ("" for none); the tutorials set it.
  std::string runningFirstTimeTutorial;
  // The first-time hint shown on `shownHintLevel` in this run of the game: a retry of that level
  // does not show it again and keeps it running, so the win after the retry still records it.
  std::string shownHint;
  int shownHintLevel = -1;

  // --- pause screen and audio ---
  engine::Ref<engine::Text> pauseLevelCount;
  engine::Ref<engine::GameObject> pauseHome, pauseRetry;
  engine::Ref<engine::Text> pauseRetryText;
  engine::Ref<engine::Image> pauseRetryIcon;
  engine::Ref<engine::Transform> soundContainer;
  engine::Ref<engine::Slider> musicVolumeSlider, soundVolumeSlider;
  engine::Ref<engine::Toggle> musicMuteBtn, soundMuteBtn;

  // --- powerup tray, hero bar, bonus time ---
  engine::Ref<engine::Animator> powerupAnimator;
  engine::Ref<engine::Transform> powerupContainer;
  engine::Ref<engine::GameObject> powerupPrefab, powerupStorePrefab;
  std::vector<TrayItem> trayItems;  // ascending PowerUpType
  engine::Ref<engine::Text> togglePowerupText;
  int shownToggleTotal = -1;  // the total the toggle's text shows, -1 before the first write
  bool powerupsOpen = false;
  engine::Ref<engine::Image> scoreFillBar;
  engine::Ref<engine::Text> bonusTimeTimer;

  // --- developer spawn menu ---
  engine::Ref<engine::GameObject> spawnScreen;
  bool redereRpawn = true;
  engine::Ref<engine::GameObject> levelPatternContainer, pombleTypeContainer, obstacleTypeContainer;
  engine::Ref<engine::GameObject> patternGuideContainer, patternGuide;
  std::string debugSpawnPattern;
  int debugSpawnPombleType = -1;
  int debugSpawnObstacleType = -1;
  engine::Vector2 patternGuideVector{0.0f, 0.0f};

  // Advertisement steps started by the flows hold this weakly: nothing runs on a gone screen.
  std::shared_ptr<const int> alive = std::make_shared<const int>(0);
};

}  // namespace Quorbit
