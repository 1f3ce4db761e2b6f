// The sound service's settings, their stored preferences, the limiter's update and the id names.
#include <array>
#include <string_view>

#include "engine/prefs/PlayerPrefs.h"
#include "src/presentation/Sound.h"
#include "src/presentation/sound/AudioLimiter.h"

namespace Quorbit {

namespace {

// The order must follow the values of Fx, because FxName uses the id as the index: id 2 gives
// "Pop". The length is fixed by kFxCount, so a surplus name fails to compile, while a missing one
// leaves an empty text at the end without any error.
constexpr std::array<std::string_view, Sound::kFxCount> kFxNames = {
    "None",
    "Click01",
    "Pop",
    "Release",
    "ReleaseKurvo",
    "AttackThrow",
    "AttackGun",
    "AttackCannon",
    "AttackBow",
    "AttackBoomerang",
    "AttackFire",
    "AttackLaser",
    "AttackIce",
    "AttackSword",
    "ProjectileGlue",
    "ProjectileExplosion",
    "AttackMagicBolt",
    "AwardHero01",
    "AwardHero02",
    "AttackLightning",
    "MergeHeroes",
    "CollectPombletonium",
    "UnlockRedereRtone",
    "PlaceBuilding",
    "Confirm",
    "InteractDefault",
    "CollectResource",
    "Jackpot",
    "ProjectileMaelstrom",
    "ProjectilePhoenix",
    "Plane",
    "LightningStorm",
    "AntiRedereRequence",
    "ProjectileExplosionLarge",
    "DodezidodidStorm",
    "VictoryTransition",
    "SmallPopup",
    "Defeat",
    "Victory",
    "VirezeExit",
    "AttackMortar",
    "Select",
    "GenericTransition",
    "PopShield",
    "HitLead",
    "HitPurple",
    "HitCeramic",
    "PopCeramic",
    "HitDoze",
    "HitBrick",
    "DestroyBrick",
    "HitSteel",
    "HitRubber",
    "DestroyRubber",
    "ThrowMolotov",
    "ExplodeMolotov",
    "ReleaseNuvessa",
    "MergeReady",
    "InteractFoliage",
    "InteractWater",
    "InteractDoggoHowl",
    "InteractWoodBuilding",
    "InteractStoneBuilding",
    "InteractCartDrinks",
    "InteractCartGoodies",
    "InteractFox",
    "InteractTruck",
    "InteractForklift",
    "InteractMetalBuilding",
    "AttackRocket",
    "InteractDJ",
    "InteractBananaCostume",
    "InteractDoggoBork",
    "InteractUmbrella",
    "InteractDig",
    "InteractDrink",
    "InteractBusker",
    "InteractCruiseShip",
    "InteractSwim",
    "InteractDive",
    "InteractSplash",
    "InteractWaves",
    "InteractDolphin",
    "InteractChestOpen",
    "InteractChestClose",
    "InteractCoins",
    "InteractMetalHit",
    "InteractPirateShip",
    "InteractPirate",
    "InteractGhost",
    "InteractRubber",
    "InteractSub",
    "InteractUnderwaterStone",
    "InteractUnderwaterStoneImpact",
    "InteractUnderwaterSwim",
    "InteractUnderwaterSwipe",
    "InteractWoodImpact",
    "EarthRumble"};

// MusicName indexes this by the id's value, so 2 gives "InGame01". The length is tied to
// kMusicCount in the same way as above.
constexpr std::array<std::string_view, Sound::kMusicCount> kMusicNames = {"None",     "MainMenu", "InGame01",
                                                                          "InGame02", "InGame03", "InGame04"};

// Fills the cache on the first call and answers from it afterwards, so a preference changed
// directly in PlayerPrefs later goes unnoticed while the cache holds a value. Without a stored key
// the volume is 1.0, and that default is cached too.
float ReadVolume(std::optional<float>& cache, const char* key) {
  if (!cache) cache = engine::PlayerPrefs::HasKey(key) ? engine::PlayerPrefs::GetFloat(key, 1.0f) : 1.0f;
  return *cache;
}

// Caches like ReadVolume. A stored 0, a stored 2 and an absent key all give false.
bool ReadMuted(std::optional<bool>& cache, const char* key) {
  // Only a stored 1 means muted; any other value (or none) does not.
  if (!cache) cache = engine::PlayerPrefs::HasKey(key) && engine::PlayerPrefs::GetInt(key, 0) == 1;
  return *cache;
}

// The caller passes the value in force, read through the matching getter, so the comparison also
// works when nothing was cached before. With 0.5 in force, setting 0.5 leaves the dirty flag
// alone, while 0.4 changes the cache and sets it. The preference itself is written by
// SaveAudioPrefs.
template <typename T>
void Write(std::optional<T>& cache, T current, T value) {
  if (value == current) return;
  cache = value;
  Sound::audioSettingsDirty = true;
}

}  // namespace

std::string_view Sound::FxName(Fx id) {
  const auto i = static_cast<std::int32_t>(id);
  // Both bounds are checked because an enum can be cast from an arbitrary integer; a value outside
  // the table gives an empty view instead of a read past its end.
  return i >= 0 && i < kFxCount ? kFxNames[static_cast<std::size_t>(i)] : std::string_view();
}

std::string_view Sound::MusicName(Music id) {
  const auto i = static_cast<std::int32_t>(id);
  return i >= 0 && i < kMusicCount ? kMusicNames[static_cast<std::size_t>(i)] : std::string_view();
}

float Sound::SoundVolume() { return ReadVolume(_soundVolume, kSoundVolumeKey); }
void Sound::SetSoundVolumeSetting(float v) { Write(_soundVolume, SoundVolume(), v); }
float Sound::MusicVolume() { return ReadVolume(_musicVolume, kMusicVolumeKey); }
void Sound::SetMusicVolumeSetting(float v) { Write(_musicVolume, MusicVolume(), v); }
bool Sound::SoundMuted() { return ReadMuted(_soundMuted, kSoundMutedKey); }
void Sound::SetSoundMuted(bool v) { Write(_soundMuted, SoundMuted(), v); }
bool Sound::MusicMuted() { return ReadMuted(_musicMuted, kMusicMutedKey); }
void Sound::SetMusicMuted(bool v) { Write(_musicMuted, MusicMuted(), v); }

// Writes all four settings whichever one changed. The getters first fill a cache that is still
// empty, so an untouched setting is stored with the value in force.
void Sound::SaveAudioPrefs() {
  if (!audioSettingsDirty) return;
  audioSettingsDirty = false;
  engine::PlayerPrefs::SetFloat(kSoundVolumeKey, SoundVolume());
  engine::PlayerPrefs::SetFloat(kMusicVolumeKey, MusicVolume());
  engine::PlayerPrefs::SetInt(kSoundMutedKey, SoundMuted() ? 1 : 0);
  engine::PlayerPrefs::SetInt(kMusicMutedKey, MusicMuted() ? 1 : 0);
  engine::PlayerPrefs::Save();
}

// Counts calls, not time. With lastPlayedCounter at 2, two calls take it to 1 and 0, and the third
// refills it and allows the sound again, so a count of n blocks for n + 1 calls.
void AudioLimiterManager::Update() {
  for (auto& [id, limiter] : audioLimiters) {
    if (limiter.canPlaySound) continue;
    if (limiter.lastPlayedCounter < 1) {
      limiter.lastPlayedCounter = limiter.lastPlayedCounterReset;
      limiter.canPlaySound = true;
    } else {
      --limiter.lastPlayedCounter;
    }
  }
}

}  // namespace Quorbit
