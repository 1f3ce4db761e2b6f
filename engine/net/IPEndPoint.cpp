/*
 * Converts addresses and endpoints between three forms: the IPAddress bytes, printable text and
 * the socket API's sockaddr structures. Address bytes stay in network order and are copied
 * unchanged, while ports are held in host order and swapped only at the sockaddr boundary. Text or
 * a sockaddr that cannot be converted comes back as an empty optional rather than an exception.
 * FromSockAddr reverses ToSockAddr, including the IPv6 scope.
 */
#include "engine/net/IPEndPoint.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>

namespace engine {

IPAddress IPAddress::V4(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
  IPAddress r;
  r.family_ = AddressFamily::InterNetwork;
  r.bytes_[0] = a;
  r.bytes_[1] = b;
  r.bytes_[2] = c;
  r.bytes_[3] = d;
  return r;
}

IPAddress IPAddress::V6(const std::array<std::uint8_t, 16>& bytes, std::uint32_t scopeId) {
  IPAddress r;
  r.family_ = AddressFamily::InterNetworkV6;
  r.bytes_ = bytes;
  r.scopeId_ = scopeId;
  return r;
}

IPAddress IPAddress::IPv6Loopback() {
  std::array<std::uint8_t, 16> b{};
  b[15] = 1;
  return V6(b);
}

std::optional<IPAddress> IPAddress::TryParse(std::string_view text) {
  // inet_pton needs a terminated string; an embedded NUL would silently shorten the text.
  if (text.empty() || text.size() > 64 || text.find('\0') != std::string_view::npos) return std::nullopt;
  const std::string s(text);
  in_addr v4{};
  if (inet_pton(AF_INET, s.c_str(), &v4) == 1) {
    // Only the bytes are filled in, so this relies on a default-constructed IPAddress being
    // InterNetwork.
    IPAddress r;
    std::memcpy(r.bytes_.data(), &v4, 4);
    return r;
  }
  in6_addr v6{};
  if (inet_pton(AF_INET6, s.c_str(), &v6) == 1) {
    std::array<std::uint8_t, 16> b{};
    std::memcpy(b.data(), &v6, 16);
    // inet_pton accepts no scope suffix, so the scope stays at V6's default.
    return V6(b);
  }
  return std::nullopt;
}

std::string IPAddress::ToString() const {
  // INET6_ADDRSTRLEN is enough for either family, terminator included.
  char buf[INET6_ADDRSTRLEN] = {};
  if (family_ == AddressFamily::InterNetwork) {
    inet_ntop(AF_INET, bytes_.data(), buf, sizeof buf);
  } else {
    inet_ntop(AF_INET6, bytes_.data(), buf, sizeof buf);
  }
  std::string r(buf);
  if (family_ == AddressFamily::InterNetworkV6 && scopeId_ != 0) r += "%" + std::to_string(scopeId_);
  return r;
}

std::string IPEndPoint::ToString() const {
  // Brackets keep the port apart from the colons of the address, as in [::1]:80.
  if (address.Family() == AddressFamily::InterNetworkV6) {
    return "[" + address.ToString() + "]:" + std::to_string(port);
  }
  return address.ToString() + ":" + std::to_string(port);
}

unsigned IPEndPoint::ToSockAddr(sockaddr_storage& out) const {
  // Clears the fields not set below, such as sin6_flowinfo. The size returned is that of the
  // structure in use, not of sockaddr_storage.
  std::memset(&out, 0, sizeof out);
  if (address.Family() == AddressFamily::InterNetwork) {
    auto* sin = reinterpret_cast<sockaddr_in*>(&out);
    sin->sin_family = AF_INET;
    sin->sin_port = htons(port);
    std::memcpy(&sin->sin_addr, address.Bytes().data(), 4);
    return sizeof(sockaddr_in);
  }
  auto* sin6 = reinterpret_cast<sockaddr_in6*>(&out);
  sin6->sin6_family = AF_INET6;
  sin6->sin6_port = htons(port);
  std::memcpy(&sin6->sin6_addr, address.Bytes().data(), 16);
  sin6->sin6_scope_id = address.ScopeId();
  return sizeof(sockaddr_in6);
}

std::optional<IPEndPoint> IPEndPoint::FromSockAddr(const sockaddr* a) {
  if (!a) return std::nullopt;
  if (a->sa_family == AF_INET) {
    sockaddr_in sin;
    // Copying to a local avoids alignment and aliasing trouble with the generic pointer; a must
    // point to a full sockaddr_in.
    std::memcpy(&sin, a, sizeof sin);
    const auto* b = reinterpret_cast<const std::uint8_t*>(&sin.sin_addr);
    return IPEndPoint(IPAddress::V4(b[0], b[1], b[2], b[3]), ntohs(sin.sin_port));
  }
  if (a->sa_family == AF_INET6) {
    sockaddr_in6 sin6;
    std::memcpy(&sin6, a, sizeof sin6);
    std::array<std::uint8_t, 16> b{};
    std::memcpy(b.data(), &sin6.sin6_addr, 16);
    return IPEndPoint(IPAddress::V6(b, sin6.sin6_scope_id), ntohs(sin6.sin6_port));
  }
  // Other families are not an error here; Dns::GetHostAddresses skips such entries.
  return std::nullopt;
}

}  // namespace engine
