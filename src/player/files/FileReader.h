#pragma once
// Readers of a save file: the header, then the content part, plain (a zlib stream of the UTF-8
// JSON, optionally after a byte-order mark) or encrypted (optional password version, 24-byte salt,
// AES-128-CBC over the plain form). The content comes back as JSON text; File<T> and FileStorage
// turn it into their record. Nothing read from the file decides an allocation: the JSON grows as
// it inflates, up to Constants::MAX_CONTENT_BYTES.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/io/BinaryReader.h"
#include "engine/io/Stream.h"
#include "src/player/files/FileFormat.h"

namespace Tessaro::Players::Files {

class FileReader {
 public:
  // Owns the stream.
  explicit FileReader(std::unique_ptr<engine::io::Stream> stream);
  virtual ~FileReader();
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;

  // Closes the stream.
  virtual void Dispose();
  // The content part from the current position, as JSON text without a byte-order mark.
  virtual std::string ReadFileContentText() = 0;

  // Every header is read as version 1; a longer header is skipped, a shorter length ignored.
  FileFormatV1 ReadFileFormat();

  engine::io::BinaryReader& BaseReader() { return reader_; }
  engine::io::Stream& BaseStream() { return *stream_; }

 protected:
  // Inflates a plain content part from `source` into text.
  static std::string InflateText(engine::io::Stream& source);

 private:
  std::unique_ptr<engine::io::Stream> stream_;
  engine::io::BinaryReader reader_;
};

class UnEncryptedFileReader final : public FileReader {
 public:
  using FileReader::FileReader;
  std::string ReadFileContentText() override;
};

class EncryptedFileReader final : public FileReader {
 public:
  using PasswordLookup = std::function<std::string(std::int64_t version)>;
  EncryptedFileReader(std::unique_ptr<engine::io::Stream> stream, PasswordLookup getPassword);
  std::string ReadFileContentText() override;

  PasswordLookup GetPassword;
};

}  // namespace Tessaro::Players::Files
