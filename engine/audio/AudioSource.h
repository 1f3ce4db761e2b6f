#pragma once
// Plays clips from an object: one main clip (Play, PlayDelayed, Stop, Pause, time) and any
// number of overlapping one-shots. Sound goes through Audio::Mixer(); the source only keeps
// settings and voice ids, so it works the same headless (SilentMixer) and with the SDL mixer.
//
// - Play restarts the clip from the start (or from a time set while stopped). A disabled
//   source, or one on an inactive object, does not play (a warning is logged).
// - isPlaying is true from Play (also during a PlayDelayed wait) until the clip ends, Stop or
//   Pause; one-shots count too. A non-looping clip ends on its own at its end; time then
//   reads 0 again.
// - Settings changed while playing reach the mixer at once. Disabling the source, deactivating
//   or destroying its object stops it; with playOnAwake it starts whenever it is enabled.
// - Spatial settings and the object's position are taken when a voice starts.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/IAudioMixer.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class AudioClip;

class AudioSource : public Behaviour {
 public:
  AudioSource() = default;
  // Copies the settings and the clip; the copy is silent.
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // A new clip stops the old one.
  void SetClip(std::shared_ptr<AudioClip> clip);
  // The asset address the clip was read from in a scene file (empty otherwise).
  const std::string& clipAddress() const { return clipAddress_; }

  float volume() const { return volume_; }
  void SetVolume(float v);  // clamped to [0, 1]
  float pitch() const { return pitch_; }
  void SetPitch(float p);  // clamped to [-3, 3]
  bool loop() const { return loop_; }
  void SetLoop(bool v);
  bool mute() const { return mute_; }
  void SetMute(bool v);
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool v) { playOnAwake_ = v; }

  float spatialBlend() const { return spatial_.spatialBlend; }
  void SetSpatialBlend(float v);  // clamped to [0, 1]
  float dopplerLevel() const { return spatial_.dopplerLevel; }
  void SetDopplerLevel(float v);  // clamped to [0, 5]
  AudioRolloffMode rolloffMode() const { return spatial_.rolloffMode; }
  void SetRolloffMode(AudioRolloffMode m);
  float minDistance() const { return spatial_.minDistance; }
  void SetMinDistance(float v);  // at least 0
  float maxDistance() const { return spatial_.maxDistance; }
  void SetMaxDistance(float v);  // at least minDistance

  // Playback position of the main clip in seconds. Setting it while stopped chooses where the
  // next Play starts; it is clamped to the clip.
  float time() const;
  void SetTime(float seconds);

  bool isPlaying() const;
  void Play();
  // Plays after `delaySeconds` of real time (negative: at once).
  void PlayDelayed(float delaySeconds);
  // Plays `clip` once over whatever else plays, at volume * volumeScale (volumeScale clamped to
  // [0, 1]); the main clip is untouched. A null clip logs a warning.
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
  // Stops the main clip and every one-shot.
  void Stop();
  void Pause();
  void UnPause();

  // The main voice, 0 when there is none (for backends and tests).
  VoiceId voice() const;

  void ReadFields(FieldReader& in) override;
  void WriteFields(FieldWriter& out) const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Voice {
    std::weak_ptr<IAudioMixer> mixer;
    VoiceId id = 0;
    float scale = 1.0f;  // one-shots: volumeScale
  };

  // The voice's mixer when the voice still exists there.
  static IAudioMixer* Live(const Voice& v);
  VoiceSettings Settings(float scale) const;
  bool CanPlay() const;
  void Start(double delay);
  void StopVoice(Voice& v);
  void PruneOneShots() const;
  template <typename F>
  void ForEachLive(F fn) const;

  std::shared_ptr<AudioClip> clip_;
  std::string clipAddress_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = true;
  VoiceSettings spatial_;  // only the spatial members are used
  float startTime_ = 0.0f;  // where the next Play starts

  Voice main_;
  mutable std::vector<Voice> oneShots_;
};

}  // namespace engine
