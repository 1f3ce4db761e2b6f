#pragma once
// IP addresses (version 4 and 6) and end points (address plus port), as plain values that convert
// to and from the POSIX socket address structures.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sockaddr;
struct sockaddr_storage;

namespace engine {

enum class AddressFamily { InterNetwork, InterNetworkV6 };

class IPAddress {
 public:
  // 0.0.0.0.
  IPAddress() = default;
  static IPAddress V4(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d);
  // 16 bytes in network order; scopeId names the interface of a link-local address.
  static IPAddress V6(const std::array<std::uint8_t, 16>& bytes, std::uint32_t scopeId = 0);
  static IPAddress Loopback() { return V4(127, 0, 0, 1); }
  static IPAddress IPv6Loopback();

  // Numeric text only ("127.0.0.1", "::1"); never consults a name service.
  static std::optional<IPAddress> TryParse(std::string_view text);

  AddressFamily Family() const { return family_; }
  // The address bytes in network order: 4 for version 4, 16 for version 6.
  const std::array<std::uint8_t, 16>& Bytes() const { return bytes_; }
  std::uint32_t ScopeId() const { return scopeId_; }
  std::string ToString() const;

  bool operator==(const IPAddress&) const = default;

 private:
  AddressFamily family_ = AddressFamily::InterNetwork;
  std::array<std::uint8_t, 16> bytes_{};
  std::uint32_t scopeId_ = 0;
};

struct IPEndPoint {
  IPAddress address;
  std::uint16_t port = 0;

  IPEndPoint() = default;
  IPEndPoint(IPAddress a, std::uint16_t p) : address(a), port(p) {}

  // "127.0.0.1:123", "[::1]:123".
  std::string ToString() const;
  bool operator==(const IPEndPoint&) const = default;

  // Fills `out` and returns the length to pass to the socket call.
  unsigned ToSockAddr(sockaddr_storage& out) const;
  // Nothing for a family other than version 4 or 6.
  static std::optional<IPEndPoint> FromSockAddr(const sockaddr* address);
};

}  // namespace engine
