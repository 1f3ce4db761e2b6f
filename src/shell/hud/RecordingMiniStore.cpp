/*
 * Keeps the factory for the top-up panel and supplies a recording panel when the factory is unset
 * or yields nothing. The recording panel logs each reveal and hide even without a container, in
 * which case it never counts as shown.
 */
#include "src/shell/hud/RecordingMiniStore.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Quorbit {

namespace {
std::function<std::unique_ptr<IMiniStore>()>& Factory() {
  // Built on first use, so registering during static initialisation in another source file works.
  static std::function<std::unique_ptr<IMiniStore>()> factory;
  return factory;
}
}  // namespace

void UiScreenRegistry::RegisterMiniStore(std::function<std::unique_ptr<IMiniStore>()> factory) {
  Factory() = std::move(factory);
}

std::unique_ptr<IMiniStore> UiScreenRegistry::MakeMiniStore() {
  if (Factory()) {
    if (auto store = Factory()()) return store;
  }
  return std::make_unique<RecordingMiniStore>();
}

void RecordingMiniStore::Init(engine::Transform* c) {
  container = c ? c->gameObject() : nullptr;
  if (container) container->SetActive(false);
}

void RecordingMiniStore::Reveal(bool outOfMM, int neededMM) {
  reveals.push_back({outOfMM, neededMM});
  if (container) container->SetActive(true);
}

void RecordingMiniStore::Hide() {
  ++hides;
  if (container) container->SetActive(false);
}

// Returns true only when it closed something, so a hidden panel leaves the back action to the
// caller.
bool RecordingMiniStore::OnGoBack() {
  if (!IsShown()) return false;
  Hide();
  return true;
}

bool RecordingMiniStore::IsShown() const { return container && container->activeSelf(); }

}  // namespace Quorbit
