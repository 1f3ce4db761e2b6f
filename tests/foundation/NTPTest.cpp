// The SNTP client against fake servers on loopback, and its reply checks on their own.
#include "src/foundation/NTP.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/async/MainThread.h"
#include "engine/net/SocketException.h"
#include "engine/time/Clock.h"
#include "src/foundation/Exceptions.h"
#include "tests/foundation/FakeSntpServer.h"

namespace {

using namespace Quorbit;
using ntptest::Bytes;
using ntptest::FakeSntpServer;
using ntptest::ServerReply;

constexpr std::array<std::uint8_t, 4> kSeconds{0xE5, 0xF3, 0xA1, 0xB0};  // 3857949104 s
// 0x80000000 is half of 2^32, so the fraction stands for 500 ms.
constexpr std::array<std::uint8_t, 4> kHalf{0x80, 0x00, 0x00, 0x00};
// The moment that kSeconds and kHalf encode. NTP counts from 1900, so 3857949104 - 2208988800 =
// 1648960304 Unix seconds.
const DateTime kVectorTime(2022, 4, 3, 4, 31, 44, 500, DateTimeKind::Utc);

// Counts the entries of /proc/self/fd. The total includes ".", ".." and the descriptor opened for
// the listing itself, so compare two calls and do not read one result as a count of open files.
int OpenDescriptors() {
  int n = 0;
  if (DIR* d = opendir("/proc/self/fd")) {
    while (readdir(d)) ++n;
    closedir(d);
  }
  return n;
}

// Gives the text of a task's exception, or a marker when it has none, so that a comparison with an
// expected message fails readably instead of rethrowing nothing.
std::string FaultMessage(const engine::Task<DateTime>& task) {
  if (!task.IsFaulted()) return "(not faulted)";
  try {
    std::rethrow_exception(task.Exception());
  } catch (const std::exception& e) {
    return e.what();
  }
}

// Gives each test a reset main thread and a fake clock. Both are global, so TearDown has to undo
// them before the next test runs.
class NTPTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::MainThread::Reset();
    clock = std::make_shared<engine::FakeClock>();
    engine::Clock::Set(clock);
  }
  void TearDown() override {
    // The delay is a static setting that a test may have shortened, so the value the other tests
    // count on is put back.
    NTP::SetAvailabilityCheckDelayMilliseconds(1000);
    engine::MainThread::Reset();
    engine::Clock::Set(nullptr);
  }
  // Sends one query to the fake server and pumps until the task is done. The pump gets the
  // client's own check delay, so a test that changes the delay must do so before calling this.
  engine::Task<DateTime> Query(FakeSntpServer& server) {
    auto task = NTP::RefreshNetworkTimeAsync("127.0.0.1", server.port());
    ntptest::PumpUntilDone(task, *clock, NTP::AvailabilityCheckDelayMilliseconds(), &server);
    return task;
  }
  std::shared_ptr<engine::FakeClock> clock;
};

TEST_F(NTPTest, LoopbackServerTimeIsReadFromTheTransmitStamp) {
  FakeSntpServer server([](const Bytes& request) { return ServerReply(request, kSeconds, kHalf); });
  // Taken once the server exists, so its descriptors are in both counts and a difference would
  // come from the client's socket.
  const int before = OpenDescriptors();
  auto task = Query(server);
  ASSERT_TRUE(task.IsCompletedSuccessfully()) << FaultMessage(task);
  EXPECT_EQ(task.Result(), kVectorTime);
  EXPECT_EQ(task.Result().Kind(), DateTimeKind::Utc);
  EXPECT_EQ(OpenDescriptors(), before);

  // The request: 48 bytes, version 3 client, zero apart from a random transmit value.
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  const Bytes& r = requests[0];
  ASSERT_EQ(r.size(), 48u);
  // 0x1B is 00 011 011 in bits: no leap warning, version 3, mode 3 for a client.
  EXPECT_EQ(r[0], 0x1B);
  // Bytes 40 to 47 hold the transmit timestamp, so the zero check stops before them.
  EXPECT_TRUE(std::all_of(r.begin() + 1, r.begin() + 40, [](std::uint8_t b) { return b == 0; }));
  EXPECT_FALSE(std::all_of(r.begin() + 40, r.end(), [](std::uint8_t b) { return b == 0; }));
}

TEST_F(NTPTest, RepliesThatDoNotAnswerTheRequestFailTheQuery) {
  struct Case {
    const char* name;
    std::function<Bytes(const Bytes&)> reply;
    const char* message;
  };
  // Each reply goes through a real socket and must fault the task with its own message. 0x23 keeps
  // version 4 but sets client mode, and an echoed request is in client mode too. Byte 31 is the
  // last of the originate timestamp in bytes 24 to 31, which has to repeat the request's transmit
  // value.
  const Case cases[] = {
      {"short", [](const Bytes& q) { auto r = ServerReply(q, kSeconds, kHalf); r.resize(20); return r; },
       "SNTP reply too short"},
      {"one byte", [](const Bytes&) { return Bytes{0x24}; }, "SNTP reply too short"},
      {"client mode", [](const Bytes& q) { auto r = ServerReply(q, kSeconds, kHalf); r[0] = 0x23; return r; },
       "SNTP reply is not from a server"},
      {"echoed request", [](const Bytes& q) { return q; }, "SNTP reply is not from a server"},
      {"wrong originate", [](const Bytes& q) { auto r = ServerReply(q, kSeconds, kHalf); r[31] ^= 0xFF; return r; },
       "SNTP reply does not answer this request"},
  };
  NTP::SetAvailabilityCheckDelayMilliseconds(50);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The lambda holds c by reference, which works because the server is destroyed at the end of
    // the same loop pass.
    FakeSntpServer server([&](const Bytes& request) { return c.reply(request); });
    const int before = OpenDescriptors();
    auto task = Query(server);
    EXPECT_EQ(FaultMessage(task), c.message);
    EXPECT_EQ(OpenDescriptors(), before);
  }
}

// No reply is ever sent. Four checks have three waits of 1000 ms between them, so the clock ends
// at 3,000,000,000 ns; there is no further wait after the last check.
TEST_F(NTPTest, SilentServerTimesOutAfterFourChecks) {
  FakeSntpServer server([](const Bytes&) { return std::nullopt; });
  const int before = OpenDescriptors();
  auto task = Query(server);
  EXPECT_EQ(FaultMessage(task), "No received bytes?");
  // Checks at 0, 1, 2 and 3 seconds of the (fake) clock.
  EXPECT_EQ(clock->MonotonicNanos(), 3'000'000'000);
  EXPECT_EQ(OpenDescriptors(), before);
}

TEST_F(NTPTest, UnresolvableHostFaultsWithoutNamingIt) {
  auto task = NTP::RefreshNetworkTimeAsync("");
  ntptest::PumpUntilDone(task, *clock, 1000);
  // The failure arrives through the task. RefreshNetworkTimeAsync itself returns normally, so
  // callers have to look at the task.
  ASSERT_TRUE(task.IsFaulted());
  EXPECT_THROW(std::rethrow_exception(task.Exception()), engine::SocketException);
}

TEST_F(NTPTest, ReceiveWithNoWaitChecksOnceAndReturnsAtOnce) {
  auto socket = std::make_shared<engine::UdpSocket>(engine::AddressFamily::InterNetwork);
  // Port 0 lets the system choose a free port. Nothing is sent to it, so the receive finds no
  // bytes.
  socket->Bind(engine::IPEndPoint(engine::IPAddress::Loopback(), 0));
  auto task = NTP::ReceiveAsync(socket, std::make_shared<Bytes>(48), 0);
  // Checked without pumping: with a wait count of 0 the task must be complete when the call
  // returns.
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_EQ(task.Result(), 0);
}

TEST_F(NTPTest, MissingArgumentsAreNamed) {
  auto socket = std::make_shared<engine::UdpSocket>(engine::AddressFamily::InterNetwork);
  auto buffer = std::make_shared<Bytes>(48);
  // Runs a call and gives the parameter name from its ArgumentNullException. Other exceptions pass
  // through and fail the test.
  auto param = [](auto&& call) -> std::string {
    try {
      call();
    } catch (const ArgumentNullException& e) {
      return e.ParamName();
    }
    return "(no error)";
  };
  // Connect and send refuse before starting anything.
  EXPECT_EQ(param([&] { (void)NTP::ConnectAsync(nullptr, std::nullopt); }), "client");
  EXPECT_EQ(param([&] { (void)NTP::ConnectAsync(socket, std::nullopt); }), "remoteEndPoint");
  // With both arguments null the client is the one reported, so it is checked before the buffer.
  EXPECT_EQ(param([&] { (void)NTP::SendAsync(nullptr, nullptr); }), "client");
  EXPECT_EQ(param([&] { (void)NTP::SendAsync(socket, nullptr); }), "buffer");
  // Receive faults its task instead.
  auto noClient = NTP::ReceiveAsync(nullptr, nullptr, 3);
  // Result() rethrows the stored fault. ReceiveAsync was called outside param, so throwing
  // directly from it would fail the test.
  EXPECT_EQ(param([&] { noClient.Result(); }), "client");
  auto noBuffer = NTP::ReceiveAsync(socket, nullptr, 3);
  EXPECT_EQ(param([&] { noBuffer.Result(); }), "buffer");
}

TEST(NTPWireTest, SwapEndiannessKeepsTheLowWordReversed) {
  // The high word 11223344 is dropped, and the low word AABBCCDD comes back as DDCCBBAA.
  EXPECT_EQ(NTP::SwapEndianness(0x11223344AABBCCDDull), 0xDDCCBBAAull);
  EXPECT_EQ(NTP::SwapEndianness(0x000000FFull), 0xFF000000ull);
}

// Feeds replies straight to ReadReply with no socket. The request is built from sent, the reply
// from the request, and ReadReply gets the same sent bytes to match against the originate field.
TEST(NTPWireTest, ReplyChecks) {
  const std::array<std::uint8_t, 8> sent{1, 2, 3, 4, 5, 6, 7, 8};
  const auto req = NTP::MakeRequest(sent);
  const Bytes request(req.begin(), req.end());
  const Bytes good = ServerReply(request, kSeconds, kHalf);
  // Copies the good reply and changes one byte, so a case fails for that byte alone.
  auto with = [&](int index, std::uint8_t value) {
    Bytes r = good;
    r[static_cast<std::size_t>(index)] = value;
    return r;
  };
  auto zeroTransmit = good;
  for (std::size_t i = 40; i < 48; ++i) zeroTransmit.at(i) = 0;  // the transmit timestamp

  struct Case {
    const char* name;
    Bytes reply;
    const char* error;  // nullptr: accepted
  };
  // Byte 0 packs two leap bits, three version bits and three mode bits. 0x1C is 00 011 100,
  // version 3 in server mode; 0x64 has leap 1, and 0xE4 has leap 3, which means unsynchronised.
  // 0x25 is mode 5, 0x14 is version 2 and 0x2C is version 5. Byte 1 is the stratum, where 0 and 16
  // are both refused. Byte 24 starts the originate field.
  const Case cases[] = {
      {"version 4 server", good, nullptr},
      {"version 3 server", with(0, 0x1C), nullptr},
      {"leap second pending", with(0, 0x64), nullptr},
      {"longer than 48 bytes", [&] { Bytes r = good; r.resize(68, 0xAA); return r; }(), nullptr},
      {"47 bytes", Bytes(good.begin(), good.end() - 1), "SNTP reply too short"},
      {"broadcast mode", with(0, 0x25), "SNTP reply is not from a server"},
      {"version 2", with(0, 0x14), "SNTP reply has an unsupported version"},
      {"version 5", with(0, 0x2C), "SNTP reply has an unsupported version"},
      {"unsynchronised", with(0, 0xE4), "SNTP server is not synchronised"},
      {"kiss of death", with(1, 0), "SNTP reply has an invalid stratum"},
      {"stratum 16", with(1, 16), "SNTP reply has an invalid stratum"},
      {"other originate", with(24, 9), "SNTP reply does not answer this request"},
      {"zero transmit", zeroTransmit, "SNTP reply has no transmit time"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.error) {
      EXPECT_EQ(NTP::ReadReply(c.reply, sent), kVectorTime);
      continue;
    }
    try {
      NTP::ReadReply(c.reply, sent);
      // Unlike FAIL, this records the failure and lets the remaining cases run.
      ADD_FAILURE() << "accepted";
    } catch (const NtpException& e) {
      EXPECT_STREQ(e.what(), c.error);
    }
  }
}

TEST(NTPWireTest, FractionAndEraArithmetic) {
  const std::array<std::uint8_t, 8> sent{1, 2, 3, 4, 5, 6, 7, 8};
  const auto req = NTP::MakeRequest(sent);
  const Bytes request(req.begin(), req.end());
  struct Case {
    std::array<std::uint8_t, 4> seconds, fraction;
    DateTime expected;
  };
  // 0xFFFFFFFF / 2^32 of a second is 999.9999998 ms, which is cut to 999. Era 1 begins at
  // 06:28:16, so a seconds field of 1 gives 06:28:17. The wrapped case uses 1 and not 0 because a
  // zero transmit stamp is refused.
  const Case cases[] = {
      // The fraction's milliseconds are truncated: never a full extra second.
      {kSeconds, {0xFF, 0xFF, 0xFF, 0xFF}, DateTime(2022, 4, 3, 4, 31, 44, 999, DateTimeKind::Utc)},
      {kSeconds, {0x00, 0x00, 0x00, 0x00}, DateTime(2022, 4, 3, 4, 31, 44, 0, DateTimeKind::Utc)},
      // The last second of era 0, then the wrapped field read as era 1.
      {{0xFF, 0xFF, 0xFF, 0xFF}, {0, 0, 0, 0}, DateTime(2036, 2, 7, 6, 28, 15, DateTimeKind::Utc)},
      {{0x00, 0x00, 0x00, 0x01}, {0, 0, 0, 0}, DateTime(2036, 2, 7, 6, 28, 17, DateTimeKind::Utc)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected.ToString("o"));
    EXPECT_EQ(NTP::ReadReply(ServerReply(request, c.seconds, c.fraction), sent), c.expected);
  }
}

}  // namespace
