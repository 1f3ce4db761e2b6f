#pragma once
// The device's store of downloaded content bundles: <persistentDataPath>/BundleCache/<name>/<hash>/
// holds the unpacked files of one version of one bundle. A version folder appears only once its
// files are all written (they are unpacked beside it and moved in), so a folder named by a hash
// is always complete.
//
// Nothing here follows a link: a bundle or version entry that is a link is neither listed as a
// version nor entered, so nothing outside the cache root is ever written or deleted. Main thread.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "src/assets/bundles/BundleArchive.h"

namespace Quorbit {

class BundleCache {
 public:
  static std::filesystem::path Root();
  // The cache folders that exist: the root, when it is a folder.
  static std::vector<std::filesystem::path> CacheFolders();
  // A plain file name: not empty, not "." or "..", no separator, no leading dot, no NUL or colon.
  static bool IsBundleName(std::string_view name);
  // 32 lower-case hex digits.
  static bool IsVersionHash(std::string_view hash);
  // The bundle's version hashes held, in name order.
  static std::vector<std::string> CachedVersions(std::string_view name);
  static bool IsCached(std::string_view name, std::string_view hash);
  // Removes one version's folder; false when there was none (or the names are not plain).
  static bool ClearCachedVersion(std::string_view name, std::string_view hash);
  static std::filesystem::path VersionFolder(std::string_view name, std::string_view hash);
  // Writes the files as the given version (replacing one held). Throws std::runtime_error (or a
  // filesystem error) and leaves no version behind on failure.
  static void Store(std::string_view name, std::string_view hash, const std::vector<BundleFile>& files);
  // The text form of a bundle's hash: the first 128 bits of the SHA-256 of its file, as 32
  // lower-case hex digits.
  static std::string HashOf(std::string_view bundleFile);
};

}  // namespace Quorbit
