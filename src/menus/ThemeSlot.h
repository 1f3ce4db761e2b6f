#pragma once
// The prop positions of a decorated hub scene and the small components on its props. A slot
// shows the prop placed in it on its "PlatformOn" (an empty slot shows "PlatformOff"), previews a
// prop with the marker effect of its size, plays the placement, lock-in, upgrade and tap
// reactions. Slots know nothing of the profile: the hub and its modes save what goes where.
//
// Templates are asset addresses loaded with the theme assets (ThemeDataAssets::Template); a
// missing one is skipped. Everything runs on the main thread.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "src/model/ThemeList.h"

namespace engine {
class Animator;
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace Quorbit {

class ThemeSlot : public engine::Behaviour {
 public:
  using SlotSize = ThemeSlotSize;
  static constexpr const char* kSmallHighlightAddress = "Effects/MainMenu/SlotPositionSmallFx";
  static constexpr const char* kLargeHighlightAddress = "Effects/MainMenu/SlotPositionFx";
  static constexpr std::int64_t kTapCooldownTicks = 10'000'000;  // one second

  virtual void Init();
  // Loads the two marker effects once (small first); at once when loaded or loading.
  static engine::Task<> LoadHighlightEffects();
  static bool HighlightEffectsLoaded() { return slotHighlightSmallFX() && slotHighlightLargeFX(); }
  static const engine::GameObject* slotHighlightSmallFX();
  static const engine::GameObject* slotHighlightLargeFX();
  static void ResetForTests();

  void OnObjectPlaced(const std::string& theme, const std::string& scene, const ThemeScenePropData& prop,
                      bool playPlacementEffect, bool playUpgradeEffect);
  void Highlight(const std::string& theme, const std::string& scene, const ThemeScenePropData& prop);
  void ClearHighlight();
  void LockIn();
  void OnRemovedObject();
  // True when the tap was taken: a filled slot outside its one-second cooldown (device clock).
  bool OnTapped();
  SlotSize GetSize() const { return slotSize; }

  // Hooks without effect, called at fixed moments by the hub and its modes.
  void EnterPlayMode() {}
  void EnterEditMode() {}
  void EnterPlacementMode() {}
  void OnSelected() { Observe("OnSelected"); }
  void OnDeselected() { Observe("OnDeselected"); }
  void OnUpgraded() {}

  // The slot on the nearest scene hit under the primary pointer released in this frame, or none:
  // nothing released, the pointer over a screen widget, or the nearest hit's own object carries
  // no slot. Casts no ray when nothing was released.
  static ThemeSlot* UnderReleasedPointer(engine::Camera* camera);

  void ReadFields(engine::FieldReader& in) override;

  std::int32_t index = 0;
  SlotSize slotSize = SlotSize::LARGE;
  engine::Ref<engine::Transform> prefabContainer;
  engine::Ref<engine::Transform> effectContainer;
  engine::Ref<engine::Transform> highlightContainer;
  engine::Ref<engine::GameObject> platformOnObject;
  engine::Ref<engine::GameObject> platformOffObject;
  std::string clickEffectPrefab;
  std::string lockInEffectPrefab;
  std::string audioDefData;
  engine::Ref<engine::GameObject> currentObject;
  std::int64_t clickDelay = 0;
  std::string theme;
  std::string scene;
  std::string propId;

  // The device clock in ticks for the tap cooldown; tests install their own (null: the clock).
  static inline std::int64_t (*deviceNowTicks)() = nullptr;
  // Sees the selection hooks as they are called (tests; null: nobody).
  static inline void (*hookObserver)(const ThemeSlot& slot, const char* hook) = nullptr;

 private:
  static void SetShown(engine::Transform* t, bool shown);
  static void SetShown(engine::GameObject* go, bool shown);
  void Observe(const char* hook) const {
    if (hookObserver) hookObserver(*this, hook);
  }
};

class LargeThemeSlot : public ThemeSlot {
 public:
  void Init() override {
    slotSize = SlotSize::LARGE;
    ThemeSlot::Init();
  }
};

class SmallThemeSlot : public ThemeSlot {
 public:
  void Init() override {
    slotSize = SlotSize::SMALL;
    ThemeSlot::Init();
  }
};

class MainThemeSlot : public ThemeSlot {
 public:
  void Init() override {
    slotSize = SlotSize::MAIN;
    ThemeSlot::Init();
  }
};

// One upgrade step of an upgradeable prop: the named objects under the prop that it switches on,
// then off.
struct SceneUpgradeData {
  std::string upgradeId;
  std::vector<std::string> enabledObjects;
  std::vector<std::string> disabledObjects;
};

class UpgradeableSceneObject : public engine::Behaviour {
 public:
  // Every step with this id, in list order; an unknown id changes nothing; missing objects skip.
  void Upgrade(const std::string& upgradeId);
  void ReadFields(engine::FieldReader& in) override;

  std::vector<SceneUpgradeData> upgrades;
};

// A tappable decoration of the scene: a tap plays "Tap" on the first animator on it or below.
class SceneInteractable : public engine::Behaviour {
 public:
  void Awake() override;
  void OnClicked();

  engine::Ref<engine::Animator> animator;
  int clicks = 0;
};

// Instantiates an address's loaded template under `parent` with a neutral local transform;
// null for an empty address or a template that is not loaded.
engine::GameObject* InstantiateTemplate(const std::string& address, engine::Transform* parent);
// Destroys every child of the transform (at once, so a rebuild in the same frame sees none).
void DestroyChildren(engine::Transform* parent);

void RegisterThemeSlotComponents();

}  // namespace Quorbit
