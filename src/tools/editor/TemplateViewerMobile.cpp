/*
 * Builds and runs the template viewer tool. TemplateViewerMobileMain starts the sprite loaders and
 * creates a TemplateViewerMobile, which builds the document, template database, generator, viewers
 * and finally the interface on top of them. Later objects hold pointers or references to earlier
 * ones, so the build order matters and the destructor takes them down from the top. Each frame
 * then fits the camera to the screen, handles undo and advances the document's animations.
 */
#include "src/tools/editor/TemplateViewerMobile.h"

#include <exception>

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/time/Time.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/assets/AtlasManager.h"
#include "src/foundation/DebugLog.h"
#include "src/presentation/RedereRpriteLoader.h"
#include "src/presentation/display/ObstacleSpriteLoader.h"
#include "src/tools/authoring/LayoutTemplateParser.h"
#include "src/tools/authoring/TemplateDatabase.h"
#include "src/tools/editor/BInput.h"
#include "src/tools/editor/DarivirOviza.h"
#include "src/tools/editor/EditorAvatars.h"
#include "src/tools/editor/GeneratorCommands.h"
#include "src/tools/editor/ToolUi.h"
#include "src/tools/editor/ViewerPanels.h"
#include "src/tools/editor/Viewers.h"
#include "src/tools/generator/Document.h"
#include "src/tools/generator/LevelGenerator.h"

namespace Quorbit {

// Looks up all required controls first, so a missing one throws before any panel is built. The
// document, camera and viewers are borrowed from the caller; the panels made here are owned.
TemplateViewerUi::TemplateViewerUi(engine::Transform* uiRoot, Document* document, engine::Camera* mainCamera,
                                   TemplateViewer* templateViewer, LevelViewer* levelViewer,
                                   MasterTemplateSheetViewer* sheetViewer) {
  engine::Transform* templateRoot = RequireChild(uiRoot, "TemplateViewerPanel");
  engine::Transform* sheetRoot = RequireChild(uiRoot, "MasterTemplateSheetViewer");
  engine::Transform* levelRoot = RequireChild(uiRoot, "LevelViewer");
  engine::Dropdown* dropdown = RequireControl<engine::Dropdown>(uiRoot, "ToolSelectDropdown");
  toolSelectDropdown = dropdown;
  dropdown->ClearOptions();
  dropdown->AddOptions(ToolNames);
  // Set before the subscription and without notice, so OnToolSelectChanged isn't called while the
  // panels are still null.
  dropdown->SetValueWithoutNotify(0);
  bindings_.push_back(dropdown->onValueChanged().Subscribe([this](int index) { OnToolSelectChanged(index); }));
  templateViewerPanel = std::make_unique<TemplateViewerPanel>(templateRoot, templateViewer);
  masterTemplateSheetViewerPanel = std::make_unique<MasterTemplateSheetViewerPanel>(sheetRoot, sheetViewer);
  levelViewerPanel = std::make_unique<LevelViewerPanel>(levelRoot, levelViewer);
  documentViewController = std::make_unique<DocumentViewController>(uiRoot, document, mainCamera);
  // Shared with BInput, which receives the same ViewTransform object that this class keeps.
  viewTransform = std::make_shared<ViewTransform>();
  BInput::Init(viewTransform);
  // SetPanel's index is a position in this list: 0 is the sheet viewer, 1 the template viewer and
  // 2 the level viewer. The entries are plain pointers to panels owned by the members above.
  allPanels = {masterTemplateSheetViewerPanel.get(), templateViewerPanel.get(), levelViewerPanel.get()};
  SetPanel(0);
}

// Defined here, where the panel types are complete, as unique_ptr needs in order to delete them.
TemplateViewerUi::~TemplateViewerUi() = default;

// Shows the panel at index and hides the others in a single pass. An index outside the list, such
// as 3, hides all of them, unlike MasterPanel::SelectUi, which then changes nothing.
void TemplateViewerUi::SetPanel(int index) {
  for (std::size_t i = 0; i < allPanels.size(); ++i) SetShown(allPanels[i]->Root(), static_cast<int>(i) == index);
}

TemplateViewerMobile::TemplateViewerMobile(engine::Transform* r, engine::Transform* uiRoot, engine::Camera* cam)
    : root(r), camera(cam) {
  document = CreateDefaultDocument(RequireChild(r, "RedererContainer"));
  gridConfig = CreateDefaultGridConfig();
  parser = std::make_unique<LayoutTemplateParser>();
  templateDatabase = parser->Load();
  // Must come before the generator is built, since the next line dereferences the database. The
  // exception ends up in TemplateViewerMobileMain::Start, which logs it.
  if (!templateDatabase) throw MissingControlError("The template database did not load");
  procgenGenerator = std::make_unique<LevelGenerator>(*document, gridConfig, *templateDatabase);
  // An empty setting keeps the generator's own default folder. The override has to precede the
  // level viewer's setup below, which takes its folder from the generator so that both use the
  // same one.
  if (!EditorSettings::outputDirectory.empty()) procgenGenerator->outputDirectory = EditorSettings::outputDirectory;
  procgen = MakeGeneratorCommands(*procgenGenerator);
  procgen->Init();
  templateViewer = std::make_unique<TemplateViewer>(document.get(), procgen.get(), templateDatabase.get());
  levelViewer = std::make_unique<LevelViewer>(document.get());
  levelViewer->procgenFolder = procgenGenerator->outputDirectory;
  masterTemplateSheetViewer = std::make_unique<MasterTemplateSheetViewer>(document.get(), procgen.get(),
                                                                          templateDatabase.get(), parser->SourceFileList);
  ui = std::make_unique<TemplateViewerUi>(uiRoot, document.get(), cam, templateViewer.get(), levelViewer.get(),
                                          masterTemplateSheetViewer.get());
}

// Tears down users before the things they use: the interface before the viewers, and the viewers
// before the commands and document. The commands go before the generator because they hold a
// reference to it, and their destructor makes a command waiting for its next frame end there
// instead of resuming on a deleted generator.
TemplateViewerMobile::~TemplateViewerMobile() {
  ui.reset();
  masterTemplateSheetViewer.reset();
  levelViewer.reset();
  templateViewer.reset();
  procgen.reset();
  procgenGenerator.reset();
  document.reset();
}

std::unique_ptr<Document> TemplateViewerMobile::CreateDefaultDocument(engine::Transform* container) {
  return DarivirOviza::CreateDefaultDocument(container);
}

GridConfig TemplateViewerMobile::CreateDefaultGridConfig() { return DarivirOviza::CreateDefaultGridConfig(); }

// Undo fires on the frame Z goes down while the left Control key is held; the right one doesn't
// count. Animations advance on every call, including that frame.
void TemplateViewerMobile::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Z) && engine::Input::GetKey(engine::KeyCode::LeftControl))
    document->Undo();
  document->UpdateAnimations(engine::Time::time());
}

void TemplateViewerMobileMain::Start() {
  // The avatars show the game's sprites: the loaders start here and finish before an author's
  // first choice renders anything.
  AtlasManager::sInit();
  // The loaders' tasks are started and not awaited, so Start goes on to build the viewer while
  // they may still be loading.
  RedereRpriteLoader::Init().Forget();
  ObstacleSpriteLoader::Init().Forget();
  // A failed start leaves viewer null. The component stays in the scene and keeps sizing the
  // camera, and Update skips the viewer.
  try {
    viewer = std::make_unique<TemplateViewerMobile>(transform(), uiRoot.Get(), editorCamera.Get());
  } catch (const std::exception& e) {
    DebugLog::LogError(std::string("TemplateViewerMobile failed to start: ") + e.what());
    viewer.reset();
  }
}

void TemplateViewerMobileMain::Update() {
  if (engine::Camera* cam = editorCamera.Get()) {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // Keeps size times aspect ratio equal to fixedWidth, so the horizontal extent stays the same
    // in any window shape. With fixedWidth 8, a 1600 by 900 screen gives 8 * 900 / 1600 = 4.5, and
    // a square one gives 8. A width of zero is skipped to avoid dividing by it.
    if (w > 0.0f) cam->SetOrthographicSize(fixedWidth * h / w);
  }
  if (viewer) viewer->Update();
}

// Runs the ordered teardown when the component is destroyed, rather than leaving it to the
// member's own destruction.
void TemplateViewerMobileMain::OnDestroy() { viewer.reset(); }

// Registers the components of both editor tools along with the avatars and tool widgets. The
// quoted names are the keys looked up in scene data, so renaming one here means changing the
// scenes too.
void RegisterEditorComponents() {
  RegisterEditorAvatarComponents();
  RegisterToolUiComponents();
  engine::ComponentRegistry::Register<DarivirOvizaMain>("DarivirOvizaMain", [](DarivirOvizaMain& m, engine::FieldReader& in) {
    in.ReadComponent("editorCamera", m.editorCamera);
    in.ReadComponent("uiRoot", m.uiRoot);
  });
  engine::ComponentRegistry::Register<TemplateViewerMobileMain>(
      "TemplateViewerMobileMain", [](TemplateViewerMobileMain& m, engine::FieldReader& in) {
        in.ReadComponent("editorCamera", m.editorCamera);
        in.ReadComponent("uiRoot", m.uiRoot);
        in.Read("fixedWidth", m.fixedWidth);
      });
}

}  // namespace Quorbit
