#pragma once
// One pooled pop effect of the hub's floating pombles: shown for a second where a layer popped,
// then idle until it is reused.
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}

namespace Quorbit {

class MainMenuPombleHandler;

class MainMenuPopEffect {
 public:
  static constexpr float kDuration = 1.0f;

  void Init(MainMenuPombleHandler* owner, engine::GameObject* object);
  void SetPosition(const engine::Vector3& position);
  void Reveal();
  void Update(float delta);

  MainMenuPombleHandler* handler = nullptr;
  engine::Ref<engine::GameObject> container;
  bool active = false;
  float duration = 0.0f;
};

}  // namespace Quorbit
