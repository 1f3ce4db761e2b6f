/*
 * Runs the choice of a slot for one prop: Show stores the prop and opens the panel, Update turns a
 * pointer release into SelectSlot, and the confirm or back button ends or undoes the choice. The
 * selected slot is the state they share: while it is set, the slot carries a preview that
 * ClearSlot must take away. Confirming forgets the slot without clearing it, which is what makes
 * the prop stay. Nothing reaches the profile before that point.
 */
#include "src/menus/PlacementMode.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "src/foundation/FindUtil.h"
#include "src/menus/MainMenu.h"
#include "src/menus/MenuTexts.h"
#include "src/menus/ThemeSlot.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/presentation/Sound.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/shell/views/UiUtil.h"

namespace Quorbit {

namespace {

// Touches the object only when its state differs, so repeated calls cost nothing; null is ignored.
void SetShown(engine::GameObject* go, bool shown) {
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}
void SetShown(RedererBallButton* button, bool shown) {
  if (button) SetShown(button->gameObject(), shown);
}

bool HoldsIndex(const std::vector<ThemeScenePropSaveData>& saved, int index) {
  return std::any_of(saved.begin(), saved.end(), [index](const auto& e) { return e.slotIndex == index; });
}

}  // namespace

PlacementMode::PlacementMode() = default;
PlacementMode::~PlacementMode() = default;

void PlacementMode::Initialise(MainMenu* hub, engine::Transform* root) {
  mainMenu = hub;
  engine::Transform* panel = root ? FindUtil::Child(root, "PlacementMode") : nullptr;
  if (!panel) return;
  placementMode = panel->gameObject();
  // The button actions hold this token weakly, so a click that arrives after the mode is destroyed
  // does nothing instead of using a dead pointer.
  std::weak_ptr<const int> alive = alive_;
  returnButton = UiUtil::AttachClick(panel, "ReturnButton", [this, alive] {
    if (!alive.expired()) PlacementModeBackClicked();
  });
  if (engine::Transform* notice = FindUtil::Child(panel, "Notice")) {
    noticeBoard = notice->gameObject();
    noticeText = FindUtil::Child<engine::Text>(notice, "Text");
  }
  confirmButton = UiUtil::AttachClick(panel, "Confirm", [this, alive] {
    if (!alive.expired()) ConfirmPlacementClicked();
  });
}

void PlacementMode::SetPlayer(std::shared_ptr<RuzavevArededUdedur> newPlayer) { player = std::move(newPlayer); }

bool PlacementMode::IsShown() const { return placementMode && placementMode->activeSelf(); }

void PlacementMode::Show(const ThemeScenePropData& sceneItem) {
  selectedProp = sceneItem;
  ClearSlot();
  SetShown(placementMode.Get(), true);
  Reveal();
  if (mainMenu) mainMenu->HighlightAvailableSlots(sceneItem);
}

void PlacementMode::Reveal() {
  SetShown(noticeBoard.Get(), true);
  LocalizeText(noticeText.Get(), "PlacementModeNotice");
  SetShown(confirmButton.Get(), false);
  // The press that led here (the store's button) must not count as a choice.
  preClicked = engine::Input::GetMouseButtonDown(0) || engine::Input::GetMouseButtonUp(0);
}

void PlacementMode::Hide() { SetShown(placementMode.Get(), false); }

void PlacementMode::Update() {
  if (preClicked) {
    // The frame that sees the release is swallowed too, by the return below; otherwise that same
    // release could pick the slot lying under the store's button.
    if (engine::Input::GetMouseButtonUp(0)) preClicked = false;
    return;
  }
  if (!mainMenu || !selectedProp || !mainMenu->CanClick(UIClickOptions::PlaceProp, true)) return;
  ThemeSlot* slot = ThemeSlot::UnderReleasedPointer(mainMenu->camera.Get());
  if (slot && slot->GetSize() == selectedProp->slotSize) SelectSlot(slot);
}

// Needs both player and hub, which SelectSlot checks beforehand. Any size but LARGE is looked up
// among the small props, so MAIN slots have to be turned away earlier.
bool PlacementMode::Occupied(const ThemeSlot& slot) const {
  const PlayerProfileData& data = player->Data();
  const auto& lists = slot.GetSize() == ThemeSlotSize::LARGE ? data.savedLargeProps : data.savedSmallProps;
  const auto saved = lists.find(mainMenu->themeId);
  return saved != lists.end() && HoldsIndex(saved->second, slot.index);
}

void PlacementMode::SelectSlot(ThemeSlot* slot) {
  if (!slot || slot->GetSize() == ThemeSlotSize::MAIN || !player || !mainMenu || !selectedProp) return;
  // Tested before ClearSlot, so a tap on an occupied slot leaves the current preview and its
  // confirm button as they were.
  if (Occupied(*slot)) return;
  ClearSlot();
  selectedSlot = slot;
  const PlayerProfileData& data = player->Data();
  slot->OnObjectPlaced(data.activeTheme, data.activeScene, *selectedProp, true, false);
  SetShown(confirmButton.Get(), true);
  SetShown(noticeBoard.Get(), false);
}

void PlacementMode::ClearSlot() {
  ThemeSlot* slot = selectedSlot.Get();
  // Forgotten before the slot is told, so a nested call finds no selection and cannot remove the
  // object twice.
  selectedSlot = nullptr;
  if (slot) slot->OnRemovedObject();
}

void PlacementMode::ConfirmPlacementClicked() {
  ThemeSlot* slot = selectedSlot.Get();
  // The button shows only with a slot chosen; a stray call has nothing to confirm.
  if (!slot || !selectedProp || !player || !mainMenu) return;
  PlayerProfileData& data = player->Data();
  const ThemeScenePropData prop = *selectedProp;
  if (prop.slotSize == ThemeSlotSize::LARGE || prop.slotSize == ThemeSlotSize::SMALL) {
    // A missing list (a damaged profile) is created empty by the lookup before the write.
    auto& saved = prop.slotSize == ThemeSlotSize::LARGE ? data.savedLargeProps[mainMenu->themeId]
                                                        : data.savedSmallProps[mainMenu->themeId];
    // An old record for this slot index is replaced, not doubled: with records for slots 0 and 2,
    // confirming on 2 erases that one and appends the new prop, still two in all.
    const auto it = std::find_if(saved.begin(), saved.end(), [&](const auto& e) { return e.slotIndex == slot->index; });
    if (it != saved.end()) saved.erase(it);
    saved.push_back(ThemeScenePropSaveData{prop.id, slot->index});
  }
  slot->LockIn();
  // The placement is done: the slot stays filled when the mode is left.
  selectedSlot = nullptr;
  // Keep what the rest needs: a placed-prop listener may do anything to the hub.
  MainMenu* hub = mainMenu;
  std::weak_ptr<const int> alive = alive_;
  // Saved before the hub announces the placement, so the record is stored whatever the listeners
  // do. They may even destroy this object, hence the token check before going on.
  player->Save();
  hub->PlacedProp();
  if (alive.expired()) return;
  hub->ShowPlayMode();
  Sound::Play(Sound::Fx::Confirm, engine::Vector3{}, 1.0f, false, 0.0f, -1, 0);
}

bool PlacementMode::HasFreeSlot() const {
  if (!player || !mainMenu || !selectedProp) return false;
  const PlayerProfileData& data = player->Data();
  // Goes by the saved records, not by what the slots display. With slots 0, 1 and 2 and records
  // for 0 and 1, slot 2 is free. A scene with no list at all is free at its first non-null slot,
  // and null entries are skipped.
  auto anyFree = [&](const auto& slots, const auto& lists) {
    const auto saved = lists.find(mainMenu->themeId);
    for (const auto& slot : slots) {
      if (!slot) continue;
      if (saved == lists.end() || !HoldsIndex(saved->second, slot->index)) return true;
    }
    return false;
  };
  if (selectedProp->slotSize == ThemeSlotSize::LARGE) return anyFree(mainMenu->largeSlots, data.savedLargeProps);
  if (selectedProp->slotSize == ThemeSlotSize::SMALL) return anyFree(mainMenu->smallSlots, data.savedSmallProps);
  return false;
}

void PlacementMode::PlacementModeBackClicked() {
  if (!mainMenu) return;
  // With a preview on show, back only undoes it and returns to choosing; leaving takes a second
  // press. With none, the mode is left at once, apart from the tutorial case below, which falls
  // through and shows the notice again.
  if (!selectedSlot) {
    const bool tutorialDue = player && player->Data().ShouldRunTutorial(TutorialType::LargeSceneItem);
    // While the large-prop tutorial is due the player cannot leave, unless there is nowhere to
    // place the prop at all.
    if (!tutorialDue || !HasFreeSlot()) {
      mainMenu->ShowPlayMode();
      return;
    }
  }
  ClearSlot();
  SetShown(noticeBoard.Get(), true);
  SetShown(confirmButton.Get(), false);
}

bool PlacementMode::OnGoBack() {
  if (!IsShown()) return false;
  PlacementModeBackClicked();
  return true;
}

}  // namespace Quorbit
