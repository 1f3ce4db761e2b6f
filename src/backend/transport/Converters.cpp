/*
 * Converts time spans and UTC date-times to and from whole milliseconds in JSON. Both readers pass
 * through ReadMilliseconds and SpanOf, so they share one integer check and one range check.
 */
#include "src/backend/transport/Converters.h"

#include <nlohmann/json.hpp>

#include <cstdint>

#include "src/foundation/Exceptions.h"
#include "src/foundation/StrictJson.h"

namespace Tessaro {

namespace {
std::int64_t ReadMilliseconds(const nlohmann::json& value) {
  std::int64_t ms = 0;
  Quorbit::ReadJson(value, Quorbit::JsonPath::Root(), ms);
  return ms;
}

Quorbit::TimeSpan SpanOf(std::int64_t ms) {
  constexpr std::int64_t kLimit = INT64_MAX / Quorbit::TimeSpan::TicksPerMillisecond;
  // Checked before multiplying, since signed overflow is undefined. The limit is a quotient
  // rounded down, so a value equal to it still fits.
  if (ms > kLimit || ms < -kLimit) throw Quorbit::OverflowException("milliseconds out of the time-span range");
  return Quorbit::TimeSpan::FromTicks(ms * Quorbit::TimeSpan::TicksPerMillisecond);
}
}  // namespace

Quorbit::TimeSpan TimeSpanConverter::Read(const nlohmann::json& value) {
  return SpanOf(ReadMilliseconds(value));
}

void TimeSpanConverter::Write(nlohmann::json& out, Quorbit::TimeSpan value) {
  out = value.Ticks() / Quorbit::TimeSpan::TicksPerMillisecond;
}

Quorbit::DateTime UnixEpochToDateTimeConverter::Read(const nlohmann::json& value) {
  const std::int64_t ms = ReadMilliseconds(value);
  return Quorbit::DateTime(UnixEpoch.Ticks(), Quorbit::DateTimeKind::Utc)
      .Add(SpanOf(ms));
}

void UnixEpochToDateTimeConverter::Write(nlohmann::json& out, const Quorbit::DateTime& value) {
  // Division truncates toward zero: a moment half a millisecond before the epoch writes 0, not -1.
  out = (value.Ticks() - UnixEpoch.Ticks()) / Quorbit::TimeSpan::TicksPerMillisecond;
}

}  // namespace Tessaro
