/*
 * Works out what the canvas groups on an object and its ancestors add up to. The three static
 * queries share ForEachGroup, which climbs the transform parents, and differ in their callback:
 * alpha multiplies through every group visited, while the two flags end the walk at the first
 * group that says no.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/math/Mathf.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/FieldWriter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// Calls `fn` for each group that counts, nearest first, until one ignores its parents or `fn`
// returns false.
template <typename Fn>
void ForEachGroup(const GameObject* go, Fn fn) {
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    bool stop = false;
    for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
      // Skipped before ignoreParentGroups is looked at, so a disabled group does not cut off the
      // groups above it.
      if (!g->isActiveAndEnabled()) continue;
      if (!fn(*g)) return;
      // Only noted here, so that the other groups on the same object still count before the climb
      // ends.
      if (g->ignoreParentGroups()) stop = true;
    }
    if (stop) return;
  }
}
}  // namespace

void CanvasGroup::SetAlpha(float a) { alpha_ = Mathf::Clamp01(a); }

// A group of alpha 0.5 inside another of 0.5 gives 0.25. A null `go` visits nothing and gives 1.
float CanvasGroup::EffectiveAlpha(const GameObject* go) {
  float a = 1.0f;
  ForEachGroup(go, [&a](const CanvasGroup& g) {
    a *= g.alpha();
    return true;
  });
  return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
  bool ok = true;
  ForEachGroup(go, [&ok](const CanvasGroup& g) {
    // Plain assignment is enough for an "and": the walk goes on only while the answer is true.
    ok = g.interactable();
    return ok;
  });
  return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* go) {
  bool ok = true;
  ForEachGroup(go, [&ok](const CanvasGroup& g) {
    ok = g.blocksRaycasts();
    return ok;
  });
  return ok;
}

void CanvasGroup::ReadFields(FieldReader& in) {
  float a = alpha_;
  // Goes through SetAlpha so that a loaded value is clamped too; 1.5 becomes 1.
  if (in.Read("alpha", a)) SetAlpha(a);
  in.Read("interactable", interactable_);
  in.Read("blocksRaycasts", blocksRaycasts_);
  in.Read("ignoreParentGroups", ignoreParentGroups_);
}

void CanvasGroup::WriteFields(FieldWriter& out) const {
  out.Write("alpha", alpha_);
  out.Write("interactable", interactable_);
  out.Write("blocksRaycasts", blocksRaycasts_);
  out.Write("ignoreParentGroups", ignoreParentGroups_);
}

}  // namespace engine
