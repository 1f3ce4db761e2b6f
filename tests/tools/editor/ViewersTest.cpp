// The template, master-sheet and level viewers, the animated test, the test panel, and the
// stand-alone viewer application, over the shipped authoring project and levels.
#include <gtest/gtest.h>

#include <fstream>

#include <set>
#include <sstream>

#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "src/level/DataEncoder.h"
#include "src/level/LevelData.h"
#include "src/tools/authoring/LayoutTemplateParser.h"
#include "src/tools/editor/DarivirOviza.h"
#include "src/tools/editor/ViewerPanels.h"
#include "src/tools/editor/Viewers.h"
#include "src/tools/generator/Document.h"
#include "src/tools/generator/DocumentSaver.h"
#include "tests/tools/editor/EditorFixture.h"

using namespace Quorbit;
using QuorbitTest::EditorScene;
namespace fs = std::filesystem;

namespace {

// Records what the viewers ask of the generator.
class RecordingCommands : public IGeneratorCommands {
 public:
  void Init() override {}
  // Generation is never simulated: the call hands back a task that is already complete, so a
  // caller that awaits it carries on at once.
  engine::Task<> GenerateOneLevel(int) override { return engine::Task<>::CompletedTask(); }
  engine::Task<> GenerateProgressionLevelsRepeatedly() override { return engine::Task<>::CompletedTask(); }
  Progress CurrentProgress() const override { return {}; }
  // The script is copied, because the pointer belongs to the caller and need not outlive this
  // call. A null script becomes an empty optional, which lets a test tell "no script passed" from
  // an empty script.
  engine::Task<> GenerateTestPhaseLevel(int phase, const LevelScripts::LevelScript* script, bool testData) override {
    testPhases.push_back(phase);
    lastScript = script ? std::optional<LevelScripts::LevelScript>(*script) : std::nullopt;
    lastTestData = testData;
    return engine::Task<>::CompletedTask();
  }
  // The key joins file name and index, for example "wide.png#2", so two templates from one source
  // file still count as different in a set. One entry goes into each of the two lists per call,
  // which keeps them in step.
  void RenderSingleTemplateAsLevel(const LayoutTemplate& t, int phase) override {
    rendered.push_back(t.sourceFilename + "#" + std::to_string(t.indexWithinSourceFile));
    phases.push_back(phase);
  }
  std::vector<std::string> rendered;
  // phases pairs with rendered index by index, while testPhases is filled by
  // GenerateTestPhaseLevel alone.
  std::vector<int> phases, testPhases;
  std::optional<LevelScripts::LevelScript> lastScript;
  bool lastTestData = false;
};

// Viewers get raw pointers to the document, the recorder and the database held here. They are
// locals of the test bodies, so they are gone before these members are destroyed. GoogleTest
// builds a new fixture for each test, so no recorded call carries over.
class ViewersTest : public EditorScene {
 protected:
  void SetUp() override {
    EditorScene::SetUp();
    parser_ = std::make_unique<LayoutTemplateParser>();
    database_ = parser_->Load();
    // A fatal failure in SetUp keeps the test body from running, so the tests may use
    // database_.get() without a check of their own.
    ASSERT_NE(database_, nullptr);
  }
  Document document_;
  RecordingCommands commands_;
  std::unique_ptr<LayoutTemplateParser> parser_;
  std::shared_ptr<TemplateDatabase> database_;
};

// Five Next clicks from index 0 go 1, 2, 3, 4 and back to 0; one Previous from there must land on
// 4.
TEST_F(ViewersTest, NextWrapsThroughTheLoadedTemplatesAndPreviousFromTheFirstShowsTheLast) {
  TemplateViewer viewer(&document_, &commands_, database_.get());
  TemplateList all;
  database_->SelectTemplates([](const LayoutTemplate&) { return true; }, all);
  // The padding below may read up to all[4], so fewer than five templates would index past the
  // end.
  ASSERT_GE(all.size(), 5u);
  // Five templates of one width and tag.
  const std::vector<std::string> tags{all[0]->tags.front()};
  viewer.LoadTemplates(tags, {0, 1000});
  ASSERT_GE(viewer.TotalLoadedTemplates(), 1);
  // The list is brought to exactly five entries, whatever the tag matched. The minimum keeps
  // resize from growing it with empty entries; the loop then fills the gap from the full list.
  // With two matches it appends all[2], all[3] and all[4].
  viewer.loadedTemplates.resize(std::min<std::size_t>(5, viewer.loadedTemplates.size()));
  while (viewer.loadedTemplates.size() < 5) viewer.loadedTemplates.push_back(all[viewer.loadedTemplates.size()]);
  // Loading may already have moved the index or drawn something. Resetting both makes the count of
  // five below come from the clicks alone.
  viewer.currentTemplateIndex = 0;
  commands_.rendered.clear();
  for (int i = 0; i < 5; ++i) viewer.NextButtonClicked();
  EXPECT_EQ(viewer.currentTemplateIndex, 0);
  ASSERT_EQ(commands_.rendered.size(), 5u);
  std::set<std::string> seen(commands_.rendered.begin(), commands_.rendered.end());
  EXPECT_EQ(seen.size(), 5u);
  viewer.PreviousButtonClicked();
  EXPECT_EQ(viewer.currentTemplateIndex, 4);
  // The last of the five templates, at index 4, is drawn as phase 5.
  EXPECT_EQ(commands_.phases.back(), 5);
  EXPECT_NE(viewer.TemplateInformation.find("Source File: "), std::string::npos);
  EXPECT_NE(viewer.TemplateInformation.find("Index in source: "), std::string::npos);
}

TEST_F(ViewersTest, ALoadThatMatchesNothingReadsMinusOneOfZeroAndABadMaximumLoadsNothing) {
  engine::GameObject* root = engine::GameObject::CreateUI("Panel");
  // The panel is given nothing but the root transform and the viewer, so its controls have to
  // exist beneath that root under these names. Without a parent argument the new object goes
  // directly under the root.
  const auto add = [root](const char* name, engine::Transform* parent = nullptr) {
    return engine::GameObject::CreateUI(name, parent ? parent : root->transform());
  };
  for (const char* b : {"LoadTemplatesButton", "PreviousButton", "NextButton"}) add(b)->AddComponent<engine::Button>();
  add("TagsInputField")->AddComponent<engine::InputField>();
  // The two range inputs are nested one level deeper, under their own container, unlike the other
  // controls.
  engine::GameObject* range = add("WidthRangeInput");
  add("RangeMinInput", range->transform())->AddComponent<engine::InputField>();
  add("RangeMaxInput", range->transform())->AddComponent<engine::InputField>();
  add("CounterText")->AddComponent<engine::Text>();
  add("DataReadoutText")->AddComponent<engine::Text>();
  TemplateViewer viewer(&document_, &commands_, database_.get());
  TemplateViewerPanel panel(root->transform(), &viewer);
  struct Case {
    const char* tags;
    const char* max;
  };
  // Two ways to load nothing: an unknown tag with a valid maximum, and two tags with "1x0", which
  // is not a whole number. Both run on the same panel and the recorder is not cleared in between,
  // so the second check covers both loads.
  for (const Case c : {Case{"no-such-tag", "100"}, Case{"geometrical, pictorial", "1x0"}}) {
    panel.tagsInput->SetText(c.tags);
    panel.rangeMaxInput->SetText(c.max);
    panel.LoadTemplates();
    EXPECT_EQ(panel.counterText->text(), "-1 / 0") << c.tags;
    EXPECT_TRUE(commands_.rendered.empty()) << c.tags;
  }
  engine::DestroyImmediate(root);
}

TEST_F(ViewersTest, SheetFilterIgnoresCaseAndTheFirstEntryShowsNothing) {
  MasterTemplateSheetViewer viewer(&document_, &commands_, database_.get(), parser_->SourceFileList);
  engine::GameObject* root = engine::GameObject::CreateUI("Sheets");
  for (const char* b : {"PreviousButton", "NextButton", "RegenerateButton"})
    engine::GameObject::CreateUI(b, root->transform())->AddComponent<engine::Button>();
  engine::GameObject::CreateUI("FilterListInput", root->transform())->AddComponent<engine::InputField>();
  engine::GameObject::CreateUI("SheetSelectDropdown", root->transform())->AddComponent<engine::Dropdown>();
  engine::GameObject::CreateUI("CounterText", root->transform())->AddComponent<engine::Text>();
  engine::GameObject::CreateUI("DataReadoutText", root->transform())->AddComponent<engine::Text>();
  MasterTemplateSheetViewerPanel panel(root->transform(), &viewer);
  // The prompt takes entry 0, so sheet n of the filtered list sits at dropdown entry n + 1.
  EXPECT_EQ(panel.sheetDropdown->options().front().text, "Select sheet...");
  panel.OnFilterChanged("GEO");
  // This has to be a copy, since the next filter call replaces the panel's list.
  const auto upper = panel.filteredSheetNames;
  panel.OnFilterChanged("geo");
  EXPECT_EQ(panel.filteredSheetNames, upper);
  // Two empty lists would also compare equal, so the filter must be shown to match something.
  EXPECT_FALSE(upper.empty());
  EXPECT_EQ(viewer.filteredSheetNames, upper);
  panel.OnSheetDropdownChanged(0);
  EXPECT_TRUE(commands_.rendered.empty());
  // Entry 1 is the first real sheet. The count of one also shows that building the panel and
  // filtering drew nothing, as the recorder has not been cleared since the start.
  panel.OnSheetDropdownChanged(1);
  EXPECT_EQ(commands_.rendered.size(), 1u);
  panel.NextButtonClicked();
  EXPECT_EQ(panel.sheetDropdown->value(), viewer.currentTemplateIndex + 1);
  // Index 0 is valid in the new list, but the database has no sheet of that name, so the failure
  // comes from the lookup and is logged.
  viewer.SetTemplateSheetsList({"NoSuchSheet"});
  viewer.Display(0);
  EXPECT_TRUE(Logged("No sheet found for name: NoSuchSheet"));
  engine::DestroyImmediate(root);
}

// One pomble in the document serves as a marker: had either failed load cleared or replaced the
// content, the count would no longer be 1.
TEST_F(ViewersTest, LevelFilesThatAreMissingOrBrokenLeaveTheDocumentAlone) {
  LevelViewer viewer(&document_);
  PombleData keep;
  document_.AddPomble(keep, true, true);
  viewer.Display(LevelViewer::LevelSet::InGameLevels, 9999);  // past the shipped levels
  EXPECT_TRUE(Logged("No level found at path: Assets/Data/LevelData/Levels/progression_level_00009999.json"));
  EXPECT_EQ(document_.pombleLookup.size(), 1u);
  // The viewer now reads from the scratch folder, yet the message it logs still names the project
  // path under Assets.
  viewer.procgenFolder = persistent_;
  // The temporary stream is destroyed at the end of this statement, which closes the file before
  // Display opens it. A named stream could still hold the text in its buffer.
  std::ofstream(persistent_ / "progression_level_00000007.json") << "{ not json";
  viewer.Display(LevelViewer::LevelSet::ProcgenLevels, 7);
  EXPECT_TRUE(Logged("Could not decode levelData from file: Assets/Data/LevelData/ProcGenLevels/progression_level_00000007.json"));
  EXPECT_EQ(document_.pombleLookup.size(), 1u);
}

// Loading lowers each position by 400: 300 becomes -100 and -50 becomes -450. The checks also rely
// on the lookup yielding the two pombles in the order they have in the level.
TEST_F(ViewersTest, LevelThirtyOneLoadsLoweredByTheExportOffsetWithItsTemplates) {
  // Level 31 of the generator's output folder, with its generation record.
  LevelData level;
  level.redereRcale = 0.8f;
  PombleData a, b;
  a.position = {-100.0f, 300.0f};
  b.type = PombleType::Doze;
  b.position = {200.0f, -50.0f};
  level.rederer = {a, b};
  LevelMetaData meta;
  meta.templatesUsed = {"geometrical__wide.png #2", "pictorial__small.png #0"};
  level.metaData = meta;
  std::ofstream(persistent_ / "progression_level_00000031.json") << DataEncoder::Encode(level);
  LevelViewer viewer(&document_);
  viewer.procgenFolder = persistent_;
  viewer.Display(LevelViewer::LevelSet::ProcgenLevels, 31);
  ASSERT_EQ(document_.pombleLookup.size(), 2u);
  auto it = document_.pombleLookup.begin();
  EXPECT_FLOAT_EQ(it->second->data.position.y, -100.0f);
  EXPECT_FLOAT_EQ((++it)->second->data.position.y, -450.0f);
  EXPECT_FLOAT_EQ(document_.redereRcale, 0.8f);
  // Each template name ends with a newline, the last one included.
  EXPECT_EQ(viewer.Information, "geometrical__wide.png #2\npictorial__small.png #0\n");
  // Without a generation record.
  level.metaData.reset();
  // The same level without its record goes under another number. The text must then be replaced,
  // not left over from level 31.
  std::ofstream(persistent_ / "progression_level_00000003.json") << DataEncoder::Encode(level);
  viewer.Display(LevelViewer::LevelSet::ProcgenLevels, 3);
  EXPECT_EQ(viewer.Information, "No metadata available");
}

TEST_F(ViewersTest, TheAnimatedTestAsksForTenPulsatingTemplatesAndTheTestPanelRefusesPaths) {
  TestAnimatedRederer test(&document_, &commands_, database_.get());
  test.BuildTestLevel();
  // Comparing the whole list checks that there was exactly one request, and that it was for phase
  // 0.
  ASSERT_EQ(commands_.testPhases, std::vector<int>{0});
  ASSERT_TRUE(commands_.lastScript);
  ASSERT_EQ(commands_.lastScript->layers.size(), 1u);
  EXPECT_EQ(commands_.lastScript->layers[0].repeats, 10);
  EXPECT_EQ(commands_.lastScript->layers[0].tags.front().tag, "pulsate");
  EXPECT_FALSE(commands_.lastTestData);

  engine::GameObject* root = engine::GameObject::CreateUI("Tests");
  for (const char* b : {"SaveAsTestLevelButton", "RebuildTestLevelIndexButton", "BuildTestAnimationLevel",
                        "GenerateSingleButton"})
    engine::GameObject::CreateUI(b, root->transform())->AddComponent<engine::Button>();
  engine::GameObject::CreateUI("SaveTestFileNameInput", root->transform())->AddComponent<engine::InputField>();
  engine::GameObject::CreateUI("TestPhaseInput", root->transform())->AddComponent<engine::InputField>();
  TestPanel panel(root->transform(), &test, &document_, &commands_);
  // The data path moves to the scratch folder before anything is saved, so a save cannot touch the
  // shipped levels.
  engine::Application::SetDataPath(persistent_.string());
  // The folder must exist, because fs::is_empty throws on a missing path.
  fs::create_directories(persistent_ / "Data/LevelData/TestLevels");
  // From TestLevels, "../x" would resolve to Data/LevelData/x. It is looked for with and without
  // the extension, and the empty folder shows that the name was not shortened to "x" and saved
  // there either.
  panel.testFilenameInput->SetText("../x");
  panel.saveAsTestLevelButton->onClick().Invoke();
  EXPECT_FALSE(fs::exists(persistent_ / "Data/LevelData/x"));
  EXPECT_FALSE(fs::exists(persistent_ / "Data/LevelData/x.json"));
  EXPECT_TRUE(fs::is_empty(persistent_ / "Data/LevelData/TestLevels"));
  panel.testPhaseInput->SetText("3");
  panel.generateSingleButton->onClick().Invoke();
  // The earlier animated test left 0 in this list and a false flag, so 3 and true must come from
  // this click.
  EXPECT_EQ(commands_.testPhases.back(), 3);
  EXPECT_TRUE(commands_.lastTestData);
  engine::DestroyImmediate(root);
}

TEST_F(ViewersTest, TheStandAloneViewerKeepsItsWidthAndUndoesWithLeftControl) {
  const engine::Scene scene = Load("TemplateViewer.scene.json");
  Frames(2);
  auto* main = FindUtil::FindComponentInScene<TemplateViewerMobileMain>(scene, "TemplateViewerMobile");
  ASSERT_NE(main, nullptr);
  ASSERT_NE(main->viewer, nullptr);
  // The expected size is 437.5, and 437.5 times the aspect of 1.6 gives 700 again: the width is
  // the fixed measure and the height follows from it.
  EXPECT_FLOAT_EQ(main->editorCamera->orthographicSize(), 700.0f * 1000.0f / 1600.0f);
  Document& doc = *main->viewer->document;
  // The state is pushed before the pomble is added, so that undo returns to the empty document. In
  // the other order the saved state would already contain it.
  doc.PushUndoState();
  doc.AddPomble(PombleData{}, true, false);
  // Control goes down a frame before Z, so the modifier is already held when Z arrives. These
  // calls fill the script, and Play below runs it.
  script_.KeyDown(engine::KeyCode::LeftControl).NextFrame().KeyDown(engine::KeyCode::Z).NextFrame()
      .KeyUp(engine::KeyCode::Z).KeyUp(engine::KeyCode::LeftControl).NextFrame();
  Play();
  EXPECT_TRUE(doc.pombleLookup.empty());
  // The tool selector shows one panel at a time.
  auto* selector = FindUtil::Child<engine::Dropdown>(main->uiRoot.Get(), "ToolSelectDropdown");
  selector->SetValue(2);
  EXPECT_TRUE(RequireChild(main->uiRoot.Get(), "LevelViewer")->gameObject()->activeSelf());
  EXPECT_FALSE(RequireChild(main->uiRoot.Get(), "TemplateViewerPanel")->gameObject()->activeSelf());
}

}  // namespace
