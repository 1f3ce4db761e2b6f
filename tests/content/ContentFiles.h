#pragma once
// What the content checks that read the shipped files share: the data folder and a whole file
// read as it is stored. Light on purpose: the checks that never start the game include it too.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace content_files {

inline const std::string kData = std::string(QUORBIT_SOURCE_DIR) + "/data";

inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace content_files
