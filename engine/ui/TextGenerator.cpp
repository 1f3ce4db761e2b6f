#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <limits>

#include "engine/i18n/BidiLines.h"
#include "engine/ui/FontMetrics.h"

namespace engine {

namespace {
struct Glyph {
  char32_t cp;
  int color;  // index into the colour table
};

struct Flat {
  std::vector<Glyph> glyphs;
  std::vector<Color> colors;
  // Per glyph: its paragraph was given in display order and is held in reading order for
  // breaking, so each of its lines goes back to display order on its own.
  std::vector<bool> reading;
};

Flat Flatten(std::string_view text, const TextSettings& s) {
  Flat f;
  for (const TextSpan& span : TextGenerator::ParseRichText(text, s.color, s.richText)) {
    f.colors.push_back(span.color);
    const int idx = static_cast<int>(f.colors.size()) - 1;
    for (char32_t cp : utf8::Decode(span.text)) f.glyphs.push_back({cp, idx});
  }
  return f;
}

// [begin, end) of glyphs.
using Range = std::pair<std::size_t, std::size_t>;

float Measure(const Flat& f, Range r, const TextSettings& s) {
  const IFontMetrics& m = FontMetrics::Current();
  float w = 0.0f;
  std::string run;
  int color = -1;
  for (std::size_t i = r.first; i < r.second; ++i) {
    if (f.glyphs[i].color != color && !run.empty()) {
      w += m.MeasureWidth(run, s.font, s.fontSize);
      run.clear();
    }
    color = f.glyphs[i].color;
    run += utf8::Encode(f.glyphs[i].cp);
  }
  if (!run.empty()) w += m.MeasureWidth(run, s.font, s.fontSize);
  return w;
}

// Drops trailing spaces of a line so they neither count for alignment nor overflow.
Range TrimEnd(const Flat& f, Range r) {
  while (r.second > r.first && f.glyphs[r.second - 1].cp == U' ') --r.second;
  return r;
}

// Splits the text into lines: at line breaks, and at `maxWidth` by words.
std::vector<Range> BreakLines(const Flat& f, const TextSettings& s, float maxWidth) {
  std::vector<Range> lines;
  std::size_t i = 0;
  const std::size_t n = f.glyphs.size();
  if (n == 0) return lines;
  while (true) {
    std::size_t end = i;
    while (end < n && f.glyphs[end].cp != U'\n') ++end;
    // Wrap the paragraph [i, end).
    std::size_t lineStart = i;
    while (true) {
      if (maxWidth < 0.0f || Measure(f, TrimEnd(f, {lineStart, end}), s) <= maxWidth) {
        lines.push_back(TrimEnd(f, {lineStart, end}));
        break;
      }
      // The longest prefix that fits, ending before a space.
      std::size_t lastBreak = lineStart;
      for (std::size_t k = lineStart + 1; k <= end; ++k) {
        if (k < end && f.glyphs[k].cp != U' ') continue;
        if (Measure(f, TrimEnd(f, {lineStart, k}), s) > maxWidth) break;
        lastBreak = k;
      }
      std::size_t next = lastBreak;
      if (lastBreak == lineStart || TrimEnd(f, {lineStart, lastBreak}).second == lineStart) {
        // The first word alone is too wide: cut it between characters (at least one per line).
        std::size_t k = lineStart + 1;
        while (k < end && Measure(f, {lineStart, k + 1}, s) <= maxWidth) ++k;
        next = k;
      }
      lines.push_back(TrimEnd(f, {lineStart, next}));
      while (next < end && f.glyphs[next].cp == U' ') ++next;
      lineStart = next;
      if (lineStart >= end) break;
    }
    if (end >= n) break;
    i = end + 1;
  }
  return lines;
}

// A text set left-to-right with right-to-left letters is already in display order (shaped
// Arabic): its left end is where the reading ends. A paragraph of it that has to wrap is put
// back in reading order first, or its first words would land on the bottom line.
void ReadingOrderForWrapping(Flat& f, const TextSettings& s, float maxWidth) {
  f.reading.assign(f.glyphs.size(), false);
  if (s.direction != TextDirection::LeftToRight || maxWidth < 0.0f) return;
  const std::size_t n = f.glyphs.size();
  for (std::size_t b = 0; b < n;) {
    std::size_t e = b;
    while (e < n && f.glyphs[e].cp != U'\n') ++e;
    std::u32string para;
    para.reserve(e - b);
    for (std::size_t k = b; k < e; ++k) para += f.glyphs[k].cp;
    if (BidiLines::HasRightToLeft(para) && Measure(f, TrimEnd(f, {b, e}), s) > maxWidth) {
      const BidiLines::Reordered r = BidiLines::ReadingOrder(para);
      const std::vector<Glyph> display(f.glyphs.begin() + static_cast<std::ptrdiff_t>(b),
                                       f.glyphs.begin() + static_cast<std::ptrdiff_t>(e));
      for (std::size_t k = 0; k < r.text.size(); ++k) {
        f.glyphs[b + k] = {r.text[k], display[r.source[k]].color};
        f.reading[b + k] = true;
      }
    }
    b = e + 1;
  }
}

// The glyphs of one line as drawn, left to right.
std::vector<Glyph> LineGlyphs(const Flat& f, Range r) {
  std::vector<Glyph> line(f.glyphs.begin() + static_cast<std::ptrdiff_t>(r.first),
                          f.glyphs.begin() + static_cast<std::ptrdiff_t>(r.second));
  if (line.empty() || !f.reading[r.first]) return line;
  std::u32string text;
  text.reserve(line.size());
  for (const Glyph& g : line) text += g.cp;
  const BidiLines::Reordered d = BidiLines::DisplayOrder(text);
  std::vector<Glyph> out;
  out.reserve(d.text.size());
  for (std::size_t k = 0; k < d.text.size(); ++k) out.push_back({d.text[k], line[d.source[k]].color});
  return out;
}

bool IsStrongLeftToRight(char32_t cp) {
  if ((cp >= U'A' && cp <= U'Z') || (cp >= U'a' && cp <= U'z')) return true;
  return cp >= 0xC0 && cp != 0xD7 && cp != 0xF7 && !TextGenerator::IsRightToLeftCodePoint(cp) &&
         !(cp >= 0x2000 && cp <= 0x2BFF) && !(cp >= 0x3000 && cp <= 0x303F);
}
}  // namespace

std::vector<TextSpan> TextGenerator::ParseRichText(std::string_view text, const Color& baseColor, bool richText) {
  std::vector<TextSpan> spans;
  auto emit = [&spans](std::string_view piece, const Color& c) {
    if (piece.empty()) return;
    if (!spans.empty() && spans.back().color == c) {
      spans.back().text += piece;
      return;
    }
    spans.push_back({std::string(piece), c});
  };
  if (!richText) {
    emit(text, baseColor);
    return spans;
  }
  std::vector<Color> stack{baseColor};
  std::size_t i = 0, plainStart = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    const std::size_t close = text.find('>', i);
    if (close == std::string_view::npos) break;
    const std::string_view tag = text.substr(i + 1, close - i - 1);
    bool taken = false;
    Color c;
    if (tag == "/color") {
      if (stack.size() > 1) {
        emit(text.substr(plainStart, i - plainStart), stack.back());
        stack.pop_back();
        taken = true;
      }
    } else if (tag.size() > 6 && tag.substr(0, 6) == "color=") {
      std::string_view value = tag.substr(6);
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
      // Only the full forms: "#RGB" here would turn ordinary text into colour.
      if ((value.size() == 7 || value.size() == 9) && ColorUtility::TryParseHtmlString(value, c)) {
        emit(text.substr(plainStart, i - plainStart), stack.back());
        stack.push_back(c);
        taken = true;
      }
    }
    if (taken) {
      i = close + 1;
      plainStart = i;
    } else {
      ++i;
    }
  }
  emit(text.substr(plainStart), stack.back());
  return spans;
}

std::string TextGenerator::StripTags(std::string_view text) {
  std::string out;
  for (const TextSpan& s : ParseRichText(text, Color::white(), true)) out += s.text;
  return out;
}

bool TextGenerator::IsRightToLeftCodePoint(char32_t cp) {
  return (cp >= 0x0590 && cp <= 0x08FF) || (cp >= 0xFB1D && cp <= 0xFDFF) || (cp >= 0xFE70 && cp <= 0xFEFF) ||
         (cp >= 0x10800 && cp <= 0x10FFF) || (cp >= 0x1E800 && cp <= 0x1EFFF);
}

bool TextGenerator::StartsRightToLeft(std::u32string_view text) {
  for (char32_t cp : text) {
    if (IsRightToLeftCodePoint(cp)) return true;
    if (IsStrongLeftToRight(cp)) return false;
  }
  return false;
}

TextLayout TextGenerator::Layout(std::string_view text, const TextSettings& s, const Rect& rect) {
  TextLayout out;
  out.fontSize = s.fontSize;
  Flat f = Flatten(text, s);
  out.lineHeight = FontMetrics::Current().LineHeight(s.font, s.fontSize) * s.lineSpacing;
  const float maxWidth = s.horizontalOverflow == HorizontalWrapMode::Wrap ? std::max(0.0f, rect.width) : -1.0f;
  ReadingOrderForWrapping(f, s, maxWidth);
  std::vector<Range> ranges = BreakLines(f, s, maxWidth);
  if (s.verticalOverflow == VerticalWrapMode::Truncate && out.lineHeight > 0.0f) {
    // Only whole lines are shown; a tiny epsilon keeps an exact fit.
    const auto fit = static_cast<std::size_t>(std::max(0.0f, (rect.height + 1e-3f) / out.lineHeight));
    if (ranges.size() > fit) {
      ranges.resize(fit);
      out.truncated = true;
    }
  }
  const float total = out.lineHeight * static_cast<float>(ranges.size());
  const int a = static_cast<int>(s.alignment);
  const int col = a % 3, row = a / 3;
  float top = row == 0 ? rect.yMax() : row == 1 ? rect.center().y + total * 0.5f : rect.yMin() + total;
  // Direction per paragraph: a wrapped paragraph's lines share it.
  bool paragraphRtl = false;
  std::size_t lastEnd = std::numeric_limits<std::size_t>::max();
  for (const Range& r : ranges) {
    const bool newParagraph = lastEnd == std::numeric_limits<std::size_t>::max() || r.first == 0 ||
                              (r.first > 0 && f.glyphs[r.first - 1].cp == U'\n');
    if (newParagraph) {
      if (s.direction == TextDirection::Auto) {
        std::u32string para;
        for (std::size_t k = r.first; k < f.glyphs.size() && f.glyphs[k].cp != U'\n'; ++k) para += f.glyphs[k].cp;
        paragraphRtl = StartsRightToLeft(para);
      } else {
        paragraphRtl = s.direction == TextDirection::RightToLeft;
      }
    }
    lastEnd = r.second;
    TextLine line;
    line.rightToLeft = paragraphRtl;
    const float width = Measure(f, r, s);
    const float x0 = col == 0 ? rect.xMin() : col == 1 ? rect.center().x - width * 0.5f : rect.xMax() - width;
    line.rect = {x0, top - out.lineHeight, width, out.lineHeight};
    // Runs of one colour in logical order, then placed left to right (or right to left).
    std::vector<TextRun> runs;
    const std::vector<Glyph> glyphs = LineGlyphs(f, r);
    for (std::size_t k = 0; k < glyphs.size(); ++k) {
      if (runs.empty() || f.colors[glyphs[k].color] != runs.back().color || glyphs[k].color != glyphs[k - 1].color)
        runs.push_back({"", f.colors[glyphs[k].color], {}});
      runs.back().text += utf8::Encode(glyphs[k].cp);
    }
    if (paragraphRtl) std::reverse(runs.begin(), runs.end());
    float x = x0;
    for (TextRun& run : runs) {
      const float w = FontMetrics::Current().MeasureWidth(run.text, s.font, s.fontSize);
      run.rect = {x, top - out.lineHeight, w, out.lineHeight};
      x += w;
    }
    line.runs = std::move(runs);
    out.lines.push_back(std::move(line));
    top -= out.lineHeight;
  }
  return out;
}

bool TextGenerator::Fits(std::string_view text, const TextSettings& s, const Rect& rect, const TextLayout& layout) {
  constexpr float kSlack = 1.0f;
  if (layout.truncated) return false;
  for (const TextLine& line : layout.lines)
    if (line.rect.width > 0.0f &&
        (line.rect.xMin() < rect.xMin() - kSlack || line.rect.xMax() > rect.xMax() + kSlack ||
         line.rect.yMin() < rect.yMin() - kSlack || line.rect.yMax() > rect.yMax() + kSlack))
      return false;
  if (s.horizontalOverflow != HorizontalWrapMode::Wrap) return true;
  // A word wider than the line breaks between letters; scripts written without spaces (from the
  // CJK radicals up) break anywhere.
  const Flat f = Flatten(text, s);
  std::size_t start = 0;
  for (std::size_t k = 0; k <= f.glyphs.size(); ++k) {
    const bool end = k == f.glyphs.size() || f.glyphs[k].cp == U' ' || f.glyphs[k].cp == U'\n';
    if (!end) {
      if (f.glyphs[k].cp >= 0x2E80) start = k + 1;
      continue;
    }
    if (k > start && Measure(f, {start, k}, s) > rect.width + kSlack) return false;
    start = k + 1;
  }
  return true;
}

float TextGenerator::PreferredWidth(std::string_view text, const TextSettings& s) {
  const Flat f = Flatten(text, s);
  float w = 0.0f;
  for (const Range& r : BreakLines(f, s, -1.0f)) w = std::max(w, Measure(f, r, s));
  return w;
}

float TextGenerator::PreferredHeight(std::string_view text, const TextSettings& s, float width) {
  Flat f = Flatten(text, s);
  ReadingOrderForWrapping(f, s, width);
  const float lh = FontMetrics::Current().LineHeight(s.font, s.fontSize) * s.lineSpacing;
  return lh * static_cast<float>(BreakLines(f, s, width).size());
}

}  // namespace engine
