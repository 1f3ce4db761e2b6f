// The progression run, the single-phase and test commands and the level files, over tiny
// in-memory phases and templates (no data files) and a temporary output folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "src/level/DataEncoder.h"
#include "src/level/LevelData.h"
#include "src/level/ObstacleData.h"
#include "src/tools/generator/Document.h"
#include "src/tools/generator/LevelFiles.h"
#include "src/tools/generator/LevelGenerator.h"

namespace QuorbitTest {
namespace {

using namespace Quorbit;
namespace fs = std::filesystem;

// A template of `width` x `rows` cells, all band 0.
LayoutTemplatePtr Plain(int width, int rows, std::string file, int index, std::vector<std::string> tags) {
  auto t = std::make_shared<LayoutTemplate>();
  t->width = width;
  t->height = rows;
  t->sourceFilename = std::move(file);
  t->indexWithinSourceFile = index;
  t->tags = std::move(tags);
  // Cells are stored row by row, so the cell at index 0 is x 0, y 0. The total is counted along
  // with them, as callers rely on it matching the cells that take a pomble.
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < width; ++x) {
      TemplateCell cell;
      cell.x = x;
      cell.y = y;
      cell.validForPomble = true;
      cell.bandId = 0;
      t->cells.push_back(cell);
      ++t->totalRedererInTemplate;
    }
  }
  t->bandCount = 1;
  return t;
}

// With a single threat of a single type, each draw gives the same pombles whatever the random
// state. Init comes last because it builds its groups from the lists filled above.
ProgressionPhase MakePhase(const std::string& name, const std::string& difficulty, PombleType type = PombleType::Red) {
  ProgressionPhase phase;
  phase.name = name;
  phase.options.phaseName = name;
  phase.options.difficulty = difficulty;
  ThreatLevel level;
  level.rederer.push_back({type, 1});
  phase.options.threats.push_back(Threat(1, level));
  phase.options.victoryConditions.Add(VictoryCondition::PopAllRederer, PombleType::None, -1, 100);
  phase.Init();
  return phase;
}

// The random name keeps test processes that run at the same time out of each other's folders. The
// destructor uses the error code form of remove_all, because an exception leaving a destructor
// would end the process.
struct TempFolder {
  fs::path path;
  TempFolder() {
    std::random_device rd;
    path = fs::temp_directory_path() / ("quorbit-run-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(path);
  }
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  void Touch(const std::string& name, const std::string& text = "x") const { std::ofstream(path / name) << text; }
  std::string Read(const std::string& name) const {
    std::ifstream in(path / name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

// A generator with everything it needs in memory. The generator is constructed from the document
// and the database, so both are declared before it: members are initialised in the order of their
// declaration.
struct RunFixture {
  Document document;
  TemplateDatabase database;
  LevelGenerator generator{document, GridConfig{}, database};
  TempFolder out;

  // `phases` file phases after the padding one; 101 and up draw from pools of the given sizes.
  explicit RunFixture(int filePhases = 100, int poolSize = 3) {
    generator.obstacleDataProvider = [](ObstacleType) { return std::make_shared<ObstacleData>(); };
    // A template is entered both by tag and by width, because the database keeps separate lookups
    // for the two.
    auto add = [&](const LayoutTemplatePtr& t, const std::string& tag) {
      database.TemplatesByTagLookup["medium"][tag].push_back(t);
      database.TemplatesLookup[t->width].push_back(t);
    };
    add(Plain(10, 1, "sheet_geometrical", 0, {"geometrical"}), "geometrical");
    add(Plain(11, 1, "sheet_geometrical", 1, {"geometrical"}), "geometrical");
    add(Plain(10, 1, "sheet_powerup", 0, {"powerup"}), "powerup");
    add(Plain(10, 1, "sheet_zeroth", 0, {"zeroth"}), "zeroth");
    add(Plain(40, 8, "sheet_big", 0, {"big"}), "big");
    // One cell forced to Yellow, a type no phase here expects.
    auto forced = Plain(10, 1, "sheet_forced", 0, {"forced"});
    // The cell takes no drawn pomble, only the forced one, so each placing of this template adds
    // exactly one Yellow.
    forced->cells[0].validForPomble = false;
    forced->cells[0].forcePombleType = PombleType::Yellow;
    add(forced, "forced");
    // This comes after the templates are added, so that they are there to be filtered.
    generator.LoadFilteredTemplates();

    ProcGenProgressionData data;
    // The padding phase takes index 0, so that level N uses the phase at index N.
    data.phases.push_back(LevelGenerator::GetPaddingLevel());
    const char* classes[] = {"easy", "medium", "hard", "extreme"};
    for (int i = 1; i <= filePhases; ++i) {
      const std::string difficulty = i < 10 ? "easy" : classes[(i / 10 + i) % 4];
      data.phases.push_back(MakePhase("P" + std::to_string(i), difficulty));
    }
    // Pools of a known size: the file phases from index 10 on are re-labelled in turn.
    int k = 0;
    for (std::size_t i = 10; i < data.phases.size(); ++i, ++k) {
      // With a pool size of 3, indexes 10 to 21 run through the four classes three times, and the
      // later ones become "medium". For 100 phases that gives 3 easy, 3 hard, 3 extreme and 3 + 79
      // = 82 medium from index 10 on.
      data.phases[i].options.difficulty = k < 4 * poolSize ? classes[k % 4] : "medium";
    }
    data.Init();
    generator.progressionData = std::move(data);
    LevelScripts scripts;
    // There is one script for each size, all with the same three geometrical repeats, so any size
    // that is drawn finds a script.
    for (auto size : LevelScripts::Sizes) {
      LevelScripts::LevelScript script;
      script.name = script.UID = "three-" + std::to_string(static_cast<int>(size));
      script.levelSize = size;
      script.layers.resize(1);
      script.layers[0].repeats = 3;
      script.layers[0].tags = {{"geometrical", 1}};
      scripts.Add(script);
    }
    generator.levelScripts = std::move(scripts);
    generator.outputDirectory = out.path;
    // Seeding comes before the first pattern is drawn; otherwise that pattern would depend on the
    // tests run earlier.
    engine::Random::InitState(12);
    generator.CycleDifficultyList();
  }

  std::set<std::int32_t> Saved() const {
    std::set<std::int32_t> ids;
    for (const auto& [id, path] : LevelFiles::List(out.path)) ids.insert(id);
    return ids;
  }
  // The id must have been saved: the decoded result is used without a check.
  LevelData Load(std::int32_t id) const {
    return *DataEncoder::Decode<LevelData>(out.Read(LevelFiles::FileName(id)));
  }
};

TEST(LevelGeneratorRunTest, DifficultyPatternsKeepTheirShape) {
  Document document;
  TemplateDatabase database;
  LevelGenerator generator(document, GridConfig{}, database);
  engine::Random::InitState(99);
  for (int n = 0; n < 10000; ++n) {
    generator.CycleDifficultyList();
    const auto& d = generator.difficultyList;
    std::map<std::string, int> counts;
    for (const auto& s : d) ++counts[s];
    // The counts add up to the ten slots: 1 + 2 + 3 + 4.
    ASSERT_EQ(counts["extreme"], 1);
    ASSERT_EQ(counts["hard"], 2);
    ASSERT_EQ(counts["easy"], 3);
    ASSERT_EQ(counts["medium"], 4);
    ASSERT_EQ(d[1], "easy");
    ASSERT_TRUE(d[0] == "hard" || d[0] == "extreme");
    // Slot 0 was checked above, so the loop can look back from slot 1 on. There are three easy
    // slots and just three hard or extreme ones, so each of those is followed directly by an easy
    // one.
    for (std::size_t i = 1; i < d.size(); ++i) {
      if (d[i] == "easy") {
        ASSERT_TRUE(d[i - 1] == "hard" || d[i - 1] == "extreme") << "slot " << i;
      }
    }
  }
}

TEST(LevelGeneratorRunTest, PowerupChanceByLevelsWithout) {
  // The argument is the number of levels in a row without powerups. The chance is 0 right after a
  // level with them and reaches 1 at three, so a run without them cannot grow longer than that.
  const std::pair<int, float> cases[] = {{0, 0.0f}, {1, 0.2f}, {2, 0.5f}, {3, 1.0f}, {9, 1.0f}};
  for (auto [n, chance] : cases) EXPECT_FLOAT_EQ(LevelGenerator::PowerupChance(n), chance) << n;
}

TEST(LevelGeneratorRunTest, PaddingPhaseDrawsZeroth) {
  const auto pad = LevelGenerator::GetPaddingLevel();
  EXPECT_EQ(pad.name, "Zeroth Level");
  EXPECT_TRUE(pad.options.isFullCustom);
  ASSERT_TRUE(pad.options.customLevelScript);
  ASSERT_EQ(pad.options.customLevelScript->layers.size(), 1u);
  EXPECT_EQ(pad.options.customLevelScript->layers[0].repeats, 1);
  EXPECT_EQ(pad.options.customLevelScript->layers[0].tags[0].tag, "zeroth");
  // A minimum of -1 sets no bound and a factor of 1 leaves the shots as computed.
  EXPECT_EQ(pad.options.minimumShotsPerGame, -1);
  EXPECT_FLOAT_EQ(pad.options.shotsMod, 1.0f);
}

TEST(LevelGeneratorRunTest, RunSkipsLockedAndZeroAndFollowsPhasesThenPools) {
  RunFixture f;
  // Level 0 is not in this list, but the run skips it too and logs it in the same words.
  f.generator.lockedLevels = {1, 2, 3, 112};
  engine::ScopedLogCapture log;
  // This is a copy, because the run replaces the generator's pattern when it reaches 110.
  std::array<std::string, 10> firstPattern = f.generator.difficultyList;
  std::vector<std::array<std::string, 10>> patterns;
  f.generator.onProgress = [&](const LevelGenerator::RunProgress& p) {
    // When progress reports level 110, slot 0 of the old pattern has been used and the next
    // pattern is in place. The copy is therefore the one that 111 to 119 follow.
    if (p.levelId == 110) patterns.push_back(f.generator.difficultyList);
  };
  f.generator.GenerateProgressionLevels(120);
  EXPECT_TRUE(log.sink().Contains("Level Skipped due to Lock (0)"));
  EXPECT_TRUE(log.sink().Contains("Level Skipped due to Lock (2)"));
  EXPECT_TRUE(log.sink().Contains("Level Skipped due to Lock (112)"));
  const auto saved = f.Saved();
  // The argument is the last level, included: levels 1 to 120 less the four locked ones leave 116
  // files.
  EXPECT_EQ(saved.size(), 120u - 4u);
  EXPECT_FALSE(saved.contains(0));
  EXPECT_FALSE(saved.contains(112));
  // Levels up to 100 use the phase of their index.
  EXPECT_EQ(*f.Load(7).metaData->phaseName, "P7");
  EXPECT_EQ(*f.Load(100).metaData->phaseName, "P100");
  // 101 takes slot 1 (always easy); 110 slot 0 of the first pattern, then a new pattern.
  EXPECT_EQ(*f.Load(101).metaData->difficulty, "easy");
  EXPECT_EQ(*f.Load(110).metaData->difficulty, firstPattern[0]);
  ASSERT_EQ(patterns.size(), 1u);
  for (int id = 111; id <= 119; ++id) {
    if (id == 112) continue;
    // The last digit of the level picks the slot: 111 reads slot 1 and 119 slot 9.
    EXPECT_EQ(*f.Load(id).metaData->difficulty, patterns[0][static_cast<std::size_t>(id % 10)]) << id;
  }
  EXPECT_TRUE(log.sink().Contains("Level Created: 101 ("));
  EXPECT_TRUE(log.sink().Contains("Saving File: " + (f.out.path / LevelFiles::FileName(101)).string()));
}

TEST(LevelGeneratorRunTest, SameSeedSameFilesWhateverTheWriters) {
  auto runOnce = [](int jobs) {
    RunFixture f;
    // Two sources of chance have to be fixed for equal runs: the shuffle of the pools and the
    // global generator. The pattern is drawn again after seeding, because the one from the fixture
    // came from another seed.
    f.generator.poolShuffleSeed = 5;
    engine::Random::InitState(5);
    f.generator.CycleDifficultyList();
    LevelFileWriter writer(jobs);
    f.generator.fileWriter = &writer;
    engine::ScopedLogCapture log;
    f.generator.GenerateProgressionLevels(130);
    // Finish has to come before the files are read, as the writers may still be busy when the run
    // returns.
    EXPECT_TRUE(writer.Finish().empty());
    std::map<std::int32_t, std::string> files;
    for (const auto& [id, path] : LevelFiles::List(f.out.path)) files[id] = f.out.Read(path.filename().string());
    return files;
  };
  const auto serial = runOnce(1);
  const auto parallel = runOnce(8);
  // The size check keeps two empty results from passing as equal.
  EXPECT_EQ(serial.size(), 130u);
  EXPECT_EQ(serial, parallel);
}

TEST(LevelGeneratorRunTest, EmptyPoolAndMissingPhaseEndTheRunWithFilesKept) {
  {
    // Levels up to 100 take their phase by index and do not touch the pools. Level 101 reads slot
    // 1, which is easy. Level 102 reads slot 2, which cannot be easy because an easy slot follows
    // a hard or extreme one, so it meets an empty pool.
    RunFixture f(100, 3);
    // Every pooled phase says "easy": the medium, hard and extreme pools are empty.
    for (std::size_t i = 10; i < f.generator.progressionData->phases.size(); ++i)
      f.generator.progressionData->phases[i].options.difficulty = "easy";
    engine::ScopedLogCapture log;
    try {
      f.generator.GenerateProgressionLevels(120);
      ADD_FAILURE() << "no error";
    } catch (const GenerationError& e) {
      EXPECT_NE(std::string(e.what()).find("pool has no phase (level 10"), std::string::npos) << e.what();
    }
    EXPECT_EQ(f.Saved().size(), 101u);  // 1 to 101; level 102 asks for another pool
  }
  {
    // Level 41 is still in the range that picks phases by index, and 40 phases from the file leave
    // it without one. The files of levels 1 to 40 stay on disk.
    RunFixture f(40);
    engine::ScopedLogCapture log;
    EXPECT_THROW(f.generator.GenerateProgressionLevels(60), GenerationError);
    EXPECT_TRUE(log.sink().Contains(engine::LogType::Error, "No progression phase for level 41"));
    EXPECT_EQ(f.Saved().size(), 40u);
  }
}

TEST(LevelGeneratorRunTest, RetriesLogCumulativeAnalysisAndSaveOnce) {
  RunFixture f(20);
  // Phase 12 asks for 30 specific layers of a type it never places: every attempt fails.
  auto& phase = f.generator.progressionData->phases[12];
  // A new definition replaces the PopAllRederer condition from MakePhase. With Add alone, that
  // condition would remain and could be drawn instead.
  phase.options.victoryConditions = VictoryConditionsDefinition();
  phase.options.victoryConditions.Add(VictoryCondition::DegradeXSpecificLayers, PombleType::Blue, -1, 100);
  // The fail analysis names the types outside their tolerance: a forced Yellow (and the Green
  // and Blue layers inside it) that no threat expects.
  LevelScripts::LevelScript forced;
  forced.layers.resize(1);
  forced.layers[0].tags = {{"forced", 1}};
  phase.options.customLevelScript = forced;
  // The groups must be built again after the edits, or draws would still use the old conditions.
  phase.Init();
  engine::ScopedLogCapture log;
  f.generator.GenerateProgressionLevels(12);
  EXPECT_TRUE(log.sink().Contains("Phase: P12 fails: 1"));
  EXPECT_TRUE(log.sink().Contains("Phase: P12 fails: 2"));
  // A level gets at most 100 attempts. The last one is then saved in spite of its failure, an
  // error is logged and the id is added to exhaustedLevels.
  EXPECT_TRUE(log.sink().Contains("Phase: P12 fails: 100"));
  EXPECT_FALSE(log.sink().Contains("Phase: P12 fails: 101"));
  // The analysis counts over all attempts of the level.
  EXPECT_TRUE(log.sink().Contains("Fail Analysis phase P12: \n Yellow 1\n"));
  // Each attempt places one forced Yellow, so the count after the second attempt is 2. A count
  // that started afresh for each attempt would stay at 1.
  EXPECT_TRUE(log.sink().Contains("Fail Analysis phase P12: \n Yellow 2\nGreen 2\nBlue 2\n"));
  EXPECT_TRUE(log.sink().Contains(engine::LogType::Error, "Failed victory condition validation and exceeded retry limit!"));
  EXPECT_TRUE(log.sink().Contains(engine::LogType::Error, "Victory validation logs: \nFailed DegradeXSpecificLayers"));
  EXPECT_TRUE(f.Saved().contains(12));
  EXPECT_EQ(f.generator.exhaustedLevels, std::vector<std::int32_t>{12});
}

TEST(LevelGeneratorRunTest, PowerupAttemptsFollowTheChance) {
  // Attempts in a row without powerup templates: after three the fourth always has them, and
  // an attempt right after one with them never has them.
  RunFixture f(60);
  f.generator.GenerateProgressionLevels(60);
  int without = 0;
  for (int id = 1; id <= 60; ++id) {
    const auto used = f.Load(id).metaData->templatesUsed;
    const bool powerups = std::find(used.begin(), used.end(), "template file: sheet_powerup index: 0") != used.end();
    // Both checks rest on chances of exactly 1 and 0, so they hold for any seed.
    if (without >= 3) {
      EXPECT_TRUE(powerups) << id;
    }
    // Level 1 is left out because its count of 0 means that nothing came before it, not that
    // powerups were just used.
    if (without == 0 && id > 1) {
      EXPECT_FALSE(powerups) << id;
    }
    without = powerups ? 0 : without + 1;
  }
}

TEST(LevelGeneratorRunTest, OnePhaseChecksOnlyVictory) {
  RunFixture f(20);
  auto& phase = f.generator.progressionData->phases[15];
  // Over the shot limit: 320 Ceramics of 18 health.
  ThreatLevel heavy;
  // One big template has 40 * 8 = 320 cells, and 320 * 18 is 5760 health. By the attempts formula
  // that is 48 + 5 = 53 shots.
  heavy.rederer.push_back({PombleType::Ceramic, 1});
  phase.options.threats = {Threat(1, heavy)};
  LevelScripts::LevelScript big;
  big.layers.resize(1);
  big.layers[0].tags = {{"big", 1}};
  big.layers[0].repeats = 3;
  phase.options.customLevelScript = big;
  phase.Init();
  f.out.Touch(LevelFiles::FileName(15), "old");
  // A file of another level shows that the single-level command replaces its own file without
  // clearing the folder.
  f.out.Touch(LevelFiles::FileName(5), "five");
  engine::ScopedLogCapture log;
  f.generator.GenerateOneLevel(15);
  EXPECT_TRUE(log.sink().Contains("Level Created: P15"));
  // This proves that the level does break the shot limit. The missing "fails: 1" then means that
  // the limit was not checked, not that it was met.
  EXPECT_FALSE(LevelValidation::ValidateLevel(f.document, phase.options).passedShotThresholds);
  EXPECT_FALSE(log.sink().Contains("fails: 1"));
  EXPECT_NE(f.out.Read(LevelFiles::FileName(15)), "old");
  EXPECT_EQ(f.out.Read(LevelFiles::FileName(5)), "five");
  // The phases run from 0 to 20, so 21 is the first index past the end. This command throws for a
  // bad index, where the test command below clamps it.
  EXPECT_THROW(f.generator.GenerateOneLevel(21), GenerationError);
  EXPECT_THROW(f.generator.GenerateOneLevel(-1), GenerationError);
}

TEST(LevelGeneratorRunTest, TestPhaseLevelClampsAndSavesNothing) {
  RunFixture f(20);
  f.generator.testLevelData = ProcGenProgressionData();
  f.generator.testLevelData->phases.push_back(MakePhase("T0", "easy", PombleType::Green));
  f.generator.testLevelData->Init();
  // The last argument selects the test phases. There is one of them, so index 7 is clamped to 0;
  // with the progression, 500 is clamped to the last index, 20.
  const auto result = f.generator.GenerateTestPhaseLevel(7, nullptr, true);
  EXPECT_EQ(*f.generator.levelMetaData.phaseName, "T0");
  EXPECT_TRUE(result.passedVictoryConditions);
  EXPECT_GT(result.totalRedererInLevel, 0);
  const auto progression = f.generator.GenerateTestPhaseLevel(500, nullptr, false);
  EXPECT_EQ(*f.generator.levelMetaData.phaseName, "P20");
  EXPECT_TRUE(f.Saved().empty());
  f.generator.testLevelData.reset();
  // Clamping needs at least one list to work on: without test data the call throws.
  EXPECT_THROW(f.generator.GenerateTestPhaseLevel(0, nullptr, true), GenerationError);
}

TEST(LevelGeneratorRunTest, ProgressCallbackThatThrowsEndsTheRun) {
  RunFixture f(20);
  int calls = 0;
  f.generator.onProgress = [&](const LevelGenerator::RunProgress& p) {
    ++calls;
    EXPECT_EQ(p.count, 20);
    // The level is written before its progress is reported, so level 4 is on disk although its
    // callback throws.
    if (p.levelId == 4) throw std::runtime_error("stop");
  };
  EXPECT_THROW(f.generator.GenerateProgressionLevels(20), std::runtime_error);
  EXPECT_EQ(f.Saved(), (std::set<std::int32_t>{1, 2, 3, 4}));
  // The generator can run again afterwards and starts over.
  f.generator.onProgress = nullptr;
  // The second run starts from level 1 again and does not carry on at 5, so all 20 files are there
  // at the end.
  f.generator.GenerateProgressionLevels(20);
  EXPECT_EQ(f.Saved().size(), 20u);
}

TEST(LevelGeneratorRunTest, LoopGuardEndsEachLayerAfterTenThousandTemplates) {
  RunFixture f(1);
  LevelScripts::LevelScript script;
  script.layers.resize(3);
  // The repeats exceed the limit by 500, so it is the guard that ends the layer and not the repeat
  // count. The guard counts templates over the whole level and is not reset between layers: the
  // first layer stops at 10,001, and each later one places a single template before it stops too.
  script.layers[0].repeats = LevelGenerator::MaxTemplatesPerLevel + 500;
  script.layers[0].tags = {{"geometrical", 1}};
  script.layers[1] = script.layers[0];
  script.layers[2] = script.layers[0];
  auto options = f.generator.progressionData->phases[1].options;
  engine::ScopedLogCapture log;
  f.generator.GenerateSingleLevel(1, options, script, false, true, 4, false);
  // 10,001 in the first layer, then one in each later layer.
  EXPECT_EQ(f.generator.levelMetaData.templatesUsed.size(),
            static_cast<std::size_t>(LevelGenerator::MaxTemplatesPerLevel + 1 + 2));
  // One error is logged for each of the three layers, since the guard leaves the layer and not the
  // level.
  EXPECT_EQ(log.sink().Count(engine::LogType::Error), 3u);
  EXPECT_TRUE(log.sink().Contains(engine::LogType::Error, "Generate() - exit loop due to insanity!"));
}

// ---- files ----

TEST(LevelFilesTest, NamesAreExact) {
  // The id is padded with zeros to eight digits. Reading a name back accepts exactly this form:
  // the match covers the whole name and its letter case, and a minus sign does not count as a
  // digit even when the length fits.
  EXPECT_EQ(LevelFiles::FileName(5), "progression_level_00000005.json");
  const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
      {"progression_level_00000005.json", 5},     {"progression_level_00004999.json", 4999},
      {"progression_level_5.json", std::nullopt}, {"progression_level_00000005.json.bak", std::nullopt},
      {"progression_level_0000000a.json", std::nullopt}, {"xprogression_level_00000005.json", std::nullopt},
      {"progression_level_00000005.JSON", std::nullopt}, {"progression_level_-0000005.json", std::nullopt}};
  for (auto [name, id] : cases) EXPECT_EQ(LevelFiles::LevelIdOf(name), id) << name;
}

TEST(LevelFilesTest, DeleteOneLevelOnly) {
  TempFolder d;
  for (int id : {5, 15, 50}) d.Touch(LevelFiles::FileName(id));
  // This name also reads as level 5 but lacks the padding, so it is not a level file and must
  // survive both kinds of deletion.
  d.Touch("progression_level_5.json");
  EXPECT_TRUE(LevelFiles::DeleteSpecificProcgenLevel(d.path, 5));
  EXPECT_FALSE(fs::exists(d.path / LevelFiles::FileName(5)));
  for (const char* kept : {"progression_level_00000015.json", "progression_level_00000050.json", "progression_level_5.json"})
    EXPECT_TRUE(fs::exists(d.path / kept)) << kept;
  // A second deletion and a missing folder both return false and do not throw.
  EXPECT_FALSE(LevelFiles::DeleteSpecificProcgenLevel(d.path, 5));
  EXPECT_FALSE(LevelFiles::DeleteSpecificProcgenLevel(d.path / "missing", 15));
  // Clearing the folder removes level files only.
  d.Touch("notes.txt");
  // Levels 15 and 50 are the two that are left to count.
  EXPECT_EQ(LevelFiles::DeleteOldProcgenLevels(d.path), 2);
  EXPECT_TRUE(fs::exists(d.path / "notes.txt"));
  EXPECT_TRUE(fs::exists(d.path / "progression_level_5.json"));
}

TEST(LevelFilesTest, ReplaceCopiesGeneratedOverGameFilesOnly) {
  TempFolder generated, game;
  for (int id : {20, 31, 32}) generated.Touch(LevelFiles::FileName(id), "new " + std::to_string(id));
  generated.Touch("progression_level_5.json", "stray");
  generated.Touch("progression_level_00000033.json.bak", "backup");
  for (int id : {1, 20, 30, 31, 40}) game.Touch(LevelFiles::FileName(id), "old " + std::to_string(id));
  game.Touch("progression_level_5.json", "game's own");
  std::vector<std::int32_t> locked;
  // Levels 1 to 30 are locked, so of the generated 20, 31 and 32 two are copied: 31 replaces a
  // file and 32 is new. Level 40 was not generated and keeps its old text.
  for (int i = 1; i <= 30; ++i) locked.push_back(i);
  engine::ScopedLogCapture log;
  EXPECT_EQ(LevelFiles::ReplaceInGameLevels(generated.path, game.path, locked), 2);
  EXPECT_TRUE(log.sink().Contains("Done"));
  EXPECT_EQ(game.Read(LevelFiles::FileName(31)), "new 31");
  EXPECT_EQ(game.Read(LevelFiles::FileName(32)), "new 32");
  EXPECT_EQ(game.Read(LevelFiles::FileName(20)), "old 20");  // locked
  EXPECT_EQ(game.Read(LevelFiles::FileName(40)), "old 40");
  EXPECT_EQ(game.Read("progression_level_5.json"), "game's own");
  EXPECT_FALSE(fs::exists(game.path / "progression_level_00000033.json.bak"));
  EXPECT_FALSE(fs::exists(game.path / "progression_level_00000033.json"));
}

TEST(LevelFilesTest, MissingFilesAreLogged) {
  TempFolder d;
  engine::ScopedLogCapture log;
  EXPECT_FALSE(LevelFiles::DeleteFileIfExists(d.path / "nope.json"));
  EXPECT_TRUE(log.sink().Contains("Can't Delete file: " + (d.path / "nope.json").string() + ", does not exist."));
  // A copy without a source must not leave an empty target behind.
  EXPECT_FALSE(LevelFiles::CopyFileIfExists(d.path / "nope.json", d.path / "to.json"));
  EXPECT_TRUE(log.sink().Contains("Can't Copying file: " + (d.path / "nope.json").string() + ", does not exist."));
  EXPECT_FALSE(fs::exists(d.path / "to.json"));
}

TEST(LevelFileWriterTest, SavesRacingForOnePathLeaveOneWholeRecord) {
  TempFolder d;
  LevelFileWriter writer(4);
  std::set<std::string> texts;
  for (int i = 0; i < 40; ++i) {
    LevelData level;
    // Each record differs in attempts and in size, so a file mixed from two of them would match
    // none of the collected texts. Which of the 40 ends up in the file is left open.
    level.numberOfAttempts = i + 1;
    level.rederer.resize(static_cast<std::size_t>(50 + i));
    // The text has to be taken before Submit, because the level is moved into the writer.
    texts.insert(DataEncoder::Encode(level));
    writer.Submit(d.path / "same.json", std::move(level));
  }
  EXPECT_TRUE(writer.Finish().empty());
  EXPECT_EQ(writer.Written(), 40);
  EXPECT_TRUE(texts.contains(d.Read("same.json")));
  std::size_t entries = 0;
  for (const auto& e : fs::directory_iterator(d.path)) entries += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(entries, 1u);  // no temporary file left
}

TEST(LevelFileWriterTest, FailuresReportedInOrder) {
  TempFolder d;
  d.Touch("blocker");
  // The same order is asked of one writer and of three: errors are listed as the saves were
  // submitted, not as the threads happened to finish. The good save in front must add no entry.
  for (int jobs : {1, 3}) {
    LevelFileWriter writer(jobs);
    writer.Submit(d.path / "ok.json", LevelData());
    writer.Submit(d.path / "blocker" / "a.json", LevelData());  // a file where a folder should be
    writer.Submit(d.path / "blocker" / "b.json", LevelData());
    const auto errors = writer.Finish();
    ASSERT_EQ(errors.size(), 2u) << jobs;
    EXPECT_NE(errors[0].find("a.json"), std::string::npos);
    EXPECT_NE(errors[1].find("b.json"), std::string::npos);
    // The first error can still be read after Finish has handed over the list.
    EXPECT_TRUE(writer.FirstError().has_value());
  }
}

}  // namespace
}  // namespace QuorbitTest
