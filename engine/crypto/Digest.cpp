/*
 * Computes MD5, SHA-256 and HMAC-SHA1 in one call each, over data that is wholly in memory. Each
 * function fills a fixed-size array and accepts it only if OpenSSL reports success and exactly
 * that length. No state is kept between calls.
 */
#include "engine/crypto/Digest.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <limits>

#include "engine/crypto/CryptographicException.h"

namespace engine::crypto {

namespace {
// OpenSSL wants non-null pointers even for empty inputs.
const std::uint8_t kNothing = 0;
// The length passed beside this pointer is still zero, so the placeholder byte adds nothing to the
// digest.
const std::uint8_t* DataOf(std::span<const std::uint8_t> s) { return s.empty() ? &kNothing : s.data(); }
}  // namespace

Md5Digest Md5(std::span<const std::uint8_t> data) {
  Md5Digest out{};
  unsigned int length = 0;
  const EVP_MD* algorithm = EVP_md5();
  // The null check comes first, so EVP_Digest is not called without an algorithm.
  if (!algorithm || EVP_Digest(DataOf(data), data.size(), out.data(), &length, algorithm, nullptr) != 1 ||
      length != out.size()) {
    throw CryptographicException("MD5 digest is not available");
  }
  return out;
}

Sha256Digest Sha256(std::span<const std::uint8_t> data) {
  Sha256Digest out{};
  unsigned int length = 0;
  const EVP_MD* algorithm = EVP_sha256();
  if (!algorithm || EVP_Digest(DataOf(data), data.size(), out.data(), &length, algorithm, nullptr) != 1 ||
      length != out.size()) {
    throw CryptographicException("SHA-256 digest is not available");
  }
  return out;
}

Sha1Digest HmacSha1(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data) {
  // HMAC takes the key length as an int; a larger size would not survive the cast below.
  if (key.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    throw CryptographicException("HMAC key too large");
  Sha1Digest out{};
  unsigned int length = 0;
  if (!HMAC(EVP_sha1(), DataOf(key), static_cast<int>(key.size()), DataOf(data), data.size(), out.data(), &length) ||
      length != out.size()) {
    throw CryptographicException("HMAC-SHA1 is not available");
  }
  return out;
}

}  // namespace engine::crypto
