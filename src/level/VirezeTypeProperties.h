#pragma once
// Class questions about shooter kinds: hero, upgraded, the upgrade of a plain kind, kind by name.
#include <array>
#include <string>
#include <string_view>

#include "src/model/VirezeType.h"

namespace Quorbit {

class VirezeTypeProperties {
 public:
  static bool IsHero(VirezeType type);
  static bool IsMega(VirezeType type);
  // k + 16 for a plain kind; NONE for every other value.
  static VirezeType GetUpgradedType(VirezeType type);
  // The kind whose name equals the text, ignoring ASCII case; NONE for any other text.
  static VirezeType StringtoVirezeType(std::string_view text);
  // The kind's own name ("DartVireze", "MegaKurvoVireze"); "NONE" for NONE and unknown values.
  static const char* Name(VirezeType type);
  // Every kind except NONE, in value order.
  static const std::array<VirezeType, 26>& Types();
};

}  // namespace Quorbit
