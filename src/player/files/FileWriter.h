#pragma once
// Writers of a save file: the header, then the content part (see FileReader.h). The JSON text
// passes through deflate (level 3) and, when encrypted, AES in 2048-byte steps.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/io/BinaryReader.h"
#include "engine/io/Stream.h"
#include "src/player/files/FileFormat.h"
#include "src/player/files/PasswordGenerator.h"

namespace Tessaro::Players::Files {

class FileWriter {
 public:
  // Owns the stream.
  explicit FileWriter(std::unique_ptr<engine::io::Stream> stream);
  virtual ~FileWriter();
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  // Closes the stream, which for a save stream puts the file in place. A writer destroyed without
  // Dispose leaves the stream to its own destructor (a save stream then abandons the write).
  virtual void Dispose();
  // The content part at the current position; `json` is the record's JSON text.
  virtual void WriteFileContentText(std::string_view json) = 0;

  // Version, length, then the header bytes.
  void WriteFileFormat(const FileFormat& format);
  // The bytes of a content part exactly as received (a binary from another device).
  void WriteRawContent(std::span<const std::uint8_t> bytes);

  engine::io::BinaryWriter& BaseWriter() { return writer_; }
  engine::io::Stream& BaseStream() { return *stream_; }

 protected:
  // The byte-order mark and the text through a level-3 compressor over `sink`, which is closed
  // at the end only when closeSink is set.
  static void DeflateText(engine::io::Stream& sink, std::string_view json, bool closeSink);

 private:
  std::unique_ptr<engine::io::Stream> stream_;
  engine::io::BinaryWriter writer_;
};

class UnEncryptedFileWriter final : public FileWriter {
 public:
  using FileWriter::FileWriter;
  void WriteFileContentText(std::string_view json) override;
};

class EncryptedFileWriter final : public FileWriter {
 public:
  using PasswordSource = std::function<StringAndVersion()>;
  EncryptedFileWriter(std::unique_ptr<engine::io::Stream> stream, PasswordSource getPassword);
  void WriteFileContentText(std::string_view json) override;

  PasswordSource GetPassword;
};

}  // namespace Tessaro::Players::Files
