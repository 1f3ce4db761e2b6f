#pragma once
// A list lent for the length of one scope, whose storage stays with the calling thread between
// uses: the walks that run every frame (canvases, cameras, the hover chain) keep their capacity
// instead of allocating a new list each time. Leases taken while others of the same type are out
// (two lists at once, or a walk run inside another) each get a list of their own.
#include <utility>
#include <vector>

namespace engine {

template <typename T>
class ScratchList {
 public:
  ScratchList() {
    auto& pool = Pool();
    if (!pool.empty()) {
      list_ = std::move(pool.back());
      pool.pop_back();
    }
    list_.clear();
  }
  ~ScratchList() {
    list_.clear();
    Pool().push_back(std::move(list_));
  }
  ScratchList(const ScratchList&) = delete;
  ScratchList& operator=(const ScratchList&) = delete;

  std::vector<T>& operator*() { return list_; }
  std::vector<T>* operator->() { return &list_; }

 private:
  static std::vector<std::vector<T>>& Pool() {
    thread_local std::vector<std::vector<T>> pool;
    return pool;
  }
  std::vector<T> list_;
};

}  // namespace engine
