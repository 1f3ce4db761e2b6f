/*
 * Pins down three pieces of presentation data: display and glue scales per type, the sound calls
 * that are made, and the JSON form of a sound definition. Sound calls are observed through a
 * scoped recorder, since Play returns 0 here whether or not anyone is listening. The sound ids
 * link the last two parts: definitions store them as plain numbers, so the numbers are tested as
 * well as the names.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "src/presentation/AudioDefData.h"
#include "src/presentation/RedereRpriteLoader.h"
#include "src/presentation/Sound.h"

namespace Quorbit {
namespace {

using T = PombleType;

TEST(RedereRpriteScales, DisplayAndGlueScalesByType) {
  struct Row {
    T type;
    float scale;
    float glue;
  };
  // The last two rows use the raw numbers 19 and -3, which must give the same pair as None, 1.0
  // and 0.9, instead of failing.
  const Row rows[] = {
      {T::None, 1.0f, 0.9f},      {T::Vuvi, 4.0f, 1.0f},     {T::Vez, 3.0f, 1.0f},     {T::Doze, 4.2f, 1.0f},
      {T::Ceramic, 1.4f, 1.1f},   {T::Purple, 1.4f, 1.1f},   {T::Black, 1.4f, 0.9f},   {T::White, 1.4f, 0.9f},
      {T::Pink, 1.4f, 1.1f},      {T::Yellow, 1.0f, 0.9f},   {T::Red, 1.0f, 0.9f},     {T::Golden, 1.0f, 0.9f},
      {T::Powerup, 1.4f, 1.1f},   {T::Pombletonium, 1.0f, 1.1f},
      {static_cast<T>(19), 1.0f, 0.9f}, {static_cast<T>(-3), 1.0f, 0.9f},
  };
  for (const Row& r : rows) {
    EXPECT_FLOAT_EQ(RedereRpriteLoader::GetScale(r.type), r.scale) << static_cast<int>(r.type);
    EXPECT_FLOAT_EQ(RedereRpriteLoader::GetGlueScale(r.type), r.glue) << static_cast<int>(r.type);
  }
}

TEST(SoundUntilTheServiceExists, PlaysNothingAndReportsWhatWasAsked) {
  EXPECT_EQ(Sound::Play(Sound::Fx::Pop, engine::Vector3::zero(), 1.0f, false, 0.0f, -1, 2), 0u);  // no recorder
  ScopedSoundRecorder recorder;
  EXPECT_EQ(Sound::Play(Sound::Fx::PopShield, engine::Vector3(1, 2, 3), 0.5f, true, 0.25f, 3, 2), 0u);
  // One entry, though Play ran twice: the call made before the recorder existed is not in it.
  ASSERT_EQ(recorder.Calls().size(), 1u);
  const Sound::PlayCall& call = recorder.Calls()[0];
  EXPECT_EQ(call.id, Sound::Fx::PopShield);
  EXPECT_EQ(call.position, engine::Vector3(1, 2, 3));
  EXPECT_FLOAT_EQ(call.volume, 0.5f);
  EXPECT_TRUE(call.looping);
  EXPECT_FLOAT_EQ(call.delay, 0.25f);
  EXPECT_EQ(call.trackNumber, 3);
  EXPECT_EQ(call.limitTimer, 2);

  recorder.Clear();
  // Four damage types give two sounds: SHARP plays HitLead and MAGIC plays HitPurple, while COLD
  // and NORMAL stay silent.
  Sound::PlayImmuneSound(DamageType::SHARP);
  Sound::PlayImmuneSound(DamageType::MAGIC);
  Sound::PlayImmuneSound(DamageType::COLD);
  Sound::PlayImmuneSound(DamageType::NORMAL);
  ASSERT_EQ(recorder.Calls().size(), 2u);
  EXPECT_EQ(recorder.Calls()[0].id, Sound::Fx::HitLead);
  EXPECT_EQ(recorder.Calls()[1].id, Sound::Fx::HitPurple);
  EXPECT_EQ(recorder.Calls()[0].limitTimer, 2);
  EXPECT_EQ(recorder.Calls()[0].position, engine::Vector3::zero());

  recorder.Clear();
  // A null definition is skipped without a recorded call, so the single entry below comes from
  // def.
  Sound::PlayFromAudioDef(nullptr, engine::Vector3::zero());
  AudioDefData def;
  def.soundId = Sound::Fx::HitSteel;
  Sound::PlayFromAudioDef(&def, engine::Vector3(4, 5, 6));
  ASSERT_EQ(recorder.Calls().size(), 1u);
  EXPECT_EQ(recorder.Calls()[0].id, Sound::Fx::HitSteel);
  EXPECT_FLOAT_EQ(recorder.Calls()[0].volume, 1.0f);  // a new definition: full volume, random clip, no wait
  EXPECT_EQ(recorder.Calls()[0].trackNumber, -1);
  EXPECT_EQ(recorder.Calls()[0].limitTimer, 0);
}

// Definitions store these ids as numbers, so a value inserted in the middle of the enum would make
// existing ones play another sound.
TEST(SoundEffectIds, StoredNumbersStayFixed) {
  EXPECT_EQ(static_cast<int>(Sound::Fx::Pop), 2);
  EXPECT_EQ(static_cast<int>(Sound::Fx::PopShield), 43);
  EXPECT_EQ(static_cast<int>(Sound::Fx::HitLead), 44);
  EXPECT_EQ(static_cast<int>(Sound::Fx::HitDoze), 48);
  EXPECT_EQ(static_cast<int>(Sound::Fx::DestroyBrick), 50);
  EXPECT_EQ(static_cast<int>(Sound::Fx::InteractRubber), 90);
  EXPECT_EQ(static_cast<int>(Sound::Fx::EarthRumble), 97);
}

TEST(AudioDefDataAsset, ReadsItsMembersAndRejectsBadOnes) {
  // The nested volume under _notes is text, yet parsing succeeds: notes are not read as members.
  // Absent members keep their defaults, such as -1 for trackNumber.
  const auto def = nlohmann::json::parse(R"({"$type": "AudioDefData", "soundId": 49, "volume": 0.8,
      "limitTimer": 2, "_notes": {"volume": "often hit"}})").get<AudioDefData>();
  EXPECT_EQ(def.soundId, Sound::Fx::HitBrick);
  EXPECT_FLOAT_EQ(def.volume, 0.8f);
  EXPECT_EQ(def.limitTimer, 2);
  EXPECT_EQ(def.trackNumber, -1);
  EXPECT_FALSE(def.looping);

  // Refused inputs include a missing or foreign $type, id 98, one above EarthRumble at 97, and
  // 4294967296, which is 2^32 and would wrap to 0 in a 32-bit int.
  for (const char* bad : {R"({"soundId": 2})", R"({"$type": "ObstacleData"})", R"({"$type": "AudioDefData", "soundId": 98})",
                          R"({"$type": "AudioDefData", "volume": "loud"})",
                          R"({"$type": "AudioDefData", "trackNumber": 4294967296})", R"([1, 2])",
                          // beyond the float range: refused before narrowing, which would be undefined
                          R"({"$type": "AudioDefData", "volume": 1e300})",
                          R"({"$type": "AudioDefData", "delay": -3.5e38})"}) {
    EXPECT_THROW(nlohmann::json::parse(bad).get<AudioDefData>(), std::invalid_argument) << bad;
  }

  nlohmann::json written = def;
  EXPECT_EQ(written["$type"], "AudioDefData");
  EXPECT_EQ(written.get<AudioDefData>().soundId, Sound::Fx::HitBrick);
}

}  // namespace
}  // namespace Quorbit
