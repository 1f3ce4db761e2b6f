// The SDL2_mixer mixer on SDL's dummy audio driver: voices keep the silent mixer's timing while
// they hold mixer channels.
#include <gmock/gmock.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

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

// What the device is sent, captured by SDL's disk driver: many clips at full scale started
// together (a bomb's blast over a chain of pops) sum far past 1.0 in the channels, and the mix
// that reaches the device still never passes full scale.
TEST(SdlMixerTest, ManyLoudClipsAtOnceNeverPassFullScaleOnTheDevice) {
  namespace fs = std::filesystem;
  const fs::path capture = fs::temp_directory_path() / ("quorbit-mix-" + std::to_string(::getpid()) + ".raw");
  const std::string driver = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
  SDL_QuitSubSystem(SDL_INIT_AUDIO);  // the driver is chosen when the subsystem starts
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
  std::vector<float> written;
  {
    auto mixer = SdlMixer::Open();
    if (!mixer) GTEST_SKIP() << "no disk audio driver";
    constexpr int kRate = 44100, kLength = kRate / 2;  // 0.5 s
    std::vector<float> loud(kLength);
    for (int i = 0; i < kLength; ++i) loud[static_cast<std::size_t>(i)] = (i / 50) % 2 ? 1.0f : -1.0f;  // a square wave
    auto clip = AudioClip::Create("blast", kLength, 1, kRate);
    ASSERT_TRUE(clip->SetData(loud, 0));
    for (int i = 0; i < 24; ++i) EXPECT_NE(mixer->Play(clip, VoiceSettings{}, 0.0, 0.0), 0u);
    SDL_Delay(700);  // the disk driver writes in real time
    mixer.reset();   // closes the device: everything mixed is in the file
    std::ifstream in(capture, std::ios::binary);
    in.seekg(0, std::ios::end);
    const auto bytes = static_cast<std::size_t>(in.tellg());
    in.seekg(0);
    written.resize(bytes / sizeof(float));
    in.read(reinterpret_cast<char*>(written.data()), static_cast<std::streamsize>(written.size() * sizeof(float)));
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (driver.empty()) ::unsetenv("SDL_AUDIODRIVER");
  else ::setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
  ::unsetenv("SDL_DISKAUDIOFILE");
  std::error_code ec;
  fs::remove(capture, ec);
  ASSERT_GT(written.size(), 44100u / 4) << "the device was sent too little to judge";
  float peak = 0.0f;
  std::size_t over = 0;
  for (float sample : written) {
    peak = std::max(peak, std::fabs(sample));
    if (!(std::fabs(sample) <= 1.0f)) ++over;
  }
  EXPECT_EQ(over, 0u) << "samples past full scale; the loudest " << peak;
  EXPECT_GT(peak, 0.5f) << "the clips were not heard";
}

}  // namespace
}  // namespace engine
