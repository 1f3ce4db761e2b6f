/*
 * Lines move between two sets of per-name lists: GetNewLine takes an idle line or instantiates the
 * template and files it as active, and Process ticks the active ones and hands the finished ones
 * to ReturnLine. The lists hold references, so reading one has to allow for a line that is gone.
 */
#include "src/presentation/display/LineHandler.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/Transform.h"
#include "src/foundation/GameObjectExtensions.h"

namespace Quorbit {

Line* LineHandler::GetNewLine(float duration, const ObjectTemplate& lineTemplate, engine::Transform* parent) {
  engine::GameObject* source = lineTemplate.Get();
  if (source == nullptr) return nullptr;
  const std::string& key = source->name();
  auto& idle = inactiveLines_[key];
  Line* line = nullptr;
  // Idle entries whose line no longer exists are dropped on the way to a usable one.
  while (line == nullptr && !idle.empty()) {
    line = idle.back().Get();
    idle.pop_back();
  }
  engine::GameObject* object = line != nullptr ? line->gameObject() : engine::Instantiate(source);
  if (object == nullptr) return nullptr;
  if (object->transform()->parent() != parent) object->transform()->SetParent(parent, false);
  if (line == nullptr) line = GameObjectExtensions::GetComponentOrAdd<Line>(object);
  line->Init(duration, key);
  activeLines_[key].emplace_back(line);
  return line;
}

void LineHandler::Process(float deltaTime) {
  for (auto& [name, lines] : activeLines_) {
    // Compacts the list in place and keeps its order: with A, B, C and B finished, C moves to slot
    // 1 and the list shrinks to 2. Vanished lines fall out too.
    std::size_t write = 0;
    for (std::size_t read = 0; read < lines.size(); ++read) {
      Line* line = lines[read].Get();
      if (line == nullptr) continue;
      bool keep = true;
      try {
        keep = line->Process(deltaTime);
      } catch (const std::exception& e) {
        // A line that throws is retired, so the others still get their tick.
        engine::Debug::LogException(e, line);
        keep = false;
      }
      if (keep) {
        if (write != read) lines[write] = std::move(lines[read]);
        ++write;
      } else {
        ReturnLine(line);
      }
    }
    lines.resize(write);
  }
}

void LineHandler::ReturnLine(Line* line) {
  if (line == nullptr) return;
  // The pool is chosen by assetId, which has to equal the template name for GetNewLine to find the
  // line again. Taking it off the active list is left to the caller.
  inactiveLines_[line->assetId].emplace_back(line);
}

void LineHandler::ClearLines() {
  for (auto& [name, lines] : activeLines_) {
    for (auto& ref : lines) ReturnLine(ref.Get());
    lines.clear();
  }
}

std::size_t LineHandler::ActiveCount(const std::string& name) const {
  auto it = activeLines_.find(name);
  return it == activeLines_.end() ? 0 : it->second.size();
}
std::size_t LineHandler::IdleCount(const std::string& name) const {
  auto it = inactiveLines_.find(name);
  return it == inactiveLines_.end() ? 0 : it->second.size();
}

}  // namespace Quorbit
