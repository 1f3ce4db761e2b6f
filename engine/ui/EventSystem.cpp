#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
std::vector<Ref<EventSystem>>& Enabled() {
  static std::vector<Ref<EventSystem>> systems;
  return systems;
}

void Prune() {
  auto& v = Enabled();
  v.erase(std::remove_if(v.begin(), v.end(), [](const Ref<EventSystem>& r) { return !r; }), v.end());
}

struct Hit {
  GameObject* gameObject;
  bool overlay;
  int sortingOrder;
  int depth;
};
}  // namespace

EventSystem* EventSystem::current() {
  Prune();
  return Enabled().empty() ? nullptr : Enabled().front().Get();
}

void EventSystem::OnEnable() {
  Prune();
  Enabled().emplace_back(this);
}

void EventSystem::OnDisable() {
  auto& v = Enabled();
  v.erase(std::remove_if(v.begin(), v.end(), [this](const Ref<EventSystem>& r) { return !r || r.Get() == this; }),
          v.end());
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
  results.clear();
  Canvas::ForceUpdateCanvases();
  std::vector<Hit> hits;
  int drawIndex = 0;
  GameObject::ForEachSceneObject(false, [&](GameObject* go) {
    for (Graphic* g : go->GetComponents<Graphic>()) {
      const int depth = drawIndex++;
      if (!g->enabled() || !g->raycastTarget()) continue;
      Canvas* c = g->canvas();
      if (!c || !c->isActiveAndEnabled()) continue;
      if (!g->ContainsScreenPoint(eventData.position)) continue;
      Canvas* root = c->rootCanvas();
      hits.push_back({go, root->renderMode() == RenderMode::ScreenSpaceOverlay, root->sortingOrder(), depth});
    }
    return true;
  });
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    if (a.overlay != b.overlay) return a.overlay;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.depth > b.depth;
  });
  results.reserve(hits.size());
  for (const Hit& h : hits) {
    RaycastResult r;
    r.gameObject = h.gameObject;
    r.depth = h.depth;
    r.sortingOrder = h.sortingOrder;
    r.index = static_cast<int>(results.size());
    r.screenPosition = eventData.position;
    results.push_back(std::move(r));
  }
}

bool EventSystem::IsPointerOverGameObject() const {
  PointerEventData data(const_cast<EventSystem*>(this));
  data.position = Input::mousePosition();
  std::vector<RaycastResult> results;
  RaycastAll(data, results);
  return !results.empty();
}

void EventSystem::ResetForTests() { Enabled().clear(); }

}  // namespace engine
