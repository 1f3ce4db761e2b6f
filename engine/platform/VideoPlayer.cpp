#include "engine/platform/VideoPlayer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <system_error>

#include "engine/app/Application.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/FieldWriter.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
constexpr int kMaxAudioTracks = 64;

float Clamp01(float v) {
  if (!(v > 0.0f)) return 0.0f;  // negative or NaN
  return v > 1.0f ? 1.0f : v;
}

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}
}  // namespace

const std::vector<std::string>& VideoPlayer::FrameExtensions() {
  static const std::vector<std::string> exts = {".png", ".svg", ".jpg", ".jpeg", ".bmp"};
  return exts;
}

VideoPlayer::VideoPlayer(const VideoPlayer& o)
    : Behaviour(o),
      url_(o.url_),
      length_(o.length_),
      looping_(o.looping_),
      playOnAwake_(o.playOnAwake_),
      speed_(o.speed_),
      timeMode_(o.timeMode_),
      alpha_(o.alpha_),
      trackMute_(o.trackMute_),
      trackVolume_(o.trackVolume_) {}

void VideoPlayer::SetUrl(std::string url) {
  if (url == url_) return;
  Stop();
  url_ = std::move(url);
}

void VideoPlayer::SetLength(double seconds) {
  length_ = seconds > 0.0 ? seconds : 0.0;  // NaN too
  if (time_ > length_) time_ = length_;
}

void VideoPlayer::SetPlaybackSpeed(float v) { speed_ = v > 0.0f ? v : 0.0f; }

void VideoPlayer::SetTargetCameraAlpha(float a) { alpha_ = Clamp01(a); }

void VideoPlayer::SetTime(double seconds) {
  if (!prepared_) return;
  time_ = seconds > 0.0 ? std::min(seconds, length_) : 0.0;
}

float VideoPlayer::frameRate() const {
  if (frames_.empty() || !(length_ > 0.0)) return 0.0f;
  return static_cast<float>(static_cast<double>(frames_.size()) / length_);
}

std::int64_t VideoPlayer::frame() const {
  if (!prepared_ || frames_.empty()) return -1;
  const double at = time_ * static_cast<double>(frameRate());
  const auto last = static_cast<std::int64_t>(frames_.size()) - 1;
  return std::clamp(static_cast<std::int64_t>(at), std::int64_t{0}, last);
}

const std::string& VideoPlayer::CurrentFramePath() const {
  static const std::string none;
  const std::int64_t f = frame();
  return f < 0 ? none : frames_[static_cast<std::size_t>(f)];
}

void VideoPlayer::SetAudioTrackCount(int count) {
  count = std::clamp(count, 0, kMaxAudioTracks);
  trackMute_.resize(static_cast<std::size_t>(count), false);
  trackVolume_.resize(static_cast<std::size_t>(count), 1.0f);
}

bool VideoPlayer::GetDirectAudioMute(int track) const {
  return track >= 0 && track < audioTrackCount() && trackMute_[static_cast<std::size_t>(track)];
}

void VideoPlayer::SetDirectAudioMute(int track, bool mute) {
  if (track >= 0 && track < audioTrackCount()) trackMute_[static_cast<std::size_t>(track)] = mute;
}

float VideoPlayer::GetDirectAudioVolume(int track) const {
  return track >= 0 && track < audioTrackCount() ? trackVolume_[static_cast<std::size_t>(track)] : 0.0f;
}

void VideoPlayer::SetDirectAudioVolume(int track, float volume) {
  if (track >= 0 && track < audioTrackCount()) trackVolume_[static_cast<std::size_t>(track)] = Clamp01(volume);
}

void VideoPlayer::Prepare() {
  if (prepared_ || preparing_) return;
  preparing_ = true;
}

void VideoPlayer::Play() {
  if (playing_) return;
  if (prepared_) {
    if (paused_) {
      paused_ = false;
      playing_ = true;
      return;
    }
    BeginPlayback();
    return;
  }
  playRequested_ = true;
  Prepare();
}

void VideoPlayer::Pause() {
  if (!playing_) return;
  playing_ = false;
  paused_ = true;
}

void VideoPlayer::Stop() {
  playing_ = false;
  paused_ = false;
  preparing_ = false;
  prepared_ = false;
  playRequested_ = false;
  time_ = 0.0;
  frames_.clear();
}

void VideoPlayer::BeginPlayback() {
  playRequested_ = false;
  paused_ = false;
  playing_ = true;
  started.Invoke(this);
}

std::string VideoPlayer::Open() {
  if (url_.empty()) return "No video address is set.";
  const std::filesystem::path path(url_);
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) return "Cannot read the video file \"" + url_ + "\".";
  frames_.clear();
  if (std::filesystem::is_directory(status)) {
    const auto& exts = FrameExtensions();
    for (std::filesystem::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      if (std::find(exts.begin(), exts.end(), Lower(it->path().extension().string())) != exts.end())
        frames_.push_back(it->path().string());
    }
    if (ec) return "Cannot read the video folder \"" + url_ + "\".";
    std::sort(frames_.begin(), frames_.end());
    if (frames_.empty()) return "The video folder \"" + url_ + "\" holds no frames.";
  } else {
    frames_.push_back(url_);
  }
  return {};
}

void VideoPlayer::Update() {
  if (preparing_) {
    preparing_ = false;
    const std::string error = Open();
    if (!error.empty()) {
      playRequested_ = false;
      frames_.clear();
      errorReceived.Invoke(this, error);
      return;
    }
    prepared_ = true;
    time_ = 0.0;
    prepareCompleted.Invoke(this);
    // Playback runs from the next frame on, so a whole frame counts from its start.
    if (playRequested_ && prepared_ && !playing_) BeginPlayback();
    return;
  }
  if (!playing_) return;
  const float dt = timeMode_ == VideoTimeUpdateMode::GameTime ? Time::deltaTime() : Time::unscaledDeltaTime();
  if (!(dt > 0.0f)) return;
  time_ += static_cast<double>(dt) * static_cast<double>(speed_);
  if (time_ < length_) return;
  if (looping_ && length_ > 0.0) {
    time_ = std::fmod(time_, length_);
  } else {
    time_ = length_;
    playing_ = false;
  }
  loopPointReached.Invoke(this);
}

void VideoPlayer::OnEnable() {
  if (playOnAwake_) Play();
}

void VideoPlayer::OnDisable() { Stop(); }

void VideoPlayer::ReadFields(FieldReader& in) {
  in.Read("url", url_);
  double d = 0.0;
  if (in.Read("length", d)) SetLength(d);
  in.Read("isLooping", looping_);
  in.Read("playOnAwake", playOnAwake_);
  float f = 0.0f;
  if (in.Read("playbackSpeed", f)) SetPlaybackSpeed(f);
  if (in.Read("targetCameraAlpha", f)) SetTargetCameraAlpha(f);
  int tracks = 0;
  if (in.Read("audioTrackCount", tracks)) {
    if (tracks < 0 || tracks > kMaxAudioTracks) in.FailMember("audioTrackCount", "must be 0 to 64");
    SetAudioTrackCount(tracks);
  }
  std::string mode;
  if (in.Read("timeUpdateMode", mode)) {
    if (mode == "GameTime") {
      timeMode_ = VideoTimeUpdateMode::GameTime;
    } else if (mode == "UnscaledGameTime") {
      timeMode_ = VideoTimeUpdateMode::UnscaledGameTime;
    } else {
      in.FailMember("timeUpdateMode", "must be \"GameTime\" or \"UnscaledGameTime\"");
    }
  }
}

void VideoPlayer::WriteFields(FieldWriter& out) const {
  out.Write("url", url_);
  out.Write("length", length_);
  out.Write("isLooping", looping_);
  out.Write("playOnAwake", playOnAwake_);
  out.Write("playbackSpeed", speed_);
  out.Write("targetCameraAlpha", alpha_);
  out.Write("audioTrackCount", audioTrackCount());
  out.Write("timeUpdateMode", timeMode_ == VideoTimeUpdateMode::GameTime ? "GameTime" : "UnscaledGameTime");
}

namespace {

// Each prepared, active player's current frame over the whole screen at its camera alpha.
// Frames are decoded once and kept (a splash holds a handful).
void DrawPlayingVideos(DrawList& list) {
  static std::map<std::string, std::shared_ptr<Texture2D>> frames;
  for (VideoPlayer* player : GameObject::FindObjectsOfType<VideoPlayer>()) {
    if (!player->isActiveAndEnabled() || !player->isPrepared() || player->targetCameraAlpha() <= 0.0f) continue;
    const std::string& path = player->CurrentFramePath();
    if (path.empty()) continue;
    auto it = frames.find(path);
    if (it == frames.end()) {
      if (frames.size() >= 256) frames.clear();
      it = frames.emplace(path, Texture2D::Load(path)).first;
    }
    if (!it->second) continue;
    const auto& tex = it->second;
    list.AddQuad(Matrix4x4::identity(), Rect(0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())),
                 tex, Rect(0.0f, 0.0f, static_cast<float>(tex->width()), static_cast<float>(tex->height())),
                 Color(1.0f, 1.0f, 1.0f, player->targetCameraAlpha()));
  }
}

}  // namespace

void VideoPlayer::RegisterComponent() {
  ComponentRegistry::Register<VideoPlayer>("VideoPlayer");
  DrawListBuilder::SetOverlayEmitter(DrawPlayingVideos);
}

}  // namespace engine
