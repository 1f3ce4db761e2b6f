// The video stand-in: preparation, start, end, looping, errors for missing media, frame
// sequences and the frame-driven clock.
#include <gmock/gmock.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/async/MainThread.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/app/Application.h"
#include "engine/platform/VideoPlayer.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneGraph.h"
#include "engine/scene/SceneLoadException.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/SceneSerializer.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Holds what the tests share: a scratch folder for media files, the list of events the players
// raised and the subscriptions that fill it. Scene, scheduler, main thread and clock are global,
// so they are reset both before and after each test.
class VideoPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    // The process id keeps test processes running side by side out of each other's folder;
    // remove_all then clears what an earlier run with the same id may have left.
    dir = fs::path(::testing::TempDir()) / ("quorbit_video_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    Reset();
    fs::remove_all(dir);
  }
  static void Reset() {
    SceneManager::ResetForTests();
    RoutineScheduler::Main().Clear();
    MainThread::Reset();
    Time::Reset();
  }

  // Writes a placeholder under the scratch folder and returns its full path. The name may contain
  // folders, which are created. The content is plain text and not a real image, so tests can rely
  // on the path and extension but not on decoding.
  std::string File(const std::string& name) {
    const fs::path p = dir / name;
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "image";
    return p.string();
  }

  // A player on a fresh object, recording its events as "prepared", "started", "end", "error: ...".
  VideoPlayer* Player(const std::string& url, double length = 1.0) {
    auto* v = GameObject::Create("Splash")->AddComponent<VideoPlayer>();
    v->SetUrl(url);
    v->SetLength(length);
    tokens.push_back(v->prepareCompleted.Subscribe([this](VideoPlayer*) { events.push_back("prepared"); }));
    tokens.push_back(v->started.Subscribe([this](VideoPlayer*) { events.push_back("started"); }));
    tokens.push_back(v->loopPointReached.Subscribe([this](VideoPlayer*) { events.push_back("end"); }));
    tokens.push_back(v->errorReceived.Subscribe(
        [this](VideoPlayer*, const std::string& message) { events.push_back("error: " + message); }));
    return v;
  }

  // One frame of `dt` seconds at the current time scale.
  static void Frame(float dt) {
    // Sets the clock by hand before the scene runs, since components read it during their update.
    // With dt 1.0 and a time scale of 0, deltaTime is 0 while unscaledDeltaTime stays 1.0. Pending
    // starts run before the update and destroyed objects go last.
    auto& t = Time::Mutable();
    t.frameCount += 1;
    t.unscaledDeltaTime = dt;
    t.deltaTime = dt * t.timeScale;
    SceneRuntime::RunPendingStarts();
    SceneRuntime::RunUpdate();
    SceneRuntime::RunLateUpdate();
    SceneRuntime::ProcessDestroys();
  }

  // Hands over the events and empties the list, so each check sees only what was raised since the
  // previous call.
  std::vector<std::string> Take() {
    auto out = std::move(events);
    events.clear();
    return out;
  }

  fs::path dir;
  std::vector<std::string> events;
  // Declared after events and so destroyed before it; the handlers behind these tokens write into
  // that list.
  std::vector<EventToken> tokens;
};

TEST_F(VideoPlayerTest, StillPlaysForItsLengthThenReportsTheEnd) {
  VideoPlayer* v = Player(File("logo.png"), 1.0);
  v->Play();
  EXPECT_FALSE(v->isPrepared());  // preparation finishes with the next frame
  Frame(0.25f);
  EXPECT_THAT(Take(), ElementsAre("prepared", "started"));
  EXPECT_TRUE(v->isPlaying());
  // The frame that finishes preparation starts playback but adds none of its own 0.25 seconds.
  // Three more frames give 0.75, and the fourth reaches the length of 1.0 and raises the end.
  EXPECT_EQ(v->time(), 0.0);
  for (int i = 0; i < 3; ++i) Frame(0.25f);
  EXPECT_DOUBLE_EQ(v->time(), 0.75);
  EXPECT_THAT(Take(), IsEmpty());
  Frame(0.25f);
  EXPECT_THAT(Take(), ElementsAre("end"));
  EXPECT_FALSE(v->isPlaying());
  EXPECT_DOUBLE_EQ(v->time(), 1.0);
  // A single image counts as a video of one frame, whatever its length.
  EXPECT_EQ(v->frameCount(), 1u);
  EXPECT_THAT(v->CurrentFramePath(), EndsWith("logo.png"));
}

TEST_F(VideoPlayerTest, UnreadableMediaRaisesErrorReceivedAndNeverPrepares) {
  struct Case {
    const char* name;
    std::string url;
    const char* message;
  };
  fs::create_directories(dir / "empty");
  // Creates the notes folder with a file that is not an image, so the folder is not empty and
  // still holds no frames.
  File("notes/readme.txt");
  const std::vector<Case> cases = {
      {"missing", (dir / "missing.mp4").string(), "Cannot read the video file"},
      {"empty address", "", "No video address is set."},
      {"empty folder", (dir / "empty").string(), "holds no frames"},
      {"folder without images", (dir / "notes").string(), "holds no frames"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VideoPlayer* v = Player(c.url);
    v->Play();
    // Two frames are run so that an error repeated on the second one would make the event count 2.
    Frame(0.1f);
    Frame(0.1f);
    auto got = Take();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_THAT(got[0], HasSubstr(c.message));
    EXPECT_FALSE(v->isPrepared());
    EXPECT_FALSE(v->isPlaying());
    tokens.clear();
  }
}

TEST_F(VideoPlayerTest, FrameSequenceShowsItsImagesInNameOrderOverTheLength) {
  // The files are created out of order on purpose. The database file must not count as a frame,
  // while the upper-case extension must, which leaves four images.
  for (const char* n : {"f2.png", "f0.png", "f3.PNG", "f1.svg", "thumbs.db"}) File(std::string("seq/") + n);
  VideoPlayer* v = Player((dir / "seq").string(), 2.0);
  v->Prepare();
  Frame(0.1f);
  ASSERT_TRUE(v->isPrepared());
  EXPECT_FALSE(v->isPlaying());  // prepared, not started
  EXPECT_EQ(v->frameCount(), 4u);
  // Four images over 2.0 seconds make 2 frames a second, so each image stays for 0.5 seconds, the
  // step used in the loop below.
  EXPECT_FLOAT_EQ(v->frameRate(), 2.0f);
  v->Play();
  std::vector<std::string> shown;
  for (int i = 0; i < 4; ++i) {
    // The path is read before the clock moves, at 0, 0.5, 1.0 and 1.5 seconds. The fourth step
    // then reaches 2.0 and raises the end.
    shown.push_back(fs::path(v->CurrentFramePath()).filename().string());
    Frame(0.5f);
  }
  EXPECT_THAT(shown, ElementsAre("f0.png", "f1.svg", "f2.png", "f3.PNG"));
  EXPECT_THAT(Take(), ElementsAre("prepared", "started", "end"));
}

TEST_F(VideoPlayerTest, LoopingPlayerWrapsAndReportsEachLoop) {
  VideoPlayer* v = Player(File("logo.png"), 1.0);
  v->SetLooping(true);
  v->Play();
  // This frame only prepares and starts the player, so the position is still 0 when the two events
  // are discarded.
  Frame(0.1f);
  Take();
  Frame(0.75f);
  Frame(0.75f);
  EXPECT_TRUE(v->isPlaying());
  // Two steps of 0.75 make 1.5, which passes the length of 1.0 once: one end event, and the
  // remaining 0.5 is kept and not dropped.
  EXPECT_DOUBLE_EQ(v->time(), 0.5);
  EXPECT_THAT(Take(), ElementsAre("end"));
}

TEST_F(VideoPlayerTest, PauseHoldsStopRewindsAndUnprepares) {
  VideoPlayer* v = Player(File("logo.png"), 2.0);
  v->Play();
  Frame(0.1f);
  Frame(0.5f);
  v->Pause();
  Frame(0.5f);
  EXPECT_TRUE(v->isPaused());
  // Only the second frame has counted so far: the first prepared the player and the third ran
  // while it was paused.
  EXPECT_DOUBLE_EQ(v->time(), 0.5);
  v->Play();  // resumes: no second start
  Frame(0.5f);
  EXPECT_DOUBLE_EQ(v->time(), 1.0);
  EXPECT_THAT(Take(), ElementsAre("prepared", "started"));
  v->Stop();
  // Stopping also gives up the preparation, and frame -1 means that none is current. The next Play
  // therefore needs a frame to prepare again before the player is playing.
  EXPECT_FALSE(v->isPrepared());
  EXPECT_EQ(v->time(), 0.0);
  EXPECT_EQ(v->frame(), -1);
  v->Play();
  Frame(0.1f);
  ASSERT_TRUE(v->isPlaying());
  v->SetEnabled(false);  // disabling stops
  EXPECT_FALSE(v->isPlaying());
}

TEST_F(VideoPlayerTest, GameTimeFollowsTheTimeScaleAndUnscaledTimeDoesNot) {
  // This player keeps the default update mode and is the one expected to follow the time scale;
  // the other is switched to unscaled time.
  VideoPlayer* scaled = Player(File("a.png"), 10.0);
  VideoPlayer* real = Player(File("b.png"), 10.0);
  real->SetTimeUpdateMode(VideoTimeUpdateMode::UnscaledGameTime);
  scaled->SetPlaybackSpeed(2.0f);
  scaled->Play();
  real->Play();
  Frame(0.1f);
  Time::SetTimeScale(0.0f);
  Frame(1.0f);
  EXPECT_EQ(scaled->time(), 0.0);
  EXPECT_DOUBLE_EQ(real->time(), 1.0);
  Time::SetTimeScale(1.0f);
  Frame(1.0f);
  // The frame at scale 0 added nothing, and the last one adds 1.0 second times the playback speed
  // of 2.0.
  EXPECT_DOUBLE_EQ(scaled->time(), 2.0);
}

TEST_F(VideoPlayerTest, SceneFieldsConfigureThePlayerAndAudioTracks) {
  // The scene text names the component by its type, so the type is registered before the text is
  // loaded.
  VideoPlayer::RegisterComponent();
  const char* text = R"({ "name": "Splash", "roots": [ { "name": "Video", "transform": {}, "components": [
      { "type": "VideoPlayer", "url": "Splash/logo.png", "length": 2.5, "isLooping": true,
        "audioTrackCount": 2, "timeUpdateMode": "UnscaledGameTime" } ] } ] })";
  auto root = SceneSerializer::LoadTemplateText(text, "Splash.template.json");
  auto* v = root->GetComponent<VideoPlayer>();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->url(), "Splash/logo.png");
  EXPECT_EQ(v->length(), 2.5);
  EXPECT_TRUE(v->isLooping());
  EXPECT_EQ(v->timeUpdateMode(), VideoTimeUpdateMode::UnscaledGameTime);
  ASSERT_EQ(v->audioTrackCount(), 2);
  v->SetDirectAudioMute(1, true);
  v->SetDirectAudioVolume(0, 0.3f);
  // Index 5 is outside the two tracks: the call changes nothing and reading it back gives false.
  v->SetDirectAudioMute(5, true);  // no such track
  EXPECT_TRUE(v->GetDirectAudioMute(1));
  EXPECT_FLOAT_EQ(v->GetDirectAudioVolume(0), 0.3f);
  EXPECT_FALSE(v->GetDirectAudioMute(5));
  EXPECT_THAT(SceneSerializer::SaveTemplate(root.get()), HasSubstr("\"length\": 2.5"));

  // A track count that is out of range must make the load throw and not be quietly clamped.
  const char* bad = R"({ "name": "S", "roots": [ { "name": "V", "transform": {}, "components": [
      { "type": "VideoPlayer", "audioTrackCount": 99 } ] } ] })";
  EXPECT_THROW(SceneSerializer::LoadTemplateText(bad, "Bad.template.json"), SceneLoadException);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A prepared player's current frame covers the screen at its camera alpha; an unprepared or
// fully faded one draws nothing.
TEST_F(VideoPlayerTest, PreparedFrameIsDrawnOverTheScreenAtItsAlpha) {
  // Runs a player through the draw list builder at three moments: unprepared, partly faded and
  // fully faded.
  VideoPlayer::RegisterComponent();
  Texture2D::SetDecoder([](const std::string& path, float) {
    auto tex = std::make_shared<Texture2D>(4, 2);
    tex->SetSource(path);
    return tex;
  });
  Screen::SetSize(540, 960);
  VideoPlayer* v = Player(File("Splash/a.png"), 2.0);
  DrawList list;
  DrawListBuilder::Build(list);
  EXPECT_EQ(list.size(), 0u);  // not prepared yet
  v->Play();
  Frame(0.1f);
  v->SetTargetCameraAlpha(0.25f);
  DrawListBuilder::Build(list);
  ASSERT_EQ(list.size(), 1u);
  const DrawCommand& c = list.commands()[0];
  ASSERT_TRUE(c.texture);
  EXPECT_THAT(c.texture->source(), EndsWith("a.png"));
  EXPECT_FLOAT_EQ(c.color.a, 0.25f);
  // The third corner lies at the full screen size, although the texture is only 4 by 2.
  EXPECT_FLOAT_EQ(c.corners[2].x, 540.0f);
  EXPECT_FLOAT_EQ(c.corners[2].y, 960.0f);
  // Zero alpha must give no command at all, not an invisible one.
  v->SetTargetCameraAlpha(0.0f);
  DrawListBuilder::Build(list);
  EXPECT_EQ(list.size(), 0u);
  // The fixture's Reset does not cover the decoder, the overlay emitter or the Application state,
  // so they are put back here for the tests that follow.
  Texture2D::SetDecoder(nullptr);
  DrawListBuilder::SetOverlayEmitter(nullptr);
  Application::ResetForTests();
}

}  // namespace
}  // namespace engine
