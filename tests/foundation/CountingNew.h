#pragma once
// Counts every global operator new in this test executable, so a test can prove that a code
// path allocates nothing.
#include <cstdint>

namespace QuorbitTest {

// Allocations made through the global operator new since the program started.
std::uint64_t GlobalAllocationCount();

// Allocations made during the lifetime of this object.
class AllocationCounter {
 public:
  AllocationCounter() : start_(GlobalAllocationCount()) {}
  std::uint64_t Count() const { return GlobalAllocationCount() - start_; }

 private:
  std::uint64_t start_;
};

}  // namespace QuorbitTest
