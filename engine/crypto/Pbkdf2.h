#pragma once
// PBKDF2 (RFC 2898 / 8018) with HMAC-SHA1. The key stream is consumed in order, as a key and an IV
// are taken one after the other from one derivation.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace engine::crypto {

// `length` bytes of PBKDF2-HMAC-SHA1; std::invalid_argument for iterations below 1.
std::vector<std::uint8_t> Pbkdf2HmacSha1(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt,
                                         int iterations, std::size_t length);

class Pbkdf2 {
 public:
  // The password as UTF-8 bytes.
  Pbkdf2(std::string_view password, std::span<const std::uint8_t> salt, int iterations);
  // The next `count` bytes of the key stream.
  std::vector<std::uint8_t> GetBytes(std::size_t count);

 private:
  std::vector<std::uint8_t> password_;
  std::vector<std::uint8_t> salt_;
  int iterations_;
  std::size_t taken_ = 0;
};

}  // namespace engine::crypto
