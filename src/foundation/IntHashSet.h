#pragma once
// A set of 32-bit ints for hot loops: open addressing with linear probing, cleared in O(1)
// by bumping a generation stamp. Capacity only grows, so once warmed up it never allocates.
#include <cstdint>
#include <vector>

namespace Quorbit {

class IntHashSet {
 public:
  IntHashSet() = default;

  // Adds the value; false when it was already present.
  bool Add(std::int32_t value);
  bool Contains(std::int32_t value) const;
  // Forgets every value and keeps the capacity.
  void Clear();
  // Makes room for at least n values without growing again.
  void Reserve(int n);

  int Count() const { return count_; }
  int Capacity() const { return static_cast<int>(keys_.size()); }

 private:
  std::uint32_t SlotOf(std::int32_t value) const;
  void Grow(std::size_t newSlots);

  std::vector<std::int32_t> keys_;
  std::vector<std::uint32_t> stamps_;  // a slot is in use when its stamp equals stamp_
  std::uint32_t stamp_ = 1;
  std::uint32_t mask_ = 0;
  int count_ = 0;
};

}  // namespace Quorbit
