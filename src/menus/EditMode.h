#pragma once
// The hub mode in which the player picks a large or small slot of the scene on show and chooses,
// from the props already bought for that scene, which one fills it. A choice is placed, written
// to the profile and saved at once; there is no confirmation. Edit mode ignores the hub's click
// gate. Main thread only.
#include <memory>
#include <optional>

#include "engine/core/Object.h"
#include "src/model/ThemeList.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace Quorbit {

class MainMenu;
class RedererBallButton;
class RuzavevArededUdedur;
class ThemeSlot;

class EditMode {
 public:
  EditMode();
  ~EditMode();
  EditMode(const EditMode&) = delete;
  EditMode& operator=(const EditMode&) = delete;

  // Binds "EditMode" under the hub root; a missing child is logged by the lookup and the mode
  // still runs without it.
  void Initialise(MainMenu* hub, engine::Transform* root);
  void SetPlayer(std::shared_ptr<RuzavevArededUdedur> newPlayer);
  void Show();
  void Reveal();
  void Hide();
  // True when the panel was active and the hub went back to play mode.
  bool OnGoBack();
  // Only a release of the primary pointer in this frame casts a ray.
  void Update();
  void SelectSlot(ThemeSlot* slot);
  void DeselectSlot();
  void RebuildAvailableUpgrades(ThemeSlotSize slotSize);
  void SelectProp(const ThemeScenePropData& prop);
  void OnPlacedProp();

  bool IsShown() const;

  std::shared_ptr<RuzavevArededUdedur> player;
  MainMenu* mainMenu = nullptr;
  engine::Ref<engine::GameObject> editMode;
  engine::Ref<RedererBallButton> returnButton;
  engine::Ref<engine::GameObject> noticeBoard;
  engine::Ref<engine::Text> noticeText;
  engine::Ref<engine::GameObject> selection;
  engine::Ref<engine::Transform> selectionContainer;
  engine::Ref<engine::GameObject> selectionPrefab;
  // Handles: a slot destroyed with its scene reads as none.
  engine::Ref<ThemeSlot> selectedSlot;
  engine::Ref<ThemeSlot> prevSlot;
  std::optional<ThemeScenePropData> selectedProp;

 private:
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace Quorbit
