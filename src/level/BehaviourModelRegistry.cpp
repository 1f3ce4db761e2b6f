/*
 * Keeps one process-wide list of model entries, searched linearly by name when loading and by
 * exact dynamic type when starting from a model object.
 */
#include "src/level/BehaviourModelRegistry.h"

#include <typeinfo>

namespace Quorbit {

namespace {
std::vector<BehaviourModelRegistry::Entry>& Entries() {
  // Built on first use, so registration works even during static initialisation of another source
  // file.
  static std::vector<BehaviourModelRegistry::Entry> entries;
  return entries;
}

const BehaviourModelRegistry::Entry* FindByType(const IBehaviourModel& model) {
  // The reference makes typeid give the dynamic class; a class derived from a registered one does
  // not match.
  const std::type_index type(typeid(model));
  for (const auto& e : Entries()) {
    if (e.type == type) return &e;
  }
  return nullptr;
}
}  // namespace

void BehaviourModelRegistry::Register(Entry entry) {
  for (auto& e : Entries()) {
    if (e.name == entry.name) {
      e = std::move(entry);
      return;
    }
  }
  // Growing the vector can move its entries, so pointers from Find or NameOf must not be kept
  // across a Register call.
  Entries().push_back(std::move(entry));
}

const BehaviourModelRegistry::Entry* BehaviourModelRegistry::Find(std::string_view name) {
  for (const auto& e : Entries()) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

const std::string* BehaviourModelRegistry::NameOf(const IBehaviourModel& model) {
  const Entry* e = FindByType(model);
  return e ? &e->name : nullptr;
}

bool BehaviourModelRegistry::IsExactly(const IBehaviourModel& model, std::string_view name) {
  const Entry* e = Find(name);
  return e != nullptr && e->type == std::type_index(typeid(model));
}

std::optional<bool> BehaviourModelRegistry::ReadBoolField(const IBehaviourModel& model, std::string_view field) {
  const Entry* e = FindByType(model);
  // An unregistered class and an unknown flag both give none, which is distinct from a flag that
  // reads false.
  if (e == nullptr) return std::nullopt;
  for (const auto& [name, read] : e->boolFields) {
    if (name == field) return read(model);
  }
  return std::nullopt;
}

std::size_t BehaviourModelRegistry::Count() { return Entries().size(); }

void BehaviourModelRegistry::ResetForTests() { Entries().clear(); }

}  // namespace Quorbit
