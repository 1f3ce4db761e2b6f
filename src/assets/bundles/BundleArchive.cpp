/*
 * Walks a tar archive held in memory, one 512-byte header at a time, and returns the regular files
 * with their data copied out. The small helpers decode header fields, and ReadBundleArchive
 * applies the rules and moves from entry to entry. Any broken rule throws, so a caller receives
 * either the complete list or nothing.
 */
#include "src/assets/bundles/BundleArchive.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "engine/assets/AssetCatalog.h"

namespace Quorbit {

namespace {

constexpr std::size_t kBlock = 512;

std::string Field(std::string_view header, std::size_t offset, std::size_t length) {
  std::string_view f = header.substr(offset, length);
  // A field filled to its full width carries no NUL, so a 100-character name is taken whole.
  const auto nul = f.find('\0');
  return std::string(nul == std::string_view::npos ? f : f.substr(0, nul));
}

// An octal number padded with spaces or NULs; the base-256 form of very large sizes is refused
// along with anything else that is not octal.
std::uint64_t Octal(std::string_view header, std::size_t offset, std::size_t length, const char* what) {
  std::string_view f = header.substr(offset, length);
  std::size_t i = 0;
  while (i < f.size() && (f[i] == ' ' || f[i] == '\0')) ++i;
  // For example, "00000001000" followed by a NUL gives 512. Padding may stand on both sides of the
  // digits but not between them.
  std::uint64_t value = 0;
  bool any = false;
  for (; i < f.size() && f[i] >= '0' && f[i] <= '7'; ++i) {
    // Checked before the multiplication: above this bound, times 8 would wrap and a huge number
    // could pass as a small one.
    if (value > (UINT64_MAX >> 3)) throw BundleFormatException(std::string("bundle archive: ") + what + " too large");
    value = value * 8 + static_cast<std::uint64_t>(f[i] - '0');
    any = true;
  }
  for (; i < f.size(); ++i) {
    if (f[i] != ' ' && f[i] != '\0') throw BundleFormatException(std::string("bundle archive: bad ") + what + " field");
  }
  if (!any) throw BundleFormatException(std::string("bundle archive: empty ") + what + " field");
  return value;
}

bool AllZero(std::string_view block) {
  return std::all_of(block.begin(), block.end(), [](char c) { return c == '\0'; });
}

void CheckChecksum(std::string_view header) {
  const std::uint64_t stored = Octal(header, 148, 8, "checksum");
  std::uint64_t sum = 0;
  // The sum covers the whole header with its own checksum field counted as eight spaces, since
  // that is how the field stood when the sum was taken.
  for (std::size_t i = 0; i < kBlock; ++i)
    sum += (i >= 148 && i < 156) ? static_cast<unsigned char>(' ') : static_cast<unsigned char>(header[i]);
  if (sum != stored) throw BundleFormatException("bundle archive: header checksum mismatch");
}

// "./a/b" as packed from inside a folder reads as "a/b".
std::string_view WithoutDotPrefix(std::string_view path) {
  while (path.size() >= 2 && path.substr(0, 2) == "./") path.remove_prefix(2);
  return path;
}

}  // namespace

std::vector<BundleFile> ReadBundleArchive(std::string_view archive) {
  std::vector<BundleFile> files;
  std::set<std::string> seen;
  std::size_t offset = 0;
  while (offset < archive.size()) {
    if (archive.size() - offset < kBlock) throw BundleFormatException("bundle archive: truncated header");
    const std::string_view header = archive.substr(offset, kBlock);
    // One zero block is enough to stop, and nothing after it is read. An archive without one ends
    // when offset reaches its size; empty input gives an empty list.
    if (AllZero(header)) break;  // the end-of-archive blocks
    CheckChecksum(header);
    std::string name = Field(header, 0, 100);
    if (header.substr(257, 5) == "ustar") {
      const std::string prefix = Field(header, 345, 155);
      if (!prefix.empty()) name = prefix + "/" + name;
    }
    const std::uint64_t size = Octal(header, 124, 12, "size");
    const char type = header[156];
    const std::size_t dataStart = offset + kBlock;
    // Compared with the bytes left rather than by adding size to dataStart, which could overflow
    // for a very large size.
    if (size > archive.size() - dataStart) throw BundleFormatException("bundle archive: entry \"" + name + "\" is truncated");

    std::string_view path = WithoutDotPrefix(name);
    if (type == '5') {
      while (!path.empty() && path.back() == '/') path.remove_suffix(1);
      // The root folder itself, "./" or ".", is accepted here; "./" has already shrunk to an empty
      // path.
      if (!path.empty() && path != "." && !engine::AssetCatalog::IsSafeRelativePath(path))
        throw BundleFormatException("bundle archive: folder \"" + name + "\" leaves the bundle");
    } else if (type == '0' || type == '\0') {
      if (!engine::AssetCatalog::IsSafeRelativePath(path))
        throw BundleFormatException("bundle archive: file \"" + name + "\" leaves the bundle");
      // Paths are compared after stripping, so "./a" and "a" count as the same file.
      if (!seen.insert(std::string(path)).second)
        throw BundleFormatException("bundle archive: \"" + name + "\" appears twice");
      files.push_back({std::string(path), std::string(archive.substr(dataStart, size))});
    } else {
      throw BundleFormatException("bundle archive: entry \"" + name + "\" is not a regular file");
    }
    // Data fills whole blocks: 513 bytes take 1024, 512 take 512 and 0 take none. The addition
    // cannot wrap because size was bounded above.
    const std::uint64_t padded = (size + kBlock - 1) / kBlock * kBlock;
    // Clamped so that a last entry lacking its full padding ends the loop instead of running past
    // the archive.
    offset = dataStart + std::min<std::uint64_t>(padded, archive.size() - dataStart);
  }
  return files;
}

}  // namespace Quorbit
