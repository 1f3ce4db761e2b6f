#pragma once
// Bit helpers and binary text of whole numbers.
#include <cstdint>
#include <string>

namespace Quorbit {

class BinaryUtil {
 public:
  // Binary digits, most significant first, left-padded with "0" to zeroPad characters (never
  // cut). A number of 0 or less has no digits, so the result is zeroPad zeros.
  // ArgumentOutOfRangeException ("zeroPad") for a negative zeroPad.
  static std::string IntToBinaryString(std::int32_t number, std::int32_t zeroPad);
  static std::string ToBinaryString(std::int32_t value, std::int32_t zeroPad) {
    return IntToBinaryString(value, zeroPad);
  }

  // Whether bit (bitIndex mod 32) is set.
  static bool Bit(std::int32_t value, std::int32_t bitIndex) {
    return ((static_cast<std::uint32_t>(value) >> (static_cast<std::uint32_t>(bitIndex) & 31u)) & 1u) != 0;
  }
  static bool GetBit(std::int32_t value, std::int32_t bitIndex) { return Bit(value, bitIndex); }

  // value with bit bitIndex set or cleared; indices outside 0 to 30 leave value unchanged, so
  // the sign bit is never touched.
  static std::int32_t SetBit(std::int32_t value, std::int32_t bitIndex, bool state);

  // Developer self-test, logged.
  static void Test();
};

}  // namespace Quorbit
