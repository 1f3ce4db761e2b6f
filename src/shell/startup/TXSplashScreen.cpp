/*
 * Plays the splash video as a coroutine that waits on static callbacks. Run loads the scene on top
 * of the current one, starts the video, yields frame by frame until isFinished is set, then
 * unloads the scene. StartVideo leads to PlayVideo once the player is prepared; the end of the
 * video or a tap leads to OnVideoEnd, whose fade sets isFinished, while an error sets it directly.
 * The flags and handler ids are static, so one splash at a time is assumed.
 */
#include "src/shell/startup/TXSplashScreen.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "engine/app/Application.h"
#include "engine/assets/AssetStore.h"
#include "engine/async/Delay.h"
#include "engine/log/Log.h"
#include "engine/platform/VideoPlayer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "src/assets/ResourceLoader.h"
#include "src/presentation/Sound.h"

namespace Quorbit {

namespace {
// The one splash's handler ids, so each stage detaches exactly what it attached.
std::uint64_t prepareHandler = 0;
// Zero means nothing is attached. Removal swaps the id for zero, so a second removal does nothing.
std::uint64_t endHandler = 0;
std::uint64_t errorHandler = 0;

// Depth-first search that returns the first player found, a parent before its children. An
// inactive child is skipped with its whole subtree, but the object passed in is searched whether
// active or not.
engine::VideoPlayer* FindUnder(engine::GameObject* go) {
  if (auto* player = go->GetComponent<engine::VideoPlayer>()) return player;
  for (int i = 0, n = go->transform()->childCount(); i < n; ++i) {
    engine::GameObject* child = go->transform()->GetChild(i)->gameObject();
    if (!child->activeSelf()) continue;
    if (auto* player = FindUnder(child)) return player;
  }
  return nullptr;
}
}  // namespace

void TXSplashScreen::ResetForTests() {
  isFinished = false;
  hasSkipped = false;
  prepareHandler = endHandler = errorHandler = 0;
}

engine::VideoPlayer* TXSplashScreen::FindVideoPlayer(const engine::Scene& scene) {
  for (engine::GameObject* root : scene.GetRootGameObjects())
    if (auto* player = FindUnder(root)) return player;
  return nullptr;
}

std::string TXSplashScreen::VideoPath(const std::string& address) {
  namespace fs = std::filesystem;
  if (address.empty()) return {};
  // Normalizing first moves any remaining ".." to the front, so testing the first component is
  // enough. "a/../b.mp4" becomes "b.mp4" and is accepted; "a/../../b.mp4" becomes "../b.mp4" and
  // is refused.
  const fs::path relative = fs::path(address).lexically_normal();
  // Only a path that stays below the folder: no root, no leading "..".
  if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) return {};
  if (relative.empty() || *relative.begin() == "..") return {};
  return (fs::path(engine::Application::streamingAssetsPath()) / relative).string();
}

engine::Task<> TXSplashScreen::Run(std::function<void()> onSceneLoaded) {
  auto loading = ResourceLoader::LoadSceneAsync(kSceneName, engine::LoadSceneMode::Additive);  // named first: see Task.h
  engine::SceneInstance scene = co_await loading;
  // Called before the player is looked for, so the caller hears of the loaded scene even when it
  // holds no video.
  if (onSceneLoaded) onSceneLoaded();
  if (engine::VideoPlayer* player = FindVideoPlayer(scene.Scene())) {
    engine::Ref<engine::VideoPlayer> video = player;
    if (auto* button = player->GetComponent<engine::Button>())
      button->onClick().Add([video] {
        if (video) OnUserClicked(video.Get());
      });
    // Attached before StartVideo, so an error raised while the video is being prepared also ends
    // the wait below.
    errorHandler = player->errorReceived.Add([](engine::VideoPlayer* p, const std::string& m) { OnVideoError(p, m); });
    StartVideo(player, VideoPath(player->url()));
    while (!isFinished) {
      auto frame = engine::Yield();  // named first: see Task.h
      co_await frame;
    }
  }
  auto unloading = ResourceLoader::UnloadSceneAsync(scene);  // named first: see Task.h
  co_await unloading;
}

void TXSplashScreen::StartVideo(engine::VideoPlayer* source, const std::string& videoAssetPath) {
  if (videoAssetPath.empty()) {
    OnVideoError(source, "no video address");
    return;
  }
  source->SetUrl(videoAssetPath);
  source->Prepare();
  // If preparation finished within the call above, its event has already been raised and a handler
  // added now could wait forever.
  if (source->isPrepared()) {
    PlayVideo(source);
    return;
  }
  prepareHandler = source->prepareCompleted.Add([](engine::VideoPlayer* p) { PlayVideo(p); });
}

void TXSplashScreen::PlayVideo(engine::VideoPlayer* source) {
  // Attached before Play so that the end of even a very short video is noticed.
  endHandler = source->loopPointReached.Add([](engine::VideoPlayer* p) { OnVideoEnd(p); });
  if (prepareHandler) source->prepareCompleted.Remove(std::exchange(prepareHandler, 0));
  // Mute and volume are set per audio track, before playback, so the first sound already follows
  // the game's settings.
  for (int track = 0; track < source->audioTrackCount(); ++track) {
    source->SetDirectAudioMute(track, Sound::SoundMuted());
    source->SetDirectAudioVolume(track, Sound::SoundVolume());
  }
  source->Play();
}

// Shared by the natural end and a tap. Detaching the handler first keeps the video's own end from
// starting a second fade after a tap.
void TXSplashScreen::OnVideoEnd(engine::VideoPlayer* source) {
  if (endHandler) source->loopPointReached.Remove(std::exchange(endHandler, 0));
  engine::Ref<engine::VideoPlayer> video = source;
  auto fading = FadeOutAndComplete(source);
  // Nobody awaits the fade; Run learns of its end through isFinished.
  fading.Forget();
}

void TXSplashScreen::OnVideoError(engine::VideoPlayer* source, const std::string& /*message*/) {
  if (prepareHandler) source->prepareCompleted.Remove(std::exchange(prepareHandler, 0));
  source->Stop();
  isFinished = true;
}

void TXSplashScreen::OnUserClicked(engine::VideoPlayer* source) {
  if (hasSkipped || !source->isPrepared() || !source->isPlaying()) return;
  // The comparison is strict and made in double, where 0.3f is about 0.300000012, so a tap at
  // exactly 0.3 s is still ignored.
  if (!(source->time() > static_cast<double>(0.3f))) return;
  hasSkipped = true;
  OnVideoEnd(source);
}

// Lowers the alpha in step with elapsed time, then releases Run. Frames of 0.15 s give 0.5 and
// then 0; a single 0.5 s frame is clamped and gives 0 at once. The count goes on if the player
// disappears, since Run would otherwise never leave its loop.
engine::Task<> TXSplashScreen::FadeOutAndComplete(engine::VideoPlayer* source) {
  engine::Ref<engine::VideoPlayer> video = source;
  float counter = 0.0f;
  do {
    counter += engine::Time::deltaTime();
    if (video) video->SetTargetCameraAlpha(1.0f - std::clamp(counter / kFadeSeconds, 0.0f, 1.0f));
    auto frame = engine::Yield();  // named first: see Task.h
    co_await frame;
  } while (counter < kFadeSeconds);
  isFinished = true;
}

}  // namespace Quorbit
