#pragma once
// Original-to-copy lookup handed to components after Instantiate copies a hierarchy, so a copy
// that refers to an object inside the copied subtree refers to that object's copy instead.
#include <unordered_map>

#include "engine/core/Object.h"

namespace engine {

class ObjectRemap {
 public:
  void Add(const Object* original, Object* copy) { map_[original] = copy; }

  // The copy of `original`, or nullptr when it lies outside the copied subtree.
  Object* Find(const Object* original) const {
    auto it = map_.find(original);
    return it == map_.end() ? nullptr : it->second;
  }

  // Points `ref` at the copy of its target when the target was copied; leaves it alone otherwise
  // (a reference to something outside the subtree keeps pointing there).
  template <typename T>
  void Remap(Ref<T>& ref) const {
    T* target = ref.Get();
    if (!target) return;
    if (Object* copy = Find(static_cast<const Object*>(target))) {
      if (auto* typed = dynamic_cast<T*>(copy)) ref = Ref<T>(typed);
    }
  }
  template <typename T>
  void Remap(T*& ptr) const {
    if (!ptr) return;
    if (Object* copy = Find(static_cast<const Object*>(ptr))) {
      if (auto* typed = dynamic_cast<T*>(copy)) ptr = typed;
    }
  }

  std::size_t size() const { return map_.size(); }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

}  // namespace engine
