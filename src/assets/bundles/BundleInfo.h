#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace Quorbit {

// One bundle of the list shipped with the game (bundle_infos.json): its current version's hash
// (BundleCache::HashOf of the bundle file) and its size in bytes.
struct BundleInfo {
  std::string hash;
  std::int64_t size = 0;
};

using BundleInfoMap = std::map<std::string, BundleInfo>;

}  // namespace Quorbit
