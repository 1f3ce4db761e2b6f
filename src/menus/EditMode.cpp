/*
 * Lets the player fill a slot of the current scene with a prop already bought for it. Update turns
 * a pointer release into SelectSlot, which marks the slot and rebuilds the buttons; a button press
 * runs SelectProp, and OnPlacedProp then shows the prop, records it in the profile and saves. The
 * hub supplies the camera, the props by size and the scene key, while the profile supplies
 * purchases and placements. Initialise and SetPlayer must both have run before a choice can be
 * placed, and Show resets whatever an earlier visit left selected.
 */
#include "src/menus/EditMode.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/assets/ResourceLoader.h"
#include "src/foundation/FindUtil.h"
#include "src/menus/MainMenu.h"
#include "src/menus/MenuTexts.h"
#include "src/menus/ThemeSlot.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/shell/views/UiUtil.h"

namespace Quorbit {

namespace {

void SetShown(engine::GameObject* go, bool shown) {
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}

// Removes the first record for the slot index, then appends the new one: a scene's list holds
// at most one record per slot index.
void WritePlacement(std::vector<ThemeScenePropSaveData>& saved, const std::string& propId, int slotIndex, bool replace) {
  // The old record is erased and the new one appended, so its position changes: with records for
  // slots 1 and 2, writing slot 1 leaves them ordered 2, 1.
  if (replace) {
    const auto it = std::find_if(saved.begin(), saved.end(), [&](const auto& e) { return e.slotIndex == slotIndex; });
    if (it != saved.end()) saved.erase(it);
  }
  saved.push_back(ThemeScenePropSaveData{propId, slotIndex});
}

}  // namespace

EditMode::EditMode() = default;
EditMode::~EditMode() = default;

// Without the panel the handles stay unbound and IsShown reports false. The click holds alive_
// weakly, so a button that outlives this object does nothing instead of using a dangling pointer.
void EditMode::Initialise(MainMenu* hub, engine::Transform* root) {
  mainMenu = hub;
  engine::Transform* panel = root ? FindUtil::Child(root, "EditMode") : nullptr;
  if (!panel) return;
  editMode = panel->gameObject();
  std::weak_ptr<const int> alive = alive_;
  returnButton = UiUtil::AttachClick(panel, "ReturnButton", [this, alive] {
    if (!alive.expired() && mainMenu) mainMenu->ShowPlayMode();
  });
  if (engine::Transform* notice = FindUtil::Child(panel, "Notice")) {
    noticeBoard = notice->gameObject();
    noticeText = FindUtil::Child<engine::Text>(notice, "Text");
  }
  engine::Transform* chooser = FindUtil::Child(panel, "Selection");
  if (!chooser) return;
  selection = chooser->gameObject();
  selectionContainer = FindUtil::Child(chooser, "Content");
  if (engine::Transform* content = selectionContainer.Get()) {
    if (engine::Transform* prefab = FindUtil::Child(content, "ObjectButtonPrefab")) {
      // Out of the content, so that clearing the content never destroys the template.
      prefab->SetParent(chooser, false);
      // Clones start out inactive like their template, so RebuildAvailableUpgrades has to activate
      // each one it makes.
      prefab->gameObject()->SetActive(false);
      selectionPrefab = prefab->gameObject();
    }
  }
}

void EditMode::SetPlayer(std::shared_ptr<RuzavevArededUdedur> newPlayer) { player = std::move(newPlayer); }

bool EditMode::IsShown() const { return editMode && editMode->activeSelf(); }

void EditMode::Show() {
  SetShown(editMode.Get(), true);
  Reveal();
}

// Starts a visit with nothing selected: the notice replaces the chooser, and the hub highlights
// the large and small slots that hold a saved prop.
void EditMode::Reveal() {
  selectedSlot = nullptr;
  selectedProp.reset();
  prevSlot = nullptr;
  SetShown(selection.Get(), false);
  SetShown(noticeBoard.Get(), true);
  LocalizeText(noticeText.Get(), "EditModeNotice");
  if (mainMenu) mainMenu->HighlightAll();
}

// The selection survives hiding; the next Reveal clears it.
void EditMode::Hide() { SetShown(editMode.Get(), false); }

// False while the panel is hidden, which lets MainMenu::OnGoBack go on to placement mode.
bool EditMode::OnGoBack() {
  if (!IsShown()) return false;
  if (mainMenu) mainMenu->ShowPlayMode();
  return true;
}

// Main slots are filtered out, so a release on one leaves the current selection as it is.
void EditMode::Update() {
  if (!mainMenu) return;
  ThemeSlot* slot = ThemeSlot::UnderReleasedPointer(mainMenu->camera.Get());
  if (slot && slot->GetSize() != ThemeSlotSize::MAIN) SelectSlot(slot);
}

// With slot A selected and B clicked, A is deselected and gets its highlight back, then B becomes
// the selection. Clicking A again highlights it as the previous slot too, so the highlight must be
// cleared last.
void EditMode::SelectSlot(ThemeSlot* slot) {
  if (!slot) return;
  if (ThemeSlot* current = selectedSlot.Get()) current->OnDeselected();
  SetShown(noticeBoard.Get(), false);
  SetShown(selection.Get(), true);
  prevSlot = selectedSlot;
  if (ThemeSlot* previous = prevSlot.Get(); previous && mainMenu) mainMenu->HighlightSlot(previous);
  selectedSlot = slot;
  slot->OnSelected();
  RebuildAvailableUpgrades(slot->GetSize());
  // The slot being edited shows its object without the highlight.
  if (ThemeSlot* edited = selectedSlot.Get()) edited->ClearHighlight();
}

void EditMode::DeselectSlot() {
  if (ThemeSlot* slot = selectedSlot.Get()) slot->OnDeselected();
}

void EditMode::RebuildAvailableUpgrades(ThemeSlotSize slotSize) {
  engine::Transform* content = selectionContainer.Get();
  if (!content) return;
  // The rebuild may run inside the click of one of these buttons: they leave the content now
  // (hidden, under the chooser) and are destroyed after the frame, never under their own click.
  engine::Transform* holder = selection ? selection->transform() : nullptr;
  // Moving a child out lowers childCount at once, so the loop ends although the destruction comes
  // later.
  while (content->childCount() > 0) {
    engine::GameObject* old = content->GetChild(content->childCount() - 1)->gameObject();
    old->SetActive(false);
    if (holder)
      old->transform()->SetParent(holder, false);
    else
      old->transform()->SetParent(nullptr, false);
    engine::Destroy(old);
  }
  const engine::GameObject* prefab = selectionPrefab.Get();
  if (!mainMenu || !player || !prefab) return;
  const std::vector<ThemeScenePropData>& props = slotSize == ThemeSlotSize::LARGE   ? mainMenu->largeProps
                                                 : slotSize == ThemeSlotSize::SMALL ? mainMenu->smallProps
                                                                                    : mainMenu->mainProps;
  const PlayerProfileData& data = player->Data();
  // Looked up with find, so a scene without purchases gets no new profile entry and the chooser
  // just stays empty.
  const auto bought = data.purchasedProps.find(mainMenu->themeId);
  if (bought == data.purchasedProps.end()) return;
  const std::vector<std::string>& ids = bought->second;
  std::weak_ptr<const int> alive = alive_;
  for (const ThemeScenePropData& prop : props) {
    if (std::find(ids.begin(), ids.end(), prop.id) == ids.end()) continue;
    engine::GameObject* made = engine::Instantiate(prefab, content, false);
    if (!made) continue;
    if (auto* button = made->GetComponent<RedererBallButton>()) {
      // The prop is captured by value: the hub's prop lists are cleared whenever a scene is
      // loaded.
      button->onClick().Add([this, alive, prop] {
        if (!alive.expired()) SelectProp(prop);
      });
    }
    // An empty icon leaves the button without a sprite.
    if (auto* image = FindUtil::Child<engine::Image>(made->transform(), "Image"))
      ResourceLoader::LoadSpriteAsync(prop.icon, image);
    made->SetActive(true);
  }
}

void EditMode::SelectProp(const ThemeScenePropData& prop) {
  selectedProp = prop;
  OnPlacedProp();
}

// Shows the chosen prop in the selected slot, then replaces that slot's record. Records are
// matched by slot and not by prop, so one prop may stand in several slots.
void EditMode::OnPlacedProp() {
  ThemeSlot* slot = selectedSlot.Get();
  // A stray choice with no slot (or after the scene was rebuilt) has nowhere to go.
  if (!slot || !selectedProp || !player || !mainMenu) return;
  // Copied so that the steps below don't depend on selectedProp staying set during the slot's
  // call.
  const ThemeScenePropData prop = *selectedProp;
  PlayerProfileData& data = player->Data();
  slot->OnObjectPlaced(data.activeTheme, data.activeScene, prop, true, false);
  const int index = slot->index;
  const ThemeSlotSize slotSize = slot->GetSize();
  // A missing list (a damaged profile) is created empty by the lookup before the write.
  if (prop.slotSize == ThemeSlotSize::LARGE)
    WritePlacement(data.savedLargeProps[mainMenu->themeId], prop.id, index, true);
  else if (prop.slotSize == ThemeSlotSize::SMALL)
    WritePlacement(data.savedSmallProps[mainMenu->themeId], prop.id, index, true);
  else
    WritePlacement(data.savedMainProps[mainMenu->themeId], prop.id, index, false);
  // The list is filtered by purchase alone, so the prop just placed is offered again.
  RebuildAvailableUpgrades(slotSize);
  player->Save();
}

}  // namespace Quorbit
