#include "engine/async/BlockPool.h"

#include <new>

// Under the address sanitizer every block goes to the heap and back, so a coroutine frame or a
// task state used after it was freed is still reported instead of landing in a reused block.
#if defined(__SANITIZE_ADDRESS__)
#define QUORBIT_BLOCK_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORBIT_BLOCK_POOL 0
#endif
#endif
#ifndef QUORBIT_BLOCK_POOL
#define QUORBIT_BLOCK_POOL 1
#endif

namespace engine::detail {

namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kClasses = 32;  // blocks up to 512 bytes
// More than a frame's worth of waits; beyond it a thread gives blocks back to the heap.
constexpr std::size_t kKeptPerClass = 256;

struct FreeNode {
  FreeNode* next;
};

// Trivially destructible, so a block freed after the thread's teardown began (a static holding
// a task) still finds valid lists: `closed` then sends it straight to the heap.
struct Lists {
  FreeNode* head[kClasses];
  std::size_t count[kClasses];
  bool closed;
};
thread_local Lists t_lists{};

struct Drain {
  bool armed = false;
  ~Drain() {
    t_lists.closed = true;
    for (std::size_t c = 0; c < kClasses; ++c) {
      while (FreeNode* node = t_lists.head[c]) {
        t_lists.head[c] = node->next;
        ::operator delete(node);
      }
      t_lists.count[c] = 0;
    }
  }
};
thread_local Drain t_drain;

std::size_t ClassOf(std::size_t bytes) { return bytes == 0 ? 0 : (bytes - 1) / kGranule; }

}  // namespace

void* AllocateBlock(std::size_t bytes) {
  if constexpr (!QUORBIT_BLOCK_POOL) return ::operator new(bytes);
  std::size_t c = ClassOf(bytes);
  if (c >= kClasses || t_lists.closed) return ::operator new(bytes);
  if (FreeNode* node = t_lists.head[c]) {
    t_lists.head[c] = node->next;
    --t_lists.count[c];
    return node;
  }
  t_drain.armed = true;  // registers the thread's teardown
  return ::operator new((c + 1) * kGranule);
}

void FreeBlock(void* block, std::size_t bytes) noexcept {
  if (!block) return;
  if constexpr (!QUORBIT_BLOCK_POOL) {
    ::operator delete(block);
    return;
  }
  std::size_t c = ClassOf(bytes);
  if (c >= kClasses || t_lists.closed || t_lists.count[c] >= kKeptPerClass) {
    ::operator delete(block);
    return;
  }
  t_drain.armed = true;  // a thread that only frees keeps blocks too
  auto* node = static_cast<FreeNode*>(block);
  node->next = t_lists.head[c];
  t_lists.head[c] = node;
  ++t_lists.count[c];
}

}  // namespace engine::detail
