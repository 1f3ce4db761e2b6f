/*
 * Declares the panel side of the tool framework, layered over the tool manager. The toolbar
 * publishes the selected type through an event and the panel manager subscribes to it, so the
 * toolbar knows nothing of panels. Tools and the tool manager are held by plain pointer and must
 * outlive these objects, while panels belong to the panel manager.
 */
#pragma once
// The editor's tool panels and toolbar: the brush's panel (type, mode, snapping, the cursor
// avatar), the manager that opens the panel of the selected tool, and the toolbar's buttons.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "src/tools/editor/EditorUi.h"
#include "src/tools/editor/Tools.h"

namespace engine {
class Button;
class Dropdown;
class GameObject;
class Text;
class Toggle;
class Transform;
}  // namespace engine

namespace Quorbit {

class BrushToolUi : public IToolUi {
 public:
  static constexpr const char* PrefabPath = "Assets/DarivirOviza/Assets/Ui/ToolUi/BrushToolUi.prefab";

  static std::unique_ptr<IToolUi> Create(ITool* tool);
  explicit BrushToolUi(BrushTool* tool);
  ~BrushToolUi() override;
  // Run by the constructor. Calling it again would instantiate a second panel and overwrite root
  // without destroying the first.
  void Build(BrushTool* tool);

  engine::Transform* Root() const override { return root.Get(); }
  void Activate(ITool* tool) override;
  void Deactivate() override;
  void Update() override;

  // Not owned; the control handlers and the cursor use it too.
  BrushTool* tool;
  engine::Ref<engine::Text> infoText;
  engine::Ref<engine::Dropdown> modeDropdown;
  engine::Ref<engine::Dropdown> pombleTypeDropdown;
  engine::Ref<engine::Toggle> snapToGridToggle;
  // Null when the prefab couldn't be loaded.
  std::unique_ptr<BrushToolCursor> cursor;
  engine::Ref<engine::Transform> root;

 private:
  // Last member, so the subscriptions are released before the control references above.
  Bindings bindings_;
};

class ToolButton : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> button;
  ToolType toolType = ToolType::Brush;
  engine::Ref<engine::Text> textField;
};

class ToolBarUi {
 public:
  static constexpr const char* ButtonPrefabPath = "Assets/DarivirOviza/Assets/Ui/ToolButton.prefab";

  // Throws MissingControlError without the button asset or its container.
  ToolBarUi(engine::Transform* root, ToolManager* toolManager);
  ToolButton* AddButton(ToolType toolType, const std::string& label = {});
  void OnToolButtonClicked(ToolButton* button);
  void SelectTool(ToolType type);
  ToolButton* FindButton(ToolType type) const;

  engine::Ref<engine::Transform> root;
  ToolManager* toolManager;
  engine::Ref<ToolButton> activeToolButton;
  std::shared_ptr<engine::GameObject> buttonAsset;
  engine::Ref<engine::Transform> buttonContainer;
  std::map<ToolType, engine::Ref<ToolButton>> buttons;
  // Raised after the tool manager has switched and the buttons are updated.
  engine::Event<ToolType> OnToolSelected;

 private:
  Bindings bindings_;
};

class ToolUiManager {
 public:
  ToolUiManager(engine::Transform* root, ToolManager* toolManager, ToolBarUi* toolBar);
  void RegisterToolUiFactoryMethod(ToolType type, ToolUiFactoryMethod factory);
  // Shorthand with the same effect as the longer name.
  void RegFactory(ToolType type, ToolUiFactoryMethod factory) { RegisterToolUiFactoryMethod(type, std::move(factory)); }
  void OpenToolUi(ToolType type);
  IToolUi* BuildUiForTool(ITool* tool);
  void Update();

  ToolManager* toolManager;
  std::map<ToolType, std::unique_ptr<IToolUi>> toolUis;
  std::map<ToolType, ToolUiFactoryMethod> toolUiFactoryMethods;
  // Points into toolUis and owns nothing. OpenToolUi clears it before building, because
  // BuildUiForTool replaces the map entry and would delete a panel stored there.
  IToolUi* activeToolUi = nullptr;
  engine::Ref<engine::Transform> root;
  engine::Ref<engine::Transform> toolUiContainer;

 private:
  // Keeps the subscription to the toolbar's event, whose handler captures this manager.
  engine::EventToken toolSelected_;
};

void RegisterToolUiComponents();

}  // namespace Quorbit
