#pragma once
// Cryptographically secure random bytes (salts, keys). Tests replace the source to get fixed
// output and must put the real one back (SetSourceForTests(nullptr)).
#include <cstdint>
#include <functional>
#include <span>

namespace engine::crypto {

class SecureRandom {
 public:
  using Source = std::function<void(std::span<std::uint8_t>)>;
  // CryptographicException when the system source fails.
  static void Fill(std::span<std::uint8_t> out);
  // nullptr restores the system source.
  static void SetSourceForTests(Source source);
};

}  // namespace engine::crypto
