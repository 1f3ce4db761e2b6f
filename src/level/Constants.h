/*
 * Gathers compile-time values with no state behind them, so a changed number takes effect only in
 * code that is recompiled. Some values depend on each other or are repeated in other classes, and
 * nothing here checks that they agree.
 */
#pragma once
// The shared constants of the level model and the screens around it. Floats are single precision:
// each literal is the nearest float to the value written.
#include <cstdint>

#include "engine/math/Vector2.h"
#include "src/foundation/TimeSpan.h"

namespace Quorbit {

class Constants {
 public:
  // One float step above the float nearest the true root, so it does not compare equal to
  // std::sqrt(2.0f).
  static constexpr float SQUARE_ROOT_OF_2 = 1.4142137f;
  static constexpr float KEEP_ALIVE = 4.0f;
  static constexpr float GAP_DETECTION = 600.0f;
  static constexpr float GAP_CORRECTION = 300.0f;
  static constexpr float VELOCITY_MOD = 1.3f;
  static constexpr float GRAVITY_MOD = 1.2f;
  static constexpr float MINIMUM_POMBLE_BOUNCE = 600.0f;
  static constexpr float POMBLE_START_POINT = 400.0f;
  static constexpr float INTRO_SPEED = 1000.0f;
  static constexpr float POMBLE_ORDERING = 0.001f;
  // A compile-time false: a plain if on it still has to compile, but its branch never runs.
  static constexpr bool ALLOW_SECOND_CHANCE = false;

  // The level area is LEVEL_WIDTH by LEVEL_HEIGHT centred on the origin, y up.
  static constexpr float LEVEL_WIDTH = 1200.0f;
  // Written out, not derived: it must stay half of LEVEL_WIDTH. ArrowHandler::WALL_X repeats the
  // 600.
  static constexpr float HALF_LEVEL_WIDTH = 600.0f;
  static constexpr float LEVEL_HEIGHT = 1600.0f;
  // Half of LEVEL_HEIGHT, and repeated in ArrowHandler's TOP_Y and BOTTOM_Y as well as in
  // STARTING_POINT below.
  static constexpr float HALF_LEVEL_HEIGHT = 800.0f;
  static constexpr float LEVEL_SNEAK_DISTANCE = 150.0f;
  static constexpr bool WALLS_USE_PIERCE = false;

  static constexpr float CAMO_TIME = 10.0f;
  static constexpr float CAMO_LERP_SPEED = 6.0f;
  static constexpr float GLUE_LERP_SPEED = 6.0f;
  static constexpr float ICE_LERP_SPEED = 6.0f;
  static constexpr std::int32_t STORE_ITEM_LOAD_DELAY = 25;
  static constexpr std::int32_t EFFECT_CAP = 200;

  static constexpr std::int32_t REGEN_TIME = 2;
  static constexpr std::int32_t FORTIFIED_HEALTH = 3;
  static constexpr float REGROW_DELAY = 0.02f;
  static constexpr std::int32_t GOLDENTIME_POMBLE_COUNT = 600;
  static constexpr std::int32_t DOZE_DELAY_TURNS = 5;
  static constexpr std::int32_t DOZE_DELAY_HEIGHT = -200;
  static constexpr std::int32_t DOZE_SPAWN_COUNT = 15;
  // The same 25 as ArrowHandler::OBSTACLE_HALF_EXTENT, where it is half a side; change the two
  // together.
  static constexpr float OBSTACLE_SIZE = 25.0f;
  static constexpr float STARTING_HERO_SCORE_REQUIREMENT = 300.0f;
  static constexpr float HERO_SCORE_REQUIREMENT = 800.0f;
  // These counts are integers, so a ratio of two of them truncates: 10 / 60 is 0 unless one side
  // is converted to float first.
  static constexpr std::int32_t MINUTES_TO_SPAWN_BANANA = 10;
  static constexpr std::int32_t MINUTES_TO_REGEN_LIFE = 60;
  static constexpr std::int32_t END_OF_LEVEL_VIREZE_MONEY_REWARD = 10;
  static constexpr std::int32_t END_OF_LEVEL_POMBLETONIUM_REWARD = 50;
  static constexpr std::int32_t POMBLETONIUM_CANISTER_CAP = 500;
  static constexpr float TUTORIAL_CLICK_DELAY = 0.5f;
  static constexpr float TUTORIAL_ANIMATION_CLICK_DELAY = 2.5f;
  static constexpr std::int32_t MAX_LIVES = 5;
  static constexpr std::int32_t ON_FIRE_START_LEVEL = 5;
  static constexpr std::int32_t SHOW_PREGAME_LIMIT = 5;
  static constexpr std::int32_t GOAL_COOLDOWN_TIME = 6;
  static constexpr std::int32_t DAILY_REWARD_AD_WATCH_CAP = 2;

  // Plain character pointers: == between two of them compares addresses, so compare through
  // std::string or std::string_view.
  static constexpr const char* ACCDATA_WALLET = "TX_ACCDATA";
  static constexpr const char* GNL_CURRENCY = "0x0A";
  static constexpr const char* LDR_CURRENCY = "OxLDR";

  // The loading curtain's timing.
  static constexpr TimeSpan LOADING_DELAY = TimeSpan::FromTicks(TimeSpan::TicksPerSecond / 2);
  // A fifth of a second, and LOADING_DELAY is half of one; as fractions of TicksPerSecond they do
  // not depend on the tick's size.
  static constexpr TimeSpan LOADING_PAUSE = TimeSpan::FromTicks(TimeSpan::TicksPerSecond / 5);

  // The launch point of every shot, on the top edge.
  static constexpr engine::Vector2 STARTING_POINT{0.0f, 800.0f};
};

}  // namespace Quorbit
