#pragma once
// The closed list of component types a scene file may name. Each entry has a factory, a field
// reader and a writer (by default the component's own ReadFields/WriteFields), so a scene
// round-trips. Engine components are registered on first use; the game registers its own at
// start-up. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentCopy.h"

namespace engine {

class FieldReader;
class FieldWriter;

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  using Reader = std::function<void(Component&, FieldReader&)>;
  using Writer = std::function<void(const Component&, FieldWriter&)>;

  struct Entry {
    std::string name;
    std::type_index type;
    Factory create;
    Reader read;
    Writer write;
  };

  // Registers T under `typeName`. Registering the same type under the same name again replaces
  // the functions; a name taken by another type, or a type already registered under another
  // name, throws std::logic_error.
  template <typename T>
  static void Register(std::string typeName, std::function<void(T&, FieldReader&)> read = {},
                       std::function<void(const T&, FieldWriter&)> write = {}) {
    static_assert(std::is_base_of_v<Component, T>, "Register needs a Component type");
    detail::EnsureCloneFn<T>();
    Reader r = read ? Reader([read](Component& c, FieldReader& in) { read(static_cast<T&>(c), in); })
                    : Reader([](Component& c, FieldReader& in) { c.ReadFields(in); });
    Writer w = write ? Writer([write](const Component& c, FieldWriter& out) { write(static_cast<const T&>(c), out); })
                     : Writer([](const Component& c, FieldWriter& out) { c.WriteFields(out); });
    Add(Entry{std::move(typeName), std::type_index(typeid(T)),
              [] { return std::unique_ptr<Component>(std::make_unique<T>()); }, std::move(r), std::move(w)});
  }

  static const Entry* Find(std::string_view typeName);
  static const Entry* Find(std::type_index type);
  // Registered names in registration order.
  static std::vector<std::string> Names();
  // Back to the engine's own entries only.
  static void ResetForTests();

 private:
  static void Add(Entry entry);
};

}  // namespace engine
