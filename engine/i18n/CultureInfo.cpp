/*
 * Resolves a locale code to a shared set of number symbols read from ICU. A lookup turns
 * underscores into hyphens, consults a process-wide cache and builds the culture on a miss; a code
 * that cannot be built is cached as null, so it costs ICU one attempt. The current culture is a
 * separate slot that, while empty, gives way to the locale variables and then to the invariant
 * culture. One non-recursive mutex guards both cache and slot, so code holding it must not call a
 * function here that locks it again.
 */
#include "engine/i18n/CultureInfo.h"

#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/uloc.h>
#include <unicode/unistr.h>

#include <cstdlib>
#include <map>
#include <mutex>

namespace engine {

namespace {

// Function-local statics are built on first use, so static initialisers in other files can ask for
// a culture. Cache() and CurrentSlot() do not lock by themselves: the caller holds this mutex for
// as long as it uses their references.
std::mutex& CacheMutex() {
  static std::mutex m;
  return m;
}
// Code (as normalised) -> culture or nullptr for codes ICU lacks.
std::map<std::string, std::shared_ptr<const CultureInfo>>& Cache() {
  static std::map<std::string, std::shared_ptr<const CultureInfo>> cache;
  return cache;
}
std::shared_ptr<const CultureInfo>& CurrentSlot() {
  static std::shared_ptr<const CultureInfo> current;
  return current;
}

std::string ToUtf8(const icu::UnicodeString& s) {
  std::string out;
  s.toUTF8String(out);
  return out;
}

// ICU's locale list is the authority for "has a culture": a code it only guesses at (by
// falling back to the language or the root) is not a specific culture.
// Both sides are compared with their likely subtags added, so "zh-CN" finds "zh_Hans_CN".
std::string Maximised(const icu::Locale& locale) {
  // The base name drops keywords such as "@numbers=latn", which would otherwise make equal locales
  // compare unequal.
  icu::Locale l(locale.getBaseName());
  UErrorCode status = U_ZERO_ERROR;
  l.addLikelySubtags(status);
  return U_SUCCESS(status) ? std::string(l.getBaseName()) : std::string(locale.getBaseName());
}

bool IcuHasLocale(const icu::Locale& locale) {
  // Expanded once, on the first call, because adding likely subtags to every ICU locale is too
  // much work to repeat per lookup.
  static const std::vector<std::string> available = [] {
    std::vector<std::string> out;
    int32_t count = 0;
    const icu::Locale* all = icu::NumberFormat::getAvailableLocales(count);
    for (int32_t i = 0; i < count; ++i)
      if (all[i].getCountry()[0] != '\0') out.push_back(Maximised(all[i]));
    return out;
  }();
  if (locale.getCountry()[0] == '\0') return false;  // a specific culture names its region
  const std::string wanted = Maximised(locale);
  for (const std::string& a : available)
    if (a == wanted) return true;
  return false;
}

std::shared_ptr<const CultureInfo> Build(const std::string& name, const std::string& normalised) {
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale locale = icu::Locale::forLanguageTag(normalised, status);
  // forLanguageTag also succeeds for well-formed tags ICU has no data for, hence the check against
  // the list.
  if (U_FAILURE(status) || locale.isBogus() || !IcuHasLocale(locale)) return nullptr;
  // Western digits and their symbols, whatever the locale's own numbering system.
  locale.setKeywordValue("numbers", "latn", status);
  // ICU calls return at once when handed a failed status, so it is cleared before each independent
  // step.
  status = U_ZERO_ERROR;
  icu::DecimalFormatSymbols symbols(locale, status);
  if (U_FAILURE(status)) return nullptr;
  NumberFormatInfo nfi;
  nfi.groupSeparator = ToUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol));
  nfi.decimalSeparator = ToUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
  nfi.negativeSign = ToUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kMinusSignSymbol));
  nfi.percentSymbol = ToUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kPercentSymbol));
  nfi.nanSymbol = ToUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kNaNSymbol));
  nfi.positiveInfinitySymbol = ToUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kInfinitySymbol));
  // ICU has no symbol of its own for negative infinity; "-" and "∞" give "-∞".
  nfi.negativeInfinitySymbol = nfi.negativeSign + nfi.positiveInfinitySymbol;
  status = U_ZERO_ERROR;
  std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(locale, status));
  if (U_SUCCESS(status)) {
    // Group sizes exist on DecimalFormat, not on the NumberFormat base. If the format is missing
    // or of another kind, groupSizes keeps its default {3}.
    if (auto* decimal = dynamic_cast<icu::DecimalFormat*>(format.get())) {
      const int primary = decimal->getGroupingSize();
      const int secondary = decimal->getSecondaryGroupingSize();
      if (primary > 0) {
        nfi.groupSizes = {primary};
        // A secondary size is stored when it differs from the primary: en-IN has 3 and 2 and gives
        // {3, 2}, while en-US gives {3}.
        if (secondary > 0 && secondary != primary) nfi.groupSizes.push_back(secondary);
      }
    }
  }
  return std::make_shared<CultureInfo>(name, std::move(nfi));
}

}  // namespace

// Compares the symbols and not a name, so a named culture with the same symbols counts as
// invariant here, unlike in CultureInfo::IsInvariant.
bool NumberFormatInfo::IsInvariant() const {
  static const NumberFormatInfo kInvariant;
  return groupSeparator == kInvariant.groupSeparator && decimalSeparator == kInvariant.decimalSeparator &&
         negativeSign == kInvariant.negativeSign && percentSymbol == kInvariant.percentSymbol &&
         nanSymbol == kInvariant.nanSymbol && positiveInfinitySymbol == kInvariant.positiveInfinitySymbol &&
         negativeInfinitySymbol == kInvariant.negativeInfinitySymbol && groupSizes == kInvariant.groupSizes;
}

std::shared_ptr<const CultureInfo> CultureInfo::InvariantCulture() {
  static const auto invariant = std::make_shared<const CultureInfo>(std::string(), NumberFormatInfo{});
  return invariant;
}

std::shared_ptr<const CultureInfo> CultureInfo::GetCultureInfo(std::string_view code) {
  if (code.empty()) return InvariantCulture();
  std::string normalised(code);
  for (char& c : normalised)
    if (c == '_') c = '-';
  // Held through Build, so two threads asking for one code cannot both build it. The key is the
  // normalised code: "de_DE" and "de-DE" share an entry.
  std::lock_guard lock(CacheMutex());
  auto& cache = Cache();
  if (auto it = cache.find(normalised); it != cache.end()) return it->second;
  auto culture = Build(std::string(code), normalised);
  cache.emplace(normalised, culture);
  return culture;
}

std::shared_ptr<const CultureInfo> CultureInfo::FromPosixLocale(std::string_view value) {
  // language[_territory][.codeset][@modifier]
  const std::size_t cut = value.find_first_of(".@");
  // Without a '.' or '@', cut is npos and substr keeps the whole value. "de_DE.UTF-8" is cut at 5,
  // leaving "de_DE".
  const std::string_view code = value.substr(0, cut);
  if (code.empty() || code == "C" || code == "POSIX") return InvariantCulture();
  auto culture = GetCultureInfo(code);
  return culture ? culture : InvariantCulture();
}

std::shared_ptr<const CultureInfo> CultureInfo::CurrentCulture() {
  {
    // The inner block releases the mutex before FromPosixLocale, which locks it again through
    // GetCultureInfo; holding it on would deadlock.
    std::lock_guard lock(CacheMutex());
    if (CurrentSlot()) return CurrentSlot();
  }
  for (const char* var : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* v = std::getenv(var);
    // The first non-empty variable decides, even if its locale is unknown: a bad LC_ALL gives the
    // invariant culture and LANG is not tried.
    if (v != nullptr && *v != '\0') return FromPosixLocale(v);
  }
  return InvariantCulture();
}

void CultureInfo::SetCurrentCulture(std::shared_ptr<const CultureInfo> culture) {
  std::lock_guard lock(CacheMutex());
  CurrentSlot() = std::move(culture);
}

void CultureInfo::ResetForTests() {
  std::lock_guard lock(CacheMutex());
  // Cultures already handed out stay valid, since their holders share ownership.
  Cache().clear();
  CurrentSlot().reset();
}

}  // namespace engine
