#include "engine/i18n/BidiLines.h"

#include <fribidi.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "engine/core/Utf8.h"

namespace engine {

namespace {

struct Analysis {
  std::vector<FriBidiCharType> types;
  std::vector<FriBidiLevel> levels;
};

// Embedding levels of a right-to-left paragraph; bracket pairs only when asked, since brackets
// that still face the wrong way would pair up wrongly.
Analysis Levels(const std::u32string& text, bool pairBrackets) {
  const auto n = static_cast<FriBidiStrIndex>(text.size());
  std::vector<FriBidiChar> chars(text.begin(), text.end());
  Analysis a;
  a.types.resize(text.size());
  a.levels.resize(text.size());
  fribidi_get_bidi_types(chars.data(), n, a.types.data());
  std::vector<FriBidiBracketType> brackets(text.size(), FRIBIDI_NO_BRACKET);
  if (pairBrackets) fribidi_get_bracket_types(chars.data(), n, a.types.data(), brackets.data());
  FriBidiParType dir = FRIBIDI_PAR_RTL;
  if (fribidi_get_par_embedding_levels_ex(a.types.data(), brackets.data(), n, &dir, a.levels.data()) == 0)
    throw std::runtime_error("bidi levels failed");
  return a;
}

char32_t Mirror(char32_t c) {
  FriBidiChar m = 0;
  return fribidi_get_mirror_char(static_cast<FriBidiChar>(c), &m) ? static_cast<char32_t>(m) : c;
}

bool IsMark(char32_t c) { return fribidi_get_bidi_type(static_cast<FriBidiChar>(c)) == FRIBIDI_TYPE_NSM; }

bool IsRtlLetter(char32_t c) { return FRIBIDI_IS_LETTER(fribidi_get_bidi_type(static_cast<FriBidiChar>(c))) &&
                                      FRIBIDI_IS_RTL(fribidi_get_bidi_type(static_cast<FriBidiChar>(c))); }

template <typename T>
void ReverseRange(std::vector<T>& v, std::size_t b, std::size_t e) {
  std::reverse(v.begin() + static_cast<std::ptrdiff_t>(b), v.begin() + static_cast<std::ptrdiff_t>(e));
}

}  // namespace

bool BidiLines::HasRightToLeft(std::u32string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char32_t c) { return FRIBIDI_IS_RTL(fribidi_get_bidi_type(static_cast<FriBidiChar>(c))); });
}

BidiLines::Reordered BidiLines::ReadingOrder(std::u32string_view display) {
  const std::size_t n = display.size();
  Reordered out;
  if (n == 0) return out;
  // The paragraph read from its right end: right-to-left text is in reading order then, and
  // only the left-to-right runs inside it (numbers, Latin words) still run backwards.
  std::vector<char32_t> text(display.rbegin(), display.rend());
  std::vector<std::size_t> source(n);
  for (std::size_t i = 0; i < n; ++i) source[i] = n - 1 - i;
  // Display order shows a right-to-left letter before its marks; reading order has them after it.
  for (std::size_t i = 0; i < n;) {
    if (!IsMark(text[i])) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < n && IsMark(text[j])) ++j;
    if (j < n && IsRtlLetter(text[j])) {
      ReverseRange(text, i, j + 1);
      ReverseRange(source, i, j + 1);
      ++j;
    }
    i = j;
  }
  // Characters shown mirrored (on right-to-left levels) face their reading way again.
  std::u32string s(text.begin(), text.end());
  const Analysis first = Levels(s, false);
  for (std::size_t i = 0; i < n; ++i)
    if (first.levels[i] % 2 == 1) s[i] = Mirror(s[i]);
  Analysis a = Levels(s, true);
  std::vector<FriBidiLevel>& levels = a.levels;
  text.assign(s.begin(), s.end());
  // Undo the display reordering below the paragraph level, lowest level first: the inverse of
  // reversing the runs at each level from the highest down.
  const FriBidiLevel top = *std::max_element(levels.begin(), levels.end());
  for (FriBidiLevel k = 2; k <= top; ++k) {
    for (std::size_t i = 0; i < n;) {
      if (levels[i] < k) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < n && levels[j] >= k) ++j;
      ReverseRange(text, i, j);
      ReverseRange(source, i, j);
      ReverseRange(levels, i, j);
      i = j;
    }
  }
  out.text.assign(text.begin(), text.end());
  out.source = std::move(source);
  return out;
}

BidiLines::Reordered BidiLines::DisplayOrder(std::u32string_view reading) {
  const std::size_t n = reading.size();
  Reordered out;
  if (n == 0) return out;
  std::u32string s(reading);
  Analysis a = Levels(s, true);
  for (std::size_t i = 0; i < n; ++i)
    if (a.levels[i] % 2 == 1) s[i] = Mirror(s[i]);
  std::vector<FriBidiChar> visual(s.begin(), s.end());
  std::vector<FriBidiStrIndex> map(n);
  std::iota(map.begin(), map.end(), 0);
  // The shaping step's own flags, so that a line reorders exactly as a whole shaped line does.
  if (fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC, a.types.data(),
                           static_cast<FriBidiStrIndex>(n), 0, FRIBIDI_PAR_RTL, a.levels.data(), visual.data(),
                           map.data()) == 0)
    throw std::runtime_error("bidi reordering failed");
  out.text.assign(visual.begin(), visual.end());
  out.source.reserve(n);
  for (FriBidiStrIndex m : map) out.source.push_back(static_cast<std::size_t>(m));
  return out;
}

namespace {
std::string Encode(const std::u32string& cps) {
  std::string out;
  out.reserve(cps.size() * 2);
  for (char32_t c : cps) out += utf8::Encode(c);
  return out;
}

std::u32string Decode(std::string_view s) {
  const std::vector<char32_t> cps = utf8::Decode(s);
  return std::u32string(cps.begin(), cps.end());
}
}  // namespace

std::string BidiLines::ReadingOrder(std::string_view displayUtf8) {
  return Encode(ReadingOrder(std::u32string_view(Decode(displayUtf8))).text);
}

std::string BidiLines::DisplayOrder(std::string_view readingUtf8) {
  return Encode(DisplayOrder(std::u32string_view(Decode(readingUtf8))).text);
}

}  // namespace engine
