// Fuzz target: reading a save file must never crash, hang, leak or allocate without bound,
// whatever the bytes. Header and content are read as plain and as encrypted files; every failure
// must be one of the kinds that mark a file unreadable, and whatever reads back must write and
// read back to the same JSON.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/crypto/CryptographicException.h"
#include "engine/io/IOExceptions.h"
#include "engine/io/MemoryStream.h"
#include "src/player/files/FileErrors.h"
#include "src/player/files/PlayerSavePasswordGenerator.h"
#include "src/player/files/StreamExtensions.h"

namespace {

using namespace Tessaro::Players::Files;

std::string ReadBack(const std::string& json, const std::shared_ptr<const PasswordGenerator>& generator) {
  auto sink = std::make_unique<engine::io::MemoryStream>();
  engine::io::MemoryStream* raw = sink.get();
  auto writer = StreamExtensions::CreateFileWriter(std::move(sink), generator);
  writer->WriteFileContentText(json);
  auto reader = StreamExtensions::CreateFileReader(std::make_unique<engine::io::MemoryStream>(raw->Data()), generator);
  return reader->ReadFileContentText();
}

void ReadOne(const std::uint8_t* data, std::size_t size, const std::shared_ptr<const PasswordGenerator>& generator) {
  auto reader = StreamExtensions::CreateFileReader(
      std::make_unique<engine::io::MemoryStream>(std::span<const std::uint8_t>(data, size)), generator);
  std::string text;
  try {
    (void)reader->ReadFileFormat();
    text = reader->ReadFileContentText();
  } catch (const engine::crypto::CryptographicException&) {
    return;
  } catch (const engine::io::ZlibException&) {
    return;
  } catch (const engine::io::EndOfStreamException&) {
    return;
  } catch (const DamagedFileException&) {
    return;
  } catch (const UnknownPasswordVersionException&) {
    return;
  }
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded()) return;
  const std::string once = parsed.dump();
  if (ReadBack(once, generator) != once) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::shared_ptr<const PasswordGenerator> generator = std::make_shared<PlayerSavePasswordGenerator>();
  ReadOne(data, size, nullptr);
  ReadOne(data, size, generator);
  return 0;
}
