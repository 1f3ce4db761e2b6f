#pragma once
// The game's one service for sound effects: a fixed pool of effect slots (audio sources on objects
// under "AudioSlots", which lives in the don't-destroy-on-load scene), the music slot's source, a
// per-effect replay limiter that the play screen switches on, and the player's volume and mute
// settings, cached from the stored preferences and written back only when they changed. Effects
// are named by Fx and resolved to clips through the sound lists of the root view, which hands them
// over with SetSoundListSource (this layer never sees the root view). Static, main thread only.
//
// A recorder (ScopedSoundRecorder) sees every Play request as it was received, whether or not
// anything could start.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "src/model/DamageType.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace engine

namespace Quorbit {

struct AudioDefData;
class AudioDataList;
class AudioLimiterManager;
struct AudioObject;
class MusicFader;

class Sound {
 public:
  // The numbers are stored in sound data assets and must not change.
  enum class Fx : std::int32_t {
    None = 0,
    Click01 = 1,
    Pop = 2,
    Release = 3,
    ReleaseKurvo = 4,
    AttackThrow = 5,
    AttackGun = 6,
    AttackCannon = 7,
    AttackBow = 8,
    AttackBoomerang = 9,
    AttackFire = 10,
    AttackLaser = 11,
    AttackIce = 12,
    AttackSword = 13,
    ProjectileGlue = 14,
    ProjectileExplosion = 15,
    AttackMagicBolt = 16,
    AwardHero01 = 17,
    AwardHero02 = 18,
    AttackLightning = 19,
    MergeHeroes = 20,
    CollectPombletonium = 21,
    UnlockRedereRtone = 22,
    PlaceBuilding = 23,
    Confirm = 24,
    InteractDefault = 25,
    CollectResource = 26,
    Jackpot = 27,
    ProjectileMaelstrom = 28,
    ProjectilePhoenix = 29,
    Plane = 30,
    LightningStorm = 31,
    AntiRedereRequence = 32,
    ProjectileExplosionLarge = 33,
    DodezidodidStorm = 34,
    VictoryTransition = 35,
    SmallPopup = 36,
    Defeat = 37,
    Victory = 38,
    VirezeExit = 39,
    AttackMortar = 40,
    Select = 41,
    GenericTransition = 42,
    PopShield = 43,
    HitLead = 44,
    HitPurple = 45,
    HitCeramic = 46,
    PopCeramic = 47,
    HitDoze = 48,
    HitBrick = 49,
    DestroyBrick = 50,
    HitSteel = 51,
    HitRubber = 52,
    DestroyRubber = 53,
    ThrowMolotov = 54,
    ExplodeMolotov = 55,
    ReleaseNuvessa = 56,
    MergeReady = 57,
    InteractFoliage = 58,
    InteractWater = 59,
    InteractDoggoHowl = 60,
    InteractWoodBuilding = 61,
    InteractStoneBuilding = 62,
    InteractCartDrinks = 63,
    InteractCartGoodies = 64,
    InteractFox = 65,
    InteractTruck = 66,
    InteractForklift = 67,
    InteractMetalBuilding = 68,
    AttackRocket = 69,
    InteractDJ = 70,
    InteractBananaCostume = 71,
    InteractDoggoBork = 72,
    InteractUmbrella = 73,
    InteractDig = 74,
    InteractDrink = 75,
    InteractBusker = 76,
    InteractCruiseShip = 77,
    InteractSwim = 78,
    InteractDive = 79,
    InteractSplash = 80,
    InteractWaves = 81,
    InteractDolphin = 82,
    InteractChestOpen = 83,
    InteractChestClose = 84,
    InteractCoins = 85,
    InteractMetalHit = 86,
    InteractPirateShip = 87,
    InteractPirate = 88,
    InteractGhost = 89,
    InteractRubber = 90,
    InteractSub = 91,
    InteractUnderwaterStone = 92,
    InteractUnderwaterStoneImpact = 93,
    InteractUnderwaterSwim = 94,
    InteractUnderwaterSwipe = 95,
    InteractWoodImpact = 96,
    EarthRumble = 97,
  };

  // Music tracks; the numbers are stored in sound data assets and must not change.
  enum class Music : std::int32_t { None = 0, MainMenu = 1, InGame01 = 2, InGame02 = 3, InGame03 = 4, InGame04 = 5 };

  static constexpr std::int32_t kFxCount = 98;
  static constexpr std::int32_t kMusicCount = 6;
  // The enumeration name ("Pop"), or "" for a number outside Fx / Music.
  static std::string_view FxName(Fx id);
  static std::string_view MusicName(Music id);

  // One request to play an effect, as the service received it.
  struct PlayCall {
    Fx id = Fx::None;
    engine::Vector3 position;
    float volume = 1.0f;
    bool looping = false;
    float delay = 0.0f;
    std::int32_t trackNumber = -1;
    std::int32_t limitTimer = 0;
  };

  // --- fixed settings and state the Parts name ---
  static inline int cameraXOffset = 0;
  static inline int cameraZOffset = -200;
  static inline float randomAmbientTime = 30.0f;  // declared for content; nothing reads it
  static inline bool audioSettingsDirty = false;
  static constexpr const char* kSoundVolumeKey = "Sound Volume";
  static constexpr const char* kMusicVolumeKey = "Music Volume";
  static constexpr const char* kSoundMutedKey = "Sound Muted";
  static constexpr const char* kMusicMutedKey = "Music Muted";
  static inline int fxLimit = 50;
  static inline float globalMusicModifier = 0.4f;
  static inline int currentInGameTrackIndex = 0;
  static bool RandomAmbientIsPlaying() { return randomAmbientIsPlaying_; }
  static void SetRandomAmbientIsPlaying(bool v) { randomAmbientIsPlaying_ = v; }

  // Where the sound lists come from: asked on every lookup; null or answering null gives no clip.
  using SoundListSource = std::function<const AudioDataList*()>;
  static void SetSoundListSource(SoundListSource source);

  // --- lifecycle ---
  // Once: the slots, the music slot and the limiter manager; applies the saved mute flags.
  static void Init();
  static bool IsInitialised() { return isInitialised_; }
  // Removes every slot, stops and forgets the music source, destroys the slot container.
  static void DestroyAudio();

  // --- effects ---
  // The new audio id, or 0 when nothing could start (not initialised, muted, no clip). A
  // trackNumber at or beyond the effect's clip count plays nothing and logs a warning.
  static std::uint32_t Play(Fx id, engine::Vector3 position, float volume, bool looping, float delay,
                            std::int32_t trackNumber, std::int32_t limitTimer);
  // Plays the definition's effect with its options; nothing for a missing definition.
  static void PlayFromAudioDef(const AudioDefData* definition, engine::Vector3 position);
  // HitLead for SHARP, HitPurple for MAGIC, at the origin, volume 1, limiter 2; nothing otherwise.
  static void PlayImmuneSound(DamageType damageType);
  // A clip of the effect: trackNumber < 0 picks one at random; none for None, no data, no clips
  // or a trackNumber past the last clip (warned).
  static std::shared_ptr<engine::AudioClip> GetFxClip(Fx id, std::int32_t trackNumber);
  // Starts the clip on the first free slot; dropped silently when all are busy.
  static void PlaySound(const std::shared_ptr<engine::AudioClip>& clip, std::uint32_t audioID, engine::Vector3 position,
                        float volume, bool looping, float delay);
  static void ProcessAndPlayAudioObject(engine::AudioSource& source, AudioObject& slot,
                                        const std::shared_ptr<engine::AudioClip>& clip, engine::Vector3 position,
                                        std::uint32_t audioID, float volume, bool looping, float delay);
  static void StopSound(std::uint32_t audioID);
  static void StopSoundLoop(std::uint32_t audioID);
  static void StopSounds();
  static void MuteAllSounds(bool mute);
  static void MuteSound(bool mute);
  static void SetSoundVolume(float vol);

  // --- music (the one music source; SoundMusic.cpp) ---
  // Starts the track when no music plays (a track without clips warns "Could not get music track
  // of type: <name>" and the source starts empty); queues it behind a running fade; otherwise does
  // nothing: a new track never cuts into a playing one.
  static void PlayMusic(Music track, bool looping);
  static void StopMusic();
  // Ends the playlist wait, then fades the music out over one second of game time.
  static void FadeMusic();
  // Plays the playlist track at currentInGameTrackIndex once, then runs the playlist. An empty
  // playlist logs an error and plays nothing.
  static void PlayMusicFromPlaylist();
  // One playlist cycle: waits until about one second before the current track ends (its length
  // in whole milliseconds less 1001, never below 0), moves on, fades, queues the next track and
  // starts the next cycle. Returns at once; a newer cycle or FadeMusic ends the wait.
  static void ProcessPlayList();
  // A clip of the track; trackNumber < 0 picks one at random.
  static std::shared_ptr<engine::AudioClip> GetMusicClip(Music track, std::int32_t trackNumber);
  // MusicVolume = vol, and the music source follows at vol * globalMusicModifier.
  static void SetMusicVolume(float vol);
  static void MuteMusic(bool mute);
  // The music source's mute for an advertisement; never unmutes music the player muted.
  static void MuteMusicDuringAd(bool mute);
  static MusicFader* musicFader();
  // The playlist position moves on, back to 0 after the last track.
  static void MoveToNextPlaylistTrack();
  // True while a playlist wait runs.
  static bool IsPlaylistWaiting();

  // --- settings (cached from the preferences on first read) ---
  static float SoundVolume();
  static void SetSoundVolumeSetting(float v);
  static float MusicVolume();
  static void SetMusicVolumeSetting(float v);
  static bool SoundMuted();
  static void SetSoundMuted(bool v);
  static bool MusicMuted();
  static void SetMusicMuted(bool v);
  // Writes the four preferences and saves once, only when a setting changed.
  static void SaveAudioPrefs();

  // --- limiter ---
  static void UpdateAudioLimiter();
  static void ClearAudioLimiters();
  static AudioLimiterManager* audioLimiterManager();

  // --- slots (tests, tools) ---
  static const std::vector<AudioObject>& soundFXObjects();
  static engine::AudioSource* musicSource();
  static engine::GameObject* audioSlotContainer();
  static std::uint32_t audioIDs() { return audioIDs_; }

  // Sees every Play request (also those made through the other two); empty to stop. Main thread.
  using Recorder = std::function<void(const PlayCall&)>;
  static void SetRecorder(Recorder recorder);

  // Back to the state of a fresh run: not initialised, no slots (their objects are left to the
  // scene reset), empty settings cache, no sound lists. The recorder is kept.
  static void ResetForTests();

 private:
  // The music state beside the effects: made with the music slot, dropped by ResetForTests.
  static void InitMusic(engine::AudioSource* source);
  static void ResetMusic();
  // The root view's sound lists now, or none.
  static const AudioDataList* Lists();

  static inline bool isInitialised_ = false;
  static inline bool randomAmbientIsPlaying_ = false;
  static inline std::uint32_t audioIDs_ = 0;
  static inline std::optional<float> _soundVolume;
  static inline std::optional<float> _musicVolume;
  static inline std::optional<bool> _soundMuted;
  static inline std::optional<bool> _musicMuted;
};

// Records every Play request while it lives (tests).
class ScopedSoundRecorder {
 public:
  ScopedSoundRecorder();
  ~ScopedSoundRecorder();
  ScopedSoundRecorder(const ScopedSoundRecorder&) = delete;
  ScopedSoundRecorder& operator=(const ScopedSoundRecorder&) = delete;

  const std::vector<Sound::PlayCall>& Calls() const { return calls_; }
  std::size_t Count(Sound::Fx id) const;
  void Clear() { calls_.clear(); }

 private:
  std::vector<Sound::PlayCall> calls_;
};

}  // namespace Quorbit
