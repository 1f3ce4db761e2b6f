// Fuzz target: the cross-promotion list and asset document are read or refused (none), never a
// crash or a throw.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "src/services/popups/CrossPromoData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    (void)Quorbit::CrossPromoRules::ParseList(text);
    (void)Quorbit::CrossPromoRules::ParseDocument(text);
  } catch (...) {
    std::abort();
  }
  return 0;
}
