#pragma once
// Line objects (beams, trails, lightning strokes) pooled per template name and handed to the code
// that draws them. Lines are never destroyed here: they are hidden when their time runs out and
// reused once the drawer has disabled them.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "src/presentation/Line.h"
#include "src/presentation/ObjectTemplate.h"

namespace engine {
class Transform;
}

namespace Quorbit {

class LineHandler {
 public:
  Line* GetNewLine(float duration, const ObjectTemplate& lineTemplate, engine::Transform* parent);
  void Process(float deltaTime);
  void ReturnLine(Line* line);
  void ClearLines();

  std::size_t ActiveCount(const std::string& name) const;
  std::size_t IdleCount(const std::string& name) const;

 private:
  // Templates with one object name share a pool, as level authors name line kinds by object.
  std::unordered_map<std::string, std::vector<engine::Ref<Line>>> activeLines_;
  std::unordered_map<std::string, std::vector<engine::Ref<Line>>> inactiveLines_;
};

}  // namespace Quorbit
