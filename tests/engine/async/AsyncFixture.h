#pragma once
// Common ground for the async tests: a fake clock, a clean main-thread context and frame time.
#include <gtest/gtest.h>

#include <memory>

#include "engine/async/MainThread.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

namespace asynctest {

class AsyncFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::MainThread::Reset();
    engine::Time::Reset();
    clock = std::make_shared<engine::FakeClock>();
    engine::Clock::Set(clock);
  }
  void TearDown() override {
    engine::MainThread::Reset();
    engine::Time::Reset();
    engine::Clock::Set(nullptr);
  }
  std::shared_ptr<engine::FakeClock> clock;
};

// Counts live instances, to show that coroutine frames are destroyed.
struct LiveCounter {
  explicit LiveCounter(int& n) : count(&n) { ++*count; }
  LiveCounter(const LiveCounter&) = delete;
  LiveCounter& operator=(const LiveCounter&) = delete;
  ~LiveCounter() { --*count; }
  int* count;
};

}  // namespace asynctest
