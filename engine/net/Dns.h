#pragma once
// Name resolution over the system resolver. Blocking: call it on a worker thread.
#include <string_view>
#include <vector>

#include "engine/net/IPEndPoint.h"

namespace engine {

class Dns {
 public:
  // The addresses of a host name or numeric address, in the resolver's order, without
  // duplicates. Throws SocketException when the name cannot be resolved or has no address
  // (an empty name or one with a NUL byte is rejected without asking the resolver).
  static std::vector<IPAddress> GetHostAddresses(std::string_view host);
};

}  // namespace engine
