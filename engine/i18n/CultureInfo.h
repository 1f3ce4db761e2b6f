#pragma once
// Cultures: the number symbols of a language and region, read from ICU.
//
//   auto de = CultureInfo::GetCultureInfo("de-DE");   // nullptr when ICU has no such locale
//   de->numberFormat().groupSeparator == "."
//
// The invariant culture has the fixed symbols of the formatting helper (",", ".", "-", "NaN",
// "Infinity"). The current culture comes from the locale variables (LC_ALL, LC_NUMERIC, LANG)
// until SetCurrentCulture; "C", "POSIX", an empty value or an unknown locale give the invariant
// culture. Digits are always Western (0-9), whatever numbering system the locale prefers.
// Cultures are immutable and shared; lookups are cached and may run on any thread.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct NumberFormatInfo {
  std::string groupSeparator = ",";
  std::string decimalSeparator = ".";
  std::string negativeSign = "-";
  std::string percentSymbol = "%";
  std::string nanSymbol = "NaN";
  std::string positiveInfinitySymbol = "Infinity";
  std::string negativeInfinitySymbol = "-Infinity";
  // Sizes of the digit groups from the decimal point leftwards; the last repeats. {3} groups
  // in thousands, {3, 2} gives 12,34,567.
  std::vector<int> groupSizes{3};

  bool IsInvariant() const;
};

class CultureInfo {
 public:
  // "en-US" style code (an underscore is accepted too). The name keeps the given spelling.
  CultureInfo(std::string name, NumberFormatInfo numberFormat)
      : name_(std::move(name)), numberFormat_(std::move(numberFormat)) {}

  // Empty for the invariant culture.
  const std::string& name() const { return name_; }
  const NumberFormatInfo& numberFormat() const { return numberFormat_; }
  bool IsInvariant() const { return name_.empty(); }

  // The specific culture of a code, or nullptr when ICU has no locale for it (an empty code
  // is the invariant culture).
  static std::shared_ptr<const CultureInfo> GetCultureInfo(std::string_view code);
  static std::shared_ptr<const CultureInfo> InvariantCulture();
  static std::shared_ptr<const CultureInfo> CurrentCulture();
  // nullptr goes back to the locale variables.
  static void SetCurrentCulture(std::shared_ptr<const CultureInfo> culture);
  // The culture named by a POSIX locale value ("de_DE.UTF-8", "C"): invariant when it names none.
  static std::shared_ptr<const CultureInfo> FromPosixLocale(std::string_view value);
  // Drops the cache and the current culture set in code.
  static void ResetForTests();

 private:
  std::string name_;
  NumberFormatInfo numberFormat_;
};

}  // namespace engine
