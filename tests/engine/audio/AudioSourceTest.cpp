// Audio sources against the headless mixer: playing state, clip end, looping, delays, pause,
// settings reaching the mixer, and the lifecycle rules that stop a source.
#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <vector>

#include "AudioTestSupport.h"
#include "engine/audio/AudioListener.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneLoadException.h"
#include "engine/scene/SceneSerializer.h"

namespace engine::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

using AudioSourceTest = AudioTest;

TEST_F(AudioSourceTest, PlayingSourceAdvancesAndStopsByItselfAtTheClipEnd) {
  AudioSource* s = Source(Clip(1.0f));
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  Audio::Update(0.25f);
  Audio::Update(0.5f);
  EXPECT_TRUE(s->isPlaying());
  // The position is the sum of the updates so far, 0.25 + 0.5, at a pitch of 1.
  EXPECT_FLOAT_EQ(s->time(), 0.75f);
  Audio::Update(0.25f);  // exactly at the end
  EXPECT_FALSE(s->isPlaying());
  // A clip that has run out reports 0, not its length, and its voice is given back to the mixer.
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
  EXPECT_EQ(mixer->VoiceCount(), 0u);
}

// One run of a one-second clip: the settings, the frame times fed to the mixer in order, and the
// state expected after the last of them.
struct AdvanceCase {
  const char* name;
  float pitch;
  bool loop;
  std::vector<float> frames;
  bool playing;
  float time;
};

class AdvanceTest : public AudioTest, public ::testing::WithParamInterface<AdvanceCase> {};

TEST_P(AdvanceTest, TimeMovesByFrameTimesPitch) {
  const AdvanceCase& c = GetParam();
  AudioSource* s = Source(Clip(1.0f));
  s->SetPitch(c.pitch);
  s->SetLoop(c.loop);
  // A source playing backwards from 0 would have nothing left to play, so it is placed at the end
  // of the clip first.
  if (c.pitch < 0.0f) s->SetTime(1.0f);  // backwards from the end
  s->Play();
  for (float dt : c.frames) Audio::Update(dt);
  EXPECT_EQ(s->isPlaying(), c.playing);
  // A tolerance is needed because the position is built up from float products and sums.
  EXPECT_NEAR(s->time(), c.time, 1e-5);
}

// Position moves by frame time times pitch. Doubled speed over 1.25 s covers 2.5 s, which wraps
// twice and leaves 0.5. Backwards with looping goes from 1 through 0.5 to -0.25, which wraps to
// 0.75. Without looping, reaching either end stops the source and puts the time back to 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdvanceTest,
    ::testing::Values(AdvanceCase{"HalfSpeedIsMidway", 0.5f, false, {1.5f}, true, 0.75f},
                      AdvanceCase{"DoubleSpeedEndsEarly", 2.0f, false, {0.25f, 0.25f}, false, 0.0f},
                      AdvanceCase{"LoopWraps", 1.0f, true, {0.75f, 0.5f}, true, 0.25f},
                      AdvanceCase{"LoopWrapsSeveralTimesInOneFrame", 2.0f, true, {1.25f}, true, 0.5f},
                      AdvanceCase{"BackwardsEndsAtTheStart", -1.0f, false, {0.5f, 0.5f}, false, 0.0f},
                      AdvanceCase{"BackwardsLoopWrapsToTheEnd", -1.0f, true, {0.5f, 0.75f}, true, 0.75f},
                      AdvanceCase{"ZeroAndNegativeFramesDoNothing", 1.0f, false, {0.0f, -1.0f}, true, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioSourceTest, PlayDelayedCountsAsPlayingAndStartsAfterTheDelay) {
  AudioSource* s = Source(Clip(1.0f));
  s->PlayDelayed(0.5f);
  EXPECT_TRUE(s->isPlaying());  // a waiting source holds its slot
  Audio::Update(0.3f);
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
  Audio::Update(0.3f);  // 0.1 s of this frame already plays
  // The two frames add up to 0.6 s, and what exceeds the delay of 0.5 is played in the same frame.
  // Dropping the excess would make delayed sounds start late by up to a frame.
  EXPECT_NEAR(s->time(), 0.1f, 1e-6);
  // 0.1 played so far plus 0.9 reaches the end of the one-second clip.
  Audio::Update(0.9f);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_THAT(mixer->calls(), Contains(HasSubstr("delay=0.5")));
}

TEST_F(AudioSourceTest, PauseKeepsThePlaceAndPlayStartsOver) {
  AudioSource* s = Source(Clip(1.0f));
  s->Play();
  Audio::Update(0.25f);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  Audio::Update(0.5f);
  // Half a second passed while the source was paused, and none of it counts. After UnPause the
  // next 0.25 s leads from here to 0.5.
  EXPECT_FLOAT_EQ(s->time(), 0.25f);
  s->UnPause();
  Audio::Update(0.25f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0.5f);
  // Play on a source that is already playing restarts it from the beginning.
  s->Play();
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, TimeSetWhileStoppedIsWhereTheNextPlayStarts) {
  AudioSource* s = Source(Clip(1.0f));
  s->SetTime(5.0f);  // clamped to the clip
  EXPECT_FLOAT_EQ(s->time(), 1.0f);
  s->SetTime(0.5f);
  s->Play();
  // The stored time travels to the mixer as the start position of the new voice, so the first
  // update continues from 0.5 to 0.75.
  EXPECT_THAT(mixer->calls().back(), HasSubstr("start=0.5"));
  Audio::Update(0.25f);
  EXPECT_FLOAT_EQ(s->time(), 0.75f);
  s->SetTime(0.125f);  // seeks the playing voice
  EXPECT_FLOAT_EQ(s->time(), 0.125f);
}

TEST_F(AudioSourceTest, VolumeMuteAndPitchReachThePlayingVoice) {
  AudioSource* s = Source(Clip(2.0f, "Pop"));
  s->SetVolume(0.5f);
  s->SetMute(true);
  // Settings made before this call go out together in the Play entry. Those made afterwards reach
  // the running voice as separate calls, in the order they were made.
  s->Play();
  const VoiceId v = s->voice();
  s->SetVolume(0.25f);
  s->SetMute(false);
  s->SetPitch(2.0f);
  s->SetLoop(true);
  // The mixer assigns the voice number, so the expected text is built from it instead of assuming
  // a fixed value.
  const std::string id = std::to_string(v);
  EXPECT_THAT(mixer->Take(), ElementsAre("Play Pop volume=0.5 pitch=1 loop=0 mute=1 start=0 delay=0 -> " + id,
                                         "SetVolume " + id + " 0.25", "SetMute " + id + " 0",
                                         "SetPitch " + id + " 2", "SetLoop " + id + " 1"));
}

TEST_F(AudioSourceTest, SettingsAreClampedToTheirRanges) {
  AudioSource* s = Source(Clip(1.0f));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float in, volume, pitch;
  };
  // Volume is held to 0 to 1 and pitch to -3 to 3. NaN compares false with everything, so a plain
  // clamp could let it through. Here it has to end at the lower bound of each range, 0 and -3.
  for (const Case& c : {Case{1.5f, 1.0f, 1.5f}, Case{-1.0f, 0.0f, -1.0f}, Case{nan, 0.0f, -3.0f},
                        Case{9.0f, 1.0f, 3.0f}}) {
    s->SetVolume(c.in);
    s->SetPitch(c.in);
    EXPECT_EQ(s->volume(), c.volume) << c.in;
    EXPECT_EQ(s->pitch(), c.pitch) << c.in;
  }
}

TEST_F(AudioSourceTest, OneShotsOverlapFollowTheSourceVolumeAndCountAsPlaying) {
  // One-shots bring their own clip, so the source works without having one assigned.
  AudioSource* s = Source(nullptr);
  auto shot = Clip(0.5f, "Shot");
  s->SetVolume(0.5f);
  s->PlayOneShot(shot, 0.5f);
  s->PlayOneShot(shot, 2.0f);  // scale clamped to 1
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(mixer->VoiceCount(), 2u);
  // This empties the call list, so that what is read below comes from the volume change alone.
  mixer->Take();
  s->SetVolume(1.0f);
  // Each one-shot keeps its own scale and is multiplied by the new source volume: 1 × 0.5 and 1 ×
  // 1. Each running voice gets one call.
  auto calls = mixer->Take();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_THAT(calls[0], ::testing::EndsWith(" 0.5"));
  EXPECT_THAT(calls[1], ::testing::EndsWith(" 1"));
  // Both one-shots last 0.5 s and end in this update. With no voice left, the source no longer
  // counts as playing.
  Audio::Update(0.5f);
  EXPECT_FALSE(s->isPlaying());

  ScopedLogCapture log;
  s->PlayOneShot(nullptr);
  EXPECT_TRUE(log.sink().Contains(LogType::Warning, "null AudioClip"));
}

TEST_F(AudioSourceTest, StopEndsTheClipAndEveryOneShot) {
  AudioSource* s = Source(Clip(1.0f));
  s->Play();
  s->PlayOneShot(Clip(1.0f, "Shot"));
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(mixer->VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, DisabledOrInactiveSourceWarnsAndStaysSilent) {
  ScopedLogCapture log;
  AudioSource* s = Source(Clip(1.0f));
  s->SetEnabled(false);
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  s->SetEnabled(true);
  s->SetPlayOnAwake(false);
  s->gameObject()->SetActive(false);
  s->PlayDelayed(1.0f);
  EXPECT_FALSE(s->isPlaying());
  // One warning for each refused call: Play on the disabled component, and PlayDelayed on the
  // inactive object. Neither may create a voice.
  EXPECT_EQ(log.sink().Count(LogType::Warning), 2u);
  EXPECT_TRUE(log.sink().Contains("Can not play a disabled audio source"));
  EXPECT_EQ(mixer->VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, DisablingDeactivatingOrDestroyingStopsThePlayingSource) {
  AudioSource* a = Source(Clip(1.0f), "A");
  AudioSource* b = Source(Clip(1.0f), "B");
  AudioSource* c = Source(Clip(1.0f), "C");
  for (AudioSource* s : {a, b, c}) s->Play();
  a->SetEnabled(false);
  b->gameObject()->SetActive(false);
  DestroyImmediate(c->gameObject());
  // The third source was destroyed together with its object, so its pointer can't be used any
  // more. The voice count below covers it instead.
  EXPECT_FALSE(a->isPlaying());
  EXPECT_FALSE(b->isPlaying());
  EXPECT_EQ(mixer->VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheSourceIsEnabled) {
  GameObject* go = GameObject::Create("Music");
  // The object is inactive before the component is added, which leaves time to assign the clip. On
  // an active object the source would be enabled while it had nothing to play.
  go->SetActive(false);
  auto* s = go->AddComponent<AudioSource>();
  s->SetClip(Clip(1.0f));
  EXPECT_FALSE(s->isPlaying());
  go->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  s->SetEnabled(false);
  s->SetPlayOnAwake(false);
  // The same step from disabled to enabled starts nothing once the setting is off.
  s->SetEnabled(true);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, NewClipStopsTheOldOneAndNoClipPlaysNothing) {
  AudioSource* s = Source(Clip(1.0f));
  s->Play();
  s->SetClip(Clip(2.0f, "Other"));
  EXPECT_FALSE(s->isPlaying());
  s->SetClip(nullptr);
  // Without a clip, Play does nothing and the source doesn't claim to be playing.
  s->Play();
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, ListenerPauseFreezesEveryVoiceAndVolumeGoesToTheMaster) {
  AudioSource* s = Source(Clip(1.0f));
  s->Play();
  AudioListener::SetPause(true);
  Audio::Update(0.5f);
  // The pause applies to the mixer's time as a whole: the source hasn't been paused itself, yet
  // its position stands still and moves on after the release.
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
  AudioListener::SetPause(false);
  Audio::Update(0.5f);
  EXPECT_FLOAT_EQ(s->time(), 0.5f);
  AudioListener::SetVolume(3.0f);
  // The listener volume has an upper limit of 1, so 3 is cut down to it.
  EXPECT_EQ(AudioListener::volume(), 1.0f);
  AudioListener::SetVolume(0.25f);
  EXPECT_FLOAT_EQ(mixer->masterVolume(), 0.25f);

  // A new mixer takes over the listener state; the old one's voices are gone.
  auto next = std::make_shared<SilentMixer>();
  Audio::SetMixer(next);
  EXPECT_FALSE(s->isPlaying());
  // The fixture still holds the old mixer, so it can be asked whether replacing it released its
  // voices.
  EXPECT_EQ(mixer->VoiceCount(), 0u);
  // The volume was set before this mixer was installed, so it has to be handed over during
  // SetMixer.
  EXPECT_FLOAT_EQ(next->masterVolume(), 0.25f);
}

TEST_F(AudioSourceTest, SpatialSettingsAndPositionAreTakenWhenTheVoiceStarts) {
  AudioSource* s = Source(Clip(1.0f));
  s->transform()->SetPosition({100.0f, 200.0f, -200.0f});
  s->SetSpatialBlend(1.0f);
  s->SetDopplerLevel(0.0f);
  s->SetRolloffMode(AudioRolloffMode::Linear);
  s->SetMinDistance(160.0f);
  s->SetMaxDistance(225.0f);
  // All spatial settings and the position are set before this call, because the voice receives
  // them as part of its start settings.
  s->Play();
  auto info = mixer->Find(s->voice());
  ASSERT_TRUE(info);
  EXPECT_EQ(info->settings.spatialBlend, 1.0f);
  EXPECT_EQ(info->settings.rolloffMode, AudioRolloffMode::Linear);
  EXPECT_EQ(info->settings.minDistance, 160.0f);
  EXPECT_EQ(info->settings.maxDistance, 225.0f);
  EXPECT_EQ(info->settings.position, (Vector3{100.0f, 200.0f, -200.0f}));
  // The minimum is 160, so a maximum of 10 is raised to 160 and the two distances can't cross.
  s->SetMaxDistance(10.0f);  // never below the minimum
  EXPECT_EQ(s->maxDistance(), 160.0f);
}

TEST_F(AudioSourceTest, SceneFieldsResolveTheClipAndRoundTrip) {
  // The component types have to be registered before loading, since the scene text names them by
  // string.
  Audio::RegisterComponents();
  auto clip = Clip(1.0f, "Jingle");
  // The clip is captured by value, so the stored resolver shares ownership of it and doesn't refer
  // to a local of this test. It covers three outcomes: a clip, null for an unknown address, and an
  // exception for a file that can't be read.
  Audio::SetClipResolver([clip](std::string_view address) -> std::shared_ptr<AudioClip> {
    if (address == "Audio/Broken.wav") throw AudioClipLoadException("Audio/Broken.wav: not a WAV file");
    return address == "Audio/Jingle.wav" ? clip : nullptr;
  });
  const char* text = R"({ "name": "Speaker", "roots": [ { "name": "Speaker", "transform": {}, "components": [
      { "type": "AudioSource", "clip": "Audio/Jingle.wav", "volume": 0.5, "loop": true,
        "playOnAwake": true, "rolloffMode": "Linear", "maxDistance": 225 } ] } ] })";
  auto root = SceneSerializer::LoadTemplateText(text, "Speaker.template.json");
  // This pointer belongs to the loaded template and is valid as long as root is.
  auto* src = root->GetComponent<AudioSource>();
  ASSERT_NE(src, nullptr);
  EXPECT_EQ(src->clip(), clip);
  EXPECT_EQ(src->volume(), 0.5f);
  EXPECT_TRUE(src->loop());
  EXPECT_EQ(src->rolloffMode(), AudioRolloffMode::Linear);

  GameObject* live = Instantiate(root.get());
  EXPECT_TRUE(live->GetComponent<AudioSource>()->isPlaying());  // playOnAwake
  EXPECT_FALSE(src->isPlaying());                               // the template stays silent

  const std::string saved = SceneSerializer::SaveTemplate(root.get());
  // Saving writes the address the clip was loaded from, not the clip's own name, Jingle. The
  // source must therefore remember that address next to the resolved clip.
  EXPECT_THAT(saved, HasSubstr("\"clip\": \"Audio/Jingle.wav\""));
  EXPECT_THAT(saved, HasSubstr("\"rolloffMode\": \"Linear\""));

  const char* bad = R"({ "name": "S", "roots": [ { "name": "S", "transform": {}, "components": [
      { "type": "AudioSource", "rolloffMode": "Loud" } ] } ] })";
  // An unknown enum name rejects the whole load, in contrast to the broken clip below, which costs
  // only the clip.
  EXPECT_THROW(SceneSerializer::LoadTemplateText(bad, "Bad.template.json"), SceneLoadException);

  // A clip that fails to load leaves the source silent and the scene loaded.
  ScopedLogCapture log;
  const char* broken = R"({ "name": "S", "roots": [ { "name": "S", "transform": {}, "components": [
      { "type": "AudioSource", "clip": "Audio/Broken.wav" } ] } ] })";
  auto silent = SceneSerializer::LoadTemplateText(broken, "Broken.template.json");
  EXPECT_EQ(silent->GetComponent<AudioSource>()->clip(), nullptr);
  // The resolver's exception doesn't escape from the load. Its message appears in the warning, so
  // the log still tells why the source has no clip.
  EXPECT_TRUE(log.sink().Contains(LogType::Warning, "not a WAV file"));
}

}  // namespace
}  // namespace engine::testing
