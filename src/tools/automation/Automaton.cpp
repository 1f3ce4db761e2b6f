/*
 * Plays a level automatically by reacting to the level's own events. LoadLevel subscribes the
 * handlers, and Process steps the level, which calls them. At the start of a round a snapshot is
 * taken; each aim point from ShotIterator is then fired as a trial, scored and undone by restoring
 * the snapshot, before the best point is fired for real. The run state separates trials
 * (CalculateShot) from the real shot (TakeShot), and Done makes the handlers ignore further
 * events. Reset, LoadPlayer and LoadLevel must not be called from inside a step.
 */
#include "src/tools/automation/Automaton.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <stdexcept>

#include "engine/async/MainThread.h"
#include "engine/core/Random.h"
#include "src/foundation/DebugLog.h"
#include "src/level/LevelData.h"
#include "src/level/LoadoutData.h"
#include "src/level/VirezeTypeProperties.h"
#include "src/model/PowerupsEnumUtil.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/player/profile/TutorialType.h"
#include "src/tools/automation/AutomationUtilities.h"

namespace Quorbit {

namespace {

// Clamping before scaling keeps the value within two hex digits, which the buffer in LoadPlayer
// counts on. For example, 0.5 becomes 127.5 and rounds to 128.
int Channel(float v) { return std::clamp(static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)), 0, 255); }

}  // namespace

Automaton::Automaton(std::string name_) : name(std::move(name_)), clock_(std::make_shared<engine::SystemClock>()) {}

Automaton::~Automaton() { ReleaseLevel(); }

void Automaton::ReleaseLevel() {
  // The handlers capture this object, so they are removed before the level is let go; the
  // destructor relies on that too.
  if (level_ && subscribed_ == level_.get()) UnsubscribeLevelEvents(*level_);
  snapshot_.reset();
  level_.reset();
}

void Automaton::CheckNotStepping(const char* what) const {
  // The handlers run nested inside the level's own calls: dropping the level there would pull
  // it out from under itself.
  if (stepping_) throw std::logic_error(std::string(what) + " called while the level is being stepped");
}

// Clears the state of the run but not the settings, shotHistory or trialsSimulated, which
// therefore carry on over several levels.
void Automaton::Reset() {
  CheckNotStepping("Reset");
  state_ = RunState::Init;
  ReleaseLevel();
  kLogTag.clear();
  startNanos_ = 0;
  timedOut_ = false;
  playerData.reset();
  levelIndex = 0;
  suggestedAttemptCount = 0;
  shotScore = bestShotScore = 0.0f;
  shotIter_ = nullptr;
  pending_.reset();
  shotsRemaining = false;
  mousePosition = bestMousePosition = {0.0f, 0.0f};
  virezeHistory.clear();
  powerHistory.clear();
}

void Automaton::LoadPlayer(std::int32_t levelIdx) {
  CheckNotStepping("LoadPlayer");
  // Six digits and the terminator need 7 of the 8 bytes.
  char hex[8];
  std::snprintf(hex, sizeof hex, "%02X%02X%02X", Channel(colour.r), Channel(colour.g), Channel(colour.b));
  kLogTag = std::string("<color=#") + hex + ">[" + name + "]</color>";
  // The old level points at the old profile: it goes first.
  ReleaseLevel();
  playerData = std::make_unique<PlayerProfileData>();
  playerData->SetTutorialAsSeen(TutorialType::All);
  playerData->levelIndex = levelIdx;
  playerData->unlockedTowers.clear();
  for (VirezeType type : {VirezeType::DartVireze, VirezeType::BombShooter, VirezeType::Arbelo})
    playerData->unlockedTowers.insert(type);
  playerData->winStreak = onFire ? 3 : 0;
  // The bound is inclusive: at level 3 the player owns the three starters and whatever levels 0 to
  // 3 unlock.
  for (std::int32_t i = 0; i <= levelIdx; ++i) {
    const VirezeType unlock = LoadoutData::GetUnlockAtLevel(i);
    if (unlock != VirezeType::NONE && !playerData->unlockedTowers.contains(unlock))
      playerData->unlockedTowers.insert(unlock);
  }
}

void Automaton::LoadLevel(std::shared_ptr<LevelData> levelData, std::int32_t levelIdx) {
  CheckNotStepping("LoadLevel");
  levelIndex = levelIdx;
  state_ = RunState::Init;
  timedOut_ = false;
  virezeHistory.clear();
  powerHistory.clear();
  // The original number is saved first because the next line overwrites it in the shared level
  // data, where the caller sees the change as well.
  suggestedAttemptCount = levelData->numberOfAttempts;
  levelData->numberOfAttempts = kAutomatedAttempts;
  ReleaseLevel();
  // An existing profile is kept as it is, including its own levelIndex.
  if (!playerData) LoadPlayer(levelIdx);

  // Held in a local until loading succeeds, so a throw leaves level_ null and Process does
  // nothing.
  auto level = std::make_unique<Level>(playerData.get(), std::move(levelData), levelIdx, false);
  engine::Task<> init = level->Init("", nullptr, true);
  // Headless loads finish at once when the caches are filled; whatever was posted runs here.
  while (!init.IsCompleted() && engine::MainThread::PendingCount() > 0) engine::MainThread::Pump();
  if (!init.IsCompleted()) throw std::runtime_error("The level did not finish loading");
  if (init.IsFaulted()) std::rethrow_exception(init.Exception());
  // Runs before the subscription, so events raised by this hook do not reach the automaton.
  if (prepareLevel) prepareLevel(*level);
  SubscribeLevelEvents(*level);
  // Must precede Reveal, because the handlers dereference level_.
  level_ = std::move(level);
  level_->Reveal();
  // Started last, so loading time does not count towards the time-out.
  startNanos_ = clock_->MonotonicNanos();
}

double Automaton::CurrentRuntime() const {
  return static_cast<double>(clock_->MonotonicNanos() - startNanos_) / 1e9;
}

void Automaton::Process(float dt, bool ffCalculateShot) {
  if (!level_) return;
  CheckNotStepping("Process");
  // Clears the flag on scope exit, even when UpdateState throws; otherwise later calls would be
  // refused.
  struct Stepping {
    bool& flag;
    explicit Stepping(bool& f) : flag(f) { flag = true; }
    ~Stepping() { flag = false; }
  } stepping(stepping_);
  // Steps at least once. With ffCalculateShot it goes on until the state leaves CalculateShot, so
  // one call can run through all remaining trials.
  do {
    level_->UpdateState(dt);
    // Measured on the clock, not in summed dt. Setting Done also ends the loop.
    if (state_ != RunState::Done && CurrentRuntime() > kTimeOutSeconds) {
      DebugLog::LogErrorTag(kLogTag, "Timed out level " + std::to_string(levelIndex));
      timedOut_ = true;
      state_ = RunState::Done;
    }
  } while (ffCalculateShot && state_ == RunState::CalculateShot);
}

void Automaton::DebugRender() {
  if (level_) level_->DebugRender();
}

void Automaton::SubscribeLevelEvents(Level& level) {
  enterId_ = level.EnterState.Add([this](LevelStateType t) { EnterState(t); });
  exitId_ = level.ExitState.Add([this](LevelStateType t) { ExitState(t); });
  scoreId_ = level.SetScore.Add([this](float s) { SetScore(s); });
  subscribed_ = &level;
}

void Automaton::UnsubscribeLevelEvents(Level& level) {
  level.EnterState.Remove(enterId_);
  level.ExitState.Remove(exitId_);
  level.SetScore.Remove(scoreId_);
  if (subscribed_ == &level) subscribed_ = nullptr;
}

bool Automaton::ShouldFirePowerUp(Level& level) {
  switch (powerUpUsage) {
    case PowerUpUsage::None: return false;
    case PowerUpUsage::Cautious: return CurrentRisk(level) > 0.9f;
    case PowerUpUsage::HighScore: return AutomationUtilities::GetLevelRBE(level) > 800;
    case PowerUpUsage::Always: return true;
  }
  return false;
}

std::int32_t Automaton::PickNextVireze(Level& level, MergeType mergeType, ImmunityKnowledge) {
  std::int32_t index = 0;
  if (mergeType == MergeType::None) return index;
  if (level.MergeAvailaible()) {
    // Merges when the level offers the player a merge, as the merge button does, and selects
    // what the merge selected.
    level.MergeShot();
    // The merge can change the selection, so the index is read only afterwards.
    index = level.GetSelectedVirezeIndex();
  }
  if (mergeType == MergeType::Smart) {
    const auto& launch = level.virezesToLaunch;
    const auto& upcoming = level.upcomingVirezes;
    const std::int32_t beforeWalk = index;
    std::size_t i = 0;
    // Looks for the first kind that will not come again. With dart, bomb, ice in the launch queue
    // and dart, bomb upcoming, the index moves to 1, then 2, and stops at ice. If the very first
    // kind is not upcoming, the merge's choice stands.
    for (; i < launch.size(); ++i) {
      if (std::find(upcoming.begin(), upcoming.end(), launch[i]) == upcoming.end()) break;
      index = static_cast<std::int32_t>(i) + 1;
    }
    // Every kind comes again: the walk ran off the queue, so keep the merge's choice.
    if (static_cast<std::size_t>(index) >= launch.size()) index = beforeWalk;
  }
  // Covers an empty queue and, because a negative index becomes huge when cast, negative values
  // too.
  if (static_cast<std::size_t>(index) >= level.virezesToLaunch.size()) index = 0;
  return index;
}

void Automaton::EnterState(LevelStateType levelState) {
  if (state_ == RunState::Done) return;
  if (levelState == LevelStateType::RoundStart) RoundStart();
  else if (levelState == LevelStateType::WaitForShot) Fire();
}

void Automaton::ExitState(LevelStateType levelState) {
  // This event ends a trial only in CalculateShot; after a real shot it is ignored and the result
  // stands.
  if (levelState == LevelStateType::ProcessEndOfRound && state_ == RunState::CalculateShot) AfterTrial();
  else if (levelState == LevelStateType::RoundOver && state_ != RunState::Done) EndOfLevel();
}

void Automaton::SetAim(engine::Vector2 point) {
  mousePosition = point;
  level_->SetMousePosition(point);
}

bool Automaton::Advance() {
  // Fetches one point ahead, so the handlers know whether another trial follows before they use
  // it. An iterator that is not set counts as exhausted.
  pending_ = shotIter_ ? shotIter_() : std::nullopt;
  return pending_.has_value();
}

void Automaton::RoundStart() {
  Level& level = *level_;
  shotScore = bestShotScore = 0.0f;
  snapshot_ = std::make_unique<Level::Snapshot>(Level::Snapshot::Create(level));
  level.SelectedVireze(PickNextVireze(level, mergeType, immunityKnowledge));
  virezeHistory.push_back(level.GetSelectedVirezeType());

  shotIter_ = ShotIterator();
  // The first point is aimed at now and the second fetched below. With two or more points each
  // gets a trial; a single point is fired for real at once, and with none the aim stays where it
  // was.
  if (Advance()) {
    SetAim(*pending_);
    state_ = RunState::CalculateShot;
  }
  shotsRemaining = Advance();
  if (shotsRemaining) {
    state_ = RunState::CalculateShot;
  } else {
    shotIter_ = nullptr;
    pending_.reset();
    state_ = RunState::TakeShot;
  }
}

void Automaton::Fire() {
  Level& level = *level_;
  if (ShouldFirePowerUp(level)) {
    const auto& usable = PowerupsEnumUtil::UseablePowerups;
    // The size is passed as the upper end, so the index is valid only as long as Range leaves that
    // end out.
    const PowerUpType type = usable[static_cast<std::size_t>(engine::Random::Range(0, static_cast<std::int32_t>(usable.size())))];
    powerHistory.push_back(type);
    // RoundStart has already recorded a vireze for this shot; the powerup goes in its place.
    if (!virezeHistory.empty()) virezeHistory.pop_back();
    level.ActivatePowerUp(type);
    return;
  }
  if (predictCamo) level.ResetCamoTime();
  // Counts trial shots only, not the real one.
  if (state_ == RunState::CalculateShot) ++trialsSimulated;
  level.FireVireze();
  level.FinishedState();
}

void Automaton::AfterTrial() {
  Level& level = *level_;
  // Risk is read from the trial's outcome, so this must come before the snapshot is restored. A
  // score of 200 at risk 0.25 counts as 150.
  shotScore *= 1.0f - CurrentRisk(level);
  // Strict, so ties keep the earlier point. If no trial scores above 0, bestMousePosition stays as
  // it was.
  if (shotScore > bestShotScore) {
    bestShotScore = shotScore;
    bestMousePosition = mousePosition;
  }
  if (shotsRemaining) {
    SetAim(*pending_);
    shotsRemaining = Advance();
  } else {
    shotIter_ = nullptr;
    pending_.reset();
    SetAim(bestMousePosition);
    state_ = RunState::TakeShot;
  }
  Level::Snapshot::Restore(*snapshot_, level);
  level.MarkDirty();
  // Asks for the waiting state again, where EnterState calls Fire for the next trial or the real
  // shot.
  level.NextStateTypeOverride = LevelStateType::WaitForShot;
}

void Automaton::EndOfLevel() {
  Level& level = *level_;
  // Rounds also end while the game goes on; those need nothing here.
  if (!level.IsGameOver()) return;
  if (level.HasWonGame()) {
    // Heroes are left out of the shot count. Lost and timed-out levels add no entry, so
    // shotHistory has one number per win.
    const auto shots = std::count_if(virezeHistory.begin(), virezeHistory.end(),
                                     [](VirezeType t) { return !VirezeTypeProperties::IsHero(t); });
    shotHistory.push_back(static_cast<std::int32_t>(shots));
  }
  state_ = RunState::Done;
  level.NextStateTypeOverride = LevelStateType::None;
}

}  // namespace Quorbit
