/*
 * Checks the sequence helpers: shuffling, random picks, zipping, null filtering, conditional adds
 * and subset tests. The random ones run against a scripted generator that logs the range of each
 * draw, so the tests fix the number and order of draws as well as the result. Collect turns a lazy
 * sequence into a vector, and it is that enumeration, not the call that builds the sequence, which
 * causes the draws.
 */
#include "src/foundation/LinqExtensions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "src/foundation/IRandomAdapter.h"
#include "src/foundation/Random.h"

namespace {

using ::testing::ElementsAre;
using ::testing::Pair;
using Quorbit::LinqExtensions;

// Answers each draw by a policy and records the (min, max) it was asked for.
class ScriptedRandom : public Quorbit::IRandomAdapter {
 public:
  explicit ScriptedRandom(std::function<int(int, int)> policy) : policy_(std::move(policy)) {}
  std::int32_t Next(std::int32_t minValue, std::int32_t maxValue) override {
    // Logged before the policy runs, so draws holds the requests in call order.
    draws.emplace_back(minValue, maxValue);
    return policy_(minValue, maxValue);
  }
  std::vector<std::pair<int, int>> draws;

 private:
  std::function<int(int, int)> policy_;
};

ScriptedRandom Lowest() {
  return ScriptedRandom([](int lo, int) { return lo; });
}
// The upper bound is exclusive, so the highest legal answer is hi - 1.
ScriptedRandom Highest() {
  return ScriptedRandom([](int, int hi) { return hi - 1; });
}

// Enumerates the sequence once and copies its items into a vector. The begin() inside decltype is
// not evaluated, so the loop alone starts an enumeration.
template <class Seq>
auto Collect(Seq&& seq) {
  std::vector<std::remove_cvref_t<decltype(*seq.begin())>> out;
  for (auto&& x : seq) out.push_back(x);
  return out;
}

TEST(LinqShuffle, DrawOrderAndResultFollowTheGenerator) {
  const std::vector<std::string> abc{"a", "b", "c"};
  {
    auto r = Lowest();
    EXPECT_THAT(Collect(LinqExtensions::Shuffle(abc, r)), ElementsAre("a", "b", "c"));
    // Step i draws from [i, 3), so an item already given out cannot be picked again. The last step
    // still draws, although one choice is left.
    EXPECT_THAT(r.draws, ElementsAre(Pair(0, 3), Pair(1, 3), Pair(2, 3)));
  }
  {
    auto r = Highest();
    // The buffer goes a, b, a then a, b, b.
    EXPECT_THAT(Collect(LinqExtensions::Shuffle(abc, r)), ElementsAre("c", "a", "b"));
  }
  {
    auto r = Lowest();
    std::vector<std::string> v = abc;
    LinqExtensions::ShuffleInPlace(v, r);
    EXPECT_THAT(v, ElementsAre("a", "b", "c"));
    EXPECT_THAT(r.draws, ElementsAre(Pair(0, 3), Pair(1, 3), Pair(2, 3)));
  }
  {
    auto r = Highest();
    std::vector<std::string> v = abc;
    // With the last slot drawn each time, swapping gives c, b, a and then c, a, b, the same order
    // as the lazy form.
    LinqExtensions::ShuffleInPlace(v, r);
    EXPECT_THAT(v, ElementsAre("c", "a", "b"));
  }
}

TEST(LinqShuffle, EmptyAndSingleSources) {
  auto r = Lowest();
  EXPECT_TRUE(Collect(LinqExtensions::Shuffle(std::vector<int>{}, r)).empty());
  EXPECT_TRUE(r.draws.empty());
  EXPECT_THAT(Collect(LinqExtensions::Shuffle(std::vector<int>{7}, r)), ElementsAre(7));
  // One item still costs one draw, over [0, 1), while an empty source costs none.
  EXPECT_THAT(r.draws, ElementsAre(Pair(0, 1)));
}

TEST(LinqShuffle, IsLazyAndRereadsTheSourceOnEachEnumeration) {
  std::vector<int> source{1, 2, 3};
  auto r = Lowest();
  auto seq = LinqExtensions::Shuffle(source, r);
  EXPECT_TRUE(r.draws.empty());
  // Added after the sequence was built but before it is read, so the new item must appear. The
  // sequence therefore refers to source, which has to outlive it.
  source.push_back(4);
  EXPECT_THAT(Collect(seq), ElementsAre(1, 2, 3, 4));
  EXPECT_EQ(r.draws.size(), 4u);
  // Stopping early stops the draws.
  for (int x : seq) {
    if (x == 2) break;
  }
  // Four draws from the full pass, plus two for the items 1 and 2 reached before the break.
  EXPECT_EQ(r.draws.size(), 6u);
}

TEST(LinqShuffle, LazyAndInPlaceGiveTheSamePermutationForTheSameSeed) {
  std::vector<int> values;
  for (int i = 0; i < 50; ++i) values.push_back(i);
  Quorbit::Random lazyRng(1234);
  Quorbit::Random inPlaceRng(1234);
  auto shuffled = Collect(LinqExtensions::Shuffle(values, lazyRng));
  std::vector<int> inPlace = values;
  LinqExtensions::ShuffleInPlace(inPlace, inPlaceRng);
  EXPECT_EQ(shuffled, inPlace);
  // 50 distinct values out of 50 means that no item was lost or repeated.
  EXPECT_EQ(std::set<int>(shuffled.begin(), shuffled.end()).size(), 50u);
  EXPECT_NE(shuffled, values);
  EXPECT_EQ(lazyRng.Next(), inPlaceRng.Next());  // the same number of draws
}

TEST(LinqTakeRandom, DrawsOnlyForItemsItYields) {
  const std::vector<int> five{1, 2, 3, 4, 5};
  struct Case {
    int count;
    std::size_t items, draws;
  };
  // A count above the source size is cut to 5, and zero or a negative count gives nothing and
  // draws nothing.
  for (const Case& c : {Case{2, 2, 2}, Case{9, 5, 5}, Case{0, 0, 0}, Case{-1, 0, 0}, Case{5, 5, 5}}) {
    SCOPED_TRACE(c.count);
    auto r = Lowest();
    EXPECT_EQ(Collect(LinqExtensions::TakeRandom(five, r, c.count)).size(), c.items);
    EXPECT_EQ(r.draws.size(), c.draws);
  }
  auto r = Highest();
  // The first draw takes slot 4, the value 5, and the leading 1 fills the gap; the second draw
  // takes slot 4 again and gives 1.
  EXPECT_THAT(Collect(LinqExtensions::TakeRandom(five, r, 2)), ElementsAre(5, 1));
}

// The longer source sets the length. The side that has run out gives its type's default value: a
// null pointer, or an empty string.
TEST(LinqZip, RunsUntilBothEndWithDefaultsForTheMissingSide) {
  int x = 1, y = 2;
  std::vector<int> nums{1, 2, 3};
  std::vector<int*> one{&x};
  EXPECT_THAT(Collect(LinqExtensions::Zip(nums, one)),
              ElementsAre(Pair(1, &x), Pair(2, nullptr), Pair(3, nullptr)));
  std::vector<int*> none;
  std::vector<int*> two{&x, &y};
  EXPECT_THAT(Collect(LinqExtensions::Zip(none, two)), ElementsAre(Pair(nullptr, &x), Pair(nullptr, &y)));
  EXPECT_TRUE(Collect(LinqExtensions::Zip(std::vector<int>{}, std::vector<int>{})).empty());
  // A temporary source is owned by the sequence.
  EXPECT_THAT(Collect(LinqExtensions::Zip(std::vector<int>{4, 5}, std::vector<std::string>{"p"})),
              ElementsAre(Pair(4, "p"), Pair(5, "")));
}

TEST(LinqMisc, NullFilteringConditionalAddAndSubsets) {
  int a = 1, b = 2;
  std::vector<int*> items{&a, nullptr, &b, nullptr};
  EXPECT_THAT(LinqExtensions::WhereNotNull(items), ElementsAre(&a, &b));
  EXPECT_TRUE(LinqExtensions::NotNull(&a));
  EXPECT_FALSE(LinqExtensions::NotNull(static_cast<int*>(nullptr)));
  auto shared = std::make_shared<int>(3);
  EXPECT_TRUE(LinqExtensions::NotNull(shared));

  std::vector<int> evens;
  for (int i = 0; i < 5; ++i) LinqExtensions::AddIf(evens, i, [](int v) { return v % 2 == 0; });
  EXPECT_THAT(evens, ElementsAre(0, 2, 4));
  std::set<int> odd;
  LinqExtensions::AddIf(odd, 3, [](int v) { return v % 2 == 1; });
  EXPECT_EQ(odd.count(3), 1u);

  const std::vector<int> sub{1, 2, 2}, super{3, 2, 1}, other{1, 4};
  // Order and repeats do not count: the two 2s in sub are both met by the single 2 in super.
  EXPECT_TRUE(LinqExtensions::IsSubsetOf(sub, super));
  EXPECT_TRUE(LinqExtensions::IsSubsetOf(std::vector<int>{}, super));
  EXPECT_FALSE(LinqExtensions::IsSubsetOf(other, super));
  // A null superset gives false rather than an error.
  EXPECT_FALSE(LinqExtensions::IsSubsetOf(sub, static_cast<const std::vector<int>*>(nullptr)));
  EXPECT_TRUE(LinqExtensions::IsSubsetOf(sub, &super));
}

}  // namespace
