/*
 * Keeps one table of 32 layer names for the whole program and turns names into indices and bit
 * masks. Lookups tolerate unknown names, while Register throws on a conflict. A slot, once named,
 * keeps its name until the table is reset.
 */
#include "engine/scene/LayerMask.h"

#include <array>
#include <stdexcept>

namespace engine {

namespace {
struct LayerTable {
  std::array<std::string, 32> names;
  std::array<bool, 32> builtIn{};
  LayerTable() { Reset(); }
  void Reset() {
    names.fill(std::string());
    builtIn.fill(false);
    auto set = [this](int i, const char* n) {
      names[static_cast<std::size_t>(i)] = n;
      builtIn[static_cast<std::size_t>(i)] = true;
    };
    set(0, "Default");
    set(1, "TransparentFX");
    set(2, "Ignore Raycast");
    set(4, "Water");
    set(5, "UI");
    set(8, "PlayArea");
  }
};

// Built on first use, so calls made during another file's static initialisation already find the
// built-in names.
LayerTable& Table() {
  static LayerTable table;
  return table;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so an empty name would otherwise match slot 3.
  if (name.empty()) return -1;
  const auto& t = Table();
  for (int i = 0; i < 32; ++i)
    if (t.names[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer > 31) return {};
  return Table().names[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  // Unsigned, so that layer 31 can set the top bit. "Default" and "UI" give 1 | 32 = 33; unknown
  // names add nothing.
  unsigned mask = 0;
  for (auto n : names) {
    int layer = NameToLayer(n);
    if (layer >= 0) mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

void LayerMask::Register(std::string name, int index) {
  if (index < 0 || index > 31) throw std::invalid_argument("Layer index must be in 0..31");
  if (name.empty()) throw std::invalid_argument("A layer needs a name");
  auto& t = Table();
  auto i = static_cast<std::size_t>(index);
  // Repeating a registration is harmless, even for a built-in layer, because this test comes
  // before the refusals.
  if (t.names[i] == name) return;
  if (t.builtIn[i]) throw std::invalid_argument("Layer " + std::to_string(index) + " is built in");
  if (!t.names[i].empty())
    throw std::invalid_argument("Layer " + std::to_string(index) + " is already named \"" + t.names[i] + "\"");
  // Names must stay unique, since NameToLayer returns the lowest matching index and a second slot
  // would never be found.
  int existing = NameToLayer(name);
  if (existing >= 0) throw std::invalid_argument("Layer name \"" + name + "\" is already layer " + std::to_string(existing));
  t.names[i] = std::move(name);
}

void LayerMask::ResetForTests() { Table().Reset(); }

}  // namespace engine
