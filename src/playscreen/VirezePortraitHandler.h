#pragma once
// The character portrait beside the launch point. For now it records what the screen asks of it
// (the theme, the aim angle, aiming on or off, hides); the vine and character objects of the
// loadouts attach to it as the portrait grows.
#include <string>

#include "engine/async/Task.h"

namespace Quorbit {

class VirezePortraitHandler {
 public:
  // The per-theme portrait objects; loaded once at start-up.
  static engine::Task<> LoadPrefabs();
  static bool Loaded() { return loaded_; }
  static void ResetForTests() { loaded_ = false; }

  void Init() { aiming = false; aimingAngle = 0; }
  void Reveal(const std::string& theme) {
    activeTheme = theme;
    shown = true;
  }
  void HideVirezePortrait() {
    if (shown) ++leaves;
    shown = false;
  }
  void StartAiming() { aiming = true; }
  void StopAiming() { aiming = false; }
  void SetAimingAngle(int angle) { aimingAngle = angle; }

  std::string activeTheme;
  bool shown = false;
  bool aiming = false;
  int aimingAngle = 0;
  // "Leave" plays once per shown portrait, however often it is hidden.
  int leaves = 0;

 private:
  static inline bool loaded_ = false;
};

}  // namespace Quorbit
