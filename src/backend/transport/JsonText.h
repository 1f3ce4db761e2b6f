#pragma once
// The envelope's own JSON text writer: compact, nulls kept, and one escaping rule the service can
// rely on: '"', '\', \b \f \n \r \t, other control characters as \u00XX (lower-case hex);
// '/' and everything from U+007F up stay as UTF-8.
#include <string>
#include <string_view>

namespace Tessaro {

// Every malformed UTF-8 byte becomes U+FFFD; well-formed text comes back unchanged.
std::string SanitiseUtf8(std::string_view text);
bool IsValidUtf8(std::string_view text);
// Appends the text as a quoted JSON string (the text must already be valid UTF-8).
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace Tessaro
