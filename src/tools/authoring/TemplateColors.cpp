/*
 * Holds the colour legend as constants, together with the tables that tie colours to target types
 * and powerups. The tables copy the constants, and statics in one source file are initialised from
 * top to bottom, so a colour must be defined above the tables that use it. Static initialisers in
 * other source files cannot count on these values being ready. GetPowerupFromColor scans its table
 * in order and compares for equality, so a colour that is merely close does not match.
 */
#include "src/tools/authoring/TemplateColors.h"

#include "src/tools/authoring/AuthoringUtils.h"

namespace Quorbit {

namespace {
// Called only by the initialisers below, so this parsing happens once per text colour during
// static initialisation.
engine::Color32 Hex(const char* text) { return ParseUtil::HexToColor32(text, true, engine::Color::magenta()); }
}  // namespace

const engine::Color32 TemplateColors::InvalidColor{255, 0, 255, 255};
const engine::Color32 TemplateColors::FractalSpaceColor{0, 0, 255, 255};
const engine::Color32 TemplateColors::TemplateDividerColor{0, 255, 0, 255};
// The texts are in RRGGBB notation: EE1A1A stands for red 238, green 26 and blue 26.
const engine::Color32 TemplateColors::RedColor = Hex("#EE1A1A");
const engine::Color32 TemplateColors::BlueColor = Hex("#2A98E0");
const engine::Color32 TemplateColors::GreenColor = Hex("#70A302");
const engine::Color32 TemplateColors::YellowColor = Hex("#FFD202");
const engine::Color32 TemplateColors::PinkColor = Hex("#F04557");
const engine::Color32 TemplateColors::WhiteColor = Hex("#B6F0FC");
const engine::Color32 TemplateColors::BlackColor = Hex("#29464C");
const engine::Color32 TemplateColors::ZebraColor = Hex("#1097B3");
const engine::Color32 TemplateColors::LeadColor = Hex("#8888CC");
const engine::Color32 TemplateColors::PurpleColor = Hex("#971EEC");
const engine::Color32 TemplateColors::RainbowColor = Hex("#FFAE28");
const engine::Color32 TemplateColors::CeramicColor = Hex("#BD6918");
const engine::Color32 TemplateColors::DOZEColor = Hex("#2AC2FF");
const engine::Color32 TemplateColors::VEZColor = Hex("#D00606");
const engine::Color32 TemplateColors::BADColor = Hex("#810283");
const engine::Color32 TemplateColors::DDTColor = Hex("#663931");
const engine::Color32 TemplateColors::VUVIColor = Hex("#96D916");
// Green equals blue in all eight powerup shades, and from PowerupLightningColor to
// PowerupVirezeAceColor both fall from F0 to 39. An edited shade must not land on the value of
// another entry, because the lookup returns the first match.
const engine::Color32 TemplateColors::PowerupAnyColor = Hex("#17FFFF");
const engine::Color32 TemplateColors::PowerupLightningColor = Hex("#c5f0f0");
const engine::Color32 TemplateColors::PowerupPhoenixColor = Hex("#97e5e5");
const engine::Color32 TemplateColors::PowerupPopAndAweColor = Hex("#4fe3e3");
const engine::Color32 TemplateColors::PowerupSpikeBallColor = Hex("#17d6d6");
const engine::Color32 TemplateColors::PowerupMaelstromColor = Hex("#0f9898");
const engine::Color32 TemplateColors::PowerupBallisticMissleColor = Hex("#095c5c");
const engine::Color32 TemplateColors::PowerupVirezeAceColor = Hex("#193939");
// The obstacle shades have equal green and blue with a stronger red, such as AA over 50 here.
const engine::Color32 TemplateColors::ObstacleAnyColor = Hex("#AA5050");
const engine::Color32 TemplateColors::ObstacleRubberColor = Hex("#4f2828");
const engine::Color32 TemplateColors::ObstacleDecayingRubberColor = Hex("#642c2c");
const engine::Color32 TemplateColors::ObstacleBrickColor = Hex("#bd3131");
const engine::Color32 TemplateColors::ObstacleExplosiveColor = Hex("#a48181");
const engine::Color32 TemplateColors::ObstacleMetalColor = Hex("#d1b0b0");
const engine::Color32 TemplateColors::GenericBlockingElementColor = Hex("#ff2525");
const engine::Color32 TemplateColors::ForceRegenColor = Hex("#123456");
const engine::Color32 TemplateColors::ForceCamoColor = Hex("#6f8235");
const engine::Color32 TemplateColors::KeyColor = Hex("#30378F");

// BADColor and DDTColor have no row, and specific powerup shades are found only in
// ColorToPowerupLookup.
const std::vector<std::pair<PombleType, engine::Color32>> TemplateColors::PombleColorLookup = {
    {PombleType::Vuvi, VUVIColor},       {PombleType::Vez, VEZColor},         {PombleType::Doze, DOZEColor},
    {PombleType::Ceramic, CeramicColor}, {PombleType::Rainbow, RainbowColor}, {PombleType::Zebra, ZebraColor},
    {PombleType::Lead, LeadColor},       {PombleType::Purple, PurpleColor},   {PombleType::Black, BlackColor},
    {PombleType::White, WhiteColor},     {PombleType::Pink, PinkColor},       {PombleType::Yellow, YellowColor},
    {PombleType::Green, GreenColor},     {PombleType::Blue, BlueColor},       {PombleType::Red, RedColor},
    {PombleType::Powerup, PowerupAnyColor}};

// The first row pairs the generic colour with None, so code that walks this table meets it as an
// entry, although GetPowerupFromColor reports it as nothing.
const std::vector<std::pair<engine::Color32, PowerUpType>> TemplateColors::ColorToPowerupLookup = {
    {PowerupAnyColor, PowerUpType::None},
    {PowerupLightningColor, PowerUpType::LightningStorm},
    {PowerupPhoenixColor, PowerUpType::Phoenix},
    {PowerupPopAndAweColor, PowerUpType::PopAndAwe},
    {PowerupSpikeBallColor, PowerUpType::SpikeBallStorm},
    {PowerupMaelstromColor, PowerUpType::Maelstrom},
    {PowerupBallisticMissleColor, PowerUpType::BallisticMissile},
    {PowerupVirezeAceColor, PowerUpType::VirezeAce}};

// The length is part of the type: one colour too many does not compile, while one too few compiles
// and leaves an empty-initialised colour at the end. GenericBlockingElementColor is not a member.
const std::array<engine::Color32, 6> TemplateColors::AllObstacleColors = {
    ObstacleAnyColor, ObstacleRubberColor, ObstacleDecayingRubberColor, ObstacleBrickColor, ObstacleExplosiveColor,
    ObstacleMetalColor};

// Same colours in the same order as ColorToPowerupLookup, so a new powerup needs a row there, an
// entry here and a larger size.
const std::array<engine::Color32, 8> TemplateColors::AllPowerupColors = {
    PowerupAnyColor,       PowerupLightningColor,       PowerupPhoenixColor,  PowerupPopAndAweColor,
    PowerupSpikeBallColor, PowerupMaelstromColor,       PowerupBallisticMissleColor, PowerupVirezeAceColor};

std::optional<PowerUpType> TemplateColors::GetPowerupFromColor(const engine::Color32& c) {
  // For 4FE3E3 the scan stops at the PopAndAwe row. For 17FFFF it stops at the first row, whose
  // None becomes nullopt, so a caller that must tell the generic colour from an unrelated one has
  // to compare with PowerupAnyColor itself.
  for (const auto& [colour, type] : ColorToPowerupLookup)
    if (colour == c) return type == PowerUpType::None ? std::nullopt : std::optional<PowerUpType>(type);
  return std::nullopt;
}

}  // namespace Quorbit
