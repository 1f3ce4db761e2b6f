#pragma once
// AES-128 in CBC mode with PKCS#7 padding as streams over another stream. The encryptor writes
// whole blocks as data arrives and the padded final block on Close; the decryptor reads the
// stream below in chunks and checks the padding when it reaches the end, throwing
// CryptographicException when it is wrong.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/io/Stream.h"

namespace engine::crypto {

using AesKey128 = std::array<std::uint8_t, 16>;
using AesIv = std::array<std::uint8_t, 16>;

class AesCbcEncryptStream final : public io::Stream {
 public:
  AesCbcEncryptStream(io::Stream& base, const AesKey128& key, const AesIv& iv, bool closeBase);
  ~AesCbcEncryptStream() override;

  bool CanWrite() const override { return !closed_; }
  void Write(std::span<const std::uint8_t> data) override;
  using io::Stream::Write;
  // Writes the final padded block, then closes the stream below when closeBase is set.
  void Close() override;

 private:
  struct Cipher;
  io::Stream& base_;
  std::unique_ptr<Cipher> cipher_;
  std::vector<std::uint8_t> out_;
  bool closeBase_;
  bool closed_ = false;
};

class AesCbcDecryptStream final : public io::Stream {
 public:
  AesCbcDecryptStream(io::Stream& base, const AesKey128& key, const AesIv& iv, std::size_t bufferSize, bool closeBase);
  ~AesCbcDecryptStream() override;

  bool CanRead() const override { return !closed_; }
  std::size_t Read(std::span<std::uint8_t> buffer) override;
  void Close() override;

 private:
  struct Cipher;
  void Refill();

  io::Stream& base_;
  std::unique_ptr<Cipher> cipher_;
  std::vector<std::uint8_t> in_;
  std::vector<std::uint8_t> plain_;
  std::size_t plainPos_ = 0;
  bool closeBase_;
  bool closed_ = false;
  bool finished_ = false;
};

}  // namespace engine::crypto
