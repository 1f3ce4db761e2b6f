// The start-up sequence against recording fakes: step order, the gate before the view tree is
// driven, the loading bar's positions and messages, and the failure path with its retry.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/FrameLoop.h"
#include "engine/async/MainThread.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/log/Log.h"
#include "engine/platform/PlatformServices.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "src/foundation/CoroutineRunner.h"
#include "src/foundation/TXTimer.h"
#include "src/assets/DataFileError.h"
#include "src/foundation/FindUtil.h"
#include "src/shell/startup/ApplicationInitScreen.h"
#include "src/shell/startup/Main.h"

namespace {

using namespace Quorbit;

// Shared record of one run. The fakes keep a reference to it, so a test that starts over assigns a
// new value to the same object instead of replacing it. Order is kept within a list but not
// between lists: nothing here tells whether a message came before a step.
struct Journal {
  std::vector<std::string> steps;
  std::vector<float> progress;
  std::vector<std::string> messages;
  std::vector<std::string> rootCalls;
};

// Writes what the sequence does with the screen into the journal. Its tasks finish without
// waiting, except the retry one, which stays open until the test completes the source.
class FakeLoadingScreen : public ApplicationInitScreen {
 public:
  explicit FakeLoadingScreen(Journal& j) : j_(j) {}
  engine::Task<> Init(engine::Transform*) override {
    j_.steps.push_back("loading screen");
    co_return;
  }
  void OverrideProgress(float p) override { j_.progress.push_back(p); }
  void OverrideLoadingMessage(const std::string& m) override { j_.messages.push_back(m); }
  engine::Task<> ConfirmDownload(std::int64_t bytes) override {
    j_.steps.push_back("confirm " + std::to_string(bytes));
    co_return;
  }
  // Not a coroutine: the entry is written at the call, and the returned task belongs to the public
  // source below. The sequence therefore stays on the retry button until a test sets that source's
  // result, which stands for the press.
  engine::Task<> ConfirmRetry(std::string label) override {
    j_.steps.push_back("retry button " + label);
    return retry.Task();
  }
  // Since the screen offers a retry, a missing retry entry after a failed construct comes from the
  // sequence's own choice and not from this answer.
  bool CanRetry() const override { return true; }
  engine::Task<> Destroy() override {
    j_.steps.push_back("loading screen destroyed");
    co_return;
  }
  engine::TaskCompletionSource<> retry;

 private:
  Journal& j_;
};

// Stands in for the view tree. Construct writes its step first, then either throws or reports one
// progress value, so a failed attempt is still seen in the journal. The per-frame calls go to a
// separate list, which lets a test check that the root was not driven at all.
class FakeRoot : public IStartupRoot {
 public:
  explicit FakeRoot(Journal& j, float reportAt, bool fail) : j_(j), reportAt_(reportAt), fail_(fail) {}
  engine::Task<> Construct(engine::Transform*, std::shared_ptr<GoogleMobileAdsHandler>, Reporter r) override {
    j_.steps.push_back("construct");
    if (fail_) throw std::runtime_error("a screen scene is missing");
    // The text must not reach the loading screen: the message test compares the full list and has
    // no such entry in it.
    if (r) r(reportAt_, "ignored");
    co_return;
  }
  void Start() override { j_.steps.push_back("ui start"); }
  void Update(float) override { j_.rootCalls.push_back("Update"); }
  void LateUpdate() override { j_.rootCalls.push_back("LateUpdate"); }
  void SimulationUpdate(float) override { j_.rootCalls.push_back("SimulationUpdate"); }
  void ApplicationFocus(bool f) override { j_.rootCalls.push_back(f ? "Focus" : "Unfocus"); }

 private:
  Journal& j_;
  float reportAt_;
  bool fail_;
};

class MainTest : public ::testing::Test {
 protected:
  // Puts the engine's global state back to a known start and installs a fake clock, so time moves
  // only as the test runs frames. Some tests call this pair again inside a loop. The fixture's own
  // fields, such as the journal and the wait sources, are not touched here, so such a loop has to
  // renew what it needs itself.
  void SetUp() override {
    engine::MainThread::Reset();
    engine::MainThread::Bind();
    engine::SceneManager::ResetForTests();
    engine::Application::ResetForTests();
    engine::PlatformServices::ResetForTests();
    engine::Time::Reset();
    prefs = engine::PlayerPrefs::UseMemory();
    clock = std::make_shared<engine::FakeClock>(engine::SystemClock().UtcNowTicks());
    engine::Clock::Set(clock);
    TXTimer::ResetForTests();
    CoroutineRunner::ResetForTests();
  }
  void TearDown() override {
    engine::SceneManager::ResetForTests();
    CoroutineRunner::ResetForTests();
    TXTimer::ResetForTests();
    engine::Clock::Set(nullptr);
    engine::MainThread::Reset();
  }

  // A Main whose every step is a recording fake; the test may change hooks before the first frame.
  Main* MakeMain() {
    auto* go = engine::GameObject::Create("Main");
    main = go->AddComponent<Main>();
    StartupHooks h;
    h.initFirebase = [this] { j.steps.push_back("firebase"); };
    h.initialiseResources = [this] { return FakeResources(); };
    h.setUserAgent = [this](std::string ua) { j.steps.push_back("agent " + ua); };
    h.buildId = [] { return std::string("77"); };
    h.initialiseAnalytics = [this](bool staging, std::string id) {
      j.steps.push_back(std::string("analytics ") + (staging ? "staging " : "") + id);
    };
    h.loadLocalization = [this] { return FakeLocs(); };
    h.runSplash = [this](std::function<void()> onLoaded) { return FakeSplash(std::move(onLoaded)); };
    // The brackets mark text that went through the lookup. A message without them, such as
    // "settings text", was passed on as it came.
    h.getText = [](const std::string& key) { return "<" + key + ">"; };
    // The fixture keeps a share of the screen so that a test can reach its retry source. The
    // pointer is null until the sequence has asked for a screen.
    h.makeLoadingScreen = [this] {
      screen = std::make_shared<FakeLoadingScreen>(j);
      return screen;
    };
    h.makeAdHandler = [] { return std::shared_ptr<GoogleMobileAdsHandler>(); };
    h.skuInitialise = [this](std::function<void(std::string)> cb) { return FakeSku(std::move(cb)); };
    h.loadBundles = [this](StartupHooks::StateChanged st, StartupHooks::ConfirmDownload c, StartupHooks::Progress p) {
      return FakeBundles(std::move(st), std::move(c), std::move(p));
    };
    // The report value and the failure flag are read when the sequence asks for the root, not when
    // the hook is set, so a test may still change them before that step.
    h.makeRoot = [this] { return std::unique_ptr<IStartupRoot>(std::make_unique<FakeRoot>(j, reportAt, failConstruct)); };
    h.skuRefresh = [this] { return FakeRefresh(); };
    main->hooks = h;
    return main;
  }

  // The fakes are coroutines of the fixture, not of lambdas held by Main: they may outlive it.
  engine::Task<> FakeResources() {
    j.steps.push_back("resources");
    co_return;
  }
  engine::Task<> FakeLocs() {
    j.steps.push_back("locs begin");
    auto wait = locs.Task();  // named first: see Task.h
    co_await wait;
    j.steps.push_back("locs end");
  }
  engine::Task<> FakeSplash(std::function<void()> onLoaded) {
    j.steps.push_back("splash begin");
    if (onLoaded) onLoaded();
    auto wait = splash.Task();  // named first: see Task.h
    co_await wait;
    j.steps.push_back("splash end");
  }
  // Writes its step before it may fail, so the journal counts attempts. With skuFailures at 1, the
  // first call lowers it to 0 and throws, and the second delivers the text: two "sku" entries in
  // all.
  engine::Task<> FakeSku(std::function<void(std::string)> cb) {
    j.steps.push_back("sku");
    if (skuFailures > 0) {
      --skuFailures;
      throw std::runtime_error("no settings");
    }
    cb("settings text");
    co_return;
  }
  // Replays the configured states in order, then acts out a download if there are bytes. With 0
  // bytes there is neither a confirmation nor a progress report, which is why the loading bar test
  // expects one value fewer for that case.
  engine::Task<std::int64_t> FakeBundles(StartupHooks::StateChanged s, StartupHooks::ConfirmDownload c,
                                         StartupHooks::Progress p) {
    j.steps.push_back("bundles");
    for (StartupBundleState st : states) s(st);
    if (downloadBytes > 0) {
      auto confirming = c(downloadBytes);  // named first: see Task.h
      co_await confirming;
      p(0.5f);
    }
    co_return downloadBytes;
  }
  engine::Task<> FakeRefresh() {
    j.steps.push_back("refresh");
    auto wait = refresh.Task();  // named first: see Task.h
    co_await wait;
  }

  void Frames(int n) { loop.RunFrames(n, 1.0f / 60.0f, *clock); }
  // Completes the three gates ahead of time so that the sequence can run through without stopping
  // at them. The Try form lets it be called again on sources that are already done.
  void FinishWaits() {
    locs.TrySetResult();
    splash.TrySetResult();
    refresh.TrySetResult();
  }

  std::shared_ptr<engine::MemoryPreferences> prefs;
  std::shared_ptr<engine::FakeClock> clock;
  engine::FrameLoop loop;
  Journal j;
  Main* main = nullptr;
  std::shared_ptr<FakeLoadingScreen> screen;
  // Gates held by the test: localization, splash and settings refresh each stay suspended until
  // their source gets a result.
  engine::TaskCompletionSource<> locs, splash, refresh;
  int skuFailures = 0;
  std::int64_t downloadBytes = 0;
  float reportAt = 12.0f / 24.0f;
  bool failConstruct = false;
  std::vector<StartupBundleState> states;
};

TEST_F(MainTest, StepsRunInOrderWithLocalizationAndSplashSideBySide) {
  MakeMain();
  Frames(2);
  // Both of step 6 began before either ended; nothing after it has started.
  EXPECT_EQ(j.steps, (std::vector<std::string>{"firebase", "resources", "agent puzzle-linuxplayer-0.1.0",
                                               "analytics 77", "locs begin", "splash begin"}));
  EXPECT_EQ(engine::Time::targetFrameRate(), 60);
  // Finished in the opposite order to their start, so "splash end" comes before "locs end" below
  // although localization began first. This shows that neither waits for the other.
  splash.SetResult();
  locs.SetResult();
  Frames(2);
  refresh.SetResult();
  Frames(2);
  const std::vector<std::string> tail{"splash end", "locs end", "loading screen", "sku", "bundles", "construct",
                                      "refresh", "loading screen destroyed", "ui start"};
  // Guards the subtraction below: with fewer entries than the expected tail, the start iterator
  // would lie before the beginning of the list.
  ASSERT_GE(j.steps.size(), tail.size());
  EXPECT_EQ(std::vector<std::string>(j.steps.end() - static_cast<long>(tail.size()), j.steps.end()), tail);
  EXPECT_TRUE(main->loadingComplete);
}

// The refresh gate stays closed at first, so the root is already constructed while loading is not
// complete. In that state neither five frames nor a focus change may reach it; once the gate
// opens, frames and focus do.
TEST_F(MainTest, NothingReachesTheRootBeforeTheSettingsAreRefreshed) {
  MakeMain();
  locs.SetResult();
  splash.SetResult();
  Frames(5);
  engine::SceneRuntime::SendApplicationFocus(false);
  EXPECT_EQ(std::count(j.steps.begin(), j.steps.end(), "construct"), 1);
  EXPECT_FALSE(main->loadingComplete);
  EXPECT_TRUE(j.rootCalls.empty());
  refresh.SetResult();
  j.rootCalls.clear();
  Frames(3);
  engine::SceneRuntime::SendApplicationFocus(true);
  const auto count = [&](const char* what) { return std::count(j.rootCalls.begin(), j.rootCalls.end(), what); };
  EXPECT_EQ(count("Update"), 3);
  EXPECT_EQ(count("LateUpdate"), 3);
  // Three frames cover 0.05 s, and the number of simulation steps falling into them is left open,
  // unlike the one call per frame for the other two.
  EXPECT_GE(count("SimulationUpdate"), 1);
  EXPECT_EQ(count("Focus"), 1);
}

// The localization and splash gates are never opened, so the sequence is stuck while the clock is
// measured. Thirty frames of 1/60 s make 0.5 s, and the ticker is expected to fall by that much,
// hence before minus after. The tolerance of 0.02 is slightly more than one frame.
TEST_F(MainTest, TheTrustedClockTicksFromCreationAlsoAtTimeScaleZero) {
  MakeMain();
  engine::Time::SetTimeScale(0.0f);
  const float before = TXTimer::SaveTicker();
  Frames(30);
  EXPECT_FALSE(main->loadingComplete);
  EXPECT_NEAR(before - TXTimer::SaveTicker(), 0.5f, 0.02f);
}

TEST_F(MainTest, LoadingBarPositions) {
  struct Case {
    std::int64_t bytes;
    float reportAt;
    std::vector<float> expected;
  };
  // The numbers fit a bar that gives downloading the stretch from 0.2 to 0.7 and the view tree the
  // rest. Without a download the tree starts at 0.2: 0.2 + 0.8 * 12/24 = 0.6. With one, half the
  // download gives 0.2 + 0.5 * 0.5 = 0.45, its end 0.7, and the tree 0.7 + 0.3 * 22/24 = 0.975.
  const Case cases[] = {
      {0, 12.0f / 24.0f, {0.1f, 0.2f, 0.2f, 0.6f}},
      {5000, 22.0f / 24.0f, {0.1f, 0.2f, 0.45f, 0.7f, 0.975f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    // The framework has already run SetUp once, so the loop tears down first. The last SetUp is
    // then matched by the framework's own TearDown.
    TearDown();
    SetUp();
    j = Journal{};
    locs = {};
    splash = {};
    refresh = {};
    downloadBytes = c.bytes;
    reportAt = c.reportAt;
    MakeMain();
    FinishWaits();
    Frames(4);
    ASSERT_TRUE(main->loadingComplete);
    ASSERT_EQ(j.progress.size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) EXPECT_NEAR(j.progress[i], c.expected[i], 1e-6f) << i;
    if (c.bytes > 0) {
      EXPECT_NE(std::find(j.steps.begin(), j.steps.end(), "confirm 5000"), j.steps.end());
    }
  }
}

// Feeds five loader states through the sequence. The first three give a looked-up text, while
// waiting for confirmation and being done both clear the message. "<Task failed>" here comes from
// a loader state and does not stop the start: "<Task UI>" still follows.
TEST_F(MainTest, MessagesFollowTheLoaderState) {
  states = {StartupBundleState::WaitingForConnection, StartupBundleState::Downloading,
            StartupBundleState::FailedWaitingForRetry, StartupBundleState::WaitingForConfirmation,
            StartupBundleState::Done};
  MakeMain();
  FinishWaits();
  Frames(4);
  EXPECT_EQ(j.messages, (std::vector<std::string>{"<Task SKU>", "settings text", "<Task Load Asset Bundles>",
                                                  "<Internet Connection Required Message>", "<downloading>",
                                                  "<Task failed>", "", "", "<Task UI>"}));
}

// The version keeps its case, as "2.0-Beta" shows; lowering the whole string would break the last
// line.
TEST(MainUserAgent, PlatformNameLowerCasedOnly) {
  EXPECT_EQ(Main::UserAgentFor("Android", "1.2.3"), "puzzle-android-1.2.3");
  EXPECT_EQ(Main::UserAgentFor("LinuxPlayer", "0.1.0"), "puzzle-linuxplayer-0.1.0");
  EXPECT_EQ(Main::UserAgentFor("IPhonePlayer", "2.0-Beta"), "puzzle-iphoneplayer-2.0-Beta");
}

TEST_F(MainTest, AFailingStepShowsTaskFailedAndRetryRunsItAgain) {
  engine::ScopedLogCapture log;
  skuFailures = 1;
  MakeMain();
  FinishWaits();
  Frames(3);
  EXPECT_FALSE(main->loadingComplete);
  EXPECT_EQ(main->failedStep(), 12);
  EXPECT_TRUE(log.sink().Contains(engine::LogType::Error, "Start-up step 12 failed: no settings"));
  EXPECT_EQ(j.messages.back(), "<Task failed>");
  EXPECT_EQ(j.steps.back(), "retry button <Retry>");
  Frames(3);
  EXPECT_EQ(std::count(j.steps.begin(), j.steps.end(), "sku"), 1);  // waits for the press
  // Stands for the press. The screen exists by now because its step ran before the failing one.
  screen->retry.SetResult();
  Frames(3);
  EXPECT_EQ(std::count(j.steps.begin(), j.steps.end(), "sku"), 2);
  EXPECT_EQ(std::count(j.steps.begin(), j.steps.end(), "loading screen"), 1);  // earlier steps not repeated
  EXPECT_TRUE(main->loadingComplete);
  EXPECT_EQ(main->failedStep(), 0);
}

// The root throws after writing its step. The sequence must report the construct step and the
// failure message, offer no retry although the screen would allow one, and never drive the
// half-built root.
TEST_F(MainTest, AFaultBuildingTheViewTreeGetsNoRetry) {
  engine::ScopedLogCapture log;
  failConstruct = true;
  MakeMain();
  FinishWaits();
  Frames(5);
  EXPECT_FALSE(main->loadingComplete);
  EXPECT_EQ(main->failedStep(), Main::kConstructStep);
  EXPECT_EQ(j.messages.back(), "<Task failed>");
  EXPECT_EQ(std::count_if(j.steps.begin(), j.steps.end(),
                          [](const std::string& s) { return s.rfind("retry", 0) == 0; }),
            0);
  EXPECT_TRUE(j.rootCalls.empty());
}

// A step whose shipped file is missing or damaged, early (before the loading screen) or while
// the view tree is built: the sequence stops on its own panel naming the file, never on "Task
// failed" or a retry, and raises the message once for a run without a player.
TEST_F(MainTest, AMissingOrDamagedDataFileStopsOnAPanelNamingIt) {
  struct Case {
    const char* name;
    int step;
    bool missing;
  };
  // One fault comes before a loading screen exists and one after, so the panel cannot depend on
  // that screen. The two also cover both wordings, "missing" and "damaged".
  for (const Case& c : {Case{"catalog.json", 2, true}, Case{"Scenes/Title.scene.json", Main::kConstructStep, false}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    j = {};
    engine::ScopedLogCapture log;
    MakeMain();
    const DataFileError fault(c.name, c.missing, "as the test has it");
    // These lambdas contain no co_await or co_return, so the exception leaves the hook call itself
    // instead of travelling in a task as in the fake settings step. The fault is captured by copy.
    if (c.step == 2) main->hooks.initialiseResources = [fault]() -> engine::Task<> { throw fault; };
    else main->hooks.makeRoot = [fault]() -> std::unique_ptr<IStartupRoot> { throw fault; };
    std::vector<std::string> raised;
    // Subscribed before the first frame, since the early fault is raised within the first frames.
    // Comparing the whole list later also proves that the message came exactly once.
    auto token = Main::DataFaultShown().Subscribe([&raised](const std::string& m) { raised.push_back(m); });
    FinishWaits();
    Frames(5);
    const std::string expected = std::string("The game cannot start: its file \"") + c.name + "\" is " +
                                 (c.missing ? "missing" : "damaged") + ". Please reinstall the game.";
    EXPECT_EQ(main->failedStep(), c.step);
    EXPECT_FALSE(main->loadingComplete);
    EXPECT_EQ(main->dataFaultMessage(), expected);
    EXPECT_EQ(raised, std::vector<std::string>{expected});
    auto* panel = FindUtil::Child(main->transform(), "DataFault", true);
    ASSERT_NE(panel, nullptr);
    auto* text = FindUtil::Child<engine::Text>(panel, "Message", true);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), expected);
    // Finding the object does not prove that it is shown, so its active state through all parents
    // is checked as well.
    EXPECT_TRUE(text->gameObject()->activeInHierarchy());
    EXPECT_EQ(std::count(j.messages.begin(), j.messages.end(), "<Task failed>"), 0);
    EXPECT_EQ(std::count_if(j.steps.begin(), j.steps.end(),
                            [](const std::string& s) { return s.rfind("retry", 0) == 0; }),
              0);
  }
}

}  // namespace

namespace {

// Destroys the owner while localization and splash are both suspended, then completes them. The
// fake steps belong to the fixture and can still write to the journal, but the sequence must not
// go on to the loading screen.
TEST_F(MainTest, TheFirstSceneGoingWhileAStepAwaitsEndsTheSequenceQuietly) {
  MakeMain();
  Frames(2);
  engine::DestroyImmediate(main->gameObject());
  // The component went with its object, so the fixture must not keep the old pointer.
  main = nullptr;
  // The awaited steps finish after their owner is gone: nothing further runs.
  locs.SetResult();
  splash.SetResult();
  Frames(3);
  EXPECT_EQ(std::count(j.steps.begin(), j.steps.end(), "loading screen"), 0);
  EXPECT_TRUE(j.rootCalls.empty());
}

}  // namespace
