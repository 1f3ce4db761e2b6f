#pragma once
// The icon name of each powerup (the sprite file name without folder and extension) and the
// small icon's asset key, shared by the sprite loaders and the reward texts.
#include <optional>
#include <string>

#include "src/model/PowerUpType.h"

namespace Quorbit {

inline std::optional<std::string> PowerupIconName(PowerUpType type) {
  switch (type) {
    case PowerUpType::Maelstrom: return "MaelstromIcon";
    case PowerUpType::DodezIdodidStorm: return "DodezIdodidStormIcon";
    case PowerUpType::SpikeBallStorm: return "SpikeBallStormIcon";
    case PowerUpType::Radar: return "RadarIcon";
    case PowerUpType::HeartStopper: return "HeartStopperIcon";
    case PowerUpType::BallisticMissile: return "BallisticMissilesIcon";
    case PowerUpType::VirezeAce: return "VirezeAceIcon";
    case PowerUpType::PopAndAwe: return "PopAndAweIcon";
    case PowerUpType::Phoenix: return "PhoenixIcon";
    case PowerUpType::LightningStorm: return "LightningIcon";
    case PowerUpType::TheAntiPomble: return "TheAntiPombleIcon";
    case PowerUpType::InstaMegas: return "InstaMegasIcon";
    case PowerUpType::TackBlast: return "TackIcon";
    case PowerUpType::BombExplosion: return "BombIcon";
    case PowerUpType::ArcaneBlasts: return "ArcaneIcon";
    case PowerUpType::VerticalLine: return "VerticalIcon";
    case PowerUpType::HorizontalLine: return "HorizontalIcon";
    default: return std::nullopt;
  }
}

// "Sprites/PowerupIcons/<icon>.png"; none for a type without an icon.
inline std::optional<std::string> SmallPowerupIconKey(PowerUpType type) {
  const auto name = PowerupIconName(type);
  if (!name) return std::nullopt;
  return "Sprites/PowerupIcons/" + *name + ".png";
}

}  // namespace Quorbit
