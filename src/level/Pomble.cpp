/*
 * Answers questions about pomble types from one constant table and runs a pomble's life outside
 * damage: set-up, per-step timers, movement and the hand-over of its state to the view. Init has
 * to come first, as it stores the level that later calls use and clears the movement distances.
 * SetMoveUp, KnockBack and SetIntroOffset only store a distance; ProcessMove, Process and MoveDown
 * then spend it step by step on the home position. Process also settles whether the pomble is
 * shown, which ShowOnBoard passes on afterwards. Every view call is skipped when there is no
 * display, so the same code runs on a board without views.
 */
#include "src/level/Pomble.h"

#include <array>
#include <cmath>

#include "engine/math/Mathf.h"
#include "src/foundation/ColourUtils.h"
#include "src/foundation/Mathb.h"
#include "src/foundation/Random.h"
#include "src/foundation/RandomExtensions.h"
#include "src/level/AnimationDefinition.h"
#include "src/level/FanRule.h"
#include "src/level/Level.h"
#include "src/level/PombleData.h"
#include "src/level/PombleProbe.h"
#include "src/model/PowerupsEnumUtil.h"
#include "src/presentation/IDisplayFactory.h"
#include "src/presentation/RedereRpriteLoader.h"

namespace Quorbit {

namespace {

// health covers one layer only, while totalHealth also takes in the chain below: Ceramic's 18 is
// its own 10 plus Rainbow's 8. Pombletonium is the exception, with 5 hit points that count as 2.
struct TypeRow {
  std::int32_t layers;
  std::int32_t health;
  std::int32_t totalHealth;
  std::int32_t regrowCount;
  PombleType child;
};

// Indexed by type value, None to Pombletonium. A Zebra's child is chosen at run time.
constexpr std::array<TypeRow, 19> kTypes = {{
    {0, 0, 0, 0, PombleType::None},      // None
    {0, 0, 0, 0, PombleType::None},      // Vuvi
    {0, 0, 0, 0, PombleType::None},      // Vez
    {1, 25, 25, 0, PombleType::None},    // Doze: releases four Ceramics instead
    {9, 10, 18, 75, PombleType::Rainbow},  // Ceramic
    {8, 1, 8, 50, PombleType::Zebra},    // Rainbow
    {7, 1, 7, 30, PombleType::White},    // Zebra (White or Black)
    {7, 1, 7, 20, PombleType::Black},    // Lead
    {6, 1, 6, 20, PombleType::Pink},     // Purple
    {6, 1, 6, 20, PombleType::Pink},     // Black
    {6, 1, 6, 20, PombleType::Pink},     // White
    {5, 1, 5, 15, PombleType::Yellow},   // Pink
    {4, 1, 4, 10, PombleType::Green},    // Yellow
    {3, 1, 3, 5, PombleType::Blue},      // Green
    {2, 1, 2, 3, PombleType::Red},       // Blue
    {1, 1, 1, 0, PombleType::None},      // Red
    {1, 2, 2, 0, PombleType::None},      // Golden
    {1, 3, 3, 0, PombleType::None},      // Powerup
    {1, 5, 2, 0, PombleType::None},      // Pombletonium: counts 2 towards what is left
}};

// Null for a value outside the table, which the callers turn into 0 or None, so a bad type number
// never reads past the array. The pointer refers to constant data and must not be freed.
const TypeRow* Row(PombleType type) {
  const auto v = static_cast<std::int32_t>(type);
  if (v < 0 || v >= static_cast<std::int32_t>(kTypes.size())) return nullptr;
  return &kTypes[static_cast<std::size_t>(v)];
}

// Splits 0xRRGGBB into channels from 0 to 1 with full opacity: 0xFF becomes 1.0.
engine::Color Hex(std::uint32_t rgb) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f};
}

struct PaletteEntry {
  PombleType type;
  std::uint32_t rgb;
};

// In checking order.
constexpr std::array<PaletteEntry, 15> kPalette = {{
    {PombleType::Vuvi, 0x96D916},
    {PombleType::Vez, 0xD00606},
    {PombleType::Doze, 0x2AC2FF},
    {PombleType::Ceramic, 0xBD6918},
    {PombleType::Rainbow, 0xFFAE28},
    {PombleType::Zebra, 0x646564},
    {PombleType::Lead, 0x7D7D7D},
    {PombleType::Purple, 0x971EEC},
    {PombleType::Black, 0x171717},
    {PombleType::White, 0xD2D2D2},
    {PombleType::Pink, 0xF04557},
    {PombleType::Yellow, 0xFFD202},
    {PombleType::Green, 0x70A302},
    {PombleType::Blue, 0x2A98E0},
    {PombleType::Red, 0xEE1A1A},
}};

}  // namespace

// ---- type tables ------------------------------------------------------------------------

std::int32_t Pomble::GetPombleLayers(PombleType type) {
  const TypeRow* r = Row(type);
  return r ? r->layers : 0;
}

std::int32_t Pomble::GetPombleHealth(PombleType type) {
  const TypeRow* r = Row(type);
  return r ? r->health : 0;
}

std::int32_t Pomble::GetTotalPombleHealth(PombleType type) {
  const TypeRow* r = Row(type);
  return r ? r->totalHealth : 0;
}

std::int32_t Pomble::GetRegrowCount(PombleType type) {
  const TypeRow* r = Row(type);
  return r ? r->regrowCount : 0;
}

// Passing no generator gives a repeatable answer and leaves the random sequence untouched, which
// the reporting and chain walks below depend on.
PombleType Pomble::GetPombleChild(PombleType type, Random* generator) {
  if (type == PombleType::Zebra) {
    if (generator == nullptr || RandomExtensions::Bool(*generator)) return PombleType::White;
    return PombleType::Black;
  }
  const TypeRow* r = Row(type);
  return r ? r->child : PombleType::None;
}

// Walks down one child at a time, so Green under Ceramic is reached through Rainbow, Zebra, White,
// Pink and Yellow. A type contains itself. Black under Zebra answers false, since the walk takes
// the White branch.
bool Pomble::DoesPombleContainLayerAsChild(PombleType parent, PombleType child) {
  if (parent == PombleType::None) return false;
  PombleType current = parent;
  while (true) {
    if (current == child) return true;
    // Relies on the enum order: the types from Ceramic to Blue are the ones with a child. Red is
    // compared above before the walk stops here.
    if (current < PombleType::Ceramic || current > PombleType::Blue) return false;
    current = GetPombleChild(current, nullptr);
  }
}

std::int32_t Pomble::GetPombleHealthWithModifiers(const PombleData& data) {
  std::int32_t h = GetPombleHealth(data.type);
  if (data.type == PombleType::Powerup) h -= 275;
  // Multiplied before the flags are added, so those stay flat: a fortified Doze gives 25 * 16 + 3
  // = 403.
  if (data.type == PombleType::Doze) h *= 16;
  if (data.regrow) h += GetRegrowCount(data.type);
  if (data.shielded) h += 1;
  if (data.fortified) h += 3;
  return h;
}

PombleType Pomble::GetTypeFromColour(const engine::Color& colour) {
  if (colour.a <= engine::Mathf::Epsilon) return PombleType::None;
  // The first entry that matches wins, so the palette's order decides when a colour is close to
  // several.
  for (const PaletteEntry& e : kPalette) {
    if (ColourUtils::CompareColourToColour(colour, Hex(e.rgb), 1000.0f)) return e.type;
  }
  return PombleType::None;
}

std::vector<engine::Vector2> Pomble::GetSpawnProjectileDirections(const SpawnProjectileInfo& info) {
  std::vector<engine::Vector2> out;
  const std::int32_t n = info.numberOfProjectiles;
  // Also keeps a negative count from turning into a huge reserve size.
  if (n <= 0) return out;
  out.reserve(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) {
    out.push_back(FanRule::Direction(engine::Vector2::up(), n, info.angle, info.angleOffset, i));
  }
  return out;
}

// ---- set-up and view --------------------------------------------------------------------

void Pomble::Init(Level* owner, std::int32_t id, engine::Vector2 position) {
  level = owner;
  SetID(id);
  SetActive(true);
  localPosition = position;
  if (display) {
    // Depth follows the place on the board so that overlapping pombles have a settled order. At
    // (200, 300) it adds 0.5; the mirrored spot (-200, 300) would tie, so the left side gets 0.001
    // more.
    float depth = level->DisplayFactory()->GetLayerDepth(DisplayLayer::Pomble) +
                  (engine::Mathf::Abs(position.x) + position.y) * 0.001f;
    if (position.x < 0.0f) depth += 0.001f;
    display->SetDepth(depth);
  }
  wobbleDelay = 0.0f;
  wobbleDelayAmount = 1.0f;
  wobbleRate = 5.0f;
  wobbleStrength = 2.0f;
  runBump = false;
  // The starting phase comes from the position, so neighbours don't sway in unison.
  wobbleAmount = (Position().y - Position().x) * 0.01f;
  ResetPomble();
  // A Powerup placed without contents draws one here, using up one number of the level's
  // generator. This has to precede SetPowerUp, which does nothing for None.
  if (type == PombleType::Powerup && containedPowerUp == PowerUpType::None) {
    const std::int32_t i = level->RNG().Next(0, static_cast<std::int32_t>(PowerupsEnumUtil::FallbackPowerupWhitelist.size()));
    containedPowerUp = PowerupsEnumUtil::FallbackPowerupWhitelist[static_cast<std::size_t>(i)];
  }
  SetPowerUp();
  regrowDelay = REGROW_DELAY;
  // Cleared here, so SetIntroOffset only has effect when called after Init.
  introAmount = 0.0f;
  UpdateDisplay();
  RefreshDisplay();
}

void Pomble::ResetPomble() {
  SetActive(true);
  currentPombleType = type;
  // Needs the line above: health is looked up for the current type, not the placed one.
  health = GetPombleHealth(currentPombleType);
  if (fortified) fortifiedHealth = FORTIFIED_HEALTH;
  if (display) display->SetCamoActive(IsHidden(), true);
  // The rounds a Doze will wait at the hold line, counted down in SetMoveUp.
  dozeDelayTurns = type == PombleType::Doze ? DOZE_DELAY_TURNS : 0;
  SetSprite();
  currentScale = 0.0f;
  freezeInfo.reset();
  glueInfo.reset();
  hexInfo.reset();
  dotInfo.reset();
  rtdInfo.reset();
  damageBuffInfo.reset();
  stunInfo.reset();
  spawnProjectileInfo.reset();
  moveAmount = 0.0f;
  knockbackAmount = 0.0f;
}

void Pomble::SetPowerUp() {
  if (containedPowerUp == PowerUpType::None || !display) return;
  if (type == PombleType::Powerup) {
    display->SetPowerUpIcon(containedPowerUp);
    display->SetPowerUpActive(true);
  } else {
    display->SetMiniPowerUpIcon(containedPowerUp);
    display->SetMiniPowerUpActive(true);
  }
}

void Pomble::ResetHealth() { health = GetPombleHealth(currentPombleType); }

void Pomble::SetSprite() {
  if (!display) return;
  display->SetSprite(level ? level->DisplayFactory() : nullptr, currentPombleType, regrow, fortified, camo, shielded,
                     DamageTaken());
}

// Works from health alone, so hits absorbed by the fortification don't change the stage.
std::int32_t Pomble::DamageTaken() const {
  const std::int32_t base = GetPombleHealth(currentPombleType);
  const std::int32_t d = base - health;
  switch (currentPombleType) {
    case PombleType::Pombletonium:
      return d > 2 ? 1 : 0;
    case PombleType::Ceramic:
      return d / 2;
    case PombleType::Doze: {
      if (d == 0) return 0;
      // With 25 hit points a quarter rounds down to 6: 1 to 6 points lost give stage 1, 7 to 12
      // stage 2, 13 to 18 stage 3 and anything more stage 4.
      const std::int32_t q = base / 4;
      if (d <= q) return 1;
      if (d <= 2 * q) return 2;
      if (d > 3 * q) return 4;
      return 3;
    }
    default:
      return d;
  }
}

float Pomble::GetScale() const { return RedereRpriteLoader::GetScale(currentPombleType); }

float Pomble::Radius() const { return CollisionRadius(); }

CollisionProbe Pomble::Probe() const { return ProbeDirect(); }

// For a Zebra each call draws again and may answer differently, so call it once per popped layer
// and keep the result.
PombleType Pomble::GetChild() { return GetPombleChild(currentPombleType, level ? &level->RNG() : nullptr); }

std::int32_t Pomble::GetTotalHealth() const {
  // A Zebra's two possible children have the same health, so no draw is needed for the answer.
  return health + GetPombleHealth(GetPombleChild(currentPombleType, nullptr));
}

// Holding a glue or freeze record is enough to reveal the pomble; whether the record is active
// isn't asked.
bool Pomble::IsHidden() const {
  return camo && level != nullptr && level->GetCamoTime() > 5.0f && !glueInfo && !freezeInfo;
}

void Pomble::Process(float deltaTime) {
  // Read before the pattern and knockback move the pomble, and used again below for visibility.
  const bool onScreen = IsOnScreen();
  if (animationDefinition != nullptr) {
    float rate = 1.0f;
    if (stunInfo || freezeInfo) {
      rate = 0.0f;
    } else if (glueInfo) {
      rate = 0.5f;
    }
    // Status effects slow the pattern's clock rather than its offset, so a thawed pomble carries
    // on from where it stopped without a jump.
    animationTime += rate * deltaTime;
    animationOffset_ = animationDefinition->Evaluate(animationTime);
    if (onScreen) level->MarkDirty();
  }
  if (knockbackAmount > 0.0f) {
    // Covers a share of what is left, so the push eases out: 40 units at 0.02 s moves 4, then 3.6.
    // The Min stops a long step from pushing further than the remainder.
    const float step = engine::Mathf::Min(knockbackAmount, knockbackAmount * 5.0f * deltaTime);
    SetHomePosition({localPosition.x, localPosition.y - step});
    knockbackAmount -= step;
  }
  if (rtdInfo) TickRTD(deltaTime);
  regrowDelay -= deltaTime;
  // active is read after the timed damage tick, so a pomble that leaves play during it is not
  // shown.
  shownOnBoard_ = onScreen && active;
  if (shownOnBoard_) {
    // A fixed 5% of the remaining gap per call, whatever deltaTime is: 0.05, 0.0975 and so on. The
    // snap below ends the growth after about 135 calls, as the blend alone only creeps towards 1.
    currentScale = engine::Mathf::Lerp(currentScale, 1.0f, 0.05f);
    if (engine::Mathf::Abs(1.0f - currentScale) < 0.001f) currentScale = 1.0f;
    if (wobbleDelay > 0.0f) {
      wobbleDelay -= deltaTime;
    } else {
      wobbleAmount += wobbleRate * deltaTime;
      // After a full turn the phase returns to 0, where the sine is 0, so the pomble rests at its
      // centre until the delay has run out.
      if (wobbleAmount > 6.2831855f) {
        wobbleAmount = 0.0f;
        wobbleDelay = wobbleDelayAmount;
      }
    }
  } else {
    // Leaving the screen resets the growth, so the pomble grows in again when it returns.
    currentScale = 0.0f;
  }
  if (runBump) {
    bumpTimer += deltaTime;
    float b = 2.0f * bumpTimer;
    // The bump lasts half a second. Clamping to 1 makes the last sample fall exactly on the end of
    // the wave.
    if (b >= 1.0f) {
      runBump = false;
      b = 1.0f;
    }
    bumpScale = Mathb::TriangleWave(b) * 0.1f;
  }
}

void Pomble::ShowOnBoard(bool seesCamo) {
  if (!display) return;
  display->SetActive(shownOnBoard_);
  if (shownOnBoard_) display->SetCamoActive(IsHidden() && !seesCamo, false);
}

void Pomble::UpdateDisplay() {
  if (!display || !display->Active()) return;
  // The sway is added for drawing only; Position() does not include it.
  display->SetPosition(Position() + engine::Vector2(-engine::Mathf::Sin(wobbleAmount) * wobbleStrength, 0.0f));
  display->SetScale(currentScale * bumpScale + currentScale * levelScale);
  display->SetRadius(Radius());
}

void Pomble::RefreshDisplay() {
  if (!display) return;
  display->SetActive(active);
  display->SetGlueActive(glueInfo && glueInfo->IsActive(), glueInfo && glueInfo->isV2, regrow);
  // The two freeze looks exclude each other, so both are set on each refresh to clear the one that
  // no longer applies.
  display->SetIceActive(freezeInfo && freezeInfo->IsActive() && !freezeInfo->isV2, true);
  display->SetIceV2Active(freezeInfo && freezeInfo->IsActive() && freezeInfo->isV2);
  display->SetHexActive(hexInfo && hexInfo->IsActive());
  display->SetFireActive(dotInfo && dotInfo->IsActive());
  display->SetDamageBuffActive(damageBuffInfo && damageBuffInfo->IsActive());
  display->SetStunActive(stunInfo && stunInfo->IsActive());
  const bool carries = containedPowerUp != PowerUpType::None;
  display->SetPowerUpActive(carries && currentPombleType == PombleType::Powerup);
  display->SetMiniPowerUpActive(carries && currentPombleType != PombleType::Powerup);
  SetSprite();
}

// ---- movement between rounds --------------------------------------------------------------

void Pomble::SetMoveUp(float amount) {
  if (freezeInfo || stunInfo) {
    amount = 0.0f;
  } else if (glueInfo) {
    amount *= 0.5f;
  }
  if (dozeDelayTurns > 0) {
    // A Doze is stopped at the hold line: at y = -260 an amount of 100 is cut to 60. Each later
    // call at or above the line uses up one waiting turn without movement, even while frozen or
    // stunned, and once none are left it rises normally.
    const float gap = DOZE_DELAY_HEIGHT - Position().y;
    if (gap <= 0.0f) {
      dozeDelayTurns -= 1;
      amount = 0.0f;
    } else {
      amount = engine::Mathf::Min(amount, gap);
    }
  }
  // Replaces any distance left over, whereas AddMoveUp adds to it.
  moveAmount = amount;
}

void Pomble::AddMoveUp(float amount) {
  if (freezeInfo || stunInfo) return;
  // Extra movement is refused for a Doze, as it would bypass the hold line kept by SetMoveUp.
  if (currentPombleType == PombleType::Doze) return;
  moveAmount += glueInfo ? amount * 0.5f : amount;
}

bool Pomble::ProcessMove(float delta) {
  if (moveAmount > 0.0f) {
    // Eases out like the knockback, 100 units at 0.02 s moving 10 and then 9. The last stretch
    // under 0.1 is taken whole, otherwise the remainder would keep shrinking without the move
    // being reported as done.
    const float step = moveAmount < 0.1f ? moveAmount : moveAmount * 5.0f * delta;
    SetHomePosition({localPosition.x, localPosition.y + step});
    moveAmount -= step;
  }
  return moveAmount <= 0.0f;
}

bool Pomble::MoveDown(float delta) {
  if (introAmount > 0.0f) {
    // Constant speed, so 300 units take 0.3 s; the Min makes the last step end exactly on the
    // placed position.
    const float step = engine::Mathf::Min(introAmount, delta * 1000.0f);
    SetHomePosition({localPosition.x, localPosition.y - step});
    introAmount -= step;
  }
  return introAmount <= 0.0f;
}

// SetMoveUp and AddMoveUp apply the same factors by testing the records themselves, so a change
// here has to be repeated there.
float Pomble::MovementModifier() const {
  if (freezeInfo || stunInfo) return 0.0f;
  if (glueInfo) return 0.5f;
  return 1.0f;
}

}  // namespace Quorbit
