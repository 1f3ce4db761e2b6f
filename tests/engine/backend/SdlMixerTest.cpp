// The SDL2_mixer mixer on SDL's dummy audio driver: voices keep the silent mixer's timing while
// they hold mixer channels.
#include <gmock/gmock.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <functional>

#include "engine/audio/AudioClip.h"
#include "engine/backend/sdl/SdlMixer.h"

namespace engine {
namespace {

TEST(SdlMixerTest, VoicesPlayDelayEndAndStopOnTheDeviceClock) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto mixer = SdlMixer::Open();
  if (!mixer) GTEST_SKIP() << "no audio device, not even the dummy one";
  auto clip = AudioClip::Create("beep", 4410, 1, 44100);  // 0.1 s
  std::vector<float> data(4410, 0.25f);
  ASSERT_TRUE(clip->SetData(data, 0));
  const VoiceId now = mixer->Play(clip, VoiceSettings{}, 0.0, 0.0);
  const VoiceId later = mixer->Play(clip, VoiceSettings{}, 0.0, 0.5);
  EXPECT_EQ(mixer->State(now), VoiceState::Playing);
  EXPECT_EQ(mixer->State(later), VoiceState::Scheduled);
  mixer->Update(0.2f);
  EXPECT_EQ(mixer->State(now), VoiceState::None) << "ended";
  mixer->Update(0.35f);
  EXPECT_EQ(mixer->State(later), VoiceState::Playing);
  mixer->Stop(later);
  EXPECT_EQ(mixer->State(later), VoiceState::None);
  EXPECT_EQ(mixer->Play(nullptr, VoiceSettings{}, 0.0, 0.0), 0u);
}

TEST(SdlMixerTest, AVoicePausedDuringItsDelayGetsNoChannelUntilTheDelayIsOver) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto mixer = SdlMixer::Open();
  if (!mixer) GTEST_SKIP() << "no audio device, not even the dummy one";
  auto clip = AudioClip::Create("beep", 44100, 1, 44100);  // 1 s
  ASSERT_TRUE(clip->SetData(std::vector<float>(44100, 0.25f), 0));
  const VoiceId later = mixer->Play(clip, VoiceSettings{}, 0.0, 0.5);
  mixer->SetPaused(later, true);
  mixer->Update(0.1f);
  EXPECT_EQ(Mix_Playing(-1), 0) << "still waiting out its delay";
  mixer->SetPaused(later, false);
  mixer->Update(0.1f);
  EXPECT_EQ(mixer->State(later), VoiceState::Scheduled);
  EXPECT_EQ(Mix_Playing(-1), 0);
  mixer->Update(0.45f);
  EXPECT_EQ(mixer->State(later), VoiceState::Playing);
  EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST(SdlMixerTest, ConvertedClipsAreFreedOnceNothingHoldsThem) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto mixer = SdlMixer::Open();
  if (!mixer) GTEST_SKIP() << "no audio device, not even the dummy one";
  for (int i = 0; i < 3; ++i) {
    {
      auto clip = AudioClip::Create("blip", 441, 1, 44100);  // 10 ms
      ASSERT_TRUE(clip->SetData(std::vector<float>(441, 0.1f), 0));
      mixer->Play(clip, VoiceSettings{}, 0.0, 0.0);
    }
    EXPECT_EQ(mixer->cachedChunks(), 1u);
    mixer->Update(0.05f);  // the voice ends and lets go of the last hold on its clip
    EXPECT_EQ(mixer->cachedChunks(), 0u);
  }
}

// The device plays a clip out in real time, which can run ahead of the game's clock (a slow
// frame, or the part of a frame before the sound update): its channel is free on the device
// while the voice still reads as playing. A later voice given that channel must not be ended,
// stopped, paused or turned down by what happens to the earlier one.
TEST(SdlMixerTest, AVoicePlayedOutOnTheDeviceNoLongerReachesTheChannelALaterVoiceTook) {
  struct Case {
    const char* what;
    std::function<void(SdlMixer&, VoiceId)> toEarlier;
  };
  const Case cases[] = {
      {"the game's clock ends it", [](SdlMixer& m, VoiceId) { m.Update(0.05f); }},
      {"it is stopped", [](SdlMixer& m, VoiceId v) { m.Stop(v); }},
      {"it is paused", [](SdlMixer& m, VoiceId v) { m.SetPaused(v, true); }},
      {"it is muted", [](SdlMixer& m, VoiceId v) { m.SetMute(v, true); }},
      {"its volume goes to 0", [](SdlMixer& m, VoiceId v) { m.SetVolume(v, 0.0f); }},
  };
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto mixer = SdlMixer::Open();
    if (!mixer) GTEST_SKIP() << "no audio device, not even the dummy one";
    auto blip = AudioClip::Create("blip", 441, 1, 44100);  // 10 ms
    ASSERT_TRUE(blip->SetData(std::vector<float>(441, 0.1f), 0));
    auto tone = AudioClip::Create("tone", 44100 * 2, 1, 44100);  // 2 s
    ASSERT_TRUE(tone->SetData(std::vector<float>(44100 * 2, 0.1f), 0));
    const VoiceId earlier = mixer->Play(blip, VoiceSettings{}, 0.0, 0.0);
    for (int waited = 0; Mix_Playing(-1) > 0 && waited < 2000; waited += 5) SDL_Delay(5);
    if (Mix_Playing(-1) > 0) GTEST_SKIP() << "the dummy device does not play";
    ASSERT_EQ(mixer->State(earlier), VoiceState::Playing) << "the game's clock has not moved";
    const VoiceId later = mixer->Play(tone, VoiceSettings{}, 0.0, 0.0);
    int channel = -1;
    for (int i = 0; i < Mix_AllocateChannels(-1); ++i)
      if (Mix_Playing(i)) channel = i;
    ASSERT_GE(channel, 0);
    c.toEarlier(*mixer, earlier);
    EXPECT_EQ(mixer->State(later), VoiceState::Playing);
    EXPECT_EQ(Mix_Playing(channel), 1);
    EXPECT_EQ(Mix_Paused(channel), 0);
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME);
  }
}

}  // namespace
}  // namespace engine
