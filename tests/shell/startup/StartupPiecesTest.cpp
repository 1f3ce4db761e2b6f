// The loading bar, the download size, the splash's address and skip rule, the build number and
// the notification queue.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <cmath>

#include "engine/app/Application.h"
#include "engine/app/FrameLoop.h"
#include "engine/async/MainThread.h"
#include "engine/platform/FakeLocalNotifications.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/VideoPlayer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "src/shell/startup/ApplicationInitScreen.h"
#include "src/shell/startup/BuildNumber.h"
#include "src/shell/startup/LoadBar.h"
#include "src/shell/startup/MobileNotifications.h"
#include "src/shell/startup/TXSplashScreen.h"

namespace {

using namespace Quorbit;
namespace fs = std::filesystem;

// Fixture for the tests that touch process-wide state: the scene manager, time, the clock,
// platform services and the static members of the startup classes. That state is reset both before
// and after a test, so the result does not depend on which test ran earlier.
class StartupPiecesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::MainThread::Reset();
    engine::MainThread::Bind();
    engine::SceneManager::ResetForTests();
    engine::Application::ResetForTests();
    engine::PlatformServices::ResetForTests();
    engine::Time::Reset();
    // The fake clock is shared between the fixture and the engine. Frames() hands the same object
    // to the frame loop, so frame time and the engine's clock move together.
    clock = std::make_shared<engine::FakeClock>();
    engine::Clock::Set(clock);
    TXSplashScreen::ResetForTests();
    MobileNotifications::ResetForTests();
    // The process id in the name keeps test processes running at the same time out of each other's
    // files. Removing the folder first clears what a crashed run with the same id may have left.
    dir = fs::temp_directory_path() / ("startup_pieces_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  // GoogleTest calls this even after a failed ASSERT in the body, so the folder and the global
  // clock are cleaned up on that path too.
  void TearDown() override {
    engine::SceneManager::ResetForTests();
    TXSplashScreen::ResetForTests();
    MobileNotifications::ResetForTests();
    engine::PlatformServices::ResetForTests();
    engine::Application::ResetForTests();
    engine::Clock::Set(nullptr);
    engine::MainThread::Reset();
    fs::remove_all(dir);
  }
  // A frame is 0.05 s here, so Frames(2) is 0.1 s. The fade numbers further down depend on this
  // step.
  void Frames(int n) { loop.RunFrames(n, 0.05f, *clock); }

  std::shared_ptr<engine::FakeClock> clock;
  engine::FrameLoop loop;
  fs::path dir;
};

TEST_F(StartupPiecesTest, LoadBarClampsItsFill) {
  auto* bar = engine::GameObject::CreateUI("LoadBar");
  auto* fill = engine::GameObject::CreateUI("Fill", bar->transform());
  auto* message = engine::GameObject::CreateUI("Message", bar->transform());
  auto* component = bar->AddComponent<LoadBar>();
  component->barTransform = fill->GetComponent<engine::RectTransform>();
  component->loadingMessage = message->AddComponent<engine::Text>();
  // Values past either end stick to that end, and 0.45 passes through. NaN needs its own case
  // because its comparisons are false, so a plain min/max clamp could let it through to the
  // transform; here it must give an empty bar.
  const std::pair<float, float> cases[] = {{1.3f, 1.0f}, {-0.2f, 0.0f}, {0.45f, 0.45f}, {std::nanf(""), 0.0f}};
  for (const auto& [in, out] : cases) {
    component->SetProgress(in);
    EXPECT_FLOAT_EQ(fill->transform()->localScale().x, out) << in;
    // The fill grows along x only; its height must stay untouched whatever the progress.
    EXPECT_FLOAT_EQ(fill->transform()->localScale().y, 1.0f);
  }
  component->SetMessage("Checking content");
  EXPECT_EQ(component->loadingMessage->text(), "Checking content");
}

TEST(ApplicationInitScreenSize, MegabytesAreBytesTimesTwoToTheMinusTwenty) {
  // 15728640 is 15 * 1048576, so the division is exact and gives 15.
  EXPECT_FLOAT_EQ(ApplicationInitScreen::Megabytes(15728640), 15.0f);
  // Shown as 0.95 with two decimals: 0.9536743.
  EXPECT_NEAR(ApplicationInitScreen::Megabytes(1000000), 0.9536743f, 1e-7f);
}

TEST_F(StartupPiecesTest, SplashAddressStaysInsideStreamingAssets) {
  engine::Application::SetDataPath(dir.string());
  const std::string root = (dir / "StreamingAssets").string();
  // Dot segments are resolved before the check against the root. "a/../Splash" steps back to the
  // root and stays valid, while "a/../../outside" steps one level above it and gives an empty
  // string, as do an empty and an absolute address. StreamingAssets is not created here, so the
  // answer cannot depend on the files existing.
  const std::pair<const char*, std::string> cases[] = {
      {"Splash", root + "/Splash"},       {"a/./b", root + "/a/b"}, {"a/../Splash", root + "/Splash"},
      {"", ""},                           {"/etc/passwd", ""},     {"../outside", ""},
      {"a/../../outside", ""},
  };
  for (const auto& [address, expected] : cases) EXPECT_EQ(TXSplashScreen::VideoPath(address), expected) << address;
}

TEST_F(StartupPiecesTest, SplashSkipsOnceAfterPointThreeSecondsThenFades) {
  // A folder holding a single frame is enough for the player to prepare and play.
  fs::create_directories(dir / "Splash");
  std::ofstream(dir / "Splash" / "frame_00.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\"/>";
  auto* go = engine::GameObject::Create("Video");
  auto* player = go->AddComponent<engine::VideoPlayer>();
  // Ten seconds is far longer than the nine frames (0.45 s) run here, so the finish at the end
  // comes from the fade and not from the video running out.
  player->SetLength(10.0);
  TXSplashScreen::StartVideo(player, (dir / "Splash").string());
  // One frame lets the player prepare and start. The taps below need a playing video, hence the
  // ASSERTs.
  Frames(1);
  ASSERT_TRUE(player->isPrepared());
  ASSERT_TRUE(player->isPlaying());
  struct Tap {
    double at;
    bool skipped;
  };
  // The third tap comes after the skip, which counts for the whole process.
  const Tap taps[] = {{0.2, false}, {0.3, false}, {0.5, true}, {0.8, true}};
  // SetTime places the video at the moment of the tap. The limit is exclusive: a tap at exactly
  // 0.3 s is still ignored, and 0.5 s is the first to skip.
  for (const Tap& t : taps) {
    player->SetTime(t.at);
    TXSplashScreen::OnUserClicked(player);
    EXPECT_EQ(TXSplashScreen::hasSkipped, t.skipped) << t.at;
  }
  // The fade: each frame adds its time first (the skip's own frame counts 0.05 s), alpha
  // from 1 to 0 over 0.3 s, then finished.
  EXPECT_FALSE(TXSplashScreen::isFinished);
  // No frame has run since the skip, yet the alpha is already 1 - 0.05 / 0.3 = 0.833, because the
  // fade does its first step inside the click.
  EXPECT_NEAR(player->targetCameraAlpha(), 1.0f - 0.05f / 0.3f, 1e-5f);
  Frames(2);
  EXPECT_NEAR(player->targetCameraAlpha(), 0.5f, 1e-5f);  // at 0.15 s
  EXPECT_FALSE(TXSplashScreen::isFinished);
  // Six more frames bring the total to 0.45 s, past the 0.3 s fade. The alpha must stop at 0 and
  // not go negative.
  Frames(6);
  EXPECT_TRUE(TXSplashScreen::isFinished);
  EXPECT_FLOAT_EQ(player->targetCameraAlpha(), 0.0f);
}

// Two ways to end without a picture: an empty path finishes inside StartVideo itself, and a
// missing folder finishes through the player's error event. With the empty path the camera alpha
// stays at 1, which shows that no fade was started.
TEST_F(StartupPiecesTest, EmptyOrMissingVideoFinishesWithoutFade) {
  auto* go = engine::GameObject::Create("Video");
  auto* player = go->AddComponent<engine::VideoPlayer>();
  TXSplashScreen::StartVideo(player, "");
  EXPECT_TRUE(TXSplashScreen::isFinished);
  EXPECT_FLOAT_EQ(player->targetCameraAlpha(), 1.0f);

  // The first half left isFinished true. Without this reset the check after the missing folder
  // would pass even if the error were ignored.
  TXSplashScreen::ResetForTests();
  // The test does the wiring from the player's error event to the splash itself, and keeps the
  // returned handle so that the listener can be removed at the end.
  auto errors = player->errorReceived.Add([](engine::VideoPlayer* p, const std::string& m) {
    TXSplashScreen::OnVideoError(p, m);
  });
  TXSplashScreen::StartVideo(player, (dir / "missing").string());
  Frames(2);
  EXPECT_TRUE(TXSplashScreen::isFinished);
  EXPECT_FALSE(player->isPlaying());
  player->errorReceived.Remove(errors);
}

TEST_F(StartupPiecesTest, BuildNumberSources) {
  engine::Application::SetDataPath(dir.string());
  // The Resources folder does not exist yet, so this covers the missing file before the loop
  // writes one.
  EXPECT_EQ(BuildNumber::GetBuildID(), "0");  // nothing at all
  fs::create_directories(dir / "Resources");
  // Whitespace is dropped inside the text as well as at its ends: "12 34\n" becomes "1234". If
  // nothing remains, the answer is the same "0" as for a missing file.
  const std::pair<const char*, const char*> files[] = {{"12 34\n", "1234"}, {" \t\n", "0"}, {"", "0"}, {"7", "7"}};
  for (const auto& [text, expected] : files) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the number is read. The expected value changes on every pass except between the two "0"
    // cases, so a result cached from the first read would fail.
    std::ofstream(dir / "Resources" / "build-number.txt", std::ios::binary | std::ios::trunc) << text;
    EXPECT_EQ(BuildNumber::GetBuildID(), expected) << '"' << text << '"';
  }
  EXPECT_FALSE(Platform::IsEditor());
}

TEST_F(StartupPiecesTest, NotificationsAskedForEarlyAreScheduledInOrderOnTheChannel) {
  auto fake = std::make_shared<engine::FakeLocalNotifications>();
  // The fake has to be in place before the component runs its first frame, since that is when the
  // test expects it to have picked up the manager.
  engine::PlatformServices::SetNotifications(fake);
  auto* go = engine::GameObject::Create("Main");
  auto* notifications = go->AddComponent<MobileNotifications>();
  Frames(1);
  ASSERT_EQ(notifications->notificationsManager, fake);
  // Ticks are 100 ns, so 10000000 make a second: the first time is an hour ahead, the second a
  // minute. The later one is asked for first, so sorting by time would swap the two.
  const DateTime later = DateTime(engine::Clock::LocalNowTicks() + 3600LL * 10000000LL);
  const DateTime sooner = DateTime(engine::Clock::LocalNowTicks() + 60LL * 10000000LL);
  notifications->SetupLocalNotification(NotificationIndex::Test, "first", "one", later, "small", "large");
  notifications->SetupLocalNotification(NotificationIndex::Test, "second", "two", sooner, "", "");
  // Before initialisation, requests wait in the component's own queue and the device sees nothing.
  EXPECT_EQ(notifications->delayedNotifications().size(), 2u);
  EXPECT_TRUE(fake->Scheduled().empty());

  // Asking for the instance has a side effect: it creates the channel and then empties the queue
  // onto it. The checks on the waiting queue must therefore come before this line.
  ASSERT_EQ(MobileNotifications::Instance(), notifications);  // initialises
  EXPECT_TRUE(notifications->initialized());
  EXPECT_TRUE(notifications->delayedNotifications().empty());
  ASSERT_EQ(fake->channels().size(), 1u);
  EXPECT_EQ(fake->channels()[0].id, "DefaultChannel");
  EXPECT_EQ(fake->channels()[0].name, "Default Game Channel");
  EXPECT_EQ(fake->channels()[0].description, "Generic notifications");
  // Same id: the second replaces the first, so scheduling order shows in what is left.
  const auto scheduled = fake->Scheduled();
  ASSERT_EQ(scheduled.size(), 1u);
  EXPECT_EQ(scheduled[0].title, "second");
  EXPECT_EQ(scheduled[0].channelId, "DefaultChannel");

  fake->SetNotificationsAllowed(false);  // refused by the device: dropped without a word
  notifications->SetupLocalNotification(NotificationIndex::Test, "third", "", later, "icon", "");
  EXPECT_EQ(fake->Scheduled().size(), 1u);
}

}  // namespace
