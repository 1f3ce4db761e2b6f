#pragma once
// The legend of template sheets: every colour is opaque, none is grey and no two are equal.
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "src/model/PombleType.h"
#include "src/model/PowerUpType.h"

namespace Quorbit {

class TemplateColors {
 public:
  static const engine::Color32 InvalidColor, FractalSpaceColor, TemplateDividerColor;
  static const engine::Color32 RedColor, BlueColor, GreenColor, YellowColor, PinkColor, WhiteColor, BlackColor,
      ZebraColor, LeadColor, PurpleColor, RainbowColor, CeramicColor, DOZEColor, VEZColor, BADColor, DDTColor,
      VUVIColor;
  static const engine::Color32 PowerupAnyColor, PowerupLightningColor, PowerupPhoenixColor, PowerupPopAndAweColor,
      PowerupSpikeBallColor, PowerupMaelstromColor, PowerupBallisticMissleColor, PowerupVirezeAceColor;
  static const engine::Color32 ObstacleAnyColor, ObstacleRubberColor, ObstacleDecayingRubberColor,
      ObstacleBrickColor, ObstacleExplosiveColor, ObstacleMetalColor;
  static const engine::Color32 GenericBlockingElementColor, ForceRegenColor, ForceCamoColor, KeyColor;

  // Target type to colour, in the legend's order (Powerup to PowerupAnyColor).
  static const std::vector<std::pair<PombleType, engine::Color32>> PombleColorLookup;
  static const std::vector<std::pair<engine::Color32, PowerUpType>> ColorToPowerupLookup;
  static const std::array<engine::Color32, 6> AllObstacleColors;
  static const std::array<engine::Color32, 8> AllPowerupColors;

  // The powerup a colour holds; nothing for other colours and for PowerupAnyColor.
  static std::optional<PowerUpType> GetPowerupFromColor(const engine::Color32& c);
};

}  // namespace Quorbit
