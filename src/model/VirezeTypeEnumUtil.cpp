/*
 * Turns a shooter kind into its recorded name through a table indexed by the enum's value.
 */
#include "src/model/VirezeTypeEnumUtil.h"

#include <array>
#include <cstddef>

namespace Quorbit {

namespace {
// The order must follow the enum's values: entry 18 is "MegaBombShooter" because MegaBombShooter
// is 18.
constexpr std::array<const char*, 26> kNames = {
    "DartVireze",      "BoomerangVireze",     "BombShooter",     "IceVireze",        "GlueGunner",
    "SniperVireze",    "MortarVireze",        "WizardVireze",    "DodezIdodid",      "KurvoVireze",
    "Arbelo",          "Sefrine",             "BrakkorVovaz",    "IlvethMosselk",    "Nuvessa",
    "CaptainDromwald", "MegaDartVireze",      "MegaBoomerangVireze", "MegaBombShooter", "MegaIceVireze",
    "MegaGlueGunner",  "MegaSniperVireze",    "MegaMortarVireze", "MegaWizardVireze", "MegaDodezIdodid",
    "MegaKurvoVireze"};
}  // namespace

std::string VirezeTypeEnumUtil::AsString(VirezeType type) {
  const auto value = static_cast<std::int32_t>(type);
  if (type == VirezeType::NONE) return "NONE";
  // The sign is tested before the cast to an unsigned index; values outside 0 to 25, such as 26,
  // come back as "26".
  if (value >= 0 && static_cast<std::size_t>(value) < kNames.size()) return kNames[static_cast<std::size_t>(value)];
  return std::to_string(value);
}

}  // namespace Quorbit
