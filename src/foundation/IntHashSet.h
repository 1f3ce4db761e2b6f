#pragma once
// A set of 32-bit ints for hot loops: open addressing with linear probing, cleared in O(1)
// by bumping a generation stamp. Capacity only grows, so once warmed up it never allocates.
#include <cstdint>
#include <vector>

namespace Quorbit {

class IntHashSet {
 public:
  IntHashSet() = default;

  // Adds the value; false when it was already present. Inline: the grid's queries add every
  // item they pass.
  bool Add(std::int32_t value) {
    // Keep the load at or below one half so probes stay short and an empty slot always exists.
    if (static_cast<std::size_t>(count_ + 1) * 2 > keys_.size()) Grow(keys_.size() * 2 > 16 ? keys_.size() * 2 : 16);
    for (std::uint32_t i = SlotOf(value);; i = (i + 1) & mask_) {
      if (stamps_[i] != stamp_) {
        stamps_[i] = stamp_;
        keys_[i] = value;
        ++count_;
        return true;
      }
      if (keys_[i] == value) return false;
    }
  }
  bool Contains(std::int32_t value) const;
  // Forgets every value and keeps the capacity.
  void Clear();
  // Makes room for at least n values without growing again.
  void Reserve(int n);

  int Count() const { return count_; }
  int Capacity() const { return static_cast<int>(keys_.size()); }

 private:
  std::uint32_t SlotOf(std::int32_t value) const {
    // Fibonacci hashing spreads the sequential ids the game hands out.
    std::uint32_t h = static_cast<std::uint32_t>(value) * 0x9E3779B9u;
    h ^= h >> 16;
    return h & mask_;
  }
  void Grow(std::size_t newSlots);

  std::vector<std::int32_t> keys_;
  std::vector<std::uint32_t> stamps_;  // a slot is in use when its stamp equals stamp_
  std::uint32_t stamp_ = 1;
  std::uint32_t mask_ = 0;
  int count_ = 0;
};

}  // namespace Quorbit
