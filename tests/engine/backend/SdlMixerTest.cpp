// The SDL2_mixer mixer on SDL's dummy audio driver: voices keep the silent mixer's timing while
// they hold mixer channels.
#include <gmock/gmock.h>

#include <SDL_mixer.h>

#include <cstdlib>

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

}  // namespace
}  // namespace engine
