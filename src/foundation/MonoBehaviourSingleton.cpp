#include "src/foundation/MonoBehaviourSingleton.h"

#include "engine/scene/ComponentCopy.h"

namespace Quorbit::detail {

std::string SimpleTypeName(const std::type_info& type) {
  const std::string full = engine::detail::ReadableTypeName(type);
  // Qualifiers end at the last "::" outside template arguments.
  std::size_t start = 0;
  int depth = 0;
  for (std::size_t i = 0; i < full.size(); ++i) {
    const char c = full[i];
    if (c == '<') {
      ++depth;
    } else if (c == '>') {
      --depth;
    } else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') {
      start = i + 2;
      ++i;
    }
  }
  return full.substr(start);
}

}  // namespace Quorbit::detail
