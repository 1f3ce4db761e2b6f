#include "engine/platform/SocketPingService.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "engine/async/MainThread.h"

namespace engine {

SocketPingService::~SocketPingService() {
  for (const Open& o : open_) ::close(o.fd);
}

std::shared_ptr<Ping> SocketPingService::Send(const std::string& address) {
  auto ping = std::make_shared<Ping>(address);
  sockaddr_in target{};
  target.sin_family = AF_INET;
  target.sin_port = htons(static_cast<std::uint16_t>(port_));
  if (!IsIPv4Address(address) || ::inet_pton(AF_INET, address.c_str(), &target.sin_addr) != 1) {
    ping->Fail();
    return ping;
  }
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    ping->Fail();
    return ping;
  }
  const auto start = std::chrono::steady_clock::now();
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&target), sizeof target) == 0) {
    ::close(fd);
    ping->Complete(static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count()));
    return ping;
  }
  if (errno != EINPROGRESS) {
    ::close(fd);
    ping->Fail();
    return ping;
  }
  open_.push_back(Open{ping, fd, start});
  SchedulePoll();
  return ping;
}

// One look per pump while echoes are open, like the HTTP client's polling; the tick holds the
// service weakly, so a service let go simply stops.
void SocketPingService::SchedulePoll() {
  if (!pendingTick_.expired()) return;
  auto token = std::make_shared<int>(0);
  pendingTick_ = token;
  std::weak_ptr<SocketPingService> weak = weak_from_this();
  MainThread::Post([weak, token] {
    auto self = weak.lock();
    if (!self) return;
    self->pendingTick_.reset();
    self->PollAll();
    if (!self->open_.empty()) self->SchedulePoll();
  });
}

void SocketPingService::PollAll() {
  const auto now = std::chrono::steady_clock::now();
  std::vector<Open> still;
  for (Open& o : open_) {
    pollfd p{o.fd, POLLOUT, 0};
    const int ready = ::poll(&p, 1, 0);
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - o.start);
    if (ready > 0) {
      int error = 0;
      socklen_t length = sizeof error;
      const bool connected = ::getsockopt(o.fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
      ::close(o.fd);
      if (connected)
        o.ping->Complete(static_cast<int>(elapsed.count()));
      else
        o.ping->Fail();
    } else if (ready < 0 || elapsed >= timeout_) {
      ::close(o.fd);
      o.ping->Fail();
    } else {
      still.push_back(o);
    }
  }
  open_ = std::move(still);
}

NetworkReachability ReachabilityOf(const std::vector<InterfaceState>& interfaces) {
  for (const InterfaceState& i : interfaces)
    if (i.up && i.running && !i.loopback && i.hasAddress) return NetworkReachability::ReachableViaLocalAreaNetwork;
  return NetworkReachability::NotReachable;
}

NetworkReachability SystemReachability() {
  ifaddrs* list = nullptr;
  // Unreadable interfaces say nothing either way: assume a network, as before this check existed.
  if (::getifaddrs(&list) != 0) return NetworkReachability::ReachableViaLocalAreaNetwork;
  std::vector<InterfaceState> states;
  for (const ifaddrs* a = list; a; a = a->ifa_next) {
    const unsigned flags = a->ifa_flags;
    const int family = a->ifa_addr ? a->ifa_addr->sa_family : AF_UNSPEC;
    states.push_back(InterfaceState{(flags & IFF_UP) != 0, (flags & IFF_RUNNING) != 0, (flags & IFF_LOOPBACK) != 0,
                                    family == AF_INET || family == AF_INET6});
  }
  ::freeifaddrs(list);
  return ReachabilityOf(states);
}

}  // namespace engine
