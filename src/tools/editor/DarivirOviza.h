/*
 * Declares the editor as three nested owners: the scene component holds the application, the
 * application holds the document, tools, generator and viewers, and its UI object holds the
 * panels. Ownership runs downwards through unique_ptr, while the links across, such as from a
 * panel to the document, are raw pointers. Whatever is pointed to must therefore outlive its user,
 * which the application's destructor sees to. The scene component forwards Start, Update and
 * OnDestroy.
 */
#pragma once
// The level-layout editor: one document with its grid, the tools and the overlay, the template
// database, the generator, the viewers and the panels. Started by its scene component; until its
// start-up has run to the end its UI stays hidden and no per-frame work runs.
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "src/tools/authoring/GridConfig.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace Quorbit {

// Declarations are enough for the unique_ptr members below as long as constructors and destructors
// are defined in the source file, where the full types are included.
class Document;
class DocumentPropertiesPanel;
class DocumentViewController;
class GridPropertiesPanel;
class IGeneratorCommands;
class LayoutTemplateParser;
class LevelGenerator;
class LevelViewer;
class LevelViewerPanel;
class MasterPanel;
class MasterTemplateSheetViewer;
class MasterTemplateSheetViewerPanel;
class ProcgenPanel;
class TemplateDatabase;
class TemplateViewer;
class TemplateViewerPanel;
class TestAnimatedRederer;
class TestPanel;
class ToolBarUi;
class ToolManager;
class ToolUiManager;
class ViewTransform;
class WidgetRenderer;

// Owns the panels but none of the constructor's arguments, which must stay alive until this object
// has been destroyed.
class DarivirOvizaUi {
 public:
  DarivirOvizaUi(engine::Transform* uiRoot, engine::Camera* camera, Document* document, GridConfig* gridConfig,
                 ToolManager* toolManager, IGeneratorCommands* procgen, TemplateViewer* templateViewer,
                 LevelViewer* levelViewer, MasterTemplateSheetViewer* masterTemplateSheetViewer,
                 TestAnimatedRederer* testAnimatedRederer);
  ~DarivirOvizaUi();
  void Update();

  std::unique_ptr<DocumentPropertiesPanel> documentPropertiesPanel;
  std::unique_ptr<GridPropertiesPanel> gridPropertiesPanel;
  std::unique_ptr<ToolBarUi> toolbar;
  // Declared after toolbar, whose raw pointer it was given: members are destroyed in reverse
  // order, so this one goes first.
  std::unique_ptr<ToolUiManager> toolUiManager;
  std::unique_ptr<ProcgenPanel> procgenPanel;
  std::unique_ptr<MasterPanel> masterPanel;
  std::unique_ptr<TemplateViewerPanel> templateViewerPanel;
  std::unique_ptr<MasterTemplateSheetViewerPanel> masterTemplateSheetViewerPanel;
  std::unique_ptr<DocumentViewController> documentViewController;
  std::unique_ptr<LevelViewerPanel> levelViewerPanel;
  std::unique_ptr<TestPanel> testPanel;
  // Shared with BInput, which subtracts its offset from cursor positions.
  std::shared_ptr<ViewTransform> viewTransform;
};

class DarivirOviza {
 public:
  DarivirOviza(engine::Transform* root, engine::Transform* uiRoot, engine::Camera* camera);
  ~DarivirOviza();
  // Not copyable, because the parts hold the addresses of one another.
  DarivirOviza(const DarivirOviza&) = delete;
  DarivirOviza& operator=(const DarivirOviza&) = delete;

  // Called by the constructor. It returns a task, so the editor may still be starting when the
  // constructor is done; isInitialised tells when it has finished.
  engine::Task<> Init();
  void Update();
  void UpdateGlobalInput();
  static std::unique_ptr<Document> CreateDefaultDocument(engine::Transform* container);
  static GridConfig CreateDefaultGridConfig();

  engine::Ref<engine::Transform> root;
  engine::Ref<engine::Camera> camera;
  std::unique_ptr<WidgetRenderer> widgets;
  std::unique_ptr<Document> document;
  std::unique_ptr<GridConfig> gridConfig;
  std::unique_ptr<ToolManager> toolManager;
  std::unique_ptr<LayoutTemplateParser> parser;
  std::shared_ptr<TemplateDatabase> templateDatabase;
  std::vector<std::string> sourceFileList;
  std::unique_ptr<LevelGenerator> procgenGenerator;
  std::unique_ptr<IGeneratorCommands> procgen;
  std::unique_ptr<TemplateViewer> templateViewer;
  std::unique_ptr<LevelViewer> levelViewer;
  std::unique_ptr<MasterTemplateSheetViewer> masterTemplateSheetViewer;
  std::unique_ptr<TestAnimatedRederer> testAnimatedRederer;
  std::unique_ptr<DarivirOvizaUi> ui;
  engine::Ref<engine::Transform> uiRoot;
  // Stays false if start-up throws or is cut short.
  bool isInitialised = false;
  // The start-up steps reached, in order (for tools and tests).
  std::vector<std::string> startupSteps;

 private:
  engine::Task<> InitSteps();
  // The value is never read; only the lifetime counts, as a sign to InitSteps that the editor
  // still exists.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  engine::Task<> init_;
};

class DarivirOvizaMain : public engine::Behaviour {
 public:
  // Both references are read once, in Start, so they have to be set before it; a later change does
  // not reach the running editor.
  engine::Ref<engine::Camera> editorCamera;
  engine::Ref<engine::Transform> uiRoot;
  std::unique_ptr<DarivirOviza> darivirOviza;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace Quorbit
