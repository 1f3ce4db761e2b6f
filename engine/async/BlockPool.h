#pragma once
// Small blocks kept per thread for what the coroutines make and drop every frame: task states
// (with their shared-pointer counts) and coroutine frames. A block freed goes to the freeing
// thread's list and serves that thread's next request of its size class; a thread's lists are
// released when it ends. Blocks above the largest class come from the global heap.
#include <cstddef>
#include <memory>

namespace engine::detail {

void* AllocateBlock(std::size_t bytes);
void FreeBlock(void* block, std::size_t bytes) noexcept;

template <typename T>
struct BlockAllocator {
  using value_type = T;
  BlockAllocator() = default;
  template <typename U>
  BlockAllocator(const BlockAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(AllocateBlock(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { FreeBlock(p, n * sizeof(T)); }
  template <typename U>
  bool operator==(const BlockAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace engine::detail
