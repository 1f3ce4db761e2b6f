#pragma once
// Shared pieces of the analytics tests: an empty world on a fake clock with the log captured,
// frames run by hand, a scripted fake of the request seam and a service that records what the
// pipeline hands it. Every static of the pipeline is reset around each test.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/FrameLoop.h"
#include "engine/async/MainThread.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "src/backend/transport/BackendSettings.h"
#include "src/foundation/CoroutineRunner.h"
#include "src/services/analytics/AnalyticsManager.h"
#include "src/services/analytics/TXAnalytics.h"
#include "src/services/analytics/TXAnalytics_Redshift.h"

namespace Quorbit::analytics_test {

// 2024-01-02 03:04:05 UTC.
inline constexpr std::int64_t kStartUtcTicks = engine::kUnixEpochTicks + 1'704'164'645LL * engine::kTicksPerSecond;

// Answers each request as scripted, in order; unscripted requests get `fallback`.
class ScriptedTransport final : public IAnalyticsTransport {
 public:
  struct Answer {
    enum class Kind { Status, NetworkError, Never, Throw } kind = Kind::Status;
    std::int64_t status = 200;
    std::string body;
    int afterPolls = 0;  // polls answered "not done" first
  };
  struct Sent {
    AnalyticsRequestSpec spec;
    double at = 0.0;  // seconds since start
  };

  static Answer Status(std::int64_t status, std::string body = {}) { return {Answer::Kind::Status, status, std::move(body), 0}; }
  static Answer NetworkError() { return {Answer::Kind::NetworkError, 0, {}, 0}; }

  std::deque<Answer> script;
  Answer fallback = Status(200);
  std::vector<Sent> sent;

  std::unique_ptr<IAnalyticsRequest> Start(AnalyticsRequestSpec spec) override {
    Answer a = fallback;
    if (!script.empty()) {
      a = script.front();
      script.pop_front();
    }
    if (a.kind == Answer::Kind::Throw) throw std::runtime_error("scripted carrier failure");
    sent.push_back({std::move(spec), engine::Clock::MonotonicMilliseconds() / 1000.0});
    return std::make_unique<Request>(a);
  }

 private:
  class Request final : public IAnalyticsRequest {
   public:
    explicit Request(Answer a) : a_(std::move(a)) {}
    bool IsDone() override {
      if (aborted_) return true;
      if (a_.kind == Answer::Kind::Never) return false;
      return polls_++ >= a_.afterPolls;
    }
    bool IsNetworkError() const override { return aborted_ || a_.kind != Answer::Kind::Status; }
    std::int64_t ResponseCode() const override { return IsNetworkError() ? 0 : a_.status; }
    std::string ResponseText() const override { return a_.body; }
    void Abort() override { aborted_ = true; }

   private:
    Answer a_;
    int polls_ = 0;
    bool aborted_ = false;
  };
};

// Records the pipeline's calls.
class RecordingService final : public AnalyticsService {
 public:
  int inits = 0, processes = 0, memoryWarnings = 0, pauses = 0, quits = 0;
  std::vector<std::string> received;  // "user|event"
  std::vector<float> deltas;
  void Init(bool isStaging, const std::string& buildId) override {
    AnalyticsService::Init(isStaging, buildId);
    ++inits;
  }
  void Process(float dt) override {
    ++processes;
    deltas.push_back(dt);
  }
  void SendDataEventWithID(const std::string& userId, AnalyticsData& data) override {
    received.push_back(userId + "|" + data.EventName);
  }
  void DidReceiveMemoryWarning() override { ++memoryWarnings; }
  void AppPause(bool) override { ++pauses; }
  void AppWillQuit() override { ++quits; }
};

class AnalyticsWorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAll();
    clock = std::make_shared<engine::FakeClock>(kStartUtcTicks);
    engine::Clock::Set(clock);
    capture = std::make_unique<engine::ScopedLogCapture>();
    loop = std::make_unique<engine::FrameLoop>();
    engine::Application::SetDeviceUniqueIdentifier("dev1");
  }
  void TearDown() override {
    AnalyticsManager::ResetForTests();
    loop.reset();
    capture.reset();
    ResetAll();
    engine::Clock::Set(nullptr);
  }
  static void ResetAll() {
    AnalyticsManager::ResetForTests();
    CoroutineRunner::ResetForTests();
    engine::SceneManager::ResetForTests();
    engine::RoutineScheduler::Main().Clear();
    engine::MainThread::Reset();
    engine::Time::Reset();
    engine::Application::ResetForTests();
    Tessaro::BackendSettings::ResetForTests();
  }

  void Frames(int n, float dt = 0.1f) { loop->RunFrames(n, dt, *clock); }
  // A frame of the service alone, its clock moved on first.
  void Step(TXAnalytics_Redshift& service, double seconds) {
    clock->AdvanceSeconds(seconds);
    service.Process(static_cast<float>(seconds));
  }
  bool Logged(std::string_view text) const { return capture->sink().Contains(text); }

  // A singleton kept for the test with the given services (platform lists per service).
  TXAnalytics& MakeSingleton(std::vector<std::pair<std::shared_ptr<AnalyticsService>, std::int64_t>> services) {
    auto a = std::make_shared<TXAnalytics>();
    a->eventsEnabled = true;
    for (auto& [s, mask] : services) a->analyticsServices.items.push_back({s, "", mask});
    TXAnalytics::Keep(a);
    return *a;
  }

  // A service that uploads to the loopback address through the scripted carrier.
  std::shared_ptr<TXAnalytics_Redshift> MakeService(const std::shared_ptr<ScriptedTransport>& carrier) {
    auto s = std::make_shared<TXAnalytics_Redshift>();
    s->gameName = "puzzle";
    s->productionHost = "http://127.0.0.1:9";
    s->stagingHost = "http://127.0.0.1:9";
    s->salt = "ab";
    s->transport = carrier;
    s->Reset();
    s->Init(false, "815");
    s->Enabled = true;
    return s;
  }

  std::shared_ptr<engine::FakeClock> clock;
  std::unique_ptr<engine::ScopedLogCapture> capture;
  std::unique_ptr<engine::FrameLoop> loop;
};

}  // namespace Quorbit::analytics_test
