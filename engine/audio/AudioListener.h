#pragma once
// The ears of the scene, usually on the main camera. Its volume and pause are global: they
// apply to every source whichever listener (if any) is in the scene.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class AudioListener : public Behaviour {
 public:
  // A factor on every sound, clamped to [0, 1].
  static float volume();
  static void SetVolume(float v);
  // While paused no source advances (paused sources keep their place).
  static bool pause();
  static void SetPause(bool p);

  // Where the listener stands, for spatial sounds.
  Vector3 position() const;
};

}  // namespace engine
