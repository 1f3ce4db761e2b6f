/*
 * Inflates in 16 KB chunks on the stack and appends each to the result, so memory grows with real
 * output and the limit is tested before every append. The error exits inside the loop end the zlib
 * state before they throw.
 */
#include "engine/io/Gzip.h"

#include <zlib.h>

#include <limits>
#include <string>

#include "engine/io/IOExceptions.h"

namespace engine::io {

std::vector<std::uint8_t> GzipInflate(std::span<const std::uint8_t> data, std::size_t maxOutput) {
  if (data.size() > std::numeric_limits<uInt>::max()) throw ZlibException("gzip input too large");
  z_stream z{};
  // 16 + MAX_WBITS: the gzip wrapper only, not the zlib one.
  if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) throw ZlibException("cannot start the gzip decompressor");
  std::vector<std::uint8_t> out;
  std::uint8_t chunk[16384];
  z.next_in = const_cast<Bytef*>(data.data());
  z.avail_in = static_cast<uInt>(data.size());
  int rc = Z_OK;
  for (;;) {
    z.next_out = chunk;
    z.avail_out = sizeof chunk;
    rc = inflate(&z, Z_NO_FLUSH);
    const std::size_t got = sizeof chunk - z.avail_out;
    // out never exceeds maxOutput, so the subtraction cannot wrap. With a limit of 20000 and 16384
    // bytes held, a chunk of up to 3616 still fits.
    if (got > maxOutput - out.size()) {
      inflateEnd(&z);
      throw ZlibException("decompressed data is larger than " + std::to_string(maxOutput) + " bytes");
    }
    out.insert(out.end(), chunk, chunk + got);
    if (rc == Z_STREAM_END) {
      if (z.avail_in == 0) break;
      // Another member follows.
      if (inflateReset(&z) != Z_OK) break;
      continue;
    }
    if (rc != Z_OK && rc != Z_BUF_ERROR) {
      const std::string text = z.msg ? z.msg : "damaged gzip data";
      inflateEnd(&z);
      throw ZlibException(text);
    }
    // No input left and no output made means no further progress; empty input ends here too.
    if (z.avail_in == 0 && got == 0) {
      inflateEnd(&z);
      throw ZlibException("gzip stream is cut short");
    }
  }
  inflateEnd(&z);
  return out;
}

}  // namespace engine::io
