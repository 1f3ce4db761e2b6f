/*
 * Shows a pooled object at a given position, counts its time down frame by frame and hides it
 * again for reuse.
 */
#include "src/menus/MainMenuPopEffect.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Quorbit {

void MainMenuPopEffect::Init(MainMenuPombleHandler* owner, engine::GameObject* object) {
  handler = owner;
  container = object;
}

void MainMenuPopEffect::SetPosition(const engine::Vector3& position) {
  if (engine::GameObject* go = container.Get()) go->transform()->SetPosition(position);
}

void MainMenuPopEffect::Reveal() {
  active = true;
  if (engine::GameObject* go = container.Get()) go->SetActive(true);
  duration = kDuration;
}

void MainMenuPopEffect::Update(float delta) {
  // Idle effects keep counting down too; they stay hidden.
  duration -= delta;
  // With kDuration 1.0 and steps of 0.4, duration runs 0.6, 0.2, -0.2: the third step hides the
  // object.
  if (duration > 0.0f || !active) return;
  active = false;
  if (engine::GameObject* go = container.Get()) go->SetActive(false);
}

}  // namespace Quorbit
