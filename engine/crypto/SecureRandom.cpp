/*
 * Fills a buffer from the test source if one is set, otherwise from OpenSSL's RAND_bytes.
 */
#include "engine/crypto/SecureRandom.h"

#include <openssl/rand.h>

#include <climits>
#include <mutex>

#include "engine/crypto/CryptographicException.h"

namespace engine::crypto {

namespace {
std::mutex g_mutex;
SecureRandom::Source& TestSource() {
  static SecureRandom::Source source;
  return source;
}
}  // namespace

void SecureRandom::Fill(std::span<std::uint8_t> out) {
  {
    // Held while the test source runs, so that source must not call Fill or SetSourceForTests
    // itself. It is released before RAND_bytes.
    std::lock_guard<std::mutex> lock(g_mutex);
    if (TestSource()) {
      TestSource()(out);
      return;
    }
  }
  while (!out.empty()) {
    // RAND_bytes takes an int count, so larger buffers are filled in steps.
    const std::size_t step = std::min<std::size_t>(out.size(), INT_MAX);
    if (RAND_bytes(out.data(), static_cast<int>(step)) != 1) throw CryptographicException("the secure random source failed");
    out = out.subspan(step);
  }
}

void SecureRandom::SetSourceForTests(Source source) {
  std::lock_guard<std::mutex> lock(g_mutex);
  TestSource() = std::move(source);
}

}  // namespace engine::crypto
