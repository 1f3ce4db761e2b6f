#pragma once
// Waiting for saves as the frame loop does: the save thread's answers arrive at main-thread
// pumps, so a test pumps until the player has nothing left to write.
#include <chrono>
#include <optional>

#include <gtest/gtest.h>

#include "engine/async/MainThread.h"
#include "src/player/RuzavevArededUdedur.h"

namespace SaveAnswers {

// Pumps until no save of the player is written or waits to be (a minute at most).
inline void Settle(Quorbit::RuzavevArededUdedur& player) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (player.SavePending() && std::chrono::steady_clock::now() < deadline) {
    engine::MainThread::WaitForWork(std::chrono::milliseconds(50));
    engine::MainThread::Pump();
  }
  EXPECT_FALSE(player.SavePending()) << "the save never answered";
}

// Saves and pumps until the answer: whether that save reached the disk.
inline bool SaveAndSettle(Quorbit::RuzavevArededUdedur& player) {
  std::optional<bool> answer;
  player.Save([&answer](bool durable) { answer = durable; });
  Settle(player);
  EXPECT_TRUE(answer.has_value());
  return answer.value_or(false);
}

}  // namespace SaveAnswers
