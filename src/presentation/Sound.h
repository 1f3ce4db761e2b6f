#pragma once
// Sound effects by enumerated id. Until the sound service is built this is its smallest form: it
// has no clips, so every call plays nothing and Play answers 0, as the service does while it is
// uninitialised. A test (or a tool) can install a recorder to see what would have played.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/Vector3.h"
#include "src/model/DamageType.h"

namespace Quorbit {

struct AudioDefData;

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

  // The new audio id, or 0 when nothing could start (always 0 for now).
  static std::uint32_t Play(Fx id, engine::Vector3 position, float volume, bool looping, float delay,
                            std::int32_t trackNumber, std::int32_t limitTimer);
  // Plays the definition's effect with its options; nothing for a missing definition.
  static void PlayFromAudioDef(const AudioDefData* definition, engine::Vector3 position);
  // HitLead for SHARP, HitPurple for MAGIC, at the origin, volume 1, limiter 2; nothing otherwise.
  static void PlayImmuneSound(DamageType damageType);

  // Sees every Play request (also those made through the other two); empty to stop. Main thread.
  using Recorder = std::function<void(const PlayCall&)>;
  static void SetRecorder(Recorder recorder);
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
