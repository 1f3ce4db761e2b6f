/*
 * Gives short month names per culture, loading all twelve from ICU on the first request and
 * keeping them in a process-wide cache. The overload without a culture name passes on the name of
 * the current culture.
 */
#include "engine/i18n/MonthNames.h"

#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <array>
#include <map>
#include <mutex>

#include "engine/i18n/CultureInfo.h"

namespace engine {

namespace {

constexpr const char* kEnglish[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

using Names = std::array<std::string, 12>;

Names English() {
  Names names;
  for (int i = 0; i < 12; ++i) names[static_cast<std::size_t>(i)] = kEnglish[i];
  return names;
}

// Falls back to English at each step that can fail, so the result has twelve entries whatever the
// culture.
Names Load(const std::string& culture) {
  if (culture.empty()) return English();
  std::string id = culture;
  for (char& c : id)
    if (c == '-') c = '_';
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale locale(id.c_str());
  if (locale.isBogus()) return English();
  icu::DateFormatSymbols symbols(locale, status);
  if (U_FAILURE(status)) return English();
  int32_t count = 0;
  const icu::UnicodeString* months = symbols.getShortMonths(count);
  if (!months || count < 12) return English();
  Names names;
  for (int i = 0; i < 12; ++i) {
    std::string text;
    months[i].toUTF8String(text);
    // A single blank ICU name is replaced by its English one without giving up the other months.
    names[static_cast<std::size_t>(i)] = text.empty() ? kEnglish[i] : text;
  }
  return names;
}

}  // namespace

std::string AbbreviatedMonthName(int month, std::string_view cultureName) {
  if (month < 1 || month > 12) return {};
  static std::mutex mutex;
  // std::less<> lets find compare a string_view directly, so a hit allocates no key string.
  static std::map<std::string, Names, std::less<>> cache;
  // Held while loading, so a culture is loaded once even when threads race for it.
  std::lock_guard lock(mutex);
  auto it = cache.find(cultureName);
  if (it == cache.end()) it = cache.emplace(std::string(cultureName), Load(std::string(cultureName))).first;
  // Returned as a copy, so the caller needs no lock; month 1 reads index 0.
  return it->second[static_cast<std::size_t>(month - 1)];
}

std::string AbbreviatedMonthName(int month) {
  const auto culture = CultureInfo::CurrentCulture();
  return AbbreviatedMonthName(month, culture ? culture->name() : std::string());
}

}  // namespace engine
