#pragma once
// The scene selection screen: one card per scene of the theme list, the free unlock of the next
// scene, the move to another unlocked scene (through its intro the first time), the button row
// and the currency bar. A running first-unlock guide restricts the controls through
// `clickOptions` and waits on the three actions; every reveal clears both.
//
// The card handlers check the profile themselves: an unlock counts only for a scene the profile
// lets the player unlock now, a go only for an unlocked scene, whatever the card's look shows.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/async/Cancellation.h"
#include "engine/core/Object.h"
#include "engine/core/Ordered.h"
#include "src/menus/ThemeSelectObject.h"
#include "src/shell/hub/MainMenuButtonGroup.h"
#include "src/shell/hud/HudBar.h"
#include "src/shell/root/SceneScreen.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class ScrollRect;
class Text;
class Transform;
}  // namespace engine

namespace Quorbit {

class PlayerProfileData;

class ThemeSelect : public SceneScreen {
 public:
  using Action = std::function<void()>;

  // Flags; 0 (no flag) restricts nothing.
  enum class UIClickOptions : std::int32_t { None = 1, Home = 2, UnlockParkPath = 4, GoParkPath = 8 };

  ThemeSelect();
  ~ThemeSelect() override;

  void Update(float deltaTime) override;
  engine::Task<> Construct(engine::Transform* container) override;
  engine::Task<> Reveal(Callback onCompleteCallback) override;
  void SetPlayer(PlayerService* service, std::shared_ptr<RuzavevArededUdedur> newPlayer) override;

  void UnlockTheme(const std::string& theme, const std::string& scene);
  void SelectTheme(const std::string& theme, const std::string& scene);
  ThemeSelectObject* SetupThemeButton(const std::string& theme, const std::string& scene);
  void UpdateThemeButton(const std::string& theme, const std::string& scene);
  // True when nothing is restricted and generalCheck holds, or every bit of `option` is let through.
  bool CanClick(UIClickOptions option, bool generalCheck) const;

  void OnWikiClicked();
  void OnThemesClicked() {}
  void OnHomeClicked();
  void OnSceneStoreClicked();
  void OnStoreClicked();
  // Hidden developer buttons: each waits a millisecond and changes nothing.
  void DebugUnlockAll();
  void DebugLockAll();
  void DebugCompleteJungle();

  // The first-unlock guide (ThemeSelectTutorialHost), started with this visit's token; with none
  // registered it only counts. The waits are true when they stopped because the visit ended.
  void RunFirstUnlock();
  engine::Task<bool> WaitForClick();
  engine::Task<bool> WaitForUnlock();
  engine::Task<bool> WaitForLeave();
  // Cancelled by the next reveal and when the view goes away.
  engine::CancellationToken TutorialToken() const { return tutorialCancel.Token(); }
  std::weak_ptr<const int> Lifetime() const { return alive_; }
  // The overlay's interactor: the waiting guide's action, when one is set.
  void ClickedTutorial();

  std::int32_t clickOptions = 0;
  MainMenuButtonGroup mainMenuButtonGroup;
  HudBar hudBar;
  engine::Ref<engine::Image> bgImage;
  engine::OrderedMap<std::string, std::unique_ptr<ThemeSelectObject>> themeSelectButtons;
  engine::Ref<engine::ScrollRect> scroll;
  engine::Ref<engine::Transform> tutorialContainer;
  engine::Ref<engine::GameObject> tutorialInteractor;
  engine::Ref<engine::Animator> tutorialAnimator;
  engine::Ref<engine::Text> tutorialSpeechBubble;
  Action OnClickedTutorial;
  Action OnUnlockedScene;
  Action OnSelectScene;
  bool runningTutorial = false;

  // How often the reveal started the first-unlock guide.
  int firstUnlockStarts = 0;

 private:
  bool Gate(UIClickOptions option, const std::string& scene) const;
  static int PropCount(const PlayerProfileData& data, const std::string& scene);
  // Work started here that resumes later holds this weakly: nothing runs on a screen that is gone.
  void NewTutorialVisit();
  engine::CancellationTokenSource tutorialCancel;
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace Quorbit
