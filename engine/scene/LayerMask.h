#pragma once
// Named layers 0..31 and bit masks over them. Built in: Default 0, TransparentFX 1,
// "Ignore Raycast" 2, Water 4, UI 5, and the game's PlayArea 8; more can be registered.
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
  int value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int v) : value(v) {}  // NOLINT: masks convert from and to int freely
  constexpr operator int() const { return value; }  // NOLINT
  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value & (1 << layer)) != 0; }

  // The layer's index, or -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  // The layer's name, empty for an unnamed or out-of-range index.
  static std::string LayerToName(int layer);
  // The mask of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  template <typename... Names>
  static int GetMask(const Names&... names) {
    return GetMask({std::string_view(names)...});
  }
  // Names a free layer. Throws std::invalid_argument for an index outside 0..31, a built-in or
  // already named layer, or a name another layer has. Registering the same pair again is allowed.
  static void Register(std::string name, int index);
  // Forgets the registered layers (the built-in table stays).
  static void ResetForTests();
};

}  // namespace engine
