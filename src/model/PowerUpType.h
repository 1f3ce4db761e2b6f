#pragma once
// The powerups. Values from 100 up are the mini powerups that projectiles carry; the gap between
// 15 and 100 is part of the numbering (level files store the number).
#include <cstdint>

namespace Quorbit {

enum class PowerUpType : std::int32_t {
  None = 0,
  Maelstrom = 1,
  DodezIdodidStorm = 2,
  SpikeBallStorm = 3,
  SupplyCrate = 4,
  Radar = 5,
  HeartStopper = 6,
  PerishingPotions = 7,
  Alchemy = 8,
  BallisticMissile = 9,
  VirezeAce = 10,
  PopAndAwe = 11,
  Phoenix = 12,
  LightningStorm = 13,
  TheAntiPomble = 14,
  InstaMegas = 15,
  TackBlast = 100,
  BombExplosion = 101,
  ArcaneBlasts = 102,
  VerticalLine = 103,
  HorizontalLine = 104,
};

}  // namespace Quorbit
