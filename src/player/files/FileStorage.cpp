#include "src/player/files/FileStorage.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <system_error>

#include "engine/core/AtomicFile.h"
#include "engine/crypto/CryptographicException.h"
#include "engine/io/FileStream.h"
#include "engine/io/IOExceptions.h"
#include "engine/log/Log.h"
#include "src/backend/settings/Analytics.h"
#include "src/player/files/FileErrors.h"
#include "src/player/files/SaveWorker.h"
#include "src/player/files/StreamExtensions.h"

namespace Tessaro::Players::Files {

namespace fs = std::filesystem;

namespace {

// Whether a failure while reading a candidate means its bytes are damaged: a bad header, a bad
// checksum or padding (decryption), a broken compressed stream, or a file cut short. Bytes that
// read back whole but hold what this build cannot take (JSON that does not fit the record, a
// password version from a newer build) are not damage: the caller hears of them, so a newer
// build's save is never set aside or written over. The file system refusing is not damage either.
bool IsDamaged(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const engine::crypto::CryptographicException&) {
    return true;
  } catch (const engine::io::ZlibException&) {
    return true;
  } catch (const engine::io::EndOfStreamException&) {
    return true;
  } catch (const DamagedFileException&) {
    return true;
  } catch (...) {
    return false;
  }
}

// Keeps the bytes of a damaged candidate next to it, replacing an older copy. Best effort: on a
// full disk or a read-only folder the copy is not made (logged), and the load goes on.
void KeepCorruptCopy(const fs::path& candidate) {
  const fs::path copy = fs::path(candidate.string() + ".corrupt");
  try {
    engine::io::FileStream in(candidate);
    engine::AtomicFile::Options options;
    options.privacy = engine::AtomicFile::Privacy::Secret;
    engine::AtomicFile::Writer out(copy, options);
    std::uint8_t chunk[8192];
    for (;;) {
      const std::size_t n = in.Read(chunk);
      if (n == 0) break;
      out.Write(std::span<const std::uint8_t>(chunk, n));
    }
    out.Commit();
  } catch (const std::exception& e) {
    engine::Debug::LogWarning("FileStorage: the damaged \"" + candidate.string() + "\" could not be copied to \"" +
                              copy.string() + "\": " + e.what());
  }
}

void ReportDamaged(const fs::path& candidate) {
  KeepCorruptCopy(candidate);
  Analytics::Send(DataCorruptionEvent(candidate.stem().string(), candidate.extension().string()));
}

}  // namespace

void FileStorage::InitialiseDirectory(const fs::path& path) {
  const fs::path folder = path.parent_path();
  if (folder.empty()) return;
  struct stat st {};
  if (::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return;
  fs::path sofar;
  for (const fs::path& part : folder) {
    sofar /= part;
    if (::mkdir(sofar.c_str(), 0700) == 0 || errno == EEXIST) continue;
    throw engine::io::IOException("cannot create \"" + sofar.string() + "\": " + std::strerror(errno), errno);
  }
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    throw engine::io::IOException("\"" + folder.string() + "\" is not a folder", ENOTDIR);
  }
}

FileStorage::Loaded FileStorage::LoadShared(const fs::path& path, const std::shared_ptr<const PasswordGenerator>& passwordGenerator,
                                            const std::optional<Quorbit::JsonSettings>& jsonSettings, SaveStrategy saveStrategy,
                                            bool ignoreIfNotReadable,
                                            const std::function<void(FileReader&, const Quorbit::JsonSettings&)>& readContent) {
  if (!path.has_filename()) throw Quorbit::ArgumentException("the path names no file", "path");
  // A read after a save was handed over sees that save.
  SaveWorker::WaitUntilIdle();
  Loaded loaded;
  loaded.settings = jsonSettings.value_or(Quorbit::JsonSettings{});
  loaded.name = path.filename().string();
  InitialiseDirectory(path);
  loaded.strategy = FileSaveStrategy::Choose(path, saveStrategy);

  auto candidates = loaded.strategy->GetAllReadStreams();
  bool offered = false;
  while (auto stream = candidates->Next()) {
    offered = true;
    const fs::path candidate = stream->Path();
    auto reader = StreamExtensions::CreateFileReader(std::move(stream), passwordGenerator);
    std::exception_ptr error;
    try {
      const FileFormatV1 header = reader->ReadFileFormat();
      readContent(*reader, loaded.settings);
      reader->Dispose();
      loaded.header = header.ToFileHeader();
      return loaded;
    } catch (...) {
      error = std::current_exception();
    }
    reader->Dispose();
    if (!IsDamaged(error)) std::rethrow_exception(error);
    ReportDamaged(candidate);
  }
  if (offered) {
    if (!ignoreIfNotReadable) throw CorruptedException();
    Analytics::Send(IgnoreFailedReadEvent(loaded.name));
    loaded.startedOverDamaged = true;
  }
  return loaded;
}

}  // namespace Tessaro::Players::Files
