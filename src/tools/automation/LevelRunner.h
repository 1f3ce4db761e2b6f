#pragma once
// Plays levels in bulk with an automaton: each level until the wanted number of wins or 50
// runs, then shot statistics, a rewrite of the level file's attempt count by its difficulty
// (CalculateShotAverages) or none (EvaluateLevels), and one "AutomationResult" report per level.
//
// Every run is reproducible from the seed: before a run the engine's global generator is seeded
// and the level gets its own generator, both from the seed, the level index and the run number.
// With jobs above 1 levels are measured in worker processes (each with its own globals and
// level); the rewrites, reports and lines still happen here, in level order.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Quorbit {

class Automaton;
struct LevelData;

// A level file that is missing or does not decode; the message names the file.
class LevelFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class LevelRunner {
 public:
  struct LevelRunnerData {
    std::int32_t average = 0;
    std::int32_t min = 0;
    std::int32_t max = 0;
    std::int32_t median = 0;
    std::int32_t runs = 0;
    std::int32_t failures = 0;
    std::string levelScript;
    std::int32_t originalShotCount = 0;
    // Runs ended by the time-out (counted among the failures).
    std::int32_t timeouts = 0;
    bool operator==(const LevelRunnerData&) const = default;
  };

  // One level of a batch as it was reported.
  struct LevelOutcome {
    std::int32_t levelIndex = 0;
    bool skipped = false;  // locked, in a batch that rewrites
    LevelRunnerData stats;
    std::int32_t shotsBefore = 0;
    std::int32_t shotsAfter = 0;
    bool rewritten = false;
  };

  // The "AutomationResult" report: the columns in order, every value as text.
  using EventColumns = std::vector<std::pair<std::string, std::string>>;

  static constexpr std::int32_t kMaxRuns = 50;
  // The game ships the level files 1 to 5000; RunAll plays them all.
  static constexpr std::int32_t kShippedLevelCount = 5000;

  explicit LevelRunner(Automaton& automaton);

  // ---- settings ----
  std::int32_t levelIndex = 0;
  std::int32_t startIndex = 0;
  std::int32_t endIndex = 100;
  std::int32_t runCount = 1;
  std::filesystem::path levelsFolder;
  std::vector<std::int32_t> bonusShots;
  std::vector<std::int32_t> lockedLevels;
  std::uint32_t seed = 0;
  std::int32_t jobs = 1;
  bool visualiseCalculateShot = false;
  // Called once per level of a batch, in level order.
  std::function<void(const EventColumns&)> sendEvent;
  std::function<void(const LevelOutcome&)> onLevel;

  // ---- state ----
  std::int32_t internalRunCount = 0;
  std::map<std::int32_t, LevelRunnerData> runnerData;

  bool CanRun() const;
  // The file of a level index in levelsFolder ("progression_level_00000007.json").
  std::filesystem::path LevelPath(std::int32_t levelIdx) const;
  // Throws LevelFileError for a missing, unreadable or undecodable file.
  std::shared_ptr<LevelData> LoadLevel(std::int32_t levelIdx) const;
  // A JSON array of whole numbers; a missing file is an empty list, a malformed one throws.
  static std::vector<std::int32_t> ReadIndexList(const std::filesystem::path& file);

  // Plays each level once, to its end.
  void RunInternal(const std::vector<std::int32_t>& levels);
  // Every shipped level once: to its end (toCompletion), or in real time, as StartRealTime.
  void RunAll(bool toCompletion);

  // ---- real-time play: a frame at a time, for watching ----
  // Starts playing each level once; UpdateRealTime then plays them. A run begins seeded as in
  // RunInternal, so it plays as the batch plays it.
  void StartRealTime(std::vector<std::int32_t> levels);
  // One frame: its seconds join an accumulator, and the automaton takes one fixed step for each
  // step the accumulator holds. A finished level gives way to the next at the following frame
  // (after onRealTimeLevel). False once every level is done.
  bool UpdateRealTime(float frameSeconds);
  // The level playing in real time; -1 when none.
  std::int32_t RealTimeLevel() const;
  // Called once per level played in real time, when its run has ended.
  std::function<void(std::int32_t levelIdx)> onRealTimeLevel;
  // The automaton's debug drawing of the level it plays; the host calls it every frame.
  void DebugRender();
  // Measures levelIndex: runs until runCount wins or 50 runs; with recordData adds its
  // statistics to runnerData (a second record for one index throws std::logic_error).
  void Run(bool recordData);
  void CalculateShotAverages();
  void EvaluateLevels();

  // ---- the arithmetic, for tests ----
  static LevelRunnerData Statistics(std::vector<std::int32_t> shots, std::int32_t runs);
  // The attempt count for the recorded wins (at least one) by the file's difficulty text.
  static std::int32_t NewAttemptCount(const std::vector<std::int32_t>& shots,
                                      const std::optional<std::string>& difficulty, std::int32_t bonus);
  // The seeds of one run: the engine's global generator, and the level's own.
  static std::int32_t GlobalSeed(std::uint32_t seed, std::int32_t levelIdx, std::int32_t run);
  static std::int32_t LevelSeed(std::uint32_t seed, std::int32_t levelIdx, std::int32_t run);

 private:
  void Batch(bool rewrite);
  // Runs and statistics of one level, without recording them.
  LevelRunnerData Measure(std::int32_t levelIdx);
  // After a level's measurement: the rewrite, the report and the line.
  void Finish(std::int32_t levelIdx, const LevelRunnerData& stats, bool rewrite);
  bool IsLocked(std::int32_t levelIdx) const;
  void ReportSkipped(std::int32_t levelIdx);
  void BatchInWorkers(const std::vector<std::int32_t>& levels, bool rewrite);
  // Seeds the run, loads the player and the level; answers the step length of the level.
  float BeginRun(std::int32_t levelIdx);

  Automaton* automaton_;
  std::vector<std::int32_t> currentShots_;
  std::vector<std::int32_t> realTimeLevels_;
  std::size_t realTimeAt_ = 0;
  float realTimeStep_ = 0.0f;
  float accumulator_ = 0.0f;
};

}  // namespace Quorbit
