// Callbacks that reach back into the cancellation they run under: removing other registrations,
// tearing down their owners or the source itself, and doing so from a second thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "AsyncFixture.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Delay.h"
#include "engine/async/Task.h"

namespace {

using engine::CancellationToken;
using engine::CancellationTokenRegistration;
using engine::CancellationTokenSource;

class CancellationReentrancyTest : public asynctest::AsyncFixture {};

// An object that owns its registration and whose callback touches the object itself, as a
// component listening for cancellation does: running it after the object is gone is a
// use-after-free, which the address sanitizer reports.
struct Listener {
  std::string name;
  std::vector<std::string>* log = nullptr;
  std::function<void()> onRun;
  CancellationTokenRegistration registration;

  void Attach(const CancellationToken& token) {
    registration = token.Register([this] {
      log->push_back(name);
      auto hook = onRun;  // the hook may destroy this listener
      if (hook) hook();
    });
  }
};

enum class Action { Unregister, Dispose, DestroyOwner };

TEST_F(CancellationReentrancyTest, ACallbackRemovingRegistrationsDuringCancel) {
  struct Case {
    const char* name;
    int actor;   // listeners are registered 0, 1, 2 and run 2, 1, 0
    int target;
    Action action;
    std::optional<bool> unregistered;  // what Unregister returns, for Action::Unregister
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {"unregister a pending one", 2, 1, Action::Unregister, true, {"2", "0"}},
      {"dispose a pending one", 2, 1, Action::Dispose, std::nullopt, {"2", "0"}},
      {"destroy the owner of a pending one", 2, 1, Action::DestroyOwner, std::nullopt, {"2", "0"}},
      {"unregister itself while running", 1, 1, Action::Unregister, false, {"2", "1", "0"}},
      {"destroy its own owner while running", 1, 1, Action::DestroyOwner, std::nullopt, {"2", "1", "0"}},
      {"unregister one that already ran", 1, 2, Action::Unregister, false, {"2", "1", "0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CancellationTokenSource source;
    std::vector<std::string> log;
    std::unique_ptr<Listener> listeners[3];
    for (int i = 0; i < 3; ++i) {
      listeners[i] = std::make_unique<Listener>();
      listeners[i]->name = std::to_string(i);
      listeners[i]->log = &log;
      listeners[i]->Attach(source.Token());
    }
    std::optional<bool> unregistered;
    listeners[c.actor]->onRun = [&, target = c.target, action = c.action] {
      auto& victim = listeners[target];
      switch (action) {
        case Action::Unregister: unregistered = victim->registration.Unregister(); break;
        case Action::Dispose: victim->registration.Dispose(); break;
        case Action::DestroyOwner: victim.reset(); break;
      }
    };
    source.Cancel();
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(unregistered, c.unregistered);
  }
}

// The callback that ends the source's life: the usual restart `source = {}`, Dispose, dropping
// the source, or destroying whatever owns the source and its registrations. The cancellation
// under way carries on with the callbacks still registered.
TEST_F(CancellationReentrancyTest, ACallbackEndingTheSourceDuringCancel) {
  // Registrations hold the state weakly and no token is kept, so the source is its only owner.
  struct Owner {
    std::unique_ptr<CancellationTokenSource> source = std::make_unique<CancellationTokenSource>();
    CancellationTokenRegistration older, ender;
  };
  struct Case {
    const char* name;
    std::function<void(std::unique_ptr<Owner>&)> end;
    std::vector<std::string> log;
    std::optional<bool> canceledAfter;  // the source's state afterwards; none once it is gone
  };
  const Case cases[] = {
      {"reassigned", [](auto& o) { *o->source = CancellationTokenSource(); }, {"ender", "older"}, false},
      {"disposed", [](auto& o) { o->source->Dispose(); }, {"ender", "older"}, true},
      {"destroyed", [](auto& o) { o->source.reset(); }, {"ender", "older"}, std::nullopt},
      {"destroyed with its registrations", [](auto& o) { o.reset(); }, {"ender"}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto owner = std::make_unique<Owner>();
    std::vector<std::string> log;
    owner->older = owner->source->Token().Register([&] { log.push_back("older"); });
    owner->ender = owner->source->Token().Register([&] {
      log.push_back("ender");
      c.end(owner);
    });
    auto* cancelling = owner->source.get();
    cancelling->Cancel();
    EXPECT_EQ(log, c.log);
    std::optional<bool> canceledAfter;
    if (owner && owner->source) canceledAfter = owner->source->IsCancellationRequested();
    EXPECT_EQ(canceledAfter, c.canceledAfter);
  }
}

// One thread cancels and sits inside the newest callback while the main thread removes a
// registration. A pending one is removed at once and never runs; the running one is waited for,
// so what it touches may be torn down as soon as Unregister returns.
TEST_F(CancellationReentrancyTest, RemovingARegistrationWhileAnotherThreadCancels) {
  enum class Target { Pending, Running };
  struct Case {
    const char* name;
    Target target;
    bool unregistered;
    bool pendingRuns;
  };
  const Case cases[] = {
      {"a pending callback", Target::Pending, true, false},
      {"the running callback", Target::Running, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CancellationTokenSource source;
    std::atomic<bool> started{false}, unregistering{false}, release{false}, pendingRan{false};
    int touched = 0;  // plain on purpose: ThreadSanitizer checks Unregister orders it
    auto pending = source.Token().Register([&] { pendingRan = true; });
    auto running = source.Token().Register([&] {
      started = true;
      while (!release) std::this_thread::yield();
      touched = 1;
    });
    std::thread canceller([&] { source.Cancel(); });
    // Lets the callback go only once the main thread is inside Unregister, after a moment, so a
    // removal that did not wait would return before the callback finished.
    std::thread releaser([&] {
      while (!unregistering) std::this_thread::yield();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      release = true;
    });
    while (!started) std::this_thread::yield();
    unregistering = true;
    bool unregistered = c.target == Target::Pending ? pending.Unregister() : running.Unregister();
    if (c.target == Target::Running) {
      EXPECT_EQ(touched, 1) << "Unregister returned while the callback ran";
    }
    releaser.join();
    canceller.join();
    EXPECT_EQ(unregistered, c.unregistered);
    EXPECT_EQ(pendingRan.load(), c.pendingRuns);
    EXPECT_EQ(touched, 1);
  }
}

engine::Task<> FinishBeforeTimeout(CancellationTokenSource& timeout) {
  auto work = engine::Delay(5);
  co_await work;
  timeout.CancelAfter(-1);
}

TEST_F(CancellationReentrancyTest, StoppingATimeoutDueInTheSamePump) {
  CancellationTokenSource timeout;
  timeout.CancelAfter(10);
  auto task = FinishBeforeTimeout(timeout);
  clock->AdvanceMilliseconds(10);  // both the work and the timeout are due in this pump
  engine::MainThread::Pump();
  EXPECT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_FALSE(timeout.IsCancellationRequested());
  EXPECT_EQ(engine::MainThread::PendingCount(), 0u);
}

}  // namespace
