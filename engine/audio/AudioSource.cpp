/*
 * Turns an object's sound settings into voices on a mixer. Play and PlayDelayed both go through
 * Start, which replaces the main voice, while PlayOneShot adds a voice to a separate list. Most
 * setters store the value first and then push it to the voices that are still live. Nothing
 * reports back when a voice ends: its id stays here until Live asks the mixer and finds it gone.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/FieldWriter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// The negated test is what catches NaN, which fails every comparison: a NaN volume becomes 0 and a
// NaN pitch -3.
float Clamp(float v, float lo, float hi) {
  if (!(v >= lo)) return lo;  // below, or NaN
  return v > hi ? hi : v;
}

// These names must match the ones ReadFields accepts, or a written scene would not read back. A
// value outside the enum also comes out as "Logarithmic".
const char* RolloffName(AudioRolloffMode m) {
  switch (m) {
    case AudioRolloffMode::Linear:
      return "Linear";
    case AudioRolloffMode::Custom:
      return "Custom";
    case AudioRolloffMode::Logarithmic:
      break;
  }
  return "Logarithmic";
}
}  // namespace

// The voices are left out on purpose: two sources sharing an id would stop each other's sound,
// since the destructor stops whatever ids it holds.
AudioSource::AudioSource(const AudioSource& o)
    : Behaviour(o),
      clip_(o.clip_),
      clipAddress_(o.clipAddress_),
      volume_(o.volume_),
      pitch_(o.pitch_),
      loop_(o.loop_),
      mute_(o.mute_),
      playOnAwake_(o.playOnAwake_),
      spatial_(o.spatial_),
      startTime_(o.startTime_) {}

AudioSource::~AudioSource() {
  StopVoice(main_);
  for (auto& v : oneShots_) StopVoice(v);
}

// Each voice is asked of the mixer it started on, not the current one, because an id means nothing
// to another mixer.
IAudioMixer* AudioSource::Live(const Voice& v) {
  if (v.id == 0) return nullptr;
  auto mixer = v.mixer.lock();
  if (!mixer || mixer->State(v.id) == VoiceState::None) return nullptr;
  return mixer.get();  // the mixer is kept alive by Audio (or the test) that installed it
}

// The flag passed to `fn` is true for the main voice only. `fn` must not add or remove one-shots,
// as the list is being walked.
template <typename F>
void AudioSource::ForEachLive(F fn) const {
  if (IAudioMixer* m = Live(main_)) fn(*m, main_, true);
  for (const auto& v : oneShots_)
    if (IAudioMixer* m = Live(v)) fn(*m, v, false);
}

// Safe to repeat: the reset sets the id to 0, which the next call skips. If the mixer is already
// gone, the voice is just forgotten.
void AudioSource::StopVoice(Voice& v) {
  if (v.id != 0) {
    if (auto mixer = v.mixer.lock()) mixer->Stop(v.id);
  }
  v = Voice{};
}

void AudioSource::PruneOneShots() const {
  oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), [](const Voice& v) { return !Live(v); }),
                  oneShots_.end());
}

// Starts from the stored spatial members and overwrites the rest. The position is read afresh, so
// each spatial setter also sends where the object stands now.
VoiceSettings AudioSource::Settings(float scale) const {
  VoiceSettings s = spatial_;
  s.volume = volume_ * scale;
  s.pitch = pitch_;
  s.loop = loop_;
  s.mute = mute_;
  if (const Transform* t = transform()) s.position = t->position();
  return s;
}

bool AudioSource::CanPlay() const {
  if (isActiveAndEnabled()) return true;
  Debug::LogWarning("Can not play a disabled audio source", this);
  return false;
}

// Setting the same clip again returns early and does not interrupt it. One-shots play on through a
// clip change.
void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  StopVoice(main_);
  startTime_ = 0.0f;
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float v) {
  volume_ = Clamp(v, 0.0f, 1.0f);
  // Each voice keeps its own scale: a one-shot at scale 0.5 goes to 0.4 when the volume is set to
  // 0.8.
  ForEachLive([this](IAudioMixer& m, const Voice& voice, bool) { m.SetVolume(voice.id, volume_ * voice.scale); });
}

void AudioSource::SetPitch(float p) {
  pitch_ = Clamp(p, -3.0f, 3.0f);
  ForEachLive([this](IAudioMixer& m, const Voice& voice, bool) { m.SetPitch(voice.id, pitch_); });
}

void AudioSource::SetLoop(bool v) {
  loop_ = v;
  // Only the main voice is told, since one-shots never loop.
  if (IAudioMixer* m = Live(main_)) m->SetLoop(main_.id, v);
}

void AudioSource::SetMute(bool v) {
  mute_ = v;
  ForEachLive([this](IAudioMixer& m, const Voice& voice, bool) { m.SetMute(voice.id, mute_); });
}

void AudioSource::SetSpatialBlend(float v) {
  spatial_.spatialBlend = Clamp(v, 0.0f, 1.0f);
  ForEachLive([this](IAudioMixer& m, const Voice& voice, bool) { m.SetSpatial(voice.id, Settings(voice.scale)); });
}

void AudioSource::SetDopplerLevel(float v) {
  spatial_.dopplerLevel = Clamp(v, 0.0f, 5.0f);
  ForEachLive([this](IAudioMixer& m, const Voice& voice, bool) { m.SetSpatial(voice.id, Settings(voice.scale)); });
}

void AudioSource::SetRolloffMode(AudioRolloffMode mode) {
  spatial_.rolloffMode = mode;
  ForEachLive([this](IAudioMixer& m, const Voice& voice, bool) { m.SetSpatial(voice.id, Settings(voice.scale)); });
}

void AudioSource::SetMinDistance(float v) {
  spatial_.minDistance = Clamp(v, 0.0f, 3.4e38f);
  // Keeps maxDistance >= minDistance: with 1 and 500, setting the minimum to 600 lifts the maximum
  // to 600 as well.
  if (spatial_.maxDistance < spatial_.minDistance) spatial_.maxDistance = spatial_.minDistance;
  ForEachLive([this](IAudioMixer& m, const Voice& voice, bool) { m.SetSpatial(voice.id, Settings(voice.scale)); });
}

void AudioSource::SetMaxDistance(float v) {
  spatial_.maxDistance = Clamp(v, spatial_.minDistance, 3.4e38f);
  ForEachLive([this](IAudioMixer& m, const Voice& voice, bool) { m.SetSpatial(voice.id, Settings(voice.scale)); });
}

float AudioSource::time() const {
  // Once the voice has ended, this falls back to startTime_, which Start had set to 0.
  if (IAudioMixer* m = Live(main_)) return static_cast<float>(m->Time(main_.id));
  return startTime_;
}

void AudioSource::SetTime(float seconds) {
  // Without a clip the length is 0, so any time becomes 0. With a 2 second clip, 5 becomes 2.
  const float length = clip_ ? clip_->length() : 0.0f;
  const float t = Clamp(seconds, 0.0f, length);
  if (IAudioMixer* m = Live(main_)) {
    m->SetTime(main_.id, static_cast<double>(t));
  } else {
    startTime_ = t;
  }
}

// A paused voice does not count, but one still waiting out its delay does.
bool AudioSource::isPlaying() const {
  bool playing = false;
  ForEachLive([&playing](IAudioMixer& m, const Voice& voice, bool) {
    const VoiceState s = m.State(voice.id);
    if (s == VoiceState::Playing || s == VoiceState::Scheduled) playing = true;
  });
  return playing;
}

VoiceId AudioSource::voice() const { return Live(main_) ? main_.id : 0; }

void AudioSource::Start(double delay) {
  // CanPlay comes first, so a disabled source warns even when it has no clip.
  if (!CanPlay() || !clip_) return;
  // The old voice must stop before its id is overwritten, or it would play on with nothing here
  // able to reach it.
  StopVoice(main_);
  auto mixer = Audio::MixerPtr();
  main_.id = mixer->Play(clip_, Settings(1.0f), static_cast<double>(startTime_), delay);
  main_.mixer = mixer;
  // A time set while stopped serves one Play only; the next one begins at 0.
  startTime_ = 0.0f;
}

void AudioSource::Play() { Start(0.0); }

void AudioSource::PlayDelayed(float delaySeconds) {
  Start(delaySeconds > 0.0f ? static_cast<double>(delaySeconds) : 0.0);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!clip) {
    Debug::LogWarning("PlayOneShot was called with a null AudioClip.", this);
    return;
  }
  if (!CanPlay()) return;
  // Ended one-shots are dropped here, so the list does not grow with every sound ever played.
  PruneOneShots();
  Voice v;
  v.scale = Clamp(volumeScale, 0.0f, 1.0f);
  // The scale is multiplied in here and also kept in the voice, so that a later SetVolume can
  // apply it again.
  VoiceSettings s = Settings(v.scale);
  s.loop = false;  // a one-shot never loops
  auto mixer = Audio::MixerPtr();
  v.id = mixer->Play(clip, s, 0.0, 0.0);
  v.mixer = mixer;
  // An id of 0 means the mixer refused the clip, so there is nothing to track.
  if (v.id != 0) oneShots_.push_back(v);
}

void AudioSource::Stop() {
  StopVoice(main_);
  for (auto& v : oneShots_) StopVoice(v);
  oneShots_.clear();
  startTime_ = 0.0f;
}

void AudioSource::Pause() {
  ForEachLive([](IAudioMixer& m, const Voice& voice, bool) { m.SetPaused(voice.id, true); });
}

void AudioSource::UnPause() {
  ForEachLive([](IAudioMixer& m, const Voice& voice, bool) {
    // Only paused voices are touched; a scheduled or playing one gets no call.
    if (m.State(voice.id) == VoiceState::Paused) m.SetPaused(voice.id, false);
  });
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

// Stop also clears a start time set beforehand, so enabling again with playOnAwake starts at 0.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::ReadFields(FieldReader& in) {
  std::string address;
  if (in.Read("clip", address)) {
    // The address is kept even if loading fails, so WriteFields still writes it. The clip is
    // cleared first, so a failed load does not leave the previous one in place. An empty address
    // means no clip.
    clipAddress_ = address;
    clip_ = nullptr;
    try {
      if (!address.empty()) clip_ = Audio::ResolveClip(address);
    } catch (const std::exception& e) {
      // A sound that cannot be loaded leaves the object silent rather than failing the scene.
      in.context().Warn(in.where(), "clip \"" + address + "\": " + e.what());
    }
  }
  float f = 0.0f;
  // Going through the setters clamps the values read from the scene.
  if (in.Read("volume", f)) SetVolume(f);
  if (in.Read("pitch", f)) SetPitch(f);
  in.Read("loop", loop_);
  in.Read("mute", mute_);
  in.Read("playOnAwake", playOnAwake_);
  if (in.Read("spatialBlend", f)) SetSpatialBlend(f);
  if (in.Read("dopplerLevel", f)) SetDopplerLevel(f);
  std::string mode;
  if (in.Read("rolloffMode", mode)) {
    if (mode == "Logarithmic") {
      spatial_.rolloffMode = AudioRolloffMode::Logarithmic;
    } else if (mode == "Linear") {
      spatial_.rolloffMode = AudioRolloffMode::Linear;
    } else if (mode == "Custom") {
      spatial_.rolloffMode = AudioRolloffMode::Custom;
    } else {
      in.FailMember("rolloffMode", "must be \"Logarithmic\", \"Linear\" or \"Custom\"");
    }
  }
  // The minimum has to be read before the maximum, which is clamped against it. With the default
  // minimum of 1, reading a maximum of 0.5 before a minimum of 0.2 would turn the 0.5 into 1.
  if (in.Read("minDistance", f)) SetMinDistance(f);
  if (in.Read("maxDistance", f)) SetMaxDistance(f);
}

void AudioSource::WriteFields(FieldWriter& out) const {
  out.Write("clip", clipAddress_);
  out.Write("volume", volume_);
  out.Write("pitch", pitch_);
  out.Write("loop", loop_);
  out.Write("mute", mute_);
  out.Write("playOnAwake", playOnAwake_);
  out.Write("spatialBlend", spatial_.spatialBlend);
  out.Write("dopplerLevel", spatial_.dopplerLevel);
  out.Write("rolloffMode", RolloffName(spatial_.rolloffMode));
  out.Write("minDistance", spatial_.minDistance);
  out.Write("maxDistance", spatial_.maxDistance);
}

}  // namespace engine
