// The faults `templates check` reports, one small record per fault.
#include <gtest/gtest.h>

#include <functional>

#include "engine/log/Log.h"
#include "src/tools/authoring/AuthoringCheck.h"

namespace QuorbitTest {
namespace {

using namespace Quorbit;

// Builds a phase that passes every check, so that a test can spoil one field and expect one fault.
// The victory condition goes in through Add, which keeps its parallel lists equal in length.
ProgressionPhase GoodPhase(const std::string& difficulty) {
  ProgressionPhase p;
  p.options.difficulty = difficulty;
  p.options.difficultyOverride = "medium";
  Threat t;
  t.weight = 1;
  t.threatLevel.rederer.push_back({PombleType::Red, 1});
  p.options.threats.push_back(t);
  p.options.victoryConditions.Add(VictoryCondition::PopAllRederer, PombleType::None, 0, 100);
  return p;
}

ProcGenProgressionData GoodData() {
  ProcGenProgressionData d;
  const char* classes[] = {"easy", "medium", "hard", "extreme"};
  // The classes repeat every four phases, which gives 25 of each. Phase 3, the one that most cases
  // below change, is therefore an extreme one.
  for (int i = 0; i < 100; ++i) d.phases.push_back(GoodPhase(classes[i % 4]));
  return d;
}

LevelScripts GoodScripts() {
  LevelScripts s;
  LevelScripts::LevelScript script;
  script.UID = "one";
  script.tags = {"movers", "standard"};
  LevelScripts::LevelScriptLayer layer;
  layer.tags = {{"geometrical", 1}};
  script.layers.push_back(layer);
  // Add enters the script both in All and in the list for its size. The script test below pushes
  // into the lists directly to break exactly that pairing.
  s.Add(script);
  return s;
}

// The scripts are the same sound ones on every call, so a reported fault comes from the phases
// passed in or from what they refer to.
std::vector<std::string> PhaseFaults(const ProcGenProgressionData& d) {
  std::vector<std::string> faults;
  auto scripts = GoodScripts();
  AuthoringCheck::CheckPhases("p.json", d, &scripts, true, faults);
  return faults;
}

TEST(AuthoringCheckTest, SoundRecordsHaveNoFault) {
  EXPECT_TRUE(PhaseFaults(GoodData()).empty());
  std::vector<std::string> faults;
  AuthoringCheck::CheckScripts(GoodScripts(), faults);
  EXPECT_TRUE(faults.empty());
}

TEST(AuthoringCheckTest, EachPhaseFaultIsReported) {
  struct Case {
    const char* expected;
    std::function<void(ProcGenProgressionData&)> spoil;
  } cases[] = {
      {"99 phases", [](auto& d) { d.phases.pop_back(); }},
      {"the extreme pool holds 9",
       [](auto& d) {
         int kept = 0;
         // Phases from index 9 on hold 23 extreme ones, at 11, 15 and so on up to 99. Nine are
         // kept and the other 14 become hard. The extreme phases 3 and 7 are left alone, and the
         // expected count of 9 shows that the pool does not include them. `kept` advances for
         // extreme phases only, because && stops at the first false operand.
         for (std::size_t i = 9; i < d.phases.size(); ++i)
           if (d.phases[i].options.difficulty == "extreme" && kept++ >= 9) d.phases[i].options.difficulty = "hard";
       }},
      {"no threats and not full custom", [](auto& d) { d.phases[3].options.threats.clear(); }},
      {"threat 0 has weight 0", [](auto& d) { d.phases[3].options.threats[0].weight = 0; }},
      {"lists differ in length", [](auto& d) { d.phases[3].options.victoryConditions.victoryCounts.clear(); }},
      {"percentage 0 is outside 1-100", [](auto& d) { d.phases[3].options.victoryConditions.victoryCountPercentages[0] = 0; }},
      {"percentage 101 is outside 1-100", [](auto& d) { d.phases[3].options.victoryConditions.victoryCountPercentages[0] = 101; }},
      {"(DegradeXSpecificLayers) names no type",
       [](auto& d) { d.phases[3].options.victoryConditions.conditions[0] = VictoryCondition::DegradeXSpecificLayers; }},
      {"difficultyOverride \"extreme\"", [](auto& d) { d.phases[3].options.difficultyOverride = "extreme"; }},
      {"difficulty \"Hard\"", [](auto& d) { d.phases[3].options.difficulty = "Hard"; }},
      {"forceLevelScript \"two\" names no script", [](auto& d) { d.phases[3].options.forceLevelScript = "two"; }},
      {"levelscriptTags \"walls\" is carried by no script",
       [](auto& d) {
         // No script carries "walls". The script forced below has to be an existing one, since an
         // unknown UID would be a second fault.
         d.phases[3].levelscriptTags = std::vector<std::string>{"walls"};
         d.phases[3].options.forceLevelScript = "one";  // sizes are not drawn then
       }},
      {"no Medium script carries one of its levelscriptTags",
       [](auto& d) {
         // "standard" is carried by script "one", so the tag itself passes. The fault arises
         // because that script is not a Medium one.
         d.phases[3].levelscriptTags = std::vector<std::string>{"standard"};
         d.phases[3].options.sizeOverride = LevelScripts::LevelSize::Medium;
       }},
  };
  for (const auto& c : cases) {
    // Each case starts from fresh data, so the changes do not add up from one case to the next.
    auto d = GoodData();
    c.spoil(d);
    const auto faults = PhaseFaults(d);
    // Requiring exactly one fault also shows that the spoiled value sets off no other check. It
    // has to be an ASSERT because faults[0] is read next.
    ASSERT_EQ(faults.size(), 1u) << c.expected;
    EXPECT_NE(faults[0].find(c.expected), std::string::npos) << faults[0];
  }
}

TEST(AuthoringCheckTest, ScriptFaults) {
  auto s = GoodScripts();
  // The copy shares its UID with the script already in the size list, so it is reported as a
  // duplicate but not as missing from that list.
  s.All.push_back(s.All[0]);                          // duplicate UID
  LevelScripts::LevelScript lost;
  lost.UID = "lost";
  // This script carries two faults at once, so three bad entries lead to four expected messages.
  lost.layers.push_back({});                           // a layer with no weighted tag
  s.All.push_back(lost);                               // in All, not in its size list
  LevelScripts::LevelScript stray;
  stray.UID = "stray";
  s.mediumScripts.push_back(stray);                    // in a size list, not in All
  std::vector<std::string> faults;
  AuthoringCheck::CheckScripts(s, faults);
  // The order matters, as messages are compared by index: the scripts in All come first, then
  // those found only in a size list.
  const std::vector<std::string> expected = {"\"one\": duplicate UID", "\"lost\": missing from its size list",
                                             "\"lost\": layer 0 has no positive weight", "\"stray\": missing from All"};
  ASSERT_EQ(faults.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NE(faults[i].find(expected[i]), std::string::npos) << faults[i];
}

TEST(AuthoringCheckTest, CoverageAsksForEveryTagAPhaseCanDraw) {
  auto d = GoodData();
  d.phases.resize(1);
  // The phase's difficulty is "easy" but its override is "medium", and the faults name medium:
  // templates are looked for under the override.
  d.phases[0].options.altTags.push_back({"geometrical", "pictorial"});
  TemplateDatabase db;
  auto t = std::make_shared<LayoutTemplate>();
  t->width = 23;
  // Covers "geometrical" but leaves "pictorial" out. "zeroth" is reported as well, although
  // neither the phase nor the script names it, so coverage asks for more than the tags listed in
  // the data.
  for (const char* tag : {"geometrical", "powerup"}) db.AddToTag("medium", tag, t);
  std::vector<std::string> faults;
  AuthoringCheck::CheckCoverage(d, GoodScripts(), db, faults);
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_NE(faults[0].find("no medium \"zeroth\""), std::string::npos) << faults[0];
  EXPECT_NE(faults[1].find("no medium \"pictorial\""), std::string::npos) << faults[1];
}

TEST(AuthoringCheckTest, WidthRanges) {
  EXPECT_EQ(AuthoringCheck::ParseWidthRange("10-110"), std::make_pair(10, 110));
  // In turn: no second number, a start that is not a number, a range that runs backwards, a
  // negative start and empty text. These yield no value, which tests as false.
  for (const char* bad : {"10", "b-2", "5-3", "-1-4", ""}) EXPECT_FALSE(AuthoringCheck::ParseWidthRange(bad)) << bad;
}

}  // namespace
}  // namespace QuorbitTest
