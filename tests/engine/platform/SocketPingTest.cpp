// The device's ping over loopback TCP: a listening port answers, a closed one fails, and the
// reachability reading of the network interfaces.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/app/Application.h"
#include "engine/async/MainThread.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/SocketPingService.h"

namespace engine {
namespace {

// A TCP socket bound to a free loopback port; listening or not.
class LoopbackPort {
 public:
  // The address keeps port 0 from its zero initialisation, so the kernel picks a free port in bind
  // and getsockname reads back which one it was. The number must be read before the closing
  // branch, because a closed socket can no longer be asked for it.
  explicit LoopbackPort(bool listening) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t n = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
    port_ = ntohs(a.sin_port);
    if (listening) {
      ::listen(fd_, 4);
    } else {
      ::close(fd_);  // nothing there any more: connects are refused
      // Minus one stops the destructor from closing the same descriptor number again, which
      // another socket in the process may hold by then.
      fd_ = -1;
    }
  }
  ~LoopbackPort() {
    if (fd_ >= 0) ::close(fd_);
  }
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

class SocketPingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MainThread::Reset();
    MainThread::Bind();
  }
  void TearDown() override {
    Application::ResetForTests();
    PlatformServices::ResetForTests();
    MainThread::Reset();
  }
  // Gives up after 400 rounds of 5 ms, about two seconds, and returns without reporting anything.
  // The caller must therefore check isDone itself before it reads a result.
  static void PumpUntilDone(const std::shared_ptr<Ping>& p) {
    for (int i = 0; i < 400 && !p->isDone(); ++i) {
      MainThread::Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
};

TEST_F(SocketPingTest, AListeningPortAnswersAndAClosedOneFails) {
  // The listening socket still holds its port while the second one is bound, so the two cases get
  // different port numbers.
  const LoopbackPort open(true);
  const LoopbackPort closed(false);
  struct Case {
    const char* what;
    int port;
    const char* address;
    bool answered;
  };
  // The last case uses the listening port, so its failure can only come from the address text: a
  // host name is not looked up.
  const Case cases[] = {
      {"listening", open.port(), "127.0.0.1", true},
      {"refused", closed.port(), "127.0.0.1", false},
      {"not an IPv4 address", open.port(), "localhost", false},
  };
  for (const Case& c : cases) {
    auto service = std::make_shared<SocketPingService>(c.port);
    const auto ping = service->Send(c.address);
    PumpUntilDone(ping);
    ASSERT_TRUE(ping->isDone()) << c.what;
    // A failed ping is also done; only a negative time tells it from an answered one.
    EXPECT_EQ(ping->time() >= 0, c.answered) << c.what;
    EXPECT_EQ(service->OpenCount(), 0u) << c.what << ": its socket is closed";
  }
}

TEST_F(SocketPingTest, ReachabilityNeedsAnInterfaceThatIsUpWithAnAddress) {
  using R = NetworkReachability;
  struct Case {
    const char* what;
    std::vector<InterfaceState> interfaces;
    R expected;
  };
  // The fields in order are up, running, loopback and has an address. All but loopback must be
  // true for an interface to count, and the last case shows that one such interface is enough
  // beside a loopback.
  const InterfaceState lan{true, true, false, true};
  const Case cases[] = {
      {"none", {}, R::NotReachable},
      {"loopback only", {{true, true, true, true}}, R::NotReachable},
      {"down", {{false, false, false, true}}, R::NotReachable},
      {"up without a cable", {{true, false, false, true}}, R::NotReachable},
      {"no address", {{true, true, false, false}}, R::NotReachable},
      {"a local network", {{true, true, true, true}, lan}, R::ReachableViaLocalAreaNetwork},
  };
  for (const Case& c : cases) EXPECT_EQ(ReachabilityOf(c.interfaces), c.expected) << c.what;
}

// The fake stays unless the system network is asked for; a fixed value replaces the probe again.
TEST_F(SocketPingTest, TheSystemProbeAnswersUntilAValueIsSet) {
  ::unsetenv(FakeServiceSettings::kEnvironmentVariable);
  // Set first, so that the next call has a fixed value to replace with the live probe.
  Application::SetInternetReachability(NetworkReachability::NotReachable);
  PlatformServices::UseSystemNetworkUnlessFaked();
  EXPECT_NE(std::dynamic_pointer_cast<SocketPingService>(PlatformServices::Ping()), nullptr);
  // The expected side is a second live reading, because the result depends on the machine that
  // runs the test.
  EXPECT_EQ(Application::internetReachability(), SystemReachability());
  Application::SetInternetReachability(NetworkReachability::NotReachable);
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);

  ::setenv(FakeServiceSettings::kEnvironmentVariable, "ping=offline", 1);
  // With the variable set, the fakes built from it must survive the call that would otherwise
  // install the system network.
  PlatformServices::UseFakes(FakeServiceSettings::FromEnvironment());
  PlatformServices::UseSystemNetworkUnlessFaked();
  ::unsetenv(FakeServiceSettings::kEnvironmentVariable);
  EXPECT_EQ(std::dynamic_pointer_cast<SocketPingService>(PlatformServices::Ping()), nullptr);
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
}

}  // namespace
}  // namespace engine
