/*
 * Keeps a table of voices by id and moves their clocks in Update, without producing sound. Setters
 * look the voice up and do nothing for an id that is not there. A voice leaves the table by Stop,
 * StopAll or reaching its end, after which State reads None and Time 0.
 */
#include "engine/audio/SilentMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {
double ClampToClip(double t, const AudioClip& clip) {
  if (!(t > 0.0)) return 0.0;  // negative or NaN
  return std::min(t, clip.lengthAsDouble());
}
}  // namespace

VoiceId SilentMixer::Play(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings,
                          double startTime, double delay) {
  if (!clip) return 0;
  VoiceInfo v;
  v.clip = clip;
  v.settings = settings;
  v.time = ClampToClip(startTime, *clip);
  v.delay = delay > 0.0 ? delay : 0.0;
  // Ids count up from 1, so 0 stays free to mean no voice and a stale id cannot hit a newer sound.
  const VoiceId id = next_++;
  voices_.emplace(id, std::move(v));
  return id;
}

// The pointer holds until that voice is erased; a std::map does not move its other entries.
SilentMixer::VoiceInfo* SilentMixer::Get(VoiceId voice) {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

void SilentMixer::Stop(VoiceId voice) { voices_.erase(voice); }
void SilentMixer::StopAll() { voices_.clear(); }

void SilentMixer::SetPaused(VoiceId voice, bool paused) {
  if (auto* v = Get(voice)) v->paused = paused;
}
void SilentMixer::SetVolume(VoiceId voice, float volume) {
  if (auto* v = Get(voice)) v->settings.volume = volume;
}
void SilentMixer::SetMute(VoiceId voice, bool mute) {
  if (auto* v = Get(voice)) v->settings.mute = mute;
}
void SilentMixer::SetPitch(VoiceId voice, float pitch) {
  if (auto* v = Get(voice)) v->settings.pitch = pitch;
}
void SilentMixer::SetLoop(VoiceId voice, bool loop) {
  if (auto* v = Get(voice)) v->settings.loop = loop;
}
void SilentMixer::SetSpatial(VoiceId voice, const VoiceSettings& s) {
  if (auto* v = Get(voice)) {
    v->settings.spatialBlend = s.spatialBlend;
    v->settings.dopplerLevel = s.dopplerLevel;
    v->settings.rolloffMode = s.rolloffMode;
    v->settings.minDistance = s.minDistance;
    v->settings.maxDistance = s.maxDistance;
    v->settings.position = s.position;
  }
}
void SilentMixer::SetTime(VoiceId voice, double seconds) {
  if (auto* v = Get(voice)) v->time = ClampToClip(seconds, *v->clip);
}

VoiceState SilentMixer::State(VoiceId voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return VoiceState::None;
  // Paused wins over Scheduled, and the remaining delay is kept. A master pause does not show
  // here.
  if (it->second.paused) return VoiceState::Paused;
  return it->second.delay > 0.0 ? VoiceState::Scheduled : VoiceState::Playing;
}

double SilentMixer::Time(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? 0.0 : it->second.time;
}

// Returns a copy, which later updates do not change and which shares ownership of the clip.
std::optional<SilentMixer::VoiceInfo> SilentMixer::Find(VoiceId voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return std::nullopt;
  return it->second;
}

void SilentMixer::Update(float unscaledDt) {
  if (masterPaused_ || !(unscaledDt > 0.0f)) return;
  for (auto it = voices_.begin(); it != voices_.end();) {
    VoiceInfo& v = it->second;
    double dt = static_cast<double>(unscaledDt);
    if (v.paused) {
      ++it;
      continue;
    }
    if (v.delay > 0.0) {
      if (dt < v.delay) {
        v.delay -= dt;
        ++it;
        continue;
      }
      // With 0.25 s of delay left and a 1 s frame, the clip advances by 0.75 s times the pitch.
      dt -= v.delay;  // the rest of the frame already plays
      v.delay = 0.0;
    }
    v.time += dt * static_cast<double>(v.settings.pitch);
    const double length = v.clip->lengthAsDouble();
    if (v.settings.loop) {
      if (length > 0.0) {
        // fmod keeps the sign, so backward play needs the correction: in a 2 s clip, -0.5 becomes
        // 1.5. A zero length is kept out because fmod by 0 gives NaN.
        v.time = std::fmod(v.time, length);
        if (v.time < 0.0) v.time += length;
      } else {
        v.time = 0.0;
      }
      // Backward voices end at 0, forward ones at the clip's length. A non-looping backward voice
      // started at 0 therefore ends on its first step.
      ++it;
    } else if (v.settings.pitch < 0.0f ? v.time <= 0.0 : v.time >= length) {
      // erase returns the next entry, so the loop must not advance again.
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
