/*
 * Lays out a strip of pips for a level's extra height and slides a marker along it as that height
 * shrinks. SetLevelHeight rebuilds the pips, SetCurrentLevelHeight turns the remaining height into
 * a target position and speed, and Update moves the marker there frame by frame.
 * SetCurrentLevelHeight must run before OpenMiniMap, which does nothing unless a change was found.
 * Positions run downwards, so a smaller y means further along.
 */
#include "src/foundation/GameObjectExtensions.h"
#include "src/playscreen/MiniMapHandler.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/Transform.h"
#include "src/foundation/FindUtil.h"

namespace Quorbit {

namespace {

engine::GameObject* ObjectOf(engine::Transform* t) { return t ? t->gameObject() : nullptr; }

constexpr auto& Show = GameObjectExtensions::SetActiveIfNotAlready;

void Trigger(engine::Animator* animator, const char* name) {
  if (animator) animator->SetTrigger(name);
}

void SetY(engine::Transform* t, float y) {
  if (!t) return;
  engine::Vector3 p = t->position();
  p.y = y;
  t->SetPosition(p);
}

}  // namespace

MiniMapHandler::PipObject MiniMapHandler::Pip(engine::Transform* t) const {
  PipObject pip;
  pip.pipTransform = t;
  if (t) {
    pip.done = ObjectOf(FindUtil::Child(t, "Done"));
    pip.notDone = ObjectOf(FindUtil::Child(t, "NotDone"));
  }
  return pip;
}

void MiniMapHandler::Init(engine::Transform* root) {
  engine::Transform* strip = root ? FindUtil::Child(root, "LevelProgressIndicator") : nullptr;
  miniMapObject = ObjectOf(strip);
  miniMapAnimator = strip ? strip->gameObject()->GetComponent<engine::Animator>() : nullptr;
  pipContainer = strip ? FindUtil::Child(strip, "Content") : nullptr;
  // The templates leave the container, whose children are rebuilt per level.
  for (auto [name, slot] : {std::pair{"PipSmall", &smallPipPrefab}, std::pair{"PipLarge", &largePipPrefab}}) {
    engine::Transform* t = pipContainer ? FindUtil::Child(pipContainer.Get(), name) : nullptr;
    *slot = ObjectOf(t);
    if (t) {
      t->SetParent(strip, false);
      t->gameObject()->SetActive(false);
    }
  }
  progressMarker = strip ? FindUtil::Child(strip, "ProgressMarker") : nullptr;
  progressMarkerAnimator =
      progressMarker ? progressMarker->gameObject()->GetComponentInChildren<engine::Animator>(true) : nullptr;
  startPoint = strip ? FindUtil::Child(strip, "StartMarker") : nullptr;
  endPoint = strip ? FindUtil::Child(strip, "EndMarker") : nullptr;
  showChanges = false;
}

// Full screens get evenly spaced small pips closed by a large one, and the remainder gets small
// pips only. For 1500: one screen, step 200, six steps per screen, and ceil(300 / 200) = 2 for the
// rest, giving marker, five small, one large, one small, marker. An exact multiple such as 1200
// leaves a remainder count of -1, so the inner loop adds nothing.
std::vector<MiniMapHandler::PipKind> MiniMapHandler::PipLayout(float h) {
  std::vector<PipKind> kinds{PipKind::Marker};
  const int screens = static_cast<int>(std::floor(h / kScreenHeight));
  const int step = screens == 0 ? 150 : (screens < 3 ? 200 : 300);
  const int perScreen = static_cast<int>(kScreenHeight) / step;
  const int last = static_cast<int>(std::ceil((h - static_cast<float>(screens) * kScreenHeight) / static_cast<float>(step)));
  for (int i = 0; i <= screens; ++i) {
    const int small = (i < screens ? perScreen : last) - 1;
    for (int k = 0; k < small; ++k) kinds.push_back(PipKind::Small);
    if (i < screens) kinds.push_back(PipKind::Large);
  }
  kinds.push_back(PipKind::Marker);
  return kinds;
}

void MiniMapHandler::SetLevelHeight(float h) {
  levelHeight = h;
  if (engine::Transform* container = pipContainer.Get()) {
    // Walks backwards because immediate destruction removes the child at once and shifts the
    // indices after it.
    for (int i = container->childCount() - 1; i >= 0; --i) engine::DestroyImmediate(container->GetChild(i)->gameObject());
  }
  pips.clear();
  const std::vector<PipKind> kinds = PipLayout(h);
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    if (kinds[i] == PipKind::Marker) {
      pips.push_back(Pip(i == 0 ? startPoint.Get() : endPoint.Get()));
      continue;
    }
    engine::GameObject* prefab = kinds[i] == PipKind::Small ? smallPipPrefab.Get() : largePipPrefab.Get();
    if (!prefab || !pipContainer) continue;
    engine::GameObject* pip = engine::Instantiate(prefab, pipContainer.Get());
    pip->SetActive(true);
    pips.push_back(Pip(pip->transform()));
  }
  // Defers the marker's return to the start until the next SetCurrentLevelHeight call.
  resetProgressMarkerPos = true;
}

void MiniMapHandler::SetCurrentLevelHeight(float h) {
  // No extra height: the target formula would divide by zero, and the strip never opens.
  if (!(levelHeight > 0.0f) || !startPoint || !endPoint || !progressMarker) return;
  const float left = std::max(h, 0.0f);
  const float startY = startPoint->position().y;
  const float endY = endPoint->position().y;
  // Despite its name this holds a world y, the marker's target. With a level height of 1200, 300
  // left, start at 500 and end at 100, it is 500 + 900 / 1200 * -400 = 200.
  currentLevelHeight = startY + (levelHeight - left) / levelHeight * (endY - startY);
  if (resetProgressMarkerPos) {
    SetY(progressMarker.Get(), startY);
    resetProgressMarkerPos = false;
  }
  const float markerY = progressMarker->position().y;
  // Three times the distance per second makes a slide last about a third of a second: 120 units
  // run at 360. The floor of 1 keeps the speed positive for tiny distances.
  speed = std::max(1.0f, (markerY - currentLevelHeight) * 3.0f);
  processMarker = true;
  showChanges = markerY != currentLevelHeight;
}

void MiniMapHandler::OpenMiniMap() {
  if (!(levelHeight > 0.0f) || !showChanges) return;
  Trigger(miniMapAnimator.Get(), "Open");
  progressMarkerDelay = kOpenDelay;
}

// Update leaves showChanges set when the marker arrives, so the strip can still be closed after
// the slide has ended.
void MiniMapHandler::CloseMiniMap() {
  if (!(levelHeight > 0.0f) || !showChanges) return;
  Trigger(miniMapAnimator.Get(), "Close");
}

void MiniMapHandler::Update(float delta) {
  if (!processMarker || !showChanges || !progressMarker) return;
  if (progressMarkerDelay > 0.0f) {
    progressMarkerDelay -= delta;
    if (progressMarkerDelay <= 0.0f) Trigger(progressMarkerAnimator.Get(), "Move");
    // Also returns on the frame the delay runs out, so the slide starts one frame after the "Move"
    // trigger.
    return;
  }
  float y = progressMarker->position().y - speed * delta;
  // A step past the target is clamped onto it and ends the slide; the pips below are then judged
  // by the clamped position.
  if (currentLevelHeight > y) {
    Trigger(progressMarkerAnimator.Get(), "Stop");
    processMarker = false;
    y = currentLevelHeight;
  }
  for (const PipObject& pip : pips) {
    if (!pip.pipTransform) continue;
    // A pip counts as passed once the marker is strictly below it; at equal height it is still
    // open.
    const bool done = y < pip.pipTransform->position().y;
    Show(pip.done.Get(), done);
    Show(pip.notDone.Get(), !done);
  }
  SetY(progressMarker.Get(), y);
}

}  // namespace Quorbit
