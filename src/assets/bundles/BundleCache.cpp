/*
 * Keeps unpacked bundle versions on disk, two folder levels below the root: bundle name, then
 * version hash. Names and hashes are checked before the listing, clearing and storing methods
 * touch a path, and folders are tested without following links. Store builds a version under a
 * temporary name and renames it as its last step, so the other methods can take the presence of a
 * version folder as proof that it is complete.
 */
#include "src/assets/bundles/BundleCache.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <span>
#include <stdexcept>
#include <system_error>

#include "engine/app/Application.h"
#include "engine/crypto/Digest.h"

namespace Quorbit {

namespace fs = std::filesystem;

namespace {

bool IsRealFolder(const fs::path& p) {
  // symlink_status reports on the link itself, so a link to a folder is not a folder here. A
  // missing path or an error also gives false.
  std::error_code ec;
  return fs::symlink_status(p, ec).type() == fs::file_type::directory;
}

}  // namespace

fs::path BundleCache::Root() { return fs::path(engine::Application::persistentDataPath()) / "BundleCache"; }

std::vector<fs::path> BundleCache::CacheFolders() {
  std::vector<fs::path> out;
  std::error_code ec;
  const fs::path root = Root();
  if (fs::is_directory(root, ec)) out.push_back(root);
  return out;
}

bool BundleCache::IsBundleName(std::string_view name) {
  if (name.empty() || name.front() == '.') return false;
  // The explicit length 4 keeps the NUL in the set; as a plain C string the set would end after
  // the colon.
  return name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

bool BundleCache::IsVersionHash(std::string_view hash) {
  return hash.size() == 32 &&
         std::all_of(hash.begin(), hash.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Joins the parts unchecked, so callers test the name and hash first, as IsCached does.
fs::path BundleCache::VersionFolder(std::string_view name, std::string_view hash) {
  return Root() / std::string(name) / std::string(hash);
}

std::vector<std::string> BundleCache::CachedVersions(std::string_view name) {
  std::vector<std::string> out;
  if (!IsBundleName(name)) return out;
  const fs::path folder = Root() / std::string(name);
  if (!IsRealFolder(folder)) return out;
  std::error_code ec;
  // An error while reading the folder ends the loop, and the versions found so far are returned.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    // The hash test also skips the ".partial-" folders that an interrupted Store may leave.
    if (IsVersionHash(entry) && IsRealFolder(it->path())) out.push_back(entry);
  }
  std::sort(out.begin(), out.end());
  return out;
}

bool BundleCache::IsCached(std::string_view name, std::string_view hash) {
  // Both levels are tested, because a link in place of the bundle folder would lead the version
  // path outside the root.
  return IsBundleName(name) && IsVersionHash(hash) && IsRealFolder(Root() / std::string(name)) &&
         IsRealFolder(VersionFolder(name, hash));
}

bool BundleCache::ClearCachedVersion(std::string_view name, std::string_view hash) {
  if (!IsCached(name, hash)) return false;
  // remove_all removes links it meets without following them.
  fs::remove_all(VersionFolder(name, hash));
  return true;
}

void BundleCache::Store(std::string_view name, std::string_view hash, const std::vector<BundleFile>& files) {
  if (!IsBundleName(name)) throw std::runtime_error("bundle name \"" + std::string(name) + "\" is not a plain file name");
  if (!IsVersionHash(hash)) throw std::runtime_error("bundle \"" + std::string(name) + "\": bad version hash");
  const fs::path folder = Root() / std::string(name);
  fs::create_directories(folder);
  // Tested after creation because create_directories accepts an existing link to a folder.
  if (!IsRealFolder(folder)) throw std::runtime_error("bundle \"" + std::string(name) + "\": its cache entry is not a folder");
  // Placed beside the final folder so that the rename below only moves a directory entry and
  // copies no data.
  const fs::path partial = folder / (".partial-" + std::string(hash));
  // Clears what an interrupted earlier run left, so that stale files cannot end up in the new
  // version.
  fs::remove_all(partial);
  fs::create_directory(partial);
  try {
    for (const BundleFile& file : files) {
      // The archive reader let through only relative paths without "." or "..", and every
      // folder below `partial` is made here, so the target stays inside it.
      const fs::path target = partial / fs::path(file.path);
      fs::create_directories(target.parent_path());
      std::ofstream out(target, std::ios::binary | std::ios::trunc);
      out.write(file.data.data(), static_cast<std::streamsize>(file.data.size()));
      // Closing flushes the buffer, so a full disk may show only now; the stream is therefore
      // tested after the close.
      out.close();
      if (!out) throw std::runtime_error("bundle \"" + std::string(name) + "\": cannot write \"" + file.path + "\"");
    }
    const fs::path version = folder / std::string(hash);
    // A rename onto a folder with content fails, so a held version goes first. Until this point a
    // failure leaves that held version untouched.
    fs::remove_all(version);
    fs::rename(partial, version);
  } catch (...) {
    // The error_code form does not throw for file system errors, so the original exception is the
    // one that reaches the caller.
    std::error_code ec;
    fs::remove_all(partial, ec);
    throw;
  }
}

std::string BundleCache::HashOf(std::string_view bundleFile) {
  const auto digest = engine::crypto::Sha256(
      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bundleFile.data()), bundleFile.size()));
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  // Sixteen bytes, high half first (0xa7 becomes "a7"), give the 32 lower-case digits that
  // IsVersionHash demands.
  for (std::size_t i = 0; i < 16; ++i) {
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 15];
  }
  return out;
}

}  // namespace Quorbit
