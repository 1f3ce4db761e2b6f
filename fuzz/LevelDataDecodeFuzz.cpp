// Fuzz target: decoding a level file must never crash, hang or leak, whatever the bytes. Any
// failure must be the JSON reader's error, and whatever decodes must write back and read back to
// the same text (writing must accept everything reading produced).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "src/level/DataEncoder.h"
#include "src/level/LevelData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using Quorbit::DataEncoder;
  using Quorbit::LevelData;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::optional<LevelData> level;
  try {
    level = DataEncoder::Decode<LevelData>(text);
  } catch (const nlohmann::json::exception&) {
    return 0;
  }
  if (!level) return 0;
  const std::string once = DataEncoder::Encode(*level);
  const std::optional<LevelData> again = DataEncoder::Decode<LevelData>(once);
  if (!again || DataEncoder::Encode(*again) != once) std::abort();
  return 0;
}
