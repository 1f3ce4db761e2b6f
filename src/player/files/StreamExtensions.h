#pragma once
// Picks the content reader or writer for a stream: encrypted when a password generator is given,
// plain otherwise.
#include <memory>

#include "engine/io/Stream.h"
#include "src/player/files/FileReader.h"
#include "src/player/files/FileSaveStrategy.h"
#include "src/player/files/FileWriter.h"
#include "src/player/files/PasswordGenerator.h"

namespace Tessaro::Players::Files {

struct StreamExtensions {
  // Nothing is read or written yet.
  static std::unique_ptr<FileReader> CreateFileReader(std::unique_ptr<engine::io::Stream> inputStream,
                                                      std::shared_ptr<const PasswordGenerator> passwordGenerator);
  static std::unique_ptr<FileWriter> CreateFileWriter(std::unique_ptr<engine::io::Stream> outputStream,
                                                      std::shared_ptr<const PasswordGenerator> passwordGenerator);
  // Abandons a save stream: its temporary file goes and nothing is replaced.
  static void Delete(SaveFileStream& fileStream) { fileStream.Delete(); }
};

}  // namespace Tessaro::Players::Files
