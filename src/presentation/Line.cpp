#include "src/presentation/Line.h"

#include <utility>

#include "engine/scene/GameObject.h"

namespace Quorbit {

namespace {
void Show(Line& line, bool visible) {
  if (engine::GameObject* object = line.gameObject()) object->SetActive(visible);
}
}  // namespace

void Line::Enable() {
  currentDuration = 0.0f;
  Show(*this, true);
  active = true;
}

void Line::KeepAlive() {
  Show(*this, true);
  currentDuration = 0.0f;
}

void Line::Disable() { readyToRemove = true; }

void Line::Init(float lineDuration, std::string lineAssetId) {
  assetId = std::move(lineAssetId);
  duration = lineDuration;
  currentDuration = 0.0f;
  active = false;
  readyToRemove = false;
}

bool Line::Process(float deltaTime) {
  // Disabled before it was ever enabled (a beam that never found a target): its clock never
  // started, so waiting for its time to run out would keep it handed out for good.
  if (readyToRemove && !active) {
    Show(*this, false);
    return false;
  }
  if (active) {
    currentDuration += deltaTime;
    // Hidden, but still active: a KeepAlive shows it again.
    if (duration <= currentDuration) Show(*this, false);
  }
  return !(readyToRemove && duration <= currentDuration);
}

}  // namespace Quorbit
