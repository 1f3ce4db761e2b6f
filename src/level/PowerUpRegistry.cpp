/*
 * Keeps one factory per type in a table built on first use, so registration works even during
 * static initialisation.
 */
#include "src/level/PowerUpRegistry.h"

#include <unordered_map>
#include <utility>

namespace Quorbit {

namespace {
std::unordered_map<PowerUpType, PowerUpRegistry::Factory>& Table() {
  static std::unordered_map<PowerUpType, PowerUpRegistry::Factory> table;
  return table;
}
}  // namespace

void PowerUpRegistry::Register(PowerUpType type, Factory factory) { Table()[type] = std::move(factory); }

// An entry holding an empty function counts as none. Registering the type again changes what the
// pointer refers to.
const PowerUpRegistry::Factory* PowerUpRegistry::Find(PowerUpType type) {
  const auto it = Table().find(type);
  return it == Table().end() || !it->second ? nullptr : &it->second;
}

void PowerUpRegistry::ResetForTests() { Table().clear(); }

}  // namespace Quorbit
