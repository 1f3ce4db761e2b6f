#pragma once
// The automated player of one level. It plays a real headless Level and decides every shot by
// trial: at each round start it snapshots the level, fires at one candidate aim point after
// another, weighs each outcome by the strategy's risk, restores the snapshot after each trial
// and then fires the best candidate for real. Everything happens inside the level's own round
// machine, through handlers on EnterState, ExitState and SetScore and the level's
// NextStateTypeOverride.
//
// Strategies (Strategies.h) supply the candidate points and the risk. One automaton plays one
// level at a time on the thread that calls it; its time-out reads the clock it is given.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/time/Clock.h"
#include "src/level/Level.h"
#include "src/level/LevelStateType.h"
#include "src/model/PowerUpType.h"
#include "src/model/VirezeType.h"

namespace Quorbit {

class PlayerProfileData;
struct LevelData;

enum class RunState : std::int32_t { Init = 0, CalculateShot = 1, TakeShot = 2, Done = 3 };

// Candidate aim points of one round, fetched one at a time; empty once exhausted.
using ShotSequence = std::function<std::optional<engine::Vector2>()>;

class Automaton {
 public:
  enum class MergeType : std::int32_t { None = 0, IfAvailable = 1, Smart = 2 };
  enum class PowerUpUsage : std::int32_t { None = 0, Cautious = 1, HighScore = 2, Always = 3 };
  enum class ImmunityKnowledge : std::int32_t { None = 0, All = 1 };
  struct Colour {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
  };

  // The run-time limit of one level, wall-clock, trials included.
  static constexpr double kTimeOutSeconds = 30.0;
  // Attempts every automated run gets, whatever the file says.
  static constexpr std::int32_t kAutomatedAttempts = 35;

  explicit Automaton(std::string name);
  virtual ~Automaton();
  Automaton(const Automaton&) = delete;
  Automaton& operator=(const Automaton&) = delete;

  // ---- configuration ----
  std::string name;
  Colour colour;
  MergeType mergeType = MergeType::None;
  bool predictCamo = false;
  PowerUpUsage powerUpUsage = PowerUpUsage::None;
  ImmunityKnowledge immunityKnowledge = ImmunityKnowledge::None;
  bool onFire = false;

  // The time-out's clock; the system clock by default.
  void SetClock(std::shared_ptr<engine::IClock> clock) { clock_ = std::move(clock); }
  // Runs between the level's initialisation and its reveal (the runner seeds the level there).
  std::function<void(Level&)> prepareLevel;

  // ---- the strategy ----
  // The candidate aim points of the round just started (its shooter is already selected).
  virtual ShotSequence ShotIterator() = 0;
  // Danger of the level's position, 0 for none.
  virtual float CurrentRisk(Level& level) = 0;

  // ---- operations ----
  // Reset, LoadPlayer, LoadLevel and Process throw std::logic_error when called from inside
  // Process (from a strategy or a level handler).
  // Init, no level, fresh histories; configuration and shotHistory stay.
  void Reset();
  // The synthetic player of a level: every tutorial seen, the three starting shooters plus every
  // unlock up to the level, a win streak of 3 when onFire.
  void LoadPlayer(std::int32_t levelIdx);
  // Builds, initialises and reveals the level (the record's attempts become 35, its old count is
  // kept in suggestedAttemptCount). Synchronous: the headless initialisation is pumped on the
  // calling thread until it ends; its failure is thrown, and the fields set before it stay.
  void LoadLevel(std::shared_ptr<LevelData> levelData, std::int32_t levelIdx);
  // One level step, or with ffCalculateShot as many as the trials of the round take.
  void Process(float dt, bool ffCalculateShot);
  void DebugRender();
  bool ShouldFirePowerUp(Level& level);
  void SubscribeLevelEvents(Level& level);
  void UnsubscribeLevelEvents(Level& level);
  void EnterState(LevelStateType levelState);
  void ExitState(LevelStateType levelState);
  void SetScore(float s) { shotScore = s; }
  // The launch-queue index to fire this round; always inside the queue.
  static std::int32_t PickNextVireze(Level& level, MergeType mergeType,
                                     ImmunityKnowledge immunityKnowledge = ImmunityKnowledge::None);

  // ---- run state ----
  RunState State() const { return state_; }
  void SetState(RunState s) { state_ = s; }
  Level* GetLevel() const { return level_.get(); }
  // Seconds since the level finished loading.
  double CurrentRuntime() const;
  bool TimedOut() const { return timedOut_; }

  std::string kLogTag;
  std::int32_t levelIndex = 0;
  std::int32_t suggestedAttemptCount = 0;
  std::unique_ptr<PlayerProfileData> playerData;
  float shotScore = 0.0f;
  float bestShotScore = 0.0f;
  bool shotsRemaining = false;
  engine::Vector2 mousePosition{0.0f, 0.0f};
  engine::Vector2 bestMousePosition{0.0f, 0.0f};
  std::vector<VirezeType> virezeHistory;
  std::vector<PowerUpType> powerHistory;
  // Shots of every won run; outlives levels and runs (the runner empties it per measurement).
  std::vector<std::int32_t> shotHistory;
  // Trial shots simulated since creation (the benchmark's figure).
  std::int64_t trialsSimulated = 0;

 private:
  void RoundStart();
  void Fire();
  void AfterTrial();
  void EndOfLevel();
  void SetAim(engine::Vector2 point);
  // Fetches the next candidate into pending_; false when there is none.
  bool Advance();
  void ReleaseLevel();
  void CheckNotStepping(const char* what) const;

  RunState state_ = RunState::Init;
  std::unique_ptr<Level> level_;
  std::unique_ptr<Level::Snapshot> snapshot_;
  ShotSequence shotIter_;
  std::optional<engine::Vector2> pending_;
  std::shared_ptr<engine::IClock> clock_;
  std::int64_t startNanos_ = 0;
  bool timedOut_ = false;
  bool stepping_ = false;  // inside Process: the level's handlers are running
  std::uint64_t enterId_ = 0, exitId_ = 0, scoreId_ = 0;
  Level* subscribed_ = nullptr;
};

}  // namespace Quorbit
