// The music side of the sound service: playlist timing, fades on scaled time, queued tracks,
// volumes and the mute around advertisements.
#include <gtest/gtest.h>

#include "engine/app/FrameLoop.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "src/presentation/sound/MusicFader.h"
#include "tests/presentation/sound/SoundFixture.h"

namespace sound_test {
namespace {

using Music = Quorbit::Sound::Music;

class MusicTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    engine::Time::Reset();
    clock = std::make_shared<engine::FakeClock>();
    engine::Clock::Set(clock);
    loop = std::make_unique<engine::FrameLoop>();
  }
  void TearDown() override {
    loop.reset();
    SoundTest::TearDown();
    engine::Clock::Set(nullptr);
  }
  // A track entry with one clip of `seconds` (8 kHz samples, so whole milliseconds are exact).
  void AddTrack(Music id, double seconds) {
    auto data = std::make_shared<Quorbit::AudioData>();
    data->musicId = id;
    data->audioClips.push_back(engine::AudioClip::Create(std::string(Sound::MusicName(id)),
                                                         static_cast<int>(seconds * 8000.0), 1, 8000));
    list->musicData.push_back(data);
  }
  void Run(double seconds, float dt = 0.05f) {
    loop->RunFrames(static_cast<int>(seconds / dt + 0.5), dt, *clock);
  }
  static engine::AudioSource& Source() { return *Sound::musicSource(); }
  static bool Fading() { return Sound::musicFader()->IsFading(); }

  std::shared_ptr<engine::FakeClock> clock;
  std::unique_ptr<engine::FrameLoop> loop;
};

TEST_F(MusicTest, AOneTrackPlaylistFadesOneSecondBeforeItsEndAndStartsAgainLooping) {
  AddTrack(Music::InGame01, 120.5);
  list->inGameMusicIds = {Music::InGame01};
  Sound::Init();
  Sound::PlayMusicFromPlaylist();
  ASSERT_TRUE(Source().isPlaying());
  EXPECT_FALSE(Source().loop());  // the first track plays once
  EXPECT_FLOAT_EQ(Source().volume(), 0.4f);

  Run(119.4, 0.1f);
  EXPECT_FALSE(Fading());
  Run(0.097, 0.001f);  // 119.497 s
  EXPECT_FALSE(Fading());
  Run(0.004, 0.001f);  // 119.501 s: the wait was 120500 - 1001 ms
  EXPECT_TRUE(Fading());
  EXPECT_EQ(Sound::currentInGameTrackIndex, 0);  // one track: back to the first

  Run(1.1);
  EXPECT_FALSE(Fading());
  ASSERT_TRUE(Source().isPlaying());  // the queued track started when the fade ended
  EXPECT_TRUE(Source().loop());
  EXPECT_FLOAT_EQ(Source().volume(), 0.4f);
  EXPECT_TRUE(Sound::IsPlaylistWaiting());  // and the next cycle waits for it
}

TEST_F(MusicTest, ThePlaylistWalksItsTracksInOrderAndWrapsAround) {
  for (Music id : {Music::InGame01, Music::InGame02, Music::InGame03}) AddTrack(id, 3.0);
  list->inGameMusicIds = {Music::InGame01, Music::InGame02, Music::InGame03};
  Sound::Init();
  Sound::PlayMusicFromPlaylist();
  // Each next cycle starts with its fade-out, so after the first track the fades come every
  // 2 s (1.999 s wait, then 1 s of fade before the queued track starts): 3, 5, 7 s.
  std::vector<std::string> heard{Source().clip()->name()};
  Run(3.1);
  for (int cycle = 0; cycle < 3; ++cycle) {
    ASSERT_TRUE(Source().isPlaying()) << cycle;
    heard.push_back(Source().clip()->name());
    Run(2.0);
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"InGame01", "InGame02", "InGame03", "InGame01"}));
}

TEST_F(MusicTest, PlayMusicNeverCutsInButWaitsForARunningFade) {
  AddTrack(Music::MainMenu, 30.0);
  AddTrack(Music::InGame02, 30.0);
  Sound::Init();
  Sound::PlayMusic(Music::MainMenu, false);
  Sound::PlayMusic(Music::InGame02, false);  // playing, no fade: dropped
  Run(0.5);
  EXPECT_EQ(Source().clip()->name(), "MainMenu");

  Sound::FadeMusic();
  Sound::PlayMusic(Music::InGame02, false);  // queued; starts looping when the fade ends
  Sound::PlayMusic(Music::MainMenu, false);  // queued too, but finds music playing: dropped
  Run(0.5);
  EXPECT_EQ(Source().clip()->name(), "MainMenu");
  Run(0.7);
  ASSERT_TRUE(Source().isPlaying());
  EXPECT_EQ(Source().clip()->name(), "InGame02");
  EXPECT_TRUE(Source().loop());
}

TEST_F(MusicTest, AFadeIsLinearOverOneSecondOfGameTimeAndHoldsWhilePaused) {
  AddTrack(Music::MainMenu, 30.0);
  Sound::Init();
  Sound::SetMusicVolume(1.0f);
  Sound::PlayMusic(Music::MainMenu, false);
  ASSERT_FLOAT_EQ(Source().volume(), 0.4f);
  Run(0.1);
  Sound::FadeMusic();
  Run(0.45);
  const float halfway = Source().volume();
  EXPECT_NEAR(halfway, 0.2f, 0.03f);

  engine::Time::SetTimeScale(0.0f);
  Run(2.0);
  EXPECT_FLOAT_EQ(Source().volume(), halfway);
  EXPECT_TRUE(Source().isPlaying());
  EXPECT_TRUE(Fading());

  engine::Time::SetTimeScale(1.0f);
  Run(0.6);
  EXPECT_FALSE(Source().isPlaying());
  EXPECT_FLOAT_EQ(Source().volume(), 0.0f);  // until the next PlayMusic sets it
  EXPECT_FALSE(Fading());
  EXPECT_FLOAT_EQ(Sound::musicFader()->currentTime, 0.0f);
}

TEST_F(MusicTest, VolumeFollowsTheSettingTimesTheModifier) {
  AddTrack(Music::MainMenu, 30.0);
  Sound::Init();
  Sound::PlayMusic(Music::MainMenu, false);
  for (float v : {1.0f, 0.5f, 0.0f}) {
    Sound::SetMusicVolume(v);
    EXPECT_FLOAT_EQ(Source().volume(), 0.4f * v) << v;
    EXPECT_FLOAT_EQ(Sound::MusicVolume(), v);
  }
}

TEST_F(MusicTest, AnAdvertisementNeverUnmutesMusicThePlayerMuted) {
  struct Case {
    bool playerMuted;
    bool duringAd;
    bool afterAd;
  };
  for (const Case& c : {Case{true, true, true}, Case{false, true, false}}) {
    Sound::ResetForTests();
    Sound::SetSoundListSource([this] { return list.get(); });
    Sound::Init();
    Sound::MuteMusic(c.playerMuted);
    Sound::MuteMusicDuringAd(true);
    EXPECT_EQ(Source().mute(), c.duringAd) << c.playerMuted;
    Sound::MuteMusicDuringAd(false);
    EXPECT_EQ(Source().mute(), c.afterAd) << c.playerMuted;
  }
}

TEST_F(MusicTest, ATrackWithoutClipsWarnsAndEndsThePlaylist) {
  auto empty = std::make_shared<Quorbit::AudioData>();
  empty->musicId = Music::InGame02;
  list->musicData.push_back(empty);
  list->inGameMusicIds = {Music::InGame02};
  Sound::Init();
  Sound::PlayMusicFromPlaylist();
  EXPECT_TRUE(log.sink().Contains(engine::LogType::Warning, "Could not get music track of type: InGame02"));
  EXPECT_FALSE(Source().isPlaying());
  EXPECT_FALSE(Sound::IsPlaylistWaiting());
}

TEST_F(MusicTest, AnEmptyPlaylistIsAnErrorAndPlaysNothing) {
  AddTrack(Music::InGame01, 5.0);
  Sound::Init();
  Sound::PlayMusicFromPlaylist();
  EXPECT_TRUE(log.sink().Contains(engine::LogType::Error, "playlist is empty"));
  EXPECT_FALSE(Source().isPlaying());
  EXPECT_FALSE(Sound::IsPlaylistWaiting());
}

TEST_F(MusicTest, ATrackShorterThanTheFadeLeadFadesAtOnce) {
  AddTrack(Music::InGame01, 0.5);
  list->inGameMusicIds = {Music::InGame01};
  Sound::Init();
  Sound::PlayMusicFromPlaylist();
  Run(0.05);
  EXPECT_TRUE(Fading());  // the wait is clamped at 0, never negative
}

TEST_F(MusicTest, FadeMusicDuringAPlaylistWaitEndsThePlaylist) {
  AddTrack(Music::InGame01, 10.0);
  list->inGameMusicIds = {Music::InGame01};
  Sound::Init();
  Sound::PlayMusicFromPlaylist();
  Run(1.0);
  Sound::FadeMusic();
  EXPECT_FALSE(Sound::IsPlaylistWaiting());
  Run(15.0);
  EXPECT_FALSE(Source().isPlaying());  // faded out and nothing came after
}

TEST_F(MusicTest, NothingPlaysBeforeInit) {
  AddTrack(Music::InGame01, 10.0);
  list->inGameMusicIds = {Music::InGame01};
  Sound::PlayMusicFromPlaylist();
  Sound::PlayMusic(Music::InGame01, true);
  Sound::FadeMusic();
  Sound::SetMusicVolume(0.3f);
  EXPECT_EQ(Sound::musicSource(), nullptr);
  EXPECT_FALSE(Sound::IsPlaylistWaiting());
}

}  // namespace
}  // namespace sound_test
