/*
 * Finds form fields by a linear scan and encodes them for posting, escaping names and values
 * separately so that a literal & or = inside one is not read as a separator.
 */
#include "src/backend/settings/WebForm.h"

namespace Tessaro {

namespace {
void Escape(std::string& out, std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  // Unsigned, so bytes from 0x80 up give a shift result of 8 to 15 rather than a negative index:
  // byte 0xC3 becomes %C3.
  for (unsigned char c : text) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '_' || c == '.' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
}
}  // namespace

const std::string* WebForm::Find(std::string_view name) const {
  for (const auto& [n, v] : fields_) {
    if (n == name) return &v;
  }
  return nullptr;
}

std::string WebForm::Encode() const {
  std::string out;
  for (const auto& [n, v] : fields_) {
    if (!out.empty()) out += '&';
    Escape(out, n);
    out += '=';
    Escape(out, v);
  }
  return out;
}

}  // namespace Tessaro
