// The layout editor driven through its scene: start-up, the brush, snapping, undo, the property
// panels, the toolbar, the panel switcher, the view controller, the overlay and the generator's
// panel.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/async/TaskCompletionSource.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "src/tools/editor/DarivirOviza.h"
#include "src/tools/editor/EditorPanels.h"
#include "src/tools/editor/ToolUi.h"
#include "src/tools/editor/ViewerPanels.h"
#include "src/tools/editor/WidgetRenderer.h"
#include "src/tools/generator/Document.h"
#include "src/tools/generator/LevelGenerator.h"
#include "tests/tools/editor/EditorFixture.h"

using namespace Quorbit;
using QuorbitTest::EditorScene;
namespace fs = std::filesystem;

namespace {

// Every test starts with the editor scene loaded and its start-up finished. main_ and app_ are
// plain pointers into the scene: once a test destroys main_'s object they must not be used again.
class LayoutEditorTest : public EditorScene {
 protected:
  // The base SetUp comes first, since loading the scene needs its data paths and registered
  // components. A failed ASSERT here makes the framework skip the test body, so tests can use app_
  // without checking it.
  void SetUp() override {
    EditorScene::SetUp();
    const engine::Scene scene = Load("LayoutEditor.scene.json");
    main_ = FindUtil::FindComponentInScene<DarivirOvizaMain>(scene, "DarivirOviza");
    ASSERT_NE(main_, nullptr);
    // Start-up spreads over frames, and the editor object may not exist at first, so the pointer
    // is tested before the flag.
    ASSERT_TRUE(RunUntil([this] { return main_->darivirOviza && main_->darivirOviza->isInitialised; }));
    app_ = main_->darivirOviza.get();
  }
  Document& Doc() { return *app_->document; }
  // Assumes the brush tool is registered; the cast result is dereferenced unchecked.
  BrushTool& Brush() { return *dynamic_cast<BrushTool*>(app_->toolManager->FindTool(ToolType::Brush)); }
  engine::Transform* UiRoot() { return app_->uiRoot.Get(); }
  // Searches the whole UI by name. The generator's tests start from ProcgenPanel instead, which
  // limits the search to that panel.
  template <typename T>
  T* Control(const char* name) {
    return FindUtil::Child<T>(UiRoot(), name);
  }
  // Positions come in the lookup's own order; the drag test relies on that being the order of
  // stamping.
  std::vector<engine::Vector2> PomblePositions() {
    std::vector<engine::Vector2> out;
    for (const auto& [id, p] : Doc().pombleLookup) out.push_back(p->data.position);
    return out;
  }
  // One press and release at a world position, played to the end. Each call should leave one
  // pomble and one undo step.
  void Stroke(engine::Vector2 world) {
    script_.Press(ScreenOf(world)).NextFrame().Release().NextFrame();
    Play();
  }

  // The files in the generator's output folder.
  std::size_t GeneratedFiles() const {
    // A folder that does not exist yet counts as zero files; the error code keeps the check from
    // throwing.
    std::size_t n = 0;
    std::error_code ec;
    if (fs::is_directory(persistent_ / "ProcGenLevels", ec))
      for ([[maybe_unused]] const auto& e : fs::directory_iterator(persistent_ / "ProcGenLevels")) ++n;
    return n;
  }

  DarivirOvizaMain* main_ = nullptr;
  DarivirOviza* app_ = nullptr;
};

TEST_F(LayoutEditorTest, StartsInNineStepsWithItsUiHiddenUntilDoneAndTheBrushSelected) {
  const std::vector<std::string> steps{"HideUi",   "FindContainers", "Document", "SpriteLoaders", "Templates",
                                       "Generator", "Viewers",       "Panels",   "ShowUi"};
  // The order matters as well as the names: the UI is hidden first and shown only after the panels
  // are built.
  EXPECT_EQ(app_->startupSteps, steps);
  EXPECT_TRUE(UiRoot()->gameObject()->activeSelf());
  ASSERT_NE(app_->toolManager->activeTool, nullptr);
  EXPECT_EQ(app_->toolManager->activeTool->GetToolType(), ToolType::Brush);
  EXPECT_NE(app_->ui->toolUiManager->activeToolUi, nullptr);
}

TEST_F(LayoutEditorTest, AMissingPanelControlEndsStartUpWithTheUiHidden) {
  // A second editor on a UI root without panels: the start-up ends with the error logged.
  engine::GameObject* bareUi = engine::GameObject::CreateUI("BareUi");
  // The host gets both containers, so the start-up passes the step that looks for them and fails
  // only at the missing panels.
  engine::GameObject* host = engine::GameObject::Create("Host");
  engine::GameObject::Create("RedererContainer", host->transform());
  engine::GameObject::Create("CursorContainer", host->transform());
  DarivirOviza broken(host->transform(), bareUi->transform(), engine::Camera::main());
  Frames(2);
  EXPECT_FALSE(broken.isInitialised);
  EXPECT_FALSE(bareUi->activeSelf());
  EXPECT_TRUE(Logged("Missing panel control: DocumentPropertiesPanel"));
  broken.Update();  // nothing runs before the start-up has finished
}

TEST_F(LayoutEditorTest, APressPaintsOnePombleWithOneUndoStepAndHoldingAddsNothing) {
  // The button stays down for ten frames at one spot; a brush that stamped on every held frame
  // would leave more than one pomble.
  script_.Press(ScreenOf({100.0f, -500.0f})).NextFrame(10).Release().NextFrame();
  Play();
  EXPECT_EQ(Doc().pombleLookup.size(), 1u);
  EXPECT_EQ(Doc().undos.size(), 1u);
  // Red is the type the brush starts with, as nothing has chosen one here.
  EXPECT_EQ(Doc().pombleLookup.begin()->second->data.type, PombleType::Red);
  EXPECT_NE(Doc().pombleLookup.begin()->second->avatar, nullptr);
}

TEST_F(LayoutEditorTest, AClickOnAPanelControlPaintsToo) {
  // Makes the panel with the width field the visible one, so the click lands on a control that is
  // really shown.
  app_->ui->masterPanel->SelectUi(0);  // the properties panel
  engine::Transform* width = RequireChild(UiRoot(), "WidthInput");
  script_.Click(ScreenOfControl(width)).NextFrame();
  Play();
  // The brush does not treat the pointer being over the UI as a reason to hold back.
  EXPECT_EQ(Doc().pombleLookup.size(), 1u);
}

TEST_F(LayoutEditorTest, ADragStampsEachTimeTheCursorIsMoreThanThirtyUnitsFromTheLastStamp) {
  // One unit a pixel on a screen whose sizes are powers of two, so the cursor lands exactly on
  // the whole units.
  engine::Screen::SetSize(1024, 1024);
  // An orthographic size is half the visible height: 2 * 512 units over 1024 pixels gives one unit
  // a pixel.
  app_->camera->SetOrthographicSize(512.0f);
  const float y = -500.0f;
  script_.Press(ScreenOf({0.0f, y}));
  for (int x = 10; x <= 100; x += 10) script_.NextFrame().MoveTo(ScreenOf({static_cast<float>(x), y}));
  script_.NextFrame().Release().NextFrame();
  Play();
  const auto positions = PomblePositions();
  ASSERT_EQ(positions.size(), 3u);
  // The cursor moves in tens. At 30 the distance is exactly 30, which is not more than 30, so the
  // second stamp falls at 40. At 70 it is 30 again, so the third falls at 80, and 100 is only 20
  // further on.
  const float expected[] = {0.0f, 40.0f, 80.0f};
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(positions[i].x, expected[i], 0.5f) << i;
  // The whole drag, from press to release, is one undo step.
  EXPECT_EQ(Doc().undos.size(), 1u);
}

TEST_F(LayoutEditorTest, SnappingUsesColumnLinesAndRowMiddlesAndNoStepMeansTheRawCursor) {
  BrushTool& brush = Brush();
  const float sx = 1200.0f / 23.0f, sy = sx;
  struct Case {
    engine::Vector2 offset;
    int subdivisions;
    engine::Vector2 cursor, expected;
  };
  // An offset of half a column is 26.087 units, of which only the fraction 0.087 shifts the lines.
  // The cursor at 10 therefore lands on 0.087.
  const float frac = 0.5f * sx - std::floor(0.5f * sx);
  const Case cases[] = {
      {{0, 0}, 23, {10, -10}, {0, -sy / 2}},
      {{0, 0}, 23, {30, 5}, {sx, sy / 2}},
      {{0.5f, 0}, 23, {10, -10}, {frac, -sy / 2}},
      {{0, 0}, 0, {17, -3}, {17, -3}},
  };
  for (const Case& c : cases) {
    app_->gridConfig->offset = c.offset;
    app_->gridConfig->horizontalSubdivisions = c.subdivisions;
    const engine::Vector2 got = brush.SnapToGrid(c.cursor);
    EXPECT_NEAR(got.x, c.expected.x, 1e-3f) << c.cursor.x << "," << c.cursor.y;
    EXPECT_NEAR(got.y, c.expected.y, 1e-3f) << c.cursor.x << "," << c.cursor.y;
  }
  EXPECT_NEAR(frac, 0.087f, 0.001f);
}

TEST_F(LayoutEditorTest, SubdivisionsThatAreNotANumberGiveNoSnapAndNoGridLines) {
  auto* field = Control<engine::InputField>("SubdivisionsInput");
  script_.Click(ScreenOfControl(field->transform())).NextFrame().KeyDown(engine::KeyCode::Backspace)
      .NextFrame().KeyUp(engine::KeyCode::Backspace).KeyDown(engine::KeyCode::Backspace).NextFrame()
      .KeyUp(engine::KeyCode::Backspace).Type("abc").NextFrame();
  Play();
  // Setting the text directly makes the result independent of how the typed keys were handled.
  field->SetText("abc");  // whatever the field kept, the text that is not a number
  EXPECT_EQ(app_->gridConfig->horizontalSubdivisions, 0);
  DebugRenderer* debug = DebugRenderer::Instance();
  // The renderer's list is shared and may already hold lines, so only the growth is compared.
  const std::size_t before = debug->lines().size();
  app_->widgets->DrawGrid();
  EXPECT_EQ(debug->lines().size(), before);
  // With zero subdivisions there is no column width to divide by, and the cursor comes back
  // unchanged.
  EXPECT_EQ(Brush().SnapToGrid({12.0f, 34.0f}).x, 12.0f);
}

TEST_F(LayoutEditorTest, OverlayAtTheDefaultsQueuesBorderGridAndAxes) {
  DebugRenderer* debug = DebugRenderer::Instance();
  const std::size_t before = debug->lines().size();
  app_->widgets->Update();
  const auto& lines = debug->lines();
  // The lines are queued in this order: 4 for the border, 23 and 31 for the grid, 2 for the axes.
  // That puts the grid at offsets 4 to 57 and the axes at 58 and 59, which the index checks below
  // depend on.
  ASSERT_EQ(lines.size() - before, 4u + 23u + 31u + 2u);
  for (std::size_t i = before; i < before + 4; ++i) {
    EXPECT_EQ(lines[i].width, 20.0f);
    EXPECT_EQ(lines[i].start.z, 100.0f);
  }
  for (std::size_t i = before + 4; i < before + 58; ++i) EXPECT_EQ(lines[i].width, 4.0f);
  EXPECT_EQ(lines[before + 58].start.z, 0.0f);
  EXPECT_EQ(lines[before + 59].end.y, 5.0f * 1600.0f);
  // The cap style is static and the border switches it to square, so it has to be put back or
  // later lines would come out longer.
  EXPECT_EQ(DebugRenderer::capStyle, DebugRenderer::CapStyle::None);
}

TEST_F(LayoutEditorTest, BorderLinesAreQueuedWithSquareCaps) {
  // Square caps lengthen a line by half its width at each end.
  DebugRenderer* debug = DebugRenderer::Instance();
  const std::size_t before = debug->lines().size();
  app_->widgets->DrawDocumentBorder();
  // The top edge is queued first and runs from left to right. Half of the border's width of 20 is
  // 10, the amount added at each end.
  const auto& top = debug->lines()[before];
  EXPECT_NEAR(top.start.x, Doc().L() - 10.0f, 1e-3f);
  EXPECT_NEAR(top.end.x, Doc().R() + 10.0f, 1e-3f);
}

TEST_F(LayoutEditorTest, CamoOfTheSameTypeKeepsTheSpriteAndAnotherTypeChangesIt) {
  // The sprite is looked up again only when the type changes (each lookup that finds nothing,
  // as here without an image decoder, logs once).
  const auto lookups = [this] {
    std::size_t n = 0;
    for (const auto& e : log_->entries) n += e.message == "PombleAvatar - Sprite was not found" ? 1 : 0;
    return n;
  };
  PombleData red;
  red.type = PombleType::Red;
  PombleAvatar* avatar = PombleAvatar::Create(red, nullptr, 1.0f);
  ASSERT_NE(avatar, nullptr);
  const auto first = avatar->spriteRenderer->sprite();
  const std::size_t before = lookups();
  PombleData camo = red;
  camo.camo = true;
  avatar->Sync(camo);
  EXPECT_EQ(lookups(), before);
  EXPECT_EQ(avatar->spriteRenderer->sprite(), first);
  EXPECT_EQ(avatar->pombleType, PombleType::Red);
  PombleData blue = red;
  blue.type = PombleType::Blue;
  avatar->Sync(blue);
  EXPECT_EQ(avatar->pombleType, PombleType::Blue);
  // With sprites available the sprite itself must differ. Without them both are null and look the
  // same, so the extra failed lookup is the evidence that the type change triggered a search.
  if (first) {
    EXPECT_NE(avatar->spriteRenderer->sprite(), first);
  } else {
    EXPECT_EQ(lookups(), before + 1);
  }
  engine::DestroyImmediate(avatar->gameObject());
}

TEST_F(LayoutEditorTest, LeftControlZUndoesOneStrokeAndRightControlNothing) {
  Stroke({-200.0f, -400.0f});
  Stroke({200.0f, -400.0f});
  ASSERT_EQ(Doc().pombleLookup.size(), 2u);
  // Control goes down one frame before Z, so it is already held when Z is pressed. The first round
  // must leave both strokes in place; the second, with the left key, removes only the latest.
  script_.KeyDown(engine::KeyCode::RightControl).NextFrame().KeyDown(engine::KeyCode::Z).NextFrame()
      .KeyUp(engine::KeyCode::Z).KeyUp(engine::KeyCode::RightControl).NextFrame();
  Play();
  EXPECT_EQ(Doc().pombleLookup.size(), 2u);
  script_.KeyDown(engine::KeyCode::LeftControl).NextFrame().KeyDown(engine::KeyCode::Z).NextFrame()
      .KeyUp(engine::KeyCode::Z).KeyUp(engine::KeyCode::LeftControl).NextFrame();
  Play();
  EXPECT_EQ(Doc().pombleLookup.size(), 1u);
}

TEST_F(LayoutEditorTest, FieldTextThatIsNotANumberCountsAsZeroAndAClearedScaleAsATenth) {
  Stroke({0.0f, -300.0f});
  Control<engine::InputField>("WidthInput")->SetText("abc");
  EXPECT_EQ(Doc().size.x, 0.0f);
  Control<engine::InputField>("GlobalRedereRcaleInput")->SetText("");
  // Empty text counts as zero, and the scale is then raised to its lower limit of 0.1.
  EXPECT_FLOAT_EQ(Doc().redereRcale, 0.1f);
  for (const auto& [id, p] : Doc().pombleLookup) {
    (void)id;
    ASSERT_NE(p->avatar, nullptr);
  }
  auto* avatar = app_->root.Get()->GetComponentInChildren<PombleAvatar>(true);
  ASSERT_NE(avatar, nullptr);
  // The new scale reaches avatars that already exist, not only ones painted later.
  EXPECT_FLOAT_EQ(avatar->transform()->localScale().x, 0.1f);
}

TEST_F(LayoutEditorTest, ToolbarOffersBrushAndPatternAndPatternLeavesNoToolOrPanel) {
  ToolBarUi& bar = *app_->ui->toolbar;
  ToolButton* brush = bar.FindButton(ToolType::Brush);
  ToolButton* pattern = bar.FindButton(ToolType::Pattern);
  ASSERT_TRUE(brush && pattern);
  EXPECT_EQ(brush->textField->text(), "BRUSH");
  EXPECT_EQ(pattern->textField->text(), "PATTERN");
  // The button of the selected tool cannot be pressed, so the brush's is disabled and the
  // pattern's enabled. After the click below the two states are exchanged, although no pattern
  // tool exists.
  EXPECT_FALSE(brush->button->interactable());
  EXPECT_TRUE(pattern->button->interactable());
  script_.Click(ScreenOfControl(pattern->transform())).NextFrame();
  Play();
  EXPECT_EQ(app_->toolManager->activeTool, nullptr);
  EXPECT_EQ(app_->ui->toolUiManager->activeToolUi, nullptr);
  EXPECT_TRUE(Logged("ToolManager.SelectTool() - Error, no tool found for type: Pattern"));
  EXPECT_TRUE(Logged("ToolUiManager.OpenToolUi() - no tool found of type: Pattern"));
  EXPECT_TRUE(brush->button->interactable());
  EXPECT_FALSE(pattern->button->interactable());
  // Back to the brush: the cached panel is reused, not built again.
  IToolUi* cached = app_->ui->toolUiManager->toolUis.at(ToolType::Brush).get();
  bar.SelectTool(ToolType::Brush);
  // Compares addresses: a panel built again would be a different object from the cached one, which
  // is still alive.
  EXPECT_EQ(app_->ui->toolUiManager->activeToolUi, cached);
}

TEST_F(LayoutEditorTest, MasterDropDownShowsOnlyTheChosenPanel) {
  auto* dropdown = Control<engine::Dropdown>("UISelectDropdown");
  ASSERT_EQ(dropdown->options().size(), 6u);
  EXPECT_EQ(dropdown->options()[4].text, "Level Viewer");
  dropdown->SetValue(4);
  // Listed in the order of the drop-down's options, so index 4 is LevelViewer.
  const char* panels[] = {"PropertiesPanel", "ProcgenPanel", "TemplateViewerPanel", "MasterTemplateSheetViewer",
                          "LevelViewer", "TestPanel"};
  for (const char* name : panels)
    EXPECT_EQ(RequireChild(UiRoot(), name)->gameObject()->activeSelf(), std::string(name) == "LevelViewer") << name;
  app_->ui->masterPanel->SelectUi(99);  // outside the list: nothing changes
  EXPECT_TRUE(RequireChild(UiRoot(), "LevelViewer")->gameObject()->activeSelf());
}

TEST_F(LayoutEditorTest, ClearingTheDocumentScrollsHomeAndScrollingPagesByTheContentHeight) {
  engine::Camera* camera = app_->camera.Get();
  const engine::Vector3 home = camera->transform()->position();
  // A stroke far down makes the content tall enough to scroll.
  Stroke({0.0f, -1000.0f});
  auto* bar = Control<engine::Scrollbar>("DocumentScrollbar");
  const float height = Doc().ContentBounds.size().y;
  ASSERT_GT(height, 900.0f);
  bar->SetValue(1.0f);
  // The bar's value is a share of the content height: at 1 the camera sits one full height below
  // its start.
  EXPECT_NEAR(camera->transform()->position().y, home.y - height, 1e-2f);
  int notified = 0;
  auto token = bar->onValueChanged().Subscribe([&notified](float) { ++notified; });
  Doc().Clear();
  EXPECT_EQ(bar->value(), 0.0f);
  // The bar returns to 0 without telling its listeners, yet the camera is home again, so clearing
  // must move the camera itself and not count on the bar's event.
  EXPECT_EQ(notified, 0);
  EXPECT_NEAR(camera->transform()->position().y, home.y, 1e-3f);
}

TEST_F(LayoutEditorTest, TheTypeDropDownSetsTheBrushType) {
  // The drop-down is looked for under the editor's root first and under the UI root if it is not
  // there.
  auto* types = FindUtil::Child<engine::Dropdown>(app_->root.Get(), "PombleTypeDropdown", false);
  if (!types) types = Control<engine::Dropdown>("PombleTypeDropdown");
  ASSERT_NE(types, nullptr);
  // The list starts at type value 1, so an option's index is one less than the type's value.
  types->SetValue(static_cast<int>(PombleType::Blue) - 1);
  Stroke({50.0f, -600.0f});
  ASSERT_EQ(Doc().pombleLookup.size(), 1u);
  EXPECT_EQ(Doc().pombleLookup.begin()->second->data.type, PombleType::Blue);
}

TEST_F(LayoutEditorTest, GenerateSingleWritesOneLevelAFrameLaterAndAPressDuringARunIsIgnored) {
  auto* phase = FindUtil::Child<engine::InputField>(RequireChild(UiRoot(), "ProcgenPanel"), "TestPhaseInput");
  phase->SetText("40");
  auto* generate = FindUtil::Child<engine::Button>(RequireChild(UiRoot(), "ProcgenPanel"), "GenerateSingleButton");
  auto* progress = FindUtil::Child<engine::Text>(RequireChild(UiRoot(), "ProcgenPanel"), "ProgressText");
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->text(), "");
  auto files = [this] { return GeneratedFiles(); };
  // The press returns at once; the level is made in the next frame.
  generate->onClick().Invoke();
  EXPECT_EQ(files(), 0u);
  EXPECT_TRUE(GeneratorGuard::IsRunning());
  Frames();
  EXPECT_EQ(files(), 1u);
  EXPECT_FALSE(GeneratorGuard::IsRunning());
  // The file and the opened guard are there after the first frame; the text is checked after one
  // more.
  Frames();
  EXPECT_EQ(progress->text(), "Done: 1 of 1 levels");

  // A task that completes only when told to keeps the guard closed for as long as the test needs.
  engine::TaskCompletionSource<> pending;
  ASSERT_TRUE(GeneratorGuard::Run("Long", [&pending] { return pending.Task(); }));
  // Removes the level made above, so any file found afterwards would come from the ignored press.
  fs::remove_all(persistent_ / "ProcGenLevels");
  generate->onClick().Invoke();
  EXPECT_TRUE(Logged(GeneratorGuard::BusyMessage));
  Frames(2);
  EXPECT_EQ(files(), 0u);
  // Completing the task is what lets the guard open; the test then gives it a frame to take
  // effect.
  pending.SetResult();
  Frames();
  EXPECT_FALSE(GeneratorGuard::IsRunning());
}

TEST_F(LayoutEditorTest, TheProgressionRunMakesALevelAFrameAndShowsItsProgressWhileTheEditorTakesInput) {
  engine::Transform* panel = RequireChild(UiRoot(), "ProcgenPanel");
  auto* run = FindUtil::Child<engine::Button>(panel, "GenerateLevelsButton");
  auto* progress = FindUtil::Child<engine::Text>(panel, "ProgressText");
  auto files = [this] { return GeneratedFiles(); };
  const std::size_t locked = app_->procgenGenerator->lockedLevels.size();
  ASSERT_GE(locked, 30u);  // the hand-made levels 1 to 30: the run's first frames skip them

  run->onClick().Invoke();
  EXPECT_TRUE(GeneratorGuard::IsRunning());
  EXPECT_EQ(files(), 0u);  // the press returns after level id 0, which is never generated
  Frames(35);
  EXPECT_EQ(progress->text(), "Level 35 of 5000");
  const std::size_t made = files();
  // After 35 frames the run stands at level 35. With levels 1 to 30 skipped at most five can have
  // been made; the lower bound leaves room for a few more locked levels.
  EXPECT_GE(made, 3u);
  EXPECT_LE(made, 5u);
  Frames();
  EXPECT_EQ(files(), made + 1);  // one level id a frame

  // A second press starts nothing: the run goes on where it was.
  run->onClick().Invoke();
  EXPECT_TRUE(Logged(GeneratorGuard::BusyMessage));
  Frames();
  // Two frames have passed since level 35, so the second press neither restarted the run nor
  // advanced it.
  EXPECT_EQ(progress->text(), "Level 37 of 5000");
  EXPECT_EQ(files(), made + 2);

  // The editor takes input meanwhile: a click on the panel's tick-box ticks it.
  auto* toggle = FindUtil::Child<engine::Toggle>(panel, "DeleteOldLevelsToggle");
  ASSERT_FALSE(app_->ui->procgenPanel->deleteOldLevels);
  // The click goes to the toggle's Box child, as the centre of the whole control may lie outside
  // the box.
  script_.Click(ScreenOfControl(RequireChild(toggle->transform(), "Box"))).NextFrame();
  Play();
  EXPECT_TRUE(app_->ui->procgenPanel->deleteOldLevels);
  EXPECT_TRUE(GeneratorGuard::IsRunning());
  EXPECT_GT(files(), made + 2);
}

TEST_F(LayoutEditorTest, ClosingTheEditorDuringAProgressionRunEndsTheRun) {
  auto* run = FindUtil::Child<engine::Button>(RequireChild(UiRoot(), "ProcgenPanel"), "GenerateLevelsButton");
  run->onClick().Invoke();
  // Forty frames take the run past the locked levels, so it is stopped while it is making levels.
  Frames(40);
  ASSERT_TRUE(GeneratorGuard::IsRunning());
  engine::Destroy(main_->gameObject());
  // Destroy takes effect later in the frame loop, not in the call, so the guard is checked only
  // after some frames.
  Frames(3);
  EXPECT_FALSE(GeneratorGuard::IsRunning());
}

TEST_F(LayoutEditorTest, ARunThatCannotStartShowsWhereItStoppedAndOpensTheGuard) {
  // Takes away the data the run needs, so it fails during the press itself.
  app_->procgenGenerator->progressionData.reset();
  auto* run = FindUtil::Child<engine::Button>(RequireChild(UiRoot(), "ProcgenPanel"), "GenerateLevelsButton");
  run->onClick().Invoke();
  // No frame has run yet: a failed start must not leave the guard closed until the next one.
  EXPECT_FALSE(GeneratorGuard::IsRunning());
  EXPECT_TRUE(Logged("GenerateProgressionLevelsRepeatedly failed: The progression data did not load"));
  Frames();
  EXPECT_EQ(FindUtil::Child<engine::Text>(RequireChild(UiRoot(), "ProcgenPanel"), "ProgressText")->text(),
            "Stopped at level 1 of 5000");
}

TEST_F(LayoutEditorTest, APressFromInsideARunningCommandIsIgnoredAndAFailureOpensTheGuard) {
  int runs = 0;
  GeneratorGuard::Run("Outer", [&runs] {
    ++runs;
    // The outer command is still running here, so the inner call returns false and its body is
    // never entered. That is why runs ends at 1.
    EXPECT_FALSE(GeneratorGuard::Run("Inner", [&runs] {
      ++runs;
      return engine::Task<>::CompletedTask();
    }));
    return engine::Task<>::CompletedTask();
  });
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(Logged(GeneratorGuard::BusyMessage));
  // The outer task was already complete when returned, so the guard opens without a frame.
  EXPECT_FALSE(GeneratorGuard::IsRunning());
  // This command throws before it can return a task. The guard catches the exception, logs it
  // under the command's name and opens again.
  GeneratorGuard::Run("Failing", []() -> engine::Task<> { throw GenerationError("boom"); });
  EXPECT_FALSE(GeneratorGuard::IsRunning());
  EXPECT_TRUE(Logged("Failing failed: boom"));
}

TEST_F(LayoutEditorTest, AToolbarDestroyedByItsOwnSelectionEventIsLeftAlone) {
  // A second toolbar over the same controls, owned by the test so that it can be destroyed alone
  // while the editor's own stays.
  auto bar = std::make_unique<ToolBarUi>(RequireChild(UiRoot(), "Toolbar"), app_->toolManager.get());
  ToolButton* pattern = bar->FindButton(ToolType::Pattern);
  // The button is held separately, because it belongs to the scene and outlives the toolbar that
  // found it.
  engine::Ref<engine::Button> button = pattern->button;
  // The listener destroys the toolbar while the toolbar is still raising the event, so nothing
  // after the event may touch the toolbar's members.
  auto token = bar->OnToolSelected.Subscribe([&bar](ToolType) { bar.reset(); });
  button->onClick().Invoke();
  EXPECT_EQ(bar, nullptr);
  button->onClick().Invoke();  // the destroyed toolbar's handler is gone with it
  app_->ui->toolbar->SelectTool(ToolType::Brush);
}

TEST_F(LayoutEditorTest, ClosingTheSceneTearsTheEditorDownWithItsAvatars) {
  Stroke({0.0f, -200.0f});
  // The reference turns false once its object is destroyed, so it can be asked safely where main_
  // would dangle.
  engine::Ref<DarivirOvizaMain> ref(main_);
  engine::Destroy(main_->gameObject());
  Frames(2);
  EXPECT_FALSE(ref);
}

}  // namespace
