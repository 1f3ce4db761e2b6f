/*
 * Fills the shop screen and turns taps into purchases. Construct finds the layout's children,
 * takes the item templates out of the container and subscribes to the purchase events; Reveal then
 * picks the short or the long list. StartBuild and Build empty the container and add one entry at
 * a time with pauses between, so a newer build can overtake an older one, and buildGeneration
 * decides which may go on. Callbacks and coroutines can outlive the screen, so they carry a weak
 * pointer to alive_ and test it before touching the Store. A purchase comes back through
 * PurchaseSuccess, and its reward waits in latestReward until OnClaimedPurchase animates it.
 */
#include "src/economy/Store.h"

#include <exception>
#include <utility>

#include "engine/app/Application.h"
#include "engine/async/Delay.h"
#include "engine/input/KeyCode.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/assets/ResourceLoader.h"
#include "src/backend/settings/RewardPackage.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/foundation/FindUtil.h"
#include "src/localization/LocalizationManager.h"
#include "src/model/ThemeList.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/presentation/display/CharacterSpriteLoaders.h"
#include "src/services/ads/GoogleMobileAdsHandler.h"
#include "src/services/analytics/AnalyticsManager.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/BasicPopup.h"
#include "src/shell/views/PopInput.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/shell/views/UiUtil.h"

namespace Quorbit {

namespace {

constexpr const char* kCanister = "qorb_3rdcanister";
// Used both as the reason of the award and as the placement in the analytics call, so the two
// records carry the same text.
constexpr const char* kPrizeReason = "store ad watch prize";
// The items whose place in a list changes once they are bought.
constexpr const char* kRebuildingItems[] = {kCanister,           "qorb_starterpack", "qorb_basicbundle",
                                            "qorb_greatbundle",  "qorb_heroicbundle", "qorb_megabundle"};
// Each bundle slot: the first id until the player has bought it, then the second.
constexpr std::pair<const char*, const char*> kBundles[] = {
    {"qorb_starterpack", "qorb_popperpack"},   {"qorb_basicbundle", "qorb_minibundle"},
    {"qorb_greatbundle", "qorb_bigbundle"},    {"qorb_heroicbundle", "qorb_powerfulbundle"},
    {"qorb_megabundle", "qorb_epicbundle"},
};
// The long list shows these in this order; the short list names two of them itself.
constexpr const char* kLongPacks[] = {"qorb_virezemoney", "qorb_pileofvirezemoney", "qorb_vaultofvirezemoney",
                                      "qorb_mountainofvirezemoney"};
// The bundle template's holders are looked up as "Powerup1" to "Powerup4".
constexpr int kPowerupSlots = 4;

// Falls back to plain digits while there is no localization manager.
std::string FormatN0(std::int32_t value) {
  LocalizationManager* manager = LocalizationManager::Instance();
  return manager ? manager->FormatInt(value, "N0") : std::to_string(value);
}

void SetShown(engine::Transform* t, bool shown) {
  if (t) t->gameObject()->SetActive(shown);
}

engine::Text* TextUnder(engine::Transform* parent, const char* name) {
  return parent ? FindUtil::Child<engine::Text>(parent, name) : nullptr;
}

// A template need not have every label: a missing parent or child is simply passed over.
void SetText(engine::Transform* parent, const char* name, const std::string& value) {
  if (engine::Text* text = TextUnder(parent, name)) text->SetText(value);
}

// A counter child ("VirezeMoney", "Lives", ...) with its "Count", shown only with an amount.
void SetCounter(engine::Transform* item, const char* name, bool shown, const std::string& count) {
  // The holder is switched in both directions, because a copy starts with whatever state the
  // template had.
  engine::Transform* holder = FindUtil::Child(item, name, true);
  SetShown(holder, shown);
  if (holder && shown) SetText(holder, "Count", count);
}

void LoadIcon(engine::Transform* item, const std::string& id) {
  if (auto* icon = FindUtil::Child<engine::Image>(item, "StoreIcon"))
    ResourceLoader::LoadSpriteAsync(Store::IconAddress(id), icon, false);
}

// A dash stands in for the price while no UI exists to ask.
std::string PriceOf(const std::string& id) { return UI::instance ? UI::instance->GetLocalizedProductPrice(id) : "-"; }

// Hides what it moves, so the original serves purely as a template. Copies made from it start
// hidden too, and AddItem shows them once they are filled.
engine::Transform* Move(engine::Transform* container, const char* name, engine::Transform* to) {
  engine::Transform* found = container ? FindUtil::Child(container, name, true) : nullptr;
  if (!found) return nullptr;
  found->SetParent(to, false);
  found->gameObject()->SetActive(false);
  return found;
}

}  // namespace

Store::Store() : SceneScreen("Store") {}

// Cancels the token that a running Build waits on, so its pause ends with a cancellation instead
// of resuming on a destroyed screen.
Store::~Store() { life_.Cancel(); }

// The base class has to finish first, as everything after it searches below Root(). Children that
// the layout lacks stay null and are checked where they are used.
engine::Task<> Store::Construct(engine::Transform* container) {
  auto loading = SceneScreen::Construct(container);  // named first: see Task.h
  co_await loading;
  engine::Transform* root = Root()->transform();
  std::weak_ptr<const int> alive = alive_;
  // Wraps a member function for buttons and events that may fire after the Store is gone; the
  // expired pointer then turns the call into nothing.
  auto guarded = [this, alive](void (Store::*handler)()) {
    return [this, alive, handler] {
      if (!alive.expired()) (this->*handler)();
    };
  };

  buttonContainer = FindUtil::Child(root, "StoreButtons");
  if (engine::Transform* panel = FindUtil::Child(root, "PanelBg")) bgImage = FindUtil::Child<engine::Image>(panel, "Image");
  // Out of the item container: every build empties it.
  auto keep = [&](const char* name) -> engine::GameObject* {
    // Build clears out all children of the container, so a template left inside would be destroyed
    // by the first list.
    engine::Transform* t = Move(buttonContainer.Get(), name, root);
    return t ? t->gameObject() : nullptr;
  };
  adWatchStoreItemPrefab = keep("StoreButtonAdWatch");
  bundleStoreItemPrefab = keep("StoreButtonBundle");
  singleStoreItemPrefab = keep("StoreButtonSinglePack");
  smallStoreItemPrefab = keep("StoreButtonSmall");

  mainMenuButtonGroup.Init(FindUtil::Child(root, "MainMenuButtons"), guarded(&Store::OnWikiClicked),
                           guarded(&Store::OnThemesClicked), guarded(&Store::OnHomeClicked),
                           guarded(&Store::OnSceneStoreClicked), guarded(&Store::OnStoreClicked), adHandler);
  // Developer buttons: bound, hidden, without effect.
  for (const char* name : {"MoreMM", "MoreRederertones", "MoreLives", "ClearPurchases"})
    if (RedererBallButton* debug = UiUtil::AttachClick(root, name, [] {})) debug->gameObject()->SetActive(false);
  // The handler is attached on every platform, but the button is shown only in the iOS and macOS
  // players.
  if (RedererBallButton* restore = UiUtil::AttachClick(root, "RestorePurchases", guarded(&Store::RestorePurchases))) {
    restorePurchasesButton = restore->gameObject();
    const engine::RuntimePlatform platform = engine::Application::platform();
    restore->gameObject()->SetActive(platform == engine::RuntimePlatform::IPhonePlayer ||
                                     platform == engine::RuntimePlatform::OSXPlayer);
  }
  // The button's label is kept because Build switches it between "ShowMore" and "ShowLess".
  if (RedererBallButton* toggle = UiUtil::AttachClick(root, "ShowMore", guarded(&Store::ToggleItems)))
    showMoreText = FindUtil::Child<engine::Text>(toggle, "Text");
  hudBar.Init(FindUtil::Child(root, "TopHud"));
  sceneRewardAnimHandler.Init(FindUtil::Child(root, "SceneRewards"), &hudBar);

  if (UI* ui = UI::instance) {
    // The handles are kept in members, and the callback tests alive as well before it passes the
    // package on.
    purchaseSuccess_ = ui->OnPurchaseSuccessEvent.Subscribe(
        [this, alive](const std::string& id, const std::string& currency, const std::string& price,
                      std::shared_ptr<const RewardPackage> package) {
          if (!alive.expired()) PurchaseSuccess(id, currency, price, std::move(package));
        });
    hidePurchaseComplete_ = ui->onHidePurchaseComplete.Subscribe(guarded(&Store::OnClaimedPurchase));
  }
  // No purchase is waiting for its animation yet.
  latestReward = nullptr;
}

// The reward animations, the menu buttons and the top bar each hold their own pointer to the
// player, so a new one has to be handed to all of them here, before they are revealed.
void Store::SetPlayer(PlayerService* service, std::shared_ptr<RuzavevArededUdedur> newPlayer) {
  SceneScreen::SetPlayer(service, newPlayer);
  sceneRewardAnimHandler.SetPlayer(newPlayer);
  mainMenuButtonGroup.SetPlayer(newPlayer);
  hudBar.SetPlayer(newPlayer);
}

engine::Task<> Store::Reveal(Callback onComplete) {
  auto revealing = SceneScreen::Reveal(std::move(onComplete));  // named first: see Task.h
  // The rest runs once the base reveal is over. Update and PurchaseSuccess rely on IsRevealed, so
  // neither acts before the screen is up.
  co_await revealing;
  // ListEntries and the background below read the profile without a check, so without a player the
  // reveal ends here with an empty list.
  if (!player) {
    engine::Debug::LogError("Store: revealed before the player was loaded");
    co_return;
  }
  const std::string& scene = player->Data().activeScene;
  if (!ThemeList::HoldsScene(scene))
    engine::Debug::LogWarning("Store: the active scene is not one of the theme list's; no background");
  else if (engine::Image* image = bgImage.Get())
    ResourceLoader::LoadSpriteAsync("UiBackgroundBlurImages/" + scene + ".png", image, true);
  mainMenuButtonGroup.Reveal();
  sceneRewardAnimHandler.Reveal();
  hudBar.Reveal(false);
  // Missing metadata, or metadata of another type, makes the cast give null, and the short list is
  // built.
  const auto* meta = dynamic_cast<const StoreMetaData*>(metadata.get());
  if (meta && meta->showFullStore)
    BuildLongList();
  else
    BuildShortList();
}

void Store::Update(float deltaTime) {
  // A hidden screen must not react to the Escape key, nor update its top bar.
  if (!IsRevealed()) return;
  SceneScreen::Update(deltaTime);
  hudBar.Update();
  if (PopInput::GetKeyDownOnce(engine::KeyCode::Escape)) OnGoBack();
}

std::string Store::IconAddress(const std::string& id) {
  // The part after the prefix: "qorb_starterpack" -> "starterpack".
  const std::size_t cut = id.find('_');
  // Cuts at the first underscore only, and an id without one is used whole.
  const std::string name = cut == std::string::npos ? id : id.substr(cut + 1);
  return "Sprites/UI/StoreIcons/" + name + ".png";
}

// The ids whose items load a picture through LoadIcon: both ids of each of the five bundle slots,
// the insta pack and the canister, 12 in all. The money packs are not among them, as their setup
// loads no icon.
std::vector<std::string> Store::PicturedProducts() {
  std::vector<std::string> out;
  for (const auto& [first, second] : kBundles) {
    out.emplace_back(first);
    out.emplace_back(second);
  }
  out.emplace_back("qorb_instamegapack");
  out.emplace_back(kCanister);
  return out;
}

// Decides what is listed and in which order, from the profile and the advertisement's state at
// this moment. With nothing bought and no prize on offer, the full list has 11 entries (5 bundles,
// the insta pack, the canister, 4 money packs) and the short one 4. Needs a player, which
// StartBuild checks.
std::vector<Store::Entry> Store::ListEntries(bool full) const {
  std::vector<Entry> out;
  const PlayerProfileData& data = player->Data();
  auto bundle = [&](int slot) {
    // A slot is never empty: buying "qorb_starterpack" puts "qorb_popperpack" in its place, which
    // is why such a purchase has to rebuild the list.
    const auto& [first, second] = kBundles[slot];
    out.push_back({Kind::Bundle, data.HasPurchasedStoreItem(first) ? second : first});
  };
  // The prize leads the list, but only if it is unclaimed and its advertisement has already
  // loaded, so the button is not offered with nothing to play.
  if (!data.HasClaimedAdWatchPrize() && adHandler &&
      adHandler->IsRewardedAdLoaded(GoogleMobileAdsHandler::RewardedAdType::InStoreBonus))
    out.push_back({Kind::AdPrize, ""});
  bundle(0);
  if (!full) {
    out.push_back({Kind::Pack, "qorb_pileofvirezemoney"});
    out.push_back({Kind::Pack, "qorb_mountainofvirezemoney"});
    bundle(2);
    return out;
  }
  for (int slot = 1; slot < 5; ++slot) bundle(slot);
  out.push_back({Kind::InstaMega, "qorb_instamegapack"});
  // Sold once, so it leaves the list after the purchase, and there is no second id to take its
  // place.
  if (!data.HasPurchasedStoreItem(kCanister)) out.push_back({Kind::Canister, kCanister});
  for (const char* pack : kLongPacks) out.push_back({Kind::Pack, pack});
  return out;
}

void Store::BuildShortList() { StartBuild(false); }
void Store::BuildLongList() { StartBuild(true); }

void Store::StartBuild(bool full) {
  if (!player) return;
  // Raising the number makes any build still running stop after its current pause. Two builds
  // going on side by side would mix their items in one container.
  const int generation = ++buildGeneration;
  // Nobody awaits the build. It gets the weak pointer and the token by value, so it can tell after
  // each pause whether the screen still exists.
  Build(this, alive_, life_.Token(), full, generation).Forget();
}

// Static, with the Store passed as a plain pointer: after a pause self may point to a destroyed
// object, so superseded() tests alive first and reads buildGeneration only if that holds.
engine::Task<> Store::Build(Store* self, std::weak_ptr<const int> alive, engine::CancellationToken life, bool full,
                            int generation) {
  if (engine::Text* label = self->showMoreText.Get()) label->SetText(LocalizedText(full ? "ShowLess" : "ShowMore"));
  self->showingFull = full;
  // While this is set, ToggleItems ignores taps and PurchaseSuccess starts no rebuild.
  self->loadingNewItems = true;
  if (engine::Transform* container = self->buttonContainer.Get()) {
    engine::Transform* aside = self->Root() ? self->Root()->transform() : nullptr;
    // Out of the container at once, so a click that rebuilds cannot pull its own button away.
    while (container->childCount() > 0 && aside) {
      // Takes the last child each round; moving it to the root lowers childCount, which is what
      // ends the loop. Without a root the loop is not entered, since nothing would ever leave the
      // container.
      engine::GameObject* old = container->GetChild(container->childCount() - 1)->gameObject();
      old->SetActive(false);
      old->transform()->SetParent(aside, false);
      engine::Destroy(old);
    }
  }
  // The entries are fixed here, before the first pause. What changes in the profile later shows up
  // only with the next build.
  const std::vector<Entry> entries = self->ListEntries(full);
  // Stops at a wait when the screen has gone or a newer build has started.
  auto superseded = [&] { return alive.expired() || self->buildGeneration != generation; };
  try {
    auto first = engine::Delay(kItemPauseMs, life);  // named first: see Task.h
    co_await first;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      // Checked after every pause and before self is used, since the screen or the build's turn
      // may have ended in the meantime.
      if (superseded()) co_return;
      self->AddItem(entries[i]);
      // No pause after the last item, so the flag below is cleared without delay.
      if (i + 1 == entries.size()) break;
      auto pause = engine::Delay(kItemPauseMs, life);  // named first: see Task.h
      co_await pause;
    }
  } catch (const engine::OperationCanceledException&) {
    co_return;  // the screen is gone
  }
  // Only the newest build may clear the flag. If an overtaken one did, taps would be let through
  // while its successor is still adding items.
  if (!superseded()) self->loadingNewItems = false;
}

// Copies the template for the entry's kind, fills it and shows it. False means that nothing was
// added, for want of a container, a template or a usable catalogue entry; Build ignores the result
// and goes on with the next entry.
bool Store::AddItem(const Entry& entry) {
  engine::Transform* container = buttonContainer.Get();
  engine::GameObject* prefab = nullptr;
  switch (entry.kind) {
    case Kind::AdPrize: prefab = adWatchStoreItemPrefab.Get(); break;
    case Kind::Bundle: prefab = bundleStoreItemPrefab.Get(); break;
    case Kind::Pack: prefab = smallStoreItemPrefab.Get(); break;
    case Kind::InstaMega:
    case Kind::Canister: prefab = singleStoreItemPrefab.Get(); break;
  }
  if (!container || !prefab) return false;
  engine::GameObject* item = engine::Instantiate(prefab, container, false);
  bool ready = true;
  switch (entry.kind) {
    case Kind::AdPrize: SetupAdBonus(item); break;
    case Kind::Bundle: ready = SetUpBundle(item, entry.id); break;
    case Kind::Pack: ready = SetupMiniStoreItem(item, entry.id); break;
    case Kind::InstaMega: ready = SetupLargeStoreItem(item, entry.id); break;
    case Kind::Canister: ready = SetupCanisterStoreItem(item, entry.id); break;
  }
  if (!ready) {
    // The half-filled copy goes at once, so it takes up no place among the container's children.
    engine::DestroyImmediate(item);
    return false;
  }
  // Shown only now, so that an item never appears with the template's texts.
  item->SetActive(true);
  return true;
}

// Null means the item must be left out: either the catalogue lacks the id or its rewards cannot be
// turned into a package. Both cases are logged here, so the callers just return false.
std::shared_ptr<const RewardPackage> Store::PackageOf(const std::string& id) const {
  // Held in a local because product points into the Sku, which must stay alive until the package
  // is built.
  const std::shared_ptr<const Sku> sku = SkuSettings::Instance();
  const ConsumableStoreItem* product = sku ? sku->store.GetConsumableStoreItem(id) : nullptr;
  if (!product) {
    engine::Debug::LogWarning("Store: \"" + id + "\" is not in the store catalogue; left out");
    return nullptr;
  }
  try {
    return std::make_shared<const RewardPackage>(product->rewards, -1);
  } catch (const std::exception& e) {
    engine::Debug::LogWarning("Store: the rewards of \"" + id + "\" cannot be read (" + e.what() + "); left out");
    return nullptr;
  }
}

// The click keeps its own copy of the id, as the entry it came from is gone long before the player
// taps.
void Store::SetBuyButton(engine::Transform* item, const std::string& id) {
  std::weak_ptr<const int> alive = alive_;
  engine::Transform* buy = FindUtil::Child(item, "PurchaseButton", true);
  UiUtil::AttachClick(item, "PurchaseButton", [this, alive, id] {
    if (!alive.expired()) TryPurchaseStoreItem(id);
  });
  if (buy) SetText(buy, "Cost", PriceOf(id));
}

bool Store::SetUpBundle(engine::GameObject* item, const std::string& id) {
  // Fetched before the item is touched, so an unusable bundle costs nothing but the copy that
  // AddItem discards.
  const std::shared_ptr<const RewardPackage> package = PackageOf(id);
  if (!package) return false;
  engine::Transform* t = item->transform();
  t->SetLocalScale(engine::Vector3::one());
  SetBuyButton(t, id);
  LoadIcon(t, id);
  SetText(t, "Title", LocalizedText(id + ".Title"));
  SetCounter(t, "VirezeMoney", package->virezeMoney > 0, FormatN0(package->virezeMoney));
  SetCounter(t, "Rederertones", package->pomblestones > 0, FormatN0(package->pomblestones));
  // Whole hours of unlimited lives, the unit glued on ("2HRS").
  const std::string lives = package->lives > 0 ? FormatN0(package->lives)
                                               : FormatN0(package->infiniteLifeTime / 60) + LocalizedText("HRS");
  // Plain lives win over unlimited ones: with both in the package only the count is shown. For
  // unlimited lives the minutes are divided by 60 and the rest dropped, so 150 gives "2HRS".
  SetCounter(t, "Lives", package->lives > 0 || package->infiniteLifeTime > 0, lives);
  // Counts the holders used so far. With 2 powerups it ends at 2, and the last loop hides
  // "Powerup3" and "Powerup4"; powerups beyond the fourth are not shown.
  int slot = 0;
  for (const auto& [type, count] : package->powerups) {
    if (slot == kPowerupSlots) break;
    engine::Transform* holder = FindUtil::Child(t, "Powerup" + std::to_string(++slot), true);
    // The number is used up even if the holder is missing, so later powerups keep their own
    // places.
    if (!holder) continue;
    if (auto* icon = FindUtil::Child<engine::Image>(holder, "Icon"))
      if (const auto key = PowerupSpriteLoader::GetPowerupSpriteKey(type, false)) ResourceLoader::LoadSpriteAsync(*key, icon, false);
    SetText(holder, "Count", FormatN0(count));
    SetShown(holder, true);
  }
  while (slot < kPowerupSlots) SetShown(FindUtil::Child(t, "Powerup" + std::to_string(++slot), true), false);
  return true;
}

bool Store::SetupMiniStoreItem(engine::GameObject* item, const std::string& id) {
  const std::shared_ptr<const RewardPackage> package = PackageOf(id);
  if (!package) return false;
  engine::Transform* t = item->transform();
  t->SetLocalScale(engine::Vector3::one());
  SetBuyButton(t, id);
  // The amount itself is the title, and every pack shares the currency's name as its description,
  // whatever its id.
  SetText(t, "Title", FormatN0(package->virezeMoney));
  SetText(t, "Description", LocalizedText("qorb_virezemoney.Title"));
  return true;
}

bool Store::SetupLargeStoreItem(engine::GameObject* item, const std::string& id) {
  const std::shared_ptr<const RewardPackage> package = PackageOf(id);
  if (!package) return false;
  engine::Transform* t = item->transform();
  t->SetLocalScale(engine::Vector3::one());
  SetBuyButton(t, id);
  LoadIcon(t, id);
  SetText(t, "Title", LocalizedText(id + ".Title"));
  SetText(t, "Description", LocalizedText(id + ".Description"));
  // The insta pack and the canister share one template that contains both pictures, so the fitting
  // one is shown and the other hidden. A package without powerups leaves the template as it is.
  if (!package->powerups.empty()) {
    SetShown(FindUtil::Child(t, "Instas", true), true);
    SetShown(FindUtil::Child(t, "Canister", true), false);
    // A package with other powerups but no InstaMegas shows 0.
    const auto instas = package->powerups.find(PowerUpType::InstaMegas);
    SetText(t, "Count", FormatN0(instas == package->powerups.end() ? 0 : instas->second));
  }
  return true;
}

bool Store::SetupCanisterStoreItem(engine::GameObject* item, const std::string& id) {
  // Sold once: the catalogue lists it among the non-consumables (it grants no package).
  const std::shared_ptr<const Sku> sku = SkuSettings::Instance();
  // Either listing is enough to offer the item, and PackageOf is not used since no package is
  // needed to show it.
  if (!sku || (!sku->store.GetNonConsumableStoreItem(id) && !sku->store.GetConsumableStoreItem(id))) {
    engine::Debug::LogWarning("Store: \"" + id + "\" is not in the store catalogue; left out");
    return false;
  }
  engine::Transform* t = item->transform();
  t->SetLocalScale(engine::Vector3::one());
  SetBuyButton(t, id);
  LoadIcon(t, id);
  SetText(t, "Title", LocalizedText(id + ".Title"));
  SetText(t, "Description", LocalizedText(id + ".Description"));
  SetShown(FindUtil::Child(t, "Instas", true), false);
  SetShown(FindUtil::Child(t, "Canister", true), true);
  // A fixed text, as the item is sold singly.
  SetText(t, "Count", "x1");
  return true;
}

// Needs no catalogue entry, so it cannot fail; which prize is paid is settled only after the
// advertisement has been watched.
void Store::SetupAdBonus(engine::GameObject* item) {
  item->transform()->SetLocalScale(engine::Vector3::one());
  std::weak_ptr<const int> alive = alive_;
  UiUtil::AttachClick(item->transform(), "PurchaseButton", [this, alive] {
    if (!alive.expired()) TryWatchAdForPrize().Forget();
  });
}

// Waits for a running build to finish, so quick taps do not restart the list again and again.
// showingFull tells which list was started last.
void Store::ToggleItems() {
  if (loadingNewItems) return;
  if (showingFull)
    BuildShortList();
  else
    BuildLongList();
}

// Only starts the purchase, and not while another one is being processed. The outcome arrives
// later through the event that Construct subscribed to.
void Store::TryPurchaseStoreItem(const std::string& id) {
  UI* ui = UI::instance;
  if (ui && !ui->IsPurchaseProcessing()) ui->AttemptPurchaseItem(id);
}

engine::Task<> Store::TryWatchAdForPrize() { return WatchAdForPrize(this, alive_); }

// Static for the same reason as Build: the player may leave the screen while the advertisement
// runs, so self is used only after alive has been tested.
engine::Task<> Store::WatchAdForPrize(Store* self, std::weak_ptr<const int> alive) {
  UI* ui = UI::instance;
  if (!ui) co_return;
  // Stays false when watching fails with an exception, so the failure pays nothing but is still
  // reported at the end.
  bool earned = false;
  try {
    auto watching = ui->WatchAd(GoogleMobileAdsHandler::RewardedAdType::InStoreBonus);  // named first: see Task.h
    earned = co_await watching;
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("Store: the prize advertisement failed: ") + e.what());
  }
  // The order matters: alive is tested before self->player is read.
  if (earned && !alive.expired() && self->player) {
    // Keeps the profile alive until it is saved, even if the Store is given another player
    // meanwhile.
    const std::shared_ptr<RuzavevArededUdedur> player = self->player;
    PlayerProfileData& data = player->Data();
    // One prize a day: a second watch finished the same day grants nothing more.
    if (!data.HasClaimedAdWatchPrize()) {
      // The prize is fetched and awarded before ClaimAdwatchPrize changes the claim state it
      // belongs to.
      auto prize = std::make_shared<const RewardPackage>(data.GetNextAdWatchPrize());
      data.AwardReward(prize.get(), kPrizeReason);
      data.ClaimAdwatchPrize();
      self->sceneRewardAnimHandler.PlayRewardAnimations(prize);
      // Comes after the claim, because ListEntries asks for it: the new list leaves the prize out.
      // The list stays short or long as it was.
      self->StartBuild(self->showingFull);
      player->Save();
    }
  }
  // Reported for every attempt that got as far as the advertisement, earned or not, and even if
  // the screen has gone; it uses no member of the Store.
  AnalyticsManager::WatchAd(-1, earned, -1, kPrizeReason);
}

// The package is kept and not animated yet, as the purchase popup still covers the screen until
// OnClaimedPurchase is called. Of the items sold, only those in kRebuildingItems alter the list; a
// money pack can be bought again and stays where it is.
void Store::PurchaseSuccess(const std::string& id, const std::string&, const std::string&,
                            std::shared_ptr<const RewardPackage> package) {
  if (!IsRevealed()) return;
  latestReward = std::move(package);
  if (loadingNewItems) return;
  for (const char* rebuilding : kRebuildingItems)
    if (id == rebuilding) {
      StartBuild(showingFull);
      return;
    }
}

void Store::OnClaimedPurchase() {
  if (!IsRevealed()) return;
  sceneRewardAnimHandler.PlayRewardAnimations(std::move(latestReward));
  // Cleared explicitly, so the next closing popup cannot play the same reward again, whether or
  // not the call above took the pointer over.
  latestReward = nullptr;
}

void Store::RestorePurchases() {
  if (UI::instance) UI::instance->AttemptRestorePurchases();
}

// This and the next three handlers are called by the menu button group through guarded(), and do
// nothing while no UI exists.
void Store::OnWikiClicked() {
  if (UI::instance) UI::instance->MoveToWiki();
}
void Store::OnThemesClicked() {
  if (UI::instance) UI::instance->MoveToThemeSelect();
}
void Store::OnHomeClicked() {
  if (UI::instance) UI::instance->MoveToMainMenu();
}
void Store::OnSceneStoreClicked() {
  if (UI::instance) UI::instance->MoveToSceneStore();
}

}  // namespace Quorbit
