/*
 * Clicks a button by itself after the pointer has stayed on it for hoverTriggerTime seconds. Awake
 * subscribes to the button's enter and exit events, entering loads the countdown, and Update runs
 * it down and clicks at zero.
 */
#include "src/shell/views/HoverClick.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/FieldWriter.h"
#include "engine/time/Time.h"
#include "src/shell/views/RedererBallButton.h"

namespace Quorbit {

// Copies only the configured time; the copy makes its own subscriptions in Awake and starts with
// no countdown running.
HoverClick::HoverClick(const HoverClick& other)
    : engine::Behaviour(other), hoverTriggerTime(other.hoverTriggerTime) {}

void HoverClick::Awake() {
  RedererBallButton* b = GetComponent<RedererBallButton>();
  button = b;
  if (!b) return;
  // Tokens: a destroyed hover component leaves the button's events without it.
  enterToken_ = b->onPointerEnter.Subscribe([this] { StartHoverClick(); });
  exitToken_ = b->onPointerExit.Subscribe([this] { CancelHoverClick(); });
}

void HoverClick::StartHoverClick() {
  RedererBallButton* b = button.Get();
  if (b && b->IsClickable() && b->interactable()) hoverTriggerTimeLeft = hoverTriggerTime;
}

float HoverClick::NormalizedProgress() const {
  // Avoids dividing by zero. Otherwise 2 s with 0.5 s left gives 0.75, and an idle countdown gives
  // 1.
  if (hoverTriggerTime == 0.0f) return 1.0f;
  return 1.0f - hoverTriggerTimeLeft / hoverTriggerTime;
}

void HoverClick::Update() {
  // Zero means idle, so a trigger time of 0 never clicks.
  if (hoverTriggerTimeLeft <= 0.0f) return;
  hoverTriggerTimeLeft -= engine::Time::deltaTime();
  if (hoverTriggerTimeLeft > 0.0f) return;
  // Cleared before the click, so one hover gives one click.
  hoverTriggerTimeLeft = 0.0f;
  if (RedererBallButton* b = button.Get()) b->Click(1);
}

void HoverClick::ReadFields(engine::FieldReader& in) { in.Read("hoverTriggerTime", hoverTriggerTime); }

void HoverClick::WriteFields(engine::FieldWriter& out) const { out.Write("hoverTriggerTime", hoverTriggerTime); }

}  // namespace Quorbit
