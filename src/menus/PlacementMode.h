#pragma once
// The hub mode in which a prop just bought in the scene store is put into one free slot of its
// size in the scene on show. The chosen slot previews the prop; only the confirm writes the
// placement, locks it in, saves and returns to play mode. Taps obey the hub's click gate
// (PlaceProp), and the press that led here is not taken as a choice. Main thread only.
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

class PlacementMode {
 public:
  PlacementMode();
  ~PlacementMode();
  PlacementMode(const PlacementMode&) = delete;
  PlacementMode& operator=(const PlacementMode&) = delete;

  // Binds "PlacementMode" under the hub root; a missing child is logged by the lookup.
  void Initialise(MainMenu* hub, engine::Transform* root);
  void SetPlayer(std::shared_ptr<RuzavevArededUdedur> newPlayer);
  void Show(const ThemeScenePropData& sceneItem);
  void Reveal();
  void Hide();
  // Only a release of the primary pointer in this frame casts a ray.
  void Update();
  void SelectSlot(ThemeSlot* slot);
  void ClearSlot();
  void ConfirmPlacementClicked();
  void PlacementModeBackClicked();
  // True when the panel was active (the back button's rules ran).
  bool OnGoBack();

  bool IsShown() const;

  std::shared_ptr<RuzavevArededUdedur> player;
  MainMenu* mainMenu = nullptr;
  engine::Ref<engine::GameObject> placementMode;
  engine::Ref<RedererBallButton> returnButton;
  engine::Ref<engine::GameObject> noticeBoard;
  engine::Ref<engine::Text> noticeText;
  engine::Ref<RedererBallButton> confirmButton;
  engine::Ref<ThemeSlot> selectedSlot;
  std::optional<ThemeScenePropData> selectedProp;
  bool preClicked = false;

 private:
  // A slot of the prop's size whose index no saved record of the scene holds.
  bool HasFreeSlot() const;
  bool Occupied(const ThemeSlot& slot) const;
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace Quorbit
