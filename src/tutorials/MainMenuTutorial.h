#pragma once
// The first-launch story: six speech-bubble steps over the animated town hall, advanced by taps on
// a full-screen target, then the play button that starts the player's next level. Every reveal
// tells it from the start; Back toggles the root view's quit popup instead of going back.
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "src/shell/root/SceneScreen.h"

namespace engine {
class Animator;
class Camera;
class Text;
}  // namespace engine

namespace Quorbit {

class RedererBallButton;

class MainMenuTutorial : public SceneScreen {
 public:
  MainMenuTutorial() : SceneScreen("MainMenuTutorial") {}

  void Update(float deltaTime) override;
  engine::Task<> Construct(engine::Transform* container) override;
  engine::Task<> Reveal(Callback onCompleteCallback) override;
  void OnGoBack() override;
  void OnGoToGamePlayClicked();

  engine::Task<> RunTutorial();
  engine::Task<> NextStep();
  // Completes after one tap on the tap target, armed half a second (device clock) after the call.
  engine::Task<> WaitForClick();

  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::Text> speechBubble;
  engine::Ref<engine::Text> playButtonText;
  engine::Ref<engine::Animator> canvasAnimator;
  engine::Ref<engine::Animator> sceneAnimator;
  engine::Ref<RedererBallButton> tutorialInteractor;
  std::function<void()> OnClickedTutorial;
  int stepIndex = 0;
  float stepDelay = 0.0f;

 private:
  // Waits hold this weakly: a story whose view is gone stops.
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
  // Bumped by each reveal so that an older telling's waits end instead of advancing the new one.
  int telling_ = 0;
};

}  // namespace Quorbit
