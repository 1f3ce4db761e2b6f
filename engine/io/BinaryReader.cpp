/*
 * Integers are put together and taken apart with shifts, so the result does not depend on the
 * host's byte order. Signed reads reuse the unsigned ones, and 64-bit values travel as two 32-bit
 * halves, low half first, in both directions.
 */
#include "engine/io/BinaryReader.h"

namespace engine::io {

std::uint32_t BinaryReader::DecodeUInt32(const std::uint8_t* p) {
  // Each byte is widened before its shift: left as a promoted int, a top byte of 0x80 or more
  // would be shifted into the sign bit. Bytes 78 56 34 12 give 0x12345678.
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint64_t BinaryReader::DecodeUInt64(const std::uint8_t* p) {
  return static_cast<std::uint64_t>(DecodeUInt32(p)) | static_cast<std::uint64_t>(DecodeUInt32(p + 4)) << 32;
}

std::uint8_t BinaryReader::ReadByte() {
  std::uint8_t b = 0;
  stream_.ReadExactly(std::span<std::uint8_t>(&b, 1));
  return b;
}

std::uint32_t BinaryReader::ReadUInt32() {
  std::uint8_t b[4];
  stream_.ReadExactly(b);
  return DecodeUInt32(b);
}

std::int32_t BinaryReader::ReadInt32() { return static_cast<std::int32_t>(ReadUInt32()); }

std::uint64_t BinaryReader::ReadUInt64() {
  std::uint8_t b[8];
  stream_.ReadExactly(b);
  return DecodeUInt64(b);
}

std::int64_t BinaryReader::ReadInt64() { return static_cast<std::int64_t>(ReadUInt64()); }

void BinaryWriter::Write(std::uint32_t value) {
  const std::uint8_t b[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                             static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
  stream_.Write(b);
}

void BinaryWriter::Write(std::uint64_t value) {
  Write(static_cast<std::uint32_t>(value));
  Write(static_cast<std::uint32_t>(value >> 32));
}

}  // namespace engine::io
