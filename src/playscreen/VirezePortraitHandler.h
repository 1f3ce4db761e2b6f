#pragma once
// The animated figure of the selected shot at the launch point: the vine (a beach vine in the
// "Beach" theme), the character hanging from it with its weapon, and its face where the model has
// one. The screen's calls become animator parameters on the figure, face and vine; a parameter an
// animator lacks is ignored.
#include <memory>
#include <optional>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "src/presentation/ObjectTemplate.h"
#include "src/presentation/animation/AnimatorHelpers.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Quorbit {

class VirezeLoadout;

class VirezePortraitHandler {
 public:
  // The beach vine template ("BeachVine"), loaded once at start-up; a failed load fails the task.
  static engine::Task<> LoadPrefabs();
  static bool Loaded() { return loaded_; }
  static void ResetForTests() {
    loaded_ = false;
    beachVinePrefab = nullptr;
  }
  static inline ObjectTemplate beachVinePrefab;

  // Binds the child "3D" of the scene object "SelectedVireze".
  void Init();
  // Clears the figure for a new level.
  void Reveal(const std::string& theme);
  void ShowVirezePortrait(const VirezeLoadout& loadout);
  void HideVirezePortrait();
  // The world position of the character's descendant named `s` (the origin when there is none).
  engine::Vector3 GetVirezeEject(const std::string& s) const;
  void StartAiming();
  void StopAiming();
  void SetAimingAngle(float angle);
  void FireShot();
  void ThrowProjectile();
  void Celebrate(const std::string& tier);
  void SetSpeed(float speed);
  void UpdateSpeeds();

  engine::Ref<engine::GameObject> vireze;
  engine::Ref<engine::Transform> virezeContainer;
  engine::Ref<engine::GameObject> portrait;
  std::optional<AnimatorWrapper> animator;
  std::optional<AnimatorWrapper> faceAnimator;
  std::optional<AnimatorWrapper> vineAnimator;
  bool aiming = false;
  bool hideAfterFire = false;
  float animSpeed = 1.0f;
  bool initialized = false;
  std::string activeTheme;

 private:
  template <typename F>
  void ForEachAnimator(F&& f) {
    for (auto* w : {&animator, &faceAnimator, &vineAnimator})
      if (w->has_value()) f(**w);
  }
  void ClearFigure();
  static inline bool loaded_ = false;
};

}  // namespace Quorbit
