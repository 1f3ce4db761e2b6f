// The level-file check: a table of records with one fault each, and the variety summary.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "src/level/LevelData.h"
#include "src/tools/authoring/TemplateDatabase.h"
#include "src/tools/generator/LevelCheck.h"
#include "src/tools/generator/LevelFiles.h"

namespace QuorbitTest {
namespace {

using namespace Quorbit;

// The base record has to pass the check as it stands. The three victory lists belong together by
// index, and the PopAllRederer count must equal the number of pombles, which is why it follows the
// argument.
LevelData Good(int reds) {
  LevelData level;
  level.numberOfAttempts = 10;
  for (int i = 0; i < reds; ++i) {
    PombleData p;
    p.type = PombleType::Red;
    level.rederer.push_back(p);
  }
  level.victoryConditions = {VictoryCondition::PopAllRederer};
  level.victoryPombleTypes = {PombleType::None};
  level.victoryCounts = {reds};
  LevelMetaData meta;
  meta.phaseName = "Phase 31";
  meta.difficulty = "extreme";
  meta.seedUsed = 12;
  meta.templatesUsed = {"template file: a index: 1"};
  level.metaData = meta;
  return level;
}

TEST(LevelCheckTest, OneFaultPerBrokenRecord) {
  struct Case {
    const char* name;
    std::function<void(LevelData&)> change;
    const char* fault;  // nullptr: passes
  };
  const Case cases[] = {
      {"good", [](LevelData&) {}, nullptr},
      {"no attempts", [](LevelData& l) { l.numberOfAttempts = 0; }, "attempts 0"},
      {"no record", [](LevelData& l) { l.metaData.reset(); }, "no generation record"},
      {"no phase", [](LevelData& l) { l.metaData->phaseName.reset(); }, "no phaseName"},
      {"difficulty", [](LevelData& l) { l.metaData->difficulty = "insane"; }, "not a difficulty class"},
      {"seed", [](LevelData& l) { l.metaData->seedUsed = 0; }, "no seedUsed"},
      {"templates", [](LevelData& l) { l.metaData->templatesUsed.clear(); }, "no templatesUsed"},
      {"pop all count", [](LevelData& l) { l.victoryCounts[0] = 3; }, "PopAllRederer count 3 but 20"},
      {"pop x too many", [](LevelData& l) {
         l.victoryConditions[0] = VictoryCondition::PopXRederer;
         l.victoryCounts[0] = 21;
       }, "wants 21 of 20 pombles"},
      {"layers of a type", [](LevelData& l) {
         // The record holds nothing but Red pombles, and a Red has no Blue layer, so even a count
         // of 1 is too many.
         l.victoryConditions[0] = VictoryCondition::DegradeXSpecificLayers;
         l.victoryPombleTypes[0] = PombleType::Blue;
         l.victoryCounts[0] = 1;
       }, "wants 1 of 0 layers of its type"},
      {"score", [](LevelData& l) {
         l.victoryConditions[0] = VictoryCondition::BeatXScore;
         l.victoryCounts[0] = 20;
       }, nullptr},
      {"zero count", [](LevelData& l) {
         // Zero is below the 20 layers present but is still a fault, so the check has a lower
         // bound as well as an upper one.
         l.victoryConditions[0] = VictoryCondition::DegradeXLayers;
         l.victoryCounts[0] = 0;
       }, "wants 0 of 20 layers"},
      {"short lists", [](LevelData& l) { l.victoryCounts.clear(); }, "differ in length"},
      {"no condition", [](LevelData& l) {
         // All three lists are emptied together. Clearing just one would be reported as a
         // difference in length, as in the case above.
         l.victoryConditions.clear();
         l.victoryCounts.clear();
         l.victoryPombleTypes.clear();
       }, "no victory condition"},
  };
  for (const auto& c : cases) {
    // Each case alters a fresh record, so no change carries over into the next.
    LevelData level = Good(20);
    c.change(level);
    std::vector<std::string> faults;
    LevelCheck::CheckRecord(level, faults);
    if (!c.fault) {
      EXPECT_TRUE(faults.empty()) << c.name << ": " << (faults.empty() ? "" : faults[0]);
      continue;
    }
    // Exactly one fault is asked for, so a broken field must not set off further messages about
    // the parts that depend on it.
    ASSERT_EQ(faults.size(), 1u) << c.name;
    EXPECT_NE(faults[0].find(c.fault), std::string::npos) << c.name << ": " << faults[0];
  }
}

TEST(LevelCheckTest, ShotLimitAtTheGeneratorsBound) {
  // With 1 health per Red and the attempts formula ceil(hp / 120 + 5), 5280 gives 44 + 5 = 49
  // shots and 5281 rounds up to 50, the first count refused. Both records state 10 attempts, so
  // the check must work from the contents and not from that field.
  for (auto [health, passes] : {std::pair{5280, true}, std::pair{5281, false}}) {
    std::vector<std::string> faults;
    LevelCheck::CheckRecord(Good(health), faults);
    EXPECT_EQ(faults.empty(), passes) << health;
  }
}

TEST(LevelCheckTest, MissingAndBrokenFilesAreFaults) {
  const auto dir = std::filesystem::temp_directory_path() / ("quorbit-check-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // check reads it.
  std::ofstream(dir / LevelFiles::FileName(32)) << "{ not json";
  // Level 30 is locked, 31 has no file and 32 has one that is not JSON. Reports come back in the
  // order of the ids asked for, and a bad file becomes a fault in its report, not an exception.
  const auto reports = LevelCheck::CheckLevels(dir, {30, 31, 32}, {30}, 1);
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_TRUE(reports[0].locked);
  ASSERT_EQ(reports[1].faults.size(), 1u);
  EXPECT_EQ(reports[1].faults[0], "no such file");
  ASSERT_EQ(reports[2].faults.size(), 1u);
  EXPECT_NE(reports[2].faults[0].find("does not decode"), std::string::npos);
  // The same reports from worker processes.
  const auto parallel = LevelCheck::CheckLevels(dir, {30, 31, 32}, {30}, 3);
  ASSERT_EQ(parallel.size(), 3u);
  // Splitting the work over processes must change neither the order nor the contents of the
  // reports.
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(parallel[i].levelId, reports[i].levelId);
    EXPECT_EQ(parallel[i].locked, reports[i].locked);
    EXPECT_EQ(parallel[i].faults, reports[i].faults);
  }
  std::filesystem::remove_all(dir);
}

TEST(LevelCheckTest, VarietyCountsListsUnusedAndTop) {
  auto report = [](std::int32_t id, std::vector<std::string> templates) {
    LevelCheck::LevelReport r;
    r.levelId = id;
    r.templates = std::move(templates);
    return r;
  };
  const std::string a = "template file: a index: 0", b = "template file: b index: 1";
  std::vector<LevelCheck::LevelReport> reports = {report(31, {a, b}), report(32, {a, b}), report(33, {b, a}),
                                                  report(34, {a, a})};
  // A locked report is left out of the summary: there are five reports, but four levels are
  // counted.
  LevelCheck::LevelReport locked;
  locked.locked = true;
  reports.push_back(locked);
  TemplateDatabase database;
  auto make = [&](const char* file, int index, int width) {
    auto t = std::make_shared<LayoutTemplate>();
    t->sourceFilename = file;
    t->indexWithinSourceFile = index;
    t->width = width;
    database.TemplatesLookup[width].push_back(t);
  };
  make("a", 0, 23);
  make("b", 1, 46);
  make("c", 2, 30);
  make("small", 0, 5);  // only projected, never listed
  const auto v = LevelCheck::Summarise(reports, &database);
  EXPECT_EQ(v.levels, 4u);
  // The order of templates counts: {a, b} occurs twice and is one list, while {b, a} is another
  // and {a, a} the third.
  EXPECT_EQ(v.distinctLists, 3u);
  EXPECT_EQ(v.placements, 8u);
  EXPECT_EQ(v.top, a);
  // Template a is placed 1 + 1 + 1 + 2 = 5 times among the 8 placements, which Describe prints as
  // 62.5 %.
  EXPECT_DOUBLE_EQ(v.TopShare(), 5.0 / 8.0);
  // Of the two templates no level used, c is listed and the one of width 5 is not.
  EXPECT_EQ(v.unused, std::vector<std::string>{"template file: c index: 2"});
  EXPECT_NE(LevelCheck::Describe(v).find("62.5 %"), std::string::npos);
}

}  // namespace
}  // namespace QuorbitTest
