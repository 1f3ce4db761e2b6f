/*
 * Builds the version 1 header and converts its fields to bytes. ToBytes writes them in the order
 * in which FileReader::ReadFileFormat reads them, so the two must change together.
 */
#include "src/player/files/FileFormat.h"

#include <stdexcept>

#include "engine/io/BinaryReader.h"
#include "engine/io/MemoryStream.h"
#include "src/player/files/FileErrors.h"

namespace Tessaro::Players::Files {

namespace {
constexpr std::int64_t kUtcKind = 0x4000000000000000LL;
// Covers the low 62 bits, the ticks; the two bits above them hold the kind.
constexpr std::int64_t kTickMask = 0x3fffffffffffffffLL;
}  // namespace

std::unique_ptr<FileFormat> FileFormat::CreateFromFile(const FileHeader& file) { return std::make_unique<FileFormatV1>(file); }

std::unique_ptr<FileFormat> FileFormat::CreateLatest() { return std::make_unique<FileFormatV1>(); }

std::int64_t FileFormatV1::DateToBinary(const Quorbit::DateTime& date) { return date.ToUniversalTime().Ticks() | kUtcKind; }

Quorbit::DateTime FileFormatV1::DateFromBinary(std::int64_t value) {
  // Drops the kind bits unchecked, so any kind reads as UTC: 0x4000000000000005 gives 5 ticks. The
  // sign bit goes too, so only the upper bound needs a test.
  const std::int64_t ticks = value & kTickMask;
  if (ticks > Quorbit::DateTime::MaxTicks) throw DamagedFileException("a header date is out of range");
  return Quorbit::DateTime(ticks, Quorbit::DateTimeKind::Utc);
}

std::vector<std::uint8_t> FileFormatV1::ToBytes() const {
  if (!header_.Guid || !header_.DateCreated || !header_.DateModified) {
    throw std::logic_error("a header needs its GUID and both dates before it is written");
  }
  engine::io::MemoryStream out;
  engine::io::BinaryWriter w(out);
  // The fields take 4 + 16 + 8 + 8 = 36 bytes, which must stay equal to LENGTH.
  w.Write(header_.SaveCount);
  const auto guid = header_.Guid->ToByteArray();
  w.Write(std::span<const std::uint8_t>(guid.data(), guid.size()));
  w.Write(DateToBinary(*header_.DateCreated));
  w.Write(DateToBinary(*header_.DateModified));
  return out.TakeData();
}

}  // namespace Tessaro::Players::Files
