#pragma once
// The game's languages. 0..41 follow the engine's system-language numbers; 42 and 43 are the
// game's own regional variants. The numbers are stored in preferences and configuration assets
// and must not change.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/app/Application.h"

namespace Quorbit {

enum class Language : std::int32_t {
  Unknown = -1,
  Afrikaans = 0, Arabic = 1, Basque = 2, Belarusian = 3, Bulgarian = 4, Catalan = 5, Chinese = 6,
  Czech = 7, Danish = 8, Dutch = 9, English = 10, Estonian = 11, Faroese = 12, Finnish = 13,
  French = 14, German = 15, Greek = 16, Hebrew = 17, Hungarian = 18, Icelandic = 19,
  Indonesian = 20, Italian = 21, Japanese = 22, Korean = 23, Latvian = 24, Lithuanian = 25,
  Norwegian = 26, Polish = 27, Portuguese = 28, Romanian = 29, Russian = 30, SerboCroatian = 31,
  Slovak = 32, Slovenian = 33, Spanish = 34, Swedish = 35, Thai = 36, Turkish = 37, Ukrainian = 38,
  Vietnamese = 39, ChineseSimplified = 40, ChineseTraditional = 41, Spanish_Mexico = 42,
  Portuguese_Brazil = 43,
};

class LanguageEnumUtils {
 public:
  // Device language -> Language: the same number, except Chinese -> ChineseSimplified; the
  // engine's Unknown and anything above 41 -> Unknown.
  static Language Convert(engine::SystemLanguage language);
  // Portuguese -> Portuguese_Brazil, Spanish -> Spanish_Mexico, every other one unchanged.
  static Language Fallback(Language language);
  // The culture code ("en-US"); "" for Unknown and values outside the enumeration.
  static std::string ISOCode(Language language);

  // The enumeration name ("Spanish_Mexico"); a value outside it is written as its number.
  static std::string Name(Language language);
  // A name in any letter case, or a number (surrounding spaces allowed). A number outside
  // -1..43 reads as Unknown; anything else that is not a name gives nothing.
  static std::optional<Language> Parse(std::string_view text);
};

}  // namespace Quorbit
