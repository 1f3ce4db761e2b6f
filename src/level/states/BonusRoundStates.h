#pragma once
// The bonus round after a won level: a field of 600 pombles laid row by row with a countdown for
// aiming, then every attempt left fired automatically at the aim point, volley after volley.
#include <array>
#include <cstdint>
#include <memory>

#include "src/level/states/ILevelState.h"

namespace Quorbit {

class GoldenPombleTimeIntroState : public ILevelState {
 public:
  static constexpr std::int32_t CELL_COUNT = 600;
  static constexpr std::int32_t COLUMNS = 24;

  void Enter() override;
  void Process(float delta) override;
  LevelStateType GetStateType() const override { return LevelStateType::GoldenPombleTimeIntro; }

  // Where cell i of the field lies: 24 columns and 25 rows, 50 units apart.
  static float CellX(std::int32_t cell) { return static_cast<float>(cell % COLUMNS) * 50.0f - 575.0f; }
  static float CellY(std::int32_t cell) { return static_cast<float>(cell / COLUMNS) * 50.0f - 775.0f; }
  bool IsGolden(std::int32_t cell) const;
  bool IsPombletonium(std::int32_t cell) const;

  // The level's skip: the countdown is over and the intro ends, with the rows laid so far.
  void Skip();

  std::int32_t pombleIndex = 0;
  std::int32_t lineIndex = 0;
  std::array<std::int32_t, 1> topGoldens{};
  std::array<std::int32_t, 3> middleGoldens{};
  std::array<std::int32_t, 1> bottomGoldens{};
  std::array<std::int32_t, 1> topPombletoniums{};
  std::array<std::int32_t, 1> bottomPombletoniums{};
  float delay = 0.0f;
  float duration = 0.0f;
  bool pause = false;

 private:
  // Lays cells up to the end of the current row; false when the next row has to wait.
  bool LayField();
  void Finish();
  // Set once the state has asked the level to move on, so an event handler that skips while a
  // step is raising events cannot make it finish twice (which would skip the volleys).
  bool finished_ = false;
};

class ProcessGoldenPombleTimeState : public ILevelState {
 public:
  void Enter() override;
  void Process(float delta) override;
  LevelStateType GetStateType() const override { return LevelStateType::ProcessGoldenPombleTime; }

  std::int32_t pombleIndex = 0;
  std::int32_t obstacleIndex = 0;
  float introDelay = 0.0f;
  float shotDelay = 0.0f;
  float outroDelay = 0.0f;
  float wrapUpDelay = 0.0f;
  bool setLongOutro = false;
  bool pombleDebuffActive = false;
  bool obstacleDebuffActive = false;

 private:
  // False once this state is no longer the level's current one (or the level is gone), which an
  // event handler may have caused.
  bool StillCurrent() const;
  // One pass step of the end-of-round walk over a list; false when the level is gone.
  template <class List>
  bool Walk(const List& list, std::int32_t& index, bool& debuffActive, const std::weak_ptr<const void>& alive);
};

}  // namespace Quorbit
