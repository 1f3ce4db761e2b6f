#pragma once
// Line breaking for right-to-left paragraphs that arrive already in display order (what
// ArabicShaping::Fix gives a left-to-right text component). Such a paragraph cannot be broken
// as it stands: its left end is where the reading ends, so the first words would land on the
// bottom line. A wrapping layout takes the paragraph back to reading order, breaks it there,
// and puts each line into display order on its own:
//
//   for each line of BreakLines(ReadingOrder(paragraph)): draw DisplayOrder(line)
//
// Both steps take a right-to-left paragraph direction (the shaping step gives every line with a
// right-to-left letter that direction) and keep the letter forms as they are: joining was
// settled by the shaping step, and a line break never falls inside a joined word except where a
// word alone is too wide. Mirrored characters (brackets) and non-spacing marks are put back the
// way the shaping step placed them, so DisplayOrder(ReadingOrder(p)) is p again.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class BidiLines {
 public:
  // A reordered text: text[i] is source[i] of the input, mirrored where its direction asks.
  struct Reordered {
    std::u32string text;
    std::vector<std::size_t> source;
  };

  // Whether any character reads right to left (Arabic, Hebrew, their presentation forms, ...).
  static bool HasRightToLeft(std::u32string_view text);
  // A right-to-left paragraph in display order, back in reading order.
  static Reordered ReadingOrder(std::u32string_view display);
  // One line of a right-to-left paragraph, from reading order to display order.
  static Reordered DisplayOrder(std::u32string_view reading);

  // The same over UTF-8 (malformed bytes read as U+FFFD).
  static std::string ReadingOrder(std::string_view displayUtf8);
  static std::string DisplayOrder(std::string_view readingUtf8);
};

}  // namespace engine
