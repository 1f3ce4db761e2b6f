#pragma once
// The fixed parameters of the save-file content part, and the cipher set-up from a key stream.
#include <cstddef>

#include "engine/crypto/AesCbcStream.h"
#include "engine/crypto/Pbkdf2.h"

namespace Tessaro::Players::Files {

struct Constants {
  static constexpr int PBKDF2_ITERATIONS = 10;
  static constexpr int PBKDF2_SALT_BITS = 192;
  static constexpr std::size_t PBKDF2_SALT_BYTES = PBKDF2_SALT_BITS / 8;
  static constexpr int AES_KEY_BITS = 128;
  static constexpr int AES_BLOCK_BITS = 128;
  static constexpr const char* AES_MODE = "CBC";
  static constexpr int ZLIB_LEVEL = 3;
  static constexpr std::size_t ZLIB_BUFFER_BYTES = 2048;
  // The most JSON a content part may inflate to. A profile is a few hundred kilobytes at most; the
  // cap keeps a damaged or hostile file from exhausting memory.
  static constexpr std::size_t MAX_CONTENT_BYTES = 64u << 20;

  struct Aes {
    engine::crypto::AesKey128 key{};
    engine::crypto::AesIv iv{};
  };
  // The IV is the next 16 bytes of the key stream, the key the 16 after them.
  static Aes GetAes(engine::crypto::Pbkdf2& pbkdf);
};

}  // namespace Tessaro::Players::Files
