#pragma once
// Alpha, interaction and raycast blocking for a whole subtree. Groups multiply down the tree
// (alpha) or combine with "and" (interactable, blocksRaycasts) until a group that ignores its
// parents. A disabled group, or one on an inactive object, counts for nothing.
#include "engine/scene/Behaviour.h"

namespace engine {

class GameObject;

class CanvasGroup : public Behaviour {
 public:
  CanvasGroup() = default;

  float alpha() const { return alpha_; }
  // Clamped to [0, 1].
  void SetAlpha(float a);
  bool interactable() const { return interactable_; }
  void SetInteractable(bool v) { interactable_ = v; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

  // What the groups at and above `go` allow. Without any group: alpha 1, true, true.
  static float EffectiveAlpha(const GameObject* go);
  static bool AllowsInteraction(const GameObject* go);
  static bool AllowsRaycasts(const GameObject* go);

  void ReadFields(FieldReader& in) override;
  void WriteFields(FieldWriter& out) const override;

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine
