/*
 * Looks up, clears and grows a set whose slots count as used only while their stamp equals stamp_.
 * Grow puts the live values back through Add.
 */
#include "src/foundation/IntHashSet.h"

#include <algorithm>

namespace Quorbit {

bool IntHashSet::Contains(std::int32_t value) const {
  if (keys_.empty()) return false;
  for (std::uint32_t i = SlotOf(value);; i = (i + 1) & mask_) {
    // Single values are never removed, so an unused slot ends the probe: Add would have put the
    // value here.
    if (stamps_[i] != stamp_) return false;
    if (keys_[i] == value) return true;
  }
}

void IntHashSet::Clear() {
  count_ = 0;
  if (++stamp_ == 0) {
    // The stamp wrapped: old stamps could read as current, so wipe them once.
    std::fill(stamps_.begin(), stamps_.end(), 0u);
    stamp_ = 1;
  }
}

void IntHashSet::Reserve(int n) {
  // Slot counts stay powers of two for mask_: n = 20 needs 40 slots, so 16 doubles to 64.
  std::size_t slots = 16;
  while (slots < static_cast<std::size_t>(n < 0 ? 0 : n) * 2) slots *= 2;
  if (slots > keys_.size()) Grow(slots);
}

void IntHashSet::Grow(std::size_t newSlots) {
  std::vector<std::int32_t> oldKeys;
  oldKeys.reserve(static_cast<std::size_t>(count_));
  for (std::size_t i = 0; i < keys_.size(); ++i)
    if (stamps_[i] == stamp_) oldKeys.push_back(keys_[i]);
  keys_.assign(newSlots, 0);
  stamps_.assign(newSlots, 0u);
  stamp_ = 1;
  mask_ = static_cast<std::uint32_t>(newSlots - 1);
  count_ = 0;
  for (std::int32_t k : oldKeys) Add(k);
}

}  // namespace Quorbit
