#pragma once
// Presses the button on its object once the pointer has rested on it for hoverTriggerTime
// seconds (scaled frame time). Leaving earlier cancels; a new enter restarts the full time.
// Scene field: "hoverTriggerTime" (seconds, 1.5 by default).
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace Quorbit {

class RedererBallButton;

class IHoverClick {
 public:
  virtual ~IHoverClick() = default;
  // 1 while idle, 0 at the start of a hover, rising to 1.
  virtual float NormalizedProgress() const = 0;
};

class HoverClick : public engine::Behaviour, public IHoverClick {
 public:
  HoverClick() = default;
  HoverClick(const HoverClick& other);

  float hoverTriggerTime = 1.5f;
  float hoverTriggerTimeLeft = 0.0f;
  engine::Ref<RedererBallButton> button;

  // Starts counting when the button may be hovered into a press (clickable and interactable).
  void StartHoverClick();
  void CancelHoverClick() { hoverTriggerTimeLeft = 0.0f; }
  float NormalizedProgress() const override;

  void ReadFields(engine::FieldReader& in) override;
  void WriteFields(engine::FieldWriter& out) const override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::EventToken enterToken_;
  engine::EventToken exitToken_;
};

}  // namespace Quorbit
