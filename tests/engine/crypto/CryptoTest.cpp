/*
 * Checks hashing, PBKDF2 key derivation, the AES-CBC streams, Base64 and random bytes against
 * fixed expected values, and checks that paired operations undo each other. Hex and text literals
 * become byte vectors through small helpers, and a further pair of helpers pushes whole buffers
 * through the encrypting and decrypting streams over memory streams. The AES tests share one key
 * and IV, built before any test runs. The tests do not depend on each other, but the random source
 * is replaced through a static setter, so the test that swaps it must also put it back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/crypto/AesCbcStream.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/CryptographicException.h"
#include "engine/crypto/Digest.h"
#include "engine/crypto/Pbkdf2.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/io/MemoryStream.h"

namespace engine::crypto {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads two digits per step; a last digit without a partner is dropped. On a space, stepping back
// one and letting the loop add two moves on by one character. At index 0 the unsigned index wraps
// round and comes back to 1.
Bytes FromHex(std::string_view hex) {
  Bytes out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    if (hex[i] == ' ') {
      --i;
      continue;
    }
    out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return out;
}

Bytes Of(std::string_view s) { return Bytes(s.begin(), s.end()); }

TEST(Sha256, StandardVectors) {
  struct Case {
    std::string input;
    const char* expected;
  };
  // The third input is 56 bytes long: with SHA-256's padding mark and length field it no longer
  // fits one 64-byte block, so a second block is hashed too.
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
  };
  for (const auto& c : cases) {
    const auto d = Sha256(Of(c.input));
    EXPECT_EQ(Bytes(d.begin(), d.end()), FromHex(c.expected)) << c.input;
  }
}

TEST(Pbkdf2, HmacSha1KnownVectors) {
  using namespace std::string_view_literals;
  struct Case {
    std::string_view password, salt;
    int iterations;
    std::string_view expected;
  };
  // The 25-byte result needs more than one 20-byte SHA-1 output, so block chaining is covered. The
  // last case needs the sv suffix: without it, password and salt would end at their embedded zero
  // byte.
  const Case cases[] = {
      {"password", "salt", 1, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
      {"password", "salt", 2, "ea600e44311f192490414fa62d3027f05da0c066"},
      {"password", "salt", 4096, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
      {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
       "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
      {"pass\0word"sv, "sa\0lt"sv, 4096, "56fa6aa75548099dcc37d7f03425e0c3"},
  };
  for (const Case& c : cases) {
    const Bytes want = FromHex(c.expected);
    // The expected value's size is also the requested length, so a new row needs no separate
    // length.
    EXPECT_EQ(Pbkdf2HmacSha1(Of(c.password), Of(c.salt), c.iterations, want.size()), want) << c.password << " c=" << c.iterations;
  }
  EXPECT_THROW(Pbkdf2HmacSha1(Of("p"), Of("s"), 0, 16), std::invalid_argument);
}

TEST(Pbkdf2, KeyStreamIsTakenInOrder) {
  const Bytes salt = Of("0123456789abcdefghijklmn");
  // Two reads of 16 do not line up with SHA-1's 20-byte blocks: the second read takes the 4 bytes
  // left of the first block, then 12 of the next. Dropping that remainder between calls would
  // break the last comparison.
  Pbkdf2 stream("secret", salt, 10);
  const Bytes first = stream.GetBytes(16);
  const Bytes second = stream.GetBytes(16);
  const Bytes whole = Pbkdf2HmacSha1(Of("secret"), salt, 10, 32);
  EXPECT_EQ(first, Bytes(whole.begin(), whole.begin() + 16));
  EXPECT_EQ(second, Bytes(whole.begin() + 16, whole.end()));
}

// Also used for the IV. The hex must give at most 16 bytes, as the copy has no bound of its own;
// fewer leave zeros at the end.
AesKey128 Key(std::string_view hex) {
  AesKey128 k{};
  const Bytes b = FromHex(hex);
  std::copy(b.begin(), b.end(), k.begin());
  return k;
}

// Writes in pieces, by default of 5 bytes, so that blocks are put together across calls: 16 bytes
// go in as 5, 5, 5 and 1. A writeSize of 0 would never end the loop.
Bytes Encrypt(const Bytes& plain, const AesKey128& key, const AesIv& iv, std::size_t writeSize = 5) {
  io::MemoryStream out;
  AesCbcEncryptStream enc(out, key, iv, false);
  for (std::size_t i = 0; i < plain.size(); i += writeSize) {
    enc.Write(std::span<const std::uint8_t>(plain.data() + i, std::min(writeSize, plain.size() - i)));
  }
  // Must come before the data is read: the padded last block can be formed only once the input is
  // known to be over.
  enc.Close();
  return out.Data();
}

Bytes Decrypt(const Bytes& cipher, const AesKey128& key, const AesIv& iv) {
  io::MemoryStream in(cipher);
  AesCbcDecryptStream dec(in, key, iv, 2048, false);
  return dec.ReadToEnd(SIZE_MAX);
}

// NIST SP 800-38A, F.2.1 (CBC-AES128.Encrypt), first block.
const AesKey128 kNistKey = Key("2b3f4c92420bce57e3989dce43c2c7c5");
const AesIv kNistIv = Key("000102030405060708090a0b0c0d0e0f");

TEST(AesCbc, MatchesTheStandardVectorAndPadsAWholeBlock) {
  const Bytes plain = FromHex("6bc1bee22e409f96e93d7e117393172a");
  const Bytes cipher = Encrypt(plain, kNistKey, kNistIv);
  ASSERT_EQ(cipher.size(), 32u);  // a full block of padding after an exact block
  // Only the first block is compared with the standard's value; the second holds nothing but
  // padding.
  EXPECT_EQ(Bytes(cipher.begin(), cipher.begin() + 16), FromHex("7649abac8119b246cee98e9b12e9197d"));
  EXPECT_EQ(Decrypt(cipher, kNistKey, kNistIv), plain);
}

TEST(AesCbc, RoundTripsEveryLengthAroundABlock) {
  // Covers both sides of the 16-byte block and of the 2048 that Decrypt passes to its stream.
  for (std::size_t n : {0u, 1u, 15u, 16u, 17u, 2047u, 2048u, 5000u}) {
    Bytes plain(n);
    for (std::size_t i = 0; i < n; ++i) plain[i] = static_cast<std::uint8_t>(i * 7);
    const Bytes cipher = Encrypt(plain, kNistKey, kNistIv, 333);
    // Padding adds 1 to 16 bytes: 0 gives 16, 15 gives 16, 16 gives 32, and 5000 gives 5008.
    EXPECT_EQ(cipher.size(), (n / 16 + 1) * 16) << n;
    EXPECT_EQ(Decrypt(cipher, kNistKey, kNistIv), plain) << n;
  }
}

TEST(AesCbc, BadFinalBlockIsACryptographicError) {
  const Bytes plain = Of("some content that spans a few blocks of data...");
  const Bytes cipher = Encrypt(plain, kNistKey, kNistIv);
  Bytes lastFlipped = cipher;
  lastFlipped.back() ^= 0x5A;
  const struct {
    const char* name;
    Bytes data;
    // The 47-byte text encrypts to 48 bytes, so cutting 3 leaves 45, which is no whole number of
    // blocks. Empty input fails as well, because even an empty plaintext encrypts to one block.
    AesKey128 key;
  } cases[] = {
      {"wrong key", cipher, Key("000102030405060708090a0b0c0d0e0f")},
      {"flipped last byte", lastFlipped, kNistKey},
      {"cut mid-block", Bytes(cipher.begin(), cipher.end() - 3), kNistKey},
      {"empty", {}, kNistKey},
  };
  for (const auto& c : cases) {
    EXPECT_THROW(Decrypt(c.data, c.key, kNistIv), CryptographicException) << c.name;
  }
}

TEST(Base64, EncodesAndDecodesStrictly) {
  const struct {
    std::string_view bytes, text;
  } good[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe", "//4="}};
  for (const auto& g : good) {
    EXPECT_EQ(Base64::Encode(Of(g.bytes)), g.text);
    EXPECT_EQ(Base64::Decode(g.text), Of(g.bytes)) << g.text;
  }
  using namespace std::string_view_literals;
  // Besides wrong lengths, misplaced padding and foreign characters, this holds non-zero spare
  // bits: "Zh==" would give the same byte as "Zg==", and "Zm9=" the same two as "Zm8=".
  const std::string_view bads[] = {"Zg", "Zg=", "Zg===", "Z===", "Zm9v\n", " Zm9v", "Zm9-", "Zh==", "Zm9=", "Zg==Zm9v", "=Zm9",
                               "Zm=v", "Zm\0v"sv};
  for (std::string_view bad : bads) {
    EXPECT_FALSE(Base64::TryDecode(bad).has_value()) << bad;
    EXPECT_THROW(Base64::Decode(bad), Base64FormatException) << bad;
  }
}

TEST(SecureRandom, TestSourceReplacesAndRestores) {
  SecureRandom::SetSourceForTests([](std::span<std::uint8_t> out) { std::fill(out.begin(), out.end(), 0x42); });
  Bytes a(24);
  SecureRandom::Fill(a);
  EXPECT_EQ(a, Bytes(24, 0x42));
  // A null source brings the real one back. The check above is an EXPECT, not an ASSERT, so a
  // mismatch there still reaches this line.
  SecureRandom::SetSourceForTests(nullptr);
  Bytes b(24), c(24);
  SecureRandom::Fill(b);
  SecureRandom::Fill(c);
  EXPECT_NE(b, c);
}

}  // namespace
}  // namespace engine::crypto
