/*
 * Exercises small container helpers: list and array editing, sorting, a dictionary kept as two
 * parallel lists with its JSON form, and the parsing of flag names into a bit mask. Most tests run
 * a helper on a short literal container and compare the entire result, so both the order and the
 * untouched elements are checked. Edge inputs such as absent arrays, out-of-range indexes and
 * duplicate keys are pinned down beside the normal cases.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/foundation/ArrayUtilities.h"
#include "src/foundation/ArrayUtils.h"
#include "src/foundation/Exceptions.h"
#include "src/foundation/FieldAnnotations.h"
#include "src/foundation/FunctionalComparer.h"
#include "src/foundation/ListExtension.h"
#include "src/foundation/SerializableDictionary.h"
#include "src/foundation/SerializableDictionaryJson.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Quorbit::ArgumentException;
using Quorbit::ArgumentOutOfRangeException;
using Quorbit::ArrayUtilities;
using Quorbit::ArrayUtils;
using Quorbit::ListExtension;
using Strings = std::vector<std::string>;
using MaybeStrings = std::optional<Strings>;

TEST(ListExtension, PopResizeAndSplit) {
  Strings l{"a", "b", "c"};
  EXPECT_EQ(ListExtension::Pop(l), "c");
  EXPECT_THAT(l, ElementsAre("a", "b"));
  Strings empty;
  EXPECT_THROW(ListExtension::Pop(empty), ArgumentOutOfRangeException);

  struct Case {
    int size;
    Strings expected;
  };
  // Shrinking from three elements drops the tail, growing to five appends the filler twice, and an
  // equal size changes nothing.
  for (const Case& c : {Case{1, {"a"}}, Case{5, {"a", "b", "c", "z", "z"}}, Case{3, {"a", "b", "c"}}, Case{0, {}}}) {
    Strings v{"a", "b", "c"};
    ListExtension::Resize(v, c.size, std::string("z"));
    EXPECT_EQ(v, c.expected) << c.size;
  }
  Strings v{"a"};
  EXPECT_THROW(ListExtension::Resize(v, -1, std::string("z")), ArgumentOutOfRangeException);

  std::vector<int> seven{1, 2, 3, 4, 5, 6, 7};
  std::vector<std::vector<int>> chunks;
  // The last chunk holds whatever is left: seven elements in threes give sizes 3, 3 and 1.
  for (const auto& chunk : ListExtension::Split(seven, 3)) chunks.push_back(chunk);
  EXPECT_THAT(chunks, ElementsAre(ElementsAre(1, 2, 3), ElementsAre(4, 5, 6), ElementsAre(7)));
  int n = 0;
  // The added 1 makes even an empty chunk count, so a total of 0 proves that an empty list yields
  // no chunks at all.
  for (const auto& chunk : ListExtension::Split(std::vector<int>{}, 3)) n += static_cast<int>(chunk.size()) + 1;
  EXPECT_EQ(n, 0);
  // The call itself must reject the size, since nothing here iterates over the result.
  EXPECT_THROW(ListExtension::Split(seven, 0), ArgumentOutOfRangeException);
}

TEST(ArrayUtilities, InsertIntoPresentAndAbsentArrays) {
  MaybeStrings none;
  ArrayUtilities::Insert(none, 5, std::string("e"));  // any index for an absent array
  EXPECT_THAT(*none, ElementsAre("e"));

  Strings ab{"a", "b"};
  // An index equal to the size is allowed and appends. The overload without an index, used further
  // down, does the same.
  ArrayUtilities::Insert(ab, 2, std::string("e"));
  EXPECT_THAT(ab, ElementsAre("a", "b", "e"));
  ArrayUtilities::Insert(ab, 0, std::string("s"));
  EXPECT_THAT(ab, ElementsAre("s", "a", "b", "e"));
  ArrayUtilities::Insert(ab, std::string("t"));
  EXPECT_THAT(ab, ElementsAre("s", "a", "b", "e", "t"));

  for (int bad : {6, -1}) {
    Strings v{"a", "b"};
    try {
      // Tries index 3 for the value 6, and -1 as it stands. With two elements the valid indexes
      // are 0 to 2, so these are the nearest ones outside.
      ArrayUtilities::Insert(v, bad == 6 ? 3 : bad, std::string("e"));
      ADD_FAILURE() << "no error for " << bad;
    } catch (const ArgumentOutOfRangeException& e) {
      EXPECT_EQ(e.ParamName(), "index");
      EXPECT_THAT(e.what(), ::testing::HasSubstr("Given insertion index was out of range"));
    }
    // A rejected insertion must leave the array as it was.
    EXPECT_THAT(v, ElementsAre("a", "b"));
  }
  MaybeStrings appended;
  ArrayUtilities::Insert(appended, std::string("x"));
  EXPECT_THAT(*appended, ElementsAre("x"));
}

// The returned bool tells whether something was removed. Absent arrays, bad indexes and missing
// values therefore give false here and do not throw.
TEST(ArrayUtilities, Removal) {
  MaybeStrings none;
  EXPECT_FALSE(ArrayUtilities::RemoveAt(none, 0));
  EXPECT_FALSE(ArrayUtilities::Remove(none, std::string("a")));
  EXPECT_FALSE(ArrayUtilities::RemoveAll(none, [](const std::string&) { return true; }));

  Strings ab{"a", "b"};
  EXPECT_FALSE(ArrayUtilities::RemoveAt(ab, 2));
  EXPECT_FALSE(ArrayUtilities::RemoveAt(ab, -1));
  EXPECT_THAT(ab, ElementsAre("a", "b"));
  EXPECT_TRUE(ArrayUtilities::RemoveAt(ab, 0));
  EXPECT_THAT(ab, ElementsAre("b"));

  Strings xyx{"x", "y", "x"};
  // Only the first match goes: {x, y, x} becomes {y, x}. RemoveAll below takes both.
  EXPECT_TRUE(ArrayUtilities::Remove(xyx, std::string("x")));
  EXPECT_THAT(xyx, ElementsAre("y", "x"));
  EXPECT_FALSE(ArrayUtilities::Remove(xyx, std::string("q")));

  xyx = {"x", "y", "x"};
  EXPECT_TRUE(ArrayUtilities::RemoveAll(xyx, [](const std::string& s) { return s == "x"; }));
  EXPECT_THAT(xyx, ElementsAre("y"));
  EXPECT_FALSE(ArrayUtilities::RemoveAll(xyx, [](const std::string& s) { return s == "x"; }));
  xyx = {"X", "y", "x"};
  // A caller-supplied equality that looks at first letters only and ignores case, so searching for
  // "x" removes "X" as well.
  auto sameLetter = [](const std::string& a, const std::string& b) { return std::tolower(a[0]) == std::tolower(b[0]); };
  EXPECT_TRUE(ArrayUtilities::RemoveAll(xyx, std::string("x"), sameLetter));
  EXPECT_THAT(xyx, ElementsAre("y"));
}

// Union adds those elements of the second array that the first one lacked at the start, and does
// not remove repeats within the second: {1, 2} with {2, 3, 3} gives {1, 2, 3, 3}. An absent array
// acts as an empty one, except that two absent arrays stay absent.
TEST(ArrayUtilities, ConcatAndUnion) {
  using Ints = std::optional<std::vector<int>>;
  auto eq = [](int a, int b) { return a == b; };
  struct Case {
    Ints a, b, concat, uni;
  };
  const Case cases[] = {
      {std::vector<int>{1, 2}, std::vector<int>{2, 3, 3}, std::vector<int>{1, 2, 2, 3, 3}, std::vector<int>{1, 2, 3, 3}},
      {std::nullopt, std::vector<int>{2, 2}, std::vector<int>{2, 2}, std::vector<int>{2, 2}},
      {std::vector<int>{1}, std::nullopt, std::vector<int>{1}, std::vector<int>{1}},
      {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    // Both helpers change their first argument, so each gets its own copy of the row's input.
    Ints concat = c.a, uni = c.a;
    ArrayUtilities::Concat(concat, c.b);
    ArrayUtilities::Union(uni, c.b, eq);
    EXPECT_EQ(concat, c.concat);
    EXPECT_EQ(uni, c.uni);
  }
  std::vector<int> self{1, 2};
  // Source and destination are the same vector. Appending while iterating over it would invalidate
  // the iterators or never reach the end, so the original length has to govern the copy.
  ArrayUtilities::Concat(self, self);
  EXPECT_THAT(self, ElementsAre(1, 2, 1, 2));
}

// The key decides the order, while the tag reveals which of several equal keys an element was.
struct Keyed {
  int key;
  char tag;
};

TEST(ArrayUtilities, SortsAreStable) {
  std::vector<int> v{3, 1, 2, 0};
  // The count limits the sort to the first three elements, so the trailing 0 stays last.
  ArrayUtilities::InsertionSort(v, 3, [](int a, int b) { return a - b; });
  EXPECT_THAT(v, ElementsAre(1, 2, 3, 0));
  // A count beyond the size sorts the entire vector, and a comparer object is accepted in place of
  // a lambda.
  ArrayUtilities::InsertionSort(v, 99, Quorbit::FunctionalComparer<int>([](const int& a, const int& b) { return a - b; }));
  EXPECT_THAT(v, ElementsAre(0, 1, 2, 3));
  // A negative count sorts nothing. The descending comparer makes that visible, since any sorting
  // would have disturbed the ascending order.
  ArrayUtilities::InsertionSort(v, -4, [](int a, int b) { return b - a; });
  EXPECT_THAT(v, ElementsAre(0, 1, 2, 3));

  auto byKey = [](const Keyed& a, const Keyed& b) { return a.key < b.key ? -1 : (a.key > b.key ? 1 : 0); };
  auto tags = [](const std::vector<Keyed>& ks) {
    std::string s;
    for (const auto& k : ks) s += k.tag;
    return s;
  };
  std::vector<Keyed> ks{{2, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}, {0, 'e'}, {2, 'f'}};
  std::vector<Keyed> sorted = ks;
  ArrayUtilities::StableSort(sorted, byKey);
  // Key 0 gives e, key 1 gives b then d, and key 2 gives a, c, f. Within each key the tags keep
  // their input order, which is what stable means.
  EXPECT_EQ(tags(sorted), "ebdacf");
  sorted = ks;
  ArrayUtilities::InsertionSort(sorted, 6, Quorbit::FunctorComparer<Keyed>(byKey));
  EXPECT_EQ(tags(sorted), "ebdacf");
}

TEST(ArrayUtils, ReverseAndBringToFront) {
  Strings v{"a", "b", "c", "d", "e"};
  // Both numbers are positions, and the second is inclusive: 1 to 3 reverses b, c, d. Equal
  // positions or a start after the end change nothing, as the next two calls show, while an end of
  // 5 is past the last element and throws.
  ArrayUtils::Reverse(v, 1, 3);
  EXPECT_THAT(v, ElementsAre("a", "d", "c", "b", "e"));
  ArrayUtils::Reverse(v, 3, 3);
  ArrayUtils::Reverse(v, 4, 1);
  EXPECT_THAT(v, ElementsAre("a", "d", "c", "b", "e"));
  EXPECT_THROW(ArrayUtils::Reverse(v, 2, 5), ArgumentOutOfRangeException);

  struct Case {
    int index;
    Strings expected;
  };
  // The array is rotated so that the given index comes first, and the elements before it move to
  // the back in order. An index equal to the size is accepted and changes nothing.
  for (const Case& c : {Case{2, {"c", "d", "e", "a", "b"}}, Case{0, {"a", "b", "c", "d", "e"}},
                        Case{5, {"a", "b", "c", "d", "e"}}, Case{4, {"e", "a", "b", "c", "d"}}}) {
    Strings w{"a", "b", "c", "d", "e"};
    ArrayUtils::BringToFront(w, c.index);
    EXPECT_EQ(w, c.expected) << c.index;
  }
  Strings w{"a"};
  EXPECT_THROW(ArrayUtils::BringToFront(w, 2), ArgumentOutOfRangeException);
  EXPECT_THROW(ArrayUtils::BringToFront(w, -1), ArgumentOutOfRangeException);
}

// Add does not look for an existing key, so the key 1 is stored twice. Lookups and Remove act on
// the first match, which is why removing it brings "b" into view.
TEST(SerializableDictionary, DuplicateKeysAndRemoval) {
  Quorbit::SerializableDictionary<int, std::string> d;
  d.Add(1, "a");
  d.Add(1, "b");
  EXPECT_EQ(d[1], "a");
  EXPECT_EQ(d.FindIndex(1), 0);
  EXPECT_TRUE(d.Remove(1));
  EXPECT_EQ(d[1], "b");
  EXPECT_TRUE(d.Remove(1));
  EXPECT_FALSE(d.Remove(1));
  EXPECT_THROW(d.Get(1), std::out_of_range);
  // Starts with other content to show that a failed lookup resets the output instead of leaving it
  // alone.
  std::string out = "x";
  EXPECT_FALSE(d.TryGetValue(1, out));
  EXPECT_EQ(out, "");

  d.Set(2, "two");
  d.Set(3, "three");
  // Set replaces the value in place when the key exists, so 2 stays ahead of 3 in the iteration
  // order.
  d.Set(2, "deux");
  EXPECT_TRUE(d.ContainsKey(2));
  EXPECT_FALSE(d.ContainsKey(4));
  EXPECT_TRUE(d.TryGetValue(2, out));
  EXPECT_EQ(out, "deux");
  EXPECT_THAT(d.Keys(), ElementsAre(2, 3));
  std::vector<std::pair<int, std::string>> pairs;
  for (const auto& p : d) pairs.push_back(p);
  EXPECT_THAT(pairs, ElementsAre(std::pair(2, std::string("deux")), std::pair(3, std::string("three"))));
  d.Clear();
  EXPECT_EQ(d.Count(), 0u);
}

TEST(SerializableDictionary, JsonFormIsTwoParallelLists) {
  Quorbit::SerializableDictionary<int, int> d;
  d.Add(5, 50);
  d.Add(6, 60);
  nlohmann::json j = d;
  EXPECT_EQ(j.dump(), R"({"keys":[5,6],"values":[50,60]})");
  auto back = j.get<Quorbit::SerializableDictionary<int, int>>();
  EXPECT_EQ(back[6], 60);
  // Missing lists are read as empty ones, in contrast to lists of unequal length, which are
  // refused.
  EXPECT_EQ(nlohmann::json::parse("{}").get<decltype(d)>().Count(), 0u);
  // A broken asset is rejected rather than read with keys that have no value.
  EXPECT_THROW((nlohmann::json::parse(R"({"keys":[1,2],"values":[10]})").get<decltype(d)>()), nlohmann::json::exception);
  EXPECT_THROW((nlohmann::json::parse("[1]").get<decltype(d)>()), nlohmann::json::exception);

  // Lists edited out of step by hand still never read past the values.
  d.Keys().push_back(7);
  int v = -1;
  // The key 7 is at index 2 but there are only two values, so it counts as absent for both
  // lookups.
  EXPECT_FALSE(d.TryGetValue(7, v));
  EXPECT_THROW(d.Get(7), std::out_of_range);
  // Set supplies the missing value, after which the key reads normally.
  d.Set(7, 70);
  EXPECT_EQ(d[7], 70);
}

// The enumerators are bit numbers, not masks. Big lies above 63 to show the wrap: 70 modulo 64 is
// bit 6.
enum class Colour { Blue = 14, Red = 15, Big = 70 };

// The name lookup handed to ToLongMask. An empty result means the name is unknown, and matching is
// case-sensitive.
std::optional<Colour> ParseColour(std::string_view name) {
  if (name == "Red") return Colour::Red;
  if (name == "Blue") return Colour::Blue;
  if (name == "Big") return Colour::Big;
  return std::nullopt;
}

// Each piece becomes one bit and the bits are joined with OR, so repeats are harmless: Blue is 1
// << 14 = 16384, Red is 1 << 15 = 32768, together 49152. A piece may also be a number, as "3"
// gives 8, and -1 wraps to bit 63.
TEST(EnumAsCommaDelimitedString, ToLongMask) {
  using Quorbit::EnumAsCommaDelimitedString;
  struct Case {
    const char* flags;
    std::int64_t mask;
  };
  const Case cases[] = {
      {"Red,,Blue", 49152},
      {"", 0},
      {" Red , Blue ", 49152},
      {"Red,Red", 1 << 15},
      {"3", 8},
      {"+1,-1", static_cast<std::int64_t>(0x8000000000000002ull)},  // bit numbers modulo 64
      {"Big", 1 << 6},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EnumAsCommaDelimitedString::ToLongMask<Colour>(c.flags, ParseColour), c.mask) << c.flags;
  }
  // An empty piece between commas is skipped, yet one holding only a space is an error, as are
  // unknown names and digits followed by letters.
  for (const char* bad : {"Green", "Red, ,Blue", "12x"})
    EXPECT_THROW(EnumAsCommaDelimitedString::ToLongMask<Colour>(bad, ParseColour), ArgumentException) << bad;
  // A number too large to read has its own exception type, apart from the one for malformed
  // pieces.
  EXPECT_THROW(EnumAsCommaDelimitedString::ToLongMask<Colour>("99999999999", ParseColour), Quorbit::OverflowException);

  auto record = EnumAsCommaDelimitedString::For<Colour>(true);
  EXPECT_EQ(record.enumType, std::type_index(typeid(Colour)));
  EXPECT_TRUE(record.representEverythingAsEmptyString);
}

}  // namespace
