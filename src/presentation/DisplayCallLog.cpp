/*
 * Answers questions about the recorded calls by scanning them in order and comparing names
 * exactly.
 */
#include "src/presentation/DisplayCallLog.h"

#include <charconv>

namespace Quorbit {

std::size_t DisplayCallLog::Count(std::string_view name) const {
  std::size_t n = 0;
  for (const auto& c : calls_) n += c.name == name ? 1 : 0;
  return n;
}

// Scans from the back, so the first match is the latest call.
std::optional<std::string> DisplayCallLog::Last(std::string_view name) const {
  for (auto it = calls_.rbegin(); it != calls_.rend(); ++it) {
    if (it->name == name) return it->args;
  }
  return std::nullopt;
}

std::vector<std::string> DisplayCallLog::All(std::string_view name) const {
  std::vector<std::string> out;
  for (const auto& c : calls_) {
    if (c.name == name) out.push_back(c.args);
  }
  return out;
}

std::string DisplayCallLog::Text(float v) {
  // The shortest text that reads back as the same float, so 0.1f shows as "0.1".
  char buf[32];
  // to_chars writes no terminating zero, so the returned end pointer sets the string's length.
  const auto result = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, result.ptr);
}

}  // namespace Quorbit
