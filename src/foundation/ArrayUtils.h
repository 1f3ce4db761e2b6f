#pragma once
// In-place list editing: reversing a range and rotating an item to the front (the shot
// queue moves to the next vireze this way).
#include <algorithm>
#include <cstddef>
#include <utility>

#include "src/foundation/Exceptions.h"

namespace Quorbit {

class ArrayUtils {
 public:
  // Reverses the items at start..end inclusive; nothing when start is not below end.
  template <class List>
  static void Reverse(List& list, int start, int end) {
    if (start >= end) return;
    if (start < 0) throw ArgumentOutOfRangeException("start");
    if (static_cast<std::size_t>(end) >= list.size()) throw ArgumentOutOfRangeException("end");
    using std::swap;
    for (int i = start, j = end; i < j; ++i, --j)
      swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
  }

  // Rotates left by index: the item at index becomes first and the ones before it move to
  // the end in their order. index 0 and index == size leave the list as it was.
  template <class List>
  static void BringToFront(List& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) > list.size()) throw ArgumentOutOfRangeException("index");
    std::rotate(list.begin(), list.begin() + index, list.end());
  }
};

}  // namespace Quorbit
