/*
 * Checks number formatting by culture, the lookup of cultures by code and by POSIX locale name,
 * and the conversions of the language enum, each against literal expected values. The number
 * format of the culture found is handed to the formatting functions explicitly, so the expected
 * text depends on that culture. The last two tests share the range of the language table, 0 to 43,
 * and treat 44 as the first value past it.
 */
#include <gtest/gtest.h>

#include "engine/i18n/CultureInfo.h"
#include "src/foundation/StringFormat.h"
#include "src/localization/Language.h"

namespace Quorbit {
namespace {

TEST(Cultures, NumberSymbolsComeFromIcu) {
  const auto en = engine::CultureInfo::GetCultureInfo("en-US");
  const auto de = engine::CultureInfo::GetCultureInfo("de_DE");
  // A failed lookup ends the test here, because the table below keeps raw pointers into both
  // cultures and the loop dereferences them.
  ASSERT_TRUE(en && de);
  struct Case {
    const engine::CultureInfo* culture;
    double value;
    const char* format;
    const char* expected;
  };
  // 0.125 and 2.5 are exact in binary, so they are true ties: rounding half to even would give
  // 0.12 and 2 instead of 0.13 and 3.
  const Case cases[] = {
      {en.get(), 12345, "N0", "12,345"},       {de.get(), 12345, "N0", "12.345"},
      {en.get(), 1234.5, "N2", "1,234.50"},    {de.get(), 1234.5, "N2", "1.234,50"},
      {de.get(), -1234567, "N0", "-1.234.567"}, {en.get(), 0.125, "N2", "0.13"},   // tie away from zero
      {en.get(), -0.125, "N2", "-0.13"},       {en.get(), 2.5, "N0", "3"},
      {de.get(), 0.5, "F1", "0,5"},            {en.get(), 1.005, "N2", "1.00"},  // just below the tie in binary
  };
  for (const Case& c : cases)
    EXPECT_EQ(StringFormat::FormatNumber(c.value, c.format, c.culture->numberFormat()), c.expected)
        << c.culture->name() << " " << c.format << " " << c.value;
  // An integer argument must give the same text as the double 12345 in the table.
  EXPECT_EQ(StringFormat::FormatNumber(std::int64_t{12345}, "N0", de->numberFormat()), "12.345");
  // A placeholder without a format still takes the culture's decimal separator: 1.5 becomes 1,5.
  EXPECT_EQ(FormatCulture(de->numberFormat(), "{0:N0} / {1}", 12345, 1.5), "12.345 / 1,5");
}

TEST(Cultures, UnknownCodesAndThePosixLocale) {
  // An unknown code gives null here, while FromPosixLocale below answers an unknown locale with
  // the invariant culture; only the first result needs a null check.
  EXPECT_EQ(engine::CultureInfo::GetCultureInfo("xx-QQ"), nullptr);
  EXPECT_TRUE(engine::CultureInfo::GetCultureInfo("")->IsInvariant());
  EXPECT_TRUE(engine::CultureInfo::FromPosixLocale("C")->IsInvariant());
  EXPECT_TRUE(engine::CultureInfo::FromPosixLocale("POSIX")->IsInvariant());
  EXPECT_EQ(engine::CultureInfo::FromPosixLocale("de_DE.UTF-8")->numberFormat().groupSeparator, ".");
  EXPECT_TRUE(engine::CultureInfo::FromPosixLocale("xx_QQ.UTF-8")->IsInvariant());
  // Every culture code of the language table is one ICU knows.
  for (int v = 0; v <= 43; ++v) {
    // The loop ends at 43 because 44 is out of range, as the ISOCode and Parse cases of the next
    // test show. A language added at 44 means changing all of them.
    const std::string code = LanguageEnumUtils::ISOCode(static_cast<Language>(v));
    EXPECT_NE(engine::CultureInfo::GetCultureInfo(code), nullptr) << code;
  }
}

TEST(LanguageEnum, ConversionsAndParsing) {
  EXPECT_EQ(LanguageEnumUtils::Convert(engine::SystemLanguage::Chinese), Language::ChineseSimplified);
  EXPECT_EQ(LanguageEnumUtils::Convert(engine::SystemLanguage::German), Language::German);
  EXPECT_EQ(LanguageEnumUtils::Convert(static_cast<engine::SystemLanguage>(42)), Language::Unknown);
  // Fallback turns a general language into a regional one and returns a language without such a
  // variant, like German, unchanged.
  EXPECT_EQ(LanguageEnumUtils::Fallback(Language::Portuguese), Language::Portuguese_Brazil);
  EXPECT_EQ(LanguageEnumUtils::Fallback(Language::Spanish), Language::Spanish_Mexico);
  EXPECT_EQ(LanguageEnumUtils::Fallback(Language::German), Language::German);
  EXPECT_EQ(LanguageEnumUtils::ISOCode(Language::Unknown), "");
  EXPECT_EQ(LanguageEnumUtils::ISOCode(static_cast<Language>(44)), "");
  struct Case {
    const char* text;
    std::optional<Language> expected;
  };
  // Parse has three outcomes. A name in any case or a number in range gives the language, a whole
  // number out of range gives Unknown even when it overflows, and text that is neither gives
  // nullopt. "1x" belongs to the last group: its leading digit is not read as 1.
  const Case cases[] = {
      {"spanish_mexico", Language::Spanish_Mexico}, {"GERMAN", Language::German}, {"15", Language::German},
      {"-1", Language::Unknown},  {"44", Language::Unknown}, {"-2", Language::Unknown},
      {"99999999999999999999", Language::Unknown},  {"Klingon", std::nullopt}, {"", std::nullopt}, {"1x", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(LanguageEnumUtils::Parse(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace Quorbit
