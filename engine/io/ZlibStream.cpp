/*
 * Compressed output passes through a fixed buffer to the stream below, and compressed input is
 * pulled from it the same way. Write, Flush and Close on the compressing side all go through Pump
 * and differ in the flush mode they pass. The compressor is either owned by the stream or borrowed
 * from a Deflater, which is marked in use until Release gives it back. The decompressing side
 * keeps unread input and its output total between calls to Read.
 */
#include "engine/io/ZlibStream.h"

#include <zlib.h>

#include <limits>
#include <stdexcept>
#include <string>

#include "engine/io/IOExceptions.h"

namespace engine::io {

namespace {
std::string ZlibText(const z_stream& z, int code) {
  std::string text = "zlib error " + std::to_string(code);
  if (z.msg) text += std::string(": ") + z.msg;
  return text;
}
}  // namespace

struct DeflateStream::State {
  z_stream z{};
};
struct Deflater::State {
  z_stream z{};
};
struct InflateStream::State {
  z_stream z{};
};

namespace {
// The header holds the active state as a void pointer, so owned and borrowed compressors are used
// through the same path.
z_stream& Z(void* z) { return *static_cast<z_stream*>(z); }
}  // namespace

Deflater::Deflater(int level) : z_(std::make_unique<State>()), level_(level) {
  if (deflateInit(&z_->z, level) != Z_OK) {
    z_.reset();
    throw ZlibException("cannot start the compressor (level " + std::to_string(level) + ")");
  }
}

Deflater::~Deflater() {
  if (z_) deflateEnd(&z_->z);
}

DeflateStream::DeflateStream(Stream& base, int level, std::size_t bufferSize, bool closeBase)
    : base_(base), own_(std::make_unique<State>()), out_(bufferSize == 0 ? 1 : bufferSize), closeBase_(closeBase) {
  const int rc = deflateInit(&own_->z, level);
  if (rc != Z_OK) {
    own_.reset();
    throw ZlibException("cannot start the compressor (level " + std::to_string(level) + ")");
  }
  z_ = &own_->z;
}

DeflateStream::DeflateStream(Stream& base, Deflater& deflater, std::size_t bufferSize, bool closeBase)
    : base_(base), out_(bufferSize == 0 ? 1 : bufferSize), closeBase_(closeBase) {
  // This test comes before the reset, which would wipe the progress of the stream now using the
  // compressor. The in-use mark is set only after the reset succeeds, because a constructor that
  // throws runs no destructor to clear it.
  if (deflater.inUse_) throw ZlibException("the compressor is in use by another stream");
  if (deflateReset(&deflater.z_->z) != Z_OK) throw ZlibException("cannot reset the compressor");
  deflater.inUse_ = true;
  borrowed_ = &deflater;
  z_ = &deflater.z_->z;
}

DeflateStream::~DeflateStream() { Release(); }

// Runs from Close and again from the destructor; clearing the pointers makes the second run do
// nothing. A borrowed compressor is only marked free, and its zlib state stays allocated for the
// next stream.
void DeflateStream::Release() {
  if (own_) deflateEnd(&own_->z);
  own_.reset();
  if (borrowed_) borrowed_->inUse_ = false;
  borrowed_ = nullptr;
  z_ = nullptr;
}

// A completely filled output buffer may mean that more is waiting inside zlib, so deflate is
// called again until it leaves room. Z_BUF_ERROR is not a failure here: it can simply say that the
// previous call had finished the work. Finishing goes on until Z_STREAM_END.
void DeflateStream::Pump(int flush) {
  z_stream& z = Z(z_);
  for (;;) {
    z.next_out = out_.data();
    z.avail_out = static_cast<uInt>(out_.size());
    const int rc = deflate(&z, flush);
    if (rc == Z_STREAM_ERROR) throw ZlibException(ZlibText(z, rc));
    const std::size_t have = out_.size() - z.avail_out;
    if (have > 0) base_.Write(std::span<const std::uint8_t>(out_.data(), have));
    if (flush == Z_FINISH) {
      if (rc == Z_STREAM_END) return;
    } else if (z.avail_in == 0 && z.avail_out != 0) {
      return;
    }
  }
}

void DeflateStream::Write(std::span<const std::uint8_t> data) {
  if (closed_) throw IOException("Cannot write to a closed stream.");
  while (!data.empty()) {
    // zlib counts input in a uInt, so larger spans are fed in several steps.
    const std::size_t step = std::min<std::size_t>(data.size(), std::numeric_limits<uInt>::max());
    Z(z_).next_in = const_cast<Bytef*>(data.data());
    Z(z_).avail_in = static_cast<uInt>(step);
    Pump(Z_NO_FLUSH);
    data = data.subspan(step);
  }
}

void DeflateStream::Flush() {
  if (closed_) return;
  Z(z_).avail_in = 0;
  Pump(Z_SYNC_FLUSH);
  base_.Flush();
}

void DeflateStream::Close() {
  if (closed_) return;
  // Set before the final pump: if the stream below throws, a second Close does nothing and the
  // destructor frees the compressor.
  closed_ = true;
  Z(z_).next_in = nullptr;
  Z(z_).avail_in = 0;
  Pump(Z_FINISH);
  Release();
  if (closeBase_) base_.Close();
}

InflateStream::InflateStream(Stream& base, std::size_t bufferSize, std::size_t maxOutput, bool closeBase)
    : base_(base), z_(std::make_unique<State>()), in_(bufferSize == 0 ? 1 : bufferSize), maxOutput_(maxOutput),
      closeBase_(closeBase) {
  if (inflateInit(&z_->z) != Z_OK) {
    z_.reset();
    throw ZlibException("cannot start the decompressor");
  }
}

InflateStream::~InflateStream() {
  if (z_) inflateEnd(&z_->z);
}

std::size_t InflateStream::Read(std::span<std::uint8_t> buffer) {
  if (closed_) throw IOException("Cannot read from a closed stream.");
  if (ended_ || buffer.empty()) return 0;
  z_stream& z = z_->z;
  const std::size_t want = std::min<std::size_t>(buffer.size(), std::numeric_limits<uInt>::max());
  z.next_out = buffer.data();
  z.avail_out = static_cast<uInt>(want);
  // Runs until at least one byte comes out, since returning 0 would tell the caller the data has
  // ended. Input that yields nothing yet, such as the two header bytes, just leads to another
  // round.
  while (z.avail_out == want) {
    if (z.avail_in == 0 && !inputEnded_) {
      const std::size_t n = base_.Read(in_);
      if (n == 0) {
        inputEnded_ = true;
      } else {
        z.next_in = in_.data();
        z.avail_in = static_cast<uInt>(n);
      }
    }
    // Called even when the input has ended, because zlib may still hold output that did not fit
    // earlier.
    const int rc = inflate(&z, Z_NO_FLUSH);
    if (rc == Z_STREAM_END) {
      ended_ = true;
      break;
    }
    if (rc == Z_NEED_DICT || rc == Z_DATA_ERROR || rc == Z_STREAM_ERROR || rc == Z_MEM_ERROR) {
      throw ZlibException(rc == Z_NEED_DICT ? "zlib stream needs a preset dictionary" : ZlibText(z, rc));
    }
    if (rc == Z_BUF_ERROR && inputEnded_ && z.avail_out == want) throw ZlibException("zlib stream is cut short");
  }
  const std::size_t got = want - z.avail_out;
  // produced_ stays within maxOutput_, so the subtraction cannot wrap. With a limit of 100 and 90
  // produced, 10 more pass and 11 throw.
  if (got > maxOutput_ - produced_) throw ZlibException("decompressed data is larger than " + std::to_string(maxOutput_) + " bytes");
  produced_ += got;
  return got;
}

void InflateStream::Close() {
  if (closed_) return;
  closed_ = true;
  if (z_) {
    inflateEnd(&z_->z);
    // Cleared so that the destructor does not end the zlib state a second time.
    z_.reset();
  }
  if (closeBase_) base_.Close();
}

}  // namespace engine::io
