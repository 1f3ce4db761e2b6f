/*
 * Checks, without a manager or any files, how table text becomes entries, how an address is
 * classified and how Arabic is shaped. Each table case passes literal text to a reader and
 * compares the resulting entries, order included, with a list. ReadTable chooses between the two
 * readers by the first characters of the text.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/i18n/ArabicShaping.h"
#include "src/localization/LocalizationUtils.h"

namespace Quorbit {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// A vector of pairs compares by position, so every case that uses it also checks the order of the
// entries.
Entries Of(const LocTable& t) { return Entries(t.begin(), t.end()); }

struct CsvCase {
  const char* name;
  std::string text;
  Entries expected;
};

TEST(LocalizationTables, CommaSeparatedLines) {
  // A line is split at its first comma, then loses one trailing comma, then the quotes around the
  // value: k,"a, b", gives first "a, b", then "a, b" without the comma and at last a, b. The comma
  // has to go first, or the closing quote would not be the last character. An entry with an empty
  // key or value is left out rather than stored empty.
  const std::vector<CsvCase> cases = {
      {"quoted value with a comma and a trailing comma", "k,\"a, b\",", {{"k", "a, b"}}},
      {"commas after the first belong to the value", "k,a,b", {{"k", "a,b"}}},
      {"only one trailing comma goes", "k,a,,", {{"k", "a,"}}},
      {"spaces stay part of the key", " k,a", {{" k", "a"}}},
      {"empty value", "k,", {}},
      {"empty after the quotes go", "k,\"\"", {}},
      {"empty key", ",a", {}},
      {"comment line", "//k,a", {}},
      {"a lone comma", ",", {}},
      {"no comma", "key only", {}},
      {"backslash n is a line break", "k,a\\nb", {{"k", "a\nb"}}},
      {"other escapes stay", "k,a\\tb\\\\", {{"k", "a\\tb\\\\"}}},
      {"quotes inside stay, doubled ones too", "k,say \"\"hi\"\" now", {{"k", "say \"\"hi\"\" now"}}},
      {"the first of two keys wins", "k,first\nk,second", {{"k", "first"}}},
      {"LF, CR and CRLF each end a line", "a,1\nb,2\rc,3\r\nd,4", {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}}},
      {"blank lines between", "a,1\n\n\r\nb,2\n", {{"a", "1"}, {"b", "2"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(Of(LocalizationUtils::ReadAsCSV(c.text)), c.expected) << c.name;
}

TEST(LocalizationTables, XmlElementsKeepTheirMarkup) {
  // The value is the markup between the tags, not its plain text: &amp; and &lt; stay as written,
  // while numeric references are resolved, so &#65;&#x42; gives AB. A T inside another T is part
  // of the outer value and makes no entry of its own.
  const std::vector<CsvCase> cases = {
      {"nested tags come through", "<?xml version=\"1.0\"?><R><T id=\"k\">Play <b>now</b></T></R>",
       {{"k", "Play <b>now</b>"}}},
      {"escaped characters stay escaped", "<?xml version=\"1.0\"?><R><T id=\"k\">a &amp; b &lt;c&gt;</T></R>",
       {{"k", "a &amp; b &lt;c&gt;"}}},
      {"character references are expanded", "<?xml version=\"1.0\"?><R><T id=\"k\">&#65;&#x42;</T></R>", {{"k", "AB"}}},
      {"whitespace inside is kept", "<?xml version=\"1.0\"?><R><T id=\"k\">  a  </T></R>", {{"k", "  a  "}}},
      {"T without id or content", "<?xml version=\"1.0\"?><R><T>x</T><T id=\"e\"></T><T id=\"f\"/></R>", {}},
      {"T at any depth, inner T belongs to the value",
       "<?xml version=\"1.0\"?><R><G><T id=\"a\">x<T id=\"b\">y</T></T></G></R>", {{"a", "x<T id=\"b\">y</T>"}}},
      {"first id wins, backslash n works",
       "<?xml version=\"1.0\"?><R><T id=\"k\">one\\ntwo</T><T id=\"k\">three</T></R>", {{"k", "one\ntwo"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(Of(LocalizationUtils::ReadAsXML(c.text)), c.expected) << c.name;
}

// A downloaded table nested far deeper than any real one is read, not a crash; entries before,
// inside and after the nest keep their document order.
TEST(LocalizationTables, ADeeplyNestedXmlTableIsReadInDocumentOrder) {
  // One nested call per level would exhaust a usual call stack at this depth.
  constexpr int kDepth = 100000;
  std::string text = "<?xml version=\"1.0\"?><R><T id=\"a\">1</T>";
  for (int i = 0; i < kDepth; ++i) text += "<G>";
  // The repeated "a" lies deeper than the first one, which still wins: document order decides, not
  // depth.
  text += "<T id=\"deep\">2</T><T id=\"a\">not first</T>";
  for (int i = 0; i < kDepth; ++i) text += "</G>";
  text += "<T id=\"z\">3</T></R>";
  EXPECT_EQ(Of(LocalizationUtils::ReadAsXML(text)), (Entries{{"a", "1"}, {"deep", "2"}, {"z", "3"}}));
}

TEST(LocalizationTables, XmlThatIsNotWellFormedOrHasADoctypeFails) {
  // In turn: a T that is never closed, a document without a root element, and one that is well
  // formed but carries a doctype, which is reason enough to refuse it.
  for (const char* text : {"<?xml version=\"1.0\"?><R><T id=\"k\">a</R>", "<?xml version=\"1.0\"?>",
                           "<?xml version=\"1.0\"?><!DOCTYPE R [<!ENTITY e \"boom\">]><R><T id=\"k\">&e;</T></R>"})
    EXPECT_THROW(LocalizationUtils::ReadAsXML(text), XmlTableException) << text;
}

TEST(LocalizationTables, FormatChoiceLooksOnlyAtTheFirstCharacters) {
  EXPECT_TRUE(LocalizationUtils::IsXML("<?xml version=\"1.0\"?><R/>"));
  // A single leading space makes the text count as comma-separated.
  EXPECT_FALSE(LocalizationUtils::IsXML(" <?xml version=\"1.0\"?><R/>"));
  // Read as comma-separated: the declaration line has no comma, the next line is an entry.
  EXPECT_EQ(Of(LocalizationUtils::ReadTable(" <?xml version=\"1.0\"?>\nk,v")), (Entries{{"k", "v"}}));
}

TEST(LocalizationTables, AddressHelpers) {
  struct Case {
    const char* address;
    bool resources;
    const char* location;
  };
  // What counts is the part after the last folder named resources, in any case, without its
  // extension: the first address has two such folders and gives "b". A dot in a folder name, as in
  // Eng.lish, starts no extension. An address that begins with Resources has no slash before that
  // name, so it does not qualify and comes back unchanged.
  const Case cases[] = {
      {"Assets/resources/a/Resources/b.txt", true, "b"},
      {"Assets/Game/Resources/Loc/English.txt", true, "Loc/English"},
      {"Assets/Game/RESOURCES/Loc/Eng.lish/table", true, "Loc/Eng.lish/table"},
      {"Loc/English.csv", false, "Loc/English.csv"},
      {"Resources/Loc/English.csv", false, "Resources/Loc/English.csv"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LocalizationUtils::IsResourcesLocation(c.address), c.resources) << c.address;
    EXPECT_EQ(LocalizationUtils::ResourcesLocation(c.address), c.location) << c.address;
  }
  // Only the end of the address is compared, in any case.
  EXPECT_TRUE(LocalizationUtils::IsCSV("a/B.CSV"));
  EXPECT_FALSE(LocalizationUtils::IsCSV("a/b.csv.txt"));
}

TEST(ArabicShaping, JoinsLettersAndPutsThemInVisualOrder) {
  // "salam" (seen, lam, alef, meem): initial seen, lam-alef as one final ligature, and an
  // isolated meem (alef does not join leftwards); the visual order starts with the last letter.
  const std::string shaped = engine::ArabicShaping::Fix("\u0633\u0644\u0627\u0645");
  EXPECT_EQ(shaped, "\uFEE1\uFEFC\uFEB3");
  // Marks dropped, Western digits kept, Latin text untouched.
  EXPECT_EQ(engine::ArabicShaping::Fix("\u0628\u064E 12"), engine::ArabicShaping::Fix("\u0628 12"));
  // The digits keep their own order while the text around them is put in visual order; a plain
  // reversal would leave "21".
  EXPECT_NE(engine::ArabicShaping::Fix("\u0628 12").find("12"), std::string::npos);
  EXPECT_EQ(engine::ArabicShaping::Fix("Play now"), "Play now");
  // 0xC3 opens a two-byte UTF-8 sequence that never follows; malformed input throws instead of
  // being passed through.
  EXPECT_THROW(engine::ArabicShaping::Fix("\xC3"), std::invalid_argument);
}

}  // namespace
}  // namespace Quorbit
