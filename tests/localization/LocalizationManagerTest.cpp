/*
 * Exercises the manager over the fixture's languages: the choice of a start language, loading and
 * switching tables, lookup, formatting, text replacers, the configuration asset and destruction
 * during a load. Most tests run a switch or load to its end through the fixture, then compare
 * texts, the active language, the stored preference and the captured log. The rule behind many of
 * them is that a switch which cannot be carried out leaves the active language, its texts and the
 * stored choice as they were.
 */
#include <nlohmann/json.hpp>

#include "engine/i18n/ArabicShaping.h"
#include "localization/LocalizationFixture.h"

namespace loc_test {
namespace {

using Quorbit::Language;

// The candidates are tried in the order of the name, and one that is not in supportedLanguages is
// passed over. Only membership counts, not a readable table: a Portuguese device gives
// Portuguese_Brazil although the fixture registers it without one.
TEST_F(LocalizationTest, StartLanguageFollowsStoredChoiceThenDeviceThenFallback) {
  struct Case {
    const char* stored;  // nullptr: nothing stored
    engine::SystemLanguage device;
    Language expected;
  };
  const Case cases[] = {
      {"spanish_mexico", engine::SystemLanguage::English, Language::English},  // not supported here
      {"german", engine::SystemLanguage::English, Language::German},
      {"15", engine::SystemLanguage::English, Language::German},
      {nullptr, engine::SystemLanguage::French, Language::French},
      {nullptr, engine::SystemLanguage::Portuguese, Language::Portuguese_Brazil},
      {nullptr, engine::SystemLanguage::Korean, Language::English},
      {"Klingon", engine::SystemLanguage::Korean, Language::English},
  };
  for (const Case& c : cases) {
    // Without this, a row with nothing stored would read the choice of the row before it.
    engine::PlayerPrefs::DeleteAll();
    if (c.stored) engine::PlayerPrefs::SetString("Language", c.stored);
    engine::Application::SetSystemLanguage(c.device);
    EXPECT_EQ(manager->CachedLanguageOrDefault(), c.expected) << (c.stored ? c.stored : "-");
  }
  manager->supportedLanguages.Add(Language::Spanish_Mexico, {"Loc/English.csv", ""});
  manager->supportedLanguages.Add(Language::ChineseSimplified, {"Loc/English.csv", ""});
  // The same stored text gave English in the first row; it is honoured now that the language is
  // registered.
  engine::PlayerPrefs::SetString("Language", "spanish_mexico");
  EXPECT_EQ(manager->CachedLanguageOrDefault(), Language::Spanish_Mexico);
  engine::PlayerPrefs::DeleteAll();
  engine::Application::SetSystemLanguage(engine::SystemLanguage::Chinese);
  EXPECT_EQ(manager->CachedLanguageOrDefault(), Language::ChineseSimplified);
}

TEST_F(LocalizationTest, StartLoadStoresTheChoiceAndLooksUpWithFallbacks) {
  engine::Application::SetSystemLanguage(engine::SystemLanguage::Portuguese);
  // Replaces the fixture's entry, which has no table, so that the load can succeed; the German
  // texts then show which table is in use.
  manager->supportedLanguages.Set(Language::Portuguese_Brazil, {"Loc/German.csv", ""});
  EXPECT_EQ(manager->GetText("greeting"), "greeting");  // before any table
  // Unknown leaves the choice to the manager. Nothing is stored yet, so the device's Portuguese
  // decides and becomes Portuguese_Brazil.
  Finish(manager->LoadAsync(Language::Unknown));
  EXPECT_EQ(manager->ActiveLanguage(), Language::Portuguese_Brazil);
  EXPECT_EQ(engine::PlayerPrefs::GetString("Language"), "Portuguese_Brazil");
  EXPECT_EQ(manager->GetText("greeting"), "Hallo");
  // Lookup goes from the active table to the English one and ends with the key itself, so a
  // missing text shows as its key.
  EXPECT_EQ(manager->GetText("only_en"), "English only");
  EXPECT_EQ(manager->GetText("nowhere"), "nowhere");
  // A key found only in the English fallback counts as contained.
  EXPECT_TRUE(manager->ContainsKey("only_en"));
  EXPECT_FALSE(manager->ContainsKey("nowhere"));
  // The debug marks separate what plain lookup cannot: brackets mean that a text was found, also
  // through the fallback, and question marks mean that the key has none.
  manager->SetDebugLocalization(true);
  EXPECT_EQ(manager->GetText("greeting"), "[Hallo]");
  EXPECT_EQ(manager->GetText("only_en"), "[English only]");
  EXPECT_EQ(manager->GetText("nowhere"), "?nowhere?");
}

TEST_F(LocalizationTest, FormattingUsesTheLanguagesCultureAndSurvivesBadPlaceholders) {
  Switch(Language::English);
  EXPECT_EQ(manager->FormatInt(12345, "N0"), "12,345");
  EXPECT_EQ(manager->FormatWith("count", 3, 5), "3 of 5");
  // The template comes back as it is instead of an exception reaching the caller.
  EXPECT_EQ(manager->FormatWith("count", 3), "{0} of {1}");  // one argument short: unformatted
  Switch(Language::German);
  EXPECT_EQ(manager->FormatInt(12345, "N0"), "12.345");
  EXPECT_EQ(manager->FormatDouble(1.5, "N2"), "1,50");
}

TEST_F(LocalizationTest, SwitchingToTheActiveOrAnUnsupportedLanguageChangesNothing) {
  int raised = 0;
  const auto id = manager->OnLanguageChanged.Subscribe([&] { ++raised; });
  Switch(Language::German);
  EXPECT_EQ(raised, 1);
  // Equal results alone would not show that the second switch was skipped; an unchanged read count
  // shows that it stopped before loading anything.
  const std::size_t reads = engine::AssetStore::FileReads();
  Switch(Language::German);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(engine::AssetStore::FileReads(), reads);
  // Japanese is not registered in the fixture, so the switch is refused with an error in the log.
  Switch(Language::Japanese);
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "<color=#99FFA7>[LocManager]</color>"));
  EXPECT_TRUE(log->Contains("Japanese is not a supported language"));
  EXPECT_EQ(manager->ActiveLanguage(), Language::German);
  EXPECT_EQ(engine::PlayerPrefs::GetString("Language"), "German");
  manager->OnLanguageChanged.Unsubscribe(id);
  // This is a real change of language, so a count still at 1 shows that the subscription has
  // ended.
  Switch(Language::English);
  EXPECT_EQ(raised, 1);
}

TEST_F(LocalizationTest, UnreadableOrMissingTablesGiveAnEmptyTableAndTheMessage) {
  struct Case {
    Language language;
    const char* name;
  };
  // Three different causes lead to the same result: Spanish has a broken file, Portuguese_Brazil
  // an empty table address, and Italian is not registered at all.
  for (const Case& c : {Case{Language::Spanish, "Spanish"}, Case{Language::Portuguese_Brazil, "Portuguese_Brazil"},
                        Case{Language::Italian, "Italian"}}) {
    auto task = manager->LoadTableAsync(c.language);
    Finish(task);
    EXPECT_TRUE(task.Result().empty()) << c.name;
    // The text has to match the logged message character for character, its spelling included.
    EXPECT_TRUE(log->Contains(std::string("Failed to load table for languge: ") + c.name)) << c.name;
  }
  // A switch to a language whose table fails is refused as an unsupported one: the language in
  // use, its texts and the stored choice stay.
  Switch(Language::German);
  Switch(Language::Spanish);
  EXPECT_TRUE(log->Contains("Spanish is not a supported language"));
  EXPECT_EQ(manager->ActiveLanguage(), Language::German);
  EXPECT_EQ(engine::PlayerPrefs::GetString("Language"), "German");
  EXPECT_EQ(manager->GetText("greeting"), "Hallo");
  // A start in such a language falls back to English.
  manager->Reset();
  Finish(manager->LoadAsync(Language::Spanish));
  EXPECT_EQ(manager->ActiveLanguage(), Language::English);
  EXPECT_EQ(manager->GetText("greeting"), "Hello");
}

TEST_F(LocalizationTest, TablesComeFromBuiltInResourcesAndArabicIsShaped) {
  Switch(Language::French);
  EXPECT_EQ(manager->GetText("greeting"), "Bonjour");
  Switch(Language::Arabic);
  // The expected value comes from the shaper itself, so this line would also hold if Fix returned
  // its input; the comparison with the raw letters below rules that out.
  EXPECT_EQ(manager->GetText("greeting"), engine::ArabicShaping::Fix("\u0645\u0631\u062D\u0628\u0627 \u0628\u0643"));
  EXPECT_NE(manager->GetText("greeting"), "\u0645\u0631\u062D\u0628\u0627 \u0628\u0643");
  EXPECT_EQ(manager->GetTextEnglish("greeting"), "Hello");  // other tables untouched
}

TEST_F(LocalizationTest, TextReplacersRunOnEveryMatchingValue) {
  int calls = 0;
  // A replacer is matched against the value in the table, not the key: "Hello" is the English text
  // of "greeting".
  manager->InstallTextReplacer("Hello", [&](const Quorbit::ILocProvider&) {
    ++calls;
    return std::string("Hi");
  });
  Switch(Language::English);  // English twice: the default table and the active one
  EXPECT_EQ(manager->GetText("greeting"), "Hi");
  EXPECT_EQ(calls, 2);
  // An exception from one replacer costs the whole table: the load still completes, but with no
  // entries.
  manager->InstallTextReplacer("Score", [](const Quorbit::ILocProvider&) -> std::string { throw std::runtime_error("x"); });
  auto task = manager->LoadTableAsync(Language::English);
  Finish(task);
  EXPECT_TRUE(task.Result().empty());
  manager->Reset();
  EXPECT_FALSE(manager->HasTextReplacers());
}

TEST_F(LocalizationTest, ConfigurationAssetRefusesUnknownDuplicateAndMistypedMembers) {
  // Keys and values are parallel arrays. A key may be a name in any case or the number of a
  // language, and a value may be empty or name just one of its two locations.
  const auto ok = Quorbit::LocalizationManager::FromJson(nlohmann::json::parse(R"({"$type":"LocalizationManager",
      "supportedLanguages":{"keys":["English","german",1],"values":[{"locsLocation":"a"},{},{"fontsLocation":"f"}]}})"));
  // The order of the keys is kept: Arabic has the number 1 and still comes last.
  EXPECT_EQ(ok->SupportedLanguages(), (std::vector<Language>{Language::English, Language::German, Language::Arabic}));
  // The inputs are an unknown name, one language under two spellings, a number out of range, a
  // number where an address belongs, and fewer values than keys. Each refuses the whole
  // configuration instead of dropping the entry.
  for (const char* bad : {R"({"supportedLanguages":{"keys":["Elvish"],"values":[{}]}})",
                          R"({"supportedLanguages":{"keys":["English","ENGLISH"],"values":[{},{}]}})",
                          R"({"supportedLanguages":{"keys":[99],"values":[{}]}})",
                          R"({"supportedLanguages":{"keys":["English"],"values":[{"locsLocation":3}]}})",
                          R"({"supportedLanguages":{"keys":["English"],"values":[]}})"})
    EXPECT_THROW(Quorbit::LocalizationManager::FromJson(nlohmann::json::parse(bad)), std::invalid_argument) << bad;
}

TEST_F(LocalizationTest, ADestroyedManagerStopsItsLoads) {
  auto task = manager->UpdateLanguageAsync(Language::German);
  // Drops the fixture's reference before any frame has run. The task must still complete, or code
  // waiting for it would never go on.
  manager.reset();
  Pump(5);
  EXPECT_TRUE(task.IsCompleted());
}

}  // namespace
}  // namespace loc_test
