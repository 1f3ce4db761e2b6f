/*
 * Derives key bytes from a password with PBKDF2-HMAC-SHA1. The free function checks its arguments
 * and does a whole derivation; the class keeps its own copies of password and salt and hands out
 * the result piece by piece, with taken_ marking how far it has got.
 */
#include "engine/crypto/Pbkdf2.h"

#include <openssl/evp.h>

#include <limits>
#include <stdexcept>

#include "engine/crypto/CryptographicException.h"

namespace engine::crypto {

std::vector<std::uint8_t> Pbkdf2HmacSha1(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt,
                                         int iterations, std::size_t length) {
  if (iterations < 1) throw std::invalid_argument("PBKDF2 needs at least one iteration");
  // OpenSSL takes these three lengths as int, so larger ones are refused before the casts.
  if (password.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
      salt.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
      length > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    throw std::invalid_argument("PBKDF2 input too large");
  }
  std::vector<std::uint8_t> out(length);
  // Nothing to derive, so OpenSSL is not called with a zero output length.
  if (length == 0) return out;
  // OpenSSL wants non-null pointers even for empty inputs.
  static const std::uint8_t kNothing = 0;
  const char* pass = password.empty() ? reinterpret_cast<const char*>(&kNothing) : reinterpret_cast<const char*>(password.data());
  const unsigned char* s = salt.empty() ? &kNothing : salt.data();
  if (PKCS5_PBKDF2_HMAC_SHA1(pass, static_cast<int>(password.size()), s, static_cast<int>(salt.size()), iterations,
                             static_cast<int>(length), out.data()) != 1) {
    throw CryptographicException("PBKDF2 derivation failed");
  }
  return out;
}

Pbkdf2::Pbkdf2(std::string_view password, std::span<const std::uint8_t> salt, int iterations)
    : password_(password.begin(), password.end()), salt_(salt.begin(), salt.end()), iterations_(iterations) {
  // Checked here too, so a bad count fails at construction and not at the first GetBytes.
  if (iterations < 1) throw std::invalid_argument("PBKDF2 needs at least one iteration");
}

// After GetBytes(16), a second GetBytes(16) derives 32 bytes and returns bytes 16 to 31. Each call
// repeats the work for the bytes already taken, so many small calls cost more than one large one.
std::vector<std::uint8_t> Pbkdf2::GetBytes(std::size_t count) {
  // A longer derivation starts with the shorter one, so the stream is a prefix read at an offset.
  std::vector<std::uint8_t> all = Pbkdf2HmacSha1(password_, salt_, iterations_, taken_ + count);
  std::vector<std::uint8_t> out(all.begin() + static_cast<std::ptrdiff_t>(taken_), all.end());
  // Moved only after the derivation succeeds, so a call that throws leaves the position unchanged.
  taken_ += count;
  return out;
}

}  // namespace engine::crypto
