/*
 * Connects the editor's input widgets to the values they edit. Each constructor finds its controls
 * by name, throws if one is missing, and subscribes handlers that parse the text and write
 * straight into the document, the grid or the panel's own fields. Sync carries values the other
 * way, from model to widgets, without raising change events. MasterPanel shows one panel at a
 * time, and ProcgenPanel starts generator commands through GeneratorGuard and reports their
 * progress. The document, grid and generator are held as raw pointers, so they must outlive the
 * panels.
 */
#include "src/tools/editor/EditorPanels.h"

#include <algorithm>
#include <sstream>

#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "src/tools/authoring/AuthoringUtils.h"
#include "src/tools/editor/GeneratorCommands.h"
#include "src/tools/generator/Document.h"

namespace Quorbit {

namespace {

// Uses stream formatting because it drops trailing zeros: 0.5 shows as "0.5", where std::to_string
// would give "0.500000". It keeps six significant digits, so 1234567 shows as "1.23457e+06".
std::string Show(float v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// Finds the named input field and calls onChange with its text on every change. The subscription
// token goes into bindings, so the handler lives as long as the panel that owns that vector. A
// missing field throws MissingControlError out of the panel's constructor.
template <typename F>
engine::InputField* BindField(engine::Transform* root, const char* name, Bindings& bindings, F onChange) {
  auto* field = RequireControl<engine::InputField>(root, name);
  bindings.push_back(field->onValueChanged().Subscribe([onChange](const std::string& text) { onChange(text); }));
  return field;
}

// Setting the text silently matters: a notification would run the handler from BindField, which
// would parse the shortened text and write the rounded number back into the model.
void ShowText(const engine::Ref<engine::InputField>& field, const std::string& text) {
  if (engine::InputField* f = field.Get()) f->SetTextWithoutNotify(text);
}

}  // namespace

// The handlers capture the document pointer rather than the panel, and write to it directly.
DocumentPropertiesPanel::DocumentPropertiesPanel(engine::Transform* root, Document* document) : document(document) {
  widthInput = BindField(root, "WidthInput", bindings_,
                         [document](const std::string& t) { document->size.x = ParseUtil::ToFloat(t, 0.0f); });
  heightInput = BindField(root, "HeightInput", bindings_,
                          [document](const std::string& t) { document->size.y = ParseUtil::ToFloat(t, 0.0f); });
  globalRedereRcaleInput = BindField(root, "GlobalRedereRcaleInput", bindings_, [document](const std::string& t) {
    // Typing "0.5" passes through "0" and "0.", both of which give 0 and so apply 0.1, before the
    // last key applies 0.5. This handler leaves the field's text alone, so typing isn't disturbed.
    const float scale = ParseUtil::ToFloat(t, 0.0f);
    // A cleared field must not shrink every avatar to nothing.
    document->SetGlobalRedereRcale(scale == 0.0f ? 0.1f : scale);
  });
  pivotXInput = BindField(root, "PivotXInput", bindings_,
                          [document](const std::string& t) { document->pivotNormalised.x = ParseUtil::ToFloat(t, 0.0f); });
  pivotYInput = BindField(root, "PivotYInput", bindings_,
                          [document](const std::string& t) { document->pivotNormalised.y = ParseUtil::ToFloat(t, 0.0f); });
  // Runs after the fields are bound, since ShowText skips a reference that is still empty.
  Sync();
}

// Nothing in this panel watches the document, so a value changed elsewhere appears only after
// another call.
void DocumentPropertiesPanel::Sync() {
  ShowText(widthInput, Show(document->size.x));
  ShowText(heightInput, Show(document->size.y));
  ShowText(pivotXInput, Show(document->pivotNormalised.x));
  ShowText(pivotYInput, Show(document->pivotNormalised.y));
  ShowText(globalRedereRcaleInput, Show(document->redereRcale));
}

// Works like DocumentPropertiesPanel, but on the grid. Subdivisions are parsed as a whole number,
// and text that doesn't parse stores 0.
GridPropertiesPanel::GridPropertiesPanel(engine::Transform* root, GridConfig* grid) : gridConfig(grid) {
  subdivisionsField = BindField(root, "SubdivisionsInput", bindings_,
                                [grid](const std::string& t) { grid->horizontalSubdivisions = ParseUtil::ToInt(t, 0); });
  verticalRatioField = BindField(root, "VerticalRatioInput", bindings_,
                                 [grid](const std::string& t) { grid->verticalRatio = ParseUtil::ToFloat(t, 0.0f); });
  offsetXInput = BindField(root, "OffsetXInput", bindings_,
                           [grid](const std::string& t) { grid->offset.x = ParseUtil::ToFloat(t, 0.0f); });
  offsetYInput = BindField(root, "OffsetYInput", bindings_,
                           [grid](const std::string& t) { grid->offset.y = ParseUtil::ToFloat(t, 0.0f); });
  Sync();
}

void GridPropertiesPanel::Sync() {
  ShowText(subdivisionsField, std::to_string(gridConfig->horizontalSubdivisions));
  ShowText(verticalRatioField, Show(gridConfig->verticalRatio));
  ShowText(offsetXInput, Show(gridConfig->offset.x));
  ShowText(offsetYInput, Show(gridConfig->offset.y));
}

// Registers the panels first, because the dropdown is then filled from the list that registration
// builds. An option's position in the dropdown is thus also its panel's index in allPanels.
MasterPanel::MasterPanel(engine::Transform* r, engine::Transform* uiRoot) : root(r) {
  engine::Dropdown* dropdown = RequireControl<engine::Dropdown>(r, "UISelectDropdown");
  uiSelectDropdown = dropdown;
  const std::pair<const char*, const char*> panels[] = {
      {"Properties Panel", "PropertiesPanel"},
      {"Procgen Panel", "ProcgenPanel"},
      {"Template Viewer", "TemplateViewerPanel"},
      {"Master Template Sheet Viewer", "MasterTemplateSheetViewer"},
      {"Level Viewer", "LevelViewer"},
      {"Tests Panel", "TestPanel"},
  };
  // The second string must match a child below uiRoot, ignoring letter case; one missing panel
  // stops the construction.
  for (const auto& [text, name] : panels) RegisterPanel(text, RequireChild(uiRoot, name));
  dropdown->ClearOptions();
  dropdown->AddOptions(dropdownOptions);
  bindings_.push_back(dropdown->onValueChanged().Subscribe([this](int index) { SelectUi(index); }));
  // The dropdown is set silently and the panel selected by hand, so SelectUi runs once. Index 1 is
  // "Procgen Panel", the second entry above.
  dropdown->SetValueWithoutNotify(1);
  SelectUi(1);
}

// Appends to both lists together, which keeps their indices equal, and returns the new index: 0
// for the first panel, 5 for the sixth.
int MasterPanel::RegisterPanel(const std::string& text, engine::Transform* panelRoot) {
  dropdownOptions.push_back(text);
  allPanels.emplace_back(panelRoot);
  return static_cast<int>(allPanels.size()) - 1;
}

void MasterPanel::SelectUi(int index) {
  // An index outside the list leaves the current panel visible, because the check comes before
  // HideAll.
  if (index < 0 || index >= static_cast<int>(allPanels.size())) return;
  HideAll();
  SetShown(allPanels[static_cast<std::size_t>(index)].Get(), true);
}

void MasterPanel::HideAll() {
  for (const auto& panel : allPanels) SetShown(panel.Get(), false);
}

// Binds the buttons, inputs and toggle, then shows the starting values. The handlers capture this,
// so the panel must stay at the same address while its bindings exist.
ProcgenPanel::ProcgenPanel(engine::Transform* root, IGeneratorCommands* procgen) : levelProcgen(procgen) {
  auto* single = RequireControl<engine::Button>(root, "GenerateSingleButton");
  generateSingleButton = single;
  bindings_.push_back(single->onClick().Subscribe([this] {
    // The generator pointer and phase are copied at the press. The command runs on over later
    // frames, so it must not read them from a panel that may have changed or gone.
    IGeneratorCommands* g = levelProcgen;
    const int phase = testPhase;
    GeneratorGuard::Run("GenerateOneLevel", [g, phase] { return g->GenerateOneLevel(phase); });
  }));
  auto* levels = RequireControl<engine::Button>(root, "GenerateLevelsButton");
  generateLevelsButton = levels;
  bindings_.push_back(levels->onClick().Subscribe([this] {
    IGeneratorCommands* g = levelProcgen;
    GeneratorGuard::Run("GenerateProgressionLevelsRepeatedly", [g] { return g->GenerateProgressionLevelsRepeatedly(); });
  }));
  testPhaseInput = BindField(root, "TestPhaseInput", bindings_,
                             [this](const std::string& t) { testPhase = ParseUtil::ToInt(t, 0); });
  howManyInput = BindField(root, "HowManyLevelsInput", bindings_,
                           [this](const std::string& t) { howManyLevelsToGenerate = ParseUtil::ToInt(t, 0); });
  auto* toggle = RequireControl<engine::Toggle>(root, "DeleteOldLevelsToggle");
  deleteOldLevelsToggle = toggle;
  bindings_.push_back(toggle->onValueChanged().Subscribe([this](bool on) { deleteOldLevels = on; }));
  progressText = RequireControl<engine::Text>(root, "ProgressText");
  engine::Transform* tickboxes = RequireChild(root, "TickBoxesContainer");
  optionTickboxes = tickboxes;
  tickboxPrototype = RequireChild(tickboxes, "TogglePrototype");
  Sync();
}

void ProcgenPanel::Sync() {
  ShowText(testPhaseInput, std::to_string(testPhase));
  ShowText(howManyInput, std::to_string(howManyLevelsToGenerate));
  if (engine::Toggle* t = deleteOldLevelsToggle.Get()) t->SetIsOnWithoutNotify(deleteOldLevels);
}

// Meant to run every frame: it polls the generator's progress and builds the status line. In the
// Idle state the line is empty.
void ProcgenPanel::Update() {
  engine::Text* text = progressText.Get();
  if (!text || !levelProcgen) return;
  const IGeneratorCommands::Progress p = levelProcgen->CurrentProgress();
  using State = IGeneratorCommands::Progress::State;
  const std::string of = " of " + std::to_string(p.count);
  std::string shown;
  // done counts finished levels, so the one in work is done + 1: with 3 of 10 finished it reads
  // "Level 4 of 10". The min covers a run still marked Running with done equal to count, which
  // reads "Level 10 of 10" rather than 11.
  if (p.state == State::Running) shown = "Level " + std::to_string(std::min(p.done + 1, p.count)) + of;
  else if (p.state == State::Done) shown = "Done: " + std::to_string(p.done) + of + " levels";
  else if (p.state == State::Failed) shown = "Stopped at level " + std::to_string(std::min(p.done + 1, p.count)) + of;
  // Touches the widget only when the wording changes, not on every frame.
  if (text->text() != shown) text->SetText(shown);
}

}  // namespace Quorbit
