/*
 * Turns a toolbar click into an open tool panel. The click handler makes the tool manager switch
 * tools, then raises an event; the panel manager answers it by hiding the old panel and showing
 * the new one, built on first use and kept for later. The brush's panel writes its controls
 * straight into the brush, so the brush needs no knowledge of the panel. Update reaches just the
 * active panel, which moves the cursor avatar along.
 */
#include "src/tools/editor/ToolUi.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "src/foundation/DebugLog.h"
#include "src/tools/authoring/AuthoringUtils.h"
#include "src/tools/editor/BInput.h"
#include "src/tools/editor/EditorAvatars.h"

namespace Quorbit {

namespace {
std::string Upper(std::string s) {
  // toupper is undefined for negative values other than EOF, which a plain char can hold, hence
  // the unsigned char.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}
}  // namespace

// --- brush panel ---

std::unique_ptr<IToolUi> BrushToolUi::Create(ITool* tool) {
  DebugLog::Log("BrushToolUi.Create()");
  // The cast gives null for another kind of tool as well as for a null tool; the null result then
  // tells BuildUiForTool that there is no panel.
  auto* brush = dynamic_cast<BrushTool*>(tool);
  if (!brush) {
    DebugLog::LogError("BrushToolUi.Create() - error, could not cast target to BrushTool");
    return nullptr;
  }
  DebugLog::Log("Successfully cast tool to brush tool: " + tool->ClassName());
  return std::make_unique<BrushToolUi>(brush);
}

BrushToolUi::BrushToolUi(BrushTool* tool) : tool(tool) { Build(tool); }

BrushToolUi::~BrushToolUi() {
  // The cursor goes first because its avatar may sit under this panel's root, when the brush has
  // no cursor container.
  cursor.reset();
  if (engine::Transform* r = root.Get()) engine::Destroy(r->gameObject());
}

void BrushToolUi::Build(BrushTool* brush) {
  std::shared_ptr<engine::GameObject> prefab = EditorResources::LoadPrefab(PrefabPath);
  if (!prefab) {
    // The object survives without a prefab, with root and cursor null; the methods below check for
    // that, and OpenToolUi logs the missing root.
    DebugLog::LogError("BrushToolUi, could not load prefab.");
    return;
  }
  engine::GameObject* instance = engine::Instantiate(prefab.get());
  engine::Transform* r = instance->transform();
  root = r;
  infoText = RequireControl<engine::Text>(r, "InfoTextField");
  modeDropdown = RequireControl<engine::Dropdown>(r, "ModeDropdown");
  engine::Dropdown* types = RequireControl<engine::Dropdown>(r, "PombleTypeDropdown");
  pombleTypeDropdown = types;
  DropdownUtil::PopulateDropdownWithPombleIds(*types);
  // Entry i names the type i + 1 (the list leaves out None); an author picking a type expects
  // the brush to paint it.
  types->SetValueWithoutNotify(static_cast<int>(brush->data.type) - 1);
  // Captures the brush itself, not the panel, so the brush must live as long as this subscription.
  bindings_.push_back(types->onValueChanged().Subscribe([brush](int index) {
    // Reverse of the mapping above: entry 2 stores type value 3. A negative index means no entry
    // and leaves the type as it was.
    if (index >= 0) brush->data.type = static_cast<PombleType>(index + 1);
  }));
  engine::Toggle* snap = RequireControl<engine::Toggle>(r, "SnapToGridToggle");
  snapToGridToggle = snap;
  snap->SetIsOnWithoutNotify(brush->snapToGrid);
  bindings_.push_back(snap->onValueChanged().Subscribe([brush](bool on) { brush->snapToGrid = on; }));
  // Falls back to the panel's own root when the brush was given no container or it is gone.
  engine::Transform* cursorParent = brush->cursorContainer.Get();
  cursor = std::make_unique<BrushToolCursor>(brush, cursorParent ? cursorParent : r);
}

void BrushToolUi::Activate(ITool*) {
  if (cursor) cursor->Activate();
}

void BrushToolUi::Deactivate() {
  if (cursor) cursor->Deactivate();
}

void BrushToolUi::Update() {
  const engine::Vector2 pos = BInput::CursorPositionOnCanvas();
  // Must precede the cursor's Update, which copies the tool's data into the avatar.
  // BrushTool::Update sets the position again before it stamps, so painting doesn't depend on this
  // write.
  tool->data.position = pos;
  if (engine::Text* text = infoText.Get()) {
    std::ostringstream out;
    out << "(" << pos.x << ", " << pos.y << ")";
    text->SetText(out.str());
  }
  if (cursor) cursor->Update();
}

// --- toolbar ---

ToolBarUi::ToolBarUi(engine::Transform* root, ToolManager* toolManager) : root(root), toolManager(toolManager) {
  // Kept as a member because each AddButton call copies it.
  buttonAsset = EditorResources::LoadPrefab(ButtonPrefabPath);
  if (!buttonAsset) throw MissingControlError(std::string("Missing asset: ") + ButtonPrefabPath);
  buttonContainer = RequireChild(root, "ToolbarButtonsContainer");
  AddButton(ToolType::Brush);
  AddButton(ToolType::Pattern);
}

// The map holds one button per type: adding a type again makes FindButton return the newer one. An
// empty label falls back to the type's name in capitals, so Brush reads "BRUSH".
ToolButton* ToolBarUi::AddButton(ToolType toolType, const std::string& label) {
  engine::GameObject* made = engine::Instantiate(buttonAsset.get(), buttonContainer.Get());
  auto* button = made->GetComponent<ToolButton>();
  if (!button) throw MissingControlError("The tool button asset has no ToolButton");
  button->toolType = toolType;
  // The copy's own button and label (the template's references point into the template).
  button->button = made->GetComponent<engine::Button>();
  button->textField = FindUtil::Child<engine::Text>(button, "Text", false);
  if (engine::Text* text = button->textField.Get()) text->SetText(label.empty() ? Upper(ToolTypeName(toolType)) : label);
  // The handler goes through this Ref instead of the raw pointer and ignores the click when it
  // yields null.
  engine::Ref<ToolButton> ref(button);
  if (engine::Button* b = button->button.Get())
    bindings_.push_back(b->onClick().Subscribe([this, ref] {
      if (ToolButton* clicked = ref.Get()) OnToolButtonClicked(clicked);
    }));
  buttons[toolType] = ref;
  return button;
}

// The manager switches before the event fires, so listeners already see the new active tool. The
// previous button is enabled before the new one is disabled; when both are the same button, as
// after selecting a type twice from code, it still ends up disabled.
void ToolBarUi::OnToolButtonClicked(ToolButton* button) {
  const ToolType type = button->toolType;
  toolManager->SelectTool(type);
  if (ToolButton* previous = activeToolButton.Get())
    if (engine::Button* b = previous->button.Get()) b->SetInteractable(true);
  if (engine::Button* b = button->button.Get()) b->SetInteractable(false);
  activeToolButton = button;
  OnToolSelected.Invoke(type);
}

// Takes the same path as a click. A type without a button changes nothing, not even the active
// tool.
void ToolBarUi::SelectTool(ToolType type) {
  if (ToolButton* button = FindButton(type)) OnToolButtonClicked(button);
}

ToolButton* ToolBarUi::FindButton(ToolType type) const {
  // Uses find because operator[] would insert an empty entry, and isn't allowed in a const method.
  auto it = buttons.find(type);
  return it == buttons.end() ? nullptr : it->second.Get();
}

// --- tool panels ---

ToolUiManager::ToolUiManager(engine::Transform* root, ToolManager* toolManager, ToolBarUi* toolBar)
    : toolManager(toolManager), root(root) {
  // Without a toolbar nothing is subscribed, and panels open just through direct calls to
  // OpenToolUi.
  if (toolBar) toolSelected_ = toolBar->OnToolSelected.Subscribe([this](ToolType type) { OpenToolUi(type); });
  toolUiContainer = RequireChild(root, "ToolUiContainer");
  RegisterToolUiFactoryMethod(ToolType::Brush, &BrushToolUi::Create);
}

// A later registration replaces the earlier one, but a panel already built for that type stays in
// use.
void ToolUiManager::RegisterToolUiFactoryMethod(ToolType type, ToolUiFactoryMethod factory) {
  toolUiFactoryMethods[type] = std::move(factory);
}

// Ownership goes to toolUis and the caller gets a plain pointer. When there is no factory, or the
// factory returns null, nothing is stored, so the next opening tries again.
IToolUi* ToolUiManager::BuildUiForTool(ITool* tool) {
  auto it = toolUiFactoryMethods.find(tool->GetToolType());
  if (it == toolUiFactoryMethods.end() || !it->second) return nullptr;
  std::unique_ptr<IToolUi> made = it->second(tool);
  if (!made) return nullptr;
  IToolUi* raw = made.get();
  toolUis[tool->GetToolType()] = std::move(made);
  return raw;
}

void ToolUiManager::OpenToolUi(ToolType type) {
  // The old panel is closed before the new tool is looked up, so a type without a tool or panel
  // leaves no panel active.
  if (IToolUi* active = activeToolUi) {
    active->Deactivate();
    SetShown(active->Root(), false);
    activeToolUi = nullptr;
  }
  ITool* tool = toolManager->FindTool(type);
  if (!tool) {
    DebugLog::Log("ToolUiManager.OpenToolUi() - no tool found of type: " + ToolTypeName(type));
    return;
  }
  IToolUi* ui = nullptr;
  // An existing panel is reused, which keeps the state of its controls between openings.
  if (auto it = toolUis.find(type); it != toolUis.end()) ui = it->second.get();
  if (!ui) ui = BuildUiForTool(tool);
  if (!ui) {
    DebugLog::Log("No ui available for tool: " + ToolTypeName(type));
    return;
  }
  // From here on the panel receives Update, even if the root check below returns early.
  activeToolUi = ui;
  ui->Activate(tool);
  engine::Transform* panelRoot = ui->Root();
  if (!panelRoot) {
    DebugLog::LogError("Tool ui Root is not set: " + ToolTypeName(type));
    return;
  }
  panelRoot->gameObject()->SetActive(true);
  // Build instantiates the panel without a parent; this puts it in the container, and repeats on
  // later openings.
  panelRoot->SetParent(toolUiContainer.Get(), false);
}

void ToolUiManager::Update() {
  if (activeToolUi) activeToolUi->Update();
}

void RegisterToolUiComponents() {
  // toolType isn't read from the scene data: AddButton sets it on each copy.
  engine::ComponentRegistry::Register<ToolButton>("ToolButton", [](ToolButton& b, engine::FieldReader& in) {
    in.ReadComponent("button", b.button);
    in.ReadComponent("textField", b.textField);
  });
}

}  // namespace Quorbit
