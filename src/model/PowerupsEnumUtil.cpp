/*
 * Defines the powerup lists and maps each powerup to its name. The lists are independent of one
 * another, so a new powerup has to be added to each one it belongs in, and to the name switch as
 * well.
 */
#include "src/model/PowerupsEnumUtil.h"

#include <cstdint>

namespace Quorbit {

// An index here is not the enum value: None is left out and the numbering jumps from 15 to 100, so
// index 0 holds Maelstrom (1) and index 15 holds TackBlast (100).
const std::array<PowerUpType, 20> PowerupsEnumUtil::Types = {
    PowerUpType::Maelstrom,       PowerUpType::DodezIdodidStorm, PowerUpType::SpikeBallStorm,
    PowerUpType::SupplyCrate,     PowerUpType::Radar,            PowerUpType::HeartStopper,
    PowerUpType::PerishingPotions, PowerUpType::Alchemy,         PowerUpType::BallisticMissile,
    PowerUpType::VirezeAce,       PowerUpType::PopAndAwe,        PowerUpType::Phoenix,
    PowerUpType::LightningStorm,  PowerUpType::TheAntiPomble,    PowerUpType::InstaMegas,
    PowerUpType::TackBlast,       PowerUpType::BombExplosion,    PowerUpType::ArcaneBlasts,
    PowerUpType::VerticalLine,    PowerUpType::HorizontalLine};

const std::array<PowerUpType, 7> PowerupsEnumUtil::FallbackPowerupWhitelist = {
    PowerUpType::Maelstrom, PowerUpType::SpikeBallStorm, PowerUpType::BallisticMissile, PowerUpType::VirezeAce,
    PowerUpType::PopAndAwe, PowerUpType::Phoenix,        PowerUpType::LightningStorm};

// The seven fallback powerups in the same order, followed by DodezIdodidStorm and TheAntiPomble,
// so this list is not in value order.
const std::array<PowerUpType, 9> PowerupsEnumUtil::UseablePowerups = {
    PowerUpType::Maelstrom, PowerUpType::SpikeBallStorm, PowerUpType::BallisticMissile,
    PowerUpType::VirezeAce, PowerUpType::PopAndAwe,      PowerUpType::Phoenix,
    PowerUpType::LightningStorm, PowerUpType::DodezIdodidStorm, PowerUpType::TheAntiPomble};

std::string PowerupsEnumUtil::AsString(PowerUpType type) {
  // A switch suits the gap in the numbering, which a table indexed by value would have to pad.
  // Without a default label, compilers can warn when a new enumerator has no name here.
  switch (type) {
    case PowerUpType::None: return "None";
    case PowerUpType::Maelstrom: return "Maelstrom";
    case PowerUpType::DodezIdodidStorm: return "DodezIdodidStorm";
    case PowerUpType::SpikeBallStorm: return "SpikeBallStorm";
    case PowerUpType::SupplyCrate: return "SupplyCrate";
    case PowerUpType::Radar: return "Radar";
    case PowerUpType::HeartStopper: return "HeartStopper";
    case PowerUpType::PerishingPotions: return "PerishingPotions";
    case PowerUpType::Alchemy: return "Alchemy";
    case PowerUpType::BallisticMissile: return "BallisticMissile";
    case PowerUpType::VirezeAce: return "VirezeAce";
    case PowerUpType::PopAndAwe: return "PopAndAwe";
    case PowerUpType::Phoenix: return "Phoenix";
    case PowerUpType::LightningStorm: return "LightningStorm";
    case PowerUpType::TheAntiPomble: return "TheAntiPomble";
    case PowerUpType::InstaMegas: return "InstaMegas";
    case PowerUpType::TackBlast: return "TackBlast";
    case PowerUpType::BombExplosion: return "BombExplosion";
    case PowerUpType::ArcaneBlasts: return "ArcaneBlasts";
    case PowerUpType::VerticalLine: return "VerticalLine";
    case PowerUpType::HorizontalLine: return "HorizontalLine";
  }
  // Reached by numbers that have no enumerator, such as 50, which gives "50".
  return std::to_string(static_cast<std::int32_t>(type));
}

}  // namespace Quorbit
