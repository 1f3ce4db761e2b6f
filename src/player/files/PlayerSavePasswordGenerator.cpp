#include "src/player/files/PlayerSavePasswordGenerator.h"

#include "src/foundation/DateTime.h"
#include "src/foundation/TimeSpan.h"

namespace Tessaro::Players::Files {

namespace {
std::uint32_t Bits(std::int32_t appID) { return static_cast<std::uint32_t>(appID); }
}  // namespace

PlayerSavePasswordGenerator::PlayerSavePasswordGenerator(std::int32_t appID)
    : PasswordGenerator(std::vector<Version>{[appID] { return Version0(appID); }, [appID] { return Version1(appID); },
                                             [appID] { return Version2(appID); }}) {}

// The id read as seconds after 1970-01-01 00:00:00; every 32-bit pattern stays within a
// four-digit year.
std::string PlayerSavePasswordGenerator::Version0(std::int32_t appID) {
  const std::int64_t ticks = Quorbit::DateTime::UnixEpoch.Ticks() + static_cast<std::int64_t>(Bits(appID)) * Quorbit::TimeSpan::TicksPerSecond;
  return Quorbit::DateTime(ticks, Quorbit::DateTimeKind::Utc).ToString();
}

// A multiplicative hash of the id, as seconds within 30 years after 1990-01-01 00:00:00.
std::string PlayerSavePasswordGenerator::Version1(std::int32_t appID) {
  const std::uint64_t seconds = static_cast<std::uint64_t>(Bits(appID)) * 2654435761ULL % 946'080'000ULL;
  const Quorbit::DateTime base(1990, 1, 1, 0, 0, 0, Quorbit::DateTimeKind::Utc);
  return base.AddTicks(static_cast<std::int64_t>(seconds) * Quorbit::TimeSpan::TicksPerSecond).ToString();
}

// A 32-bit mix of the id, written as a signed decimal number.
std::string PlayerSavePasswordGenerator::Version2(std::int32_t appID) {
  const std::uint32_t mixed = Bits(appID) * 2246822519u + 3266489917u;
  return std::to_string(static_cast<std::int32_t>(mixed));
}

}  // namespace Tessaro::Players::Files
