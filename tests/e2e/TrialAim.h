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
  // The candidate (with the card among `cards`, indices of the live launch queue) that does most
  // for the goal when fired from the live position; ties go to the earlier one, after rotating
  // the aims by `turn` (a retry plays otherwise). Empty when none could be tried.
  std::optional<Choice> Best(Quorbit::Level& live, std::vector<engine::Vector2> candidates,
                             const std::vector<std::int32_t>& cards, int turn) {
    if (candidates.empty() || cards.empty()) return std::nullopt;
    std::rotate(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(turn % candidates.size()),
                candidates.end());
    Quorbit::Level& trial = *level_;
    CopyBoard(live, trial);
    const Quorbit::Level::Snapshot start = Quorbit::Level::Snapshot::Create(trial);
    std::optional<Choice> best;
    double bestScore = 0.0;
    for (const std::int32_t card : cards) {
      for (const engine::Vector2& aim : candidates) {
        CopyShooters(live, trial, card);
        const double score = Try(trial, aim);
        Quorbit::Level::Snapshot::Restore(start, trial);
        trial.MarkDirty();
        // A round that never came back to a wait for a shot leaves nothing to try on.
        if (trial.CurrentStateType() != Quorbit::LevelStateType::WaitForShot && !StepToShot()) return std::nullopt;
        if (!best || score > bestScore) {
          best = Choice{aim, card};
          bestScore = score;
        }
      }
    }
    return best;
  }

 private:
  TrialBoard() = default;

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

  // How far one shot from here takes the goal: a win above all, then each goal count gained,
  // then each pomble gone, then the points the shot scored (a layer knocked off scores without a
  // pop). The round is cut at its end, before the level judges it (as the
  // tools' trial player does), so the copy never ends its game.
  double Try(Quorbit::Level& trial, engine::Vector2 aim) {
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
    const double pointsBefore = trial.scoreHandler.GetScore();
    std::optional<double> score;
    const auto id = trial.ExitState.Add([&](Quorbit::LevelStateType state) {
      if (state != Quorbit::LevelStateType::ProcessEndOfRound || score) return;
      // A board left close to the launcher is weighed down, as the tools' trial player weighs it.
      score = won() ? 1e6
                    : ((progress() - before) * 1000.0 + (liveBefore - Live(trial)) * 10.0 +
                       (trial.scoreHandler.GetScore() - pointsBefore)) *
                          (1.0 - std::clamp(Nearest(trial) / 800.0, 0.0, 1.0));
      trial.NextStateTypeOverride = Quorbit::LevelStateType::WaitForShot;
    });
    trial.SetMousePosition(aim);
    trial.FireVireze();
    trial.FinishedState();
    for (int i = 0; i < 60 * 20 && !(score && trial.CurrentStateType() == Quorbit::LevelStateType::WaitForShot); ++i)
      trial.UpdateState(1.0f / 60.0f);
    trial.ExitState.Remove(id);
    trial.NextStateTypeOverride.reset();
    return score.value_or(-1e6);
  }

  // Pombles still on the board (a popped one leaves the list only when the round is judged).
  static int Live(const Quorbit::Level& level) {
    int n = 0;
    for (const auto& p : level.rederer) n += p->active ? 1 : 0;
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

  // The live board, as clones that belong to the copy and draw nothing.
  static void CopyBoard(Quorbit::Level& live, Quorbit::Level& trial) {
    trial.rederer.clear();
    for (const auto& p : live.rederer) {
      auto clone = p->Clone();
      clone->level = &trial;
      clone->display.reset();
      trial.rederer.push_back(std::move(clone));
    }
    trial.obstacles.clear();
    for (const auto& o : live.obstacles) {
      auto clone = o->Clone();
      clone->level = &trial;
      clone->display.reset();
      trial.obstacles.push_back(std::move(clone));
    }
    trial.redererToAdd.clear();
    trial.collisionGrid.Clear();
    trial.collisionGrid.SetDirty();
    trial.idGen = live.idGen;
    // The same draws: what the copy's shot sets off is what the live shot will.
    trial.SetRNG(live.RNG());
    trial.currentVictoryCounts = live.currentVictoryCounts;
    trial.attemptsMade = live.attemptsMade;
    trial.numberOfAttempts = live.numberOfAttempts;
    trial.MarkDirty();
  }
  // The live level's queues, the card `card` selected.
  static void CopyShooters(Quorbit::Level& live, Quorbit::Level& trial, std::int32_t card) {
    trial.virezesToLaunch = live.virezesToLaunch;
    trial.upcomingVirezes = live.upcomingVirezes;
    trial.SelectedVireze(card);
  }

  std::unique_ptr<Quorbit::PlayerProfileData> profile_;
  std::unique_ptr<Quorbit::Level> level_;
};

}  // namespace e2e_test
