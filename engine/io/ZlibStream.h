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

// A compressor's state (zlib keeps about 256 KB of it at the usual settings), made once and
// reset for each stream that borrows it, for writers that compress one stream after another.
// One stream at a time; not shared between threads.
class Deflater {
 public:
  explicit Deflater(int level);
  ~Deflater();
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;
  int Level() const { return level_; }

 private:
  friend class DeflateStream;
  struct State;
  std::unique_ptr<State> z_;
  int level_;
  bool inUse_ = false;
};

// Write-only. Close ends the zlib stream (header, deflate data, Adler-32) and then closes the
// stream below when closeBase is set. A destructor without Close discards the stream unfinished.
class DeflateStream final : public Stream {
 public:
  DeflateStream(Stream& base, int level, std::size_t bufferSize, bool closeBase);
  // Over a borrowed compressor, reset first; the compressor outlives the stream and is free again
  // once the stream is closed or destroyed.
  DeflateStream(Stream& base, Deflater& deflater, std::size_t bufferSize, bool closeBase);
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
  void Release();

  Stream& base_;
  std::unique_ptr<State> own_;
  Deflater* borrowed_ = nullptr;
  void* z_ = nullptr;  // the z_stream in use: own_'s or the borrowed compressor's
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
