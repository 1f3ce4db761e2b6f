#pragma once
// The device's own network check: an "echo" is a non-blocking TCP connect to the address on a
// fixed port (no privileges needed, unlike ICMP). A completed connect is an answer, its time
// the round trip; a refusal, an unreachable network or the time-out is a failed echo. Sockets
// are polled once per main-thread pump while any echo is open. Main thread only.
//
// SystemReachability reads the network interfaces: one that is up, running, not loopback and
// has an IPv4 or IPv6 address means a local network; none means no network at all.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/platform/IPingService.h"

namespace engine {

class SocketPingService final : public IPingService, public std::enable_shared_from_this<SocketPingService> {
 public:
  // The public resolvers the game pings all take TCP on the DNS port.
  static constexpr int kDefaultPort = 53;
  static constexpr std::chrono::milliseconds kDefaultTimeout{5000};

  explicit SocketPingService(int port = kDefaultPort, std::chrono::milliseconds timeout = kDefaultTimeout)
      : port_(port), timeout_(timeout) {}
  ~SocketPingService() override;
  SocketPingService(const SocketPingService&) = delete;
  SocketPingService& operator=(const SocketPingService&) = delete;

  std::shared_ptr<Ping> Send(const std::string& address) override;
  // Echoes still waiting for their socket.
  std::size_t OpenCount() const { return open_.size(); }

 private:
  struct Open {
    std::shared_ptr<Ping> ping;
    int fd = -1;
    std::chrono::steady_clock::time_point start;
  };
  void PollAll();
  void SchedulePoll();

  int port_;
  std::chrono::milliseconds timeout_;
  std::vector<Open> open_;
  std::weak_ptr<int> pendingTick_;
};

// What one network interface tells about reachability.
struct InterfaceState {
  bool up = false;
  bool running = false;
  bool loopback = false;
  bool hasAddress = false;  // an IPv4 or IPv6 address
};
NetworkReachability ReachabilityOf(const std::vector<InterfaceState>& interfaces);
NetworkReachability SystemReachability();

}  // namespace engine
