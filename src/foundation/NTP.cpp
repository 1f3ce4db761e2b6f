#include "src/foundation/NTP.h"

#include <algorithm>
#include <atomic>
#include <random>
#include <utility>

#include "engine/async/Delay.h"
#include "engine/async/RunOnWorker.h"
#include "engine/net/Dns.h"
#include "src/foundation/Exceptions.h"

namespace Quorbit {

const DateTime NTP::NTPEpoch(1900, 1, 1, 0, 0, 0, DateTimeKind::Utc);

namespace {

constexpr std::size_t kOriginateOffset = 24;
constexpr std::size_t kTransmitOffset = 40;

std::atomic<int> g_checkDelayMs{1000};

// The four bytes at `offset` read as a little-endian number.
std::uint64_t ReadLittleEndian32(std::span<const std::uint8_t> b, std::size_t offset) {
  return static_cast<std::uint64_t>(b[offset]) | static_cast<std::uint64_t>(b[offset + 1]) << 8 |
         static_cast<std::uint64_t>(b[offset + 2]) << 16 | static_cast<std::uint64_t>(b[offset + 3]) << 24;
}

// A fresh, non-zero transmit value, so a reply can be matched to this request.
std::array<std::uint8_t, 8> RandomTransmit() {
  std::random_device device;
  std::array<std::uint8_t, 8> value{};
  do {
    for (std::size_t i = 0; i < value.size(); i += 4) {
      const std::uint32_t r = device();
      for (std::size_t k = 0; k < 4; ++k) value[i + k] = static_cast<std::uint8_t>(r >> (8 * k));
    }
  } while (std::all_of(value.begin(), value.end(), [](std::uint8_t v) { return v == 0; }));
  return value;
}

// Shuts down and closes the socket when the query ends, by any path. The workers may still hold
// the socket object for a moment after their step completed, so closing is explicit here rather
// than left to the last owner.
struct SocketCloser {
  std::shared_ptr<engine::UdpSocket> socket;
  SocketCloser() = default;
  SocketCloser(const SocketCloser&) = delete;
  SocketCloser& operator=(const SocketCloser&) = delete;
  ~SocketCloser() {
    if (socket) {
      socket->Shutdown();
      socket->Close();
    }
  }
};

}  // namespace

std::uint64_t NTP::SwapEndianness(std::uint64_t x) {
  return ((x & 0x000000FFu) << 24) | ((x & 0x0000FF00u) << 8) | ((x & 0x00FF0000u) >> 8) |
         ((x & 0xFF000000u) >> 24);
}

std::array<std::uint8_t, NTP::kPacketSize> NTP::MakeRequest(const std::array<std::uint8_t, 8>& transmit) {
  std::array<std::uint8_t, kPacketSize> request{};
  request[0] = 0x1B;  // leap indicator 0, version 3, mode 3 (client)
  std::copy(transmit.begin(), transmit.end(), request.begin() + kTransmitOffset);
  return request;
}

DateTime NTP::ReadReply(std::span<const std::uint8_t> reply, const std::array<std::uint8_t, 8>& sentTransmit) {
  if (reply.size() < kPacketSize) throw NtpException("SNTP reply too short");
  const unsigned leap = reply[0] >> 6;
  const unsigned version = (reply[0] >> 3) & 7u;
  const unsigned mode = reply[0] & 7u;
  const unsigned stratum = reply[1];
  if (mode != 4) throw NtpException("SNTP reply is not from a server");
  if (version != 3 && version != 4) throw NtpException("SNTP reply has an unsupported version");
  if (leap == 3) throw NtpException("SNTP server is not synchronised");
  // Stratum 0 is a refusal ("kiss of death"); 16 and above mean unsynchronised.
  if (stratum < 1 || stratum > 15) throw NtpException("SNTP reply has an invalid stratum");
  if (!std::equal(sentTransmit.begin(), sentTransmit.end(), reply.begin() + kOriginateOffset)) {
    throw NtpException("SNTP reply does not answer this request");
  }
  std::uint64_t seconds = SwapEndianness(ReadLittleEndian32(reply, kTransmitOffset));
  const std::uint64_t fraction = SwapEndianness(ReadLittleEndian32(reply, kTransmitOffset + 4));
  if (seconds == 0 && fraction == 0) throw NtpException("SNTP reply has no transmit time");
  if ((seconds & 0x80000000u) == 0) seconds += 0x100000000u;  // era 1: from 2036-02-07
  // The fraction's milliseconds are truncated, so FF FF FF FF adds 999 ms.
  const std::uint64_t milliseconds = seconds * 1000u + ((fraction * 1000u) >> 32);
  return NTPEpoch.AddTicks(static_cast<std::int64_t>(milliseconds) * TimeSpan::TicksPerMillisecond);
}

engine::Task<> NTP::ConnectAsync(std::shared_ptr<engine::UdpSocket> client,
                                 std::optional<engine::IPEndPoint> remoteEndPoint) {
  if (!client) throw ArgumentNullException("client");
  if (!remoteEndPoint) throw ArgumentNullException("remoteEndPoint");
  return engine::RunOnWorker([client = std::move(client), endPoint = *remoteEndPoint] { client->Connect(endPoint); });
}

engine::Task<int> NTP::SendAsync(std::shared_ptr<engine::UdpSocket> client,
                                 std::shared_ptr<std::vector<std::uint8_t>> buffer) {
  if (!client) throw ArgumentNullException("client");
  if (!buffer) throw ArgumentNullException("buffer");
  return engine::RunOnWorker([client = std::move(client), buffer = std::move(buffer)] {
    return client->Send(std::span<const std::uint8_t>(*buffer));
  });
}

engine::Task<int> NTP::ReceiveAsync(std::shared_ptr<engine::UdpSocket> client,
                                    std::shared_ptr<std::vector<std::uint8_t>> buffer,
                                    int waitForFirstDelaySeconds) {
  if (!client) throw ArgumentNullException("client");
  if (!buffer) throw ArgumentNullException("buffer");
  // Named first throughout: see Task.h.
  for (int i = 0; i < waitForFirstDelaySeconds; ++i) {
    if (client->Available() > 0) break;
    engine::Task<> wait = engine::Delay(AvailabilityCheckDelayMilliseconds());
    co_await wait;
  }
  if (client->Available() <= 0) co_return 0;
  engine::Task<int> receive =
      engine::RunOnWorker([client, buffer] { return client->Receive(std::span<std::uint8_t>(*buffer)); });
  const int received = co_await receive;
  co_return received;
}

engine::Task<DateTime> NTP::RefreshNetworkTimeAsync(std::string ntpServer, std::uint16_t port) {
  engine::Task<std::vector<engine::IPAddress>> resolve =
      engine::RunOnWorker([host = std::move(ntpServer)] { return engine::Dns::GetHostAddresses(host); });
  const std::vector<engine::IPAddress> addresses = co_await resolve;
  const engine::IPEndPoint endPoint(addresses.front(), port);

  SocketCloser closer;
  closer.socket = std::make_shared<engine::UdpSocket>(endPoint.address.Family());
  engine::Task<> connect = ConnectAsync(closer.socket, endPoint);
  co_await connect;

  const auto transmit = RandomTransmit();
  const auto request = MakeRequest(transmit);
  auto buffer = std::make_shared<std::vector<std::uint8_t>>(request.begin(), request.end());
  engine::Task<int> send = SendAsync(closer.socket, buffer);
  const int sent = co_await send;
  if (sent < 1) throw NtpException("No sent bytes?");

  engine::Task<int> receive = ReceiveAsync(closer.socket, buffer, 3);
  const int received = co_await receive;
  if (received < 1) throw NtpException("No received bytes?");
  co_return ReadReply(std::span<const std::uint8_t>(buffer->data(), static_cast<std::size_t>(received)), transmit);
}

void NTP::SetAvailabilityCheckDelayMilliseconds(int milliseconds) { g_checkDelayMs = std::max(0, milliseconds); }

int NTP::AvailabilityCheckDelayMilliseconds() { return g_checkDelayMs; }

}  // namespace Quorbit
