#pragma once
// A pooled line object (beam, trail, lightning stroke), handed out by the display factory's line
// pool. A handed-out line counts no time until Enable; once its duration has passed it is hidden,
// and it goes back to its pool only after Disable and a run-out time; a line disabled without
// ever being enabled goes back, hidden, at the next Process. The code that got the line places,
// scales and turns its object itself.
#include <string>

#include "engine/scene/Behaviour.h"

namespace Quorbit {

class Line : public engine::Behaviour {
 public:
  float duration = 0.0f;         // seconds visible after Enable or KeepAlive
  float currentDuration = 0.0f;  // seconds since then
  bool active = false;           // only an enabled line counts time
  bool readyToRemove = false;    // the pool may take it back once its time has run out
  std::string assetId;           // name of the template it was made from: its pool's key

  void Enable();
  // Shows the line again and restarts its time, so a line redrawn every frame never times out.
  void KeepAlive();
  void Disable();
  bool IsActive() const { return active; }
  // The reset the pool performs when it hands a line out.
  void Init(float lineDuration, std::string lineAssetId);
  // Advances an enabled line; false once it is disabled and its time has run out, or once it is
  // disabled without having been enabled.
  bool Process(float deltaTime);
};

}  // namespace Quorbit
