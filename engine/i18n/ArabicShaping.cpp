#include "engine/i18n/ArabicShaping.h"

#include <fribidi.h>

#include <stdexcept>
#include <vector>

#include "engine/core/Utf8.h"

namespace engine {

namespace {

bool IsTashkeel(char32_t c) { return (c >= 0x064B && c <= 0x065F) || c == 0x0670; }

std::string EncodeAll(const std::vector<char32_t>& cps) {
  std::string out;
  out.reserve(cps.size() * 2);
  for (char32_t c : cps) out += utf8::Encode(c);
  return out;
}

// One line: shaped and reordered; FriBidi's log2vis applies the Arabic joining and ligature
// shaping along with the reordering.
std::vector<char32_t> ShapeLine(const std::vector<char32_t>& logical) {
  if (logical.empty()) return logical;
  bool rtl = false;
  for (char32_t c : logical) rtl = rtl || FRIBIDI_IS_RTL(fribidi_get_bidi_type(static_cast<FriBidiChar>(c)));
  if (!rtl) return logical;
  std::vector<FriBidiChar> in(logical.begin(), logical.end());
  std::vector<FriBidiChar> visual(in.size() + 1);
  // A line with a right-to-left letter reads right to left even when it opens with a Latin word,
  // so a wrapping layout can take it back to reading order (BidiLines).
  FriBidiParType dir = FRIBIDI_PAR_RTL;
  if (!fribidi_log2vis(in.data(), static_cast<FriBidiStrIndex>(in.size()), &dir, visual.data(), nullptr, nullptr,
                       nullptr)) {
    throw std::runtime_error("Arabic shaping failed");
  }
  std::vector<char32_t> out;
  out.reserve(in.size());
  // Shaping may turn a lam-alef pair into one ligature and leave a zero-width filler behind.
  for (std::size_t i = 0; i < in.size(); ++i)
    if (visual[i] != 0xFEFF) out.push_back(static_cast<char32_t>(visual[i]));
  return out;
}

}  // namespace

std::string ArabicShaping::Fix(std::string_view text, bool showTashkeel, bool useHinduNumbers) {
  const std::vector<char32_t> cps = utf8::Decode(text);
  std::vector<char32_t> result;
  result.reserve(cps.size());
  std::vector<char32_t> line;
  auto flush = [&] {
    const std::vector<char32_t> shaped = ShapeLine(line);
    result.insert(result.end(), shaped.begin(), shaped.end());
    line.clear();
  };
  for (char32_t c : cps) {
    if (c == 0xFFFD) throw std::invalid_argument("text for Arabic shaping is not valid UTF-8");
    if (c == U'\n') {
      flush();
      result.push_back(c);
      continue;
    }
    if (!showTashkeel && IsTashkeel(c)) continue;
    if (useHinduNumbers && c >= U'0' && c <= U'9') c = 0x0660 + (c - U'0');
    line.push_back(c);
  }
  flush();
  return EncodeAll(result);
}

}  // namespace engine
