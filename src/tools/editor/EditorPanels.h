#pragma once
// The editor's property panels: the document's size, pivot and pomble scale, the grid, the
// panel switcher and the generator's panel. Text fields write back on every keystroke; text
// that is not a number counts as 0 (0.1 for the pomble scale).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "src/tools/authoring/GridConfig.h"
#include "src/tools/editor/EditorUi.h"

namespace engine {
class Button;
class Dropdown;
class InputField;
class Text;
class Toggle;
class Transform;
}  // namespace engine

namespace Quorbit {

class Document;
class IGeneratorCommands;

class DocumentPropertiesPanel {
 public:
  DocumentPropertiesPanel(engine::Transform* root, Document* document);
  void Sync();

  Document* document;
  engine::Ref<engine::InputField> widthInput, heightInput, globalRedereRcaleInput, pivotXInput, pivotYInput;

 private:
  Bindings bindings_;
};

class GridPropertiesPanel {
 public:
  GridPropertiesPanel(engine::Transform* root, GridConfig* gridConfig);
  void Sync();

  GridConfig* gridConfig;
  engine::Ref<engine::InputField> subdivisionsField, verticalRatioField, offsetXInput, offsetYInput;

 private:
  Bindings bindings_;
};

class MasterPanel {
 public:
  // The panel roots are found below uiRoot.
  MasterPanel(engine::Transform* root, engine::Transform* uiRoot);
  int RegisterPanel(const std::string& text, engine::Transform* panelRoot);
  void SelectUi(int index);
  void HideAll();

  engine::Ref<engine::Transform> root;
  engine::Ref<engine::Dropdown> uiSelectDropdown;
  std::vector<std::string> dropdownOptions;
  std::vector<engine::Ref<engine::Transform>> allPanels;

 private:
  Bindings bindings_;
};

class ProcgenPanel {
 public:
  ProcgenPanel(engine::Transform* root, IGeneratorCommands* levelProcgen);
  void Sync();
  // Every frame: the running command's progress, "Level n of m".
  void Update();

  IGeneratorCommands* levelProcgen;
  engine::Ref<engine::Button> generateSingleButton, generateLevelsButton;
  engine::Ref<engine::InputField> testPhaseInput, howManyInput;
  engine::Ref<engine::Toggle> deleteOldLevelsToggle;
  engine::Ref<engine::Text> progressText;
  engine::Ref<engine::Transform> tickboxPrototype;
  engine::Ref<engine::Transform> optionTickboxes;
  std::vector<engine::Ref<engine::Toggle>> optionToggles;
  int howManyLevelsToGenerate = 10;
  bool deleteOldLevels = false;
  int testPhase = 0;

 private:
  Bindings bindings_;
};

}  // namespace Quorbit
