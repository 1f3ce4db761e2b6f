// The layout document: contents, undo history and level export.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "src/level/DataEncoder.h"
#include "src/level/Pomble.h"
#include "src/tools/authoring/LevelGenOptions.h"
#include "src/tools/generator/Document.h"
#include "src/tools/generator/DocumentSaver.h"

namespace QuorbitTest {
namespace {

using namespace Quorbit;

PombleData MakePomble(float x, float y, PombleType type = PombleType::Red) {
  PombleData data;
  data.position = {x, y};
  data.type = type;
  return data;
}

PositionableObstacleData MakeObstacle(ObstacleType type, float x, float y) {
  PositionableObstacleData data;
  data.type = type;
  data.position = {x, y};
  return data;
}

TEST(DocumentTest, GeometryDefaults) {
  Document document;
  EXPECT_FLOAT_EQ(document.L(), -600.0f);
  EXPECT_FLOAT_EQ(document.R(), 600.0f);
  EXPECT_FLOAT_EQ(document.T(), 0.0f);
  EXPECT_FLOAT_EQ(document.B(), -1600.0f);
}

TEST(DocumentTest, AttemptsTable) {
  struct Case {
    std::int32_t hp, min, max;
    float mod;
    std::int32_t expected;
  } cases[] = {
      {-1, -1, -1, 1.0f, 5},   // empty document: health computed as 0
      {600, 3, 0, 1.0f, 10},   // a maximum of 0 never caps
      {601, 3, 0, 1.0f, 11},
      {0, 8, 6, 1.0f, 6},      // a positive maximum below the minimum wins
      {-2000, -1, -1, 1.0f, 1},  // powerup-heavy layouts sum to negative health: still one shot
      {1200, -1, -1, 2.0f, 30},
  };
  // An hp of -1 makes the document work out the health itself, and a -1 minimum or maximum sets no
  // bound. One empty document can serve all the cases because each passes its own numbers.
  Document document;
  for (const auto& c : cases) {
    EXPECT_EQ(document.BuildGameLevel(true, c.hp, c.min, c.max, c.mod).numberOfAttempts, c.expected)
        << c.hp << " " << c.min << " " << c.max;
  }
}

TEST(DocumentTest, AttemptsFromDocumentHealth) {
  Document document;
  document.AddPomble(MakePomble(0, -10), true, true);
  // Health comes from Pomble, not from a literal, so a change of pomble health leaves this test
  // passing. What it pins is the document's sum and the formula that turns it into attempts.
  const auto hp = Pomble::GetPombleHealthWithModifiers(MakePomble(0, -10));
  const auto expected = static_cast<std::int32_t>(std::ceil(static_cast<float>(hp) / 120.0f + 5.0f));
  EXPECT_EQ(document.CalculateTotalHp(), hp);
  EXPECT_EQ(document.BuildGameLevel(true, -1, -1, -1, 1.0f).numberOfAttempts, expected);
}

TEST(DocumentTest, ExportTwiceIsStableAndShiftsY) {
  Document document;
  document.AddPomble(MakePomble(10, -100), true, true);
  document.AddPomble(MakePomble(-20, -1600, PombleType::Blue), true, true);
  document.AddObstacle(MakeObstacle(static_cast<ObstacleType>(1), 5, -50), true);
  const std::string first = document.BuildGameLevelJson(-1, -1, -1, std::nullopt, nullptr, 1.0f);
  const std::string second = document.BuildGameLevelJson(-1, -1, -1, std::nullopt, nullptr, 1.0f);
  // An export that shifted the document's own objects would move each y again on the second call,
  // and the two texts would differ.
  EXPECT_EQ(first, second);
  auto level = DataEncoder::Decode<LevelData>(first);
  ASSERT_TRUE(level);
  ASSERT_EQ(level->rederer.size(), 2u);
  // Exported y is the document's y plus 400: -100 becomes 300, -1600 becomes -1200 and the
  // obstacle's -50 becomes 350. Pombles come out in the order they were added.
  EXPECT_FLOAT_EQ(level->rederer[0].position.y, 300.0f);
  EXPECT_FLOAT_EQ(level->rederer[1].position.y, -1200.0f);
  ASSERT_EQ(level->obstacles.size(), 1u);
  EXPECT_FLOAT_EQ(level->obstacles[0].position.y, 350.0f);
  EXPECT_TRUE(level->timedLevel);
  EXPECT_TRUE(level->victoryConditions.empty());
  EXPECT_FALSE(level->metaData);
  // The document keeps its own positions.
  EXPECT_FLOAT_EQ(document.pombleLookup.at(1)->data.position.y, -100.0f);
  // The obstacle has uid 3 because pombles and obstacles share one counter, and the two pombles
  // took 1 and 2.
  EXPECT_FLOAT_EQ(document.obstacleLookup.at(3)->data.position.y, -50.0f);
}

TEST(DocumentTest, ExportCarriesVictoryConditionsAndRecord) {
  Document document;
  VictoryConditionsDefinition victory;
  victory.Add(VictoryCondition::PopAllRederer, PombleType::None, 3, 50);
  LevelMetaData meta;
  meta.phaseName = "phase";
  meta.seedUsed = 42;
  auto level = DataEncoder::Decode<LevelData>(document.BuildGameLevelJson(100, -1, -1, meta, &victory, 1.0f));
  ASSERT_TRUE(level);
  ASSERT_EQ(level->victoryConditions.size(), 1u);
  EXPECT_EQ(level->victoryCounts[0], 3);
  ASSERT_TRUE(level->metaData);
  EXPECT_EQ(level->metaData->seedUsed, 42);
}

TEST(DocumentTest, DefaultObstacleRefusedAndIdsContinue) {
  engine::ScopedLogCapture log;
  Document document;
  EXPECT_EQ(document.AddPomble(MakePomble(0, -1), true, true), 1u);
  // A refused add returns 0, which cannot be mistaken for a uid because numbering starts at 1. It
  // uses up no number either: the next pomble gets 2, not 3.
  EXPECT_EQ(document.AddObstacle(MakeObstacle(ObstacleType::Default, 0, 0), true), 0u);
  EXPECT_TRUE(log.sink().Contains(engine::LogType::Error, "Trying to add an obstacle of type Default! Cancelling Add."));
  EXPECT_EQ(document.AddPomble(MakePomble(0, -2), true, true), 2u);
  EXPECT_TRUE(document.obstacleLookup.empty());

  document.AddPomble(MakePomble(0, 0, PombleType::None), true, true);
  EXPECT_TRUE(log.sink().Contains(engine::LogType::Error, "Trying to add pomble of type NONE!"));
  // Unlike the Default obstacle, a pomble of type None is logged as an error but still stored, so
  // it is the third entry.
  EXPECT_EQ(document.pombleLookup.size(), 3u);
}

TEST(DocumentTest, ContentBoundsAndClear) {
  Document document;
  int cleared = 0;
  document.OnCleared = [&] { ++cleared; };
  document.AddPomble(MakePomble(-100, -500), true, true);
  document.AddPomble(MakePomble(50, -900), true, true);
  EXPECT_FLOAT_EQ(document.ContentBounds.max().y, 0.0f);  // the origin is always inside
  EXPECT_FLOAT_EQ(document.ContentBounds.min().y, -900.0f);
  EXPECT_FLOAT_EQ(document.ContentBounds.min().x, -100.0f);
  document.PushUndoState();
  document.Clear();
  EXPECT_EQ(cleared, 1);
  // The counter restarts with the clear, so uids handed out before it can come up again
  // afterwards.
  EXPECT_EQ(document.uidCounter, 0u);
  EXPECT_TRUE(document.RecentlyAddedRederer.empty());
  EXPECT_EQ(document.undos.size(), 1u);  // the history survives a clear
  // The saved state held two pombles, yet undoing it after the clear brings neither back. The step
  // is still consumed, which empties the history.
  document.Undo();
  EXPECT_TRUE(document.pombleLookup.empty());
  EXPECT_TRUE(document.undos.empty());
}

TEST(DocumentTest, UndoHistoryIsBounded) {
  Document document;
  document.AddPomble(MakePomble(0, -1), true, true);
  // The 31st push goes one past the limit of 30, so the history drops a state instead of growing.
  // Thirty undos must then use it up exactly.
  for (int i = 0; i < 31; ++i) document.PushUndoState();
  EXPECT_EQ(document.undos.size(), 30u);
  for (int i = 0; i < 30; ++i) document.Undo();
  EXPECT_TRUE(document.undos.empty());
  document.Undo();  // nothing left: no change
  EXPECT_EQ(document.pombleLookup.size(), 1u);
}

TEST(DocumentTest, UndoRemovesLaterPomblesAndRestoresRecords) {
  Document document;
  const auto first = document.AddPomble(MakePomble(0, -1), true, true);
  document.PushUndoState();
  // The edit goes through the stored pointer after the push. Undo can bring Red back only if the
  // saved state holds its own copy of the data, not the same pointer.
  document.pombleLookup.at(first)->data.type = PombleType::Blue;
  document.pombleLookup.at(first)->data.regrow = true;
  const auto stamped = document.AddPomble(MakePomble(10, -1), true, true);
  document.Undo();
  ASSERT_EQ(document.pombleLookup.size(), 1u);
  EXPECT_FALSE(document.pombleLookup.count(stamped));
  EXPECT_EQ(document.pombleLookup.at(first)->data.type, PombleType::Red);
  EXPECT_FALSE(document.pombleLookup.at(first)->data.regrow);
  // The removed pomble no longer appears among the recent additions.
  ASSERT_EQ(document.RecentlyAddedRederer.size(), 1u);
  EXPECT_EQ(document.RecentlyAddedRederer[0]->uid, first);
  // Undo removes the pomble with uid 2 but does not turn the counter back, so the next add gets 3
  // and no uid is reused within this history.
  EXPECT_EQ(document.uidCounter, 2u);
}

TEST(DocumentTest, OnClearedHandlerMayClearAgain) {
  Document document;
  int calls = 0;
  document.OnCleared = [&] {
    // Clear calls the handler, and the handler calls Clear again. The counter lets that happen
    // once; without it the two would call each other without end. Clear must therefore cope with
    // being entered again from its own callback.
    if (++calls == 1) document.Clear();
  };
  document.AddPomble(MakePomble(0, -1), true, true);
  document.Clear();
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(document.pombleLookup.empty());
}

class DocumentSaverTest : public ::testing::Test {
 protected:
  // Each test works in its own folder under the system's temporary directory. The name can repeat
  // between runs, so anything left from an earlier run is removed before the folder is made.
  void SetUp() override {
    root = std::filesystem::temp_directory_path() /
           ("quorbit_docsaver_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    // The data path is shared by the whole process. It has to be read before it is replaced, so
    // that TearDown can hand the old value back to later tests.
    previous = engine::Application::dataPath();
    engine::Application::SetDataPath(root.string());
  }
  void TearDown() override {
    engine::Application::SetDataPath(previous);
    std::filesystem::remove_all(root);
  }
  std::filesystem::path root;
  std::string previous;
};

TEST_F(DocumentSaverTest, SavesOnlySafeNamesIntoExistingFolder) {
  engine::ScopedLogCapture log;
  Document document;
  document.AddPomble(MakePomble(0, -100), true, true);
  EXPECT_FALSE(DocumentSaver::SaveTestLevel(document, "level1"));  // folder missing: not created
  EXPECT_FALSE(std::filesystem::exists(root / "Data"));
  std::filesystem::create_directories(root / "Data/LevelData/TestLevels");
  ASSERT_TRUE(DocumentSaver::SaveTestLevel(document, "level1"));
  EXPECT_TRUE(log.sink().Contains("Saving to this location... "));
  std::ifstream in(root / "Data/LevelData/TestLevels/level1.json");
  std::stringstream text;
  text << in.rdbuf();
  // A test level is saved with no bounds, no victory conditions and no record, so the file must
  // match this export byte for byte.
  EXPECT_EQ(text.str(), document.BuildGameLevelJson(-1, -1, -1, std::nullopt, nullptr, 1.0f));

  // These cover an empty name, the two dot names, path separators, a space and a length of 101.
  // The longest accepted name has 100 characters, checked below.
  const std::vector<std::string> badNames{"", ".", "..", "../escape", "a/b", "sp ace", std::string(101, 'a')};
  for (const auto& bad : badNames) {
    EXPECT_FALSE(DocumentSaver::SaveTestLevel(document, bad)) << bad;
  }
  // From the TestLevels folder, "../escape" would land one level up, at exactly this path.
  EXPECT_FALSE(std::filesystem::exists(root / "Data/LevelData/escape.json"));
  EXPECT_TRUE(DocumentSaver::IsSafeTestLevelName(std::string(100, 'a')));
  EXPECT_TRUE(DocumentSaver::IsSafeTestLevelName("a.b-c_1"));
}

}  // namespace
}  // namespace QuorbitTest
