/*
 * The base operations throw until a derived stream overrides them, and the two read helpers are
 * loops over the virtual Read, relying on 0 to mean the end of the data.
 */
#include "engine/io/Stream.h"

#include <stdexcept>

#include "engine/io/IOExceptions.h"

namespace engine::io {

std::size_t Stream::Read(std::span<std::uint8_t>) { throw std::logic_error("Stream does not support reading."); }
void Stream::Write(std::span<const std::uint8_t>) { throw std::logic_error("Stream does not support writing."); }
std::int64_t Stream::Position() const { throw std::logic_error("Stream does not support seeking."); }
void Stream::Seek(std::int64_t) { throw std::logic_error("Stream does not support seeking."); }
std::int64_t Stream::Length() const { throw std::logic_error("Stream does not support seeking."); }

void Stream::ReadExactly(std::span<std::uint8_t> buffer) {
  std::size_t done = 0;
  while (done < buffer.size()) {
    const std::size_t n = Read(buffer.subspan(done));
    // The loop never passes an empty buffer, so 0 can only mean the end. Bytes already read stay
    // consumed.
    if (n == 0) throw EndOfStreamException();
    done += n;
  }
}

std::vector<std::uint8_t> Stream::ReadToEnd(std::size_t maxBytes) {
  std::vector<std::uint8_t> out;
  std::uint8_t chunk[4096];
  for (;;) {
    const std::size_t n = Read(chunk);
    if (n == 0) return out;
    // Tested before appending, so out stays within maxBytes and the subtraction cannot wrap;
    // exactly maxBytes is accepted.
    if (n > maxBytes - out.size()) throw IOException("stream is larger than " + std::to_string(maxBytes) + " bytes");
    out.insert(out.end(), chunk, chunk + n);
  }
}

}  // namespace engine::io
