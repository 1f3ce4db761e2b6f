#pragma once
// The save-file header. On disk: format version (int32, 1 when written), header length H
// (int32, 36 when written), then H bytes: save count (int32), the GUID's 16-byte form and the
// created and modified dates in their 64-bit binary form (UTC, kind bits 01). All little-endian.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "src/foundation/DateTime.h"
#include "src/foundation/Guid.h"

namespace Tessaro::Players::Files {

// The four header values a file carries.
struct FileHeader {
  std::int32_t SaveCount = 0;
  std::optional<Quorbit::Guid> Guid;
  std::optional<Quorbit::DateTime> DateCreated;
  std::optional<Quorbit::DateTime> DateModified;
};

class FileFormat {
 public:
  virtual ~FileFormat() = default;
  virtual std::int32_t Version() const = 0;
  // The header fields after the length.
  virtual std::vector<std::uint8_t> ToBytes() const = 0;
  // The values a file built from this header takes (File<T> is made from them by FileStorage).
  virtual FileHeader ToFileHeader() const = 0;

  static std::unique_ptr<FileFormat> CreateFromFile(const FileHeader& file);
  // Save count 0, no GUID, no dates.
  static std::unique_ptr<FileFormat> CreateLatest();
};

class FileFormatV1 final : public FileFormat {
 public:
  static constexpr std::int32_t VERSION = 1;
  static constexpr std::int32_t LENGTH = 36;

  FileFormatV1() = default;
  explicit FileFormatV1(FileHeader header) : header_(std::move(header)) {}

  std::int32_t Version() const override { return VERSION; }
  // std::logic_error unless the GUID and both dates are present (they are once a save began).
  std::vector<std::uint8_t> ToBytes() const override;
  FileHeader ToFileHeader() const override { return header_; }

  // The binary form of a UTC date (ticks plus kind bits 01), and back: the low 62 bits as UTC
  // ticks. A value past the last representable date is damaged data (DamagedFileException).
  static std::int64_t DateToBinary(const Quorbit::DateTime& date);
  static Quorbit::DateTime DateFromBinary(std::int64_t value);

 private:
  FileHeader header_;
};

}  // namespace Tessaro::Players::Files
