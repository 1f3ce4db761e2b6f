/*
 * Answers every question from the kind's numeric value: 0 to 9 are plain, 10 to 15 heroes and 16
 * to 25 upgrades. The name table and the list of kinds follow the same numbering, so a new kind
 * means changing the ranges, the table and the array sizes together.
 */
#include "src/level/VirezeTypeProperties.h"

#include <cstddef>
#include <cstdint>

namespace Quorbit {

namespace {

// A name's position is its kind's value, in both directions, so reordering entries would rename
// kinds.
constexpr std::array<const char*, 26> NAMES = {
    "DartVireze",     "BoomerangVireze",     "BombShooter",     "IceVireze",        "GlueGunner",
    "SniperVireze",   "MortarVireze",        "WizardVireze",    "DodezIdodid",      "KurvoVireze",
    "Arbelo",         "Sefrine",             "BrakkorVovaz",    "IlvethMosselk",    "Nuvessa",
    "CaptainDromwald", "MegaDartVireze",     "MegaBoomerangVireze", "MegaBombShooter", "MegaIceVireze",
    "MegaGlueGunner", "MegaSniperVireze",    "MegaMortarVireze", "MegaWizardVireze", "MegaDodezIdodid",
    "MegaKurvoVireze"};

// Folds only A to Z, so matching does not depend on the locale.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

std::int32_t Value(VirezeType type) { return static_cast<std::int32_t>(type); }

}  // namespace

bool VirezeTypeProperties::IsHero(VirezeType type) { return Value(type) >= 10 && Value(type) <= 15; }

bool VirezeTypeProperties::IsMega(VirezeType type) { return Value(type) >= 16 && Value(type) <= 25; }

VirezeType VirezeTypeProperties::GetUpgradedType(VirezeType type) {
  // KurvoVireze (9) becomes MegaKurvoVireze (25), which keeps the two blocks in the same order.
  if (Value(type) >= 0 && Value(type) <= 9) return static_cast<VirezeType>(Value(type) + 16);
  return VirezeType::NONE;
}

VirezeType VirezeTypeProperties::StringtoVirezeType(std::string_view text) {
  for (std::size_t i = 0; i < NAMES.size(); ++i) {
    if (EqualsIgnoreCase(NAMES[i], text)) return static_cast<VirezeType>(i);
  }
  return VirezeType::NONE;
}

const char* VirezeTypeProperties::Name(VirezeType type) {
  const std::int32_t v = Value(type);
  if (v >= 0 && v < static_cast<std::int32_t>(NAMES.size())) return NAMES[static_cast<std::size_t>(v)];
  return "NONE";
}

const std::array<VirezeType, 26>& VirezeTypeProperties::Types() {
  // Built on the first call and shared afterwards. The randomiser walks this order, so changing it
  // would change which kind a given draw selects.
  static const std::array<VirezeType, 26> types = [] {
    std::array<VirezeType, 26> t{};
    for (std::size_t i = 0; i < t.size(); ++i) t[i] = static_cast<VirezeType>(i);
    return t;
  }();
  return types;
}

}  // namespace Quorbit
