/*
 * Binds three loss panels to named scene children and runs their money and advertisement paths.
 * Each panel's Init looks up its widgets and keeps the callbacks; Reveal or Enable then fills the
 * texts and shows it, and button clicks come back into the panel's methods. A money purchase
 * changes the player's profile in place before its callback runs, while an advertisement runs as a
 * detached coroutine that outlives the click. Callbacks may tear the panel down, so the continue
 * offer and the defeat screen hand those coroutines a weak reference to check before touching the
 * panel again.
 */
#include "src/foundation/GameObjectExtensions.h"
#include "src/playscreen/LossPanels.h"

#include <exception>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/foundation/FindUtil.h"
#include "src/foundation/TimeUtil.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/playscreen/PlayAnalytics.h"
#include "src/presentation/Sound.h"
#include "src/services/ads/GoogleMobileAdsHandler.h"
#include "src/services/analytics/AnalyticsManager.h"
#include "src/shell/hud/HudText.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/UiUtil.h"

namespace Quorbit {

namespace {

using AdType = GoogleMobileAdsHandler::RewardedAdType;

constexpr auto& Show = GameObjectExtensions::SetActiveIfNotAlready;

// A null parent or a missing child gives null, so the Init methods can chain lookups through
// TransformOf without checking each step.
engine::GameObject* FindObject(engine::Transform* parent, std::string_view name) {
  engine::Transform* t = parent ? FindUtil::Child(parent, name) : nullptr;
  return t ? t->gameObject() : nullptr;
}

template <typename T>
T* Find(engine::Transform* parent, std::string_view name) {
  return parent ? FindUtil::Child<T>(parent, name, true) : nullptr;
}

engine::Transform* TransformOf(engine::GameObject* go) { return go ? go->transform() : nullptr; }

std::string Money(int amount) { return "$" + HudText::Number(amount); }

// A missing handler counts as nothing loaded, which keeps the advertisement buttons hidden.
bool AdLoaded(const std::shared_ptr<GoogleMobileAdsHandler>& handler, AdType type) {
  return handler && handler->IsRewardedAdLoaded(type);
}

// Awaits the root view's rewarded advertisement; a failing show counts as not earned.
engine::Task<bool> Watch(AdType type) {
  // Without a root view nothing can be shown, and callers see the same false as for an
  // advertisement that was not watched to its reward.
  if (!UI::instance) co_return false;
  bool earned = false;
  try {
    auto watching = UI::instance->WatchAd(type);  // named first: see Task.h
    earned = co_await watching;
  } catch (const std::exception& e) {
    engine::Debug::LogWarning(std::string("GamePlay: the advertisement failed: ") + e.what());
  }
  co_return earned;
}

// The popup arrives as a raw pointer and may be destroyed while the advertisement plays, so after
// the wait it is read only once life has been checked. The loss kind is taken before the wait: the
// reward callback and the reported text then match the advertisement requested, even if the popup
// was revealed again for another loss in between.
engine::Task<> ContinueAdStep(ContinuePopup* popup, std::weak_ptr<const int> life) {
  const bool leak = popup->showingLeaked;
  auto watching = Watch(leak ? AdType::Pushdown : AdType::OutOfShots);  // named first: see Task.h
  const bool earned = co_await watching;
  if (life.expired() || !earned) co_return;  // not earned: the offer stays open, nothing reported
  // Copied out before the callback runs, because the report at the end must not read a popup that
  // the callback may have destroyed.
  const int gameIndex = popup->gameIndex;
  const int attempts = popup->attemptsMade;
  // The callback is copied into a local, so the function object stays alive for the whole call
  // even if the popup holding the original goes away during it.
  if (auto action = leak ? popup->adOnLeakClick : popup->adOnMovesClick) action();
  if (!life.expired()) popup->Close();
  AnalyticsManager::WatchAd(gameIndex, true, attempts,
                            std::string("continuing a lost level") + (leak ? " - leaked" : " - shots"));
}

// Unlike the continue step, this one reports an advertisement that was not earned as well, and
// closes the confirmation in both cases. It stops silently only when the screen is already gone
// after the wait.
engine::Task<> RetryAdStep(GameLostScreen* screen, std::weak_ptr<const int> life) {
  auto watching = Watch(AdType::OutOfLives);  // named first: see Task.h
  const bool earned = co_await watching;
  if (life.expired()) co_return;
  const int gameIndex = screen->gameIndex;
  const int attempts = screen->attemptsMade;
  if (earned) {
    RuzavevArededUdedur* player = screen->players.Get();
    // After a level played on a streak the keep-on-fire offer comes first, with false for retry,
    // and its completion callback carries the flow on. Otherwise the retry callback runs directly,
    // again from a local copy.
    if (screen->hadOnFire && screen->onFirePopup) {
      screen->onFirePopup->Reveal(false, gameIndex);
    } else if (auto retry = screen->onRetry) {
      retry();
    }
    if (player) player->Data().AddLives(1);
    AnalyticsManager::GainedLife(1, "retry level");
  }
  AnalyticsManager::WatchAd(gameIndex, earned, attempts, "restarting level");
  // The retry may have unloaded the screen, so life is tested a second time here; the report above
  // uses locals alone for the same reason.
  if (!life.expired()) screen->ClosePopup();
}

}  // namespace

// A player set directly wins over the owner's. The result is a bare pointer that keeps nothing
// alive: the shared pointer returned by the owner is dropped on return, so callers fetch the
// player anew for each operation and do not store it.
RuzavevArededUdedur* PlayerSource::Get() const {
  if (player) return player.get();
  if (owner) return owner().get();
  return nullptr;
}

// --- ContinuePopup ---

ContinuePopup::~ContinuePopup() = default;

// The click handlers and the purchase subscription capture this, so the popup must stay at the
// same address once Init has run. Leak and shot losses get separate callbacks for both buying and
// watching; showingLeaked chooses between them later.
void ContinuePopup::Init(engine::Transform* c, Action purchaseLeak, Action purchaseMoves, Action adLeak, Action adMoves,
                         Action gameOver, std::shared_ptr<GoogleMobileAdsHandler> handler, IMiniStore* store) {
  container = c ? c->gameObject() : nullptr;
  purchaseOnLeakClick = std::move(purchaseLeak);
  purchaseOnMovesClick = std::move(purchaseMoves);
  adOnLeakClick = std::move(adLeak);
  adOnMovesClick = std::move(adMoves);
  showGameOver = std::move(gameOver);
  adHandler = std::move(handler);
  miniStore = store;
  objectives.Init(c);
  title = Find<engine::Text>(c, "Title");
  engine::GameObject* purchase = FindObject(c, "Continue");
  UiUtil::AttachClick(c, "Continue", [this] { OnPurchase(); });
  loseTypeMovesForPurchase = FindObject(TransformOf(purchase), "Moves");
  loseTypeLeakForPurchase = FindObject(TransformOf(purchase), "Reset");
  videoButton = FindObject(c, "WatchVideo");
  UiUtil::AttachClick(c, "WatchVideo", [this] { OnWatchVideo(); });
  loseTypeMovesForAd = FindObject(TransformOf(videoButton.Get()), "Moves");
  loseTypeLeakForAd = FindObject(TransformOf(videoButton.Get()), "Reset");
  virezeMoneyText = Find<engine::Text>(TransformOf(FindObject(c, "VirezeMoney")), "Text");
  UiUtil::AttachClick(c, "BG", [this] { CloseAndShowGameOver(); });
  UiUtil::AttachClick(c, "Close", [this] { CloseAndShowGameOver(); });
  if (UI::instance) {
    // A finished store purchase may arrive while the offer is open, so the balance text is
    // rewritten on the event. Without a root view at Init there is no subscription.
    purchaseToken_ = UI::instance->OnPurchaseSuccessEvent.Subscribe(
        [this](const std::string&, const std::string&, const std::string&, std::shared_ptr<const RewardPackage>) {
          OnIAPPurchaseSuccess();
        });
  }
}

// The condition, type and count lists are parallel: index i describes one objective in all of
// them. The loss kind, game index and attempts are kept because the buttons need them after this
// call returns.
void ContinuePopup::Reveal(const std::string& titleKey, bool leak, const std::vector<VictoryCondition>& conditions,
                           const std::vector<PombleType>& pombleTypes, const std::vector<std::int32_t>& counts,
                           const std::vector<std::int32_t>& currentCounts, int pombleCount, int index, int attempts) {
  if (title) title->SetText(HudText::Get(titleKey));
  showingLeaked = leak;
  gameIndex = index;
  attemptsMade = attempts;
  // Setup has to come first: it writes the required counts and resets the cached values that
  // UpdateCounts compares against. For a goal of 30 with 18 done, the text is set to 30 and then
  // rewritten to 12.
  objectives.Setup(conditions, pombleTypes, counts);
  objectives.UpdateCounts(conditions, currentCounts, counts, pombleCount);
  Show(loseTypeLeakForPurchase.Get(), leak);
  Show(loseTypeLeakForAd.Get(), leak);
  Show(loseTypeMovesForPurchase.Get(), !leak);
  Show(loseTypeMovesForAd.Get(), !leak);
  // Each loss kind has its own advertisement placement, and the button depends on that one being
  // loaded. The check is made at reveal time, so one that loads later does not bring the button up
  // while the offer stays open.
  Show(videoButton.Get(), AdLoaded(adHandler, leak ? AdType::Pushdown : AdType::OutOfShots));
  WriteBalance();
  Show(container.Get(), true);
}

void ContinuePopup::Close() { Show(container.Get(), false); }

bool ContinuePopup::IsOpen() const { return container && container->activeSelf(); }

// Runs the callback and nothing else: the container is not hidden here, so taking the offer down
// is left to the game-over callback.
void ContinuePopup::CloseAndShowGameOver() {
  if (showGameOver) showGameOver();
}

void ContinuePopup::WriteBalance() {
  RuzavevArededUdedur* player = players.Get();
  if (virezeMoneyText && player) virezeMoneyText->SetText(Money(player->Data().virezeMoney));
}

void ContinuePopup::OnIAPPurchaseSuccess() { WriteBalance(); }

// Nothing happens without a player. Otherwise the price is taken first and the callback for the
// current loss kind continues the level, after which the offer closes.
void ContinuePopup::OnPurchase() {
  RuzavevArededUdedur* player = players.Get();
  if (!player) return;
  PlayerProfileData& data = player->Data();
  if (data.virezeMoney < kPrice) {
    // Asks for exactly the missing amount: with 180 in hand and a price of 250 the store opens for
    // 70. The offer stays open, so the player can press the button again after topping up.
    if (miniStore) miniStore->Reveal(true, kPrice - data.virezeMoney);
    return;
  }
  // Not saved here: the next save of the profile writes the deduction.
  data.virezeMoney -= kPrice;
  // The new balance is written and the spending reported before the callback, while the popup's
  // fields are certain to exist.
  WriteBalance();
  PlayAnalytics::SpentVirezeMoney(gameIndex, kPrice, data.virezeMoney,
                                  showingLeaked ? "purchase leak continue" : "purchase shot continue");
  // Taken before the callback, which may destroy this popup; Close then runs only if the popup
  // survived.
  std::weak_ptr<const int> life = alive_;
  if (auto action = showingLeaked ? purchaseOnLeakClick : purchaseOnMovesClick) action();
  if (!life.expired()) Close();
}

// Detaching the step lets the click return at once; alive_ converts to the weak reference that
// tells the step whether the popup still exists.
void ContinuePopup::OnWatchVideo() {
  auto step = ContinueAdStep(this, alive_);
  step.Forget();
}

// --- OnFirePopup ---

OnFirePopup::~OnFirePopup() = default;

// Read from the settings on each call instead of being cached at Init; with no settings loaded it
// is 0.
int OnFirePopup::Cost() {
  const std::shared_ptr<const Sku> sku = SkuSettings::Instance();
  return sku ? sku->settings.onFireInGameCost : 0;
}

// The completion callback receives returnToMain: true to leave for the main screen, false to
// retry. Declining and buying both reach it through Hide, so it runs on either outcome.
void OnFirePopup::Init(engine::Transform* c, IMiniStore* s, std::function<void(bool)> complete) {
  container = c ? c->gameObject() : nullptr;
  store = s;
  completeCallback = std::move(complete);
  title = Find<engine::Text>(c, "Title");
  cost = Find<engine::Text>(c, "Cost");
  virezeMoney = Find<engine::Text>(TransformOf(FindObject(c, "VirezeMoney")), "Text");
  UiUtil::AttachClick(c, "CloseBg", [this] { Hide(); });
  UiUtil::AttachClick(c, "Close", [this] { Hide(); });
  UiUtil::AttachClick(c, "Okay", [this] { TryPurchaseOnFire(); });
  if (UI::instance) {
    purchaseToken_ = UI::instance->OnPurchaseSuccessEvent.Subscribe(
        [this](const std::string&, const std::string&, const std::string&, std::shared_ptr<const RewardPackage>) {
          WriteBalance();
        });
  }
}

// The flag is held until Hide passes it on, so each way into the offer must state where the flow
// goes afterwards.
void OnFirePopup::Reveal(bool toMain, int index) {
  returnToMain = toMain;
  gameIndex = index;
  Show(container.Get(), true);
  if (title) title->SetText(HudText::Get(toMain ? "QuitTitle" : "Retry"));
  if (cost) cost->SetText(HudText::Number(Cost()));
  WriteBalance();
}

void OnFirePopup::WriteBalance() {
  RuzavevArededUdedur* player = players.Get();
  if (virezeMoney && player) virezeMoney->SetText(Money(player->Data().virezeMoney));
}

bool OnFirePopup::IsOpen() const { return container && container->activeSelf(); }

void OnFirePopup::Hide() {
  // Hidden first: the callback may reload the level or leave it, and the offer must not stay up.
  Show(container.Get(), false);
  // Runs after a decline as well as after a purchase; without it the quit or retry that opened the
  // offer would never go on.
  if (completeCallback) completeCallback(returnToMain);
}

void OnFirePopup::TryPurchaseOnFire() {
  RuzavevArededUdedur* player = players.Get();
  if (!player) return;
  PlayerProfileData& data = player->Data();
  const int price = Cost();
  if (data.virezeMoney < price) {
    // Same shortfall rule as the continue offer: a price of 300 against a balance of 120 asks the
    // store for 180. Hide is not called, so the pending quit or retry waits behind the open offer.
    if (store) store->Reveal(true, price - data.virezeMoney);
    return;
  }
  data.virezeMoney -= price;
  WriteBalance();
  PlayAnalytics::SpentVirezeMoney(gameIndex, price, data.virezeMoney, "Purchase On Fire - End of Level");
  // The streak is restored and saved together with the deduction, before Hide, because the
  // completion callback may reload the level or leave it.
  data.winStreak = 3;
  player->Save();
  Hide();
}

// --- GameLostScreen ---

void GameLostScreen::Init(engine::Transform* p, std::shared_ptr<GoogleMobileAdsHandler> handler, OnFirePopup* fire,
                          Action quit, Action retry) {
  panel = p ? p->gameObject() : nullptr;
  adHandler = std::move(handler);
  onFirePopup = fire;
  onReturnToMain = std::move(quit);
  onRetry = std::move(retry);
  UiUtil::AttachClick(p, "ReturnButton", [this] { CheckOnFireLossReturn(); });
  retryButton = FindObject(p, "RetryButton");
  UiUtil::AttachClick(p, "RetryButton", [this] { CheckOnFireLossRetry(); });
  title = Find<engine::Text>(p, "Title");
  description = Find<engine::Text>(p, "Description");
  animator = panel ? panel->GetComponent<engine::Animator>() : nullptr;
  engine::Transform* parent = p ? p->parent() : nullptr;
  // The confirmation popup is a sibling of the panel, hence the lookup through the parent. Disable
  // therefore does not take it down with the panel; ClosePopup does.
  if (engine::Transform* popupRoot = parent ? FindUtil::Child(parent, "GameLostPopup") : nullptr) {
    popup.Bind(popupRoot, true);
  }
  // Hidden explicitly, so it starts closed whatever state the scene was saved in.
  popup.Hide();
}

void GameLostScreen::Enable(const std::string& titleKey, const std::string& descriptionKey, bool leaked, int index,
                            int attempts, bool onFire) {
  gameIndex = index;
  attemptsMade = attempts;
  // Kept for the two buttons, which go through the keep-on-fire offer instead of acting directly
  // when it is set.
  hadOnFire = onFire;
  // Shown only with an out-of-lives advertisement loaded, lives or not: the retry must always
  // have its advertisement path.
  Show(retryButton.Get(), AdLoaded(adHandler, AdType::OutOfLives));
  if (title) title->SetText(HudText::Get(titleKey));
  if (description) description->SetText(HudText::Get(descriptionKey));
  Show(panel.Get(), true);
  Sound::Play(Sound::Fx::Defeat, engine::Vector3{0.0f, 0.0f, 0.0f}, 1.0f, false, 0.0f, -1, 0);
  if (animator) animator->SetTrigger(leaked ? "RedererLeaked" : "OutOfShots");
}

void GameLostScreen::Disable() { Show(panel.Get(), false); }

bool GameLostScreen::IsShown() const { return panel && panel->activeSelf(); }

// After a streak level the quit is not performed here: the offer opens with true, and its
// completion callback receives that value once the player has decided.
void GameLostScreen::CheckOnFireLossReturn() {
  if (hadOnFire && onFirePopup) {
    onFirePopup->Reveal(true, gameIndex);
  } else if (onReturnToMain) {
    onReturnToMain();
  }
}

void GameLostScreen::CheckOnFireLossRetry() {
  RuzavevArededUdedur* player = players.Get();
  // With a life left the retry goes ahead, and no life is deducted here. A missing player is
  // treated like having none left, which leads to the advertisement confirmation below.
  if (player && player->Data().LifeRemaining(1, TimeUtil::OnlineTime().Ticks())) {
    if (hadOnFire && onFirePopup) {
      onFirePopup->Reveal(false, gameIndex);
    } else if (onRetry) {
      onRetry();
    }
    return;
  }
  ShowPopup(
      HudText::Get("Restart"), HudText::Get("RestartAdWatchDescription"), HudText::Get("WatchAd"),
      HudText::Get("Cancel"), false,
      [this] {
        // The confirmation stays up while the advertisement runs; RetryAdStep closes it
        // afterwards, whether or not the reward was earned.
        auto step = RetryAdStep(this, alive_);
        step.Forget();
      },
      [this] { ClosePopup(); }, [this] { ClosePopup(); });
}

void GameLostScreen::ShowPopup(const std::string& titleText, const std::string& descriptionText,
                               const std::string& okayText, const std::string& cancelText, bool showClose, Action okay,
                               Action cancel, Action close) {
  popup.Show(titleText, descriptionText, okayText, cancelText, showClose, std::move(okay), std::move(cancel),
             std::move(close));
}

void GameLostScreen::ClosePopup() { popup.Hide(); }

}  // namespace Quorbit
