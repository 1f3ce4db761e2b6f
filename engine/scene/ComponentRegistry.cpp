#include "engine/scene/ComponentRegistry.h"

#include <stdexcept>

#include "engine/scene/Rotator.h"
#include "engine/scene/TextHolder.h"

namespace engine {

namespace {
struct Registry {
  // Boxed, so entries found earlier stay put when more are registered.
  std::vector<std::unique_ptr<ComponentRegistry::Entry>> entries;
  bool builtInsDone = false;
};

Registry& Reg() {
  static Registry r;
  return r;
}
}  // namespace

namespace {
// The engine's own scene components, registered the first time the registry is used, so they
// are there whether or not anything referenced their object files.
void EnsureBuiltIns() {
  auto& r = Reg();
  if (r.builtInsDone) return;
  r.builtInsDone = true;
  ComponentRegistry::Register<Rotator>("Rotator");
  ComponentRegistry::Register<TextHolder>("TextHolder");
}
}  // namespace

void ComponentRegistry::Add(Entry entry) {
  EnsureBuiltIns();
  auto& entries = Reg().entries;
  for (auto& e : entries) {
    if (e->name == entry.name) {
      if (e->type != entry.type)
        throw std::logic_error("Component type name \"" + entry.name + "\" is already registered for another type");
      *e = std::move(entry);
      return;
    }
    if (e->type == entry.type)
      throw std::logic_error("Component type already registered as \"" + e->name + "\"; cannot add \"" +
                             entry.name + "\"");
  }
  entries.push_back(std::make_unique<ComponentRegistry::Entry>(std::move(entry)));
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view typeName) {
  EnsureBuiltIns();
  for (auto& e : Reg().entries)
    if (e->name == typeName) return e.get();
  return nullptr;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::type_index type) {
  EnsureBuiltIns();
  for (auto& e : Reg().entries)
    if (e->type == type) return e.get();
  return nullptr;
}

std::vector<std::string> ComponentRegistry::Names() {
  EnsureBuiltIns();
  std::vector<std::string> out;
  for (auto& e : Reg().entries) out.push_back(e->name);
  return out;
}

void ComponentRegistry::ResetForTests() {
  auto& r = Reg();
  r.entries.clear();
  r.builtInsDone = false;
  EnsureBuiltIns();
}

}  // namespace engine
