// Ed25519 against RFC 8032's first two test vectors, and what a verifier must refuse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/crypto/Ed25519.h"

namespace engine::crypto {
namespace {

// Takes unbroken hex only, two digits per byte; an empty string gives an empty message.
std::vector<std::uint8_t> Hex(const std::string& hex) {
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}
// The size comes from the caller, 32 for keys and 64 for signatures. The hex must not decode to
// more than N bytes, since the copy would run past the array; fewer would leave trailing zeros.
template <std::size_t N>
std::array<std::uint8_t, N> Array(const std::string& hex) {
  std::array<std::uint8_t, N> out{};
  const auto bytes = Hex(hex);
  std::copy(bytes.begin(), bytes.end(), out.begin());
  return out;
}

// All four fields are hex text, decoded in the tests.
struct Vector {
  const char* secret;
  const char* publicKey;
  const char* message;
  const char* signature;
};

const Vector kVectors[] = {
    {"9d61b19deffd5a60ba844af492ec2cc44449c5697b326919703bac031cae7f60",
     "d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a", "",
     "e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e065224901555fb8821590a33bacc61e39701cf9b46bd25bf5f0595bbe24655141438e7a100b"},
    {"4ccd089b28ff96da9db6c346ec114e0f5b8a319f35aba624da8cf6ed4fb8a6fb",
     "3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c", "72",
     "92a009a9f0d4cab8720e820b5f642540a2b27b5416503f8fb3762223ebdb69da085ac1e43e15996e458f3613d0f11d8c387b2eaeb4302aeeb00d291612bb0c00"},
};

TEST(Ed25519, SignsAndVerifiesTheStandardVectors) {
  for (const Vector& v : kVectors) {
    const auto secret = Array<32>(v.secret);
    const auto message = Hex(v.message);
    EXPECT_EQ(Ed25519PublicOf(secret), Array<32>(v.publicKey));
    const Ed25519Signature signature = Ed25519Sign(secret, message);
    // Ed25519 signing uses no random input, so the same secret and message give the same 64 bytes
    // and can be compared exactly.
    EXPECT_EQ(signature, Array<64>(v.signature));
    EXPECT_TRUE(Ed25519Verify(Array<32>(v.publicKey), message, signature));
  }
}

TEST(Ed25519, RefusesChangedMessagesSignaturesKeysAndLengths) {
  // The second vector has a one-byte message, so there is content to change: 72 becomes 73 below.
  const Vector& v = kVectors[1];
  const auto key = Array<32>(v.publicKey);
  const auto message = Hex(v.message);
  auto signature = Hex(v.signature);
  EXPECT_FALSE(Ed25519Verify(key, Hex("73"), signature));
  EXPECT_FALSE(Ed25519Verify(Array<32>(kVectors[0].publicKey), message, signature));
  // The signature goes in as a vector here because a fixed array could not be short: 63 bytes and
  // none at all must return false.
  EXPECT_FALSE(Ed25519Verify(key, message, std::vector<std::uint8_t>(signature.begin(), signature.end() - 1)));
  EXPECT_FALSE(Ed25519Verify(key, message, std::vector<std::uint8_t>{}));
  // Flips one bit in the first half of the signature. This comes last because the earlier checks
  // need the signature intact, so that each refusal has a single cause.
  signature[10] ^= 1;
  EXPECT_FALSE(Ed25519Verify(key, message, signature));
}

}  // namespace
}  // namespace engine::crypto
