/*
 * Mirrors a UI subtree left to right and can undo it, keeping one process-wide set of instance ids
 * that says which rects are mirrored now. Each pass makes two walks over the tree: the first
 * gathers the rects that sliders, scroll bars and layout groups place, the second flips the
 * remaining ones whose remembered state differs from the wanted one. The first walk has to finish
 * before the second starts, since a widget may drive a rect that the second walk would reach
 * before the widget.
 */
#include "engine/ui/LayoutMirror.h"

#include <unordered_set>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

std::unordered_set<std::int32_t>& Mirrored() {
  static std::unordered_set<std::int32_t> ids;
  return ids;
}

// The three centred anchors fall to the default and come back unchanged, as they have no side to
// trade.
TextAnchor Swapped(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft: return TextAnchor::UpperRight;
    case TextAnchor::UpperRight: return TextAnchor::UpperLeft;
    case TextAnchor::MiddleLeft: return TextAnchor::MiddleRight;
    case TextAnchor::MiddleRight: return TextAnchor::MiddleLeft;
    case TextAnchor::LowerLeft: return TextAnchor::LowerRight;
    case TextAnchor::LowerRight: return TextAnchor::LowerLeft;
    default: return a;
  }
}

// Vertical directions are returned as they are; only the two horizontal ones trade places.
template <typename Widget>
typename Widget::Direction Reversed(typename Widget::Direction d) {
  using D = typename Widget::Direction;
  if (d == D::LeftToRight) return D::RightToLeft;
  if (d == D::RightToLeft) return D::LeftToRight;
  return d;
}

// Mirrors one object's own layout; the caller keeps the state.
void MirrorOne(RectTransform* rt) {
  // All four values are read before the first write, because the new minimum comes from the old
  // maximum and the other way round. Anchors 0.1 to 0.4 become 0.6 to 0.9, a pivot x of 0 becomes
  // 1 and an offset of 20 becomes -20. Running the same steps again leads back to the start, so
  // undoing needs no stored copy.
  const Vector2 aMin = rt->anchorMin(), aMax = rt->anchorMax(), pivot = rt->pivot(), pos = rt->anchoredPosition();
  rt->SetAnchorMin({1.0f - aMax.x, aMin.y});
  rt->SetAnchorMax({1.0f - aMin.x, aMax.y});
  rt->SetPivot({1.0f - pivot.x, pivot.y});
  rt->SetAnchoredPosition({-pos.x, pos.y});
  GameObject* go = rt->gameObject();
  if (!go) return;
  for (Text* t : go->GetComponents<Text>()) t->SetAlignment(Swapped(t->alignment()));
  for (Slider* s : go->GetComponents<Slider>()) s->SetDirection(Reversed<Slider>(s->direction()));
  for (Scrollbar* s : go->GetComponents<Scrollbar>()) s->SetDirection(Reversed<Scrollbar>(s->direction()));
  for (LayoutGroup* g : go->GetComponents<LayoutGroup>())
    g->childAlignment = Swapped(g->childAlignment);
}

struct Walk {
  bool mirrored;
  // Membership exempts only the rect itself; Visit still goes on into its children.
  std::unordered_set<const Transform*> driven;  // placed by a widget or a layout group

  void Collect(Transform* t) {
    GameObject* go = t->gameObject();
    if (!go) return;
    for (Slider* s : go->GetComponents<Slider>()) {
      if (s->fillRect()) driven.insert(s->fillRect());
      if (s->handleRect()) driven.insert(s->handleRect());
    }
    if (auto* s = go->GetComponent<Scrollbar>(); s && s->handleRect()) driven.insert(s->handleRect());
    if (go->GetComponent<LayoutGroup>())
      for (int i = 0; i < t->childCount(); ++i) driven.insert(t->GetChild(i));
    for (int i = 0; i < t->childCount(); ++i) Collect(t->GetChild(i));
  }

  // A canvas at the top of its hierarchy is placed over the screen by the canvas itself.
  static bool PlacedByScreen(Transform* t) {
    // A null parent fails the cast too, so a canvas without a parent counts as placed by the
    // screen, while one nested under a RectTransform is mirrored like other rects.
    return t->gameObject() && t->gameObject()->GetComponent<Canvas>() && !dynamic_cast<RectTransform*>(t->parent());
  }

  void Visit(Transform* t) {
    if (auto* rt = dynamic_cast<RectTransform*>(t); rt && !driven.count(t) && !PlacedByScreen(t)) {
      const std::int32_t id = rt->GetInstanceID();
      const bool is = Mirrored().count(id) > 0;
      // The flip is a toggle, so it must run only when the remembered state differs, and the set
      // must change together with it. Otherwise a second pass would turn the rect back.
      if (is != mirrored) {
        MirrorOne(rt);
        if (mirrored) Mirrored().insert(id);
        else Mirrored().erase(id);
      }
    }
    // Children are read first: mirroring changes no hierarchy, but a copy keeps the walk plain.
    std::vector<Transform*> children;
    for (int i = 0; i < t->childCount(); ++i) children.push_back(t->GetChild(i));
    for (Transform* c : children) Visit(c);
  }
};

}  // namespace

void LayoutMirror::Apply(Transform* root, bool mirrored) {
  if (!root) return;
  Walk walk{mirrored, {}};
  walk.Collect(root);
  walk.Visit(root);
}

void LayoutMirror::ApplyToAllCanvases(bool mirrored) {
  std::vector<Transform*> roots;
  for (Canvas* c : GameObject::FindObjectsOfType<Canvas>(true))
    if (c->transform()) roots.push_back(c->transform());
  // Nested canvases are reached from their outer one too; the remembered state keeps them once.
  for (Transform* t : roots) Apply(t, mirrored);
}

bool LayoutMirror::IsMirrored(const Transform* t) { return t && Mirrored().count(t->GetInstanceID()) > 0; }

std::size_t LayoutMirror::mirroredCount() { return Mirrored().size(); }

// Only the memory is cleared. No rect is moved back, so a rect that is still mirrored counts as
// unmirrored afterwards.
void LayoutMirror::ResetForTests() { Mirrored().clear(); }

}  // namespace engine
