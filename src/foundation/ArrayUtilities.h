#pragma once
// Array editing through a reference to the array variable, a stable insertion sort over a
// prefix and a stable sort. An array that may be absent is a std::optional<std::vector<T>>;
// the plain std::vector overloads are for arrays that always exist.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "src/foundation/Exceptions.h"

namespace Quorbit {

namespace detail {
// A comparer is either an object with Compare(a, b) or a callable (a, b) -> int.
template <class Comparer, class A, class B>
int CompareWith(const Comparer& comparer, const A& a, const B& b) {
  if constexpr (requires { comparer.Compare(a, b); }) {
    return static_cast<int>(comparer.Compare(a, b));
  } else {
    return static_cast<int>(comparer(a, b));
  }
}
}  // namespace detail

class ArrayUtilities {
 public:
  // Orders (index before sorting, value) pairs by the comparison, then by the index, so a
  // sort that uses it keeps equal items in their first order.
  template <class T>
  struct StabilizingComparer {
    std::function<int(const T&, const T&)> comparison;
    int Compare(const std::pair<int, T>& x, const std::pair<int, T>& y) const {
      int r = comparison(x.second, y.second);
      if (r != 0) return r;
      return x.first < y.first ? -1 : (x.first > y.first ? 1 : 0);
    }
  };

  // Inserts element at index; items from index on move up one place.
  template <class T, class U>
  static void Insert(std::vector<T>& array, int index, U&& element) {
    if (index < 0 || static_cast<std::size_t>(index) > array.size())
      throw ArgumentOutOfRangeException("index", "Given insertion index was out of range");
    array.insert(array.begin() + index, std::forward<U>(element));
  }
  // An absent array becomes a one-element array whatever the index.
  template <class T, class U>
  static void Insert(std::optional<std::vector<T>>& array, int index, U&& element) {
    if (!array) {
      array.emplace();
      array->push_back(std::forward<U>(element));
      return;
    }
    Insert(*array, index, std::forward<U>(element));
  }
  // Appends.
  template <class T, class U>
  static void Insert(std::vector<T>& array, U&& element) {
    array.push_back(std::forward<U>(element));
  }
  template <class T, class U>
  static void Insert(std::optional<std::vector<T>>& array, U&& element) {
    if (!array) array.emplace();
    array->push_back(std::forward<U>(element));
  }

  // False when the index is outside the array; otherwise removes that item.
  template <class T>
  static bool RemoveAt(std::vector<T>& array, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= array.size()) return false;
    array.erase(array.begin() + index);
    return true;
  }
  template <class T>
  static bool RemoveAt(std::optional<std::vector<T>>& array, int index) {
    return array ? RemoveAt(*array, index) : false;
  }

  // Removes the first item equal to element.
  template <class T, class U>
  static bool Remove(std::vector<T>& array, const U& element) {
    auto it = std::find(array.begin(), array.end(), element);
    if (it == array.end()) return false;
    array.erase(it);
    return true;
  }
  template <class T, class U>
  static bool Remove(std::optional<std::vector<T>>& array, const U& element) {
    return array ? Remove(*array, element) : false;
  }

  // Removes every item that matches, searching again from the start after each removal.
  template <class T, class Match>
  static bool RemoveAll(std::vector<T>& array, Match&& match) {
    bool removed = false;
    for (;;) {
      auto it = std::find_if(array.begin(), array.end(), [&](const T& item) { return static_cast<bool>(match(item)); });
      if (it == array.end()) return removed;
      array.erase(it);
      removed = true;
    }
  }
  template <class T, class Match>
  static bool RemoveAll(std::optional<std::vector<T>>& array, Match&& match) {
    return array ? RemoveAll(*array, std::forward<Match>(match)) : false;
  }
  // Removes every item for which comparer(item, element) holds.
  template <class T, class U, class Comparer>
  static bool RemoveAll(std::vector<T>& array, const U& element, Comparer&& comparer) {
    return RemoveAll(array, [&](const T& item) { return static_cast<bool>(comparer(item, element)); });
  }
  template <class T, class U, class Comparer>
  static bool RemoveAll(std::optional<std::vector<T>>& array, const U& element, Comparer&& comparer) {
    return array ? RemoveAll(*array, element, std::forward<Comparer>(comparer)) : false;
  }

  // Appends array2's items.
  template <class T>
  static void Concat(std::vector<T>& array1, const std::vector<T>& array2) {
    if (&array1 == &array2) {
      std::vector<T> copy(array2);
      array1.insert(array1.end(), copy.begin(), copy.end());
      return;
    }
    array1.insert(array1.end(), array2.begin(), array2.end());
  }
  template <class T>
  static void Concat(std::optional<std::vector<T>>& array1, const std::optional<std::vector<T>>& array2) {
    if (!array2) return;
    if (!array1) {
      array1 = *array2;
      return;
    }
    Concat(*array1, *array2);
  }

  // Appends each item e of array2 unless comparer(a, e) holds for an item a that array1 held
  // before the call (items appended here are not compared against).
  template <class T, class Comparer>
  static void Union(std::vector<T>& array1, const std::vector<T>& array2, Comparer&& comparer) {
    const std::vector<T> source(array2);  // array2 may be array1 itself
    const std::size_t before = array1.size();
    for (const T& e : source) {
      bool found = false;
      for (std::size_t i = 0; i < before && !found; ++i) found = static_cast<bool>(comparer(array1[i], e));
      if (!found) array1.push_back(e);
    }
  }
  template <class T, class Comparer>
  static void Union(std::optional<std::vector<T>>& array1, const std::optional<std::vector<T>>& array2,
                    Comparer&& comparer) {
    if (!array2) return;
    if (!array1) {
      array1 = *array2;
      return;
    }
    Union(*array1, *array2, std::forward<Comparer>(comparer));
  }

  // Stable insertion sort of the first min(size, count) items; the rest are not touched.
  // Allocates nothing, and is quick on the short, nearly sorted buffers of the grid.
  template <class Container, class Comparer>
  static void InsertionSort(Container& values, int count, const Comparer& comparer) {
    const std::size_t size = values.size();
    const std::size_t n = count < 0 ? 0 : std::min(size, static_cast<std::size_t>(count));
    for (std::size_t i = 1; i < n; ++i) {
      auto item = std::move(values[i]);
      std::size_t j = i;
      while (j > 0 && detail::CompareWith(comparer, item, values[j - 1]) < 0) {
        values[j] = std::move(values[j - 1]);
        --j;
      }
      values[j] = std::move(item);
    }
  }

  // Sorts the whole array by the comparison, keeping equal items in their order.
  template <class T, class Comparison>
  static void StableSort(std::vector<T>& values, Comparison&& comparison) {
    if (values.size() < 2) return;
    StabilizingComparer<T> stabilizer{std::function<int(const T&, const T&)>(
        [&comparison](const T& a, const T& b) { return static_cast<int>(comparison(a, b)); })};
    std::vector<std::pair<int, T>> keyed;
    keyed.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) keyed.emplace_back(static_cast<int>(i), std::move(values[i]));
    // A merge sort: safe even if the caller's comparison is not a consistent ordering.
    std::stable_sort(keyed.begin(), keyed.end(), [&stabilizer](const auto& x, const auto& y) {
      return stabilizer.Compare(x, y) < 0;
    });
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = std::move(keyed[i].second);
  }
};

}  // namespace Quorbit
