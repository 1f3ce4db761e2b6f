#include "src/player/files/ReplaceStrategies.h"

namespace Tessaro::Players::Files {

std::unique_ptr<ReadStreams> BasicStrategy::GetAllReadStreams() {
  return std::make_unique<PathReadStreams>(std::vector<std::filesystem::path>{Path});
}

std::unique_ptr<SaveFileStream> BasicStrategy::GetWriteStream() { return OpenWrite(Path); }

std::unique_ptr<ReadStreams> ReplaceOnDisposeStrategy::GetAllReadStreams() {
  return std::make_unique<PathReadStreams>(std::vector<std::filesystem::path>{FilePath});
}

std::unique_ptr<SaveFileStream> ReplaceOnDisposeStrategy::GetWriteStream() {
  return OpenWrite(FilePath, ChangeExtension(FilePath, ".temp"));
}

std::unique_ptr<ReadStreams> TempAndBackupStrategy::GetAllReadStreams() {
  return std::make_unique<PathReadStreams>(std::vector<std::filesystem::path>{FilePath});
}

// The old main file is linked as the backup before the new one is renamed over it, so the main
// file never goes missing.
std::unique_ptr<SaveFileStream> TempAndBackupStrategy::GetWriteStream() {
  return OpenWrite(FilePath, ChangeExtension(FilePath, ".temp"), ChangeExtension(FilePath, ".bak"));
}

}  // namespace Tessaro::Players::Files
