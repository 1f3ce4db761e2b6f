// Fuzz target: a gift's payload from another player is a pack or none, never a crash or a throw.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "src/economy/GiftPackModel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    std::string error;
    (void)Quorbit::GiftPackModel::Parse(std::string_view(reinterpret_cast<const char*>(data), size), &error);
  } catch (...) {
    std::abort();
  }
  return 0;
}
