#include "engine/net/Dns.h"

#include <netdb.h>
#include <sys/socket.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/net/SocketException.h"

namespace engine {

std::vector<IPAddress> Dns::GetHostAddresses(std::string_view host) {
  if (host.empty() || host.find('\0') != std::string_view::npos) {
    throw SocketException("Name resolution failed: no valid host name was given", EAI_NONAME);
  }
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_DGRAM;  // one entry per address rather than one per socket type
  addrinfo* list = nullptr;
  const std::string name(host);
  // No retries: a resolver that cannot answer now fails the caller, which has its own fallback.
  const int rc = getaddrinfo(name.c_str(), nullptr, &hints, &list);
  if (rc != 0) {
    // The resolver's text only; the host name stays out of messages that may be logged.
    throw SocketException(std::string("Name resolution failed: ") + gai_strerror(rc), rc);
  }
  std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owner(list, &freeaddrinfo);

  std::vector<IPAddress> result;
  for (const addrinfo* p = list; p; p = p->ai_next) {
    auto ep = IPEndPoint::FromSockAddr(p->ai_addr);
    if (!ep) continue;
    if (std::find(result.begin(), result.end(), ep->address) == result.end()) result.push_back(ep->address);
  }
  if (result.empty()) throw SocketException("Name resolution failed: the host has no address", EAI_NONAME);
  return result;
}

}  // namespace engine
