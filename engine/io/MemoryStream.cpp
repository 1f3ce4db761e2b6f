/*
 * Reads and writes share one position over a byte vector, and Seek only moves that position
 * without touching the data.
 */
#include "engine/io/MemoryStream.h"

#include <algorithm>
#include <cstring>

#include "engine/io/IOExceptions.h"

namespace engine::io {

void MemoryStream::CheckOpen() const {
  if (closed_) throw IOException("Cannot access a closed stream.");
}

std::size_t MemoryStream::Read(std::span<std::uint8_t> buffer) {
  CheckOpen();
  // After a seek the position may lie past the end; the subtraction below would then wrap.
  if (position_ >= data_.size()) return 0;
  const std::size_t n = std::min(buffer.size(), data_.size() - position_);
  std::memcpy(buffer.data(), data_.data() + position_, n);
  position_ += n;
  return n;
}

void MemoryStream::Write(std::span<const std::uint8_t> data) {
  CheckOpen();
  if (data.empty()) return;
  // Grows but never shrinks: with 10 bytes and position 8, writing 4 gives 12, while writing 1
  // keeps 10.
  if (position_ + data.size() > data_.size()) data_.resize(position_ + data.size());
  std::memcpy(data_.data() + position_, data.data(), data.size());
  position_ += data.size();
}

void MemoryStream::Seek(std::int64_t position) {
  CheckOpen();
  if (position < 0) throw IOException("An attempt was made to move the position before the beginning of the stream.");
  position_ = static_cast<std::size_t>(position);
}

}  // namespace engine::io
