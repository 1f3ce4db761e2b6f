#pragma once
// A fixed-size ring buffer that overwrites its oldest item when full.
#include <cstdint>
#include <vector>

#include "src/foundation/Exceptions.h"

namespace Quorbit {

template <class T>
class CyclicArray {
 public:
  // A ring of no slots could hold nothing and would divide by zero on the first add.
  explicit CyclicArray(std::int32_t size_)
      : items(CheckedSize(size_)), size(size_), oldest(0), newest(size_ - 1), count(0) {}

  void AddItem(const T& item) {
    newest = (newest + 1) % size;
    items[static_cast<std::size_t>(newest)] = item;
    if (count < size) {
      ++count;
    } else {
      oldest = (oldest + 1) % size;
    }
  }

  // The newest item.
  const T& first() const { return items[static_cast<std::size_t>(newest)]; }
  // The oldest item.
  const T& last() const { return items[static_cast<std::size_t>(oldest)]; }
  std::int32_t Length() const { return count; }

  // When full, the storage itself in storage order. Until the buffer first wraps the held
  // items sit at slots 0..count-1 oldest first, so a buffer that is not full returns those.
  std::vector<T> range() const {
    if (count == size) return items;
    return std::vector<T>(items.begin(), items.begin() + count);
  }

  // Forgets the items without erasing them.
  void Clear() {
    oldest = 0;
    newest = size - 1;
    count = 0;
  }

  std::vector<T> items;
  std::int32_t size;
  std::int32_t oldest;
  std::int32_t newest;
  std::int32_t count;

 private:
  static std::size_t CheckedSize(std::int32_t s) {
    if (s < 1) throw ArgumentOutOfRangeException("size", "A cyclic array needs at least one slot.");
    return static_cast<std::size_t>(s);
  }
};

}  // namespace Quorbit
