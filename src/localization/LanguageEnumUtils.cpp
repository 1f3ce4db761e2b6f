/*
 * Converts languages between engine numbers, names, culture codes and stored text. Names and codes
 * come from one table indexed by the enumeration value plus one, so the table's order has to
 * follow the enumeration. Parse reads what Name writes for every enumerator.
 */
#include <array>
#include <charconv>

#include "src/localization/Language.h"

namespace Quorbit {

namespace {

// The codes are not unique: Chinese and ChineseSimplified share zh-CN, so a code cannot be turned
// back into one language.
struct Row {
  const char* name;
  const char* code;
};

// Index = value + 1.
constexpr std::array<Row, 45> kRows{{
    {"Unknown", ""},           {"Afrikaans", "af-ZA"},     {"Arabic", "ar-SA"},
    {"Basque", "eu-ES"},       {"Belarusian", "be-BY"},    {"Bulgarian", "bg-BG"},
    {"Catalan", "ca-ES"},      {"Chinese", "zh-CN"},       {"Czech", "cs-CZ"},
    {"Danish", "da-DK"},       {"Dutch", "nl-NL"},         {"English", "en-US"},
    {"Estonian", "et-EE"},     {"Faroese", "fo-FO"},       {"Finnish", "fi-FI"},
    {"French", "fr-FR"},       {"German", "de-DE"},        {"Greek", "el-GR"},
    {"Hebrew", "he-IL"},       {"Hungarian", "hu-HU"},     {"Icelandic", "is-IS"},
    {"Indonesian", "id-ID"},   {"Italian", "it-IT"},       {"Japanese", "ja-JP"},
    {"Korean", "ko-KR"},       {"Latvian", "lv-LV"},       {"Lithuanian", "lt-LT"},
    {"Norwegian", "nb-NO"},    {"Polish", "pl-PL"},        {"Portuguese", "pt-PT"},
    {"Romanian", "ro-RO"},     {"Russian", "ru-RU"},       {"SerboCroatian", "hr-HR"},
    {"Slovak", "sk-SK"},       {"Slovenian", "sl-SI"},     {"Spanish", "es-ES"},
    {"Swedish", "sv-SE"},      {"Thai", "th-TH"},          {"Turkish", "tr-TR"},
    {"Ukrainian", "uk-UA"},    {"Vietnamese", "vi-VN"},    {"ChineseSimplified", "zh-CN"},
    {"ChineseTraditional", "zh-HK"}, {"Spanish_Mexico", "es-MX"}, {"Portuguese_Brazil", "pt-BR"},
}};

// Null for a value outside the enumeration, which a cast can produce. English is 10 and so lies at
// index 11; Unknown, -1, lies at 0.
const Row* RowOf(Language l) {
  const int v = static_cast<int>(l);
  if (v < -1 || v > 43) return nullptr;
  return &kRows[static_cast<std::size_t>(v + 1)];
}

// Folds ASCII letters by hand, so the result does not depend on the locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

Language LanguageEnumUtils::Convert(engine::SystemLanguage language) {
  const int v = static_cast<int>(language);
  // The limit is 41, not 43: a higher engine number must not turn into one of the game's own
  // variants.
  if (v < 0 || v > 41) return Language::Unknown;
  if (language == engine::SystemLanguage::Chinese) return Language::ChineseSimplified;
  return static_cast<Language>(v);
}

Language LanguageEnumUtils::Fallback(Language language) {
  switch (language) {
    case Language::Portuguese: return Language::Portuguese_Brazil;
    case Language::Spanish: return Language::Spanish_Mexico;
    default: return language;
  }
}

std::string LanguageEnumUtils::ISOCode(Language language) {
  const Row* r = RowOf(language);
  return r ? r->code : "";
}

std::string LanguageEnumUtils::Name(Language language) {
  const Row* r = RowOf(language);
  return r ? r->name : std::to_string(static_cast<int>(language));
}

std::optional<Language> LanguageEnumUtils::Parse(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  const char first = text.front();
  // No name starts with a digit or sign, so such text can be read as a number alone.
  if ((first >= '0' && first <= '9') || first == '-' || first == '+') {
    std::string_view digits = text;
    // from_chars accepts a minus sign but no plus sign.
    if (first == '+') digits.remove_prefix(1);
    long long v = 0;
    const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    // A number too large for long long is still a number, so it reads as Unknown like 44 does.
    if (r.ec == std::errc::result_out_of_range) return Language::Unknown;
    // The end pointer must reach the end of the text: "12abc" stops at the "a" and gives nothing,
    // as does a lone "-".
    if (r.ec != std::errc() || r.ptr != digits.data() + digits.size()) return std::nullopt;
    if (v < -1 || v > 43) return Language::Unknown;
    return static_cast<Language>(v);
  }
  // The row index less one is the value: "czech" matches row 8 and gives 7. The name "Unknown"
  // matches row 0 and gives Language::Unknown, not an empty result.
  for (std::size_t i = 0; i < kRows.size(); ++i)
    if (EqualsIgnoreCase(text, kRows[i].name)) return static_cast<Language>(static_cast<int>(i) - 1);
  return std::nullopt;
}

}  // namespace Quorbit
