#pragma once
// The copy function of each concrete component type, recorded the first time the type is added
// with AddComponent<T> or registered for scene files, so Instantiate can copy components it only
// knows through a Component pointer.
//
// A component type with a member that cannot be copied but does not say so (a vector of
// unique_ptr, say) must delete its copy constructor, or override Component::Clone.
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace engine {
class Component;

namespace detail {

using CloneFn = std::unique_ptr<Component> (*)(const Component&);

void RecordCloneFn(std::type_index type, CloneFn fn);
CloneFn FindCloneFn(std::type_index type);
// The C++ name of a type, for messages.
std::string ReadableTypeName(const std::type_info& type);

template <typename T>
std::unique_ptr<Component> CloneAs(const Component& c) {
  return std::make_unique<T>(static_cast<const T&>(c));
}

template <typename T>
void EnsureCloneFn() {
  if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>) {
    static const bool recorded = (RecordCloneFn(typeid(T), &CloneAs<T>), true);
    (void)recorded;
  }
}

}  // namespace detail
}  // namespace engine
