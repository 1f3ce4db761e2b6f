#pragma once
// A byte stream in the shape the save-file code chains: a file or memory at the bottom, then
// transforms (compression, encryption) that read from or write to the stream below them.
// Operations a stream does not support throw std::logic_error. Close is idempotent; a transform's
// Close finishes its own data first and then closes the stream below when it was told to.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine::io {

class Stream {
 public:
  Stream() = default;
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;
  virtual ~Stream() = default;

  virtual bool CanRead() const { return false; }
  virtual bool CanWrite() const { return false; }
  virtual bool CanSeek() const { return false; }

  // Up to buffer.size() bytes; 0 only at the end of the data (or for an empty buffer).
  virtual std::size_t Read(std::span<std::uint8_t> buffer);
  virtual void Write(std::span<const std::uint8_t> data);
  virtual void Flush() {}
  virtual void Close() {}

  virtual std::int64_t Position() const;
  virtual void Seek(std::int64_t position);
  virtual std::int64_t Length() const;

  // Fills the whole buffer or throws EndOfStreamException.
  void ReadExactly(std::span<std::uint8_t> buffer);
  // Everything up to the end. Grows as data arrives (never sized from anything the data says) and
  // throws `tooLarge` when more than maxBytes arrive.
  std::vector<std::uint8_t> ReadToEnd(std::size_t maxBytes);
  void Write(const std::string& text) {
    Write(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  }
};

}  // namespace engine::io
