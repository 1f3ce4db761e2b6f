// Batches over fixture level folders: the attempt rewrite by difficulty, never-won levels,
// locked levels, the reports, reproducibility with serial and worker-process runs, and failures.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "AutomationTestSupport.h"
#include "src/tools/automation/LevelRunner.h"
#include "src/tools/automation/Strategies.h"

namespace Quorbit::toolstest {
namespace {

// Collects what a runner reports. Both lists only grow, across runs and across runners, so a test
// that runs more than once must clear them before counting again.
class LevelRunnerBatch : public AutomationFixture {
 protected:
  // The callbacks capture the fixture and not the local runner, so they stay valid when the runner
  // is returned by value.
  LevelRunner MakeRunner(Automaton& a) {
    LevelRunner runner(a);
    runner.levelsFolder = folder;
    runner.seed = 42;
    runner.sendEvent = [this](const LevelRunner::EventColumns& c) { events.push_back(c); };
    runner.onLevel = [this](const LevelRunner::LevelOutcome& o) { outcomes.push_back(o); };
    return runner;
  }
  // Reads the count through a separate runner, so the value comes from the level file and not from
  // anything the runner under test holds in memory.
  std::int32_t FileAttempts(std::int32_t index) {
    LevelRunner reader(grubbett);
    reader.levelsFolder = folder;
    return reader.LoadLevel(index)->numberOfAttempts;
  }
  Grubbett grubbett;
  std::vector<LevelRunner::EventColumns> events;
  std::vector<LevelRunner::LevelOutcome> outcomes;
};

TEST_F(LevelRunnerBatch, MeasureRewritesByDifficultyAndEvaluateChangesNothing) {
  UseLoadoutForEveryKind(OnePopShot(1000));
  WriteLevel(folder, 1, ColumnLevel(4, 9, "medium"));
  // The capital letter matters: "Medium" is not treated as "medium" and takes the branch for other
  // difficulties.
  WriteLevel(folder, 2, ColumnLevel(4, 9, "Medium"));  // other: 3 plus its bonus of 2
  WriteLevel(folder, 3, ColumnLevel(4, 9, "easy"));
  LevelRunner runner = MakeRunner(grubbett);
  runner.startIndex = 1;
  runner.endIndex = 3;
  // Indexed by level number, so entry 2 belongs to level 2 and level 3 lies past the end of the
  // list.
  runner.bonusShots = {0, 0, 2};

  // Evaluation goes first, while the files still hold 9, to show that it leaves them alone.
  runner.EvaluateLevels();
  ASSERT_EQ(outcomes.size(), 3u);
  // The three levels differ only in difficulty, so the shot count of the first serves as the
  // expected value for all.
  const std::int32_t shots = outcomes[0].stats.min;
  ASSERT_GE(shots, 1);
  for (const auto& o : outcomes) {
    EXPECT_EQ(o.stats.runs, 1);
    EXPECT_EQ(o.stats.failures, 0);
    EXPECT_EQ(o.stats.median, 0);  // a single win
    EXPECT_EQ(o.stats.average, shots);
    EXPECT_FALSE(o.rewritten);
  }
  for (std::int32_t i = 1; i <= 3; ++i) EXPECT_EQ(FileAttempts(i), 9);

  // Evaluation has already filled both lists, and the counts below are for the measuring run
  // alone.
  outcomes.clear();
  events.clear();
  runner.CalculateShotAverages();
  ASSERT_EQ(outcomes.size(), 3u);
  // Medium takes the measured average, but at least 3.
  EXPECT_EQ(FileAttempts(1), std::max(shots, 3));
  EXPECT_EQ(FileAttempts(2), 5);
  // Easy adds a fifth after the minimum of 3 is applied, then rounds: 3 gives 3.6 and so 4, 4
  // gives 4.8 and so 5.
  EXPECT_EQ(FileAttempts(3), static_cast<std::int32_t>(std::nearbyint(std::max(shots, 3) * 1.2f)));
  ASSERT_EQ(events.size(), 3u);
  // The columns are compared in order, and other tests read the level index as column 0. The
  // original shot count is the 9 from before the rewrite, not the new value in the file.
  const LevelRunner::EventColumns expected{
      {"level_index", "1"},  {"level_script", "Column"}, {"times_run", "1"},
      {"failures", "0"},     {"min_shots", std::to_string(shots)}, {"max_shots", std::to_string(shots)},
      {"median_shots", "0"}, {"average_shots", std::to_string(shots)}, {"original_shot_count", "9"}};
  EXPECT_EQ(events[0], expected);
}

TEST_F(LevelRunnerBatch, LockedLevelsAreSkippedByMeasureAndPlayedByEvaluate) {
  UseLoadoutForEveryKind(OnePopShot(1000));
  for (std::int32_t i = 1; i <= 3; ++i) WriteLevel(folder, i, ColumnLevel(2, 9, "medium"));
  LevelRunner runner = MakeRunner(grubbett);
  runner.startIndex = 1;
  runner.endIndex = 3;
  runner.lockedLevels = {2};
  runner.CalculateShotAverages();
  // A locked level sends no event and keeps its file, yet it still produces an outcome marked as
  // skipped. That is why there are two events but three outcomes.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0][0].second, "1");
  EXPECT_EQ(events[1][0].second, "3");
  EXPECT_EQ(FileAttempts(2), 9);
  ASSERT_EQ(outcomes.size(), 3u);
  EXPECT_TRUE(outcomes[1].skipped);
  events.clear();
  runner.EvaluateLevels();
  // Evaluation ignores the lock list, so level 2 is played as well.
  EXPECT_EQ(events.size(), 3u);
  // Worker processes report the skipped level in its place too.
  outcomes.clear();
  runner.jobs = 2;
  runner.CalculateShotAverages();
  ASSERT_EQ(outcomes.size(), 3u);
  // Outcomes must arrive in level order, whichever worker finishes first.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(outcomes[i].levelIndex, static_cast<std::int32_t>(i) + 1);
  EXPECT_TRUE(outcomes[1].skipped);
}

TEST_F(LevelRunnerBatch, EndBelowStartPlaysNothing) {
  LevelRunner runner = MakeRunner(grubbett);
  // The range includes both ends, so 5 to 5 would be one level and 5 to 4 is none. No level files
  // exist here, so an attempt to play would fail on loading.
  runner.startIndex = 5;
  runner.endIndex = 4;
  runner.CalculateShotAverages();
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(outcomes.empty());
  EXPECT_TRUE(runner.runnerData.empty());
}

TEST_F(LevelRunnerBatch, ALevelNeverWonIsRaisedToThreeOnlyFromTwoOrLess) {
  UseLoadoutForEveryKind(OnePopShot(0));
  WriteLevel(folder, 1, ColumnLevel(1, 2, "medium"));
  WriteLevel(folder, 2, ColumnLevel(1, 5, "medium"));
  // Comparing write times shows that the file was not written at all, which equal contents alone
  // could not prove.
  const auto before = std::filesystem::last_write_time(folder / (Level::GetLevelName(2) + ".json"));
  LevelRunner runner = MakeRunner(grubbett);
  runner.startIndex = 1;
  runner.endIndex = 2;
  runner.CalculateShotAverages();
  ASSERT_EQ(outcomes.size(), 2u);
  for (const auto& o : outcomes) {
    // A level that is not won is tried 50 times, whereas the winnable levels above stop after a
    // single run.
    EXPECT_EQ(o.stats.runs, 50);
    EXPECT_EQ(o.stats.failures, 50);
    // With no winning run to measure, all four figures stay 0.
    EXPECT_EQ(o.stats.average + o.stats.min + o.stats.max + o.stats.median, 0);
  }
  // Two attempts are raised to 3, while the 5 of the other level is left as it is.
  EXPECT_EQ(FileAttempts(1), 3);
  EXPECT_EQ(FileAttempts(2), 5);
  EXPECT_FALSE(outcomes[1].rewritten);
  EXPECT_EQ(std::filesystem::last_write_time(folder / (Level::GetLevelName(2) + ".json")), before);
}

TEST_F(LevelRunnerBatch, TheSameSeedGivesTheSameStatisticsSeriallyAndInWorkers) {
  UseLoadoutForEveryKind(OnePopShot(1000));
  for (std::int32_t i = 1; i <= 4; ++i) WriteLevel(folder, i, ColumnLevel(2 + i, 30, "medium"));
  // Each call builds a new automaton and runner, so nothing carries over between measurements
  // except the seed. It evaluates rather than measures, which keeps the level files the same for
  // the next call.
  auto measure = [&](std::int32_t jobs) {
    Vellquist v;
    v.arcResolution = 30;  // a few trials per round keep the test quick
    LevelRunner runner = MakeRunner(v);
    runner.startIndex = 1;
    runner.endIndex = 4;
    runner.runCount = 2;
    runner.jobs = jobs;
    outcomes.clear();
    runner.EvaluateLevels();
    std::vector<LevelRunner::LevelRunnerData> stats;
    for (const auto& o : outcomes) stats.push_back(o.stats);
    return stats;
  };
  const auto first = measure(1);
  // Guards the comparisons below, which two empty lists would also pass.
  ASSERT_EQ(first.size(), 4u);
  EXPECT_EQ(measure(1), first);
  // Eight jobs for four levels also covers having more workers than work.
  EXPECT_EQ(measure(8), first);
}

TEST_F(LevelRunnerBatch, RealTimePlayPlaysAsTheBatchPlaysFrameByFrame) {
  UseLoadoutForEveryKind(OnePopShot(1000));
  for (std::int32_t i = 1; i <= 2; ++i) WriteLevel(folder, i, ColumnLevel(3 + i, 30, "medium"));
  // What both ways of playing must agree on, plus the order in which levels ended and whether a
  // frame ever stopped in the middle of choosing a shot.
  struct Play {
    std::vector<std::int32_t> shots;
    std::int64_t trials = 0;
    std::vector<std::int32_t> ended;
    bool trialSeenBetweenFrames = false;
  };
  auto batch = [&] {
    Vellquist v;
    v.arcResolution = 30;
    LevelRunner runner = MakeRunner(v);
    runner.RunInternal({1, 2});
    return Play{v.shotHistory, v.trialsSimulated, {}, false};
  };
  auto realTime = [&](bool visualise) {
    Vellquist v;
    v.arcResolution = 30;
    LevelRunner runner = MakeRunner(v);
    runner.visualiseCalculateShot = visualise;
    Play play;
    runner.onRealTimeLevel = [&play](std::int32_t level) { play.ended.push_back(level); };
    runner.StartRealTime({1, 2});
    EXPECT_EQ(runner.RealTimeLevel(), 1);
    int frames = 0;
    // An update returns false once the last level is over. The frame cap, about 55 minutes of play
    // at 60 frames a second, turns an endless run into a failed check below instead of a hang.
    while (runner.UpdateRealTime(1.0f / 60.0f) && ++frames < 200000)
      if (v.State() == RunState::CalculateShot) play.trialSeenBetweenFrames = true;
    // After the last level no level is current, and further updates stay harmlessly false.
    EXPECT_EQ(runner.RealTimeLevel(), -1);
    EXPECT_FALSE(runner.UpdateRealTime(1.0f / 60.0f));
    play.shots = v.shotHistory;
    play.trials = v.trialsSimulated;
    return play;
  };
  const Play expected = batch();
  // One shot count per level, and at least one simulated trial; without trials the comparison
  // would say nothing about the shot search.
  ASSERT_EQ(expected.shots.size(), 2u);
  ASSERT_GT(expected.trials, 0);
  for (bool visualise : {false, true}) {
    SCOPED_TRACE(visualise ? "visualised" : "trials within a step");
    const Play play = realTime(visualise);
    EXPECT_EQ(play.shots, expected.shots);
    EXPECT_EQ(play.trials, expected.trials);
    EXPECT_EQ(play.ended, (std::vector<std::int32_t>{1, 2}));
    // Visualised, a trial shot flies a step per frame, so frames end inside a trial.
    EXPECT_EQ(play.trialSeenBetweenFrames, visualise);
  }
}

TEST_F(LevelRunnerBatch, ABadLevelFileFailsTheBatchNamingTheFile) {
  UseLoadoutForEveryKind(OnePopShot(1000));
  WriteLevel(folder, 1, ColumnLevel(2, 9, "medium"));
  {
    // The inner block closes the stream, so the cut-off JSON is on disk before a runner reads it.
    std::ofstream bad(folder / (Level::GetLevelName(2) + ".json"));
    bad << "{ \"numberOfAttempts\": ";
  }
  // Serial and worker runs must fail alike, with the same error type and the file name in the
  // message.
  for (std::int32_t jobs : {1, 2}) {
    SCOPED_TRACE(jobs);
    outcomes.clear();
    LevelRunner runner = MakeRunner(grubbett);
    runner.startIndex = 1;
    runner.endIndex = 3;
    runner.jobs = jobs;
    try {
      runner.EvaluateLevels();
      FAIL() << "no failure";
    } catch (const LevelFileError& e) {
      EXPECT_NE(std::string(e.what()).find("progression_level_00000002.json"), std::string::npos) << e.what();
    }
    ASSERT_EQ(outcomes.size(), 1u);  // the level before the bad one was finished
  }
  LevelRunner runner = MakeRunner(grubbett);
  // Level 7 has no file at all. That is reported with the same error type as a damaged file, and
  // the number is padded to eight digits in the name.
  runner.startIndex = runner.endIndex = 7;
  try {
    runner.EvaluateLevels();
    FAIL() << "no failure";
  } catch (const LevelFileError& e) {
    EXPECT_NE(std::string(e.what()).find("progression_level_00000007.json"), std::string::npos);
  }
}

TEST_F(LevelRunnerBatch, IndexListsReadFromJsonArrays) {
  // These temporary streams are destroyed at the end of each statement, so both files are complete
  // before they are read.
  std::ofstream(folder / "list.json") << "[1, 5, 9]";
  std::ofstream(folder / "bad.json") << "{\"a\": 1}";
  EXPECT_EQ(LevelRunner::ReadIndexList(folder / "list.json"), (std::vector<std::int32_t>{1, 5, 9}));
  // A missing list counts as empty, while a file that holds something other than an array is an
  // error.
  EXPECT_TRUE(LevelRunner::ReadIndexList(folder / "missing.json").empty());
  EXPECT_THROW(LevelRunner::ReadIndexList(folder / "bad.json"), std::runtime_error);
}

TEST_F(LevelRunnerBatch, RecordingALevelTwiceFails) {
  UseLoadoutForEveryKind(OnePopShot(1000));
  WriteLevel(folder, 1, ColumnLevel(2, 9, "medium"));
  LevelRunner runner = MakeRunner(grubbett);
  // Run() plays the one level set here, without the start and end range the batch calls use. A
  // second recorded run on the same runner and index must throw.
  runner.levelIndex = 1;
  runner.Run(true);
  EXPECT_THROW(runner.Run(true), std::logic_error);
}

}  // namespace
}  // namespace Quorbit::toolstest
