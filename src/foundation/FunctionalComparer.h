#pragma once
// Adapters from a comparison function to a comparer object (anything that sorts with a
// Compare(x, y) member, such as ArrayUtilities::InsertionSort). Both call the function with
// (x, y) unchanged.
#include <functional>
#include <utility>

namespace Quorbit {

template <class T>
class FunctionalComparer {
 public:
  explicit FunctionalComparer(std::function<int(const T&, const T&)> c) : comparer(std::move(c)) {}
  int Compare(const T& x, const T& y) const { return comparer(x, y); }
  // As a strict ordering for the standard algorithms.
  bool operator()(const T& x, const T& y) const { return comparer(x, y) < 0; }

  std::function<int(const T&, const T&)> comparer;
};

template <class T>
class FunctorComparer {
 public:
  explicit FunctorComparer(std::function<int(const T&, const T&)> c) : comparison(std::move(c)) {}
  int Compare(const T& x, const T& y) const { return comparison(x, y); }
  bool operator()(const T& x, const T& y) const { return comparison(x, y) < 0; }

  std::function<int(const T&, const T&)> comparison;
};

}  // namespace Quorbit
