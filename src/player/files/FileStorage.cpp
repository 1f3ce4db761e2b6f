#include "src/player/files/FileStorage.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/AtomicFile.h"
#include "engine/crypto/CryptographicException.h"
#include "engine/io/FileStream.h"
#include "engine/io/IOExceptions.h"
#include "src/backend/settings/Analytics.h"
#include "src/player/files/FileErrors.h"
#include "src/player/files/StreamExtensions.h"

namespace Tessaro::Players::Files {

namespace fs = std::filesystem;

namespace {

// Whether a failure while reading a candidate means its bytes are unreadable (as opposed to the
// file system refusing, which the caller must hear about).
bool IsUnreadable(const std::exception_ptr& error) {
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
  } catch (const UnknownPasswordVersionException&) {
    return true;
  } catch (const nlohmann::json::exception&) {
    return true;  // not JSON, or JSON that does not fit the record
  } catch (const Quorbit::FormatException&) {
    return true;  // a record's own reader refused a value
  } catch (const std::invalid_argument&) {
    return true;  // likewise (the argument family)
  } catch (...) {
    return false;
  }
}

// Keeps the bytes of an unreadable candidate next to it, replacing an older copy.
void KeepCorruptCopy(const fs::path& candidate) {
  const fs::path copy = fs::path(candidate.string() + ".corrupt");
  engine::io::FileStream in(candidate);
  engine::AtomicFile::Options options;
  options.privacy = engine::AtomicFile::Privacy::Secret;
  try {
    engine::AtomicFile::Writer out(copy, options);
    std::uint8_t chunk[8192];
    for (;;) {
      const std::size_t n = in.Read(chunk);
      if (n == 0) break;
      out.Write(std::span<const std::uint8_t>(chunk, n));
    }
    out.Commit();
  } catch (const std::system_error& e) {
    throw engine::io::IOException(e.what(), e.code().value());
  }
}

void ReportUnreadable(const fs::path& candidate) {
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
    if (!IsUnreadable(error)) std::rethrow_exception(error);
    ReportUnreadable(candidate);
  }
  if (offered) {
    if (!ignoreIfNotReadable) throw CorruptedException();
    Analytics::Send(IgnoreFailedReadEvent(loaded.name));
  }
  return loaded;
}

}  // namespace Tessaro::Players::Files
