#pragma once
// Lookups of panel controls by name (below a root, letter case ignored) and the subscriptions a
// panel keeps: they end with the panel, so a widget that outlives its panel calls nothing.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "src/foundation/FindUtil.h"

namespace Quorbit {

// A control a panel cannot work without: the start-up ends with this error.
class MissingControlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline engine::Transform* RequireChild(engine::Transform* root, std::string_view name) {
  engine::Transform* found = root ? FindUtil::Child(root, name, true) : nullptr;
  if (!found) throw MissingControlError("Missing panel control: " + std::string(name));
  return found;
}

template <typename T>
T* RequireControl(engine::Transform* root, std::string_view name) {
  engine::Transform* found = RequireChild(root, name);
  T* control = found->GetComponent<T>();
  if (!control) throw MissingControlError("Panel control " + std::string(name) + " has the wrong kind");
  return control;
}

using Bindings = std::vector<engine::EventToken>;

inline void SetShown(engine::Transform* t, bool shown) {
  if (t) t->gameObject()->SetActive(shown);
}

}  // namespace Quorbit
