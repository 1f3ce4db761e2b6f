/*
 * Runs the places in a scene where props stand: it builds props, markers and effects from
 * templates, and answers taps. Init must find a slot's containers first, because the later steps
 * build and show things only under those it found. OnObjectPlaced stores the prop's ids and effect
 * addresses, which LockIn and OnTapped use afterwards without being given the prop again.
 * Highlight covers the placed object with a preview, and ClearHighlight brings it back. The small
 * and large marker effects are shared by the slots and loaded by LoadHighlightEffects.
 */
#include "src/menus/ThemeSlot.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/assets/AsyncOperationHandle.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Collider2D.h"
#include "engine/render/Physics2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "src/assets/ResourceLoader.h"
#include "src/foundation/DateTime.h"
#include "src/foundation/FindUtil.h"
#include "src/menus/MenuData.h"
#include "src/presentation/InteractionAnimator.h"
#include "src/presentation/Sound.h"
#include "src/services/analytics/AnalyticsManager.h"

namespace Quorbit {

namespace {

// One set for all slots. The flag is true while a load is under way and keeps a second one from
// starting.
struct MarkerEffects {
  engine::AsyncOperationHandle<engine::GameObject> small;
  engine::AsyncOperationHandle<engine::GameObject> large;
  bool loading = false;
};

MarkerEffects& Markers() {
  static MarkerEffects markers;
  return markers;
}

void PlayFx(Sound::Fx fx) { Sound::Play(fx, engine::Vector3{}, 1.0f, false, 0.0f, -1, 0); }

// Every animator on the object and below it (active objects only), missing ones skipped.
void TriggerAll(engine::GameObject* root, std::string_view trigger) {
  if (!root) return;
  for (engine::Animator* animator : root->GetComponentsInChildren<engine::Animator>())
    if (animator) animator->SetTrigger(trigger);
}

}  // namespace

// Gives null for an empty address, a missing parent or a template that is not available, so
// callers can pass an optional effect's address unchecked. The copy's local position, rotation and
// scale are reset, so it sits exactly on its parent whatever pose the template was saved with.
engine::GameObject* InstantiateTemplate(const std::string& address, engine::Transform* parent) {
  if (address.empty() || !parent) return nullptr;
  const engine::GameObject* original = ThemeDataAssets::Template(address);
  if (!original) return nullptr;
  engine::GameObject* made = engine::Instantiate(original, parent, false);
  if (made) {
    engine::Transform* t = made->transform();
    t->SetLocalPosition(engine::Vector3{});
    t->SetLocalRotation(engine::Quaternion::identity());
    t->SetLocalScale(engine::Vector3::one());
  }
  return made;
}

// The destruction has to be immediate: the loop ends when the child count reaches zero, and a
// delayed one would leave the count unchanged.
void DestroyChildren(engine::Transform* parent) {
  if (!parent) return;
  while (parent->childCount() > 0) engine::DestroyImmediate(parent->GetChild(parent->childCount() - 1)->gameObject());
}

void ThemeSlot::SetShown(engine::Transform* t, bool shown) {
  if (t) t->gameObject()->SetActive(shown);
}
void ThemeSlot::SetShown(engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

const engine::GameObject* ThemeSlot::slotHighlightSmallFX() { return Markers().small.Result().Get(); }
const engine::GameObject* ThemeSlot::slotHighlightLargeFX() { return Markers().large.Result().Get(); }

void ThemeSlot::ResetForTests() {
  Markers() = MarkerEffects{};
  // With this cleared, OnTapped reads the UTC clock again.
  deviceNowTicks = nullptr;
  hookObserver = nullptr;
}

// Gives a slot only in the frame in which the main button is released, and null in any other.
ThemeSlot* ThemeSlot::UnderReleasedPointer(engine::Camera* camera) {
  if (!camera || !engine::Input::GetMouseButtonUp(0)) return nullptr;
  engine::EventSystem* events = engine::EventSystem::current();
  // Asked before the ray is cast, so that a release over the interface does not also tap the slot
  // behind it. Without an event system the check is skipped.
  if (events && events->IsPointerOverGameObject()) return nullptr;
  const engine::RaycastHit2D hit =
      engine::Physics2D::GetRayIntersection(camera->ScreenPointToRay(engine::Input::mousePosition()));
  engine::Collider2D* collider = hit.collider.Get();
  // Only the nearest hit's own object counts: no walk to its parents, no later hits.
  return collider ? collider->gameObject()->GetComponent<ThemeSlot>() : nullptr;
}

engine::Task<> ThemeSlot::LoadHighlightEffects() {
  MarkerEffects& markers = Markers();
  // A caller that arrives during a load returns at once and does not wait for it. Highlight copes
  // with an effect that is not there by showing the marker without it.
  if (markers.loading || HighlightEffectsLoaded()) co_return;
  markers.loading = true;
  try {
    auto small = ResourceLoader::LoadAsync<engine::GameObject>(kSmallHighlightAddress);
    (void)co_await small.Task();
    Markers().small = small;
    auto large = ResourceLoader::LoadAsync<engine::GameObject>(kLargeHighlightAddress);
    (void)co_await large.Task();
    Markers().large = large;
  } catch (...) {
    // The flag must be cleared on failure too, or every later call would return early and the
    // effects could not be loaded again. The exception still reaches the caller.
    Markers().loading = false;
    throw;
  }
  Markers().loading = false;
}

void ThemeSlot::ReadFields(engine::FieldReader& in) {
  engine::Behaviour::ReadFields(in);
  // Starts from the present index, so a read that writes nothing leaves it unchanged.
  int value = index;
  in.Read("index", value);
  index = value;
}

void ThemeSlot::Init() {
  engine::Transform* self = transform();
  prefabContainer = FindUtil::Child(self, "Prefab");
  effectContainer = FindUtil::Child(self, "Effects");
  highlightContainer = FindUtil::Child(self, "Marker");
  engine::Transform* on = FindUtil::Child(self, "PlatformOn");
  engine::Transform* off = FindUtil::Child(self, "PlatformOff");
  platformOnObject = on ? on->gameObject() : nullptr;
  platformOffObject = off ? off->gameObject() : nullptr;
  // A slot starts out empty, which is shown by the "off" platform; OnObjectPlaced and
  // OnRemovedObject swap the two.
  SetShown(platformOnObject.Get(), false);
  SetShown(platformOffObject.Get(), true);
}

// Ends any preview, then either upgrades the object that stands here or replaces it, and last
// plays the effects asked for. With both effect flags false the object just appears, without
// effect, trigger or sound.
void ThemeSlot::OnObjectPlaced(const std::string& newTheme, const std::string& newScene,
                               const ThemeScenePropData& prop, bool playPlacementEffect, bool playUpgradeEffect) {
  clickEffectPrefab = prop.clickEffectPrefab;
  lockInEffectPrefab = prop.lockInEffectPrefab;
  audioDefData = prop.audioDefData;
  theme = newTheme;
  scene = newScene;
  propId = prop.id;
  // Lifts the cooldown left by a tap on the previous object, so the new one can be tapped straight
  // away.
  clickDelay = 0;
  SetShown(highlightContainer.Get(), false);
  // Must come before the triggers below, because TriggerAll does not reach inactive objects and
  // Highlight may have hidden this container.
  SetShown(prefabContainer.Get(), true);

  if (prop.upgradeObject) {
    // An upgrade changes the object already here; without one it has nothing to change.
    engine::GameObject* current = currentObject.Get();
    if (auto* upgradeable = current ? current->GetComponentInChildren<UpgradeableSceneObject>() : nullptr)
      upgradeable->Upgrade(prop.id);
  } else {
    DestroyChildren(prefabContainer.Get());
    // Null when the prop has no usable template; the slot then ignores taps.
    currentObject = InstantiateTemplate(prop.propPrefab, prefabContainer.Get());
  }
  // Cleared once for both effects: clearing inside each branch would make the upgrade effect wipe
  // out the placement effect when both are asked for.
  if (playPlacementEffect || playUpgradeEffect) DestroyChildren(effectContainer.Get());
  if (playPlacementEffect) {
    InstantiateTemplate(prop.placementEffectPrefab, effectContainer.Get());
    TriggerAll(currentObject.Get(), "Placement");
    PlayFx(Sound::Fx::PlaceBuilding);
  }
  if (playUpgradeEffect) {
    InstantiateTemplate(prop.upgradeEffectPrefab, effectContainer.Get());
    // The prop id itself is the trigger name, so an object can animate each of its upgrades
    // differently.
    TriggerAll(currentObject.Get(), prop.id);
    PlayFx(Sound::Fx::Confirm);
  }
  SetShown(platformOnObject.Get(), true);
  SetShown(platformOffObject.Get(), false);
}

// The placed object is only hidden, not destroyed, so ClearHighlight can bring it back unchanged.
// Repeated calls replace the preview, since the marker is emptied first.
void ThemeSlot::Highlight(const std::string&, const std::string&, const ThemeScenePropData& prop) {
  engine::Transform* marker = highlightContainer.Get();
  DestroyChildren(marker);
  SetShown(marker, true);
  SetShown(prefabContainer.Get(), false);
  InstantiateTemplate(prop.propSelectedPrefab, marker);
  // A main slot shows the preview alone. Of the other sizes, SMALL gets the small effect and the
  // rest get the large one.
  if (slotSize == SlotSize::MAIN || !marker) return;
  const engine::GameObject* effect = slotSize == SlotSize::SMALL ? slotHighlightSmallFX() : slotHighlightLargeFX();
  if (effect) {
    engine::GameObject* made = engine::Instantiate(effect, marker, false);
    if (made) made->transform()->SetLocalPosition(engine::Vector3{});
  }
}

void ThemeSlot::ClearHighlight() {
  DestroyChildren(highlightContainer.Get());
  SetShown(highlightContainer.Get(), false);
  SetShown(prefabContainer.Get(), true);
}

// Uses the effect address stored at the last placement. When it is empty, the effects already
// there stay and only the object's animators are triggered.
void ThemeSlot::LockIn() {
  if (!lockInEffectPrefab.empty()) {
    DestroyChildren(effectContainer.Get());
    InstantiateTemplate(lockInEffectPrefab, effectContainer.Get());
  }
  TriggerAll(currentObject.Get(), "LockIn");
}

void ThemeSlot::OnRemovedObject() {
  DestroyChildren(prefabContainer.Get());
  // Without a current object OnTapped returns false, so an emptied slot no longer reacts. The
  // marker is shown in its place.
  currentObject = nullptr;
  SetShown(highlightContainer.Get(), true);
  SetShown(prefabContainer.Get(), false);
  SetShown(platformOnObject.Get(), false);
  SetShown(platformOffObject.Get(), true);
}

// Returns true only for a tap that counts; a refused one changes nothing and plays nothing.
bool ThemeSlot::OnTapped() {
  engine::GameObject* current = currentObject.Get();
  if (!current) return false;
  const std::int64_t now = deviceNowTicks ? deviceNowTicks() : DateTime::UtcNow().Ticks();
  // A tap counted at time T blocks others until T + kTapCooldownTicks: one tick earlier is
  // refused, while exactly that time counts again. Refused taps do not extend the wait.
  if (now < clickDelay) return false;
  clickDelay = now + kTapCooldownTicks;
  if (!clickEffectPrefab.empty()) {
    DestroyChildren(effectContainer.Get());
    InstantiateTemplate(clickEffectPrefab, effectContainer.Get());
  }
  TriggerAll(current, "Click");
  // Reactions run in addition to the "Click" trigger, so an object may have animators, reactions,
  // both or neither.
  for (InteractionAnimator* reaction : current->GetComponentsInChildren<InteractionAnimator>())
    if (reaction) reaction->OnInteract();
  PlayFx(Sound::Fx::InteractDefault);
  AnalyticsManager::OnTappedObject(theme, scene, propId, index, slotSize == SlotSize::LARGE);
  return true;
}

// Applies every step with this id, not just the first, and does nothing when none matches. Within
// a step the enabling comes first, so a child named in both lists ends up hidden. Names without a
// matching child are skipped.
void UpgradeableSceneObject::Upgrade(const std::string& upgradeId) {
  for (const SceneUpgradeData& step : upgrades) {
    if (step.upgradeId != upgradeId) continue;
    for (const std::string& name : step.enabledObjects)
      if (engine::Transform* t = FindUtil::Child(transform(), name, false)) t->gameObject()->SetActive(true);
    for (const std::string& name : step.disabledObjects)
      if (engine::Transform* t = FindUtil::Child(transform(), name, false)) t->gameObject()->SetActive(false);
  }
}

void UpgradeableSceneObject::ReadFields(engine::FieldReader& in) {
  engine::Behaviour::ReadFields(in);
  const nlohmann::json* list = in.Member("upgrades");
  // Without a proper array the present steps are kept; with one, even an empty one, they are
  // replaced.
  if (!list || !list->is_array()) return;
  upgrades.clear();
  for (const nlohmann::json& entry : *list) {
    if (!entry.is_object()) continue;
    SceneUpgradeData step;
    // An entry without an id is kept under an empty one.
    step.upgradeId = entry.value("upgradeId", std::string());
    for (const char* key : {"enabledObjects", "disabledObjects"}) {
      // The first letter picks the target: "enabledObjects" starts with 'e' and fills the enabled
      // list, while "disabledObjects" fills the other. A list that is missing or not an array
      // stays empty.
      auto& names = key[0] == 'e' ? step.enabledObjects : step.disabledObjects;
      const auto it = entry.find(key);
      if (it == entry.end() || !it->is_array()) continue;
      for (const nlohmann::json& name : *it)
        if (name.is_string()) names.push_back(name.get<std::string>());
    }
    upgrades.push_back(std::move(step));
  }
}

// The argument lets the search find an animator on an inactive child too.
void SceneInteractable::Awake() { animator = gameObject()->GetComponentInChildren<engine::Animator>(true); }

void SceneInteractable::OnClicked() {
  // Counted even when there is no animator to trigger.
  ++clicks;
  if (engine::Animator* a = animator.Get()) a->SetTrigger("Tap");
}

// The strings are the names the registry knows these types by. They are separate from the C++
// class names, so renaming a class does not change them.
void RegisterThemeSlotComponents() {
  engine::ComponentRegistry::Register<LargeThemeSlot>("LargeThemeSlot");
  engine::ComponentRegistry::Register<SmallThemeSlot>("SmallThemeSlot");
  engine::ComponentRegistry::Register<MainThemeSlot>("MainThemeSlot");
  engine::ComponentRegistry::Register<UpgradeableSceneObject>("UpgradeableSceneObject");
  engine::ComponentRegistry::Register<SceneInteractable>("SceneInteractable");
}

}  // namespace Quorbit
