#pragma once
// A minimal SNTP client: one request to a time server over UDP, one reply, and the server's
// transmit time as a UTC date-time. The resolve, connect, send and receive run as blocking calls
// on worker threads; the waits between availability checks are main-thread timers, so the
// sequence resumes on the main thread at each pump and touches no game state.
//
// A reply counts only when it answers this request: at least 48 bytes, from a server (mode 4)
// of version 3 or 4 that is synchronised (leap indicator not 3, stratum 1 to 15), with a
// non-zero transmit time and our request's random transmit value echoed as its originate time.
// Anything else faults the task with NtpException, as do "No sent bytes?" and "No received
// bytes?"; socket and name-resolution errors fault it with engine::SocketException. Messages
// never carry the host name.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/net/IPEndPoint.h"
#include "engine/net/UdpSocket.h"
#include "src/foundation/DateTime.h"

namespace Quorbit {

class NtpException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class NTP {
 public:
  // 1900-01-01T00:00:00Z, the origin of SNTP time stamps.
  static const DateTime NTPEpoch;
  static constexpr std::uint16_t kDefaultPort = 123;
  static constexpr std::size_t kPacketSize = 48;

  // Asks `ntpServer` (resolved by name, first address) once and completes with its transmit
  // time. The socket is shut down and closed before the task completes, whatever happens.
  static engine::Task<DateTime> RefreshNetworkTimeAsync(std::string ntpServer, std::uint16_t port = kDefaultPort);

  // One blocking connect on a worker. Throws ArgumentNullException ("client", then
  // "remoteEndPoint") before starting anything.
  static engine::Task<> ConnectAsync(std::shared_ptr<engine::UdpSocket> client,
                                     std::optional<engine::IPEndPoint> remoteEndPoint);
  // One blocking send of the whole buffer on a worker; the bytes sent. Throws
  // ArgumentNullException ("client", then "buffer") before starting anything.
  static engine::Task<int> SendAsync(std::shared_ptr<engine::UdpSocket> client,
                                     std::shared_ptr<std::vector<std::uint8_t>> buffer);
  // Checks up to waitForFirstDelaySeconds times whether a datagram waits, with a timer wait
  // between checks (a second unless changed for tests), then checks once more; when one waits,
  // receives it into the buffer on a worker and gives its length, else 0. Missing arguments
  // fault the task with ArgumentNullException ("client", then "buffer").
  static engine::Task<int> ReceiveAsync(std::shared_ptr<engine::UdpSocket> client,
                                        std::shared_ptr<std::vector<std::uint8_t>> buffer,
                                        int waitForFirstDelaySeconds);

  // The low 32 bits of x with their bytes reversed; the upper 32 bits are dropped.
  static std::uint64_t SwapEndianness(std::uint64_t x);

  // The 48-byte client request (version 3, mode 3) carrying `transmit` in bytes 40..47.
  static std::array<std::uint8_t, kPacketSize> MakeRequest(const std::array<std::uint8_t, 8>& transmit);
  // Checks a reply (the bytes received) against the transmit value of our request and gives
  // its transmit time; throws NtpException for a reply that does not qualify. Seconds with the
  // top bit clear are read as the era after 2036-02-07 (RFC 4330), so the clock keeps working
  // when the 32-bit field wraps.
  static DateTime ReadReply(std::span<const std::uint8_t> reply, const std::array<std::uint8_t, 8>& sentTransmit);

  // For tests: the wait between availability checks (1000 ms unless set; 0 checks back to back).
  static void SetAvailabilityCheckDelayMilliseconds(int milliseconds);
  static int AvailabilityCheckDelayMilliseconds();
};

}  // namespace Quorbit
