// The order of one frame, time advance, fixed steps and quitting.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/FrameLoop.h"
#include "engine/async/Delay.h"
#include "engine/async/MainThread.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/scene/SceneGraph.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Null outside a running test. SetUp points it at the fixture's log and Note drops messages while
// it is null, so callbacks that fire during teardown have nowhere to write.
std::vector<std::string>* g_log = nullptr;
void Note(const std::string& s) {
  if (g_log) g_log->push_back(s);
}

class Probe : public Behaviour {
 public:
  void Start() override { Note("Start"); }
  // std::to_string prints six decimals, so a step of 0.02f is logged as "0.020000", the text the
  // order test compares with.
  void FixedUpdate() override { Note("FixedUpdate dt=" + std::to_string(Time::deltaTime())); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnApplicationQuit() override { Note("Quit"); }
  void OnApplicationFocus(bool f) override { Note(f ? "Focus" : "Blur"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

// Yields before it notes anything, so starting the coroutine logs nothing; each "routine" entry
// stands for one resume.
Routine NextFrameRoutine() {
  for (;;) {
    co_yield WaitForNextFrame{};
    Note("routine");
  }
}

Routine EndOfFrameRoutine() {
  for (;;) {
    co_yield WaitForEndOfFrame{};
    Note("endOfFrame");
  }
}

// A coroutine lambda's captures die with the lambda, so the flag goes in by pointer.
Task<> ResumeNextFrame(bool* resumed) {
  // The caller gets control back here with the flag still false; the rest waits for a main thread
  // pump.
  co_await Yield();
  *resumed = true;
}

class FrameLoopTest : public ::testing::Test {
 protected:
  // The scene, scheduler, main thread queue, time, application and clock are reached through
  // statics, so each test resets them all or it would see what the previous test left.
  void SetUp() override {
    SceneManager::ResetForTests();
    RoutineScheduler::Main().Clear();
    MainThread::Reset();
    Time::Reset();
    Application::ResetForTests();
    clock = std::make_shared<FakeClock>();
    Clock::Set(clock);
    g_log = &log;
  }
  void TearDown() override {
    // Cleared before the scene is reset, because destroying leftover probes can still call Note.
    g_log = nullptr;
    SceneManager::ResetForTests();
    RoutineScheduler::Main().Clear();
    MainThread::Reset();
    Time::Reset();
    Application::ResetForTests();
    Clock::Set(nullptr);
  }
  std::vector<std::string> Take() {
    auto out = std::move(log);
    // A moved-from vector is valid but its contents are unspecified; the clear makes sure the next
    // Take returns only newer entries.
    log.clear();
    return out;
  }
  Probe* MakeProbe() { return GameObject::Create("Probe")->AddComponent<Probe>(); }

  std::shared_ptr<FakeClock> clock;
  std::vector<std::string> log;
};

TEST_F(FrameLoopTest, OneFrameRunsInTheDocumentedOrder) {
  FrameLoop loop;
  Probe* probe = MakeProbe();
  probe->StartCoroutine(NextFrameRoutine());
  probe->StartCoroutine(EndOfFrameRoutine());
  loop.SetInputHook([] { Note("input"); });
  loop.SetDrawHook([] { Note("draw"); });
  MainThread::Post([] { Note("pump"); });
  // Destruction is deferred: the probe still gets every callback of this frame, and OnDestroy
  // comes last, after the end-of-frame routine.
  Destroy(probe->gameObject());
  // The fixed step equals the frame time, so exactly one FixedUpdate falls into the frame.
  Time::SetFixedDeltaTime(0.02f);

  loop.RunFrame(0.02f);
  EXPECT_THAT(Take(), ElementsAre("input", "Start", "FixedUpdate dt=0.020000", "Update", "routine", "pump",
                                  "LateUpdate", "draw", "endOfFrame", "OnDestroy"));
}

// One row runs `frames` frames of `frameDt` unscaled seconds; `expectedSteps` is the total over
// all of them, not per frame.
struct StepCase {
  const char* name;
  float timeScale;
  float frameDt;
  int frames;
  int expectedSteps;
};

// Each row becomes a test of its own with its own SetUp and TearDown, so no accumulated time leaks
// from one case into the next.
class FixedStepTest : public FrameLoopTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(FixedStepTest, FixedStepsFollowScaledTime) {
  const auto& c = GetParam();
  FrameLoop loop;
  MakeProbe();
  Time::SetFixedDeltaTime(0.02f);
  Time::SetTimeScale(c.timeScale);
  loop.RunFrames(c.frames, c.frameDt);
  int steps = 0;
  for (auto& s : Take())
    if (s.rfind("FixedUpdate", 0) == 0) ++steps;
  EXPECT_EQ(steps, c.expectedSteps);
}

// Expected steps are frames * frameDt * timeScale / 0.02. For example 4 * 0.01 = 0.04 s gives 2
// steps, although a single frame is too short for one, and 2 * 0.02 * 3 = 0.12 s gives 6. The 5 s
// frame would need 250 steps, so there the limit decides.
INSTANTIATE_TEST_SUITE_P(Cases, FixedStepTest,
                         ::testing::Values(StepCase{"TwoAtOneTwentyFifth", 1.0f, 1.0f / 25.0f, 1, 2},
                                           StepCase{"NoneAtTimeScaleZero", 0.0f, 1.0f / 25.0f, 10, 0},
                                           StepCase{"AccumulatesAcrossFrames", 1.0f, 0.01f, 4, 2},
                                           StepCase{"FasterAtTimeScaleThree", 3.0f, 0.02f, 2, 6},
                                           StepCase{"SixtyFramesIsFiftySteps", 1.0f, 1.0f / 60.0f, 60, 50},
                                           StepCase{"CappedAfterLongFrame", 1.0f, 5.0f, 1,
                                                    FrameLoop::kDefaultMaxFixedSteps}),
                         [](const auto& info) { return std::string(info.param.name); });

// A time scale that is not a usable number must not poison game time or the fixed-step
// accumulator: once the scale is back to 1, time and fixed steps go on.
class BadTimeScaleTest : public FrameLoopTest, public ::testing::WithParamInterface<float> {};

TEST_P(BadTimeScaleTest, LeavesTimeAndFixedStepsUsable) {
  FrameLoop loop;
  MakeProbe();
  Time::SetFixedDeltaTime(0.02f);
  Time::SetTimeScale(GetParam());
  // Comparisons with NaN are false, so this pair of bounds also fails if NaN was stored as the
  // scale.
  EXPECT_GE(Time::timeScale(), 0.0f);
  EXPECT_LE(Time::timeScale(), 100.0f);
  loop.RunFrames(3, 0.02f);
  Time::SetTimeScale(1.0f);
  // Throws away the calls made under the bad scale, so only steps after the return to 1 are
  // counted.
  Take();
  loop.RunFrames(2, 0.02f);
  auto calls = Take();
  // Two 0.02 s frames owe two steps. The test asks for at least that many because time left over
  // from the earlier frames may add more.
  EXPECT_GE(std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("FixedUpdate", 0) == 0; }),
            2);
  // A NaN or infinity would stay in a running sum for good, so a finite value here shows that none
  // was ever added.
  EXPECT_TRUE(std::isfinite(Time::timeAsDouble()));
  EXPECT_TRUE(std::isfinite(loop.fixedAccumulator()));
}

INSTANTIATE_TEST_SUITE_P(Scales, BadTimeScaleTest,
                         ::testing::Values(std::numeric_limits<float>::quiet_NaN(),
                                           std::numeric_limits<float>::infinity(), -1.0f, 1e30f));

TEST_F(FrameLoopTest, TimeAdvancesFromTheCallerOrTheClock) {
  FrameLoop loop;
  Time::SetTimeScale(0.5f);
  loop.RunFrame(0.1f);
  EXPECT_EQ(Time::frameCount(), 1);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
  EXPECT_NEAR(Time::time(), 0.05f, 1e-6f);
  EXPECT_NEAR(Time::unscaledTime(), 0.1f, 1e-6f);

  // RunFrame without an argument takes its delta from the clock, here 250 ms. The total becomes
  // 0.1 + 0.25 = 0.35 s, unaffected by the 0.5 scale.
  clock->AdvanceMilliseconds(250);
  loop.RunFrame();
  EXPECT_EQ(Time::frameCount(), 2);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.25f);
  EXPECT_NEAR(Time::unscaledTime(), 0.35f, 1e-6f);

  // A very long frame counts only up to the maximum into scaled time.
  Time::SetTimeScale(1.0f);
  loop.RunFrame(10.0f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 10.0f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), FrameLoop::kDefaultMaximumDeltaTime);
}

TEST_F(FrameLoopTest, TasksPostedDuringAFrameRunAtItsPump) {
  FrameLoop loop;
  bool resumed = false;
  Task<> task = ResumeNextFrame(&resumed);
  EXPECT_FALSE(resumed);
  loop.RunFrame(0.016f);
  EXPECT_TRUE(resumed);
  EXPECT_TRUE(task.IsCompletedSuccessfully());
}

// Each frame also moves the fake clock by its delta. Four frames reach 80 ms, short of the 100 ms
// delay; the fifth reaches it and completes the delay in that same frame. 0.02f is not exactly
// 0.02, yet the nanosecond total must come out exact.
TEST_F(FrameLoopTest, FramesOnAFakeClockKeepRealTimeWaitsInStep) {
  FrameLoop loop;
  Task<> delay = Delay(100);
  EXPECT_EQ(loop.RunFrames(4, 0.02f, *clock), 4);
  EXPECT_FALSE(delay.IsCompleted());
  loop.RunFrames(1, 0.02f, *clock);
  EXPECT_TRUE(delay.IsCompletedSuccessfully());
  EXPECT_EQ(clock->MonotonicNanos(), 100'000'000);
}

TEST_F(FrameLoopTest, QuitSendsOnApplicationQuitOnceAndApplicationQuitStopsTheRun) {
  FrameLoop loop;
  MakeProbe();
  loop.RunFrame(0.016f);
  Take();
  Application::Quit();
  // The quit request was made beforehand, so not one of the ten frames runs. The explicit Quit
  // that follows must not send a second notice.
  EXPECT_EQ(loop.RunFrames(10, 0.016f), 0);
  loop.Quit();
  EXPECT_THAT(Take(), ElementsAre("Quit"));
  EXPECT_TRUE(loop.quitSent());

  FrameLoop second;
  // The quit request is shared by all loops and has to be cleared before another one can run. The
  // scene is not reset, so the first probe is still there and hears this loop's quit as well.
  Application::ResetForTests();
  MakeProbe();
  second.RunFrame(0.016f);
  Take();
  Application::Quit();  // during a frame: the frame ends, then quit goes out
  second.RunFrame(0.016f);
  second.Quit();
  auto calls = Take();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Quit"), 2);  // both probes hear it, once each
  EXPECT_EQ(calls.back(), "Quit");
}

// The callbacks arrive inside SetFocused itself; no frame runs in this test.
TEST_F(FrameLoopTest, FocusChangesReachActiveBehaviours) {
  FrameLoop loop;
  MakeProbe();
  Application::SetFocused(false);
  Application::SetFocused(true);
  EXPECT_THAT(Take(), ElementsAre("Blur", "Focus"));
}

}  // namespace
}  // namespace engine

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace engine {
namespace {

// Sounds advance with the frames on real time, so a paused game still lets them finish.
TEST_F(FrameLoopTest, SoundsAdvanceWithTheFramesEvenAtTimeScaleZero) {
  // The fixture does not reset audio, so this test does it itself before and after.
  Audio::ResetForTests();
  auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
  source->SetClip(AudioClip::Create("beep", 22050, 1, 44100));  // half a second
  Time::SetTimeScale(0.0f);
  source->Play();
  FrameLoop loop;
  // 20 frames at 1/60 s are about 0.33 s, less than the clip's 0.5 s; the next 20 bring it to
  // about 0.67 s, past the end.
  loop.RunFrames(20, 1.0f / 60.0f);
  EXPECT_TRUE(source->isPlaying());
  loop.RunFrames(20, 1.0f / 60.0f);
  EXPECT_FALSE(source->isPlaying());
  Audio::ResetForTests();
}

}  // namespace
}  // namespace engine
