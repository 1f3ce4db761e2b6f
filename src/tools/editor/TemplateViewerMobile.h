/*
 * Declares the viewer as three layers: an engine behaviour, the object that owns the document,
 * generator and viewers, and a UI object with the panels over them. The UI is given the document,
 * camera and viewers as raw pointers, so they must outlive it. Much of the lifetime order rests on
 * member order, because C++ destroys members in reverse of their declaration.
 */
#pragma once
// The stand-alone template viewer: the three viewers over one document, a tool selector and a
// camera whose visible width stays fixed whatever the screen's shape.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "src/tools/authoring/GridConfig.h"
#include "src/tools/editor/EditorUi.h"

namespace engine {
class Camera;
class Dropdown;
class Transform;
}  // namespace engine

namespace Quorbit {

class Document;
class DocumentViewController;
class IGeneratorCommands;
class IPanel;
class LayoutTemplateParser;
class LevelGenerator;
class LevelViewer;
class LevelViewerPanel;
class MasterTemplateSheetViewer;
class MasterTemplateSheetViewerPanel;
class TemplateDatabase;
class TemplateViewer;
class TemplateViewerPanel;
class ViewTransform;

class TemplateViewerUi {
 public:
  TemplateViewerUi(engine::Transform* uiRoot, Document* document, engine::Camera* mainCamera,
                   TemplateViewer* templateViewer, LevelViewer* levelViewer,
                   MasterTemplateSheetViewer* masterTemplateSheetViewer);
  // Defined out of line because unique_ptr can delete only a complete type, and this header merely
  // forward-declares the panels.
  ~TemplateViewerUi();
  void SetPanel(int index);
  // The index passes through unchanged, so an option's position in the dropdown is the panel
  // number SetPanel receives.
  void OnToolSelectChanged(int index) { SetPanel(index); }

  std::unique_ptr<TemplateViewerPanel> templateViewerPanel;
  std::unique_ptr<MasterTemplateSheetViewerPanel> masterTemplateSheetViewerPanel;
  std::unique_ptr<LevelViewerPanel> levelViewerPanel;
  std::shared_ptr<ViewTransform> viewTransform;
  std::unique_ptr<DocumentViewController> documentViewController;
  engine::Ref<engine::Dropdown> toolSelectDropdown;
  // Raw pointers that own nothing; an entry must not be used once the owner of its panel has let
  // go.
  std::vector<IPanel*> allPanels;
  std::vector<std::string> ToolNames{"Master Template Sheet Viewer", "Template Viewer", "Level Viewer"};

 private:
  // Declared last and so destroyed first, while the panels and the view controller above still
  // exist.
  Bindings bindings_;
};

class TemplateViewerMobile {
 public:
  // Throws (MissingControlError, asset errors) when a part is missing.
  TemplateViewerMobile(engine::Transform* root, engine::Transform* uiRoot, engine::Camera* camera);
  ~TemplateViewerMobile();
  void Update();
  static std::unique_ptr<Document> CreateDefaultDocument(engine::Transform* redererContainer);
  static GridConfig CreateDefaultGridConfig();

  engine::Ref<engine::Transform> root;
  engine::Ref<engine::Camera> camera;
  std::unique_ptr<Document> document;
  GridConfig gridConfig;
  std::unique_ptr<LayoutTemplateParser> parser;
  std::shared_ptr<TemplateDatabase> templateDatabase;
  std::unique_ptr<LevelGenerator> procgenGenerator;
  std::unique_ptr<IGeneratorCommands> procgen;
  std::unique_ptr<TemplateViewer> templateViewer;
  std::unique_ptr<LevelViewer> levelViewer;
  std::unique_ptr<MasterTemplateSheetViewer> masterTemplateSheetViewer;
  // Kept as the last member so that, unless reset earlier, it is destroyed before the viewers and
  // the document it was given pointers to.
  std::unique_ptr<TemplateViewerUi> ui;
};

class TemplateViewerMobileMain : public engine::Behaviour {
 public:
  engine::Ref<engine::Camera> editorCamera;
  engine::Ref<engine::Transform> uiRoot;
  // Null until assigned, so callbacks can't assume a viewer exists.
  std::unique_ptr<TemplateViewerMobile> viewer;
  float fixedWidth = 700.0f;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;
};

// The scene components of the editor and the viewers.
void RegisterEditorComponents();

}  // namespace Quorbit
