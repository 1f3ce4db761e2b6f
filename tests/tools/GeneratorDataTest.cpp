// Generator options, modifier draws, level scripts and the authored data files.
#include <gtest/gtest.h>

#include "AuthoringTestSupport.h"
#include "engine/core/Random.h"
#include "src/tools/authoring/AuthoringCheck.h"
#include "src/tools/authoring/GeneratorDataJson.h"

namespace QuorbitTest {
namespace {

using namespace Quorbit;

LevelGenOptions Options(const std::string& json) { return DataEncoder::Decode<LevelGenOptions>(json).value(); }

// Without a powerup list, or with an empty one, Init falls back to 7 powerups. A list with entries
// is taken as it is: two zero weights leave a group of 0, not the fallback. In the last case type
// 1 has no weight and gets a positive default, while -1 is dropped, which leaves 1.
TEST(LevelGenOptionsTest, PowerupAndObstacleGroups) {
  struct Case {
    const char* json;
    int powerups;
  } cases[] = {{"{}", 7}, {R"({"powerups": []})", 7}, {R"({"powerups": [{"type": 1, "weight": 0}, {"type": 3, "weight": 0}]})", 0},
               {R"({"powerups": [{"type": 1}, {"type": 3, "weight": -1}]})", 1}};
  for (const auto& c : cases) {
    engine::ScopedLogCapture log;
    auto o = Options(c.json);
    EXPECT_FALSE(o.weightedPowerups);  // groups only after Init
    o.Init();
    EXPECT_EQ(o.weightedPowerups->Count(), c.powerups) << c.json;
    EXPECT_EQ(o.weightedObstacles->Count(), 4);  // every obstacle type but Default and Explosive
    // None of the four inputs defines threats or is full custom, so Init reports it each time.
    EXPECT_TRUE(log.sink().Contains("There were no threats defined!"));
  }
}

TEST(LevelGenOptionsTest, ThreatWeights) {
  engine::ScopedLogCapture log;
  auto o = Options(R"({"threats": [{"weight": 0, "threatLevel": {"rederer": [{"pombleType": 15}]}},
                                   {"weight": -2}, {"weight": 3, "threatLevel": {"rederer": [{"pombleType": 14, "weight": 0}, {"pombleType": 13}]}}]})");
  o.Init();
  // Of the weights 0, -2 and 3 only the last enters the group. Dropping entries at both levels
  // still logs a single error in total.
  EXPECT_EQ(o.weightedThreats->Count(), 1);
  EXPECT_EQ(log.sink().Count(engine::LogType::Error), 1u);
  EXPECT_TRUE(log.sink().Contains("There was a weight with zero weight (probably a mistake?)"));
  // Init also builds the groups inside each threat. Here the entry with weight 0 is left out and
  // the one without a weight is kept.
  EXPECT_EQ(o.threats[2].threatLevel.weightedRederer->Count(), 1);
  // A fresh capture starts with no entries, so the messages from the first options cannot count
  // here. Full custom options may lack threats without any message.
  engine::ScopedLogCapture quiet;
  auto custom = Options(R"({"isFullCustom": true})");
  custom.Init();
  EXPECT_EQ(quiet.entries().size(), 0u);
}

TEST(LevelGenOptionsTest, AltTagsAndSlowClone) {
  auto o = Options(R"({"altTags": [{"disableTag": "obstacle", "replaceWithTag": "geometrical"},
                                   {"disableTag": "obstacle", "replaceWithTag": "pictorial"}],
                       "sizeOverride": 2, "shotsMod": 0.5, "difficulty": "hard"})");
  // Two entries disable "obstacle"; the first in the list wins. A tag with no entry comes back
  // unchanged, and the lookup works before Init.
  EXPECT_EQ(o.GetAltTag("obstacle"), "geometrical");
  EXPECT_EQ(o.GetAltTag("finisher"), "finisher");
  o.Init();
  // The copy carries the authored values but not the groups that Init built, so it needs its own
  // Init before anything is drawn from it. Equal encodings show that the groups are not part of
  // the JSON.
  const LevelGenOptions copy = o.CloneSlow();
  EXPECT_FALSE(copy.weightedThreats);
  EXPECT_EQ(copy.sizeOverride, LevelScripts::LevelSize::Large);
  EXPECT_FLOAT_EQ(copy.shotsMod, 0.5f);
  EXPECT_EQ(DataEncoder::Encode(copy), DataEncoder::Encode(o));
  EXPECT_FALSE(Options("{}").sizeOverride);
}

TEST(ModifierWeightsTest, Draws) {
  SeededRandom rnd(7);
  // Camo barely above or below the cut-off: drawn or never.
  for (auto [camo, possible] : {std::pair{0.000005f, false}, {0.00002f, true}}) {
    // The first four arguments weigh the modifiers and the later ones weigh how many are drawn: a
    // 1 in sixth place asks for one modifier, in eighth place for three. Camo is the sole
    // candidate here, so 50 draws show clearly whether its weight passed the cut-off.
    ModifierWeights w(camo, 0, 0, 0, 0, 1, 0, 0, 0);
    bool seen = false;
    for (int i = 0; i < 50; ++i) seen = seen || w.GetRandomModifierConfig(rnd, {}).camo;
    EXPECT_EQ(seen, possible) << camo;
  }
  ModifierWeights camoOnly(1, 0, 0, 0, 0, 1, 0, 0, 0);
  // The tag "NoCamo" takes away the one candidate, so the draw ends without a modifier although
  // one was asked for.
  EXPECT_FALSE(camoOnly.GetRandomModifierConfig(rnd, {"NoCamo"}).camo);

  engine::ScopedLogCapture log;
  ModifierWeights two(1, 0, 1, 0, 0, 0, 0, 1, 0);  // three asked for, two weighted
  // The count is cut from 3 to the 2 that have a weight. Both are then drawn each time, so the
  // result does not depend on the random state.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(two.GetRandomModifierConfig(rnd, {}), ModifierConfig(true, false, true, false));
  EXPECT_TRUE(log.sink().Contains("selected number of mods (3) exceeds total available modifiers (2)"));

  ModifierWeights noCounts(1, 1, 1, 1, 0, 0, 0, 0, 0);
  // With no weight on any count the group is empty, and a draw returns the plain config instead of
  // failing.
  EXPECT_EQ(noCounts.numberOfModifiersGroup->Count(), 0);
  EXPECT_EQ(noCounts.GetRandomModifierConfig(rnd, {}), ModifierConfig());
  ModifierWeights defaults;
  defaults.Init();
  EXPECT_EQ(defaults.numberOfModifiersGroup->Count(), 1);  // probabilityOfZero defaults to 1
}

TEST(LevelScriptsTest, DrawsBySizeAndTags) {
  auto scripts = DataEncoder::Decode<LevelScripts>(R"({})").value();
  LevelScripts::LevelScript plain, tagged;
  plain.UID = "plain";
  tagged.UID = "tagged";
  tagged.tags = {"movers"};
  scripts.Add(plain);
  scripts.Add(tagged);
  EXPECT_EQ(scripts.All.size(), 2u);
  // Neither script sets a size, so both land in the small list, which is the default.
  EXPECT_EQ(scripts.smallScripts.size(), 2u);
  // GetRandom takes no generator of its own here and draws from the global one, which is seeded to
  // make the loop repeatable.
  engine::Random::InitState(5);
  const std::vector<std::string> movers{"movers"}, none{"nothing"};
  for (int i = 0; i < 20; ++i) EXPECT_EQ(scripts.GetRandom(LevelScripts::LevelSize::Small, &movers)->UID, "tagged");
  EXPECT_EQ(scripts.GetRandom(LevelScripts::LevelSize::Small, &none), nullptr);
  // A null tag list means no filter. The result is still null because no large script was added.
  EXPECT_EQ(scripts.GetRandom(LevelScripts::LevelSize::Large, nullptr), nullptr);
  // The list used for filtering is left empty after a draw, so one call's matches cannot leak into
  // the next.
  EXPECT_TRUE(scripts.FilteredTMP.empty());
  EXPECT_EQ(scripts.GetByUID("plain")->UID, "plain");
  EXPECT_EQ(scripts.GetByUID("nope"), nullptr);

  auto layerFile = DataEncoder::Decode<LevelScripts>(R"({"All": [{"UID": "x", "layers": [{}]}, {"UID": "y"}]})").value();
  EXPECT_EQ(layerFile.All[0].layers[0].repeats, 1);
  EXPECT_TRUE(layerFile.All[1].layers.empty());
  auto& layer = layerFile.All[0].layers[0];
  layer.tags = {{"a", 1}};
  SeededRandom rnd(3);
  EXPECT_EQ(layer.GetRandomTag(rnd), "a");
  layer.tags = {{"b", 1}};  // the group is built once and kept
  EXPECT_EQ(layer.GetRandomTag(rnd), "a");
  EXPECT_EQ(layer.WithRepeats(4).repeats, 4);
}

class AuthoredDataTest : public AuthoringProject {};

TEST_F(AuthoredDataTest, BadFilesNameTheFileAndWhere) {
  engine::ScopedLogCapture log;
  // A missing file is logged and gives an empty result, whereas a file that is present but
  // malformed throws, as checked further down.
  EXPECT_FALSE(ProcGenProgressionData::Load(ProcGenProgressionData::ProgressionPath, nullptr));
  EXPECT_TRUE(log.sink().Contains("ProcGenProgressionData.Load(), could not load asset"));
  EXPECT_FALSE(LevelScripts::Load());
  EXPECT_TRUE(log.sink().Contains("LevelScripts.Load(), could not load asset"));
  std::string phases = R"({"phases": [)";
  // Twelve valid phases come first, so the fault sits at index 12 and the reported path has to
  // carry the real index rather than 0.
  for (int i = 0; i < 12; ++i) phases += R"({"options": {}},)";
  phases += R"({"options": {"threats": [{"weight": "heavy"}]}}]})";
  WriteText(root / "authoring/Procgen/Data/progression_data.json", phases);
  try {
    ProcGenProgressionData::Load(ProcGenProgressionData::ProgressionPath, nullptr);
    FAIL();
  } catch (const std::exception& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("progression_data.json"), std::string::npos) << what;
    EXPECT_NE(what.find("phases[12].options.threats[0].weight"), std::string::npos) << what;
  }
  WriteText(root / "authoring/Procgen/Data/progression_data.json", R"({"phases": [{"name": "x"}]})");
  // The phase has a name but no options. The earlier phases with an empty options object were
  // accepted, so the key itself is required.
  EXPECT_THROW(ProcGenProgressionData::Load(ProcGenProgressionData::ProgressionPath, nullptr), std::exception);
}

TEST(ShippedAuthoringTest, FilesDecodeEncodeAndDecodeToTheSameRecords) {
  DarivirOvizaResources::SetRoots(std::string(QUORBIT_SOURCE_DIR) + "/authoring", std::string(QUORBIT_SOURCE_DIR) + "/data");
  engine::ScopedLogCapture log;
  auto data = ProcGenProgressionData::Load(ProcGenProgressionData::ProgressionPath, nullptr);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->phases.size(), 100u);
  EXPECT_TRUE(data->phases[0].options.weightedThreats);
  const std::string once = DataEncoder::Encode(*data);
  auto again = DataEncoder::Decode<ProcGenProgressionData>(once).value();
  // The groups are built by loading, not by decoding. That the second encoding still equals the
  // first shows that they stay out of the file.
  EXPECT_FALSE(again.phases[0].options.weightedThreats);
  EXPECT_EQ(DataEncoder::Encode(again), once);
  auto scripts = LevelScripts::Load();
  ASSERT_TRUE(scripts);
  EXPECT_EQ(DataEncoder::Encode(DataEncoder::Decode<LevelScripts>(DataEncoder::Encode(*scripts)).value()),
            DataEncoder::Encode(*scripts));
  ProgressionPhase pad;
  pad.name = "pad";
  // A padding phase goes in front of the phases from the file, which moves each of them up by one
  // index.
  EXPECT_EQ(ProcGenProgressionData::Load(ProcGenProgressionData::TestLevelsPath, &pad)->phases[0].name, "pad");
  EXPECT_EQ(ProcGenProgressionData::LoadLockedLevels()->size(), 30u);
  DarivirOvizaResources::ClearRoots();
}

TEST(ShippedAuthoringTest, TheAuthoredSetPassesTheCheck) {
  DarivirOvizaResources::SetRoots(std::string(QUORBIT_SOURCE_DIR) + "/authoring", std::string(QUORBIT_SOURCE_DIR) + "/data");
  engine::ScopedLogCapture log;
  const auto faults = AuthoringCheck::Run();
  // Each fault becomes its own failure, so one run lists them all instead of stopping at the
  // first.
  for (const auto& f : faults) ADD_FAILURE() << f;
  DarivirOvizaResources::ClearRoots();
}

}  // namespace
}  // namespace QuorbitTest
