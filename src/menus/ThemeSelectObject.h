#pragma once
// One scene card of the scene selection screen: its title, the bought-props bar, the reward timer
// and collect marker, and the unlock and go buttons. The card's animator shows its state through
// the bool "Locked" and the triggers "Unlock" and "Lock"; each state also shows only the button it
// offers (unlock on an unlockable card, go on an unlocked one), and the handlers behind the
// buttons still decide for themselves whether a press counts (see ThemeSelect). Main thread only.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Object.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace Quorbit {

class RedererBallButton;

class ThemeSelectObject {
 public:
  using Handler = std::function<void(const std::string& theme, const std::string& scene)>;

  // Binds the card's children under `container` (its own animator included) and the two buttons.
  void Init(engine::Transform* container, std::string themeId, std::string sceneId, Handler selectTheme,
            Handler unlockTheme);

  void SetTitle();
  void SetLocked();
  void SetUnlockable();
  void ClearUnlockable();
  void SetUnlocked(int propCount);
  void SetAvailable(int propCount);
  void SetCompleted(bool rewardReady);
  // The remaining ticks as "hh:mm:ss" (a negative count as zero); the text is written only when
  // the second it shows changes.
  void UpdateTimer(std::int64_t ticksRemaining);

  // The number of props to collect in the scene, "StartingObject" left out (0 when the scene's
  // data is not loaded).
  int TotalProps() const;

  engine::Ref<engine::Animator> animator;
  std::string theme;
  std::string scene;
  engine::Ref<engine::Text> title;
  engine::Ref<engine::GameObject> fillbar;
  engine::Ref<engine::Image> fillBarAmount;
  engine::Ref<engine::Text> fillBarCount;
  engine::Ref<engine::GameObject> timer;
  engine::Ref<engine::Text> timerText;
  engine::Ref<engine::GameObject> collect;
  engine::Ref<RedererBallButton> unlockButton;
  engine::Ref<RedererBallButton> goButton;

  // How often the timer text was written (the benchmark and tests read it).
  int timerWrites = 0;

 private:
  // The whole second last written into the timer; none written yet at first.
  std::int64_t shownSecond_ = -1;
};

}  // namespace Quorbit
