/*
 * Finds out how many shots an automaton needs to win a level and turns that into the attempt count
 * stored in the level file. A batch passes a level through Measure, which repeats seeded runs by
 * way of RunInternal and BeginRun, and then through Finish, which records, rewrites and reports.
 * Real-time play shares BeginRun but spreads the steps over frames. These paths use one automaton,
 * whose shotHistory carries the shots of the won runs, while internalRunCount numbers the run for
 * its seeds. currentShots_ must hold a level's winning shots before Finish rewrites it.
 */
#include "src/tools/automation/LevelRunner.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numeric>
#include <sstream>

#include "engine/core/AtomicFile.h"
#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "src/foundation/Random.h"
#include "src/level/DataEncoder.h"
#include "src/level/Level.h"
#include "src/level/LevelData.h"
#include "src/level/LevelMetaData.h"
#include "src/tools/automation/Automaton.h"

namespace Quorbit {

namespace {

// A 32-bit mix (the finaliser of a well-known hash), so neighbouring levels and runs get
// unrelated seeds.
std::uint32_t Mix(std::uint32_t h) {
  h ^= h >> 16;
  // Xor-shifts and multiplications by an odd number can be undone in 32 bits, so two different
  // inputs never give the same result.
  h *= 0x85ebca6bu;
  h ^= h >> 13;
  h *= 0xc2b2ae35u;
  h ^= h >> 16;
  return h;
}

// Each value is mixed before the next one joins, so swapping level and run changes the chain. With
// the other arguments equal, two different runs get different seeds. The result may be negative.
std::int32_t Seed(std::uint32_t seed, std::int32_t levelIdx, std::int32_t run, std::uint32_t salt) {
  std::uint32_t h = Mix(seed ^ salt);
  h = Mix(h ^ static_cast<std::uint32_t>(levelIdx));
  h = Mix(h ^ static_cast<std::uint32_t>(run));
  return static_cast<std::int32_t>(h);
}

// found tells whether the file opened, not whether it held text: an empty file gives true and an
// empty string.
std::string ReadFile(const std::filesystem::path& path, bool& found) {
  std::ifstream in(path, std::ios::binary);
  found = static_cast<bool>(in);
  std::stringstream text;
  if (found) text << in.rdbuf();
  return text.str();
}

}  // namespace

LevelRunner::LevelRunner(Automaton& automaton) : automaton_(&automaton) {}

// True between runs only. The methods that start a run don't check this themselves, so it is up to
// their caller.
bool LevelRunner::CanRun() const {
  return automaton_->State() == RunState::Init || automaton_->State() == RunState::Done;
}

std::int32_t LevelRunner::GlobalSeed(std::uint32_t seed_, std::int32_t levelIdx, std::int32_t run) {
  // The salt differs from LevelSeed's, so for the same seed, level and run the two generators
  // never get the same number.
  return Seed(seed_, levelIdx, run, 0x9e3779b9u);
}

std::int32_t LevelRunner::LevelSeed(std::uint32_t seed_, std::int32_t levelIdx, std::int32_t run) {
  return Seed(seed_, levelIdx, run, 0x7f4a7c15u);
}

std::filesystem::path LevelRunner::LevelPath(std::int32_t levelIdx) const {
  return levelsFolder / (Level::GetLevelName(levelIdx) + ".json");
}

std::shared_ptr<LevelData> LevelRunner::LoadLevel(std::int32_t levelIdx) const {
  const std::filesystem::path path = LevelPath(levelIdx);
  bool found = false;
  const std::string text = ReadFile(path, found);
  if (!found) throw LevelFileError(path.string() + ": no such level file");
  try {
    std::optional<LevelData> record = DataEncoder::Decode<LevelData>(text);
    if (!record) throw LevelFileError(path.string() + ": the file is empty");
    // Every call decodes a new record. Finish relies on this: the automaton raises the attempts of
    // the record it plays, and the rewrite must start from the file's own count.
    return std::make_shared<LevelData>(std::move(*record));
  } catch (const LevelFileError&) {
    // Already names the file; the handler below would put the path in front a second time.
    throw;
  } catch (const std::exception& e) {
    throw LevelFileError(path.string() + ": " + e.what());
  }
}

std::vector<std::int32_t> LevelRunner::ReadIndexList(const std::filesystem::path& file) {
  bool found = false;
  const std::string text = ReadFile(file, found);
  if (!found) return {};
  try {
    // An existing but empty file is not valid JSON and throws, unlike a missing one.
    return nlohmann::json::parse(text).get<std::vector<std::int32_t>>();
  } catch (const std::exception& e) {
    throw std::runtime_error(file.string() + ": " + e.what());
  }
}

float LevelRunner::BeginRun(std::int32_t index) {
  const std::int32_t run = internalRunCount;
  engine::Random::InitState(GlobalSeed(seed, index, run));
  const std::int32_t levelSeed = LevelSeed(seed, index, run);
  // Must be set before LoadLevel, which calls it between initialisation and reveal. The seed is
  // captured by value because the function stays on the automaton after this method returns.
  automaton_->prepareLevel = [levelSeed](Level& level) { level.SetRNG(Random(levelSeed)); };
  automaton_->LoadPlayer(index);
  automaton_->LoadLevel(LoadLevel(index), index);
  return engine::Time::fixedDeltaTime();
}

void LevelRunner::RunInternal(const std::vector<std::int32_t>& levels) {
  for (std::int32_t index : levels) {
    // No step limit applies here: the loop ends when the automaton reports Done, which its own
    // time-out has to ensure for a level that drags on.
    const float step = BeginRun(index);
    while (automaton_->State() != RunState::Done) automaton_->Process(step, !visualiseCalculateShot);
  }
}

void LevelRunner::RunAll(bool toCompletion) {
  std::vector<std::int32_t> levels;
  for (std::int32_t x = 1; x <= kShippedLevelCount; ++x) levels.push_back(x);
  if (toCompletion) RunInternal(levels);
  else StartRealTime(std::move(levels));
}

void LevelRunner::StartRealTime(std::vector<std::int32_t> levels) {
  realTimeLevels_ = std::move(levels);
  realTimeAt_ = 0;
  accumulator_ = 0.0f;
  // The first level loads here, so its load failure is thrown from this call. With an empty list
  // nothing starts, and UpdateRealTime answers false at once.
  if (!realTimeLevels_.empty()) realTimeStep_ = BeginRun(realTimeLevels_.front());
}

std::int32_t LevelRunner::RealTimeLevel() const {
  return realTimeAt_ < realTimeLevels_.size() ? realTimeLevels_[realTimeAt_] : -1;
}

bool LevelRunner::UpdateRealTime(float frameSeconds) {
  if (realTimeAt_ >= realTimeLevels_.size()) return false;
  if (automaton_->State() == RunState::Done) {
    // Called before the next BeginRun, so the automaton still holds the finished level's results.
    if (onRealTimeLevel) onRealTimeLevel(realTimeLevels_[realTimeAt_]);
    if (++realTimeAt_ >= realTimeLevels_.size()) return false;
    // Time left over from the finished level must not become steps of the new one.
    accumulator_ = 0.0f;
    realTimeStep_ = BeginRun(realTimeLevels_[realTimeAt_]);
    return true;
  }
  // With a step of 0.02 and a frame of 0.05, two steps run and about 0.01 waits for the next
  // frame. The test for a positive step matters because a zero step would never drain the
  // accumulator.
  accumulator_ += frameSeconds;
  // A level that ends inside a frame takes no steps beyond its end.
  while (realTimeStep_ > 0.0f && accumulator_ >= realTimeStep_ && automaton_->State() != RunState::Done) {
    automaton_->Process(realTimeStep_, !visualiseCalculateShot);
    accumulator_ -= realTimeStep_;
  }
  return true;
}

void LevelRunner::DebugRender() { automaton_->DebugRender(); }

// shots lists wins only, while runs counts every run, so the difference is the failures. Without a
// win the other figures stay 0. The average drops its fraction: 10, 11 and 11 give 10.
LevelRunner::LevelRunnerData LevelRunner::Statistics(std::vector<std::int32_t> shots, std::int32_t runs) {
  LevelRunnerData data;
  const auto n = static_cast<std::int32_t>(shots.size());
  data.runs = runs;
  data.failures = runs - n;
  if (n == 0) return data;
  const std::int64_t sum = std::accumulate(shots.begin(), shots.end(), std::int64_t{0});
  data.average = static_cast<std::int32_t>(sum / n);
  std::sort(shots.begin(), shots.end());
  data.min = shots.front();
  data.max = shots.back();
  data.median = n < 3 ? 0 : shots[static_cast<std::size_t>(n / 2 - 1)];
  return data;
}

// Wins in 8, 10 and 15 shots have mean 11 and minimum 8: easy gives 13.2, medium 11, hard 11 - 3 /
// 2 = 10, extreme 8. A bonus of 2 makes these 15, 13, 12 and 10, rounded only after the addition.
// Missing or other difficulty text gives 3 plus the bonus.
std::int32_t LevelRunner::NewAttemptCount(const std::vector<std::int32_t>& shots,
                                          const std::optional<std::string>& difficulty, std::int32_t bonus) {
  if (shots.empty()) throw std::invalid_argument("NewAttemptCount needs at least one win");
  const double mean = std::accumulate(shots.begin(), shots.end(), 0.0) / static_cast<double>(shots.size());
  // Rounded to nearest, ties to even (the default rounding mode).
  const auto avg = static_cast<std::int32_t>(std::nearbyint(static_cast<float>(mean)));
  const std::int32_t mn = *std::min_element(shots.begin(), shots.end());
  float c = 3.0f;
  const std::string d = difficulty.value_or("");
  if (d == "easy") c = static_cast<float>(std::max({avg, mn, 3})) * 1.2f;
  else if (d == "medium") c = static_cast<float>(std::max({avg, mn, 3}));
  else if (d == "hard") c = static_cast<float>(std::max(avg - (avg - mn) / 2, 3));
  else if (d == "extreme") c = static_cast<float>(std::max(mn, 3));
  c += static_cast<float>(bonus);
  return static_cast<std::int32_t>(std::nearbyint(c));
}

LevelRunner::LevelRunnerData LevelRunner::Measure(std::int32_t levelIdx) {
  levelIndex = levelIdx;
  internalRunCount = 0;
  // The history outlives levels, so wins of an earlier level would otherwise count towards this
  // one.
  automaton_->shotHistory.clear();
  std::int32_t timeouts = 0;
  while (internalRunCount < kMaxRuns && static_cast<std::int32_t>(automaton_->shotHistory.size()) < runCount) {
    RunInternal({levelIndex});
    if (automaton_->TimedOut()) ++timeouts;
    // Counts won and lost runs alike and gives the next run new seeds. With runCount 3, a win, a
    // loss and two wins make 4 runs and 1 failure.
    ++internalRunCount;
  }
  LevelRunnerData data = Statistics(automaton_->shotHistory, internalRunCount);
  data.timeouts = timeouts;
  // Play outside a measurement then uses run number 0, the same seeds as a level's first measured
  // run.
  internalRunCount = 0;
  return data;
}

void LevelRunner::Run(bool recordData) {
  const LevelRunnerData data = Measure(levelIndex);
  if (recordData && !runnerData.emplace(levelIndex, data).second)
    throw std::logic_error("Statistics for level " + std::to_string(levelIndex) + " were recorded already");
}

// A duplicate index throws before the file is touched, and a failed write throws before the event
// and onLevel, so a reported rewrite is one that succeeded.
void LevelRunner::Finish(std::int32_t levelIdx, const LevelRunnerData& stats, bool rewrite) {
  if (!runnerData.emplace(levelIdx, stats).second)
    throw std::logic_error("Statistics for level " + std::to_string(levelIdx) + " were recorded already");
  std::shared_ptr<LevelData> record = LoadLevel(levelIdx);
  LevelOutcome outcome;
  outcome.levelIndex = levelIdx;
  outcome.stats = stats;
  outcome.shotsBefore = outcome.shotsAfter = record->numberOfAttempts;
  if (rewrite) {
    const std::vector<std::int32_t>& shots = currentShots_;
    bool change = false;
    if (!shots.empty()) {
      const std::int32_t bonus =
          levelIdx >= 0 && static_cast<std::size_t>(levelIdx) < bonusShots.size() ? bonusShots[static_cast<std::size_t>(levelIdx)] : 0;
      const auto& meta = record->metaData;
      record->numberOfAttempts = NewAttemptCount(shots, meta ? meta->difficulty : std::nullopt, bonus);
      // Set even if the new count equals the old one, so rewritten means the file was written, not
      // that its number changed.
      change = true;
    } else if (record->numberOfAttempts <= 2) {
      // Without a win there is nothing to derive a count from, so the file keeps its own unless
      // that is below 3: 2 becomes 3, 20 stays.
      record->numberOfAttempts = 3;
      change = true;
    }
    if (change) {
      std::string error;
      if (!engine::AtomicFile::Write(LevelPath(levelIdx), DataEncoder::Encode(*record), &error))
        throw std::runtime_error(LevelPath(levelIdx).string() + ": " + error);
      outcome.rewritten = true;
      outcome.shotsAfter = record->numberOfAttempts;
    }
  }
  if (sendEvent) {
    const std::string script = record->metaData && record->metaData->phaseName ? *record->metaData->phaseName : "";
    sendEvent({{"level_index", std::to_string(levelIdx)},
               {"level_script", script},
               {"times_run", std::to_string(stats.runs)},
               {"failures", std::to_string(stats.failures)},
               {"min_shots", std::to_string(stats.min)},
               {"max_shots", std::to_string(stats.max)},
               {"median_shots", std::to_string(stats.median)},
               {"average_shots", std::to_string(stats.average)},
               {"original_shot_count", std::to_string(outcome.shotsBefore)}});
  }
  if (onLevel) onLevel(outcome);
}

void LevelRunner::Batch(bool rewrite) {
  // Finish refuses an index recorded twice, so a second batch over the same levels needs an empty
  // map.
  runnerData.clear();
  std::vector<std::int32_t> levels;
  for (std::int32_t x = startIndex; x <= endIndex; ++x) levels.push_back(x);
  if (jobs > 1) {
    BatchInWorkers(levels, rewrite);
    return;
  }
  for (std::int32_t x : levels) {
    // Locks protect only the file: a batch that doesn't rewrite measures locked levels too.
    if (rewrite && IsLocked(x)) {
      ReportSkipped(x);
      continue;
    }
    const LevelRunnerData stats = Measure(x);
    // Copied before Finish, which derives the new attempt count from it; the next Measure clears
    // the automaton's list.
    currentShots_ = automaton_->shotHistory;
    Finish(x, stats, rewrite);
  }
}

bool LevelRunner::IsLocked(std::int32_t levelIdx) const {
  return std::find(lockedLevels.begin(), lockedLevels.end(), levelIdx) != lockedLevels.end();
}

void LevelRunner::ReportSkipped(std::int32_t levelIdx) {
  // A skipped level reaches onLevel only; it sends no event and leaves no entry in runnerData.
  if (!onLevel) return;
  LevelOutcome skipped;
  skipped.levelIndex = levelIdx;
  skipped.skipped = true;
  onLevel(skipped);
}

void LevelRunner::CalculateShotAverages() { Batch(true); }

void LevelRunner::EvaluateLevels() { Batch(false); }

}  // namespace Quorbit
