/*
 * Builds "tag: message" in one string, reserving room for both parts and the separator.
 */
#include "src/foundation/DebugLog.h"

namespace Quorbit {

std::string DebugLog::Tagged(std::string_view tag, std::string_view message) {
  std::string text;
  text.reserve(tag.size() + 2 + message.size());
  text.append(tag).append(": ").append(message);
  return text;
}

}  // namespace Quorbit
