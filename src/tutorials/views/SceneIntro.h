#pragma once
// The short story of a newly unlocked scene before the hub opens in it ("+SceneIntro"): a speech
// bubble over an animated copy of the scene, advanced by taps, then the hub. Each reveal places a
// fresh copy and tells the active scene's story from its first step; the reveal's token ends an
// older telling at its next look.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/core/Object.h"
#include "src/shell/root/SceneScreen.h"

namespace engine {
class Animator;
class Camera;
class GameObject;
class Text;
}  // namespace engine

namespace Quorbit {

class SceneIntro : public SceneScreen {
 public:
  SceneIntro() : SceneScreen("SceneIntro") {}
  ~SceneIntro() override;

  // Loads the view and binds its parts; std::runtime_error naming a part the asset lacks.
  engine::Task<> Construct(engine::Transform* container) override;
  engine::Task<> Reveal(Callback onCompleteCallback) override;

  // Not awaited by the reveal; each ends with "Exit" and the move to the hub.
  engine::Task<> RunParkPathIntro();
  engine::Task<> RunOnTheBeachIntro();
  // Any other scene: three steps keyed by the scene id (the theme is not used).
  engine::Task<> RunSceneIntro(std::string theme, std::string scene);
  // One tap on the tap target, armed 0.5 s (device clock) after the call.
  engine::Task<> WaitForClick();

  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::Text> speechBubble;
  engine::Ref<engine::Animator> canvasAnimator;
  engine::Ref<engine::Animator> sceneAnimator;
  engine::Ref<engine::Transform> sceneContainer;
  engine::Ref<engine::GameObject> tutorialInteractor;
  std::function<void()> OnClickedTutorial;

 private:
  struct Step {
    std::string trigger;
    std::string key;
  };
  engine::Task<> Tell(std::vector<Step> steps, bool beachPause);
  void Start(engine::Task<> telling);
  void PlaceSceneCopy();

  engine::CancellationTokenSource visit_;
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace Quorbit
