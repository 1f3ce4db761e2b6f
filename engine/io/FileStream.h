#pragma once
// A read-only stream over one regular file, shared with other readers. Writes to save files go
// through engine::AtomicFile instead, so a file is never seen half-written.
#include <filesystem>

#include "engine/io/Stream.h"

namespace engine::io {

class FileStream final : public Stream {
 public:
  // IOException when the file is missing, is not a regular file (a folder, say) or cannot be
  // opened.
  explicit FileStream(std::filesystem::path path);
  ~FileStream() override;

  const std::filesystem::path& Path() const { return path_; }

  bool CanRead() const override { return fd_ >= 0; }
  bool CanSeek() const override { return fd_ >= 0; }
  std::size_t Read(std::span<std::uint8_t> buffer) override;
  void Close() override;
  std::int64_t Position() const override { return position_; }
  void Seek(std::int64_t position) override;
  std::int64_t Length() const override;

 private:
  void CheckOpen() const;

  std::filesystem::path path_;
  int fd_ = -1;
  std::int64_t position_ = 0;
};

}  // namespace engine::io
