/*
 * Lays a save out on one owned stream: header first, then content, each call appending at the
 * current position, and Dispose last to close it. Plain content is just the compressed text.
 * Encrypted content puts the password version, when above 0, and the salt unencrypted ahead of the
 * ciphertext, because the key cannot be derived again without them.
 */
#include "src/player/files/FileWriter.h"

#include <array>

#include "engine/crypto/AesCbcStream.h"
#include "engine/crypto/Pbkdf2.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/io/ZlibStream.h"
#include "src/player/files/Constants.h"

namespace Tessaro::Players::Files {

FileWriter::FileWriter(std::unique_ptr<engine::io::Stream> stream) : stream_(std::move(stream)), writer_(*stream_) {}

FileWriter::~FileWriter() = default;

void FileWriter::Dispose() { stream_->Close(); }

void FileWriter::WriteFileFormat(const FileFormat& format) {
  const std::vector<std::uint8_t> bytes = format.ToBytes();
  writer_.Write(format.Version());
  writer_.Write(static_cast<std::int32_t>(bytes.size()));
  writer_.Write(std::span<const std::uint8_t>(bytes));
}

void FileWriter::WriteRawContent(std::span<const std::uint8_t> bytes) { writer_.Write(bytes); }

void FileWriter::DeflateText(engine::io::Stream& sink, std::string_view json, bool closeSink) {
  // The compressor's state is made once per thread (the save thread writes one save after
  // another) and reset for each save.
  thread_local engine::io::Deflater compressor(Constants::ZLIB_LEVEL);
  engine::io::DeflateStream deflate(sink, compressor, Constants::ZLIB_BUFFER_BYTES, closeSink);
  static constexpr std::uint8_t kBom[] = {0xEF, 0xBB, 0xBF};
  deflate.Write(kBom);
  const auto* data = reinterpret_cast<const std::uint8_t*>(json.data());
  // With a 2048-byte step, 5000 bytes of text go in as 2048, 2048 and 904; empty text skips the
  // loop and leaves only the byte-order mark.
  for (std::size_t i = 0; i < json.size(); i += Constants::ZLIB_BUFFER_BYTES) {
    deflate.Write(std::span<const std::uint8_t>(data + i, std::min(Constants::ZLIB_BUFFER_BYTES, json.size() - i)));
  }
  deflate.Close();
}

// The sink stays open, so closing the file is left to Dispose.
void UnEncryptedFileWriter::WriteFileContentText(std::string_view json) { DeflateText(BaseStream(), json, false); }

EncryptedFileWriter::EncryptedFileWriter(std::unique_ptr<engine::io::Stream> stream, PasswordSource getPassword)
    : FileWriter(std::move(stream)), GetPassword(std::move(getPassword)) {}

void EncryptedFileWriter::WriteFileContentText(std::string_view json) {
  const StringAndVersion password = GetPassword();
  if (password.Version > 0) BaseWriter().Write(static_cast<std::uint64_t>(password.Version));
  std::array<std::uint8_t, Constants::PBKDF2_SALT_BYTES> salt{};
  // A fresh salt per save changes both key and IV, even when password and text are the same.
  engine::crypto::SecureRandom::Fill(salt);
  BaseWriter().Write(std::span<const std::uint8_t>(salt));
  // The cipher writes to the stream directly, so bytes the writer may still hold must go out first
  // to keep the salt ahead of the ciphertext.
  BaseWriter().Flush();
  engine::crypto::Pbkdf2 pbkdf(password.Value, salt, Constants::PBKDF2_ITERATIONS);
  const Constants::Aes aes = Constants::GetAes(pbkdf);
  engine::crypto::AesCbcEncryptStream encrypt(BaseStream(), aes.key, aes.iv, false);
  DeflateText(encrypt, json, true);  // closing the compressor writes the final padded block
}

}  // namespace Tessaro::Players::Files
