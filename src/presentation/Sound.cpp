/*
 * Turns a request for an effect into a playing audio source. Play looks up a clip, takes a new
 * audio id, asks the limiter and calls PlaySound, which finds a free slot for
 * ProcessAndPlayAudioObject to load and start. The id stays on the slot until the slot is reused,
 * and StopSound and StopSoundLoop find the sound by it. Init has to run, and a sound list source
 * has to be set, before Play can start anything.
 */
#include "src/presentation/Sound.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/Transform.h"
#include "src/presentation/AudioDefData.h"
#include "src/presentation/sound/AudioData.h"
#include "src/presentation/sound/AudioLimiter.h"
#include "src/presentation/sound/AudioObject.h"

namespace Quorbit {

namespace {

// Engine objects are held through engine::Ref and tested with Get() before use, since a source can
// be gone while its slot remains. audioLimiterManager is null until Init makes it.
struct SoundState {
  std::vector<AudioObject> soundFXObjects;
  engine::Ref<engine::AudioSource> musicSource;
  engine::Ref<engine::GameObject> audioSlotContainer;
  std::unique_ptr<AudioLimiterManager> audioLimiterManager;
  Sound::SoundListSource lists;
  Sound::Recorder recorder;
};

SoundState& S() {
  static SoundState state;
  return state;
}

// The result points into the list's own data, so it is good only while that list stays alive and
// unchanged. An entry without clips comes back as an empty vector, not as null.
const std::vector<std::shared_ptr<engine::AudioClip>>* ClipsOf(Sound::Fx id) {
  const auto& lists = S().lists;
  const AudioDataList* list = lists ? lists() : nullptr;
  if (!list) return nullptr;
  // The last entry for the id wins, so a later list entry overrides an earlier one.
  const std::vector<std::shared_ptr<engine::AudioClip>>* found = nullptr;
  for (const auto& data : list->soundData)
    if (data && data->soundId == id) found = &data->audioClips;
  return found;
}

}  // namespace

// --- AudioObject ---

std::shared_ptr<engine::AudioClip> AudioObject::GetAudioClip() const {
  engine::AudioSource* source = audioSource.Get();
  return source ? source->clip() : nullptr;
}

// Overwriting audioID cuts the slot's link to its previous sound: a StopSound with the old id no
// longer matches here.
void AudioObject::SetAudioClip(std::shared_ptr<engine::AudioClip> clip, std::uint32_t id, float startDelay) {
  if (engine::AudioSource* source = audioSource.Get()) source->SetClip(std::move(clip));
  audioID = id;
  delay = startDelay;
}

engine::Vector3 AudioObject::GetPosition() const {
  engine::GameObject* go = soundPositionObject.Get();
  return go ? go->transform()->position() : engine::Vector3::zero();
}

void AudioObject::DestroySources() {
  audioSource = nullptr;
  if (engine::GameObject* go = soundPositionObject.Get()) engine::Destroy(go);
  soundPositionObject = nullptr;
}

// --- Sound ---

void Sound::SetSoundListSource(SoundListSource source) { S().lists = std::move(source); }

const AudioDataList* Sound::Lists() {
  const auto& lists = S().lists;
  return lists ? lists() : nullptr;
}

// fxLimit is read here and the pool does not grow later, so a new limit must be set before the
// first Init. A negative limit gives an empty pool; max keeps reserve from receiving a huge
// unsigned size.
void Sound::Init() {
  if (isInitialised_) return;
  SoundState& s = S();
  s.soundFXObjects.clear();
  s.soundFXObjects.reserve(static_cast<std::size_t>(std::max(fxLimit, 0)));
  engine::GameObject* container = engine::GameObject::Create("AudioSlots");
  // The slots serve the whole run: a single-mode scene load must not take them.
  engine::DontDestroyOnLoad(container);
  s.audioSlotContainer = container;
  for (int n = 1; n <= fxLimit; ++n) {
    AudioObject slot;
    engine::GameObject* go = engine::GameObject::Create("Sound Slot " + std::to_string(n), container->transform());
    slot.soundPositionObject = go;
    auto* source = go->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    slot.audioSource = source;
    s.soundFXObjects.push_back(std::move(slot));
  }
  engine::GameObject* music = engine::GameObject::Create("Music Slot", container->transform());
  auto* musicSource = music->AddComponent<engine::AudioSource>();
  musicSource->SetPlayOnAwake(false);
  s.musicSource = musicSource;
  InitMusic(musicSource);
  s.audioLimiterManager = std::make_unique<AudioLimiterManager>();
  // The saved mutes: the music source carries the music mute; an effects mute takes effect through
  // Play, which starts nothing while SoundMuted holds. Slots and volumes are not touched yet.
  musicSource->SetMute(MusicMuted());
  // isInitialised_ is still false, so inside MuteSound the slot loop and the volume step return at
  // once and just SetSoundMuted takes effect. Setting the flag before this call would let both
  // run.
  MuteSound(SoundMuted());
  isInitialised_ = true;
}

void Sound::DestroyAudio() {
  SoundState& s = S();
  while (!s.soundFXObjects.empty()) {
    s.soundFXObjects.front().DestroySources();
    s.soundFXObjects.erase(s.soundFXObjects.begin());
  }
  if (engine::AudioSource* music = s.musicSource.Get()) music->Stop();
  s.musicSource = nullptr;
  if (engine::GameObject* container = s.audioSlotContainer.Get()) engine::Destroy(container);
  s.audioSlotContainer = nullptr;
}

// With 3 clips, tracks 0 to 2 are accepted and track 3 gives null; a negative track draws again on
// every call.
std::shared_ptr<engine::AudioClip> Sound::GetFxClip(Fx id, std::int32_t trackNumber) {
  if (id == Fx::None) return nullptr;
  const auto* clips = ClipsOf(id);
  if (!clips || clips->empty()) return nullptr;
  const auto count = static_cast<std::int32_t>(clips->size());
  if (trackNumber < 0) return (*clips)[static_cast<std::size_t>(engine::Random::Range(0, count))];
  if (trackNumber >= count) {
    engine::Debug::LogWarning("Sound: " + std::string(FxName(id)) + " has no track " + std::to_string(trackNumber) +
                              " (it has " + std::to_string(count) + ")");
    return nullptr;
  }
  return (*clips)[static_cast<std::size_t>(trackNumber)];
}

std::uint32_t Sound::Play(Fx id, engine::Vector3 position, float volume, bool looping, float delay,
                          std::int32_t trackNumber, std::int32_t limitTimer) {
  SoundState& s = S();
  if (s.recorder) s.recorder(PlayCall{id, position, volume, looping, delay, trackNumber, limitTimer});
  if (!isInitialised_ || SoundMuted()) return 0;
  // The clip is found before an id is taken, so a request without a clip uses up no id and leaves
  // no limiter entry.
  std::shared_ptr<engine::AudioClip> clip = GetFxClip(id, trackNumber);
  if (!clip) return 0;
  const std::uint32_t audioID = ++audioIDs_;
  AudioLimiterManager* limiter = s.audioLimiterManager.get();
  if (!limiter || !limiter->LimiterIsOn()) {
    PlaySound(clip, audioID, position, volume, looping, delay);
    return audioID;
  }
  auto it = limiter->audioLimiters.find(id);
  if (it == limiter->audioLimiters.end())
    it = limiter->audioLimiters.emplace(id, AudioLimiter(id, limitTimer, limitTimer, true)).first;
  AudioLimiter& entry = it->second;
  // A held-back request still returns its new id, as does one that PlaySound drops for want of a
  // slot. No slot carries such an id, so stopping it does nothing.
  if (!entry.canPlaySound) return audioID;
  PlaySound(clip, audioID, position, volume, looping, delay);
  // The wait follows the latest play: after a call with limitTimer 2 both counters are 2, and
  // further requests for the id are held back until canPlaySound is set again or
  // ClearAudioLimiters removes the entry.
  entry.lastPlayedCounter = limitTimer;
  entry.lastPlayedCounterReset = limitTimer;
  entry.canPlaySound = false;
  return audioID;
}

void Sound::PlayFromAudioDef(const AudioDefData* definition, engine::Vector3 position) {
  if (definition == nullptr) return;
  Play(definition->soundId, position, definition->volume, definition->looping, definition->delay,
       definition->trackNumber, definition->limitTimer);
}

void Sound::PlayImmuneSound(DamageType damageType) {
  switch (damageType) {
    case DamageType::SHARP:
      Play(Fx::HitLead, engine::Vector3::zero(), 1.0f, false, 0.0f, -1, 2);
      break;
    case DamageType::MAGIC:
      Play(Fx::HitPurple, engine::Vector3::zero(), 1.0f, false, 0.0f, -1, 2);
      break;
    default:
      break;
  }
}

void Sound::PlaySound(const std::shared_ptr<engine::AudioClip>& clip, std::uint32_t audioID, engine::Vector3 position,
                      float volume, bool looping, float delay) {
  for (AudioObject& slot : S().soundFXObjects) {
    engine::AudioSource* source = slot.audioSource.Get();
    if (!source) continue;
    // A slot is free when it has no clip or its source is not playing; the search starts at the
    // front, so low slots are reused first.
    if (source->clip() && source->isPlaying()) continue;
    ProcessAndPlayAudioObject(*source, slot, clip, position, audioID, volume, looping, delay);
    return;
  }
  // Every slot busy: the effect is dropped.
}

// startVolume keeps the request's own volume apart from the player's level; SetSoundVolume needs
// it to rescale a sound that is already playing.
void Sound::ProcessAndPlayAudioObject(engine::AudioSource& source, AudioObject& slot,
                                      const std::shared_ptr<engine::AudioClip>& clip, engine::Vector3 position,
                                      std::uint32_t audioID, float volume, bool looping, float delay) {
  slot.SetAudioClip(clip, audioID, delay);
  slot.startVolume = volume;
  // The origin marks a sound without a place, so this test must come before the offsets are added.
  // With offsets 0 and -200, a sound at (10, 0, 50) plays from (10, 0, -150), while one at the
  // origin stays there with blend 0.
  if (position == engine::Vector3::zero()) {
    source.SetSpatialBlend(0.0f);
  } else {
    source.SetSpatialBlend(1.0f);
    source.SetDopplerLevel(0.0f);
    source.SetRolloffMode(engine::AudioRolloffMode::Linear);
    source.SetMinDistance(160.0f);
    source.SetMaxDistance(225.0f);
    position.x += static_cast<float>(cameraXOffset);
    position.z += static_cast<float>(cameraZOffset);
  }
  source.SetVolume(SoundVolume() * volume);
  source.SetLoop(looping);
  if (engine::GameObject* go = slot.soundPositionObject.Get()) go->transform()->SetPosition(position);
  if (delay > 0.0f)
    source.PlayDelayed(delay);
  else
    source.Play();
}

// 0 is what Play returns when it starts nothing, so it is turned away before it could match a
// slot.
void Sound::StopSound(std::uint32_t audioID) {
  if (audioID == 0 || !isInitialised_) return;
  for (AudioObject& slot : S().soundFXObjects) {
    if (slot.audioID != audioID) continue;
    if (engine::AudioSource* source = slot.audioSource.Get()) source->Stop();
    return;
  }
}

// Leaves the source playing without its loop flag, so the sound can run out instead of being cut
// off.
void Sound::StopSoundLoop(std::uint32_t audioID) {
  if (audioID == 0 || !isInitialised_) return;
  for (AudioObject& slot : S().soundFXObjects) {
    if (slot.audioID != audioID) continue;
    if (engine::AudioSource* source = slot.audioSource.Get()) source->SetLoop(false);
    return;
  }
}

void Sound::StopSounds() {
  if (!isInitialised_) return;
  for (AudioObject& slot : S().soundFXObjects)
    if (engine::AudioSource* source = slot.audioSource.Get()) source->Stop();
}

void Sound::MuteAllSounds(bool mute) {
  if (!isInitialised_) return;
  for (AudioObject& slot : S().soundFXObjects)
    if (engine::AudioSource* source = slot.audioSource.Get()) source->SetMute(mute);
}

// The mute flag on the slots silences sounds already running, while the stored setting makes Play
// refuse new ones. Unmuting lets a loop that is still running be heard again.
void Sound::MuteSound(bool mute) {
  MuteAllSounds(mute);
  SetSoundVolume(SoundVolume());
  SetSoundMuted(mute);
}

// Before Init the call is dropped, setting included. A slot with start volume 0.8 goes to 0.4 at
// level 0.5 and back to 0.8 at level 1.
void Sound::SetSoundVolume(float vol) {
  if (!isInitialised_) return;
  SetSoundVolumeSetting(vol);
  // Scales each slot's own start volume, so repeating a level leaves the slots where they are.
  for (AudioObject& slot : S().soundFXObjects)
    if (engine::AudioSource* source = slot.audioSource.Get()) source->SetVolume(vol * slot.startVolume);
}

// Calling this is also what switches the limiter on. After ClearAudioLimiters, Play ignores limits
// until the next call here.
void Sound::UpdateAudioLimiter() {
  AudioLimiterManager* limiter = S().audioLimiterManager.get();
  if (!limiter) return;
  limiter->SetLimiterIsOn(true);
  limiter->Update();
}

void Sound::ClearAudioLimiters() {
  AudioLimiterManager* limiter = S().audioLimiterManager.get();
  if (!limiter) return;
  limiter->audioLimiters.clear();
  limiter->SetLimiterIsOn(false);
}

AudioLimiterManager* Sound::audioLimiterManager() { return S().audioLimiterManager.get(); }
const std::vector<AudioObject>& Sound::soundFXObjects() { return S().soundFXObjects; }
engine::AudioSource* Sound::musicSource() { return S().musicSource.Get(); }
engine::GameObject* Sound::audioSlotContainer() { return S().audioSlotContainer.Get(); }

void Sound::SetRecorder(Recorder recorder) { S().recorder = std::move(recorder); }

void Sound::ResetForTests() {
  SoundState& s = S();
  s.soundFXObjects.clear();
  s.musicSource = nullptr;
  s.audioSlotContainer = nullptr;
  s.audioLimiterManager.reset();
  s.lists = nullptr;
  isInitialised_ = false;
  randomAmbientIsPlaying_ = false;
  audioIDs_ = 0;
  audioSettingsDirty = false;
  _soundVolume.reset();
  _musicVolume.reset();
  _soundMuted.reset();
  _musicMuted.reset();
  currentInGameTrackIndex = 0;
  ResetMusic();
}

ScopedSoundRecorder::ScopedSoundRecorder() {
  // The lambda points to this object, so the destructor has to remove it. The service holds one
  // recorder: setting this one replaces the one before, and nothing puts that back.
  Sound::SetRecorder([this](const Sound::PlayCall& call) { calls_.push_back(call); });
}

ScopedSoundRecorder::~ScopedSoundRecorder() { Sound::SetRecorder(nullptr); }

std::size_t ScopedSoundRecorder::Count(Sound::Fx id) const {
  return static_cast<std::size_t>(
      std::count_if(calls_.begin(), calls_.end(), [id](const Sound::PlayCall& c) { return c.id == id; }));
}

}  // namespace Quorbit
