/*
 * Turns the mouse's state into hover, press, drag, click and selection events. Update on the first
 * enabled system feeds ProcessPointer, which casts at the new position and then runs hover, press,
 * drag and release, in that order, with the one topmost hit. These steps share pointer_: the press
 * sets its press and drag targets, the drag step reads them and may drop the press, and the
 * release clears both. Enabled systems sit in one static list whose front is the current one.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/ScratchList.h"
#include "engine/input/Input.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/FieldWriter.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ExecuteEvents.h"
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

// Lists `go` first, then its parents up to the root. A null `go` leaves `out` empty, so
// UpdateHover then sends exits only.
void Chain(GameObject* go, std::vector<GameObject*>& out) {
  out.clear();
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) out.push_back(t->gameObject());
}
}  // namespace

EventSystem* EventSystem::current() {
  Prune();
  return Enabled().empty() ? nullptr : Enabled().front().Get();
}

// Joins at the back of the list, so a system enabled later becomes current only once those ahead
// of it are gone.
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
  // Scalers run before the canvas update, and both before the hit tests, which read world corners.
  CanvasScaler::UpdateAll();
  Canvas::ForceUpdateCanvases();
  // Kept between calls (the pointer casts every frame); nothing here casts again while it runs.
  thread_local std::vector<Hit> hits;
  hits.clear();
  int drawIndex = 0;
  auto consider = [&](GameObject* go, Graphic* g) {
    // Counted before the filters, so a skipped graphic still uses up a number: with the middle one
    // of three disabled, the others get 0 and 2.
    const int depth = drawIndex++;
    if (!g->enabled() || !g->raycastTarget()) return;
    Canvas* c = g->canvas();
    if (!c || !c->isActiveAndEnabled()) return;
    if (!g->ContainsScreenPoint(eventData.position)) return;
    if (!CanvasGroup::AllowsRaycasts(go)) return;
    // Mode and sorting order come from the root canvas, so among graphics under one root only the
    // drawing order decides.
    Canvas* root = c->rootCanvas();
    hits.push_back({go, root->renderMode() == RenderMode::ScreenSpaceOverlay, root->sortingOrder(), depth});
  };
  // Every object is looked at every frame: a lone graphic (the transform and it) needs no list.
  GameObject::ForEachSceneObject(false, [&](GameObject* go) {
    Graphic* first = go->GetComponent<Graphic>();
    if (!first) return true;
    if (go->componentCount() == 2) {
      consider(go, first);
    } else {
      // Each graphic is tested by itself, so one object can appear several times in the results.
      go->ForEachComponent<Graphic>([&](Graphic* g) { consider(go, g); });
    }
    return true;
  });
  // depth is unique, so the order is total and std::sort (which needs no buffer) keeps it stable.
  std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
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
    r.layer = h.gameObject->layer();
    r.screenPosition = eventData.position;
    results.push_back(std::move(r));
  }
}

// Does a full cast of its own at the present mouse position, with local event data, so the state
// in pointer_ is left alone.
bool EventSystem::IsPointerOverGameObject() const {
  PointerEventData data(const_cast<EventSystem*>(this));
  data.position = Input::mousePosition();
  std::vector<RaycastResult> results;
  RaycastAll(data, results);
  return !results.empty();
}

void EventSystem::Update() {
  if (current() != this) return;
  const Vector3 m = Input::mousePosition();
  ProcessPointer({m.x, m.y}, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0));
}

void EventSystem::ProcessPointer(const Vector2& position, bool pressedThisFrame, bool releasedThisFrame) {
  pointer_.eventSystem = this;
  // Must come before the position is overwritten: going from (10, 10) to (13, 14) gives (3, 4).
  // The first call has no earlier position and reports no movement.
  pointer_.delta = hasPosition_ ? position - pointer_.position : Vector2::zero();
  pointer_.position = position;
  hasPosition_ = true;
  RaycastAll(pointer_, pointerResults_);
  pointer_.pointerCurrentRaycast = pointerResults_.empty() ? RaycastResult{} : pointerResults_.front();
  GameObject* hit = pointer_.pointerCurrentRaycast.gameObject.Get();
  UpdateHover(hit);
  if (pressedThisFrame) Press(hit);
  // Runs after Press, so a threshold of 0 starts the drag in the frame of the press, and before
  // Release, so the last movement is dragged before the drag ends.
  if (pressed_) UpdateDrag();
  if (releasedThisFrame && pressed_) Release(hit);
}

// Compares the new parent chain with the last one and tells only the differences. Moving from
// child A to child B of one panel sends exit to A and enter to B, and nothing to the panel. Exits
// go innermost first, enters outermost first.
void EventSystem::UpdateHover(GameObject* hit) {
  // Lent lists: a handler below may move the pointer again, so the chains are not members.
  ScratchList<GameObject*> nowList;
  ScratchList<GameObject*> beforeList;
  std::vector<GameObject*>& now = *nowList;
  std::vector<GameObject*>& before = *beforeList;
  Chain(hit, now);
  for (const auto& r : hovered_)
    if (GameObject* g = r.Get()) before.push_back(g);
  auto contains = [](const std::vector<GameObject*>& v, GameObject* g) {
    return std::find(v.begin(), v.end(), g) != v.end();
  };
  for (GameObject* g : before)
    if (!contains(now, g))
      ExecuteEvents::Execute<IPointerExitHandler>(g, [this](IPointerExitHandler& h) { h.OnPointerExit(pointer_); });
  // Set between the two loops: exit handlers still see the old object, enter handlers the new one.
  pointer_.pointerEnter = hit;
  for (auto it = now.rbegin(); it != now.rend(); ++it)
    if (!contains(before, *it))
      ExecuteEvents::Execute<IPointerEnterHandler>(*it,
                                                   [this](IPointerEnterHandler& h) { h.OnPointerEnter(pointer_); });
  hovered_.assign(now.begin(), now.end());
}

void EventSystem::Press(GameObject* hit) {
  pressed_ = true;
  pointer_.pressPosition = pointer_.position;
  pointer_.pointerPressRaycast = pointer_.pointerCurrentRaycast;
  pointer_.eligibleForClick = true;
  pointer_.dragging = false;
  pointer_.delta = Vector2::zero();
  pointer_.clickTime = Time::unscaledTime();
  // Null when nothing up from the hit can be selected, so pressing empty space clears the
  // selection.
  GameObject* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(hit);
  if (selectable != currentSelectedGameObject()) SetSelectedGameObject(selectable);
  GameObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
      hit, [this](IPointerDownHandler& h) { h.OnPointerDown(pointer_); });
  if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
  pointer_.pointerPress = press;
  // Fixed at the press, so the drag stays with this object when the pointer leaves it.
  pointer_.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
}

void EventSystem::UpdateDrag() {
  GameObject* drag = pointer_.pointerDrag.Get();
  if (!drag) return;
  if (!pointer_.dragging) {
    const float moved = (pointer_.position - pointer_.pressPosition).magnitude();
    // With a threshold of 10, a move of (6, 8) is exactly 10 long and starts the drag; (6, 7) is
    // about 9.2 and does not.
    if (moved < static_cast<float>(pixelDragThreshold_)) return;
    pointer_.dragging = true;
    ExecuteEvents::Execute<IBeginDragHandler>(drag, [this](IBeginDragHandler& h) { h.OnBeginDrag(pointer_); });
    // The drag belongs to someone else: the pressed widget lets go without a click.
    if (GameObject* press = pointer_.pointerPress.Get(); press && press != drag) {
      ExecuteEvents::Execute<IPointerUpHandler>(press, [this](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
      pointer_.eligibleForClick = false;
      pointer_.pointerPress = nullptr;
    }
  }
  // Read again because the handlers above may have changed it. Once dragging, this is sent every
  // frame until the release, even without movement.
  if (GameObject* d = pointer_.pointerDrag.Get())
    ExecuteEvents::Execute<IDragHandler>(d, [this](IDragHandler& h) { h.OnDrag(pointer_); });
}

void EventSystem::Release(GameObject* hit) {
  pressed_ = false;
  GameObject* press = pointer_.pointerPress.Get();
  if (press) ExecuteEvents::Execute<IPointerUpHandler>(press, [this](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
  GameObject* clickTarget = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
  // Both ends are compared by handler, not by hit: pressing a button's label and releasing on its
  // icon both lead up to the button, which gets its click.
  if (press && pointer_.eligibleForClick && clickTarget == press)
    ExecuteEvents::Execute<IPointerClickHandler>(press,
                                                 [this](IPointerClickHandler& h) { h.OnPointerClick(pointer_); });
  if (pointer_.dragging)
    if (GameObject* d = pointer_.pointerDrag.Get())
      ExecuteEvents::Execute<IEndDragHandler>(d, [this](IEndDragHandler& h) { h.OnEndDrag(pointer_); });
  // Cleared last, since the up, click and end-drag handlers are given pointer_ with these values.
  pointer_.dragging = false;
  pointer_.eligibleForClick = false;
  pointer_.pointerPress = nullptr;
  pointer_.pointerDrag = nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
  GameObject* old = selected_.Get();
  if (old == go) return;
  // Stored before the handlers run, so they already see the new selection.
  selected_ = go;
  if (old) ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
  // A deselect handler may have selected something else; that nested call has sent its own select,
  // so this one is dropped.
  if (go && selected_.Get() == go)
    ExecuteEvents::Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::ResetForTests() { Enabled().clear(); }

void EventSystem::ReadFields(FieldReader& in) {
  // Goes through the setter, so a negative value in the data becomes 0.
  int px = pixelDragThreshold_;
  if (in.Read("pixelDragThreshold", px)) SetPixelDragThreshold(px);
}

void EventSystem::WriteFields(FieldWriter& out) const { out.Write("pixelDragThreshold", pixelDragThreshold_); }

}  // namespace engine
