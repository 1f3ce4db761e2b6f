#pragma once
// A growable in-memory stream that reads, writes and seeks (the cloud binary of a save file is
// decoded through one).
#include <cstdint>
#include <span>
#include <vector>

#include "engine/io/Stream.h"

namespace engine::io {

class MemoryStream final : public Stream {
 public:
  MemoryStream() = default;
  explicit MemoryStream(std::vector<std::uint8_t> data) : data_(std::move(data)) {}
  explicit MemoryStream(std::span<const std::uint8_t> data) : data_(data.begin(), data.end()) {}

  bool CanRead() const override { return !closed_; }
  bool CanWrite() const override { return !closed_; }
  bool CanSeek() const override { return !closed_; }
  std::size_t Read(std::span<std::uint8_t> buffer) override;
  void Write(std::span<const std::uint8_t> data) override;
  using Stream::Write;
  void Close() override { closed_ = true; }
  std::int64_t Position() const override { return static_cast<std::int64_t>(position_); }
  // Past the end is allowed; a later write fills the gap with zeros.
  void Seek(std::int64_t position) override;
  std::int64_t Length() const override { return static_cast<std::int64_t>(data_.size()); }

  // The whole content, also after Close.
  const std::vector<std::uint8_t>& Data() const { return data_; }
  std::vector<std::uint8_t> TakeData() { return std::move(data_); }

 private:
  void CheckOpen() const;

  std::vector<std::uint8_t> data_;
  std::size_t position_ = 0;
  bool closed_ = false;
};

}  // namespace engine::io
