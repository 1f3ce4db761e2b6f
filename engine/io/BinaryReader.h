/*
 * Reader and writer keep only a reference to a stream and no buffer of their own, so a successful
 * call moves the stream by exactly the width of the value. The stream must outlive them.
 */
#pragma once
// Little-endian fixed-width reads over a stream; every read either gets all its bytes or throws
// EndOfStreamException. They do not own the stream.
#include <cstdint>
#include <span>

#include "engine/io/Stream.h"

namespace engine::io {

class BinaryReader {
 public:
  explicit BinaryReader(Stream& stream) : stream_(stream) {}

  Stream& BaseStream() { return stream_; }

  std::uint8_t ReadByte();
  std::int32_t ReadInt32();
  std::uint32_t ReadUInt32();
  std::int64_t ReadInt64();
  std::uint64_t ReadUInt64();
  void ReadBytes(std::span<std::uint8_t> out) { stream_.ReadExactly(out); }

  // The caller guarantees four readable bytes at p, eight for the 64-bit form; neither checks.
  static std::uint32_t DecodeUInt32(const std::uint8_t* p);
  static std::uint64_t DecodeUInt64(const std::uint8_t* p);

 private:
  Stream& stream_;
};

class BinaryWriter {
 public:
  explicit BinaryWriter(Stream& stream) : stream_(stream) {}

  Stream& BaseStream() { return stream_; }

  void Write(std::uint8_t value) { stream_.Write(std::span<const std::uint8_t>(&value, 1)); }
  // The argument's static type picks the width on the stream: Write(5) passes an int and puts out
  // four bytes, so cast to get one or eight.
  void Write(std::int32_t value) { Write(static_cast<std::uint32_t>(value)); }
  void Write(std::uint32_t value);
  void Write(std::int64_t value) { Write(static_cast<std::uint64_t>(value)); }
  void Write(std::uint64_t value);
  void Write(std::span<const std::uint8_t> bytes) { stream_.Write(bytes); }
  void Flush() { stream_.Flush(); }

 private:
  Stream& stream_;
};

}  // namespace engine::io
