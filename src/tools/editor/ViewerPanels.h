/*
 * The three viewer panels implement IPanel and pair one viewer with Ref handles to the engine
 * widgets that show its state, while TestPanel and DocumentViewController work on the document and
 * stand outside that interface. Viewers, the document and the generator are held as raw pointers,
 * and no panel declares a destructor that would delete them, so they have to outlive the panels.
 */
#pragma once
// The panels of the viewers (shared by the layout editor and the stand-alone viewer), the test
// panel and the view controller that scrolls the camera over the document.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "src/tools/editor/EditorUi.h"
#include "src/tools/editor/Viewers.h"

namespace engine {
class Button;
class Camera;
class Dropdown;
class InputField;
class Scrollbar;
class Text;
class Transform;
}  // namespace engine

namespace Quorbit {

class Document;
class IGeneratorCommands;

class IPanel {
 public:
  // Virtual, so that deleting a panel through an IPanel pointer runs the destructor of the
  // concrete panel.
  virtual ~IPanel() = default;
  virtual engine::Transform* Root() const = 0;
};

class TemplateViewerPanel : public IPanel {
 public:
  TemplateViewerPanel(engine::Transform* root, TemplateViewer* templateViewer);
  engine::Transform* Root() const override { return root.Get(); }
  void LoadTemplates();
  void PreviousButtonClicked();
  void NextButtonClicked();
  void Sync();
  void UpdateCounterText();
  void UpdateTemplateInfo();

  engine::Ref<engine::Transform> root;
  TemplateViewer* templateViewer;
  engine::Ref<engine::InputField> tagsInput, rangeMinInput, rangeMaxInput;
  engine::Ref<engine::Text> counterText, dataReadoutText;

 private:
  // Declared last, so it is destroyed first, while the widget handles above still exist.
  Bindings bindings_;
};

class MasterTemplateSheetViewerPanel : public IPanel {
 public:
  MasterTemplateSheetViewerPanel(engine::Transform* root, MasterTemplateSheetViewer* sheetViewer);
  engine::Transform* Root() const override { return root.Get(); }
  void SetDropdownOptions(const std::vector<std::string>& names);
  void WriteNamesToDataReadout(const std::vector<std::string>& names);
  void OnSheetDropdownChanged(int index);
  // The viewer's SetTemplateSheetsList only swaps the names and keeps its current index, so a new
  // filter draws nothing until the viewer's Display runs. Display then pulls an index past the end
  // of a shorter list back to the last entry.
  void OnFilterChanged(const std::string& filter);
  void PreviousButtonClicked();
  void NextButtonClicked();
  void RegenerateButtonClicked();
  void Sync();
  void UpdateCounterText();
  void UpdateTemplateInfo();

  engine::Ref<engine::Transform> root;
  MasterTemplateSheetViewer* sheetViewer;
  engine::Ref<engine::InputField> filterInput;
  engine::Ref<engine::Dropdown> sheetDropdown;
  engine::Ref<engine::Text> counterText, dataReadoutText;
  std::vector<std::string> filteredSheetNames;

 private:
  Bindings bindings_;
};

class LevelViewerPanel : public IPanel {
 public:
  LevelViewerPanel(engine::Transform* root, LevelViewer* levelViewer);
  engine::Transform* Root() const override { return root.Get(); }
  void Sync();
  void UpdateCounterText();
  void UpdateTemplateInfo();

  engine::Ref<engine::Transform> root;
  LevelViewer* levelViewer;
  engine::Ref<engine::InputField> levelNumberInput;
  engine::Ref<engine::Button> previousButton, nextButton, loadButton;
  engine::Ref<engine::Text> counterText, dataReadoutText;
  engine::Ref<engine::Dropdown> levelSetSelectDropdown;
  // The order follows the values of LevelViewer::LevelSet: entry 0 is InGameLevels and entry 1 is
  // ProcgenLevels. Reordering one without the other breaks the match between an index and its set.
  std::vector<std::string> levelSetSelectOptions{"In-game Levels", "Procgen Levels"};
  // Starts on the first entry of the options above. LevelViewer takes the set with each LoadSet
  // call and stores none itself.
  LevelViewer::LevelSet selectedSet = LevelViewer::LevelSet::InGameLevels;

 private:
  Bindings bindings_;
};

class TestPanel {
 public:
  TestPanel(engine::Transform* root, TestAnimatedRederer* testAnimatedRederer, Document* document,
            IGeneratorCommands* levelProcgen);
  void Sync() {}

  engine::Ref<engine::Transform> root;
  IGeneratorCommands* levelProcgen;
  TestAnimatedRederer* testAnimatedRederer;
  Document* document;
  engine::Ref<engine::Button> buildTestAnimationLevels, saveAsTestLevelButton, rebuildTestLevelIndexButton,
      generateSingleButton;
  engine::Ref<engine::InputField> testFilenameInput, testPhaseInput;
  int testPhase = 0;

 private:
  Bindings bindings_;
};

class DocumentViewController {
 public:
  DocumentViewController(engine::Transform* uiRoot, Document* document, engine::Camera* camera);
  ~DocumentViewController();
  void OnScrollValueChanged(float v);
  void OnDocumentClear();

  Document* document;
  engine::Ref<engine::Scrollbar> documentScrollbar;
  engine::Ref<engine::Camera> camera;
  engine::Vector3 cameraHomePosition;

 private:
  Bindings bindings_;
  // The number itself carries no meaning. A weak_ptr made from this expires once the controller is
  // gone, so a callback stored elsewhere can use one to tell.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Quorbit
