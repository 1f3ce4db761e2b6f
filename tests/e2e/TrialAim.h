#pragma once
// A determined player's aim: before a shot, the candidate aims are tried on a headless copy of
// the level on the play screen and the one that moves the goal furthest is the one dragged.
// The copy is a level of its own, built from the same record and a copy of the player's profile,
// whose board is made the live board's (clones with no views, owned by the copy) before each
// search; the live level is only read, so what the screen shows and does stays the game's own.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/async/MainThread.h"
#include "engine/math/Vector2.h"
#include "src/level/Level.h"
#include "src/level/LevelData.h"
#include "src/level/Obstacle.h"
#include "src/level/Pomble.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/services/analytics/AnalyticsManager.h"

namespace e2e_test {

class TrialBoard {
 public:
  // A headless level like `live`, stepped to its first wait for a shot; empty when it cannot be
  // built (the driver then aims from the live board alone).
  static std::unique_ptr<TrialBoard> For(Quorbit::Level& live) {
    if (!live.playerData || !live.levelData) return nullptr;
    auto board = std::unique_ptr<TrialBoard>(new TrialBoard);
    board->profile_ = std::make_unique<Quorbit::PlayerProfileData>(*live.playerData);
    // The copy is no game of the session's: the session's own counters stay as the live level left them.
    const std::int32_t gameIndex = Quorbit::Level::currentGameIndex;
    const bool first = Quorbit::Level::firstGameOfSession;
    board->level_ = std::make_unique<Quorbit::Level>(board->profile_.get(),
                                                     std::make_shared<Quorbit::LevelData>(*live.levelData),
                                                     live.GetLevelIndex(), false);
    engine::Task<> init = board->level_->Init("", nullptr, false);
    while (!init.IsCompleted() && engine::MainThread::PendingCount() > 0) engine::MainThread::Pump();
    Quorbit::Level::currentGameIndex = gameIndex;
    Quorbit::Level::firstGameOfSession = first;
    if (!init.IsCompleted() || init.IsFaulted()) return nullptr;
    board->level_->Reveal();
    if (!board->StepToShot()) return nullptr;
    return board;
  }

  // One aim with the card to fire it from.
  struct Choice {
    engine::Vector2 aim;
    std::int32_t card = 0;
  };
  // The aims worth trying on a board: `few` asks for a coarser set (the shot after the next).
  using Aims = std::function<std::vector<engine::Vector2>(const Quorbit::Level&, bool few)>;

  // The candidate (with the card among `cards`, indices of the live launch queue) that does most
  // for the goal when fired from the live position; ties go to the earlier one, after rotating
  // the aims by `turn` (a retry plays otherwise). With `lookAhead` above 0 and no shot that wins
  // at once, that many of the best first shots (each with an outcome of its own) are played on
  // through the level's round to the next wait for a shot, where the best follow-up shot is
  // tried too, and the first shot of the best pair is the one taken. Empty when none could be tried.
  std::optional<Choice> Best(Quorbit::Level& live, const Aims& aims, const std::vector<std::int32_t>& cards,
                             int turn, int lookAhead) {
    std::vector<engine::Vector2> candidates = aims(live, false);
    if (candidates.empty() || cards.empty()) return std::nullopt;
    std::rotate(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(turn % candidates.size()),
                candidates.end());
    Quorbit::Level& trial = *level_;
    CopyBoard(live, trial);
    const Quorbit::Level::Snapshot start = Quorbit::Level::Snapshot::Create(trial);
    const Round round = Round::Of(live);
    struct Tried {
      Choice choice;
      double score;
    };
    std::vector<Tried> tried;
    for (const std::int32_t card : cards) {
      for (const engine::Vector2& aim : candidates) {
        round.Onto(trial, card);
        const double score = Try(trial, aim, false).score;
        if (!Reset(start)) return std::nullopt;
        tried.push_back({Choice{aim, card}, score});
      }
    }
    std::vector<std::size_t> order(tried.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return tried[a].score > tried[b].score; });
    const Tried& best = tried[order.front()];
    // A shot that wins needs no second; nor does the level's last shot, or a board that may leak
    // into the launcher (a round the copy cannot play on without ending its game).
    if (lookAhead <= 0 || best.score >= kWon || live.GetRemainingAttempts() < 2 || trial.timedLevel)
      return best.choice;
    // The rounds played on report nothing: the copy's shots are no shots of the session's.
    const AnalyticsQuiet quiet;
    std::optional<Choice> chosen;
    double chosenScore = 0.0;
    std::vector<double> outcomes;
    for (const std::size_t i : order) {
      if (static_cast<int>(outcomes.size()) >= lookAhead || tried[i].score <= kMissed) break;
      // Aims that do the same come to the same board: one of them is enough.
      if (std::find(outcomes.begin(), outcomes.end(), tried[i].score) != outcomes.end()) continue;
      outcomes.push_back(tried[i].score);
      round.Onto(trial, tried[i].choice.card);
      const Outcome first = Try(trial, tried[i].choice.aim, true);
      double score = first.score;
      if (first.goesOn) score += BestFollowUp(aims, cards.size() > 1);
      if (!Reset(start)) return std::nullopt;
      if (!chosen || score > chosenScore) {
        chosen = tried[i].choice;
        chosenScore = score;
      }
    }
    return chosen.value_or(best.choice);
  }

 private:
  TrialBoard() = default;

  static constexpr double kWon = 1e6;
  static constexpr double kMissed = -1e6;

  // What a round changes besides the board: the shooter queues, the attempts (a hero adds one)
  // and the hero's progress.
  struct Round {
    std::vector<Quorbit::VirezeType> launch, upcoming, toAdd;
    std::int32_t attempts = 0, heroCount = 0;
    float heroRequirement = 0.0f;
    Quorbit::VirezeType nextHero = Quorbit::VirezeType::NONE;
    bool allMegas = false;

    static Round Of(const Quorbit::Level& level) {
      return Round{level.virezesToLaunch, level.upcomingVirezes, level.virezesToAddToLaunch,
                   level.numberOfAttempts, level.heroCount, level.heroScoreRequirement, level.nextHero, level.allMegas};
    }
    // On `level`, the card `card` selected.
    void Onto(Quorbit::Level& level, std::int32_t card) const {
      level.virezesToLaunch = launch;
      level.upcomingVirezes = upcoming;
      level.virezesToAddToLaunch = toAdd;
      level.numberOfAttempts = attempts;
      level.heroCount = heroCount;
      level.heroScoreRequirement = heroRequirement;
      level.nextHero = nextHero;
      level.allMegas = allMegas;
      level.SelectedVireze(card);
    }
  };

  // Analytics off while the copy plays rounds on, as they were before.
  struct AnalyticsQuiet {
    bool was = Quorbit::AnalyticsManager::enabled;
    AnalyticsQuiet() { Quorbit::AnalyticsManager::enabled = false; }
    ~AnalyticsQuiet() { Quorbit::AnalyticsManager::enabled = was; }
    AnalyticsQuiet(const AnalyticsQuiet&) = delete;
    AnalyticsQuiet& operator=(const AnalyticsQuiet&) = delete;
  };

  // Frames of the copy until it waits for a shot or its game is over.
  bool StepToShot() {
    Quorbit::Level& trial = *level_;
    for (int i = 0; i < 60 * 30; ++i) {
      if (trial.IsGameOver()) return false;
      if (trial.CurrentStateType() == Quorbit::LevelStateType::WaitForShot) return true;
      trial.UpdateState(1.0f / 60.0f);
    }
    return false;
  }
  // The copy's board put back to `snapshot`, waiting for a shot; false when it cannot be.
  bool Reset(const Quorbit::Level::Snapshot& snapshot) {
    Quorbit::Level& trial = *level_;
    Quorbit::Level::Snapshot::Restore(snapshot, trial);
    trial.MarkDirty();
    // A round that never came back to a wait for a shot leaves nothing to try on.
    return trial.CurrentStateType() == Quorbit::LevelStateType::WaitForShot || StepToShot();
  }

  // The best the copy's next shot does from where it waits now, over the coarse aims and, when
  // the player may choose a card, each card the screen offers; the copy is left as it was.
  double BestFollowUp(const Aims& aims, bool chooseCard) {
    Quorbit::Level& trial = *level_;
    const Quorbit::Level::Snapshot mid = Quorbit::Level::Snapshot::Create(trial);
    const Round round = Round::Of(trial);
    std::vector<std::int32_t> cards{trial.GetSelectedVirezeIndex()};
    const auto offered = std::min<std::int32_t>({3, static_cast<std::int32_t>(round.launch.size()),
                                                 trial.GetRemainingAttempts()});
    for (std::int32_t i = 0; chooseCard && i < offered; ++i)
      if (i != cards[0]) cards.push_back(i);
    double best = kMissed;
    for (const engine::Vector2& aim : aims(trial, true)) {
      for (const std::int32_t card : cards) {
        round.Onto(trial, card);
        best = std::max(best, Try(trial, aim, false).score);
        if (!Reset(mid)) return best;
        if (best >= kWon) return best;
      }
    }
    return best;
  }

  // What one shot from here did, and whether the copy played its round on to the next wait
  // for a shot of the same game.
  struct Outcome {
    double score = kMissed;
    bool goesOn = false;
  };
  // How far one shot from here takes the goal: a win above all, then each goal count gained,
  // then each pomble gone and each layer knocked off (a board to clear is cleared layer by
  // layer), then the points the shot scored. The round is cut at its end, before the level judges it (as the tools' trial player
  // does), so the copy never ends its game; with `carryOn` a round that leaves the game going
  // (not won, shots left) is played on by the level's own states to its next wait for a shot.
  Outcome Try(Quorbit::Level& trial, engine::Vector2 aim, bool carryOn) {
    const auto& conditions = trial.levelData->victoryConditions;
    const std::vector<std::int32_t> targets = trial.GetVictoryCounts();
    auto progress = [&] {
      double sum = 0.0;
      const auto& now = trial.GetCurrentVictoryCounts();
      for (std::size_t k = 0; k < now.size() && k < targets.size(); ++k)
        sum += std::min(now[k], std::max(targets[k], 0));
      return sum;
    };
    auto won = [&] {
      const auto& now = trial.GetCurrentVictoryCounts();
      for (std::size_t k = 0; k < conditions.size(); ++k) {
        if (conditions[k] == Quorbit::VictoryCondition::PopAllRederer) {
          if (Live(trial) > 0) return false;
        } else if ((k < now.size() ? now[k] : 0) < (k < targets.size() ? targets[k] : 0)) {
          return false;
        }
      }
      return true;
    };
    const double before = progress();
    const int liveBefore = Live(trial);
    const int layersBefore = Layers(trial);
    const double pointsBefore = trial.scoreHandler.GetScore();
    Outcome outcome;
    bool scored = false;
    const auto id = trial.ExitState.Add([&](Quorbit::LevelStateType state) {
      if (state != Quorbit::LevelStateType::ProcessEndOfRound || scored) return;
      scored = true;
      const bool win = won();
      // A board left close to the launcher is weighed down, as the tools' trial player weighs it.
      outcome.score = win ? kWon
                          : ((progress() - before) * 1000.0 + (liveBefore - Live(trial)) * 10.0 +
                             (layersBefore - Layers(trial)) * 10.0 +
                             (trial.scoreHandler.GetScore() - pointsBefore)) *
                                (1.0 - std::clamp(Nearest(trial) / 800.0, 0.0, 1.0));
      const bool outOfShots = trial.GetRemainingAttempts() <= 0 && !trial.IsHeroAwardDue();
      outcome.goesOn = carryOn && !win && !outOfShots && !trial.timedLevel;
      if (!outcome.goesOn) trial.NextStateTypeOverride = Quorbit::LevelStateType::WaitForShot;
    });
    trial.SetMousePosition(aim);
    trial.FireVireze();
    trial.FinishedState();
    const int frames = carryOn ? 60 * 30 : 60 * 20;
    for (int i = 0; i < frames && !(scored && trial.CurrentStateType() == Quorbit::LevelStateType::WaitForShot); ++i) {
      if (trial.IsGameOver()) break;
      trial.UpdateState(1.0f / 60.0f);
    }
    trial.ExitState.Remove(id);
    trial.NextStateTypeOverride.reset();
    if (!scored) return Outcome{};
    outcome.goesOn = outcome.goesOn && !trial.IsGameOver() &&
                     trial.CurrentStateType() == Quorbit::LevelStateType::WaitForShot;
    return outcome;
  }

  // Pombles still on the board (a popped one leaves the list only when the round is judged).
  static int Live(const Quorbit::Level& level) {
    int n = 0;
    for (const auto& p : level.rederer) n += p->active ? 1 : 0;
    return n;
  }

  // The layers left to knock off the pombles still on the board.
  static int Layers(const Quorbit::Level& level) {
    int n = 0;
    for (const auto& p : level.rederer) n += p->active ? Quorbit::Pomble::GetPombleLayers(p->currentPombleType) : 0;
    return n;
  }

  // How near the board has come to the launcher: the lowest pomble's height (the launcher is at
  // the top, at 800).
  static double Nearest(const Quorbit::Level& level) {
    double y = -800.0;
    for (const auto& p : level.rederer)
      if (p->active && p->IsOnScreen() && p->localPosition.y < 800.0f) y = std::max(y, double{p->localPosition.y});
    return y;
  }

  // `from`'s entities as clones that belong to `trial` and draw nothing.
  template <class T>
  static void CloneInto(const std::vector<std::unique_ptr<T>>& from, std::vector<std::unique_ptr<T>>& into,
                        Quorbit::Level& trial) {
    into.clear();
    for (const auto& entity : from) {
      auto clone = entity->Clone();
      clone->level = &trial;
      clone->display.reset();
      into.push_back(std::move(clone));
    }
  }
  // The live board, its points and hero progress as the copy's.
  static void CopyBoard(Quorbit::Level& live, Quorbit::Level& trial) {
    CloneInto(live.rederer, trial.rederer, trial);
    CloneInto(live.obstacles, trial.obstacles, trial);
    trial.redererToAdd.clear();
    trial.collisionGrid.Clear();
    trial.collisionGrid.SetDirty();
    trial.idGen = live.idGen;
    // The same draws: what the copy's shot sets off is what the live shot will.
    trial.SetRNG(live.RNG());
    trial.currentVictoryCounts = live.currentVictoryCounts;
    trial.attemptsMade = live.attemptsMade;
    // The hero award that a round played on may give comes when the live level's would.
    trial.scoreHandler = live.scoreHandler.Clone();
    trial.scoreHandler.level = &trial;
    trial.MarkDirty();
  }

  std::unique_ptr<Quorbit::PlayerProfileData> profile_;
  std::unique_ptr<Quorbit::Level> level_;
};

}  // namespace e2e_test
