// Fuzz target: a language table (comma-separated or XML, as downloaded or shipped) is read or
// refused with an XmlTableException, never a crash, however deeply it nests.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "src/localization/LocalizationUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    (void)Quorbit::LocalizationUtils::ReadTable(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const Quorbit::XmlTableException&) {
  } catch (...) {
    std::abort();
  }
  return 0;
}
