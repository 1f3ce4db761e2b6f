/*
 * Builds the list of props for the active scene out of the player's profile, takes payment for one
 * and hands the player to the hub. Construct wires the view, Reveal starts each visit, and
 * BuildShopItems turns profile and scene data into buttons through FillButton. Their clicks lead
 * to PurchaseSceneItem or TryPlaceItem, and both end in PlaceInHub. stopPurchases spans the
 * visits: a purchase sets it and the next full Reveal clears it. Closures that hold the store test
 * alive_ first, because a click or event may come after the store is gone.
 */
#include "src/menus/SceneStore.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/async/Delay.h"
#include "engine/input/KeyCode.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "src/assets/ResourceLoader.h"
#include "src/foundation/FindUtil.h"
#include "src/foundation/TimeUtil.h"
#include "src/localization/LocalizationManager.h"
#include "src/menus/MainMenu.h"
#include "src/model/ThemeData.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/services/analytics/AnalyticsManager.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/PopInput.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/shell/views/UiUtil.h"

namespace Quorbit {

namespace {

// Belongs to the scene's props but gets no button; the shown counts leave one prop out on its
// account.
constexpr const char* kStartingObject = "StartingObject";
// Must be bought before the other props unlock; until then it is the one prop that the repair rule
// leaves open.
constexpr const char* kRepairedObject = "RepairedObject";
// The price of a currency the player holds too little of, on the too-dear button.
constexpr engine::Color kShortColour{0.482f, 0.631f, 0.67f, 1.0f};

// Falls back to plain digits when there is no localization manager, so a price or count is still
// shown.
std::string FormatN0(std::int32_t value) {
  LocalizationManager* manager = LocalizationManager::Instance();
  return manager ? manager->FormatInt(value, "N0") : std::to_string(value);
}

// Accepts null, so a button layout without one of the optional parts needs no check at the call.
void SetShown(engine::Transform* t, bool shown) {
  if (t) t->gameObject()->SetActive(shown);
}

// Passes a null parent through as null, which lets lookups be chained: if "StoreButtons" is
// missing, the search for the button inside it gives null too.
engine::Transform* Under(engine::Transform* parent, const char* name) {
  return parent ? FindUtil::Child(parent, name, true) : nullptr;
}

// A null list means nothing was bought in the scene yet, and the answer is false.
bool Holds(const std::vector<std::string>* list, const std::string& id) {
  return list && std::find(list->begin(), list->end(), id) != list->end();
}

}  // namespace

SceneStore::SceneStore() : SceneScreen("SceneStore") {}
// The destructor's body runs before the members are destroyed, so the guide's token is cancelled
// while the store's fields still exist.
SceneStore::~SceneStore() { tutorialCancel.Cancel(); }

engine::Task<> SceneStore::Construct(engine::Transform* container) {
  auto loading = SceneScreen::Construct(container);  // named first: see Task.h
  co_await loading;
  engine::Transform* root = Root()->transform();
  // The closures keep a weak reference beside the raw this. alive_ is the last member declared and
  // so the first destroyed; from then on expired() is true and the handler is not called.
  std::weak_ptr<const int> alive = alive_;
  auto guarded = [this, alive](void (SceneStore::*handler)()) {
    return [this, alive, handler] {
      if (!alive.expired()) (this->*handler)();
    };
  };

  // Without the container BuildShopItems returns at once. Without the button inside it,
  // buttonPrefab stays null and BuildShopItems still writes the count but makes no buttons.
  buttonContainer = Under(root, "StoreButtons");
  if (engine::Transform* prefab = Under(buttonContainer.Get(), "SceneStoreButton")) {
    // Out of the container: every build empties it.
    prefab->SetParent(root, false);
    // The template is kept inactive, which is why BuildShopItems activates each copy itself once
    // it is filled.
    prefab->gameObject()->SetActive(false);
    buttonPrefab = prefab->gameObject();
  }

  mainMenuButtonGroup.Init(Under(root, "MainMenuButtons"), guarded(&SceneStore::OnWikiClicked),
                           guarded(&SceneStore::OnThemesClicked), guarded(&SceneStore::OnHomeClicked),
                           guarded(&SceneStore::OnSceneStoreClicked), guarded(&SceneStore::OnStoreClicked), adHandler);
  hudBar.Init(Under(root, "TopHud"));
  sceneRewardAnimHandler.Init(Under(root, "SceneRewards"), &hudBar);
  miniStore = UiScreenRegistry::MakeMiniStore();
  if (engine::Transform* mini = Under(root, "MiniStore")) miniStore->Init(mini);
  if (engine::Transform* box = Under(root, "Popup")) popup.Init(box);

  titleText = FindUtil::Child<engine::Text>(root, "StoreTitle");
  countText = FindUtil::Child<engine::Text>(root, "Count");
  scroll = FindUtil::Child<engine::ScrollRect>(root, "ScrollView");
  tutorialContainer = Under(root, "Tutorial");
  if (engine::Transform* overlay = tutorialContainer.Get()) {
    overlay->gameObject()->SetActive(false);
    if (RedererBallButton* interactor = UiUtil::AttachClick(overlay, "Interactor", guarded(&SceneStore::ClickedTutorial))) {
      tutorialInteractor = interactor->gameObject();
      interactor->gameObject()->SetActive(false);
    }
    tutorialAnimator = overlay->gameObject()->GetComponent<engine::Animator>();
    tutorialSpeechBubble = FindUtil::Child<engine::Text>(overlay, "Text");
  }
  if (engine::Transform* panel = Under(root, "PanelBg")) bgImage = FindUtil::Child<engine::Image>(panel, "Image");

  if (UI* ui = UI::instance) {
    // The purchase arrives as two events: success stores the reward in latestReward, and hiding
    // the purchase window plays it. The reward has to wait in the field between the two.
    purchaseSuccess_ = ui->OnPurchaseSuccessEvent.Subscribe(
        [this, alive](const std::string& id, const std::string& currency, const std::string& price,
                      std::shared_ptr<const RewardPackage> reward) {
          if (!alive.expired()) IAPPurchaseSuccessful(id, currency, price, std::move(reward));
        });
    hidePurchaseComplete_ = ui->onHidePurchaseComplete.Subscribe(guarded(&SceneStore::OnClaimedPurchase));
  }

  for (const char* name : {"PurchaseAll", "ResetAll"}) {
    // Compared as a string_view, so the text decides and not the pointer. The result is captured
    // by value because the click comes long after the loop variable is gone.
    const bool all = std::string_view(name) == "PurchaseAll";
    if (RedererBallButton* debug = UiUtil::AttachClick(root, name, [this, alive, all] {
          if (alive.expired()) return;
          (all ? DebugPurchaseAll() : DebugResetAll()).Forget();
        }))
      debug->gameObject()->SetActive(false);
  }
}

// The pointer is copied to each part, not moved, since the next part needs it too. miniStore is
// made in Construct and is null before that.
void SceneStore::SetPlayer(PlayerService* service, std::shared_ptr<RuzavevArededUdedur> newPlayer) {
  SceneScreen::SetPlayer(service, newPlayer);
  hudBar.SetPlayer(newPlayer);
  mainMenuButtonGroup.SetPlayer(newPlayer);
  sceneRewardAnimHandler.SetPlayer(newPlayer);
  if (miniStore) miniStore->SetPlayer(newPlayer);
}

// Waits for the base screen first and then rebuilds everything that depends on the profile. With
// no player it logs and stops there, leaving the list, the guide state and stopPurchases as they
// were.
engine::Task<> SceneStore::Reveal(Callback onCompleteCallback) {
  auto revealing = SceneScreen::Reveal(std::move(onCompleteCallback));  // named first: see Task.h
  co_await revealing;
  if (!player) {
    engine::Debug::LogError("SceneStore: revealed before the player was loaded");
    co_return;
  }
  // Must come before any guide is started below: it cancels the last visit's token and clears both
  // guide callbacks, and would wipe those of a new guide if it ran later.
  NewTutorialVisit();
  stopPurchases = true;
  hudBar.Reveal(false);
  PlayerProfileData& data = player->Data();
  BuildShopItems(data.activeTheme, data.activeScene);
  if (ThemeList::HoldsScene(data.activeScene)) {
    if (engine::Image* image = bgImage.Get())
      ResourceLoader::LoadSpriteAsync("UiBackgroundBlurImages/" + data.activeScene + ".png", image, true);
    if (engine::Text* title = titleText.Get()) title->SetText(LocalizedText(data.activeScene));
  } else {
    engine::Debug::LogWarning("SceneStore: the active scene is not one of the theme list's; no background");
  }
  runningTutorial = false;
  if (engine::ScrollRect* list = scroll.Get()) list->SetVertical(true);
  mainMenuButtonGroup.Reveal();
  sceneRewardAnimHandler.Reveal();
  // Lifts the block set above and also the one that a purchase in the last visit left behind.
  // Without this line every later click on a price would be ignored.
  stopPurchases = false;

  // At most one guide starts per reveal, and the first one due in this order wins. An ordinary
  // visit leaves through co_return, so its menu buttons stay visible.
  if (data.ShouldRunTutorial(TutorialType::ShopIntro))
    RunShopIntroTutorial();
  else if (data.ShouldRunTutorial(TutorialType::ShopOutro))
    RunShopOutroTutorial();
  else if (data.ShouldRunTutorial(TutorialType::LargeSceneItemIntro))
    RunLargeSceneItemTutorial();
  else
    co_return;
  mainMenuButtonGroup.HideButtons();
}

// Both prices must be covered, and an exact balance is enough: a prop at 500 money and 2 stones is
// affordable with 500 and 2, but not with 900 and 1. Reads player unchecked, so the caller must
// have tested it.
bool SceneStore::Affordable(const ThemeScenePropData& prop) const {
  const PlayerProfileData& data = player->Data();
  return data.virezeMoney >= prop.cost && data.redereRtones >= prop.redereRtoneCost;
}

// Empties the container, writes the count, sorts the props and then makes and fills one button for
// each. It can be called again at any time; without a player or a container it changes nothing.
void SceneStore::BuildShopItems(const std::string& worldId, const std::string& themeId) {
  engine::Transform* container = buttonContainer.Get();
  if (!player || !container) return;
  PlayerProfileData& data = player->Data();
  const ThemeSceneData* scene = ThemeList::HoldsScene(themeId) ? ThemeData::GetSceneData(worldId, themeId) : nullptr;
  if (!scene) engine::Debug::LogWarning("SceneStore: no listed scene \"" + themeId + "\" to sell; the list is empty");

  // Detached before they go: a rebuild from one of their own clicks must not pull the clicked
  // button out from under its handler, and the new buttons' places must not count them.
  engine::Transform* aside = Root() ? Root()->transform() : nullptr;
  // The loop ends because SetParent takes each child out of the container. With no root to move
  // them to, the count might not fall, so the break prevents an endless loop.
  while (container->childCount() > 0) {
    engine::GameObject* old = container->GetChild(container->childCount() - 1)->gameObject();
    old->SetActive(false);
    if (aside) old->transform()->SetParent(aside, false);
    engine::Destroy(old);
    if (!aside) break;
  }

  // Looked up under the profile's active scene, not under themeId. The two must name the same
  // scene, or the bought marks would belong to another list.
  const std::vector<std::string>* bought = nullptr;
  if (auto it = data.purchasedProps.find(data.activeScene); it != data.purchasedProps.end()) bought = &it->second;
  // A named vector rather than a temporary, so the choice below yields a reference and copies
  // nothing. The pointers in ordered then point into the scene's own data.
  const std::vector<ThemeScenePropData> empty;
  const std::vector<ThemeScenePropData>& props = scene ? scene->sceneProps : empty;
  // Counted against the scene's own props: an id the scene no longer has is not a bought prop.
  const auto boughtCount = std::count_if(props.begin(), props.end(), [&](const auto& p) { return Holds(bought, p.id); });
  const auto listed = static_cast<std::int32_t>(props.size());
  // One is taken off both numbers for the starting object, which is not sold: 3 bought of 6 listed
  // reads "2/5". The lower bound of 0 keeps an empty list or a scene with nothing bought from
  // showing -1.
  if (engine::Text* count = countText.Get())
    count->SetText(FormatN0(std::max<std::int32_t>(0, static_cast<std::int32_t>(boughtCount) - 1)) + "/" +
                   FormatN0(std::max<std::int32_t>(0, listed - 1)));
  if (!scene || !buttonPrefab) return;
  const bool repaired = Holds(bought, kRepairedObject);

  // Two passes instead of a sort, so each group keeps the scene's own order: with A too dear and B
  // and C affordable, the list becomes B, C, A.
  std::vector<const ThemeScenePropData*> ordered;
  for (const auto& prop : props)
    if (Affordable(prop)) ordered.push_back(&prop);
  for (const auto& prop : props)
    if (!Affordable(prop)) ordered.push_back(&prop);

  // At most one of the three flags is true, so the locking rules of different guides cannot mix in
  // one build.
  const bool introDue = data.ShouldRunTutorial(TutorialType::ShopIntro);
  const bool outroDue = !introDue && data.ShouldRunTutorial(TutorialType::ShopOutro);
  const bool largeDue = !introDue && !outroDue && data.ShouldRunTutorial(TutorialType::LargeSceneItem);
  bool lockRest = false;
  bool firstLarge = true;
  // frontIndex is the end of the props waiting to be placed, nextIndex the end of the unbought
  // ones behind them. Take unbought U1, waiting W1, unbought U2: U1 goes to 0, W1 goes to 0 and
  // pushes U1 to 1, and U2 goes to 2, giving W1, U1, U2. That push is why a waiting prop raises
  // both counters. Placed props are given no index.
  int frontIndex = 0;
  int nextIndex = 0;
  for (const ThemeScenePropData* each : ordered) {
    const ThemeScenePropData& prop = *each;
    if (prop.id == kStartingObject) continue;
    engine::GameObject* button = engine::Instantiate(buttonPrefab.Get(), container, false);
    const bool isBought = Holds(bought, prop.id);
    const bool placed = data.HasPlacedProp(data.activeScene, prop);
    const bool affordable = Affordable(prop);
    bool locked = (!repaired && prop.id != kRepairedObject) || lockRest;

    if (isBought && !placed) {
      button->transform()->SetSiblingIndex(frontIndex++);
      ++nextIndex;
    } else if (!isBought) {
      button->transform()->SetSiblingIndex(nextIndex++);
    }

    // The first prop that is open and unbought stays open, and lockRest locks everything handled
    // after it, bought props included. As affordable props come first, the one left open is
    // affordable whenever an open, unbought one is.
    if (outroDue) {
      if (!locked && !isBought) lockRest = true;
    } else if (largeDue && !isBought) {
      // The lock found so far is kept in free before it is overwritten: this guide locks every
      // unbought prop first, and may reopen only a large one that was free.
      const bool free = !locked;
      locked = true;
      if (free && prop.slotSize == ThemeSlotSize::LARGE) {
        if (firstLarge) {
          firstLarge = false;
        } else {
          locked = false;
          lockRest = true;
        }
      }
    }
    FillButton(button, prop, isBought, placed, affordable, locked);
    button->SetActive(true);
  }
}

// Decides what one button shows. A locked prop shows none of the four states. An open one shows
// either the purchase or the too-dear button while unbought, "Purchased" once bought, and
// "PlaceButton" beside it as long as it is not placed.
void SceneStore::FillButton(engine::GameObject* button, const ThemeScenePropData& prop, bool bought, bool placed,
                            bool affordable, bool locked) {
  engine::Transform* t = button->transform();
  const PlayerProfileData& data = player->Data();
  if (auto* icon = FindUtil::Child<engine::Image>(t, "StoreIcon"); icon && !prop.icon.empty())
    ResourceLoader::LoadSpriteAsync(prop.icon, icon, false);
  if (auto* title = FindUtil::Child<engine::Text>(t, "Title")) title->SetText(LocalizedText(data.activeScene + "." + prop.id));
  SetShown(FindUtil::Child(t, "SmallIcon", false), prop.slotSize == ThemeSlotSize::SMALL);
  SetShown(FindUtil::Child(t, "LargeIcon", false), prop.slotSize == ThemeSlotSize::LARGE);

  engine::Transform* purchase = Under(t, "PurchaseButton");
  engine::Transform* cantAfford = Under(t, "CantAffordButton");
  SetShown(purchase, !bought && !locked && affordable);
  SetShown(cantAfford, !bought && !locked && !affordable);
  SetShown(Under(t, "Purchased"), bought && !locked);
  SetShown(Under(t, "PlaceButton"), bought && !placed && !locked);

  // The closure record of this build: the prop's own copy, and the store held weakly.
  auto item = std::make_shared<const ThemeScenePropData>(prop);
  std::weak_ptr<const int> alive = alive_;
  // Serves both price buttons. A click on the too-dear one also goes to PurchaseSceneItem, which
  // checks the balances again and answers with the popup or the mini store.
  auto buy = [this, alive, item] {
    if (!alive.expired()) PurchaseSceneItem(*item);
  };
  UiUtil::AttachClick(t, "PurchaseButton", buy);
  UiUtil::AttachClick(t, "CantAffordButton", buy);
  UiUtil::AttachClick(t, "PlaceButton", [this, alive, item] {
    if (!alive.expired()) TryPlaceItem(*item);
  });

  // At least one price is always visible. A prop that costs nothing shows money with 0; 0 money
  // and 3 stones shows stones alone; 200 money and 3 stones shows both.
  const bool showMoney = prop.cost > 0 || prop.redereRtoneCost < 1;
  const bool showStones = prop.redereRtoneCost > 0;
  for (engine::Transform* priced : {purchase, cantAfford}) {
    if (!priced) continue;
    // Only the too-dear button is coloured, and each currency is judged by itself: at 200 money
    // and 3 stones, a player holding 500 and 1 sees the money in white and the stones in the short
    // colour.
    const bool colour = priced == cantAfford;
    auto price = [&](const char* name, bool shown, std::int32_t cost, std::int32_t held) {
      engine::Transform* holder = FindUtil::Child(priced, name, true);
      SetShown(holder, shown);
      if (!holder) return;
      engine::Text* text = FindUtil::Child<engine::Text>(holder, "Cost");
      if (!text) return;
      text->SetText(FormatN0(cost));
      if (colour) text->SetColor(held < cost ? kShortColour : engine::Color::white());
    };
    price("VirezeMoney", showMoney, prop.cost, data.virezeMoney);
    price("Pombletonium", showStones, prop.redereRtoneCost, data.redereRtones);
  }
}

// Both balances are checked before anything is charged, so a refused purchase leaves the profile
// untouched. After that the order is charge, record, report, callback, save, hub.
void SceneStore::PurchaseSceneItem(const ThemeScenePropData& sceneItem) {
  if (stopPurchases || !player) return;
  PlayerProfileData& data = player->Data();
  if (data.redereRtones < sceneItem.redereRtoneCost) {
    popup.Show("OutOfRederertonesTitle", "OutOfRederertonesDescription", "Okay", "", nullptr);
    return;
  }
  if (data.virezeMoney < sceneItem.cost) {
    // Passes on the missing amount: at a cost of 500 with 320 held, the mini store is given 180.
    if (miniStore) miniStore->Reveal(true, sceneItem.cost - data.virezeMoney);
    return;
  }
  // The visit ends with this purchase: until the next reveal no second click may charge again
  // while the hub is on its way.
  stopPurchases = true;
  // Copied, so every record below goes under the same scene name whatever happens to the profile's
  // field meanwhile.
  const std::string scene = data.activeScene;
  data.virezeMoney -= sceneItem.cost;
  // Reported after the subtraction, because the balance handed over is the one that remains. The
  // stones below follow the same order.
  AnalyticsManager::SpentVirezeMoney(-1, sceneItem.cost, data.virezeMoney, "purchased prop");
  data.redereRtones -= sceneItem.redereRtoneCost;
  AnalyticsManager::SpentRederertones(sceneItem.redereRtoneCost, data.redereRtones, "purchased prop");
  hudBar.UpdateVirezeMoney();
  hudBar.UpdatePombletonium();

  // The index operator creates an empty list on the first purchase in a scene. The check before
  // adding keeps an id from being entered twice in either list.
  std::vector<std::string>& bought = data.purchasedProps[scene];
  if (!Holds(&bought, sceneItem.id)) {
    bought.push_back(sceneItem.id);
    data.newProps[scene].push_back(sceneItem.id);
  }
  // A MAIN prop skips placement mode, so its place is recorded here, with the hub's current main
  // slot or 0 when there is no hub.
  if (sceneItem.slotSize == ThemeSlotSize::MAIN) {
    auto* hub = UI::instance ? dynamic_cast<MainMenu*>(UI::instance->mainMenu) : nullptr;
    data.savedMainProps[scene].push_back(ThemeScenePropSaveData{sceneItem.id, hub ? hub->GetMainSlotIndex() : 0});
  }
  // Complete means that every prop in the scene's data has been bought, the starting object
  // included. The test against completedScenes comes first so that a scene is completed once and
  // its reward timer is not set again. The timer gets the present time, which ThemeSelect reads as
  // a reward already due.
  const ThemeSceneData* sceneData = ThemeData::GetSceneData(data.activeTheme, scene);
  if (sceneData && !data.completedScenes.contains(scene) &&
      std::all_of(sceneData->sceneProps.begin(), sceneData->sceneProps.end(),
                  [&](const ThemeScenePropData& p) { return Holds(&bought, p.id); })) {
    data.completedScenes.insert(scene);
    data.rewardTimers[scene] = TimeUtil::OnlineTime();
    AnalyticsManager::SceneComplete(scene);
  }
  AnalyticsManager::UnlockSceneItem(scene, sceneItem.id, sceneItem.cost, sceneItem.redereRtoneCost, data.virezeMoney,
                                    data.redereRtones);
  // Kept here: the guide's callback may rebuild the list (the caller's record goes with it) or
  // take the store down, and the purchase must still be saved and placed.
  const ThemeScenePropData item = sceneItem;
  const std::shared_ptr<RuzavevArededUdedur> buyer = player;
  // Runs a copy, since the callback may clear the slot. Nothing after it reads data, sceneItem or
  // a member. Saving afterwards also stores what the callback changed in the same profile.
  if (auto raise = OnPurchasedCosmeticItem) raise(item.id);
  buyer->Save();
  PlaceInHub(item);
}

void SceneStore::TryPlaceItem(const ThemeScenePropData& sceneItem) { PlaceInHub(sceneItem); }

void SceneStore::PlaceInHub(const ThemeScenePropData& sceneItem) {
  UI* ui = UI::instance;
  if (!ui) return;
  auto meta = std::make_shared<MainMenuMetaData>();
  // Any prop other than a MAIN one still needs a spot chosen by the player, so the hub is told to
  // open in placement mode.
  meta->gotoPlacementMode = sceneItem.slotSize != ThemeSlotSize::MAIN;
  // The completion holds its own copy of the prop and no pointer to the store, and it looks the
  // hub up again when it runs. If there is no hub by then, nothing happens.
  ui->MoveToMainMenu(
      [item = sceneItem] {
        auto* hub = UI::instance ? dynamic_cast<MainMenu*>(UI::instance->mainMenu) : nullptr;
        if (!hub) return;
        if (item.slotSize == ThemeSlotSize::MAIN)
          hub->UpgradedMainProp();
        else
          hub->ShowPlacementMode(item);
      },
      std::move(meta), false, false);
}

// Rebuilds the list so that its order and price buttons follow the present balances, and keeps the
// reward for OnClaimedPurchase.
void SceneStore::IAPPurchaseSuccessful(const std::string&, const std::string&, const std::string&,
                                       std::shared_ptr<const RewardPackage> reward) {
  if (player) BuildShopItems(player->Data().activeTheme, player->Data().activeScene);
  latestReward = std::move(reward);
}

// Does nothing while the store is not revealed, and the reward then stays in latestReward. After
// playing, the field is cleared explicitly, because a move empties it only if the callee really
// takes the pointer.
void SceneStore::OnClaimedPurchase() {
  if (!IsRevealed()) return;
  sceneRewardAnimHandler.PlayRewardAnimations(std::move(latestReward));
  latestReward = nullptr;
}

// This and the three menu handlers below ignore clicks while a guide is running, so the player
// cannot walk out of it through the menu.
void SceneStore::OnWikiClicked() {
  if (!runningTutorial && UI::instance) UI::instance->MoveToWiki();
}
void SceneStore::OnThemesClicked() {
  if (!runningTutorial && UI::instance) UI::instance->MoveToThemeSelect();
}
void SceneStore::OnHomeClicked() {
  if (!runningTutorial && UI::instance) UI::instance->MoveToMainMenu();
}
void SceneStore::OnStoreClicked() {
  if (!runningTutorial && UI::instance) UI::instance->MoveToStore();
}

engine::Task<> SceneStore::DebugPurchaseAll() {
  auto waiting = engine::Delay(1);  // named first: see Task.h
  co_await waiting;
}
engine::Task<> SceneStore::DebugResetAll() {
  auto waiting = engine::Delay(1);  // named first: see Task.h
  co_await waiting;
}

void SceneStore::ClickedTutorial() {
  // The slot may clear or replace itself while it runs.
  if (Action action = OnClickedTutorial) action();
}

void SceneStore::Update(float deltaTime) {
  if (!IsRevealed()) return;
  SceneScreen::Update(deltaTime);
  // The key is asked for before the guide is tested, so a press during a guide is still read here
  // but does not leave the store.
  if (PopInput::GetKeyDownOnce(engine::KeyCode::Escape) && !runningTutorial) OnGoBack();
  hudBar.Update();
}

}  // namespace Quorbit
