/*
 * Turns whole numbers into binary text by repeated halving and switches single bits with a mask,
 * with a logged sample run.
 */
#include "src/foundation/BinaryUtil.h"

#include "engine/log/Log.h"
#include "src/foundation/Exceptions.h"

namespace Quorbit {

std::string BinaryUtil::IntToBinaryString(std::int32_t number, std::int32_t zeroPad) {
  if (zeroPad < 0) throw ArgumentOutOfRangeException("zeroPad", "The padding must not be negative.");
  std::string digits;
  // Each remainder goes in front, so 6 builds "0", "10", "110"; zero and negative numbers skip the
  // loop and leave only padding.
  for (std::int32_t n = number; n > 0; n /= 2) digits.insert(digits.begin(), static_cast<char>('0' + n % 2));
  if (static_cast<std::int32_t>(digits.size()) < zeroPad) digits.insert(0, zeroPad - digits.size(), '0');
  return digits;
}

std::int32_t BinaryUtil::SetBit(std::int32_t value, std::int32_t bitIndex, bool state) {
  if (bitIndex < 0 || bitIndex > 30) return value;
  const std::int32_t mask = std::int32_t{1} << bitIndex;
  return state ? (value | mask) : (value & ~mask);
}

// 17 is 10001 in binary, so the last line logged reads "True True False".
void BinaryUtil::Test() {
  engine::Debug::Log(IntToBinaryString(1073741841, 32));
  engine::Debug::Log(IntToBinaryString(17, 32));
  auto text = [](bool b) { return b ? "True" : "False"; };
  engine::Debug::Log(std::string(text(Bit(17, 0))) + " " + text(Bit(17, 4)) + " " + text(Bit(17, 1)));
}

}  // namespace Quorbit
