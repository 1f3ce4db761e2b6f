#pragma once
// zlib-wrapped (RFC 1950) deflate and inflate over another stream, with a fixed working buffer:
// the compressor hands the stream below output in chunks of at most that size, the decompressor
// reads its input in such chunks.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/io/Stream.h"

namespace engine::io {

// Write-only. Close ends the zlib stream (header, deflate data, Adler-32) and then closes the
// stream below when closeBase is set. A destructor without Close discards the stream unfinished.
class DeflateStream final : public Stream {
 public:
  DeflateStream(Stream& base, int level, std::size_t bufferSize, bool closeBase);
  ~DeflateStream() override;

  bool CanWrite() const override { return !closed_; }
  void Write(std::span<const std::uint8_t> data) override;
  using Stream::Write;
  // Pushes what is compressed so far to the stream below (a sync flush).
  void Flush() override;
  void Close() override;

 private:
  struct State;
  void Pump(int flush);

  Stream& base_;
  std::unique_ptr<State> z_;
  std::vector<std::uint8_t> out_;
  bool closeBase_;
  bool closed_ = false;
};

// Read-only. Stops at the end of the zlib stream (bytes after it are left unread in meaning, they
// may have been consumed from the stream below). ZlibException for damaged data, for input that
// ends before the stream does, and when more than maxOutput bytes would come out.
class InflateStream final : public Stream {
 public:
  InflateStream(Stream& base, std::size_t bufferSize, std::size_t maxOutput, bool closeBase);
  ~InflateStream() override;

  bool CanRead() const override { return !closed_; }
  std::size_t Read(std::span<std::uint8_t> buffer) override;
  void Close() override;

 private:
  struct State;

  Stream& base_;
  std::unique_ptr<State> z_;
  std::vector<std::uint8_t> in_;
  std::size_t maxOutput_;
  std::size_t produced_ = 0;
  bool closeBase_;
  bool closed_ = false;
  bool ended_ = false;
  bool inputEnded_ = false;
};

}  // namespace engine::io
