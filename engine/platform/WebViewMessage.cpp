/*
 * Turns an address of the bridge scheme into a path and a map of arguments. Parse has
 * SchemeMatches accept the prefix, cuts off the fragment, then splits the path from the query and
 * the query at '&' and '='. Decode runs on the pieces only after the splitting, so an escaped
 * separator stays part of its text.
 */
#include "engine/platform/WebViewMessage.h"

namespace engine {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string Decode(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < s.size() && HexDigit(s[i + 1]) >= 0 && HexDigit(s[i + 2]) >= 0) {
      // "%2F" gives 2 * 16 + 15 = 47, a '/'. The output is not scanned again, so "%2541" becomes
      // "%41".
      out += static_cast<char>(HexDigit(s[i + 1]) * 16 + HexDigit(s[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

// The scheme argument must be lower case, since only the address side is folded.
bool SchemeMatches(std::string_view url, std::string_view scheme) {
  if (url.size() < scheme.size() + 3) return false;
  for (std::size_t i = 0; i < scheme.size(); ++i) {
    char a = url[i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (a != scheme[i]) return false;
  }
  return url.substr(scheme.size(), 3) == "://";
}
}  // namespace

std::optional<WebViewMessage> WebViewMessage::Parse(std::string_view url, std::string_view scheme) {
  if (!SchemeMatches(url, scheme)) return std::nullopt;
  WebViewMessage m;
  m.raw = std::string(url);
  std::string_view rest = url.substr(scheme.size() + 3);
  if (auto hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);
  const auto q = rest.find('?');
  m.path = Decode(rest.substr(0, q));
  while (!m.path.empty() && m.path.back() == '/') m.path.pop_back();
  if (q == std::string_view::npos) return m;
  std::string_view query = rest.substr(q + 1);
  while (!query.empty()) {
    const auto amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    if (!pair.empty()) {
      const auto eq = pair.find('=');
      const std::string key = Decode(pair.substr(0, eq));
      // "a=b=c" splits at the first '='; a pair without one stores an empty value, and an empty
      // key is dropped.
      if (!key.empty()) m.args[key] = eq == std::string_view::npos ? std::string() : Decode(pair.substr(eq + 1));
    }
    if (amp == std::string_view::npos) break;
    query = query.substr(amp + 1);
  }
  return m;
}

}  // namespace engine
