#pragma once
// Content bundles arrive as uncompressed tar archives of data files. Reading one checks the
// whole archive before anything is written: only regular files at relative paths that stay
// inside the bundle's folder are taken (directory entries are allowed and only implied); a
// link, device, long-name or extended header, a bad header checksum, a truncated entry or a
// duplicate path fails the bundle. Bundles hold data only, never code.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Quorbit {

class BundleFormatException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct BundleFile {
  std::string path;  // '/'-separated, relative
  std::string data;
};

// The files of a ustar (or old-style) archive, in archive order. Throws BundleFormatException.
std::vector<BundleFile> ReadBundleArchive(std::string_view archive);

}  // namespace Quorbit
