/*
 * Runs the selected tool and lets the brush paint while the main button is held. The tool manager
 * owns the tools and forwards Update to the active one; the brush takes the cursor position, snaps
 * it if asked, and adds a pomble to the document on the press and again after enough movement. The
 * cursor object mirrors the brush's data in an avatar and never changes that data.
 */
#include "src/tools/editor/Tools.h"

#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "src/foundation/DebugLog.h"
#include "src/tools/authoring/AuthoringUtils.h"
#include "src/tools/editor/BInput.h"
#include "src/tools/editor/EditorAvatars.h"
#include "src/tools/generator/Document.h"

namespace Quorbit {

std::string ToolTypeName(ToolType type) {
  switch (type) {
    case ToolType::Brush: return "Brush";
    case ToolType::Pattern: return "Pattern";
    case ToolType::Alter: return "Alter";
    case ToolType::Select: return "Select";
  }
  // Reached for a value outside the enumerators: 7 gives "7".
  return std::to_string(static_cast<int>(type));
}

BrushTool::BrushTool(Document* document, GridConfig* gridConfig) : document(document), gridConfig(gridConfig) {}

void BrushTool::SetActive(bool state) {
  DebugLog::Log(std::string("Brush Tool Active: ") + (state ? "True" : "False"));
}

engine::Vector2 BrushTool::SnapToGrid() const { return SnapToGrid(BInput::CursorPositionOnCanvas()); }

engine::Vector2 BrushTool::SnapToGrid(engine::Vector2 c) const {
  const std::optional<engine::Vector2> step =
      document && gridConfig ? GridStepUtil::GetGridStep(document->size, *gridConfig) : std::nullopt;
  // Without a usable step (fewer than one subdivision) the raw cursor is used.
  if (!step || !(step->x > 0.0f) || !(step->y > 0.0f) || !std::isfinite(step->x) || !std::isfinite(step->y))
    return c;
  // Both steps are positive and finite from here on, so the divisions can't be by zero.
  const float sx = step->x, sy = step->y;
  const float ox = Remap::WrapRange(gridConfig->offset.x * sx, 0.0f, 1.0f);
  const float oy = Remap::WrapRange(gridConfig->offset.y * sy, 0.0f, 1.0f);
  // x goes to the nearest multiple of the step and y to the middle of its cell, each plus its
  // offset. With steps of 10 and no offset, (26, 26) gives floor(31 / 10) * 10 = 30 and floor(2.6)
  // * 10 + 5 = 25.
  return {ox + std::floor((c.x + sx / 2.0f) / sx) * sx, std::floor(c.y / sy) * sy + sy / 2.0f + oy};
}

void BrushTool::Update() {
  const engine::Vector2 pos = snapToGrid ? SnapToGrid() : BInput::CursorPositionOnCanvas();
  data.position = pos;
  const engine::Vector2 delta = pos - positionOfLastStamp;
  // Distance from the last stamp, not from the last frame, so slow drags still add up. After a
  // stamp at (0, 0), holding at (18, 24) gives exactly 30 and paints nothing; (20, 24) gives about
  // 31.2 and stamps.
  const float d = std::sqrt(delta.x * delta.x + delta.y * delta.y);
  if (BInput::OnDown(0)) {
    // Pushed once per press and before the first stamp, so the saved state precedes the whole
    // stroke. The press itself stamps whatever the distance.
    if (document) document->PushUndoState();
    timeGestureStart = engine::Time::time();
    Stamp(pos);
  } else if (BInput::IsDown(0) && d > paintDistanceThreshold) {
    Stamp(pos);
  }
}

void BrushTool::Stamp(engine::Vector2 pos) {
  // A refused stamp leaves the last position and time as they were.
  if (data.type == PombleType::None || !document) return;
  timeOfLastStamp = engine::Time::time();
  positionOfLastStamp = pos;
  document->AddPomble(data, true, false);
}

ToolManager::ToolManager(Document* document, GridConfig* gridConfig, engine::Transform* redererContainer,
                         engine::Transform* cursorContainer)
    : document(document), gridConfig(gridConfig), redererContainer(redererContainer), cursorContainer(cursorContainer) {
  auto brush = std::make_unique<BrushTool>(document, gridConfig);
  // Has to be set before the brush's panel is built, since the panel reads it to place the avatar.
  brush->cursorContainer = cursorContainer;
  tools.push_back(std::move(brush));
}

// Returns the first tool of the type, or null; the manager keeps ownership.
ITool* ToolManager::FindTool(ToolType type) const {
  for (const auto& tool : tools)
    if (tool->GetToolType() == type) return tool.get();
  return nullptr;
}

void ToolManager::SelectTool(ToolType type) {
  DebugLog::Log("Tool selected: " + ToolTypeName(type));
  ITool* found = FindTool(type);
  if (!found)
    DebugLog::LogError("ToolManager.SelectTool() - Error, no tool found for type: " + ToolTypeName(type));
  // The old tool is switched off before the new one is switched on, also when both are the same.
  // An unknown type ends with no active tool, and Update then does nothing.
  if (activeTool) activeTool->SetActive(false);
  activeTool = found;
  if (activeTool) activeTool->SetActive(true);
}

void ToolManager::Update() {
  if (activeTool) activeTool->Update();
}

BrushToolCursor::BrushToolCursor(BrushTool* tool, engine::Transform* container) : tool(tool), container(container) {
  avatar = PombleAvatar::Create(tool->data, container, tool->document ? tool->document->redereRcale : 1.0f);
}

BrushToolCursor::~BrushToolCursor() {
  // The Ref may already be empty here, in which case there is nothing left to destroy.
  if (PombleAvatar* a = avatar.Get()) a->Destroy();
}

void BrushToolCursor::Activate() {
  if (PombleAvatar* a = avatar.Get()) a->SetActive(true);
}

void BrushToolCursor::Deactivate() {
  if (PombleAvatar* a = avatar.Get()) a->SetActive(false);
}

void BrushToolCursor::Update() {
  PombleAvatar* a = avatar.Get();
  if (!a) return;
  // Shows whatever the tool's data holds now, so the position must be written before this call.
  a->Sync(tool->data);
  a->SetScale(tool->document ? tool->document->redereRcale : 1.0f);
}

}  // namespace Quorbit
