#pragma once
// The splash's video player, as a stand-in that decodes no video: the address names a still
// image (a file) or a frame sequence (a folder of images, shown in name order), and it "plays"
// for `length` seconds, advancing with the frame like a real player. A renderer shows
// CurrentFramePath() with targetCameraAlpha.
//
// Course of a play: Prepare (or Play, which prepares first) checks the address at the next
// frame update and raises prepareCompleted, or errorReceived for a missing file or an empty
// folder. Playback then starts (started), time advances by the frame's delta * playbackSpeed
// (scaled game time, or real time with UnscaledGameTime), and at the end loopPointReached is
// raised: a looping player wraps, any other stops at its end. Stop rewinds and unprepares;
// disabling the component stops it. Handlers get the player itself. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"

namespace engine {

enum class VideoTimeUpdateMode { GameTime, UnscaledGameTime };

class VideoPlayer : public Behaviour {
 public:
  static constexpr double kDefaultLength = 3.0;
  // File endings read as frames of a sequence folder (lower case).
  static const std::vector<std::string>& FrameExtensions();

  VideoPlayer() = default;
  // Settings only: the copy is stopped, unprepared and has no handlers.
  VideoPlayer(const VideoPlayer& other);

  const std::string& url() const { return url_; }
  // A new address unprepares the player.
  void SetUrl(std::string url);
  // Seconds the still or sequence plays (at least 0).
  double length() const { return length_; }
  void SetLength(double seconds);
  bool isLooping() const { return looping_; }
  void SetLooping(bool v) { looping_ = v; }
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool v) { playOnAwake_ = v; }
  float playbackSpeed() const { return speed_; }
  void SetPlaybackSpeed(float v);  // at least 0
  VideoTimeUpdateMode timeUpdateMode() const { return timeMode_; }
  void SetTimeUpdateMode(VideoTimeUpdateMode m) { timeMode_ = m; }
  // Opacity of the picture over the camera, 0..1.
  float targetCameraAlpha() const { return alpha_; }
  void SetTargetCameraAlpha(float a);

  bool isPrepared() const { return prepared_; }
  bool isPlaying() const { return playing_; }
  bool isPaused() const { return paused_; }
  double time() const { return time_; }
  // Seeks within the prepared video (clamped to 0..length).
  void SetTime(double seconds);

  // Frames of the prepared video (1 for a still, 0 before preparation), their rate over the
  // length, the frame showing now (-1 before preparation) and its image file.
  std::uint64_t frameCount() const { return frames_.size(); }
  float frameRate() const;
  std::int64_t frame() const;
  const std::string& CurrentFramePath() const;

  // The video's sound tracks, muted or scaled one by one; a track out of range is ignored.
  int audioTrackCount() const { return static_cast<int>(trackMute_.size()); }
  void SetAudioTrackCount(int count);  // 0..64
  bool GetDirectAudioMute(int track) const;
  void SetDirectAudioMute(int track, bool mute);
  float GetDirectAudioVolume(int track) const;
  void SetDirectAudioVolume(int track, float volume);  // clamped to [0, 1]

  void Prepare();
  void Play();
  void Pause();
  void Stop();

  Event<VideoPlayer*> prepareCompleted;
  Event<VideoPlayer*> started;
  Event<VideoPlayer*> loopPointReached;
  Event<VideoPlayer*, const std::string&> errorReceived;

  void ReadFields(FieldReader& in) override;
  void WriteFields(FieldWriter& out) const override;

  // Adds "VideoPlayer" to the scene-file component registry and draws playing videos over the
  // screen (idempotent).
  static void RegisterComponent();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // Reads the address; an error message, or empty when the frames were found.
  std::string Open();
  void BeginPlayback();

  std::string url_;
  double length_ = kDefaultLength;
  bool looping_ = false;
  bool playOnAwake_ = false;
  float speed_ = 1.0f;
  VideoTimeUpdateMode timeMode_ = VideoTimeUpdateMode::GameTime;
  float alpha_ = 1.0f;
  std::vector<bool> trackMute_ = {false};
  std::vector<float> trackVolume_ = {1.0f};

  std::vector<std::string> frames_;
  double time_ = 0.0;
  bool preparing_ = false;
  bool prepared_ = false;
  bool playRequested_ = false;
  bool playing_ = false;
  bool paused_ = false;
};

}  // namespace engine
