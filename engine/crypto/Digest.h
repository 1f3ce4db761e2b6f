#pragma once
// Message digests over OpenSSL's EVP interface: MD5 (RFC 1321), SHA-256 (FIPS 180-4) and
// HMAC-SHA1 (RFC 2104).
// CryptographicException when the library refuses (for example MD5 in a FIPS-only build).
#include <array>
#include <cstdint>
#include <span>

namespace engine::crypto {

using Md5Digest = std::array<std::uint8_t, 16>;
using Sha1Digest = std::array<std::uint8_t, 20>;
using Sha256Digest = std::array<std::uint8_t, 32>;

Md5Digest Md5(std::span<const std::uint8_t> data);
Sha256Digest Sha256(std::span<const std::uint8_t> data);
Sha1Digest HmacSha1(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data);

}  // namespace engine::crypto
