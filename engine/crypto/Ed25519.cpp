/*
 * Signs and verifies messages with Ed25519 keys given as raw bytes. Each call builds an OpenSSL
 * key object, and a context where one is needed, and the unique_ptr types free them on every
 * return or throw. Signing and public key derivation throw on failure, while verification answers
 * false.
 */
#include "engine/crypto/Ed25519.h"

#include <openssl/evp.h>

#include <memory>

#include "engine/crypto/CryptographicException.h"

namespace engine::crypto {

namespace {
struct KeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct ContextFree {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Context = std::unique_ptr<EVP_MD_CTX, ContextFree>;

// OpenSSL wants non-null pointers even for empty messages.
const std::uint8_t kNothing = 0;
const std::uint8_t* DataOf(std::span<const std::uint8_t> s) { return s.empty() ? &kNothing : s.data(); }

// Shared by Ed25519Sign and Ed25519PublicOf, so both refuse a key in the same way.
Key PrivateKey(const Ed25519PrivateKey& raw) {
  Key key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, raw.data(), raw.size()));
  if (!key) throw CryptographicException("Ed25519: the private key is not usable");
  return key;
}
}  // namespace

Ed25519Signature Ed25519Sign(const Ed25519PrivateKey& privateKey, std::span<const std::uint8_t> message) {
  Key key = PrivateKey(privateKey);
  Context context(EVP_MD_CTX_new());
  Ed25519Signature out{};
  // Goes in as the room in the buffer and comes back as the bytes written, which must still be 64.
  std::size_t length = out.size();
  // The digest argument is null because Ed25519 does its own hashing; OpenSSL refuses one here.
  // The message is passed whole in a single call, as this algorithm has no update steps.
  if (!context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
      EVP_DigestSign(context.get(), out.data(), &length, DataOf(message), message.size()) != 1 ||
      length != out.size()) {
    throw CryptographicException("Ed25519: signing failed");
  }
  return out;
}

Ed25519PublicKey Ed25519PublicOf(const Ed25519PrivateKey& privateKey) {
  Key key = PrivateKey(privateKey);
  Ed25519PublicKey out{};
  std::size_t length = out.size();
  if (EVP_PKEY_get_raw_public_key(key.get(), out.data(), &length) != 1 || length != out.size())
    throw CryptographicException("Ed25519: no public key");
  return out;
}

bool Ed25519Verify(const Ed25519PublicKey& publicKey, std::span<const std::uint8_t> message,
                   std::span<const std::uint8_t> signature) {
  // The span can have any length, unlike the key, whose type fixes it at 32 bytes.
  if (signature.size() != sizeof(Ed25519Signature)) return false;
  Key key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, publicKey.data(), publicKey.size()));
  Context context(EVP_MD_CTX_new());
  if (!key || !context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
    return false;
  // A mismatch gives 0 and other failures may give a negative value, which would count as true
  // without the comparison to 1.
  return EVP_DigestVerify(context.get(), signature.data(), signature.size(), DataOf(message), message.size()) == 1;
}

}  // namespace engine::crypto
