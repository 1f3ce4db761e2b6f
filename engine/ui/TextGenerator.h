#pragma once
// Turns a string into placed lines of coloured runs: the simple colour tag, line breaks,
// wrapping at spaces (a word wider than the line breaks between characters), alignment in a
// rectangle, truncation of lines that do not fit, and the paragraph direction. Widths come
// from the installed IFontMetrics, so headless layout is exact and repeatable.
//
// Rich text knows one tag: <color=#RRGGBB> or <color=#RRGGBBAA> (quotes around the value
// allowed) up to </color>; tags nest. Anything else that looks like a tag, an unknown colour,
// or a closing tag without an opening one is shown as written.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

enum class TextAnchor {
  UpperLeft = 0, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };
// Auto takes the direction of a paragraph's first strong letter (Hebrew, Arabic and the other
// right-to-left scripts read right to left).
enum class TextDirection { Auto = 0, LeftToRight = 1, RightToLeft = 2 };

struct TextSpan {
  std::string text;
  Color color;
};

struct TextRun {
  std::string text;  // logical order; the backend shapes right-to-left runs itself
  Color color;
  Rect rect;  // local space, bottom-left origin, one line tall
};

struct TextLine {
  std::vector<TextRun> runs;  // in visual order, left to right
  Rect rect;
  bool rightToLeft = false;
};

struct TextSettings {
  std::string font;
  int fontSize = 14;
  Color color = Color::black();
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  bool richText = true;
  float lineSpacing = 1.0f;
  TextDirection direction = TextDirection::Auto;
};

struct TextLayout {
  std::vector<TextLine> lines;
  float lineHeight = 0.0f;
  // Lines that did not fit the rectangle and were left out.
  bool truncated = false;
  // The size the lines were laid out at (a text that shrinks to fit may take less than its own).
  int fontSize = 0;
};

class TextGenerator {
 public:
  // Spans of text with their colours; without richText one span of the whole string.
  static std::vector<TextSpan> ParseRichText(std::string_view text, const Color& baseColor, bool richText);
  // The text with the colour tags taken out (what a caret or character limit counts).
  static std::string StripTags(std::string_view text);
  static TextLayout Layout(std::string_view text, const TextSettings& settings, const Rect& rect);
  // Width of the widest line without wrapping, and the height of all lines wrapped at `width`
  // (no wrapping when width is negative).
  static float PreferredWidth(std::string_view text, const TextSettings& settings);
  static float PreferredHeight(std::string_view text, const TextSettings& settings, float width);
  // Whether the layout keeps the text whole inside `rect`: no line left out, no word broken
  // between letters (scripts that break anywhere excepted), no line past the rectangle.
  static bool Fits(std::string_view text, const TextSettings& settings, const Rect& rect, const TextLayout& layout);
  static bool IsRightToLeftCodePoint(char32_t cp);
  static bool StartsRightToLeft(std::u32string_view text);
};

}  // namespace engine
