#pragma once
// Field converters of the SDK's JSON records: a time span as whole milliseconds, a date-time as
// milliseconds since the Unix epoch. Reading wants a JSON integer (null, text and fractions fail).
#include <nlohmann/json_fwd.hpp>

#include "src/foundation/DateTime.h"
#include "src/foundation/TimeSpan.h"

namespace Tessaro {

class TimeSpanConverter {
 public:
  static Quorbit::TimeSpan Read(const nlohmann::json& value);
  // Total milliseconds, truncated toward zero.
  static void Write(nlohmann::json& out, Quorbit::TimeSpan value);
};

class UnixEpochToDateTimeConverter {
 public:
  static constexpr Quorbit::DateTime UnixEpoch = Quorbit::DateTime::UnixEpoch;
  // A UTC date-time.
  static Quorbit::DateTime Read(const nlohmann::json& value);
  // The clock reading is taken as UTC whatever the value's kind.
  static void Write(nlohmann::json& out, const Quorbit::DateTime& value);
};

}  // namespace Tessaro
