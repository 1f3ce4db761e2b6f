/*
 * Reads a save file front to back: ReadFileFormat leaves the stream at the content part, and
 * ReadFileContentText decodes from wherever the stream stands, so it also works on a content part
 * held alone in memory. The encrypted reader puts a decrypting stream between the base stream and
 * the InflateText that the plain reader uses directly.
 */
#include "src/player/files/FileReader.h"

#include <array>

#include "engine/crypto/AesCbcStream.h"
#include "engine/crypto/Pbkdf2.h"
#include "engine/io/ZlibStream.h"
#include "src/player/files/Constants.h"

namespace Tessaro::Players::Files {

// reader_ is bound to *stream_, so stream_ has to stay declared before it in the class.
FileReader::FileReader(std::unique_ptr<engine::io::Stream> stream) : stream_(std::move(stream)), reader_(*stream_) {}

FileReader::~FileReader() = default;

void FileReader::Dispose() { stream_->Close(); }

FileFormatV1 FileReader::ReadFileFormat() {
  (void)reader_.ReadInt32();  // the format version: every header so far reads as version 1
  const std::int32_t length = reader_.ReadInt32();
  const std::int64_t start = stream_->Position();
  FileHeader header;
  header.SaveCount = reader_.ReadInt32();
  std::array<std::uint8_t, 16> guid{};
  reader_.ReadBytes(guid);
  header.Guid = Quorbit::Guid(guid);
  header.DateCreated = FileFormatV1::DateFromBinary(reader_.ReadInt64());
  header.DateModified = FileFormatV1::DateFromBinary(reader_.ReadInt64());
  // The 36 bytes of known fields are read whatever the length says. A length of 40 then skips 4
  // more bytes; a length of 20 moves nothing, as the position is already past that end.
  if (stream_->Position() < start + length) stream_->Seek(start + length);
  return FileFormatV1(std::move(header));
}

std::string FileReader::InflateText(engine::io::Stream& source) {
  engine::io::InflateStream inflate(source, Constants::ZLIB_BUFFER_BYTES, Constants::MAX_CONTENT_BYTES, false);
  const std::vector<std::uint8_t> bytes = inflate.ReadToEnd(Constants::MAX_CONTENT_BYTES);
  inflate.Close();
  std::size_t skip = 0;
  if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) skip = 3;
  return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(skip), bytes.end());
}

std::string UnEncryptedFileReader::ReadFileContentText() { return InflateText(BaseStream()); }

EncryptedFileReader::EncryptedFileReader(std::unique_ptr<engine::io::Stream> stream, PasswordLookup getPassword)
    : FileReader(std::move(stream)), GetPassword(std::move(getPassword)) {}

std::string EncryptedFileReader::ReadFileContentText() {
  engine::io::Stream& base = BaseStream();
  const std::int64_t start = base.Position();
  const std::uint64_t field = BaseReader().ReadUInt64();
  std::string password;
  // In little-endian order a version up to 255 is one byte followed by seven zero bytes. Eight
  // random salt bytes look like that with a chance of 1 in 2^56, so a larger value is taken as the
  // start of a salt.
  if (field <= 255) {
    password = GetPassword(static_cast<std::int64_t>(field));
  } else {
    // No version field: these eight bytes already belong to the salt.
    password = GetPassword(0);
    base.Seek(start);
  }
  std::array<std::uint8_t, Constants::PBKDF2_SALT_BYTES> salt{};
  BaseReader().ReadBytes(salt);
  engine::crypto::Pbkdf2 pbkdf(password, salt, Constants::PBKDF2_ITERATIONS);
  const Constants::Aes aes = Constants::GetAes(pbkdf);
  engine::crypto::AesCbcDecryptStream decrypt(base, aes.key, aes.iv, Constants::ZLIB_BUFFER_BYTES, false);
  std::string text = InflateText(decrypt);
  // The inflater stops at the end of the zlib stream; drain the rest so the padding is checked.
  std::uint8_t rest[256];
  while (decrypt.Read(rest) > 0) {
  }
  decrypt.Close();
  return text;
}

}  // namespace Tessaro::Players::Files
