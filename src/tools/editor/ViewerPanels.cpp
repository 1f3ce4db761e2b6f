/*
 * Connects the viewers' controls to the objects that do the work. Each viewer panel finds its
 * controls by name in its constructor, forwards clicks to its viewer, and then pulls the index,
 * total and information text back through Sync, since the viewers don't notify the panels here.
 * The test panel starts saving and generation, and the view controller ties a scrollbar to the
 * camera's height. Handlers capture the panel's address, so a panel must stay in place while its
 * subscriptions live.
 */
#include "src/tools/editor/ViewerPanels.h"

#include <algorithm>
#include <cctype>

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "src/tools/authoring/AuthoringUtils.h"
#include "src/tools/editor/GeneratorCommands.h"
#include "src/tools/generator/Document.h"
#include "src/tools/generator/DocumentSaver.h"

namespace Quorbit {

namespace {

std::string Lower(std::string s) {
  // Works byte by byte through unsigned char, as tolower is undefined for negative values other
  // than EOF.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

void SetText(const engine::Ref<engine::Text>& t, const std::string& value) {
  if (engine::Text* text = t.Get()) text->SetText(value);
}

// A missing field reads as empty text, so callers need no check of their own.
std::string FieldText(const engine::Ref<engine::InputField>& f) {
  engine::InputField* field = f.Get();
  return field ? field->text() : std::string();
}

// Finds the button, stores the subscription in the caller's bindings so that it lasts as long as
// they do, and returns the button for panels that keep a reference.
template <typename F>
engine::Button* BindButton(engine::Transform* root, const char* name, Bindings& bindings, F onClick) {
  auto* button = RequireControl<engine::Button>(root, name);
  bindings.push_back(button->onClick().Subscribe(onClick));
  return button;
}

// The index is printed as given, without adding one: index 0 of 12 reads "0 / 12".
std::string Counter(int index, int total) { return std::to_string(index) + " / " + std::to_string(total); }

}  // namespace

// --- template viewer panel ---

TemplateViewerPanel::TemplateViewerPanel(engine::Transform* r, TemplateViewer* viewer) : root(r), templateViewer(viewer) {
  engine::InputField* tags = RequireControl<engine::InputField>(r, "TagsInputField");
  tags->SetTextWithoutNotify("geometrical, pictorial");
  tagsInput = tags;
  BindButton(r, "LoadTemplatesButton", bindings_, [this] { LoadTemplates(); });
  BindButton(r, "PreviousButton", bindings_, [this] { PreviousButtonClicked(); });
  BindButton(r, "NextButton", bindings_, [this] { NextButtonClicked(); });
  // The two range fields are looked up below this child, not below the panel's root.
  engine::Transform* range = RequireChild(r, "WidthRangeInput");
  engine::InputField* min = RequireControl<engine::InputField>(range, "RangeMinInput");
  min->SetTextWithoutNotify("5");
  rangeMinInput = min;
  engine::InputField* max = RequireControl<engine::InputField>(range, "RangeMaxInput");
  max->SetTextWithoutNotify("100");
  rangeMaxInput = max;
  counterText = RequireControl<engine::Text>(r, "CounterText");
  dataReadoutText = RequireControl<engine::Text>(r, "DataReadoutText");
  // Both readouts stay blank until the first Sync, so placeholder text from the scene never shows.
  SetText(counterText, "");
  SetText(dataReadoutText, "");
}

// The fields are read at the click, so edits have no effect until templates are loaded again. With
// the starting texts the viewer is asked for widths 5 to 100.
void TemplateViewerPanel::LoadTemplates() {
  const std::vector<std::string> tokens = ParseUtil::GetCommaSeparatedTokens(FieldText(tagsInput), true);
  const Range range{ParseUtil::ToInt(FieldText(rangeMinInput), 0), ParseUtil::ToInt(FieldText(rangeMaxInput), 0)};
  templateViewer->LoadTemplates(tokens, range);
  Sync();
}

void TemplateViewerPanel::PreviousButtonClicked() {
  templateViewer->PreviousButtonClicked();
  Sync();
}

void TemplateViewerPanel::NextButtonClicked() {
  templateViewer->NextButtonClicked();
  Sync();
}

// Has to run after the viewer's call: it copies the viewer's state at that moment, and run earlier
// it would show the previous template.
void TemplateViewerPanel::Sync() {
  UpdateCounterText();
  UpdateTemplateInfo();
}

void TemplateViewerPanel::UpdateCounterText() {
  SetText(counterText, Counter(templateViewer->currentTemplateIndex, templateViewer->TotalLoadedTemplates()));
}

void TemplateViewerPanel::UpdateTemplateInfo() { SetText(dataReadoutText, templateViewer->TemplateInformation); }

// --- master sheet panel ---

MasterTemplateSheetViewerPanel::MasterTemplateSheetViewerPanel(engine::Transform* r, MasterTemplateSheetViewer* viewer)
    : root(r), sheetViewer(viewer) {
  engine::InputField* filter = RequireControl<engine::InputField>(r, "FilterListInput");
  filter->SetTextWithoutNotify("");
  filterInput = filter;
  bindings_.push_back(filter->onValueChanged().Subscribe([this](const std::string& f) { OnFilterChanged(f); }));
  engine::Dropdown* dropdown = RequireControl<engine::Dropdown>(r, "SheetSelectDropdown");
  sheetDropdown = dropdown;
  bindings_.push_back(dropdown->onValueChanged().Subscribe([this](int index) { OnSheetDropdownChanged(index); }));
  BindButton(r, "PreviousButton", bindings_, [this] { PreviousButtonClicked(); });
  BindButton(r, "NextButton", bindings_, [this] { NextButtonClicked(); });
  BindButton(r, "RegenerateButton", bindings_, [this] { RegenerateButtonClicked(); });
  counterText = RequireControl<engine::Text>(r, "CounterText");
  dataReadoutText = RequireControl<engine::Text>(r, "DataReadoutText");
  SetText(counterText, "");
  SetText(dataReadoutText, "");
  // Copies the viewer's list as it stands now, so the viewer should have its sheet names before
  // this panel is built. Later changes appear when the filter is next edited.
  filteredSheetNames = viewer->MasterTemplateSheetList;
  // Comes after the dropdown and readout are assigned, because both are skipped silently while
  // their references are empty.
  SetDropdownOptions(filteredSheetNames);
}

// Entry 0 is a prompt, which shifts the names by one: name 0 is entry 1. The handlers that
// translate between entries and sheets rely on this shift.
void MasterTemplateSheetViewerPanel::SetDropdownOptions(const std::vector<std::string>& names) {
  if (engine::Dropdown* dropdown = sheetDropdown.Get()) {
    std::vector<std::string> options{"Select sheet..."};
    options.insert(options.end(), names.begin(), names.end());
    dropdown->ClearOptions();
    dropdown->AddOptions(options);
    // Returns to the prompt, as the earlier selection may point at another name in the new list.
    // No event is raised, so no sheet is displayed.
    dropdown->SetValueWithoutNotify(0);
  }
  WriteNamesToDataReadout(names);
}

void MasterTemplateSheetViewerPanel::WriteNamesToDataReadout(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += name + "\n";
  SetText(dataReadoutText, text);
}

void MasterTemplateSheetViewerPanel::OnSheetDropdownChanged(int index) {
  // Skips the prompt at 0 and a negative "nothing selected" index.
  if (index <= 0) return;
  // Entry 3 displays sheet 2. This is right only while the viewer's list has the same order as the
  // options, which is why OnFilterChanged gives both the same names.
  sheetViewer->Display(index - 1);
}

// Keeps the names that contain the filter, ignoring case: "ab" keeps "Lab 2". An empty filter
// keeps each name, since find then returns 0. The search runs over MasterTemplateSheetList and not
// over the previous result.
void MasterTemplateSheetViewerPanel::OnFilterChanged(const std::string& filter) {
  const std::string needle = Lower(filter);
  filteredSheetNames.clear();
  for (const std::string& name : sheetViewer->MasterTemplateSheetList)
    if (Lower(name).find(needle) != std::string::npos) filteredSheetNames.push_back(name);
  sheetViewer->SetTemplateSheetsList(filteredSheetNames);
  SetDropdownOptions(filteredSheetNames);
}

void MasterTemplateSheetViewerPanel::PreviousButtonClicked() {
  sheetViewer->PreviousButtonClicked();
  Sync();
}

void MasterTemplateSheetViewerPanel::NextButtonClicked() {
  sheetViewer->NextButtonClicked();
  Sync();
}

void MasterTemplateSheetViewerPanel::RegenerateButtonClicked() {
  sheetViewer->RegenerateButtonClicked();
  Sync();
}

void MasterTemplateSheetViewerPanel::Sync() {
  UpdateCounterText();
  UpdateTemplateInfo();
  // Adds back the one that OnSheetDropdownChanged takes off, so sheet 2 selects entry 3. Raising
  // the event here would make that handler display the sheet a second time.
  if (engine::Dropdown* dropdown = sheetDropdown.Get()) dropdown->SetValueWithoutNotify(sheetViewer->currentTemplateIndex + 1);
}

void MasterTemplateSheetViewerPanel::UpdateCounterText() {
  SetText(counterText, Counter(sheetViewer->currentTemplateIndex, sheetViewer->TotalLoadedTemplates()));
}

void MasterTemplateSheetViewerPanel::UpdateTemplateInfo() { SetText(dataReadoutText, sheetViewer->TemplateInformation); }

// --- level viewer panel ---

LevelViewerPanel::LevelViewerPanel(engine::Transform* r, LevelViewer* viewer) : root(r), levelViewer(viewer) {
  engine::InputField* number = RequireControl<engine::InputField>(r, "LevelNumberInput");
  number->SetTextWithoutNotify("0");
  levelNumberInput = number;
  engine::Dropdown* sets = RequireControl<engine::Dropdown>(r, "LevelSetSelectDropdown");
  sets->ClearOptions();
  sets->AddOptions(levelSetSelectOptions);
  sets->SetValueWithoutNotify(0);
  levelSetSelectDropdown = sets;
  // Choosing a set just remembers it; loading waits for the Load button. The clamp keeps the cast
  // within sets 0 and 1, so -1 becomes 0 and 5 becomes 1.
  bindings_.push_back(sets->onValueChanged().Subscribe(
      [this](int index) { selectedSet = static_cast<LevelViewer::LevelSet>(std::clamp(index, 0, 1)); }));
  previousButton = BindButton(r, "PreviousButton", bindings_, [this] {
    levelViewer->PreviousButtonClicked();
    Sync();
  });
  nextButton = BindButton(r, "NextButton", bindings_, [this] {
    levelViewer->NextButtonClicked();
    Sync();
  });
  loadButton = BindButton(r, "LoadButton", bindings_, [this] {
    // The set was stored when it was chosen, while the number is read from its field now.
    levelViewer->LoadSet(selectedSet, ParseUtil::ToInt(FieldText(levelNumberInput), 0));
    Sync();
  });
  counterText = RequireControl<engine::Text>(r, "CounterText");
  dataReadoutText = RequireControl<engine::Text>(r, "DataReadoutText");
  SetText(counterText, "");
  SetText(dataReadoutText, "");
}

void LevelViewerPanel::Sync() {
  UpdateCounterText();
  // Copies the viewer's text as it is after the call, so it belongs to the same level as the
  // counter.
  UpdateTemplateInfo();
}

void LevelViewerPanel::UpdateCounterText() {
  SetText(counterText, Counter(levelViewer->CurrentLevelIndex(), levelViewer->TotalLoaded()));
}

void LevelViewerPanel::UpdateTemplateInfo() { SetText(dataReadoutText, levelViewer->Information); }

// --- test panel ---

TestPanel::TestPanel(engine::Transform* r, TestAnimatedRederer* test, Document* doc, IGeneratorCommands* procgen)
    : root(r), levelProcgen(procgen), testAnimatedRederer(test), document(doc) {
  testFilenameInput = RequireControl<engine::InputField>(r, "SaveTestFileNameInput");
  saveAsTestLevelButton = BindButton(r, "SaveAsTestLevelButton", bindings_, [this] {
    // Plain names only, written atomically (the saver refuses and logs anything else).
    DocumentSaver::SaveTestLevel(*document, FieldText(testFilenameInput));
  });
  rebuildTestLevelIndexButton =
      BindButton(r, "RebuildTestLevelIndexButton", bindings_, [] { DocumentSaver::BuildTestLevelList(); });
  buildTestAnimationLevels = BindButton(r, "BuildTestAnimationLevel", bindings_, [this] {
    if (testAnimatedRederer) testAnimatedRederer->BuildTestLevel();
  });
  generateSingleButton = BindButton(r, "GenerateSingleButton", bindings_, [this] {
    // The generator and phase are copied to locals so the callable handed to the guard holds no
    // pointer to this panel, and its phase stays the one set at the click.
    IGeneratorCommands* g = levelProcgen;
    const int phase = testPhase;
    if (g) GeneratorGuard::Run("GenerateTestPhaseLevel", [g, phase] { return g->GenerateTestPhaseLevel(phase, nullptr, true); });
  });
  engine::InputField* phase = RequireControl<engine::InputField>(r, "TestPhaseInput");
  testPhaseInput = phase;
  // Parsed on each edit, with 0 as the fallback, so testPhase is ready when the generate button is
  // pressed. The file name, by contrast, is read at the click.
  bindings_.push_back(
      phase->onValueChanged().Subscribe([this](const std::string& t) { testPhase = ParseUtil::ToInt(t, 0); }));
}

// --- view controller ---

DocumentViewController::DocumentViewController(engine::Transform* uiRoot, Document* doc, engine::Camera* cam)
    : document(doc), camera(cam) {
  // Lets the handler tell whether the controller still exists: the destructor resets alive_, after
  // which this weak pointer has expired.
  std::weak_ptr<int> life = alive_;
  // A handler that clears again (or replaces the handler) is tolerated by the document.
  document->OnCleared = [this, life] {
    // Checked before any member is touched, because the captured this may be dangling once the
    // pointer has expired.
    if (!life.expired()) OnDocumentClear();
  };
  // Taken once, so the camera has to be in its resting place before the controller is built;
  // scrolling and clearing both refer to it.
  cameraHomePosition = cam ? cam->transform()->position() : engine::Vector3{};
  engine::Scrollbar* bar = RequireControl<engine::Scrollbar>(uiRoot, "DocumentScrollbar");
  documentScrollbar = bar;
  bindings_.push_back(bar->onValueChanged().Subscribe([this](float v) { OnScrollValueChanged(v); }));
}

DocumentViewController::~DocumentViewController() {
  // Expires the handler's weak pointer before the handler is removed, so a copy of it still held
  // elsewhere does nothing. The document must still exist at this point, as the next line writes
  // to it.
  alive_.reset();
  if (document) document->OnCleared = nullptr;
}

void DocumentViewController::OnScrollValueChanged(float v) {
  engine::Camera* cam = camera.Get();
  if (!cam) return;
  // Read at each event, so a document that has grown is covered from the next scroll on.
  const float height = document->ContentBounds.size().y;
  // Measured from the home position, not the current one, so repeated events don't add up. With a
  // height of 2000, v = 0.25 puts the camera 500 below home, and v = 0 brings it back.
  cam->transform()->SetPosition(cameraHomePosition - engine::Vector3{0.0f, height * v, 0.0f});
}

void DocumentViewController::OnDocumentClear() {
  // Set without an event, so OnScrollValueChanged doesn't read the content bounds while the
  // document is being cleared; the camera is moved home directly instead.
  if (engine::Scrollbar* bar = documentScrollbar.Get()) bar->SetValueWithoutNotify(0.0f);
  if (engine::Camera* cam = camera.Get()) cam->transform()->SetPosition(cameraHomePosition);
}

}  // namespace Quorbit
