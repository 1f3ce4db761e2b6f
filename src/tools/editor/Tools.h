#pragma once
// The layout editor's tool framework: tool kinds, tools, their cursors and panels, the tool
// manager, and the one working tool, the brush, which paints pombles into the document.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "src/level/PombleData.h"
#include "src/tools/authoring/GridConfig.h"

namespace engine {
class Transform;
}

namespace Quorbit {

class Document;
class PombleAvatar;

enum class ToolType : std::int32_t { Brush = 0, Pattern = 1, Alter = 2, Select = 3 };
std::string ToolTypeName(ToolType type);

class ITool {
 public:
  virtual ~ITool() = default;
  virtual ToolType GetToolType() const = 0;
  virtual void Update() = 0;
  virtual void SetActive(bool state) = 0;
  virtual std::string ClassName() const = 0;
};

class IToolCursor {
 public:
  virtual ~IToolCursor() = default;
  virtual void Update() = 0;
  virtual void Activate() = 0;
  virtual void Deactivate() = 0;
};

class IToolUi {
 public:
  virtual ~IToolUi() = default;
  virtual engine::Transform* Root() const = 0;
  virtual void Activate(ITool* tool) = 0;
  virtual void Deactivate() = 0;
  virtual void Update() = 0;
};

using ToolUiFactoryMethod = std::function<std::unique_ptr<IToolUi>(ITool*)>;

class BrushTool : public ITool {
 public:
  static constexpr float paintDistanceThreshold = 30.0f;

  BrushTool(Document* document, GridConfig* gridConfig);
  ToolType GetToolType() const override { return ToolType::Brush; }
  std::string ClassName() const override { return "BrushTool"; }
  void Update() override;
  void SetActive(bool state) override;
  void Stamp(engine::Vector2 pos);
  // The cursor snapped to the grid; the raw cursor on a grid without a step.
  engine::Vector2 SnapToGrid() const;
  engine::Vector2 SnapToGrid(engine::Vector2 cursor) const;

  bool snapToGrid = false;
  Document* document;
  GridConfig* gridConfig;
  PombleData data;
  float timeGestureStart = 0.0f;
  float timeOfLastStamp = 0.0f;
  engine::Vector2 positionOfLastStamp{0.0f, 0.0f};
  // Where the brush's cursor avatar lives (the tool manager's cursor container): the panel's
  // root is a UI transform, and the avatar follows the cursor in the document's space.
  engine::Ref<engine::Transform> cursorContainer;
};

class ToolManager {
 public:
  ToolManager(Document* document, GridConfig* gridConfig, engine::Transform* redererContainer,
              engine::Transform* cursorContainer);
  ITool* FindTool(ToolType type) const;
  void SelectTool(ToolType type);
  void Update();

  Document* document;
  GridConfig* gridConfig;
  engine::Ref<engine::Transform> redererContainer;
  engine::Ref<engine::Transform> cursorContainer;
  std::vector<std::unique_ptr<ITool>> tools;
  ITool* activeTool = nullptr;
};

class ToolCursorBase : public IToolCursor {
 public:
  void Activate() override = 0;
  void Deactivate() override = 0;
  void Update() override = 0;
};

class BrushToolCursor : public ToolCursorBase {
 public:
  BrushToolCursor(BrushTool* tool, engine::Transform* container);
  ~BrushToolCursor() override;
  void Activate() override;
  void Deactivate() override;
  void Update() override;

  BrushTool* tool;
  engine::Ref<PombleAvatar> avatar;
  engine::Ref<engine::Transform> container;
};

}  // namespace Quorbit
