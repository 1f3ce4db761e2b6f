// The socket layer on loopback only: two sockets of this process talk to each other.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/Dns.h"
#include "engine/net/SocketException.h"
#include "engine/net/UdpSocket.h"

namespace {

using engine::AddressFamily;
using engine::IPAddress;
using engine::IPEndPoint;
using engine::UdpSocket;

// Port 0 lets the system pick a free port, so the tests do not depend on a fixed one. The real
// port is known only after Bind, through LocalEndPoint.
IPEndPoint LoopbackAnyPort() { return IPEndPoint(IPAddress::Loopback(), 0); }

TEST(IPAddressTest, ParsesAndPrintsNumericAddresses) {
  struct Case {
    std::string text;
    bool valid;
    AddressFamily family;
    std::string printed;
  };
  const Case cases[] = {
      {"127.0.0.1", true, AddressFamily::InterNetwork, "127.0.0.1"},
      {"::1", true, AddressFamily::InterNetworkV6, "::1"},
      {"2001:db8:0:0:0:0:0:1", true, AddressFamily::InterNetworkV6, "2001:db8::1"},
      {"256.0.0.1", false, AddressFamily::InterNetwork, ""},
      {"localhost", false, AddressFamily::InterNetwork, ""},
      {"", false, AddressFamily::InterNetwork, ""},
      {std::string("127.0.0.1\0evil", 14), false, AddressFamily::InterNetwork, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto a = IPAddress::TryParse(c.text);
    // A mismatch ends the test here, so the lines below never read an empty optional.
    ASSERT_EQ(a.has_value(), c.valid);
    if (!a) continue;
    EXPECT_EQ(a->Family(), c.family);
    EXPECT_EQ(a->ToString(), c.printed);
  }
  // The brackets keep the colons of an IPv6 address apart from the one before the port.
  EXPECT_EQ(IPEndPoint(IPAddress::IPv6Loopback(), 123).ToString(), "[::1]:123");
  EXPECT_EQ(IPEndPoint(IPAddress::Loopback(), 123).ToString(), "127.0.0.1:123");
}

TEST(DnsTest, NumericHostsResolveWithoutAService) {
  auto v4 = engine::Dns::GetHostAddresses("127.0.0.1");
  ASSERT_EQ(v4.size(), 1u);
  EXPECT_EQ(v4[0], IPAddress::Loopback());
  auto v6 = engine::Dns::GetHostAddresses("::1");
  ASSERT_EQ(v6.size(), 1u);
  EXPECT_EQ(v6[0], IPAddress::IPv6Loopback());
}

TEST(DnsTest, EmptyOrNulNamesAreRejectedBeforeTheResolver) {
  EXPECT_THROW(engine::Dns::GetHostAddresses(""), engine::SocketException);
  // 11 counts the nine characters of the address, the NUL and the x, so the NUL stays inside the
  // name.
  EXPECT_THROW(engine::Dns::GetHostAddresses(std::string("127.0.0.1\0x", 11)), engine::SocketException);
}

TEST(UdpSocketTest, ConnectedClientAndBoundServerExchangeDatagrams) {
  UdpSocket server(AddressFamily::InterNetwork);
  server.Bind(LoopbackAnyPort());
  const IPEndPoint serverAddress = server.LocalEndPoint();
  ASSERT_NE(serverAddress.port, 0);

  UdpSocket client(AddressFamily::InterNetwork);
  client.Connect(serverAddress);
  EXPECT_EQ(client.Available(), 0);
  // A wait of 0 returns at once, with false because nothing has been sent to this client yet.
  EXPECT_FALSE(client.Poll(0));

  const std::vector<std::uint8_t> request{1, 2, 3};
  EXPECT_EQ(client.Send(request), 3);

  // Send may return before the datagram can be read, so Poll waits for it before Available is
  // asked.
  ASSERT_TRUE(server.Poll(5000));
  EXPECT_EQ(server.Available(), 3);
  std::vector<std::uint8_t> got(16);
  IPEndPoint from;
  ASSERT_EQ(server.ReceiveFrom(got, from), 3);
  // The client never calls Bind. Connect gives it a local address and port, and that is the sender
  // the server must see.
  EXPECT_EQ(from, client.LocalEndPoint());

  // A datagram longer than the buffer is cut to the buffer.
  const std::vector<std::uint8_t> reply{9, 8, 7, 6, 5};
  EXPECT_EQ(server.SendTo(reply, from), 5);
  ASSERT_TRUE(client.Poll(5000));
  EXPECT_EQ(client.Available(), 5);
  std::vector<std::uint8_t> small(2);
  EXPECT_EQ(client.Receive(small), 2);
  EXPECT_EQ(small, (std::vector<std::uint8_t>{9, 8}));
  // The three bytes that did not fit are gone with their datagram: a later receive does not return
  // 7, 6, 5.
  EXPECT_EQ(client.Available(), 0);
}

TEST(UdpSocketTest, ConnectedSocketIgnoresOtherSenders) {
  UdpSocket server(AddressFamily::InterNetwork);
  server.Bind(LoopbackAnyPort());
  UdpSocket stranger(AddressFamily::InterNetwork);
  stranger.Bind(LoopbackAnyPort());

  UdpSocket client(AddressFamily::InterNetwork);
  client.Connect(server.LocalEndPoint());
  const std::vector<std::uint8_t> spoof{42};
  stranger.SendTo(spoof, client.LocalEndPoint());
  // Silence can only be shown by waiting a while. The client is connected to the server's address,
  // so a datagram from the stranger's port must not become readable.
  EXPECT_FALSE(client.Poll(50));
  EXPECT_EQ(client.Available(), 0);
}

TEST(UdpSocketTest, ClosedSocketThrowsAndClosesOnce) {
  UdpSocket s(AddressFamily::InterNetwork);
  EXPECT_TRUE(s.IsOpen());
  s.Shutdown();  // never connected: ignored
  s.Close();
  s.Close();
  EXPECT_FALSE(s.IsOpen());
  const std::vector<std::uint8_t> data{1};
  // EXPECT_THROW cannot look at the error code, so the exception is caught by hand, and FAIL
  // covers a Send that returns normally.
  try {
    s.Send(data);
    FAIL() << "expected a SocketException";
  } catch (const engine::SocketException& e) {
    EXPECT_EQ(e.ErrorCode(), EBADF);
  }
  EXPECT_THROW(s.Available(), engine::SocketException);
}

}  // namespace
