/*
 * Moves one floating pomble and turns taps into pops. Init binds it to its handler and scene
 * object; for each flight the handler calls SetType, then Reveal to draw a fresh path, and Update
 * carries it upward until it leaves. Taps arrive through the button and are passed to the handler,
 * which supplies pop effects and rewards. The active flag links these steps: while it is false,
 * Update and taps do nothing and the handler may reuse the pomble.
 */
#include "src/menus/MainMenuPomble.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "src/level/Pomble.h"
#include "src/menus/MainMenuPombleHandler.h"
#include "src/presentation/RedereRpriteLoader.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/RedererBallButton.h"

namespace Quorbit {

void MainMenuPomble::Init(MainMenuPombleHandler* owner, engine::GameObject* object) {
  handler = owner;
  container = object;
  if (!object) return;
  icon = object->GetComponent<engine::Image>();
  if (auto* button = object->GetComponent<RedererBallButton>()) {
    // The listener holds a raw this, so it checks the owner's lifetime token first. Without an
    // owner the token is empty and counts as expired, so taps are ignored.
    std::weak_ptr<const int> alive = owner ? owner->Alive() : std::weak_ptr<const int>();
    button->onClick().Add([this, alive] {
      if (!alive.expired()) OnTapped();
    });
    // The pop sound stands in for the button's click.
    button->SetMuteButton(true);
  }
  transform = dynamic_cast<engine::RectTransform*>(object->transform());
}

void MainMenuPomble::SetType(PombleType newType) {
  type = newType;
  if (engine::Image* image = icon.Get()) image->SetSpriteObject(RedereRpriteLoader::GetSprite(type, 0, false, false, false));
}

void MainMenuPomble::Reveal() {
  active = true;
  if (engine::GameObject* go = container.Get()) go->SetActive(true);
  const float width = UI::CanvasWidth();
  const float height = UI::CanvasHeight();
  const float x = engine::Random::Range(-kSpawnWidth * width, kSpawnWidth * width);
  if (engine::RectTransform* rect = transform.Get()) rect->SetAnchoredPosition({x, -0.5f * height - kEdgeMargin});
  startingX = x;
  currentWobble = 0.0f;
  speed = static_cast<float>(engine::Random::Range(150, 250));
  wobbleSpeed = kWobbleSpeed;
  wobbleAmount = static_cast<float>(engine::Random::Range(50, 100));
}

void MainMenuPomble::Update(float delta) {
  if (!active) return;
  engine::RectTransform* rect = transform.Get();
  if (!rect) return;
  currentWobble += wobbleSpeed * delta;
  const float y = rect->anchoredPosition().y + speed * delta;
  // x is computed from startingX rather than the last position, so the wobble cannot drift; only y
  // accumulates. With startingX 100 and wobbleAmount 60, x stays between 40 and 160.
  const float x = startingX + std::sin(currentWobble) * wobbleAmount;
  rect->SetAnchoredPosition({x, y});
  rect->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, std::cos(currentWobble) * kTiltDegrees));
  if (y > kEdgeMargin + 0.5f * UI::CanvasHeight()) Deactivate();
}

engine::Vector3 MainMenuPomble::GetPosition() const {
  const engine::GameObject* go = container.Get();
  return go ? go->transform()->position() : engine::Vector3{};
}

void MainMenuPomble::OnTapped() {
  // An idle pomble (a tap in the frame it left) pops nothing.
  if (!active || !handler) return;
  // Must come before the type change or Deactivate, because the handler places the pop effect at
  // the pomble's current position.
  handler->DegradedPomble(*this);
  if (type != PombleType::Red) {
    SetType(Pomble::GetPombleChild(type, nullptr));
    return;
  }
  Deactivate();
  handler->PoppedPomble(*this);
}

void MainMenuPomble::Deactivate() {
  active = false;
  if (engine::GameObject* go = container.Get()) go->SetActive(false);
}

}  // namespace Quorbit
