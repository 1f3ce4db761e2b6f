/*
 * Drives the static Sound service through its public calls and checks two separate results: the
 * audio id a play returns and the state of the slot that carries the sound. Effects are registered
 * through AddEffect first, then Sound::Init builds the slots, then plays are made; a play before
 * Init returns 0. Slots, id counter, limiter and cached settings are static state shared by all
 * calls in a test, so expected ids and slot counts depend on the plays made before them. Settings
 * go to an in-memory preference store, and the tests of immune sounds and definitions record the
 * play calls instead of using slots.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/SceneManager.h"
#include "src/presentation/AudioDefData.h"
#include "tests/presentation/sound/SoundFixture.h"

namespace sound_test {
namespace {

using Quorbit::ScopedSoundRecorder;

// An id says that a play was accepted for counting, not that it is audible. A play the limiter
// refuses still uses up a number, while a play with nothing to play returns 0 and leaves the
// counter alone.
TEST_F(SoundTest, AudioIdsStartAtOneAfterInitAndCountLimitedPlaysToo) {
  AddEffect(Fx::Pop);
  EXPECT_EQ(PlayAt(Fx::Pop), 0u);  // before Init
  Sound::Init();
  EXPECT_EQ(PlayAt(Fx::Pop), 1u);
  EXPECT_EQ(PlayAt(Fx::Pop), 2u);
  // From here the limiter is on, so a limit timer of 2 on the next two plays lets the first
  // through and refuses the second.
  Sound::UpdateAudioLimiter();
  EXPECT_EQ(PlayAt(Fx::Pop, engine::Vector3::zero(), 1.0f, 2), 3u);
  EXPECT_EQ(PlayAt(Fx::Pop, engine::Vector3::zero(), 1.0f, 2), 4u);  // refused, still an id
  // Ids 1, 2 and 3 hold slots; 4 was refused.
  EXPECT_EQ(PlayingSlots(), 3);
  // No clip, None and an id without data give 0 and take no id.
  EXPECT_EQ(PlayAt(Fx::None), 0u);
  // HitLead was not registered with AddEffect here. The next play getting 5 shows that neither 0
  // result moved the counter.
  EXPECT_EQ(PlayAt(Fx::HitLead), 0u);
  EXPECT_EQ(PlayAt(Fx::Pop), 5u);
}

TEST_F(SoundTest, InitBuildsFiftySlotsAndTheMusicSlotOnce) {
  Sound::Init();
  // A repeated Init must leave the first set in place; building again would give 100 slots or a
  // second music source.
  Sound::Init();
  ASSERT_EQ(Sound::soundFXObjects().size(), 50u);
  EXPECT_EQ(Sound::soundFXObjects().front().soundPositionObject->name(), "Sound Slot 1");
  EXPECT_EQ(Sound::soundFXObjects().back().soundPositionObject->name(), "Sound Slot 50");
  ASSERT_NE(Sound::musicSource(), nullptr);
  EXPECT_EQ(Sound::musicSource()->gameObject()->name(), "Music Slot");
  EXPECT_EQ(Sound::musicSource()->transform()->parent(), Sound::audioSlotContainer()->transform());
  // Objects in this scene outlive scene loads. The slots rely on their container being there, see
  // SlotsSurviveASingleModeSceneLoad.
  EXPECT_EQ(Sound::audioSlotContainer()->scene().name(), "DontDestroyOnLoad");
}

// With a limit timer of 2 the effect is refused after 0, 1 and 2 further updates and accepted
// after 3, so the block lasts one update longer than the number passed in.
TEST_F(SoundTest, LimiterRefusesAnEffectForLimitTimerPlusOneUpdates) {
  AddEffect(Fx::Pop);
  Sound::Init();
  Sound::UpdateAudioLimiter();  // the play screen switches it on
  PlayAt(Fx::Pop, engine::Vector3::zero(), 1.0f, 2);
  ASSERT_EQ(PlayingSlots(), 1);
  for (int update = 1; update <= 3; ++update) {
    // The play comes before the update in each round, so the third round still tests the state
    // after two updates.
    PlayAt(Fx::Pop, engine::Vector3::zero(), 1.0f, 2);
    EXPECT_EQ(PlayingSlots(), 1) << "before update " << update;
    Sound::UpdateAudioLimiter();
  }
  PlayAt(Fx::Pop, engine::Vector3::zero(), 1.0f, 2);
  EXPECT_EQ(PlayingSlots(), 2);

  // Cleared, the limiter is off again and every play starts.
  Sound::ClearAudioLimiters();
  EXPECT_FALSE(Sound::audioLimiterManager()->LimiterIsOn());
  EXPECT_TRUE(Sound::audioLimiterManager()->audioLimiters.empty());
  PlayAt(Fx::Pop, engine::Vector3::zero(), 1.0f, 2);
  PlayAt(Fx::Pop, engine::Vector3::zero(), 1.0f, 2);
  // Clearing the limiter does not stop sounds: the two already playing stay, and both new plays
  // start, 2 + 2 = 4.
  EXPECT_EQ(PlayingSlots(), 4);
}

// UpdateAudioLimiter is not called here, so nothing holds back repeated plays of one effect and
// the slot count of 50 is the one bound.
TEST_F(SoundTest, WithTheLimiterOffOneEffectFillsEveryFreeSlotAndTheRestAreDropped) {
  AddEffect(Fx::Pop);
  Sound::Init();
  for (std::uint32_t i = 1; i <= 50; ++i) ASSERT_EQ(PlayAt(Fx::Pop), i);
  EXPECT_EQ(PlayingSlots(), 50);
  EXPECT_EQ(PlayAt(Fx::Pop), 51u);  // dropped, still an id
  EXPECT_EQ(SlotOf(51), nullptr);
  Sound::StopSound(51);  // finds no slot
  EXPECT_EQ(PlayingSlots(), 50);
  // Stopping goes by the id from Play, and the freed slot is open to the next play at once.
  Sound::StopSound(7);
  EXPECT_EQ(PlayingSlots(), 49);
  EXPECT_EQ(PlayAt(Fx::Pop), 52u);  // takes the freed slot
  EXPECT_NE(SlotOf(52), nullptr);
  Sound::StopSounds();
  EXPECT_EQ(PlayingSlots(), 0);
}

TEST_F(SoundTest, PositionedEffectsPlayInThreeDimensionsShiftedByTheCamera) {
  AddEffect(Fx::Pop);
  Sound::Init();
  // A play without a position stays flat, with a spatial blend of 0.
  const auto* flat = SlotOf(PlayAt(Fx::Pop));
  ASSERT_NE(flat, nullptr);
  EXPECT_EQ(flat->audioSource->spatialBlend(), 0.0f);

  const auto* placed = SlotOf(PlayAt(Fx::Pop, engine::Vector3(100, 200, 0)));
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->audioSource->spatialBlend(), 1.0f);
  EXPECT_EQ(placed->audioSource->rolloffMode(), engine::AudioRolloffMode::Linear);
  EXPECT_EQ(placed->audioSource->minDistance(), 160.0f);
  EXPECT_EQ(placed->audioSource->maxDistance(), 225.0f);
  EXPECT_EQ(placed->audioSource->dopplerLevel(), 0.0f);
  // The camera shift touches z alone: (100, 200, 0) becomes (100, 200, -200).
  EXPECT_EQ(placed->GetPosition(), engine::Vector3(100, 200, -200));
}

TEST_F(SoundTest, LoopingDelayedEffectsAndStopSoundLoop) {
  AddEffect(Fx::Pop);
  Sound::Init();
  const std::uint32_t id = Sound::Play(Fx::Pop, engine::Vector3::zero(), 0.5f, true, 0.25f, -1, 0);
  const auto* slot = SlotOf(id);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->delay, 0.25f);
  EXPECT_TRUE(slot->audioSource->loop());
  EXPECT_TRUE(slot->audioSource->isPlaying());  // waiting out its delay counts as playing
  EXPECT_FLOAT_EQ(slot->audioSource->volume(), 0.5f);
  // Ending the loop lets the current pass run out instead of cutting the sound off, which is why
  // the slot still needs updates before it stops.
  Sound::StopSoundLoop(id);
  EXPECT_FALSE(slot->audioSource->loop());
  // The two steps add up to 1.5 s, of which 0.25 s is the delay, leaving 1.25 s for the clip to
  // run to its end.
  engine::Audio::Update(0.5f);
  engine::Audio::Update(1.0f);
  EXPECT_FALSE(slot->audioSource->isPlaying());  // ended with its clip
}

TEST_F(SoundTest, MutedServicePlaysNothingUntilUnmuted) {
  AddEffect(Fx::Pop);
  Sound::Init();
  PlayAt(Fx::Pop);
  Sound::MuteSound(true);
  EXPECT_TRUE(Sound::SoundMuted());
  EXPECT_TRUE(Sound::soundFXObjects().front().audioSource->mute());
  // A muted play returns 0 and takes no id, so the first play after unmuting gets 2, next after
  // the 1 given before the mute.
  EXPECT_EQ(PlayAt(Fx::Pop), 0u);
  Sound::MuteSound(false);
  EXPECT_FALSE(Sound::soundFXObjects().front().audioSource->mute());
  EXPECT_EQ(PlayAt(Fx::Pop), 2u);
}

TEST_F(SoundTest, SavedMutesApplyAtInit) {
  // The flags must be in the store before anything reads the settings, because a value once read
  // is cached.
  prefs->SetInt("Sound Muted", 1);
  prefs->SetInt("Music Muted", 1);
  AddEffect(Fx::Pop);
  Sound::Init();
  EXPECT_TRUE(Sound::musicSource()->mute());
  EXPECT_EQ(PlayAt(Fx::Pop), 0u);
  // Applying stored settings is not a change, so there is nothing to write back.
  EXPECT_FALSE(Sound::audioSettingsDirty);
}

// Each slot's volume is its own start volume times the setting, worked out afresh each time: 0.8 *
// 0.5 = 0.4, and setting 0.5 a second time must not give 0.2.
TEST_F(SoundTest, SoundVolumeScalesEachSlotsStartVolumeWithoutCompounding) {
  AddEffect(Fx::Pop);
  Sound::SetSoundVolume(0.5f);  // before Init: nothing
  EXPECT_EQ(Sound::SoundVolume(), 1.0f);
  Sound::Init();
  const auto* full = SlotOf(Sound::Play(Fx::Pop, engine::Vector3::zero(), 1.0f, true, 0.0f, -1, 0));
  const auto* soft = SlotOf(Sound::Play(Fx::Pop, engine::Vector3::zero(), 0.8f, true, 0.0f, -1, 0));
  Sound::SetSoundVolume(0.5f);
  Sound::SetSoundVolume(0.5f);
  EXPECT_FLOAT_EQ(full->audioSource->volume(), 0.5f);
  EXPECT_FLOAT_EQ(soft->audioSource->volume(), 0.4f);
  Sound::MuteSound(false);  // re-applies the same level
  EXPECT_FLOAT_EQ(full->audioSource->volume(), 0.5f);
  // Later effects start at the setting times their own volume.
  EXPECT_FLOAT_EQ(SlotOf(Sound::Play(Fx::Pop, engine::Vector3::zero(), 0.6f, false, 0.0f, -1, 0))->audioSource->volume(),
                  0.3f);
}

// Settings can be read without Init; the first read fetches and caches them. A mute flag counts as
// set when it is exactly 1, so 2 and -1 both read as unmuted.
TEST_F(SoundTest, SettingsReadTheirPreferencesOnceWithDefaults) {
  struct Case {
    const char* name;
    std::function<void(engine::MemoryPreferences&)> stored;
    float soundVolume, musicVolume;
    bool soundMuted, musicMuted;
  };
  const Case cases[] = {
      {"fresh install", [](engine::MemoryPreferences&) {}, 1.0f, 1.0f, false, false},
      {"stored values",
       [](engine::MemoryPreferences& p) {
         p.SetFloat("Sound Volume", 0.25f);
         p.SetFloat("Music Volume", 0.75f);
         p.SetInt("Sound Muted", 1);
         p.SetInt("Music Muted", 0);
       },
       0.25f, 0.75f, true, false},
      {"a mute flag other than 1", [](engine::MemoryPreferences& p) { p.SetInt("Sound Muted", 2); p.SetInt("Music Muted", -1); },
       1.0f, 1.0f, false, false},
  };
  for (const Case& c : cases) {
    // Drops the values cached by the previous row, which would otherwise hide this row's store.
    Sound::ResetForTests();
    prefs = engine::PlayerPrefs::UseMemory();
    c.stored(*prefs);
    EXPECT_EQ(Sound::SoundVolume(), c.soundVolume) << c.name;
    EXPECT_EQ(Sound::MusicVolume(), c.musicVolume) << c.name;
    EXPECT_EQ(Sound::SoundMuted(), c.soundMuted) << c.name;
    EXPECT_EQ(Sound::MusicMuted(), c.musicMuted) << c.name;
    prefs->SetFloat("Sound Volume", 0.5f);  // cached: not read again
    EXPECT_EQ(Sound::SoundVolume(), c.soundVolume) << c.name;
  }
}

TEST_F(SoundTest, OnlyChangedSettingsAreSavedAndThenOnce) {
  // Both values equal the defaults, so neither call marks the settings as changed, and the save
  // below writes no key.
  Sound::SetSoundVolumeSetting(1.0f);
  Sound::SetSoundMuted(false);
  EXPECT_FALSE(Sound::audioSettingsDirty);
  Sound::SaveAudioPrefs();
  EXPECT_EQ(prefs->saveCount(), 0u);
  EXPECT_FALSE(prefs->HasKey("Sound Volume"));

  Sound::SetMusicVolumeSetting(0.3f);
  Sound::SetSoundMuted(true);
  EXPECT_TRUE(Sound::audioSettingsDirty);
  EXPECT_FALSE(prefs->HasKey("Music Volume"));  // writing never touches the store
  Sound::SaveAudioPrefs();
  EXPECT_FALSE(Sound::audioSettingsDirty);
  EXPECT_EQ(prefs->saveCount(), 1u);
  // One changed setting is enough for all four to be written, the untouched ones included. The
  // fallback of -1 tells a missing key from a stored 0 or 1.
  EXPECT_EQ(prefs->GetFloat("Sound Volume", -1.0f), 1.0f);
  EXPECT_EQ(prefs->GetFloat("Music Volume", -1.0f), 0.3f);
  EXPECT_EQ(prefs->GetInt("Sound Muted", -1), 1);
  EXPECT_EQ(prefs->GetInt("Music Muted", -1), 0);
  Sound::SaveAudioPrefs();
  EXPECT_EQ(prefs->saveCount(), 1u);
}

TEST_F(SoundTest, ImmuneSoundsAndSoundDefinitions) {
  // The recorder takes the play calls, so neither Init nor a registered effect is needed.
  ScopedSoundRecorder recorder;
  Sound::PlayImmuneSound(Quorbit::DamageType::COLD);
  EXPECT_TRUE(recorder.Calls().empty());
  Sound::PlayImmuneSound(Quorbit::DamageType::SHARP);
  ASSERT_EQ(recorder.Calls().size(), 1u);
  EXPECT_EQ(recorder.Calls()[0].id, Fx::HitLead);
  EXPECT_EQ(recorder.Calls()[0].limitTimer, 2);
  EXPECT_EQ(recorder.Calls()[0].position, engine::Vector3::zero());

  recorder.Clear();
  // Just the sound id is set, so the expectations below pin the default values of a definition.
  // The null definition adds no call, which keeps the count at 1.
  Quorbit::AudioDefData fresh;
  fresh.soundId = Fx::Pop;
  Sound::PlayFromAudioDef(&fresh, engine::Vector3(1, 2, 3));
  Sound::PlayFromAudioDef(nullptr, engine::Vector3::zero());
  ASSERT_EQ(recorder.Calls().size(), 1u);
  const auto& call = recorder.Calls()[0];
  EXPECT_EQ(call.volume, 1.0f);
  EXPECT_EQ(call.trackNumber, -1);
  EXPECT_FALSE(call.looping);
  EXPECT_EQ(call.delay, 0.0f);
  EXPECT_EQ(call.limitTimer, 0);
}

TEST_F(SoundTest, TrackNumbersPickAClipAndOneTooFarPlaysNothingWithAWarning) {
  AddEffect(Fx::Pop, 3);
  Sound::Init();
  // Tracks count from 0: three clips are tracks 0 to 2, and 3 is the first one out of range.
  EXPECT_EQ(SlotOf(PlayAt(Fx::Pop, engine::Vector3::zero(), 1.0f, 0, 2))->GetAudioClip()->name(), "Pop2");
  EXPECT_EQ(PlayAt(Fx::Pop, engine::Vector3::zero(), 1.0f, 0, 3), 0u);
  ASSERT_FALSE(log.entries().empty());
  EXPECT_NE(log.entries().back().message.find("Pop has no track 3"), std::string::npos) << log.entries().back().message;
  // The last entry for an id wins.
  AddEffect(Fx::Pop, 1)->audioClips[0] = engine::AudioClip::Create("Override", 100, 1, 8000);
  // Track -1 names no clip, but the overriding entry has one clip, so the result is fixed.
  EXPECT_EQ(Sound::GetFxClip(Fx::Pop, -1)->name(), "Override");
}

TEST_F(SoundTest, SlotsSurviveASingleModeSceneLoad) {
  AddEffect(Fx::Pop);
  Sound::Init();
  engine::SceneManager::LoadSceneFromFile(std::string(QUORBIT_FIXTURES_DIR) + "/scenes/Menu.scene.json");
  EXPECT_EQ(Sound::soundFXObjects().size(), 50u);
  // A slot destroyed by the load would show up here, when the play has to use one.
  EXPECT_NE(SlotOf(PlayAt(Fx::Pop)), nullptr);
  EXPECT_EQ(PlayingSlots(), 1);
}

TEST_F(SoundTest, DestroyAudioRemovesSlotsMusicAndContainer) {
  AddEffect(Fx::Pop);
  Sound::Init();
  PlayAt(Fx::Pop);
  Sound::DestroyAudio();
  EXPECT_TRUE(Sound::soundFXObjects().empty());
  EXPECT_EQ(Sound::musicSource(), nullptr);
  EXPECT_EQ(Sound::audioSlotContainer(), nullptr);
  // Unlike a play before Init, this one still gets an id: the counter goes on after the slots are
  // gone.
  EXPECT_EQ(PlayAt(Fx::Pop), 2u);  // no slot: dropped
}

}  // namespace
}  // namespace sound_test
