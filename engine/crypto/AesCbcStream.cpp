/*
 * Encrypts and decrypts AES-128-CBC on the way to or from another stream, using an OpenSSL context
 * that carries the chaining state and any partial block between calls. Write passes finished
 * blocks down at once, and Close adds the padded last one. Read serves bytes from plain_ and calls
 * Refill when they run out; the padding is checked only when the stream below ends, after earlier
 * plaintext has been handed out. Both classes keep a reference to the stream below, which must
 * outlive their use of it.
 */
#include "engine/crypto/AesCbcStream.h"

#include <openssl/evp.h>

#include <cstring>
#include <limits>

#include "engine/crypto/CryptographicException.h"
#include "engine/io/IOExceptions.h"

namespace engine::crypto {

namespace {
constexpr std::size_t kBlock = 16;

// The caller owns the returned context. On a failed setup it is freed here, because no Cipher
// holds it yet.
EVP_CIPHER_CTX* NewContext(const AesKey128& key, const AesIv& iv, bool encrypt) {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  if (!ctx) throw CryptographicException("cannot create a cipher context");
  if (EVP_CipherInit_ex(ctx, EVP_aes_128_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1) {
    EVP_CIPHER_CTX_free(ctx);
    throw CryptographicException("cannot set up AES-128-CBC");
  }
  EVP_CIPHER_CTX_set_padding(ctx, 1);
  return ctx;
}
}  // namespace

// Freeing a null context does nothing, so a constructor that throws from NewContext can still
// destroy its Cipher.
struct AesCbcEncryptStream::Cipher {
  EVP_CIPHER_CTX* ctx = nullptr;
  ~Cipher() { EVP_CIPHER_CTX_free(ctx); }
};
struct AesCbcDecryptStream::Cipher {
  EVP_CIPHER_CTX* ctx = nullptr;
  ~Cipher() { EVP_CIPHER_CTX_free(ctx); }
};

AesCbcEncryptStream::AesCbcEncryptStream(io::Stream& base, const AesKey128& key, const AesIv& iv, bool closeBase)
    : base_(base), cipher_(std::make_unique<Cipher>()), closeBase_(closeBase) {
  cipher_->ctx = NewContext(key, iv, true);
}

// Defaulted here, where Cipher is complete, as unique_ptr needs to delete it. It does not write
// the final block; only Close does.
AesCbcEncryptStream::~AesCbcEncryptStream() = default;

void AesCbcEncryptStream::Write(std::span<const std::uint8_t> data) {
  if (closed_) throw io::IOException("Cannot write to a closed stream.");
  // Keeps the length within the int OpenSSL takes and bounds the size of out_.
  constexpr std::size_t kStep = 1 << 16;
  while (!data.empty()) {
    const std::size_t step = std::min(data.size(), kStep);
    // Up to 15 bytes held from earlier calls can come out with this step, so the output may exceed
    // the input. Writing 10 bytes and then 10 more yields nothing, then 16, with 4 held back.
    out_.resize(step + kBlock);
    int outLen = 0;
    if (EVP_EncryptUpdate(cipher_->ctx, out_.data(), &outLen, data.data(), static_cast<int>(step)) != 1) {
      throw CryptographicException("AES encryption failed");
    }
    if (outLen > 0) base_.Write(std::span<const std::uint8_t>(out_.data(), static_cast<std::size_t>(outLen)));
    data = data.subspan(step);
  }
}

void AesCbcEncryptStream::Close() {
  if (closed_) return;
  // Set first, so a second Close does nothing even when this one throws.
  closed_ = true;
  // Padding always adds 1 to 16 bytes: 4 held bytes gain 12, and a total that is a multiple of 16
  // gains a whole block.
  out_.resize(kBlock);
  int outLen = 0;
  if (EVP_EncryptFinal_ex(cipher_->ctx, out_.data(), &outLen) != 1) throw CryptographicException("AES encryption failed");
  if (outLen > 0) base_.Write(std::span<const std::uint8_t>(out_.data(), static_cast<std::size_t>(outLen)));
  if (closeBase_) base_.Close();
}

AesCbcDecryptStream::AesCbcDecryptStream(io::Stream& base, const AesKey128& key, const AesIv& iv, std::size_t bufferSize,
                                         bool closeBase)
    : base_(base), cipher_(std::make_unique<Cipher>()), in_(bufferSize < kBlock ? kBlock : bufferSize), closeBase_(closeBase) {
  cipher_->ctx = NewContext(key, iv, false);
}

AesCbcDecryptStream::~AesCbcDecryptStream() = default;

void AesCbcDecryptStream::Refill() {
  plain_.clear();
  plainPos_ = 0;
  // With padding on, OpenSSL holds back the latest whole block, as it may be the last. A first
  // read of 16 bytes therefore gives no plaintext, and the loop reads on.
  while (plain_.empty() && !finished_) {
    const std::size_t n = base_.Read(in_);
    if (n == 0) {
      plain_.resize(kBlock);
      int outLen = 0;
      finished_ = true;
      // Also fails when the ciphertext is empty or not a multiple of 16 bytes, since padded data
      // has at least one whole block.
      if (EVP_DecryptFinal_ex(cipher_->ctx, plain_.data(), &outLen) != 1) {
        plain_.clear();
        throw CryptographicException("Padding is invalid and cannot be removed.");
      }
      plain_.resize(static_cast<std::size_t>(outLen));
      return;
    }
    plain_.resize(n + kBlock);
    int outLen = 0;
    if (EVP_DecryptUpdate(cipher_->ctx, plain_.data(), &outLen, in_.data(), static_cast<int>(n)) != 1) {
      plain_.clear();
      throw CryptographicException("AES decryption failed");
    }
    plain_.resize(static_cast<std::size_t>(outLen));
  }
}

std::size_t AesCbcDecryptStream::Read(std::span<std::uint8_t> buffer) {
  if (closed_) throw io::IOException("Cannot read from a closed stream.");
  if (buffer.empty()) return 0;
  if (plainPos_ >= plain_.size()) {
    if (finished_) return 0;
    Refill();
    // The last block may be all padding, which leaves nothing to return.
    if (plain_.empty()) return 0;
  }
  const std::size_t n = std::min(buffer.size(), plain_.size() - plainPos_);
  std::memcpy(buffer.data(), plain_.data() + plainPos_, n);
  plainPos_ += n;
  return n;
}

void AesCbcDecryptStream::Close() {
  if (closed_) return;
  closed_ = true;
  if (closeBase_) base_.Close();
}

}  // namespace engine::crypto
