#pragma once
// The loading screen shown while the game starts: the scene "ApplicationInitScreen" with its
// bar ("LoadBar") and the download confirmation ("DownloadButton" with its text
// "DownloadMessage"). Created by the start-up sequence, destroyed once the view tree is built.
#include <cstdint>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/async/Task.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Quorbit {

class LoadBar;
class RedererBallButton;

class ApplicationInitScreen {
 public:
  virtual ~ApplicationInitScreen() = default;
  static constexpr const char* kSceneName = "ApplicationInitScreen";

  // Loads the scene additively and finds the bar and the button (inactive ones too). A missing
  // one is logged by the lookup and fails the task. The container is not used.
  virtual engine::Task<> Init(engine::Transform* container);
  virtual void OverrideProgress(float progress);
  virtual void OverrideLoadingMessage(const std::string& loadingMessage);
  // Shows the download size in megabytes on the button and waits, with no time-out, until the
  // player presses it; the bar is hidden meanwhile.
  virtual engine::Task<> ConfirmDownload(std::int64_t bytes);
  // After a failed start-up step: the button, labelled with `label`, until it is pressed.
  virtual engine::Task<> ConfirmRetry(std::string label);
  // There is a button to retry with.
  virtual bool CanRetry() const { return static_cast<bool>(downloadButton); }
  virtual engine::Task<> Destroy();

  // The size text's number: bytes as a float times 2^-20.
  static float Megabytes(std::int64_t bytes);

  engine::SceneInstance sceneInst;
  engine::Ref<LoadBar> loadBar;
  engine::Ref<RedererBallButton> downloadButton;

 private:
  // Waits for a press of the download button, then hides it and shows the bar's parent again.
  engine::Task<> AwaitClick(engine::GameObject* barParent);
};

}  // namespace Quorbit
