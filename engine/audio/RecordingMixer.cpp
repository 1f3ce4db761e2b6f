/*
 * Every recorded call adds one text line to a shared list and is then handed to SilentMixer, so
 * voices start, move and end just as they would there. State and Time are inherited unrecorded.
 * Lines stay in call order until Take empties the list.
 */
#include "engine/audio/RecordingMixer.h"

#include <cstdio>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {
// Shortest readable form: 0.5 -> "0.5", 1 -> "1".
std::string Num(double v) {
  // %g keeps six significant digits, so 0.1234567 is written as 0.123457; values closer than that
  // look the same in a recorded line.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}
std::string Id(VoiceId v) { return std::to_string(v); }
}  // namespace

VoiceId RecordingMixer::Play(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& s, double startTime,
                             double delay) {
  const VoiceId id = SilentMixer::Play(clip, s, startTime, delay);
  calls_.push_back("Play " + (clip ? clip->name() : std::string("<none>")) + " volume=" + Num(s.volume) +
                   " pitch=" + Num(s.pitch) + " loop=" + (s.loop ? "1" : "0") + " mute=" + (s.mute ? "1" : "0") +
                   " start=" + Num(startTime) + " delay=" + Num(delay) + " -> " + Id(id));
  return id;
}

void RecordingMixer::Stop(VoiceId voice) {
  // Recorded even when the voice is unknown and the base does nothing.
  calls_.push_back("Stop " + Id(voice));
  SilentMixer::Stop(voice);
}
void RecordingMixer::StopAll() {
  calls_.push_back("StopAll");
  SilentMixer::StopAll();
}
void RecordingMixer::SetPaused(VoiceId voice, bool paused) {
  calls_.push_back("SetPaused " + Id(voice) + (paused ? " 1" : " 0"));
  SilentMixer::SetPaused(voice, paused);
}
void RecordingMixer::SetVolume(VoiceId voice, float volume) {
  calls_.push_back("SetVolume " + Id(voice) + " " + Num(volume));
  SilentMixer::SetVolume(voice, volume);
}
void RecordingMixer::SetMute(VoiceId voice, bool mute) {
  calls_.push_back("SetMute " + Id(voice) + (mute ? " 1" : " 0"));
  SilentMixer::SetMute(voice, mute);
}
void RecordingMixer::SetPitch(VoiceId voice, float pitch) {
  calls_.push_back("SetPitch " + Id(voice) + " " + Num(pitch));
  SilentMixer::SetPitch(voice, pitch);
}
void RecordingMixer::SetLoop(VoiceId voice, bool loop) {
  calls_.push_back("SetLoop " + Id(voice) + (loop ? " 1" : " 0"));
  SilentMixer::SetLoop(voice, loop);
}
void RecordingMixer::SetSpatial(VoiceId voice, const VoiceSettings& s) {
  // Only the blend is written, so a change of distance, rolloff or position shows up as a line
  // with the same text.
  calls_.push_back("SetSpatial " + Id(voice) + " blend=" + Num(s.spatialBlend));
  SilentMixer::SetSpatial(voice, s);
}
void RecordingMixer::SetTime(VoiceId voice, double seconds) {
  calls_.push_back("SetTime " + Id(voice) + " " + Num(seconds));
  SilentMixer::SetTime(voice, seconds);
}
void RecordingMixer::SetMasterVolume(float volume) {
  calls_.push_back("SetMasterVolume " + Num(volume));
  SilentMixer::SetMasterVolume(volume);
}
void RecordingMixer::SetMasterPaused(bool paused) {
  calls_.push_back(std::string("SetMasterPaused ") + (paused ? "1" : "0"));
  SilentMixer::SetMasterPaused(paused);
}

std::vector<std::string> RecordingMixer::Take() {
  auto out = std::move(calls_);
  // A moved-from vector has no guaranteed content; clearing it makes sure the next recording
  // starts empty.
  calls_.clear();
  return out;
}

}  // namespace engine
