#pragma once
// Shared set-up of the transport tests: a bound main thread with a fake clock, manual pumping, and
// the fixture's identity (secret, ids, device, nonce value 1).
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "engine/async/MainThread.h"
#include "engine/net/WebRequest.h"
#include "engine/time/Clock.h"
#include "src/backend/transport/Authority.h"
#include "src/backend/transport/HttpRequestFactory.h"

namespace TessaroTest {

inline constexpr const char* kTestSecret = "ABCDEFGH12345678";
inline constexpr std::int32_t kAppId = 1234;
inline constexpr std::int32_t kSkuId = 5678;
inline constexpr const char* kDevice = "no_vantu0123456789abcdef";

// Every nonce reads as the number 1.
inline void FixNonce(Tessaro::Authority& a) {
  a.SetNonceSource([](std::span<std::uint8_t, 8> out) {
    out[0] = 1;
    for (std::size_t i = 1; i < 8; ++i) out[i] = 0;
  });
}

inline std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(QUORBIT_FIXTURES_DIR) + "/backend/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  std::string text = s.str();
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

class MainThreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::MainThread::Reset();
    engine::MainThread::Bind();
    clock_ = std::make_shared<engine::FakeClock>();
    engine::Clock::Set(clock_);
    Tessaro::Config::ResetForTests();
  }
  void TearDown() override {
    // Let every request still polling see its end, so no frame is left waiting.
    for (int i = 0; i < 50; ++i) {
      clock_->AdvanceSeconds(60);
      engine::MainThread::Pump();
    }
    engine::WebRequest::ResetForTests();
    engine::MainThread::Pump();
    engine::Clock::Set(nullptr);
    engine::MainThread::Reset();
  }
  // Frames with a little real time between them (a real server answers), bounded.
  void PumpUntil(const std::function<bool()>& done, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames && !done(); ++i) {
      engine::MainThread::Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  template <class T>
  void PumpUntilDone(const engine::Task<T>& task) {
    PumpUntil([&] { return task.IsCompleted(); });
    ASSERT_TRUE(task.IsCompleted()) << "the request never finished";
  }
  // The exception a faulted task holds, rethrown as E; fails the test for another outcome.
  template <class E, class T>
  static std::optional<E> FaultOf(const engine::Task<T>& task) {
    if (!task.IsFaulted()) return std::nullopt;
    try {
      std::rethrow_exception(task.Exception());
    } catch (const E& e) {
      return e;
    } catch (...) {
    }
    return std::nullopt;
  }

  std::shared_ptr<engine::FakeClock> clock_;
};

}  // namespace TessaroTest
