#include "src/player/files/StreamExtensions.h"

namespace Tessaro::Players::Files {

std::unique_ptr<FileReader> StreamExtensions::CreateFileReader(std::unique_ptr<engine::io::Stream> inputStream,
                                                               std::shared_ptr<const PasswordGenerator> passwordGenerator) {
  if (!passwordGenerator) return std::make_unique<UnEncryptedFileReader>(std::move(inputStream));
  return std::make_unique<EncryptedFileReader>(
      std::move(inputStream), [generator = std::move(passwordGenerator)](std::int64_t version) { return generator->GetPassword(version); });
}

std::unique_ptr<FileWriter> StreamExtensions::CreateFileWriter(std::unique_ptr<engine::io::Stream> outputStream,
                                                               std::shared_ptr<const PasswordGenerator> passwordGenerator) {
  if (!passwordGenerator) return std::make_unique<UnEncryptedFileWriter>(std::move(outputStream));
  return std::make_unique<EncryptedFileWriter>(std::move(outputStream),
                                               [generator = std::move(passwordGenerator)] { return generator->GetLatestPassword(); });
}

}  // namespace Tessaro::Players::Files
