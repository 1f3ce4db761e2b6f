#pragma once
// Records of downloadable content and its manifest (kept for their shape; nothing fills them).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Quorbit {

struct DlcFileModel {
  std::string Key;
  std::string LastModified;
  std::string ETag;
  std::int32_t Size = 0;
  std::string localPath;
  std::string platform;
  std::string url;
};

struct ManifestFileModel {
  std::string hash;
  std::uint32_t crc = 0;
};

struct ManifestModel {
  std::map<std::string, ManifestFileModel> bundles;
};

struct DlcVersionModel {
  std::vector<DlcFileModel> files;
  ManifestModel manifest;
};

struct DlcModel : DlcVersionModel {
  std::map<std::string, DlcVersionModel> versions;
};

}  // namespace Quorbit
