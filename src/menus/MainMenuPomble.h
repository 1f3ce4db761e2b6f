#pragma once
// One floating pomble of the hub: it rises from below the bottom edge, wobbling, until it leaves
// above the top edge; each tap pops one layer (Pink, Yellow, Green, Blue, Red) and a popped Red
// one disappears. Idle pombles wait in their handler's pool.
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "src/model/PombleType.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

namespace Quorbit {

class MainMenuPombleHandler;

class MainMenuPomble {
 public:
  static constexpr float kWobbleSpeed = 2.0f;
  static constexpr float kEdgeMargin = 100.0f;
  static constexpr float kSpawnWidth = 0.35f;
  static constexpr float kTiltDegrees = -20.0f;

  void Init(MainMenuPombleHandler* owner, engine::GameObject* object);
  void SetType(PombleType newType);
  void Reveal();
  void Update(float delta);
  engine::Vector3 GetPosition() const;
  void OnTapped();

  MainMenuPombleHandler* handler = nullptr;
  engine::Ref<engine::GameObject> container;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::RectTransform> transform;
  float speed = 0.0f;
  float currentWobble = 0.0f;
  float wobbleSpeed = kWobbleSpeed;
  float wobbleAmount = 0.0f;
  float startingX = 0.0f;
  bool active = false;
  PombleType type = PombleType::Red;

 private:
  void Deactivate();
};

}  // namespace Quorbit
