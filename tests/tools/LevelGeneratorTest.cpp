// The level generator's filling operations and one-level generation over tiny fixture templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/log/Log.h"
#include "src/level/ObstacleData.h"
#include "src/tools/authoring/TemplateColors.h"
#include "src/tools/generator/Document.h"
#include "src/tools/generator/LevelGenerator.h"

namespace QuorbitTest {
namespace {

using namespace Quorbit;

// Rows of characters: '.' empty, 'g' band 0, 'h' band 1, 'R' force-regen band 0, 'B' blocker,
// 'O' any obstacle, 'K' key, 'P' any powerup.
LayoutTemplatePtr MakeTemplate(const std::vector<std::string>& rows, std::string file = "sheet_geometrical",
                               int index = 0, std::vector<std::string> tags = {"geometrical"}) {
  // Height comes from the row count and width from the first row alone, so the rows must be
  // non-empty and no row shorter than the first. A shorter row would be read past its end in the
  // loop below.
  auto t = std::make_shared<LayoutTemplate>();
  t->height = static_cast<int>(rows.size());
  t->width = static_cast<int>(rows[0].size());
  t->sourceFilename = std::move(file);
  t->indexWithinSourceFile = index;
  t->tags = std::move(tags);
  // Collects distinct band ids, so bandCount counts the bands present and is not the highest id
  // plus one. A template of 'h' cells alone has bandCount 1 although its band id is 1.
  std::set<int> bands;
  for (int y = 0; y < t->height; ++y) {
    for (int x = 0; x < t->width; ++x) {
      TemplateCell cell;
      cell.x = x;
      cell.y = y;
      switch (rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]) {
        case 'g': cell.validForPomble = true; cell.bandId = 0; break;
        case 'h': cell.validForPomble = true; cell.bandId = 1; break;
        case 'R': cell.validForPomble = true; cell.bandId = 0; cell.forceRegen = true; break;
        // Blockers, obstacles, keys and powerups don't set validForPomble here, so they add
        // neither to bandCount nor to totalRedererInTemplate.
        case 'B': cell.isGenericBlockingElement = true; break;
        case 'O': cell.isObstacle = true; cell.color = TemplateColors::ObstacleAnyColor; break;
        // One key cell marks the whole template as lock-and-key, which is what the obstacle test's
        // "OKO" relies on.
        case 'K': cell.isKey = true; cell.color = TemplateColors::KeyColor; t->containsLockAndKey = true; break;
        case 'P': cell.forcePombleType = PombleType::Powerup; cell.color = TemplateColors::PowerupAnyColor; break;
        default: break;
      }
      if (cell.validForPomble) {
        bands.insert(cell.bandId);
        ++t->totalRedererInTemplate;
      }
      // Empty cells are stored too, row by row from the top, so cell (x, y) sits at index y *
      // width + x and the vector holds width * height entries.
      t->cells.push_back(cell);
    }
  }
  t->bandCount = static_cast<int>(bands.size());
  return t;
}

// By default Red is the only threat type, which lets a test predict the colour of ordinary cells.
// Weights are relative shares, so two types with weight 1 each are equally represented in the
// list.
LevelGenOptions MakeOptions(std::vector<std::pair<PombleType, float>> types = {{PombleType::Red, 1}}) {
  LevelGenOptions options;
  options.phaseName = "fixture";
  options.difficulty = "easy";
  ThreatLevel level;
  for (auto [type, weight] : types) level.rederer.push_back({type, weight});
  options.threats.push_back(Threat(1, level));
  options.powerups.push_back({1, PowerUpType::LightningStorm});
  // Runs after the threat and powerup lists are filled. Tests that change the obstacle list
  // afterwards call Init() again before using the options.
  options.Init();
  return options;
}

// Members are constructed in declaration order, so the document and database must stay above the
// generator that is built from them. Tests read results straight from the document, and the
// database starts empty.
struct Fixture {
  Document document;
  TemplateDatabase database;
  LevelGenerator generator{document, GridConfig{}, database};
  Fixture() {
    // Hands out a new default ObstacleData for any type, so obstacle tests need no data files.
    generator.obstacleDataProvider = [](ObstacleType) { return std::make_shared<ObstacleData>(); };
  }
};

// Of the six cells two are 'R'. Those must regrow in a colour other than the band's Red, while the
// four 'g' cells stay plain Red. The seed fixes the draw, but the assertions accept either Blue or
// Green.
TEST(LevelGeneratorTest, RedBandWithForceRegenCell) {
  Fixture f;
  auto t = MakeTemplate({"gRg", "ggR"});
  auto options = MakeOptions();
  f.generator.rnd.SetSeed(5);
  f.generator.FillBand(*t, PombleType::Red, ModifierConfig(false, true, false, false), {0, 0}, 0, true);
  ASSERT_EQ(f.document.pombleLookup.size(), 6u);
  std::set<PombleType> regrowColours;
  for (const auto& [id, p] : f.document.pombleLookup) {
    if (p->data.regrow) {
      regrowColours.insert(p->data.type);
    } else {
      EXPECT_EQ(p->data.type, PombleType::Red);
    }
  }
  ASSERT_EQ(regrowColours.size(), 1u);  // one colour per band call
  EXPECT_TRUE(regrowColours.count(PombleType::Blue) || regrowColours.count(PombleType::Green));
}

TEST(LevelGeneratorTest, PlacementAndProjection) {
  Fixture f;
  auto t = MakeTemplate({"gg", "gg"});
  // With two columns and two rows, each step is 600 and a cell's centre lies half a step in. Rows
  // go downwards, so y is negative.
  f.generator.FillBand(*t, PombleType::Blue, {}, {0, 0}, 0, true);
  // Stretched step 600: first cell at (300, -300).
  EXPECT_FLOAT_EQ(f.document.pombleLookup.at(1)->data.position.x, 300);
  EXPECT_FLOAT_EQ(f.document.pombleLookup.at(1)->data.position.y, -300);
  // Clearing also restarts the ids: the checks further down find the first newly placed pomble
  // under id 1 again.
  f.document.Clear();

  auto options = MakeOptions();
  auto empty = MakeTemplate({".."});
  // A template with nothing to place returns 0 and needs no special handling by the caller.
  EXPECT_EQ(f.generator.ProjectTemplateToBounds(options, *empty, {0, 0, 100, 100}, true), 0);
  // Non-square step (50 wide, 20 high): the horizontal half-cell is half the height.
  f.generator.ProjectTemplateToBounds(options, *t, {0, -40, 100, 40}, true);
  // Two columns over 100 give a step of 50, and two rows over 40 give 20. The first centre is
  // therefore at x = 20 / 2 = 10 and y = -10.
  ASSERT_EQ(f.document.pombleLookup.size(), 4u);
  EXPECT_FLOAT_EQ(f.document.pombleLookup.at(1)->data.position.x, 10);
  EXPECT_FLOAT_EQ(f.document.pombleLookup.at(1)->data.position.y, -10);
  // Between columns the full width step still applies: 10 + 50 = 60. Only the starting offset is
  // taken from the height.
  EXPECT_FLOAT_EQ(f.document.pombleLookup.at(2)->data.position.x, 60);
}

TEST(LevelGeneratorTest, BlockerKindsAndTypes) {
  Fixture f;
  auto options = MakeOptions({{PombleType::Red, 1}, {PombleType::Powerup, 1}});
  EXPECT_EQ(f.generator.GetPombleType(GenericBlocker::Lead, options), PombleType::Lead);
  EXPECT_EQ(f.generator.GetPombleType(GenericBlocker::Ceramic, options), PombleType::Ceramic);
  // The options offer just Red and Powerup, yet a Regen blocker must come out Blue. Twenty draws
  // are made so that one lucky result can't pass the test.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(f.generator.GetPombleType(GenericBlocker::Regen, options), PombleType::Blue);

  auto t = MakeTemplate({"BB"});
  for (int seed = 1; seed < 40; ++seed) {
    // Without this, pombles left from an earlier seed would send a later obstacle result into the
    // wrong branch.
    f.document.Clear();
    f.generator.rnd.SetSeed(seed);
    f.generator.FillGenericBlockingElements(*t, {0, 0}, options, true);
    // One fill of "BB" yields either pombles, which must all regrow, or no pombles and one
    // obstacle per 'B' cell, which makes two.
    if (!f.document.pombleLookup.empty()) {
      for (const auto& [id, p] : f.document.pombleLookup) EXPECT_TRUE(p->data.regrow);
    } else {
      EXPECT_EQ(f.document.obstacleLookup.size(), 2u);
    }
  }
}

TEST(LevelGeneratorTest, ObstaclesLockAndKey) {
  Fixture f;
  auto options = MakeOptions();
  auto t = MakeTemplate({"OKO"});
  options.obstacles = {ObstacleSpawnWeight(ObstacleType::Default, 1)};
  options.Init();
  f.generator.FillObstacles(*t, {0, 0}, options, true);
  EXPECT_TRUE(f.document.obstacleLookup.empty());  // Default drawn: nothing, keys included

  options.obstacles = {ObstacleSpawnWeight(ObstacleType::Brick, 1)};
  options.Init();
  f.generator.FillObstacles(*t, {0, 0}, options, true);
  // Two 'O' cells and one 'K' cell. The earlier fill left the document empty, so all three come
  // from this call.
  ASSERT_EQ(f.document.obstacleLookup.size(), 3u);
  std::set<int> locks;
  int keys = 0;
  for (const auto& [id, o] : f.document.obstacleLookup) {
    locks.insert(o->data.lockIndex);
    EXPECT_EQ(o->data.type, ObstacleType::Brick);
    // A keyIndex of 0 means the obstacle carries no key. The one that does must match its own lock
    // group.
    if (o->data.keyIndex != 0) {
      ++keys;
      EXPECT_EQ(o->data.keyIndex, o->data.lockIndex);
    }
  }
  // All three obstacles share a single non-zero lock index, and exactly one of them holds the key.
  EXPECT_EQ(locks.size(), 1u);
  EXPECT_NE(*locks.begin(), 0);
  EXPECT_EQ(keys, 1);
}

TEST(LevelGeneratorTest, Queries) {
  LevelScripts::LevelScript script;
  script.layers.resize(3);
  script.layers[0].tags = {{"geometrical", 1}};
  script.layers[1].tags = {{"pictorial", 1}};
  script.layers[2].tags = {{"finisher", 1}};
  // With the flag set, the trailing "finisher" layer at index 2 is passed over, leaving index 1.
  // When a finisher is the sole layer the answer is -1, so callers must handle "none".
  EXPECT_EQ(LevelGenerator::GetLastLayerIndex(script, true), 1);
  LevelScripts::LevelScript only;
  only.layers.resize(1);
  only.layers[0].tags = {{"finisher", 1}};
  EXPECT_EQ(LevelGenerator::GetLastLayerIndex(only, true), -1);

  LevelGenOptions options;
  EXPECT_FALSE(LevelGenerator::HasSpecificObjective(options));
  // Popping everything names no particular pomble, so the query has to look past this first
  // condition and take Green from the second.
  options.victoryConditions.Add(VictoryCondition::PopAllRederer, PombleType::None, 0, 0);
  options.victoryConditions.Add(VictoryCondition::PopXRederer, PombleType::Green, 5, 0);
  EXPECT_TRUE(LevelGenerator::HasSpecificObjective(options));
  EXPECT_EQ(LevelGenerator::GetObjectivePomble(options), PombleType::Green);
}

TEST(LevelGeneratorTest, NoThreatsFailsUnlessFullCustom) {
  Fixture f;
  // Built by hand because MakeOptions would add a threat, and the point here is to have none.
  LevelGenOptions options;
  options.Init();
  engine::ScopedLogCapture log;
  EXPECT_THROW(f.generator.SelectRandomPombleType(options), GenerationError);
  // The same empty threat list now falls back to Red instead of throwing.
  options.isFullCustom = true;
  EXPECT_EQ(f.generator.SelectRandomPombleType(options), PombleType::Red);
}

// Adds a small template pool and a one-layer script. The argument sets how many times that layer
// repeats, and tests replace its tags when they want another kind of template.
struct LevelFixture : Fixture {
  LevelScripts::LevelScript script;
  explicit LevelFixture(int repeats) {
    auto add = [&](const LayoutTemplatePtr& t, const std::string& difficulty, const std::string& tag) {
      // The same shared pointer goes into both lookups, so changing a template through one is
      // visible through the other.
      database.TemplatesByTagLookup[difficulty][tag].push_back(t);
      database.TemplatesLookup[t->width].push_back(t);
    };
    // Three two-row templates, 10, 11 and 12 columns wide. They share a file name and differ by
    // index, which keeps their recorded names distinct.
    for (int i = 0; i < 3; ++i) {
      add(MakeTemplate(std::vector<std::string>(2, std::string(10 + i, 'g')), "sheet_geometrical", i), "medium",
          "geometrical");
    }
    add(MakeTemplate({std::string(10, 'P')}, "sheet_powerup", 0, {"powerup"}), "medium", "powerup");
    add(MakeTemplate({std::string(12, 'O')}, "sheet_obstacle", 0, {"obstacle"}), "medium", "obstacle");
    // Filed under "small" in the lookup, although the template itself keeps MakeTemplate's default
    // "geometrical" tag.
    add(MakeTemplate({"ggg"}, "small", 0), "medium", "small");
    // Must follow the add() calls, since it works from the lookups they fill.
    generator.LoadFilteredTemplates();
    script.layers.resize(1);
    script.layers[0].repeats = repeats;
    script.layers[0].tags = {{"geometrical", 1}};
  }
};

TEST(LevelGeneratorTest, SingleLevelRecordAndPowerupLayer) {
  LevelFixture f(3);
  auto options = MakeOptions({{PombleType::Blue, 1}});
  const auto hp = f.generator.GenerateSingleLevel(100, options, f.script, true, true, 77, false);
  EXPECT_EQ(hp, f.document.CalculateTotalHp());
  EXPECT_EQ(f.generator.levelMetaData.seedUsed, 77);
  EXPECT_EQ(*f.generator.levelMetaData.phaseName, "fixture");
  // Third template from "powerup", then the layer runs again in full for each powerup template
  // taken (the second is a chance draw, at most two).
  const auto& used = f.generator.levelMetaData.templatesUsed;
  const auto powerups = std::count(used.begin(), used.end(), "template file: sheet_powerup index: 0");
  ASSERT_GE(used.size(), 3u);
  EXPECT_EQ(used[2], "template file: sheet_powerup index: 0");
  EXPECT_TRUE(powerups == 1 || powerups == 2);
  // One powerup template gives 3 * 2 = 6 entries, two give 3 * 3 = 9.
  EXPECT_EQ(used.size(), static_cast<std::size_t>(3 * (1 + powerups)));

  // Same seed, same level.
  LevelFixture g(3);
  // A new fixture and new options, so the two runs have only their inputs and the seed in common.
  // The comparison then covers the whole level JSON, metadata included.
  auto again = MakeOptions({{PombleType::Blue, 1}});
  g.generator.GenerateSingleLevel(100, again, g.script, true, true, 77, false);
  EXPECT_EQ(g.document.BuildGameLevelJson(-1, -1, -1, g.generator.levelMetaData, nullptr, 1),
            f.document.BuildGameLevelJson(-1, -1, -1, f.generator.levelMetaData, nullptr, 1));
}

TEST(LevelGeneratorTest, TemplatesTouchAndObstacleNeverTwice) {
  LevelFixture f(4);
  f.generator.gridConfig.horizontalSubdivisions = 46;
  // The script asks for obstacles four times, so the generator has to put something else in
  // between to keep two from being neighbours.
  f.script.layers[0].tags = {{"obstacle", 1}};
  auto options = MakeOptions({{PombleType::Blue, 1}});
  options.obstacles.push_back(ObstacleSpawnWeight(ObstacleType::Brick, 1));
  options.Init();
  f.generator.GenerateSingleLevel(5, options, f.script, false, true, 3, false);
  const auto& used = f.generator.levelMetaData.templatesUsed;
  ASSERT_EQ(used.size(), 4u);
  for (std::size_t i = 1; i < used.size(); ++i) {
    EXPECT_FALSE(used[i].find("obstacle") != std::string::npos && used[i - 1].find("obstacle") != std::string::npos);
  }
  // Each template's top row sits half a cell below the previous template's bottom.
  float lowest = 0;
  // Levels grow towards negative y, so the minimum is the deepest point. Both lookups are searched
  // because either kind of template may come last.
  for (const auto& [id, p] : f.document.pombleLookup) lowest = std::min(lowest, p->data.position.y);
  for (const auto& [id, o] : f.document.obstacleLookup) lowest = std::min(lowest, o->data.position.y);
  // Two obstacle templates (1 row of 12) and two geometrical ones (2 rows): 2*100 + 2*2*W; each
  // advance is stretched step x height, whatever the grid.
  EXPECT_LT(lowest, -200.0f);
}

TEST(LevelGeneratorTest, BadInputRefused) {
  LevelFixture f(1);
  auto options = MakeOptions();
  engine::ScopedLogCapture log;
  f.generator.gridConfig.horizontalSubdivisions = 0;
  // Acts as a marker: if it survives the throw, the grid check ran before the document was
  // cleared.
  f.document.AddPomble(PombleData{}, true, true);
  EXPECT_THROW(f.generator.GenerateSingleLevel(1, options, f.script, false, true, 1, false), GenerationError);
  EXPECT_EQ(f.document.pombleLookup.size(), 1u);  // refused before clearing
  // A valid grid again, so the next throw can only stem from the template search.
  f.generator.gridConfig.horizontalSubdivisions = 23;
  f.script.layers[0].tags = {{"nothing-here", 1}};
  f.database.TemplatesByTagLookup.clear();
  // Filters again after the tag lookup was emptied; otherwise templates filtered in the
  // constructor could still be picked. The lookup by width stays filled, and generation must fail
  // all the same.
  f.generator.LoadFilteredTemplates();
  EXPECT_THROW(f.generator.GenerateSingleLevel(1, options, f.script, false, true, 1, false), GenerationError);
}

TEST(LevelGeneratorTest, ReuseRuleBoundedRedraw) {
  LevelFixture f(2);
  auto& list = f.database.TemplatesByTagLookup["medium"]["geometrical"];
  // Renames all three through the shared pointers. Their indexes still differ, so the recorded
  // names can be compared.
  for (auto& t : list) t->sourceFilename = "sheet_movable";
  auto options = MakeOptions();
  f.generator.GenerateSingleLevel(20, options, f.script, false, true, 9, false);
  const auto& used = f.generator.levelMetaData.templatesUsed;
  ASSERT_EQ(used.size(), 2u);
  EXPECT_NE(used[0], used[1]);
  // Every template recent: the redraw ends (bounded) and a level is still made.
  f.script.layers[0].repeats = 6;
  EXPECT_NO_THROW(f.generator.GenerateSingleLevel(21, options, f.script, false, true, 9, false));
  // Six rather than eight: the record starts anew with each generated level.
  EXPECT_EQ(f.generator.levelMetaData.templatesUsed.size(), 6u);
}

}  // namespace
}  // namespace QuorbitTest
