#pragma once
// Sequence helpers: seeded shuffles and picks, pairing, null filtering. The random
// operations take any generator with Next(minValue, maxValue) returning a number in
// [minValue, maxValue): the level's Random, the platform generator or an IRandomAdapter. The
// order and number of draws is part of each contract, because seeded callers replay them.
//
// The lazy sequences keep an lvalue source by reference (read when enumeration starts) and
// take ownership of an rvalue source, so a temporary never dangles in a range-for.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

namespace Quorbit {

namespace detail {
template <class S>
using SourceValue = std::remove_cvref_t<std::ranges::range_reference_t<std::remove_reference_t<S>>>;
}  // namespace detail

// Shuffle(source, random): for i from 0 to n - 1, draw j = Next(i, n), yield buffer[j], then
// copy buffer[i] to j. One draw per item yielded; each enumeration copies the source again.
template <class Source, class TRandom>
class ShuffleSequence {
 public:
  using value_type = detail::SourceValue<Source>;
  struct Sentinel {};

  class Iterator {
   public:
    using value_type = ShuffleSequence::value_type;
    using difference_type = std::ptrdiff_t;
    Iterator() = default;
    Iterator(std::vector<value_type> buffer, TRandom* random) : buffer_(std::move(buffer)), random_(random) {
      Draw();
    }
    const value_type& operator*() const { return buffer_[j_]; }
    Iterator& operator++() {
      buffer_[j_] = buffer_[i_];
      ++i_;
      Draw();
      return *this;
    }
    void operator++(int) { ++*this; }
    bool operator==(Sentinel) const { return i_ >= buffer_.size(); }
    // Items not yet yielded.
    std::size_t Remaining() const { return buffer_.size() - i_; }

   private:
    void Draw() {
      if (i_ < buffer_.size())
        j_ = static_cast<std::size_t>(
            random_->Next(static_cast<std::int32_t>(i_), static_cast<std::int32_t>(buffer_.size())));
    }
    std::vector<value_type> buffer_;
    TRandom* random_ = nullptr;
    std::size_t i_ = 0;
    std::size_t j_ = 0;
  };

  ShuffleSequence(Source&& source, TRandom& random) : source_(std::forward<Source>(source)), random_(&random) {}

  Iterator begin() const {
    std::vector<value_type> buffer;
    for (auto&& item : source_) buffer.push_back(item);
    return Iterator(std::move(buffer), random_);
  }
  Sentinel end() const { return {}; }

 private:
  Source source_;
  TRandom* random_;
};

// At most count items of a shuffle; stops without drawing for an item it will not yield.
template <class Source, class TRandom>
class TakeRandomSequence {
 public:
  using Shuffled = ShuffleSequence<Source, TRandom>;
  using value_type = typename Shuffled::value_type;
  struct Sentinel {};

  class Iterator {
   public:
    using value_type = TakeRandomSequence::value_type;
    using difference_type = std::ptrdiff_t;
    Iterator() = default;
    Iterator(typename Shuffled::Iterator it, int remaining) : it_(std::move(it)), remaining_(remaining) {}
    const value_type& operator*() const { return *it_; }
    Iterator& operator++() {
      if (--remaining_ > 0) ++it_;
      return *this;
    }
    void operator++(int) { ++*this; }
    bool operator==(Sentinel) const { return remaining_ <= 0 || it_ == typename Shuffled::Sentinel{}; }

   private:
    typename Shuffled::Iterator it_;
    int remaining_ = 0;
  };

  TakeRandomSequence(Source&& source, TRandom& random, int count)
      : shuffled_(std::forward<Source>(source), random), count_(count) {}

  Iterator begin() const {
    if (count_ <= 0) return Iterator();  // no enumeration of the shuffle at all: no draws
    return Iterator(shuffled_.begin(), count_);
  }
  Sentinel end() const { return {}; }

 private:
  Shuffled shuffled_;
  int count_;
};

// Pairs up two sequences until both run out; the missing side is the type's default.
template <class First, class Second>
class ZipSequence {
 public:
  using Key = detail::SourceValue<First>;
  using Value = detail::SourceValue<Second>;
  using value_type = std::pair<Key, Value>;
  struct Sentinel {};

  class Iterator {
   public:
    using value_type = ZipSequence::value_type;
    using difference_type = std::ptrdiff_t;
    using FirstIt = decltype(std::ranges::begin(std::declval<const std::remove_reference_t<First>&>()));
    using FirstEnd = decltype(std::ranges::end(std::declval<const std::remove_reference_t<First>&>()));
    using SecondIt = decltype(std::ranges::begin(std::declval<const std::remove_reference_t<Second>&>()));
    using SecondEnd = decltype(std::ranges::end(std::declval<const std::remove_reference_t<Second>&>()));

    Iterator() = default;
    Iterator(FirstIt f, FirstEnd fe, SecondIt s, SecondEnd se)
        : f_(std::move(f)), fe_(std::move(fe)), s_(std::move(s)), se_(std::move(se)) {
      Load();
    }
    const value_type& operator*() const { return *current_; }
    const value_type* operator->() const { return &*current_; }
    Iterator& operator++() {
      if (f_ != fe_) ++f_;
      if (s_ != se_) ++s_;
      Load();
      return *this;
    }
    void operator++(int) { ++*this; }
    bool operator==(Sentinel) const { return !current_.has_value(); }

   private:
    void Load() {
      const bool hasFirst = f_ != fe_;
      const bool hasSecond = s_ != se_;
      if (!hasFirst && !hasSecond) {
        current_.reset();
        return;
      }
      current_.emplace(hasFirst ? Key(*f_) : Key{}, hasSecond ? Value(*s_) : Value{});
    }
    FirstIt f_{};
    FirstEnd fe_{};
    SecondIt s_{};
    SecondEnd se_{};
    std::optional<value_type> current_;
  };

  ZipSequence(First&& first, Second&& second)
      : first_(std::forward<First>(first)), second_(std::forward<Second>(second)) {}

  Iterator begin() const {
    return Iterator(std::ranges::begin(std::as_const(first_)), std::ranges::end(std::as_const(first_)),
                    std::ranges::begin(std::as_const(second_)), std::ranges::end(std::as_const(second_)));
  }
  Sentinel end() const { return {}; }

 private:
  First first_;
  Second second_;
};

class LinqExtensions {
 public:
  // The source's items in random order, lazily.
  template <class Source, class TRandom>
  static ShuffleSequence<Source, TRandom> Shuffle(Source&& source, TRandom& random) {
    return ShuffleSequence<Source, TRandom>(std::forward<Source>(source), random);
  }

  // Permutes the list in place: for i from 0 to n - 1, swap i with Next(i, n). n draws.
  template <class List, class TRandom>
  static void ShuffleInPlace(List& source, TRandom& random) {
    const std::size_t n = source.size();
    for (std::size_t i = 0; i < n; ++i) {
      const auto j = static_cast<std::size_t>(random.Next(static_cast<std::int32_t>(i), static_cast<std::int32_t>(n)));
      using std::swap;
      swap(source[i], source[j]);
    }
  }

  // The first count items of Shuffle(source, random); empty when count is 0 or less.
  template <class Source, class TRandom>
  static TakeRandomSequence<Source, TRandom> TakeRandom(Source&& source, TRandom& random, int count) {
    return TakeRandomSequence<Source, TRandom>(std::forward<Source>(source), random, count);
  }

  template <class First, class Second>
  static ZipSequence<First, Second> Zip(First&& first, Second&& second) {
    return ZipSequence<First, Second>(std::forward<First>(first), std::forward<Second>(second));
  }

  // The items that are not null, in order.
  template <class Sequence>
  static std::vector<detail::SourceValue<Sequence>> WhereNotNull(const Sequence& sequence) {
    std::vector<detail::SourceValue<Sequence>> out;
    for (const auto& item : sequence)
      if (NotNull(item)) out.push_back(item);
    return out;
  }

  template <class P>
  static bool NotNull(const P& test) {
    return test != nullptr;
  }

  template <class Collection, class Item, class Predicate>
  static void AddIf(Collection& collection, Item&& item, Predicate&& _predicate) {
    if (!_predicate(item)) return;
    if constexpr (requires { collection.push_back(std::forward<Item>(item)); }) {
      collection.push_back(std::forward<Item>(item));
    } else {
      collection.insert(std::forward<Item>(item));
    }
  }

  // False when b is absent; otherwise whether every item of a equals some item of b.
  template <class A, class B>
  static bool IsSubsetOf(const A& a, const B* b) {
    if (b == nullptr) return false;
    for (const auto& item : a)
      if (std::find(std::ranges::begin(*b), std::ranges::end(*b), item) == std::ranges::end(*b)) return false;
    return true;
  }
  template <class A, class B>
    requires(!std::is_pointer_v<B>)
  static bool IsSubsetOf(const A& a, const B& b) {
    return IsSubsetOf(a, &b);
  }
};

}  // namespace Quorbit
