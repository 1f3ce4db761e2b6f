#pragma once
// A 128-bit identifier. Its text is 8-4-4-4-12 lower-case hexadecimal; its 16-byte form (the
// save-file layout) holds the first group as a little-endian 32-bit number, the next two as
// little-endian 16-bit numbers and the last eight bytes in text order.
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace Quorbit {

class Guid {
 public:
  static const Guid Empty;

  constexpr Guid() = default;
  // From the 16-byte form; ArgumentException ("b") unless there are exactly 16 bytes.
  explicit Guid(std::span<const std::uint8_t> b);

  // A random (version 4) identifier from the device's entropy source.
  static Guid NewGuid();

  // Accepts "D" (8-4-4-4-12), "N" (32 digits), "B" ({D}) and "P" ((D)), in either case,
  // with surrounding white space. FormatException otherwise.
  static Guid Parse(std::string_view text);
  static bool TryParse(std::string_view text, Guid& result);

  std::array<std::uint8_t, 16> ToByteArray() const;
  // "D" form.
  std::string ToString() const { return ToString("D"); }
  // "D", "N", "B" or "P" (lower case either way); FormatException for anything else.
  std::string ToString(std::string_view format) const;

  bool operator==(const Guid&) const = default;
  // Ordered as the text reads.
  auto operator<=>(const Guid&) const = default;

  std::size_t Hash() const;

 private:
  std::array<std::uint8_t, 16> bytes_{};  // in text order
};

inline constexpr Guid Guid::Empty{};

}  // namespace Quorbit

template <>
struct std::hash<Quorbit::Guid> {
  std::size_t operator()(const Quorbit::Guid& g) const noexcept { return g.Hash(); }
};
