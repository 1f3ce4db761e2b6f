#pragma once
// The splash: the scene "TXSplashScreen" plays its video (the address configured on its video
// player, inside the streaming-assets folder) once per process; one tap after the first 0.3 s
// cuts it short with a 0.3 s fade. A missing player, an empty or escaping address or a video
// error ends the splash at once.
#include <functional>
#include <string>

#include "engine/async/Task.h"

namespace engine {
class Scene;
class VideoPlayer;
}  // namespace engine

namespace Quorbit {

class TXSplashScreen {
 public:
  static constexpr const char* kSceneName = "TXSplashScreen";
  static constexpr float kFadeSeconds = 0.3f;

  static inline bool isFinished = false;
  static inline bool hasSkipped = false;

  static engine::Task<> Run(std::function<void()> onSceneLoaded);
  static engine::VideoPlayer* FindVideoPlayer(const engine::Scene& scene);
  static void StartVideo(engine::VideoPlayer* source, const std::string& videoAssetPath);
  static void PlayVideo(engine::VideoPlayer* source);
  static void OnVideoEnd(engine::VideoPlayer* source);
  static void OnVideoError(engine::VideoPlayer* source, const std::string& message);
  static void OnUserClicked(engine::VideoPlayer* source);
  static engine::Task<> FadeOutAndComplete(engine::VideoPlayer* source);

  // The file the address names below the streaming-assets folder; empty when the address is
  // empty, absolute or climbs out of the folder.
  static std::string VideoPath(const std::string& address);

  static void ResetForTests();
};

}  // namespace Quorbit
