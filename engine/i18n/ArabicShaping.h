#pragma once
// The right-to-left step for Arabic texts shown by a left-to-right text component: letters are
// joined into their presentation forms (initial, medial, final, isolated, lam-alef ligatures)
// and each line is put in visual order, so drawing the result left to right reads correctly.
// A line with any right-to-left letter is taken as a right-to-left paragraph; a layout that
// wraps such a line breaks it in reading order with BidiLines.
//
// Options: showing the diacritic marks (off: U+064B..U+065F and U+0670 are dropped before
// shaping) and Eastern Arabic digits (off: digits stay as written; on: 0-9 become U+0660..U+0669).
// Lines (split at '\n') keep their order. Text without right-to-left letters comes back as it
// is, apart from dropped marks. Malformed UTF-8 throws std::invalid_argument.
#include <string>
#include <string_view>

namespace engine {

class ArabicShaping {
 public:
  static std::string Fix(std::string_view text, bool showTashkeel = false, bool useHinduNumbers = false);
};

}  // namespace engine
