#pragma once
// Ed25519 signatures (RFC 8032) over OpenSSL's EVP interface, with raw 32-byte keys and 64-byte
// signatures. Store receipts are signed with it: the store holds the private key, the game only
// the public one.
#include <array>
#include <cstdint>
#include <span>

namespace engine::crypto {

using Ed25519PublicKey = std::array<std::uint8_t, 32>;
using Ed25519PrivateKey = std::array<std::uint8_t, 32>;
using Ed25519Signature = std::array<std::uint8_t, 64>;

// CryptographicException when the library refuses the key or cannot sign.
Ed25519Signature Ed25519Sign(const Ed25519PrivateKey& privateKey, std::span<const std::uint8_t> message);
// The public key of a private key; CryptographicException when the library refuses it.
Ed25519PublicKey Ed25519PublicOf(const Ed25519PrivateKey& privateKey);
// False for a signature that does not match, and for a key the library cannot use; never throws.
bool Ed25519Verify(const Ed25519PublicKey& publicKey, std::span<const std::uint8_t> message,
                   std::span<const std::uint8_t> signature);

}  // namespace engine::crypto
