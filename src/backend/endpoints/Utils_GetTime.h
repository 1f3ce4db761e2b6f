#pragma once
// The service's clock: milliseconds since 1970-01-01 UTC. Anonymous; data "{}".
#include <cstdint>

#include "src/backend/transport/Endpoint.h"

namespace Tessaro {

class Utils_GetTime : public Endpoint<std::int64_t> {
 public:
  using Endpoint::Endpoint;

  engine::Task<std::int64_t> Call();

 protected:
  // {"date": {"time": n}} -> n; a missing "time" reads 0, a missing "date" fails.
  std::int64_t Receive(const std::string& json) override;
};

}  // namespace Tessaro
