/*
 * Carries a record's JSON to disk and back, taking streams from the save strategy and wrapping
 * them in a reader or writer made for the password generator. A save advances the header, then
 * PrepareWrite copies it with the JSON into a PreparedWrite, so later header changes do not reach
 * a write still pending; the strategy itself is shared. Methods here that touch the disk first
 * wait for the save thread.
 */
#include "src/player/files/File.h"

#include <exception>

#include "engine/crypto/Base64.h"
#include "engine/io/MemoryStream.h"
#include "engine/time/Clock.h"
#include "src/player/files/Constants.h"
#include "src/player/files/FileErrors.h"
#include "src/player/files/SaveWorker.h"
#include "src/player/files/StreamExtensions.h"

namespace Tessaro::Players::Files {

FileBase::FileBase(std::string name, std::shared_ptr<const Files::PasswordGenerator> passwordGenerator,
                   Quorbit::JsonSettings jsonSettings, std::shared_ptr<FileSaveStrategy> saveStrategy, FileHeader header)
    : name_(std::move(name)), passwordGenerator_(std::move(passwordGenerator)), jsonSettings_(jsonSettings),
      saveStrategy_(std::move(saveStrategy)), header_(std::move(header)) {}

void FileBase::UpdateStateForSave() {
  ++header_.SaveCount;
  header_.DateModified = Quorbit::DateTime(engine::Clock::UtcNowTicks(), Quorbit::DateTimeKind::Utc);
  // Copied from DateModified, not read from the clock again, so a first save carries two equal
  // dates.
  if (!header_.DateCreated) header_.DateCreated = header_.DateModified;
  if (!header_.Guid) header_.Guid = Quorbit::Guid::NewGuid();
}

void PreparedWrite::Write() const {
  // A write on the main thread must not race (or be overtaken by) one still on the save thread.
  SaveWorker::WaitUntilIdle();
  auto writer = StreamExtensions::CreateFileWriter(saveStrategy->GetWriteStream(), passwordGenerator);
  writer->WriteFileFormat(*FileFormat::CreateFromFile(header));
  writer->BaseWriter().Flush();
  writer->WriteFileContentText(json);
  writer->Dispose();
}

PreparedWrite FileBase::PrepareWrite(std::string json) {
  return PreparedWrite{name_, header_, std::move(json), saveStrategy_, passwordGenerator_};
}

void FileBase::WriteRawContent(std::span<const std::uint8_t> contentPart) {
  SaveWorker::WaitUntilIdle();
  auto writer = StreamExtensions::CreateFileWriter(saveStrategy_->GetWriteStream(), passwordGenerator_);
  writer->WriteFileFormat(*FileFormat::CreateFromFile(header_));
  // The part is already in its stored form, with its own salt if it is encrypted, so it must not
  // be compressed or encrypted again.
  writer->WriteRawContent(contentPart);
  writer->Dispose();
}

std::string FileBase::GetBinary() const {
  if (header_.SaveCount == 0) return {};
  SaveWorker::WaitUntilIdle();
  auto candidates = saveStrategy_->GetAllReadStreams();
  for (;;) {
    std::unique_ptr<engine::io::FileStream> stream;
    try {
      stream = candidates->Next();
    } catch (const std::exception&) {
      // Ends only if Next() has moved past the failing candidate, as PathReadStreams does by
      // advancing its index before it opens the path.
      continue;  // this candidate cannot be opened; the next may
    }
    if (!stream) break;
    try {
      auto reader = StreamExtensions::CreateFileReader(std::move(stream), passwordGenerator_);
      (void)reader->ReadFileFormat();
      // ReadFileFormat leaves the stream at the content part. The content is not decoded here, so
      // damage in it does not lead to the next candidate.
      const std::vector<std::uint8_t> rest = reader->BaseStream().ReadToEnd(Constants::MAX_CONTENT_BYTES);
      reader->Dispose();
      return engine::crypto::Base64::Encode(rest);
    } catch (const std::exception&) {
      // unreadable header: try the next candidate
    }
  }
  throw FileException("couldn't read");
}

std::string FileBase::DecodeContentText(std::string_view base64, std::vector<std::uint8_t>* contentPart) const {
  std::vector<std::uint8_t> bytes = engine::crypto::Base64::Decode(base64);
  auto reader = StreamExtensions::CreateFileReader(std::make_unique<engine::io::MemoryStream>(bytes), passwordGenerator_);
  std::string text = reader->ReadFileContentText();
  reader->Dispose();
  // Handed over after the text has decoded, so a failure leaves the caller's vector as it was.
  if (contentPart) *contentPart = std::move(bytes);
  return text;
}

}  // namespace Tessaro::Players::Files
