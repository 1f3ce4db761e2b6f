#pragma once
// List helpers: pop from the end, resize with a fill value, and lazy chunking.
#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "src/foundation/Exceptions.h"

namespace Quorbit {

// Split(l, nSize): new lists of the items at [0, nSize), [nSize, 2 nSize), ...; the list is
// read as each chunk is produced.
template <class List>
class SplitSequence {
 public:
  using Item = typename std::remove_cvref_t<List>::value_type;
  using value_type = std::vector<Item>;
  struct Sentinel {};

  class Iterator {
   public:
    using value_type = SplitSequence::value_type;
    using difference_type = std::ptrdiff_t;
    Iterator() = default;
    Iterator(const std::remove_reference_t<List>* list, std::size_t size) : list_(list), size_(size) { Load(); }
    const value_type& operator*() const { return chunk_; }
    Iterator& operator++() {
      start_ += size_;
      Load();
      return *this;
    }
    void operator++(int) { ++*this; }
    bool operator==(Sentinel) const { return done_; }

   private:
    void Load() {
      chunk_.clear();
      if (list_ == nullptr || start_ >= list_->size()) {
        done_ = true;
        return;
      }
      const std::size_t end = std::min(list_->size(), start_ + size_);
      chunk_.assign(list_->begin() + static_cast<std::ptrdiff_t>(start_), list_->begin() + static_cast<std::ptrdiff_t>(end));
    }
    const std::remove_reference_t<List>* list_ = nullptr;
    std::size_t size_ = 1;
    std::size_t start_ = 0;
    value_type chunk_;
    bool done_ = false;
  };

  SplitSequence(List&& list, std::size_t size) : list_(std::forward<List>(list)), size_(size) {}
  Iterator begin() const { return Iterator(&list_, size_); }
  Sentinel end() const { return {}; }

 private:
  List list_;
  std::size_t size_;
};

class ListExtension {
 public:
  // Removes and returns the last item.
  template <class T>
  static T Pop(std::vector<T>& list) {
    if (list.empty()) throw ArgumentOutOfRangeException("index", "Index was out of range. The list is empty.");
    T item = std::move(list.back());
    list.pop_back();
    return item;
  }

  // Cuts the list to size items, or appends copies of value until it has size items.
  template <class T, class U>
  static void Resize(std::vector<T>& list, int size, const U& value) {
    if (size < 0) throw ArgumentOutOfRangeException("size", "Non-negative number required.");
    list.resize(static_cast<std::size_t>(size), value);
  }

  // Lazy chunks of nSize items, the last one shorter; an empty list gives none.
  template <class List>
  static SplitSequence<List> Split(List&& l, int nSize) {
    // A zero chunk size would never advance.
    if (nSize < 1) throw ArgumentOutOfRangeException("nSize", "The chunk size must be at least 1.");
    return SplitSequence<List>(std::forward<List>(l), static_cast<std::size_t>(nSize));
  }
};

}  // namespace Quorbit
