/*
 * Starts the layout editor, drives it each frame and takes it down in a fixed order. The
 * constructor launches Init, which runs InitSteps as a coroutine: it builds the document and
 * tools, awaits three sprite loaders, then adds the templates, generator, viewers and panels.
 * Later objects take raw pointers to earlier ones, so creation follows those dependencies and the
 * destructor undoes them from the UI back to the document. Update does nothing until isInitialised
 * is set in the last step.
 */
#include "src/tools/editor/DarivirOviza.h"

#include <exception>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "src/assets/AtlasManager.h"
#include "src/foundation/DebugLog.h"
#include "src/presentation/RedereRpriteLoader.h"
#include "src/presentation/display/CharacterSpriteLoaders.h"
#include "src/presentation/display/ObstacleSpriteLoader.h"
#include "src/tools/authoring/LayoutTemplateParser.h"
#include "src/tools/authoring/TemplateDatabase.h"
#include "src/tools/editor/BInput.h"
#include "src/tools/editor/EditorAvatars.h"
#include "src/tools/editor/EditorPanels.h"
#include "src/tools/editor/GeneratorCommands.h"
#include "src/tools/editor/ToolUi.h"
#include "src/tools/editor/ViewerPanels.h"
#include "src/tools/editor/Viewers.h"
#include "src/tools/editor/WidgetRenderer.h"
#include "src/tools/generator/Document.h"
#include "src/tools/generator/LevelGenerator.h"

namespace Quorbit {

// --- panels ---

DarivirOvizaUi::DarivirOvizaUi(engine::Transform* uiRoot, engine::Camera* camera, Document* document,
                               GridConfig* gridConfig, ToolManager* toolManager, IGeneratorCommands* procgen,
                               TemplateViewer* templateViewer, LevelViewer* levelViewer,
                               MasterTemplateSheetViewer* masterTemplateSheetViewer,
                               TestAnimatedRederer* testAnimatedRederer) {
  // The roots are looked up before the first panel is built, so a lookup that throws leaves no
  // panel behind.
  engine::Transform* documentRoot = RequireChild(uiRoot, "DocumentPropertiesPanel");
  engine::Transform* gridRoot = RequireChild(uiRoot, "GridPropertiesPanel");
  engine::Transform* toolbarRoot = RequireChild(uiRoot, "Toolbar");
  engine::Transform* toolUiRoot = RequireChild(uiRoot, "ToolUiPanel");
  engine::Transform* masterRoot = RequireChild(uiRoot, "MasterPanel");
  engine::Transform* procgenRoot = RequireChild(uiRoot, "ProcgenPanel");
  engine::Transform* templateRoot = RequireChild(uiRoot, "TemplateViewerPanel");
  engine::Transform* sheetRoot = RequireChild(uiRoot, "MasterTemplateSheetViewer");
  engine::Transform* levelRoot = RequireChild(uiRoot, "LevelViewer");
  engine::Transform* testRoot = RequireChild(uiRoot, "TestPanel");
  // The result is dropped: the call only demands that the child is there.
  RequireChild(uiRoot, "DocumentScrollbar");

  documentPropertiesPanel = std::make_unique<DocumentPropertiesPanel>(documentRoot, document);
  gridPropertiesPanel = std::make_unique<GridPropertiesPanel>(gridRoot, gridConfig);
  toolbar = std::make_unique<ToolBarUi>(toolbarRoot, toolManager);
  // Takes the toolbar's raw pointer, so the toolbar must be built first.
  toolUiManager = std::make_unique<ToolUiManager>(toolUiRoot, toolManager, toolbar.get());
  procgenPanel = std::make_unique<ProcgenPanel>(procgenRoot, procgen);
  templateViewerPanel = std::make_unique<TemplateViewerPanel>(templateRoot, templateViewer);
  masterTemplateSheetViewerPanel = std::make_unique<MasterTemplateSheetViewerPanel>(sheetRoot, masterTemplateSheetViewer);
  levelViewerPanel = std::make_unique<LevelViewerPanel>(levelRoot, levelViewer);
  testPanel = std::make_unique<TestPanel>(testRoot, testAnimatedRederer, document, procgen);
  documentViewController = std::make_unique<DocumentViewController>(uiRoot, document, camera);
  viewTransform = std::make_shared<ViewTransform>();
  toolbar->SelectTool(ToolType::Brush);
  masterPanel = std::make_unique<MasterPanel>(masterRoot, uiRoot);
  // BInput shares ownership through a static pointer, so the transform can outlive this object,
  // until the next Init or a reset replaces it.
  BInput::Init(viewTransform);
}

// Defined here, where the panel types are complete; the header only declares them, and unique_ptr
// needs the full type to delete.
DarivirOvizaUi::~DarivirOvizaUi() = default;

void DarivirOvizaUi::Update() {
  if (toolUiManager) toolUiManager->Update();
}

// --- application ---

DarivirOviza::DarivirOviza(engine::Transform* r, engine::Transform* ui, engine::Camera* cam)
    : root(r), camera(cam), uiRoot(ui) {
  // Launched from the body, once alive_ and the other members exist. Keeping the task in a member
  // gives a start-up that is suspended at a co_await an owner.
  init_ = Init();
}

DarivirOviza::~DarivirOviza() {
  // Goes first: it expires the weak pointer held by InitSteps, which then returns after its
  // current await instead of using members that are being torn down.
  alive_.reset();
  // The panels unsubscribe from the document and widgets before the document goes.
  ui.reset();
  // The viewers hold raw pointers to the document, the generator commands and the template
  // database, so they go before all three.
  testAnimatedRederer.reset();
  masterTemplateSheetViewer.reset();
  levelViewer.reset();
  templateViewer.reset();
  // The commands were made from the generator and go before it.
  procgen.reset();
  procgenGenerator.reset();
  toolManager.reset();
  widgets.reset();
  // Last of the resets, since the tools, widgets and generator were given this document. The grid
  // config and the template database are still alive here; they go with the remaining members
  // after this body.
  document.reset();
}

std::unique_ptr<Document> DarivirOviza::CreateDefaultDocument(engine::Transform* container) {
  auto document = std::make_unique<Document>();
  document->size = {1200.0f, 1600.0f};
  document->pivotNormalised = {0.5f, 0.0f};
  // Without a container the document gets no avatar factory, so it can be created without a scene.
  if (container) document->avatarFactory = std::make_shared<SceneAvatarFactory>(container);
  return document;
}

GridConfig DarivirOviza::CreateDefaultGridConfig() {
  GridConfig grid;
  grid.horizontalSubdivisions = 23;
  grid.verticalRatio = 1.0f;
  return grid;
}

// Wraps InitSteps so that a throw in any step ends in the log rather than in the task. The last
// entry of startupSteps then names the step that failed, because each name is pushed before its
// work begins.
engine::Task<> DarivirOviza::Init() {
  try {
    auto steps = InitSteps();  // named first: see Task.h
    co_await steps;
  } catch (const std::exception& e) {
    // The application stays uninitialised: UI hidden, no per-frame work.
    DebugLog::LogError(std::string("DarivirOviza.Init failed: ") + e.what());
  }
}

engine::Task<> DarivirOviza::InitSteps() {
  // Lives in the coroutine's frame, not in the editor, so it can still be tested after the editor
  // is gone.
  std::weak_ptr<int> life = alive_;
  startupSteps.push_back("HideUi");
  if (engine::Transform* u = uiRoot.Get()) u->gameObject()->SetActive(false);

  startupSteps.push_back("FindContainers");
  engine::Transform* rederer = RequireChild(root.Get(), "RedererContainer");
  engine::Transform* cursors = RequireChild(root.Get(), "CursorContainer");

  startupSteps.push_back("Document");
  // Comes before the tools, widgets, generator and viewers, which all receive its address;
  // replacing the document later would leave them with the old one.
  document = CreateDefaultDocument(rederer);
  gridConfig = std::make_unique<GridConfig>(CreateDefaultGridConfig());
  toolManager = std::make_unique<ToolManager>(document.get(), gridConfig.get(), rederer, cursors);
  widgets = std::make_unique<WidgetRenderer>(document.get(), gridConfig.get());

  startupSteps.push_back("SpriteLoaders");
  // The pomble atlas is answered by the atlas manager, as in the game.
  AtlasManager::sInit();
  {
    auto pombles = RedereRpriteLoader::Init();  // named first: see Task.h
    co_await pombles;
  }
  // The editor may have been destroyed during the await. Each await in this function needs this
  // check before the next use of a member.
  if (life.expired()) co_return;
  {
    auto obstacles = ObstacleSpriteLoader::Init();
    co_await obstacles;
  }
  if (life.expired()) co_return;
  {
    auto powerups = PowerupSpriteLoader::Init();
    co_await powerups;
  }
  if (life.expired()) co_return;

  startupSteps.push_back("Templates");
  parser = std::make_unique<LayoutTemplateParser>();
  templateDatabase = parser->Load();
  // Caught and logged by Init; the UI stays hidden.
  if (!templateDatabase) throw MissingControlError("The template database did not load");
  sourceFileList = parser->SourceFileList;

  startupSteps.push_back("Generator");
  procgenGenerator = std::make_unique<LevelGenerator>(*document, *gridConfig, *templateDatabase);
  // An empty setting keeps the generator's own directory.
  if (!EditorSettings::outputDirectory.empty()) procgenGenerator->outputDirectory = EditorSettings::outputDirectory;
  procgen = MakeGeneratorCommands(*procgenGenerator);
  procgen->Init();

  startupSteps.push_back("Viewers");
  templateViewer = std::make_unique<TemplateViewer>(document.get(), procgen.get(), templateDatabase.get());
  levelViewer = std::make_unique<LevelViewer>(document.get());
  // Read after the override above, so that the viewer looks in the folder the generator has been
  // given.
  levelViewer->procgenFolder = procgenGenerator->outputDirectory;
  testAnimatedRederer = std::make_unique<TestAnimatedRederer>(document.get(), procgen.get(), templateDatabase.get());
  masterTemplateSheetViewer =
      std::make_unique<MasterTemplateSheetViewer>(document.get(), procgen.get(), templateDatabase.get(), sourceFileList);

  startupSteps.push_back("Panels");
  ui = std::make_unique<DarivirOvizaUi>(uiRoot.Get(), camera.Get(), document.get(), gridConfig.get(), toolManager.get(),
                                        procgen.get(), templateViewer.get(), levelViewer.get(),
                                        masterTemplateSheetViewer.get(), testAnimatedRederer.get());

  startupSteps.push_back("ShowUi");
  if (engine::Transform* u = uiRoot.Get()) u->gameObject()->SetActive(true);
  // Set last, because Update uses widgets, toolManager, ui and document without null checks.
  isInitialised = true;
}

void DarivirOviza::Update() {
  if (!isInitialised) return;
  widgets->Update();
  toolManager->Update();
  ui->toolUiManager->Update();
  ui->procgenPanel->Update();
  UpdateGlobalInput();
  // Runs after the tools and undo, so it works on the document as this frame's input left it.
  document->UpdateAnimations(engine::Time::time());
}

void DarivirOviza::UpdateGlobalInput() {
  // Only the left Control key counts.
  if (engine::Input::GetKeyDown(engine::KeyCode::Z) && engine::Input::GetKey(engine::KeyCode::LeftControl))
    document->Undo();
}

// --- scene component ---

void DarivirOvizaMain::Start() {
  darivirOviza = std::make_unique<DarivirOviza>(transform(), uiRoot.Get(), editorCamera.Get());
}

void DarivirOvizaMain::Update() {
  // Null before Start and after OnDestroy.
  if (darivirOviza) darivirOviza->Update();
}

void DarivirOvizaMain::OnDestroy() { darivirOviza.reset(); }

}  // namespace Quorbit
