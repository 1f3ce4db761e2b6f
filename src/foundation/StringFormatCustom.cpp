// Custom number patterns: "0" (a digit, always), "#" (a digit when significant), "." (the
// decimal point), "," between digit placeholders (group thousands), "%" (times 100), "\" and
// quotes (literal text), ";" (sections for positive; negative; zero). Exponent patterns and
// scaling commas are not supported; their characters are written as literals or ignored.
#include <string>
#include <vector>

#include "src/foundation/StringFormatDigits.h"

namespace Quorbit::format_detail {

namespace {

// Splits at ";" outside quotes and escapes.
std::vector<std::string_view> Sections(std::string_view pattern) {
  // The views point into pattern, so its text must outlive the result.
  std::vector<std::string_view> out;
  std::size_t start = 0;
  char quote = 0;
  for (std::size_t k = 0; k < pattern.size(); ++k) {
    const char c = pattern[k];
    if (quote != 0) {
      // Only the quote character that opened the text closes it, and a backslash inside quotes is
      // an ordinary character. Analyse and Apply follow the same rules; if one differed,
      // placeholders would be counted and written differently.
      if (c == quote) quote = 0;
    } else if (c == '\\') {
      ++k;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == ';') {
      out.push_back(pattern.substr(start, k - start));
      start = k + 1;
    }
  }
  // The last section is added even when empty, so the result has at least one entry and
  // FormatCustom can read sections[0] for an empty pattern.
  out.push_back(pattern.substr(start));
  return out;
}

// Counts for one section, gathered before any output because the digit for a placeholder depends
// on how many placeholders stand to its right.
struct Layout {
  int intPlaceholders = 0;
  int minIntDigits = 0;
  int minFracDigits = 0;
  int maxFracDigits = 0;
  int percents = 0;
  bool grouped = false;
};

// For "#,##0.0#" this gives 4 integer placeholders, at least 1 integer digit, 1 to 2 fraction
// digits, and grouping.
Layout Analyse(std::string_view section) {
  Layout l;
  bool afterPoint = false;
  int firstZero = -1;
  bool sawIntPlaceholder = false;
  bool pendingComma = false;
  char quote = 0;
  for (std::size_t k = 0; k < section.size(); ++k) {
    const char c = section[k];
    if (quote != 0) {
      if (c == quote) quote = 0;
      continue;
    }
    switch (c) {
      case '\\': ++k; break;
      case '\'': case '"': quote = c; break;
      case '%': l.percents++; break;
      case '.': afterPoint = true; break;
      case ',':
        // A comma counts only once another integer placeholder follows it, so "#,##0" groups and
        // "0," does not.
        if (!afterPoint && sawIntPlaceholder) pendingComma = true;
        break;
      case '0': case '#':
        if (afterPoint) {
          l.maxFracDigits++;
          // The last "0" sets the minimum, so a "#" before it is forced as well: "0.#0" writes two
          // decimals.
          if (c == '0') l.minFracDigits = l.maxFracDigits;
        } else {
          if (pendingComma) l.grouped = true;
          if (c == '0' && firstZero < 0) firstZero = l.intPlaceholders;
          l.intPlaceholders++;
          sawIntPlaceholder = true;
        }
        break;
      default: break;
    }
  }
  // All places from the leftmost "0" to the point are mandatory, so "0##" needs three digits.
  if (firstZero >= 0) l.minIntDigits = l.intPlaceholders - firstZero;
  return l;
}

std::string Apply(const Number& n, std::string_view section, bool writeSign) {
  const Layout l = Analyse(section);
  // Percent signs multiply by 100 each: round two more decimals, then move the point.
  Digits d = RoundedToDecimals(n, l.maxFracDigits + 2 * l.percents);
  // Moving the point is just a change of scale: 0.125 with "0.#%" keeps 3 decimals, "125" goes
  // from scale 0 to 2, and the text is 12.5%. Zero has no digits and must keep scale 0.
  if (!d.digits.empty()) d.scale += 2 * l.percents;
  std::string intDigits = IntegerPart(d);
  // IntegerPart writes "0" for values below one. Dropping it lets "#" stay blank, and the padding
  // below restores the zeros the pattern demands.
  if (intDigits == "0") intDigits.clear();
  if (static_cast<int>(intDigits.size()) < l.minIntDigits) {
    intDigits.insert(0, l.minIntDigits - intDigits.size(), '0');
  }
  // The fraction starts at full length and then loses optional zeros: 1.5 with "0.0##" goes from
  // "500" to "5".
  std::string frac = FractionPart(d, l.maxFracDigits);
  while (static_cast<int>(frac.size()) > l.minFracDigits && frac.back() == '0') frac.pop_back();

  bool anyDigit = false;
  for (char c : intDigits) anyDigit |= c != '0';
  for (char c : frac) anyDigit |= c != '0';

  std::string out;
  // The sign depends on the rounded digits, so -0.001 with "0.00" is written 0.00.
  if (writeSign && d.negative && anyDigit) out += '-';

  const int nInt = static_cast<int>(intDigits.size());
  auto emitIntDigit = [&](int j) {
    out += intDigits[static_cast<std::size_t>(j)];
    const int left = nInt - 1 - j;
    if (l.grouped && left > 0 && left % 3 == 0) out += ',';
  };
  auto emitAllIntDigitsUpTo = [&](int last) {
    for (int j = 0; j <= last && j < nInt; ++j) emitIntDigit(j);
  };

  bool afterPoint = false;
  int intIndex = 0;
  int fracIndex = 0;
  char quote = 0;
  for (std::size_t k = 0; k < section.size(); ++k) {
    const char c = section[k];
    if (quote != 0) {
      if (c == quote) {
        quote = 0;
      } else {
        out += c;
      }
      continue;
    }
    switch (c) {
      case '\\':
        if (k + 1 < section.size()) out += section[++k];
        break;
      case '\'': case '"': quote = c; break;
      case ',': break;
      case '.':
        if (afterPoint) break;
        afterPoint = true;
        // Without integer placeholders nothing else would write the integer digits: 12.5 with
        // ".00" gives 12.50.
        if (l.intPlaceholders == 0) emitAllIntDigitsUpTo(nInt - 1);
        // The point goes when no fraction digit is left, so 3 with "0.##" is "3".
        if (!frac.empty()) out += '.';
        break;
      case '0': case '#':
        if (afterPoint) {
          if (fracIndex < static_cast<int>(frac.size())) out += frac[static_cast<std::size_t>(fracIndex)];
          ++fracIndex;
        } else {
          // Digits fill the placeholders from the right; the first takes any surplus.
          const int j = intIndex + nInt - l.intPlaceholders;
          // With "00", 1234 has j = 2 at the first placeholder, which writes "123", and j = 3 at
          // the second, which writes "4". With "###", 5 has j = -2, -1 and 0, so the first two
          // write nothing.
          if (intIndex == 0) {
            emitAllIntDigitsUpTo(j);
          } else if (j >= 0) {
            emitIntDigit(j);
          }
          ++intIndex;
        }
        break;
      default: out += c; break;
    }
  }
  return out;
}

}  // namespace

std::string FormatCustom(const Number& n, std::string_view pattern) {
  const std::vector<std::string_view> sections = Sections(pattern);
  if (sections.size() >= 3 && n.IsZero() && !sections[2].empty()) return Apply(n, sections[2], false);
  // IsNegative is true for -0.0, hence the extra zero test. The negative section is applied
  // without a sign, so -5 with "0;(0)" is (5); an empty one falls through to the first section,
  // which adds the minus.
  if (sections.size() >= 2 && n.IsNegative() && !n.IsZero() && !sections[1].empty()) {
    return Apply(n, sections[1], false);
  }
  return Apply(n, sections[0], true);
}

}  // namespace Quorbit::format_detail
