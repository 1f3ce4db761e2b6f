#pragma once
// Storage an owner has finished with, kept by the thread for the next owner of the same kind: a
// level's pools and caches outlive the level, so the next level (every level a player starts is
// a new one) does not grow them again. At most Capacity items are kept; the rest are dropped as
// they would have been. Once the thread's shelf is gone (the thread ending, or a static
// destroyed at exit), Put drops and Take finds nothing.
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

template <typename T, std::size_t Capacity>
class ThreadShelf {
 public:
  // The last item put whose `fits(item)` holds, taken off the shelf.
  template <typename Fits>
  static std::optional<T> Take(Fits fits) {
    std::vector<T>* items = Items(false);
    if (items == nullptr) return std::nullopt;
    for (std::size_t i = items->size(); i-- > 0;) {
      if (!fits((*items)[i])) continue;
      std::optional<T> taken(std::move((*items)[i]));
      items->erase(items->begin() + static_cast<std::ptrdiff_t>(i));
      return taken;
    }
    return std::nullopt;
  }
  static void Put(T&& item) {
    std::vector<T>* items = Items(true);
    if (items == nullptr || items->size() >= Capacity) return;
    items->push_back(std::move(item));
  }

 private:
  // A plain pointer, readable after the owner below is destroyed; the owner frees the shelf when
  // the thread ends and leaves the pointer null.
  struct Owner {
    std::vector<T>* items = nullptr;
    ~Owner() {
      delete items;
      Slot() = nullptr;
      Ended() = true;
    }
  };
  static std::vector<T>*& Slot() {
    thread_local std::vector<T>* slot = nullptr;
    return slot;
  }
  static bool& Ended() {
    thread_local bool ended = false;
    return ended;
  }
  static std::vector<T>* Items(bool create) {
    std::vector<T>*& slot = Slot();
    if (slot != nullptr || !create || Ended()) return slot;
    thread_local Owner owner;
    owner.items = new std::vector<T>();
    slot = owner.items;
    return slot;
  }
};

}  // namespace engine
