/*
 * Builds the hub screen, loads the active scene into it and switches between play, edit and
 * placement mode. ConstructScreen binds the overlay and creates the three modes, and SetPlayer
 * passes them the player. Each Reveal then starts at most one pending tutorial, loads the scene
 * with its saved props and shows play mode unless the navigation asked for placement. LoadTheme
 * fills the slot and prop lists that the modes read, and the mode flags decide which mode Update
 * drives. clickOptions limits which leave buttons work, with 0 allowing all of them.
 */
#include "src/menus/MainMenu.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/input/KeyCode.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/backend/transport/InternetException.h"
#include "src/foundation/FindUtil.h"
#include "src/services/ads/GoogleMobileAdsHandler.h"
#include "src/localization/LocalizationManager.h"
#include "src/menus/EditMode.h"
#include "src/menus/PlacementMode.h"
#include "src/menus/PlayMode.h"
#include "src/menus/ThemeSlot.h"
#include "src/model/ThemeData.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/shell/hub/HubParts.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/PopInput.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/shell/views/UiUtil.h"

namespace Quorbit {

namespace {

void LogError(const std::string& error) {
  if (UI::instance)
    UI::instance->LogError(error);
  else
    engine::Debug::LogError(error);
}

// A guarded reveal step: a failure is logged and the reveal goes on.
template <typename F>
void Guarded(const char* step, F f) {
  // Covers what f does before it returns; a later failure in a task that f merely starts is not
  // caught here.
  try {
    f();
  } catch (...) {
    LogError(std::string("MainMenu: ") + step + ": " + Tessaro::DescribeException(std::current_exception()));
  }
}

// The hub tutorial rows in the order they are looked at.
struct TutorialRow {
  TutorialType type;
  // Null for the row whose action depends on how the hub was reached; StartPendingTutorial handles
  // that one itself.
  void (MainMenu::*run)();
};

}  // namespace

MainMenu::MainMenu() : SceneScreen("MainMenu") {}
// The tutorials work on the hub by reference, so a sequence still running on this visit's token is
// told to stop before the hub goes away.
MainMenu::~MainMenu() { tutorialCancel.Cancel(); }

// The ad handler is stored first because Construct passes it to PlayMode. The purchase
// subscription comes last, when the modes its handler uses exist.
engine::Task<> MainMenu::ConstructScreen(engine::Transform* container,
                                         std::shared_ptr<GoogleMobileAdsHandler> handler) {
  adHandler = std::move(handler);
  auto constructing = Construct(container);  // named first: see Task.h
  co_await constructing;
  if (UI* ui = UI::instance) {
    std::weak_ptr<const int> alive = alive_;
    purchaseSuccess_ = ui->OnPurchaseSuccessEvent.Subscribe(
        [this, alive](const std::string& id, const std::string& currency, const std::string& price,
                      std::shared_ptr<const RewardPackage> reward) {
          if (!alive.expired()) OnStorePurchaseSuccess(id, currency, price, std::move(reward));
        });
  }
}

engine::Task<> MainMenu::Construct(engine::Transform* container) {
  auto loading = SceneScreen::Construct(container);  // named first: see Task.h
  co_await loading;
  engine::Transform* root = Root()->transform();

  engine::Transform* scene = FindUtil::Child(root, "Scene");
  engine::Camera* wide = scene ? FindUtil::Child<engine::Camera>(scene, "CameraWide") : nullptr;
  engine::Camera* tall = scene ? FindUtil::Child<engine::Camera>(scene, "CameraTall") : nullptr;
  // Anything but a wide screen (a zero-sized one included) takes the tall camera.
  const bool isWide = UiUtil::GetRatio() == UiUtil::ScreenRatio::Wide;
  camera = isWide ? wide : tall;
  // The camera not chosen is switched off, so that the scene is not drawn by both.
  if (engine::Camera* unused = isWide ? tall : wide) unused->gameObject()->SetActive(false);

  playMode = std::make_unique<PlayMode>();
  playMode->Initialise(this, root, adHandler);
  editMode = std::make_unique<EditMode>();
  editMode->Initialise(this, root);
  placementMode = std::make_unique<PlacementMode>();
  placementMode->Initialise(this, root);

  // The tutorials bind nothing late: a hub whose overlay lacks a part fails here, by name.
  auto required = [](engine::Transform* found, const std::string& name) {
    if (!found) throw std::runtime_error("MainMenu: the tutorial overlay has no \"" + name + "\"");
    return found;
  };
  engine::Transform* overlay = required(FindUtil::Child(root, "Tutorial", false), "Tutorial");
  tutorialContainer = overlay;
  overlay->gameObject()->SetActive(false);
  std::weak_ptr<const int> alive = alive_;
  RedererBallButton* interactor = UiUtil::AttachClick(overlay, "Interactor", [this, alive] {
    if (!alive.expired()) ClickedTutorial();
  });
  // required throws when handed nullptr, so the lines below are reached with a valid button.
  if (!interactor) required(nullptr, "Interactor");
  tutorialInteractor = interactor->gameObject();
  interactor->gameObject()->SetActive(false);
  tutorialAnimator = overlay->gameObject()->GetComponent<engine::Animator>();
  if (!tutorialAnimator) throw std::runtime_error("MainMenu: the tutorial overlay \"Tutorial\" has no animator");
  tutorialSpeechBubble = FindUtil::Child<engine::Text>(overlay, "Text", false);
  if (!tutorialSpeechBubble) required(nullptr, "Text");
  // Nothing is stored here: the two holders are looked up just to make a missing one fail during
  // construction, with its path in the message, for example "VirezeLeft/VirezeContainer".
  for (const char* side : {"VirezeLeft", "VirezeRight"}) {
    engine::Transform* holder = required(FindUtil::Child(overlay, side, false), side);
    required(FindUtil::Child(holder, "VirezeContainer", false), std::string(side) + "/VirezeContainer");
  }
  clickOptions = 0;
}

// EditMode keeps its own pointer to the player, so a replacement has to be handed on here as well.
// Modes that do not exist are skipped.
void MainMenu::SetPlayer(PlayerService* service, std::shared_ptr<RuzavevArededUdedur> newPlayer) {
  SceneScreen::SetPlayer(service, newPlayer);
  if (playMode) playMode->SetPlayer(service, newPlayer);
  if (editMode) editMode->SetPlayer(newPlayer);
  if (placementMode) placementMode->SetPlayer(newPlayer);
}

// Runs the first row whose tutorial is due and stops, so the table order is the priority: if
// ShopOutro and Pombletonium are both due, this reveal runs ShopOutro. A match also clears
// showPregame, which keeps the pregame popup from being requested alongside a guide; with no match
// the caller's value stands.
void MainMenu::StartPendingTutorial(bool gotoPlacementMode, bool& showPregame) {
  PlayerProfileData& data = player->Data();
  static constexpr TutorialRow kRows[] = {
      {TutorialType::ShopIntro, &MainMenu::RunShopIntroTutorial},
      {TutorialType::ShopOutro, &MainMenu::RunShopOutroTutorial},
      {TutorialType::FirstTowerIntro, &MainMenu::RunBoomerangIntro},
      {TutorialType::PombletoniumGain, &MainMenu::RunGotoLevelTutorial},
      {TutorialType::Pombletonium, &MainMenu::RunPombletoniumTutorial},
      {TutorialType::LargeSceneItemIntro, &MainMenu::RunGotoStoreTutorial},
      {TutorialType::LargeSceneItem, nullptr},
      {TutorialType::DangerClose, &MainMenu::RunGotoLevelTutorial},
      {TutorialType::EndOfHandHold, &MainMenu::RunEndOfHandHoldTutorial},
  };
  for (const TutorialRow& row : kRows) {
    if (!data.ShouldRunTutorial(row.type)) continue;
    showPregame = false;
    if (row.run) {
      (this->*row.run)();
    } else if (gotoPlacementMode) {
      RunLargeSceneItemTutorial();
    } else {
      // The first large prop is placed for the player, so it shows on this very reveal.
      data.savedLargeProps[data.activeScene].push_back(ThemeScenePropSaveData{"Statue", 1});
      // This path shows no guide for the row, so it is marked as seen here. One save stores the
      // mark together with the placed prop, and the player is sent on to the level guide.
      data.SetTutorialAsSeen(TutorialType::LargeSceneItem);
      player->Save();
      RunGotoLevelTutorial();
    }
    return;
  }
}

// Prepares a visit in a fixed order: profile defaults, a fresh click mask and tutorial token, the
// navigation's wishes, the tutorial, the scene and then play mode. Steps run through Guarded can
// fail without stopping those after them.
engine::Task<> MainMenu::Reveal(Callback onCompleteCallback) {
  auto revealing = SceneScreen::Reveal(std::move(onCompleteCallback));  // named first: see Task.h
  co_await revealing;
  if (!player) {
    LogError("MainMenu: revealed before the player was loaded");
    co_return;
  }
  std::weak_ptr<const int> alive = alive_;
  PlayerProfileData& data = player->Data();
  // One missing id resets both, because a scene is looked up within its theme and a mixed pair
  // might match no scene.
  if (data.activeTheme.empty() || data.activeScene.empty()) {
    data.activeTheme = kDefaultTheme;
    data.activeScene = kDefaultScene;
  }
  // Lifts any restriction left by the last visit, as Leave reads 0 as "everything allowed". The
  // new tutorial visit must begin before StartPendingTutorial, so that a guide started below does
  // not get the token that is cancelled here.
  clickOptions = 0;
  inEditMode = false;
  NewTutorialVisit();
  Guarded("advertisement refresh", [this] {
    if (!adHandler) return;
    adHandler->CheckAndRefreshAllRewardedAds();
    adHandler->CheckAndRefreshInterstitialAd();
  });
  // New players meet the store only after their first levels.
  Guarded("store start", [&data] {
    // At levelIndex 3 the store is still left alone; at 4 it is started, unless the purchaser is
    // already initialized.
    UI* ui = UI::instance;
    if (ui && ui->purchaser && !ui->purchaser->IsInitialized() && data.levelIndex > 3)
      ui->purchaser->InitializePurchasing();
  });

  // The cast gives null for absent metadata or another screen's kind, and then all three flags are
  // false. They are copied out because meta must not be used after the reset below.
  const auto* meta = dynamic_cast<const MainMenuMetaData*>(metadata.get());
  const bool gotoPlacementMode = meta && meta->gotoPlacementMode;
  bool showPregame = meta && meta->showNextLevelPopup;
  const bool lostLevel = meta && meta->lostLevel;
  // Read once: a later reveal by the back key must not reopen what this navigation asked for.
  metadata.reset();

  // Must come before the scene load and play mode: it may add a saved prop that the load then
  // places, and it may clear showPregame.
  StartPendingTutorial(gotoPlacementMode, showPregame);
  // A failed load is logged and the reveal goes on, with whatever LoadTheme had set up by then.
  Guarded("scene load", [&] { LoadTheme(data.activeTheme, data.activeScene); });
  if (!gotoPlacementMode) {
    std::exception_ptr failure;
    try {
      auto showing = ShowPlayMode(showPregame, lostLevel);  // named first: see Task.h
      co_await showing;
    } catch (...) {
      failure = std::current_exception();
    }
    // Checked on success and failure alike, since the hub may have been destroyed while play mode
    // was opening.
    if (alive.expired()) co_return;
    if (failure) LogError("MainMenu: play mode: " + Tessaro::DescribeException(failure));
  }
  // The settings refresh and the player's sync run on their own; the hub watches neither.
  Guarded("settings refresh", [] { SkuSettings::Refresh().Forget(); });
  Guarded("player sync", [this] {
    if (player) player->Sync().Forget();
  });
}

void MainMenu::Hide(Callback onCompleteCallback) {
  SceneScreen::Hide(std::move(onCompleteCallback));
  clickOptions = ToMask(UIClickOptions::None);
}

// Puts the profile's saved props back into the slots of the loaded scene. The outer loop runs over
// the scene's own props, so a record whose id the scene does not know is passed over and stays in
// the profile.
void MainMenu::ReplaySavedProps() {
  PlayerProfileData& data = player->Data();
  const std::string& scene = data.activeScene;
  const ThemeSceneData* sceneData = ThemeData::GetSceneData(data.activeTheme, scene);
  if (!sceneData) return;
  const auto large = data.savedLargeProps.find(scene);
  const auto small = data.savedSmallProps.find(scene);
  const auto main = data.savedMainProps.find(scene);
  // All three lists must exist, even if empty. A missing one throws before anything is placed, and
  // LoadTheme then ends without its save.
  if (large == data.savedLargeProps.end() || small == data.savedSmallProps.end() ||
      main == data.savedMainProps.end())
    throw std::runtime_error("the profile holds no placements for the scene \"" + scene + "\"");
  // For the record {"Statue", 1} and the prop "Statue", this finds the slot with index 1 and
  // places the prop there. The break ends the slot search for that record only, so a further
  // record {"Statue", 2} fills slot 2 as well. A record with no matching slot has no effect.
  auto place = [&](const auto& entries, const auto& slots, const ThemeScenePropData& prop) {
    for (const ThemeScenePropSaveData& entry : entries) {
      if (entry.id != prop.id) continue;
      for (const auto& slot : slots) {
        if (!slot || slot->index != entry.slotIndex) continue;
        slot->OnObjectPlaced(data.activeTheme, scene, prop, false, false);
        break;
      }
    }
  };
  for (const ThemeScenePropData& prop : sceneData->sceneProps) {
    place(large->second, largeSlots, prop);
    place(small->second, smallSlots, prop);
    for (const ThemeScenePropSaveData& entry : main->second) {
      if (entry.id != prop.id || !mainSlot) continue;
      // newProps lists main props whose upgrade effect is still to be played. The lookup creates
      // an empty list for a scene without one, which means no effect.
      std::vector<std::string>& fresh = data.newProps[scene];
      const auto it = std::find(fresh.begin(), fresh.end(), prop.id);
      const bool playUpgradeEffect = it != fresh.end();
      mainSlot->OnObjectPlaced(data.activeTheme, scene, prop, false, playUpgradeEffect);
      // Each new main prop's upgrade effect is seen once.
      if (playUpgradeEffect) fresh.erase(std::find(fresh.begin(), fresh.end(), prop.id));
    }
  }
}

// Replaces the scene on show: drops the old slots and objects, creates the new scene, sorts its
// props by size, collects its slots and replays the saved placements. It throws on the first
// missing piece, by which time the old scene may already be gone; Reveal catches and logs that.
void MainMenu::LoadTheme(const std::string& worldId, const std::string& sceneId) {
  engine::Transform* sceneRoot = FindUtil::Child(Root()->transform(), "Scene");
  engine::Transform* container = sceneRoot ? FindUtil::Child(sceneRoot, "ScenePrefab") : nullptr;
  if (!container) throw std::runtime_error("the hub has no \"Scene/ScenePrefab\"");
  // Lists first: nothing may reach the old scene's slots once its objects are gone.
  largeSlots.clear();
  smallSlots.clear();
  allSlots.clear();
  mainSlot = nullptr;
  largeProps.clear();
  smallProps.clear();
  mainProps.clear();
  DestroyChildren(container);
  // Holds the scene id. EditMode uses it as the key for purchased and saved props, so it has to
  // equal the activeScene under which ReplaySavedProps looks placements up.
  themeId = sceneId;

  const ThemeSceneData* sceneData = ThemeData::GetSceneData(worldId, sceneId);
  if (!sceneData) throw std::runtime_error("no scene \"" + sceneId + "\" in the theme \"" + worldId + "\"");
  engine::GameObject* instance = InstantiateTemplate(sceneData->scene, container);
  if (!instance) throw std::runtime_error("the template of the scene \"" + sceneId + "\" is not loaded");
  // The hub views the scene through the camera chosen in Construct, so cameras that come with the
  // scene are removed at once. A scene without "Cameras" is accepted.
  if (engine::Transform* cameras = FindUtil::Child(instance->transform(), "Cameras", false))
    engine::DestroyImmediate(cameras->gameObject());

  for (const ThemeScenePropData& prop : sceneData->sceneProps) {
    if (prop.slotSize == ThemeSlotSize::LARGE)
      largeProps.push_back(prop);
    else if (prop.slotSize == ThemeSlotSize::SMALL)
      smallProps.push_back(prop);
    else
      mainProps.push_back(prop);
  }
  auto slotsUnder = [&](const char* name) {
    engine::Transform* holder = FindUtil::Child(instance->transform(), name);
    if (!holder) throw std::runtime_error(std::string("the scene \"") + sceneId + "\" has no \"" + name + "\"");
    return holder->gameObject();
  };
  for (LargeThemeSlot* slot : slotsUnder("LargeSlots")->GetComponentsInChildren<LargeThemeSlot>(true)) {
    slot->Init();
    largeSlots.emplace_back(slot);
    allSlots.emplace_back(slot);
  }
  for (SmallThemeSlot* slot : slotsUnder("SmallSlots")->GetComponentsInChildren<SmallThemeSlot>(true)) {
    slot->Init();
    smallSlots.emplace_back(slot);
    allSlots.emplace_back(slot);
  }
  MainThemeSlot* main = slotsUnder("MainSlot")->GetComponent<MainThemeSlot>();
  if (!main) throw std::runtime_error("the scene \"" + sceneId + "\" has no main slot");
  main->Init();
  mainSlot = main;

  // Needs the slot lists filled above, as records are matched against them by index.
  ReplaySavedProps();
  // Keeps what this load changed in the profile: upgrade effects now played and, on a first
  // reveal, the default theme and scene.
  player->Save();
}

// Visits small slots, then large ones, then the main slot. The handles are tested because a slot
// may have been destroyed since the scene was loaded.
template <typename F>
void MainMenu::ForEachSlot(F f) {
  for (const auto& slot : smallSlots)
    if (slot) f(*slot);
  for (const auto& slot : largeSlots)
    if (slot) f(*slot);
  if (mainSlot) f(*mainSlot);
}

// The other modes are hidden and the flags switched once PlayMode::Show has finished, so until
// then Update still follows the old flags. If Show throws, the flags and slots stay as they were
// and the exception reaches the awaiting caller.
engine::Task<> MainMenu::ShowPlayMode(bool showPregame, bool lostLevel) {
  std::weak_ptr<const int> alive = alive_;
  auto showing = playMode->Show(showPregame, lostLevel);  // named first: see Task.h
  co_await showing;
  if (alive.expired()) co_return;
  editMode->Hide();
  placementMode->Hide();
  inPlayMode = true;
  inEditMode = false;
  inPlacementMode = false;
  ForEachSlot([](ThemeSlot& slot) { slot.EnterPlayMode(); });
  // Edit mode leaves slots highlighted through HighlightAll, and placement highlights may remain
  // too; play mode shows none.
  ClearHighlights();
  SceneOutroCheck();
}

// Starts the switch without waiting, so the old mode may still be on show when this returns. Edit
// mode's return button and back key come through here.
void MainMenu::ShowPlayMode() { ShowPlayMode(false, false).Forget(); }

// Starts the outro of a completed scene once. The scene is recorded as seen right after the start,
// not at the end, so an outro cut short is not repeated by the next switch to play mode.
void MainMenu::SceneOutroCheck() {
  if (!player) return;
  PlayerProfileData& data = player->Data();
  if (!data.completedScenes.contains(data.activeScene) || data.seenOutros.contains(data.activeScene)) return;
  ShowSceneOutro();
  data.seenOutros.insert(data.activeScene);
  player->Save();
}

// Unlike play mode, this switch is complete when the call returns. Exactly one mode flag is set
// afterwards.
void MainMenu::ShowEditMode() {
  playMode->Hide();
  editMode->Show();
  placementMode->Hide();
  inPlayMode = false;
  inEditMode = true;
  inPlacementMode = false;
  ForEachSlot([](ThemeSlot& slot) { slot.EnterEditMode(); });
}

// The item is handed to placement mode before the slots are told to enter it.
void MainMenu::ShowPlacementMode(const ThemeScenePropData& sceneItem) {
  playMode->Hide();
  editMode->Hide();
  placementMode->Show(sceneItem);
  inPlayMode = false;
  inEditMode = false;
  inPlacementMode = true;
  ForEachSlot([](ThemeSlot& slot) { slot.EnterPlacementMode(); });
}

bool MainMenu::CanClick(std::int32_t option, bool generalCheck) const {
  return CanClickWith(clickOptions, option, generalCheck);
}
bool MainMenu::CanClick(UIClickOptions option, bool generalCheck) const {
  return CanClick(ToMask(option), generalCheck);
}

// The common gate of the leave buttons. A mask of 0 lets each of them through; with just the Store
// bit set, Play returns here without notifying anyone, while Store goes on. The listener is told
// before the navigation starts, and it is told even when there is no UI to navigate with.
void MainMenu::Leave(UIClickOptions option, const std::function<void()>& leave) {
  if (clickOptions != 0 && (clickOptions & ToMask(option)) == 0) return;
  if (OnClickedLeaveScreen) OnClickedLeaveScreen();
  if (UI::instance) leave();
}

// This and the callbacks below use UI::instance without a check, because Leave calls them just
// when it exists.
void MainMenu::OnGoToGamePlayClicked() {
  Leave(UIClickOptions::Play, [this] {
    if (player) UI::instance->PlayLevel(player->Data().LoopedLevelIndex());
  });
}
void MainMenu::OnWikiClicked() {
  Leave(UIClickOptions::Wiki, [] { UI::instance->MoveToWiki(); });
}
void MainMenu::OnThemesClicked() {
  Leave(UIClickOptions::Themes, [] { UI::instance->MoveToThemeSelect(); });
}
void MainMenu::OnSceneStoreClicked() {
  Leave(UIClickOptions::SceneStore, [] { UI::instance->MoveToSceneStore(); });
}
void MainMenu::OnStoreClicked() {
  Leave(UIClickOptions::Store, [] { UI::instance->MoveToStore(); });
}
void MainMenu::OnHomeClicked() {}  // the hub is home

// Highlights the free slots of the prop's size. With large slots 0, 1 and 2 and a saved record for
// slot 1, a large prop lights up 0 and 2. Main props are left out.
void MainMenu::HighlightAvailableSlots(const ThemeScenePropData& prop) {
  if (!player || prop.slotSize == ThemeSlotSize::MAIN) return;
  PlayerProfileData& data = player->Data();
  const bool large = prop.slotSize == ThemeSlotSize::LARGE;
  // Indexing creates an empty list when the scene has none, so every slot of that size then counts
  // as free.
  const auto& saved = large ? data.savedLargeProps[data.activeScene] : data.savedSmallProps[data.activeScene];
  auto taken = [&](int index) {
    return std::any_of(saved.begin(), saved.end(), [index](const auto& e) { return e.slotIndex == index; });
  };
  auto highlight = [&](ThemeSlot& slot) {
    if (!taken(slot.index)) slot.Highlight(data.activeTheme, data.activeScene, prop);
  };
  if (large) {
    for (const auto& slot : largeSlots)
      if (slot) highlight(*slot);
  } else {
    for (const auto& slot : smallSlots)
      if (slot) highlight(*slot);
  }
}

// The counterpart for filled slots: finds the saved record for this slot's index and highlights
// the slot with the prop it names. A slot without a record, or with an id the loaded scene lacks,
// stays unlit.
void MainMenu::HighlightSlot(ThemeSlot* slot) {
  if (!slot || !player || slot->GetSize() == ThemeSlotSize::MAIN) return;
  PlayerProfileData& data = player->Data();
  const bool large = slot->GetSize() == ThemeSlotSize::LARGE;
  const auto& saved = large ? data.savedLargeProps[data.activeScene] : data.savedSmallProps[data.activeScene];
  const auto& props = large ? largeProps : smallProps;
  for (const ThemeScenePropSaveData& entry : saved) {
    if (entry.slotIndex != slot->index) continue;
    const auto prop = std::find_if(props.begin(), props.end(), [&](const auto& p) { return p.id == entry.id; });
    if (prop != props.end()) slot->Highlight(data.activeTheme, data.activeScene, *prop);
  }
}

void MainMenu::HighlightAll() {
  for (const auto& slot : largeSlots) HighlightSlot(slot.Get());
  for (const auto& slot : smallSlots) HighlightSlot(slot.Get());
}

void MainMenu::ClearHighlights() {
  for (const auto& slot : largeSlots)
    if (slot) slot->ClearHighlight();
  for (const auto& slot : smallSlots)
    if (slot) slot->ClearHighlight();
  if (mainSlot) mainSlot->ClearHighlight();
}

void MainMenu::UpgradedMainProp() {
  if (mainSlot) mainSlot->OnUpgraded();
}

// Without a main slot the result is 0, which a caller cannot tell from a real slot with index 0.
int MainMenu::GetMainSlotIndex() const { return mainSlot ? mainSlot->index : 0; }

// Slots destroyed since loading are skipped, so the result may be shorter than largeSlots.
std::vector<int> MainMenu::GetLargeSlotIndexes() const {
  std::vector<int> out;
  for (const auto& slot : largeSlots)
    if (slot) out.push_back(slot->index);
  return out;
}

std::vector<int> MainMenu::GetSmallSlotIndexes() const {
  std::vector<int> out;
  for (const auto& slot : smallSlots)
    if (slot) out.push_back(slot->index);
  return out;
}

// The pips are brought up to date before the listener runs, so it finds the play mode display
// current. The two claim methods below keep the same order. All three need the modes made by
// Construct.
void MainMenu::UpdatedRederertones() {
  playMode->UpdatePips();
  if (OnUpdatedRederertones) OnUpdatedRederertones();
}

void MainMenu::ClaimedReward(bool completed) {
  playMode->UpdatePips();
  if (OnClaimedReward) OnClaimedReward(completed);
}

void MainMenu::ClaimedChest() {
  playMode->UpdatePips();
  if (OnClaimedChest) OnClaimedChest();
}

void MainMenu::PlacedProp() {
  if (OnPlacedProp) OnPlacedProp();
}

void MainMenu::OnStorePurchaseSuccess(const std::string&, const std::string&, const std::string&,
                                      std::shared_ptr<const RewardPackage> reward) {
  // The purchase flow has granted the package; a revealed hub shows what it brought.
  if (IsRevealed() && playMode && playMode->sceneRewardAnimHandler)
    playMode->sceneRewardAnimHandler->PlayRewardAnimations(std::move(reward));
}

// Does nothing while the hub is not revealed, so the modes and the back key rest too. The flags
// are tested in turn, and Escape comes after the modes have had their update.
void MainMenu::Update(float deltaTime) {
  if (!IsRevealed()) return;
  SceneScreen::Update(deltaTime);
  if (inPlayMode && playMode) playMode->Update();
  if (inEditMode && editMode) editMode->Update();
  if (inPlacementMode && placementMode) placementMode->Update();
  if (PopInput::GetKeyDownOnce(engine::KeyCode::Escape)) OnGoBack();
}

// Offers the back press to play, edit and placement mode in that order and stops at the first that
// uses it. If one does, the quit popup is hidden. If none does, the popup toggles: one press opens
// it and the next closes it.
void MainMenu::OnGoBack() {
  const bool used = (playMode && playMode->OnGoBack()) || (editMode && editMode->OnGoBack()) ||
                    (placementMode && placementMode->OnGoBack());
  engine::GameObject* quit = UI::instance ? UI::instance->quitPopup.Get() : nullptr;
  if (!quit) return;
  quit->SetActive(!used && !quit->activeInHierarchy());
}

// Does nothing before Construct has created play mode, as does ShowPreGame below.
void MainMenu::UpdateLives() {
  if (playMode) playMode->UpdateLives();
}

void MainMenu::ShowPreGame() {
  if (playMode) playMode->ShowPreGame();
}

}  // namespace Quorbit
