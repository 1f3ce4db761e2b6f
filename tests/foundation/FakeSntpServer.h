#pragma once
// A time server on 127.0.0.1 (ephemeral port) for the SNTP tests, and the pump loop that drives
// a query with a fake clock. The server answers each request with whatever its responder makes of
// it (nothing, for a silent server).
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/async/MainThread.h"
#include "engine/async/Task.h"
#include "engine/net/UdpSocket.h"
#include "engine/time/Clock.h"

namespace ntptest {

using Bytes = std::vector<std::uint8_t>;

// A server's answer to `request`: version 4, mode 4, stratum 2, the request's transmit value as
// originate, and the given transmit seconds and fraction (big-endian bytes).
inline Bytes ServerReply(const Bytes& request, std::array<std::uint8_t, 4> seconds,
                         std::array<std::uint8_t, 4> fraction) {
  Bytes reply(48, 0);
  reply[0] = 0x24;  // leap 0, version 4, mode 4
  reply[1] = 2;
  if (request.size() >= 48) std::copy(request.begin() + 40, request.begin() + 48, reply.begin() + 24);
  std::copy(seconds.begin(), seconds.end(), reply.begin() + 40);
  std::copy(fraction.begin(), fraction.end(), reply.begin() + 44);
  return reply;
}

class FakeSntpServer {
 public:
  using Responder = std::function<std::optional<Bytes>(const Bytes& request)>;

  explicit FakeSntpServer(Responder responder)
      : socket_(engine::AddressFamily::InterNetwork), responder_(std::move(responder)) {
    socket_.Bind(engine::IPEndPoint(engine::IPAddress::Loopback(), 0));
    port_ = socket_.LocalEndPoint().port;
    thread_ = std::thread([this] { Serve(); });
  }
  ~FakeSntpServer() {
    stop_ = true;
    thread_.join();
  }
  FakeSntpServer(const FakeSntpServer&) = delete;
  FakeSntpServer& operator=(const FakeSntpServer&) = delete;

  std::uint16_t port() const { return port_; }

  // Blocks (up to `limit`) until the first request has been answered or ignored.
  bool WaitHandled(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return handledChanged_.wait_for(lock, limit, [&] { return !requests_.empty(); });
  }
  std::vector<Bytes> requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  void Serve() {
    while (!stop_) {
      if (!socket_.Poll(20)) continue;
      Bytes request(512);
      engine::IPEndPoint from;
      request.resize(static_cast<std::size_t>(socket_.ReceiveFrom(request, from)));
      if (auto reply = responder_(request)) socket_.SendTo(*reply, from);
      {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
      }
      handledChanged_.notify_all();
    }
  }

  engine::UdpSocket socket_;
  Responder responder_;
  std::uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable handledChanged_;
  std::vector<Bytes> requests_;
  std::thread thread_;
};

// Pumps the main thread until `task` finishes. Worker results are waited for in real time (a few
// milliseconds); when only timers are left, the fake clock jumps by `stepMs` - after the server
// has seen the request, so its reply is in the socket before the client looks again.
template <typename T>
void PumpUntilDone(const engine::Task<T>& task, engine::FakeClock& clock, int stepMs,
                   FakeSntpServer* server = nullptr) {
  using namespace std::chrono_literals;
  const auto giveUp = std::chrono::steady_clock::now() + 20s;
  while (!task.IsCompleted()) {
    ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the query never finished";
    if (engine::MainThread::WaitForWork(10ms)) {
      engine::MainThread::Pump();
    } else if (engine::MainThread::PendingCount() > 0) {
      if (server) server->WaitHandled(5s);
      clock.AdvanceMilliseconds(stepMs);
      engine::MainThread::Pump();
    }
  }
}

}  // namespace ntptest
