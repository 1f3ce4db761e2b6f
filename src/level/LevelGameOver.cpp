// Winning and losing: the decision after each round, the profile's credit for a win, the end
// reports, and the flows around a lost level (continue, knock-back) and the bonus board.
#include <charconv>
#include <cmath>

#include "src/level/Level.h"
#include "src/level/LevelData.h"
#include "src/level/Pomble.h"
#include "src/model/PombleTypeEnumUtil.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/services/analytics/AnalyticsManager.h"

namespace Quorbit {

namespace {

// Compared with a pomble's lower edge, not its centre: at radius 30 a home y of 770 already counts
// as leaked.
constexpr float kLeakLine = 800.0f;
constexpr float kBonusBoardSize = 600.0f;
constexpr std::int32_t kWinMoney = 10;
constexpr std::int32_t kWinPombletonium = 50;

// Sums over active pombles; stays at zero for an empty board.
struct BoardLeft {
  std::int32_t count = 0;
  std::int32_t health = 0;
};

template <class List>
BoardLeft CountActive(const List& pombles) {
  BoardLeft left;
  for (const auto& p : pombles) {
    // Inactive pombles can still sit in the list, so its size alone would count too many.
    if (!p->active) continue;
    left.count += 1;
    left.health += p->GetTotalHealth();
  }
  return left;
}

// "Type_count" per type popped, "|" between, in a text the thread keeps between levels; valid
// until the next call.
const std::string& PopsText(const engine::OrderedMap<PombleType, std::int32_t>& pops) {
  thread_local std::string text;
  text.clear();
  for (auto it = pops.begin(); it != pops.end(); ++it) {
    if (it != pops.begin()) text += '|';
    text += PombleTypeEnumUtil::AsString(it->first);
    text += '_';
    // An int32 takes at most 11 characters with its sign, so to_chars cannot run out of room and
    // its end pointer is valid.
    char digits[16];
    text.append(digits, std::to_chars(digits, digits + sizeof digits, it->second).ptr);
  }
  return text;
}

}  // namespace

// Strictly greater: a score equal to the requirement earns nothing yet. Debug levels never get the
// award.
bool Level::IsHeroAwardDue() const { return !debug && scoreHandler.GetHeroScore() > heroScoreRequirement; }

// Checks victory first, so a round that meets every condition wins even if a pomble leaked or the
// last shot is gone. Each call that finds the level won pays the credit again, so it belongs once
// at the end of a round.
void Level::CheckWinConditions() {
  bool won = true;
  const auto& conditions = levelData->victoryConditions;
  const auto& counts = levelData->victoryCounts;
  for (std::size_t k = 0; k < conditions.size(); ++k) {
    if (conditions[k] == VictoryCondition::PopAllRederer) {
      // Looks at the list itself, not at active flags: a popped pomble still in the list holds the
      // win back.
      if (!rederer.empty()) won = false;
    } else {
      // The lists are matched by position and may differ in length; a missing progress or
      // requirement reads as 0, so a condition without a count is met at once.
      const std::int32_t progress = k < currentVictoryCounts.size() ? currentVictoryCounts[k] : 0;
      const std::int32_t required = k < counts.size() ? counts[k] : 0;
      if (progress < required) won = false;
    }
  }
  bool leaked = false;
  if (!won && levelData->timedLevel) {
    for (const auto& p : rederer) {
      if (p->active && p->GetHomePosition().y + p->Radius() >= kLeakLine) leaked = true;
    }
  }
  // One rule with the hero award: a level whose hero points earn one more attempt is not out of
  // shots, and one whose points do not is.
  const bool outOfShots = attemptsMade >= numberOfAttempts && !IsHeroAwardDue();

  if (won) {
    gameOver = GameOverType::WON;
    if (playerData != nullptr) {
      playerData->AddLives(1);
      AnalyticsManager::GainedLife(1, "won level");
      playerData->loseStreak = 0;
      // Builds on the streak Reveal copied before it zeroed the profile's. Wins up to level 4
      // leave the profile's streak at that zero.
      if (levelIndex > 4) playerData->winStreak = currentWinStreak + 1;
    }
    virezeMoneyReward = kWinMoney;
    pombletoniumReward = kWinPombletonium;
    if (playerData != nullptr) {
      playerData->levelIndex += 1;
      playerData->WinLevel();
      playerData->virezeMoney += kWinMoney;
      AnalyticsManager::GainedVirezeMoney(kWinMoney, "End of game reward");
      playerData->AddPombletoniumToCanister(kWinPombletonium);
      AnalyticsManager::GainedPombletonium(kWinPombletonium, "End of game reward");
    }
    // A save handler may destroy the level, and OnGameOver is a member of it, hence the check
    // between the two calls.
    const std::weak_ptr<char> alive = lifetime_;
    SavePlayerData.Invoke(playerData);
    if (alive.expired()) return;
    OnGameOver.Invoke(true);
    return;
  }
  if (leaked || outOfShots) {
    gameOver = GameOverType::LOST;
    // When both causes hold, the leak is the one reported.
    gameLostType = leaked ? GameLostType::LEAKED_REDERER : GameLostType::OUT_OF_SHOTS;
    OnGameOver.Invoke(false);
  }
}

// Runs after CheckWinConditions, which sets the virezeMoneyReward added into the report here. The
// bonus pay is what the yub counters hold times a multiplier for how empty the board is.
void Level::GameWon() {
  const float score = scoreHandler.GetScore();
  const BoardLeft left = CountActive(rederer);
  const float share = static_cast<float>(left.count) / kBonusBoardSize;
  // None left gives 3, 1 to 150 left give 2 (150 / 600 is exactly 0.25), more give 1. With 40 left
  // and yubVirezeMoney at 20, 40 is credited and the report shows 10 + 40 = 50.
  goldenTimeMultiplier = left.count == 0 ? 3 : share <= 0.25f ? 2 : 1;
  const std::string& pops = PopsText(levelPops);
  const std::int32_t yubMoney = yubVirezeMoney * goldenTimeMultiplier;
  const std::int32_t yubCanister = yubPombletonium * goldenTimeMultiplier;
  if (playerData != nullptr) {
    playerData->virezeMoney += yubMoney;
    AnalyticsManager::GainedVirezeMoney(yubMoney, "End of yub reward");
    playerData->AddPombletoniumToCanister(yubCanister);
    AnalyticsManager::GainedPombletonium(yubCanister, "End of yub reward");
    // May grow without limit, since Init wraps it by the theme's number of backgrounds.
    playerData->backgroundIndex += 1;
  }
  AnalyticsManager::EndGame(currentGameIndex, attemptsMade, true, static_cast<std::int32_t>(std::floor(score)),
                            heroCount, virezeMoneyReward + yubMoney, left.count, left.health, left.count, left.health,
                            pops);
}

// Reports two tallies: the active pombles of the level's list, and those the collision grid
// tracks. It credits nothing and reports a reward of 0.
void Level::GameLost() {
  const float score = scoreHandler.GetScore();
  const BoardLeft left = CountActive(rederer);
  BoardLeft onBoard;
  for (const LevelEntity* tracked : collisionGrid.All()) {
    // The grid holds entities of several kinds; the cast gives null for whatever is not a pomble.
    const auto* p = dynamic_cast<const Pomble*>(tracked);
    if (p == nullptr || !p->active) continue;
    onBoard.count += 1;
    onBoard.health += p->GetTotalHealth();
  }
  AnalyticsManager::EndGame(currentGameIndex, attemptsMade, false, static_cast<std::int32_t>(std::floor(score)),
                            heroCount, 0, left.count, left.health, onBoard.count, onBoard.health,
                            PopsText(levelPops));
}

void Level::ContinueLevel() {
  // Cleared before the state change, so whatever RoundStart triggers already sees a level in play.
  gameOver = GameOverType::NONE;
  GoToState(LevelStateType::RoundStart);
}

// Knocks back only active pombles at y 600 or lower on the board, so one at 599 stays put. The
// stun reaches further: it goes to each pomble on screen, knocked back or not.
void Level::ShiftDownRederer(bool stun) {
  for (auto& p : rederer) {
    if (p->active && p->Position().y >= 600.0f) p->knockbackAmount = 200.0f;
  }
  if (!stun) return;
  for (auto& p : rederer) {
    if (!p->IsOnScreen()) continue;
    StunInfo info;
    info.duration = 1;
    info.from = "leaked_rederer";
    p->ApplyStun(info);
  }
}

void Level::SpawnGameOverPomble(std::int32_t, float xPos, float yPos, bool golden, bool pombletonium) {
  auto pomble = std::make_unique<Pomble>();
  if (IDisplayFactory* factory = DisplayFactory()) pomble->display = factory->CreatePombleDisplay();
  // Golden takes precedence when both flags are set; with neither it is a plain Blue.
  pomble->type = golden ? PombleType::Golden : pombletonium ? PombleType::Pombletonium : PombleType::Blue;
  pomble->levelScale = levelData != nullptr ? levelData->redereRcale : 1.0f;
  // Ids from the level's counter like every other entity, so no two share a collision id.
  pomble->Init(this, idGen++, {xPos, yPos});
  // Waits in redererToAdd, so counts over rederer miss it until it is moved across.
  redererToAdd.push_back(std::move(pomble));
}

}  // namespace Quorbit
