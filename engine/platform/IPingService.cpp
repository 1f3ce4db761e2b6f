/*
 * Scans the text once, one decimal part per pass.
 */
#include "engine/platform/IPingService.h"

#include <cctype>

namespace engine {

bool IsIPv4Address(const std::string& address) {
  int parts = 0;
  std::size_t i = 0;
  // The <= allows a pass at the very end, so "" and "1.2.3." meet an empty part and fail.
  while (i <= address.size()) {
    std::size_t start = i;
    int value = 0;
    while (i < address.size() && std::isdigit(static_cast<unsigned char>(address[i]))) {
      value = value * 10 + (address[i] - '0');
      // Checked per digit, so value never exceeds 2559 and long digit runs cannot overflow.
      if (value > 255) return false;
      ++i;
    }
    const std::size_t len = i - start;
    if (len == 0 || (len > 1 && address[start] == '0')) return false;
    ++parts;
    if (i == address.size()) break;
    if (address[i] != '.' || parts == 4) return false;
    ++i;
  }
  return parts == 4;
}

}  // namespace engine
