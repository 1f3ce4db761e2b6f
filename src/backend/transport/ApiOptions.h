#pragma once
// Settings every operation of one backend client shares.
#include <optional>

#include "src/backend/transport/Environments.h"
#include "src/foundation/JsonSettings.h"
#include "src/foundation/TimeSpan.h"

namespace Tessaro {

class ApiOptions {
 public:
  // Zero keeps the transport's own 10 seconds.
  Quorbit::TimeSpan Timeout = Quorbit::TimeSpan::FromTicks(10 * Quorbit::TimeSpan::TicksPerSecond);
  // Carried for the creator; the client takes its environment from its own argument.
  Environments Environment = Environments::STAGING;
  // Whether a login also signs the client's own (anonymous) operations with the session.
  bool copySessionIDToAPI = true;
  // Absent: the JSON library's defaults (no type names).
  std::optional<Quorbit::JsonSettings> JsonSettingsForVantuHttp;

  static constexpr Quorbit::JsonSettings DefaultJsonSettingsForVantuHttp{Quorbit::TypeNameHandling::None};
};

}  // namespace Tessaro
