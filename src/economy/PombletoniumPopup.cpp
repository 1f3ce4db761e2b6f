/*
 * Runs the canister popup: filling, waiting, collecting, skipping and unlocking. The profile holds
 * the real state, and UpdateCanisters turns it into animator states, texts and buttons each frame
 * and again after an action changes it. Actions check the profile afresh, change it, save and then
 * redraw, so a stale button cannot pay twice. Calls into the host may close or destroy the popup,
 * so code that goes on afterwards tests a weak pointer to alive_ first. Init must come before
 * Show, since it sizes the arrays that Show writes to.
 */
#include "src/economy/PombletoniumPopup.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/foundation/FindUtil.h"
#include "src/foundation/TimeUtil.h"
#include "src/foundation/TimeUtils.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/services/ads/GoogleMobileAdsHandler.h"
#include "src/services/analytics/AnalyticsManager.h"
#include "src/shell/hub/UIClickOptions.h"
#include "src/shell/hud/HudText.h"
#include "src/shell/hud/SceneRewardAnimationHandler.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/shell/views/UiUtil.h"

namespace Quorbit {

const char* ContainerStateName(ContainerState state) {
  switch (state) {
    case ContainerState::NONE: return "NONE";
    case ContainerState::IDLE: return "IDLE";
    case ContainerState::GENERATING: return "GENERATING";
    case ContainerState::COLLECTABLE: return "COLLECTABLE";
    case ContainerState::LOCKED: return "LOCKED";
  }
  return "NONE";
}

namespace {

constexpr std::int32_t kCapacity = PlayerProfileData::CANISTER_CAPACITY;
// A tick is 100 nanoseconds, so 125,000,000 ticks left show as 12 whole seconds.
constexpr std::int64_t kTicksPerSecond = 10'000'000;

void SetShown(engine::GameObject* go, bool shown) {
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}

// The settings of `sku`, or their defaults; read every frame, so nothing is copied.
const Settings& SettingsOf(const std::shared_ptr<const Sku>& sku) {
  // One lasting default object, so the reference stays valid without a `sku`. With one, it is good
  // only while the `sku` is held: read the field in the same expression or keep the pointer in a
  // local.
  static const Settings defaults;
  return sku ? sku->settings : defaults;
}

void SetFill(const PombletoniumContainer& c, float fill, float wave) {
  if (engine::Material* m = c.fillMaterial.get()) {
    m->SetFloat("Fill", fill);
    m->SetFloat("WaveAmplitude", wave);
  }
}

engine::Text* TimeText(engine::Transform* button) {
  engine::Transform* time = FindUtil::Child(button, "Time");
  return time ? time->gameObject()->GetComponent<engine::Text>() : nullptr;
}

// The first canister is always in use; the other two need their purchase flag. An index outside 0
// to 2 is never in use.
bool InUse(const PlayerProfileData& data, int i) {
  return i == 0 || (i == 1 && data.purchasedFirstExtraCanister) || (i == 2 && data.purchasedSecondExtraCanister);
}

}  // namespace

PombletoniumPopup::PombletoniumPopup() = default;
PombletoniumPopup::~PombletoniumPopup() = default;

// Compares with the text on screen before writing, so unchanged values cost no new text;
// textWrites counts only the real writes.
void PombletoniumPopup::SetText(engine::Text* text, const std::string& value) {
  if (!text || text->text() == value) return;
  text->SetText(value);
  ++textWrites;
}

void PombletoniumPopup::Init(IPombletoniumHost* host, engine::Transform* popupContainer,
                             std::shared_ptr<GoogleMobileAdsHandler> handler) {
  playMode = host;
  adHandler = std::move(handler);
  popup = popupContainer ? popupContainer->gameObject() : nullptr;
  // Sized before the layout is tested, so that per-canister indexing stays within range even when
  // there is no layout.
  containers.assign(kCanisters, PombletoniumContainer{});
  containerStates.assign(kCanisters, ContainerState::NONE);
  if (!popupContainer) return;
  std::weak_ptr<const int> alive = alive_;
  // Makes a click handler from a method and a canister index; the handler does nothing once the
  // popup is gone.
  auto act = [this, alive](void (PombletoniumPopup::*action)(int), int i) {
    return [this, alive, action, i] {
      if (!alive.expired()) (this->*action)(i);
    };
  };
  for (int i = 0; i < kCanisters; ++i) {
    // Layout names count from 1 and indices from 0, so canister 0 is "PombletoniumObject1". A
    // missing one is skipped and its references stay null.
    engine::Transform* object = FindUtil::Child(popupContainer, "PombletoniumObject" + std::to_string(i + 1));
    if (!object) continue;
    PombletoniumContainer& c = containers[static_cast<std::size_t>(i)];
    c.pombletoniumAnimator = FindUtil::Child<engine::Animator>(object, "Container");
    c.pombletoniumCount = FindUtil::Child<engine::Text>(object, "PombletoniumCount");
    c.pombletoniumFillAmount = FindUtil::Child<engine::Image>(object, "FillColour");
    c.pombletoniumTimer = FindUtil::Child<engine::Text>(object, "Timer");
    c.pombletoniumSkipCost = FindUtil::Child<engine::Text>(object, "Cost");
    if (engine::Image* fill = c.pombletoniumFillAmount.Get()) {
      // Each canister fills on its own: the shared asset is copied before it is written.
      const std::shared_ptr<engine::Material>& shared = fill->material();
      c.fillMaterial = shared ? engine::Material::Copy(*shared) : std::make_shared<engine::Material>("UI/CanisterFill");
      fill->SetMaterial(c.fillMaterial);
    }
    UiUtil::AttachClick(object, "CollectButton", act(&PombletoniumPopup::Collect, i));
    UiUtil::AttachClick(object, "SkipButton", act(&PombletoniumPopup::Skip, i));
    // The first canister is not for sale, so index 0 of the purchase arrays keeps its null
    // references.
    if (i > 0) {
      RedererBallButton* purchase = UiUtil::AttachClick(object, "PurchaseButton", act(&PombletoniumPopup::PurchaseCanister, i));
      containerButtons[static_cast<std::size_t>(i)] = purchase;
      if (purchase) {
        containerCost[static_cast<std::size_t>(i)] = FindUtil::Child<engine::Text>(purchase, "Cost");
        containerButtonsAnimators[static_cast<std::size_t>(i)] = purchase->gameObject()->GetComponent<engine::Animator>();
      }
    }
  }
  UiUtil::AttachClick(popupContainer, "WatchAdButton", [this, alive] {
    if (!alive.expired()) ReduceTime();
  });
  if (engine::Transform* watch = FindUtil::Child(popupContainer, "WatchAdButton")) {
    pombletoniumWatchAdObject = watch->gameObject();
    pombletoniumWatchAdTime = TimeText(watch);
  }
  if (engine::Transform* next = FindUtil::Child(popupContainer, "NextWatchAdButton")) {
    pombletoniumNextAdObject = next->gameObject();
    pombletoniumNextAdTime = TimeText(next);
  }
  RedererBallButton* restore = UiUtil::AttachClick(popupContainer, "RestorePurchases", [this, alive] {
    if (!alive.expired()) RestorePurchases();
  });
  // The restore button is offered only on iOS and macOS.
  const auto platform = engine::Application::platform();
  if (restore)
    restore->gameObject()->SetActive(platform == engine::RuntimePlatform::IPhonePlayer ||
                                     platform == engine::RuntimePlatform::OSXPlayer);
  for (const char* close : {"CloseBg", "CloseButton"})
    UiUtil::AttachClick(popupContainer, close, [this, alive] {
      if (!alive.expired()) Hide();
    });
  // The subscription is made only if the root view already exists at this point.
  if (UI::instance)
    purchaseSuccess_ = UI::instance->OnPurchaseSuccessEvent.Subscribe(
        [this, alive](const std::string& id, const std::string& currency, const std::string& price,
                      std::shared_ptr<const RewardPackage> reward) {
          if (!alive.expired()) OnPurchaseSuccess(id, currency, price, std::move(reward));
        });
}

void PombletoniumPopup::SetPlayer(std::shared_ptr<RuzavevArededUdedur> newPlayer) { player = std::move(newPlayer); }

bool PombletoniumPopup::IsShown() const {
  const engine::GameObject* root = popup.Get();
  return root && root->activeSelf();
}

// Order matters here: the popup is activated and drawn before the host hears of it, because the
// host's listeners may close it or destroy it. The reminders for a second canister come last.
void PombletoniumPopup::Show() {
  if (!player) return;
  SetShown(popup.Get(), true);
  for (int i = 0; i < kCanisters; ++i) {
    // Reactivated, the canisters' animators start from their idle state again.
    containerStates[static_cast<std::size_t>(i)] = ContainerState::IDLE;
    // Clears what an earlier visit left on the purchase button, such as the glow set at the end of
    // this method.
    if (engine::Animator* a = containerButtonsAnimators[static_cast<std::size_t>(i)].Get()) a->SetTrigger("Reset");
  }
  UpdateCanisters();
  std::weak_ptr<const int> alive = alive_;
  if (playMode) playMode->FireOpenedPombletonium();
  // The host's listeners have just run, so both the popup and its player must be checked again.
  if (alive.expired() || !player) return;

  PlayerProfileData& data = player->Data();
  const std::int64_t now = TimeUtil::OnlineTime().Ticks();
  // The rest is meant for players without an extra canister, and only while the first one is still
  // generating.
  if (data.purchasedFirstExtraCanister || data.purchasedSecondExtraCanister) return;
  if (data.canisterStartTime[0] <= 0 || data.canisterStartTime[0] <= now) return;
  if (!data.seenReturnTutorials.contains(std::string("FirstTriggerCanister"))) {
    if (playMode) playMode->ShowHelperTutorial("FirstTriggerCanister", "Zelbo");
    if (alive.expired() || !player) return;
    // Recorded and saved after the tutorial is shown, so later visits skip it.
    data.seenReturnTutorials.insert("FirstTriggerCanister");
    player->Save();
  }
  // The setting is in hours. With 24, a stamp 23 hours old is kept and one exactly 24 hours old is
  // renewed, given a levelIndex of at least 5. The glow below depends on neither, only on having
  // enough vireze money.
  const std::int64_t delay =
      static_cast<std::int64_t>(SettingsOf(SkuSettings::Instance()).canisterReminderDelay) * PlayerProfileData::TICKS_PER_HOUR;
  if (data.levelIndex >= 5 && now - data.lastSeenPombletoniumPopupPip >= delay) data.lastSeenPombletoniumPopupPip = now;
  if (data.virezeMoney >= kSecondCanisterCost)
    if (engine::Animator* a = containerButtonsAnimators[1].Get()) a->SetTrigger("Glow");
}

void PombletoniumPopup::Update() { UpdateCanisters(); }

// Fires the trigger only when the state changes. Called every frame, it would otherwise restart
// the animation again and again. The state is recorded even when the animator is missing.
void PombletoniumPopup::SetState(int i, ContainerState state, const char* trigger) {
  auto& current = containerStates[static_cast<std::size_t>(i)];
  if (current == state) return;
  if (engine::Animator* a = containers[static_cast<std::size_t>(i)].pombletoniumAnimator.Get()) a->SetTrigger(trigger);
  current = state;
}

// Reads one time for all canisters, so they are judged by the same clock. Each is locked, idle,
// generating or collectable; whether one is generating then decides if the advertisement buttons
// may show.
void PombletoniumPopup::UpdateCanisters() {
  if (!player || containers.size() < kCanisters) return;
  PlayerProfileData& data = player->Data();
  const std::int64_t now = TimeUtil::OnlineTime().Ticks();
  bool generating = false;
  for (int i = 0; i < kCanisters; ++i) {
    const auto at = static_cast<std::size_t>(i);
    PombletoniumContainer& c = containers[at];
    if (!InUse(data, i)) {
      // The store's price arrives once the store has started, which may be after the popup
      // first showed: until then ("-") it is looked up again while the canister stays locked.
      const bool locking = containerStates[at] != ContainerState::LOCKED;
      // The price is written when the canister becomes locked. After that only the third canister
      // can need it again, as the second has a fixed price in vireze money.
      engine::Text* costText = containerCost[at].Get();
      if (locking || (i == 2 && costText && costText->text() == "-")) {
        static const std::string thirdProduct(kThirdCanisterProduct);  // built once: the look-up runs per frame
        const std::string price = i == 1 ? HudText::Number(kSecondCanisterCost)
                                         : (UI::instance ? UI::instance->GetLocalizedProductPrice(thirdProduct) : "-");
        SetText(costText, price);
      }
      // Trigger and button state are set once, on entering the locked state; later frames stop
      // here.
      if (!locking) continue;
      SetState(i, ContainerState::LOCKED, "Purchase");
      // A tutorial that lets only the canister control through keeps the purchases shut.
      if (RedererBallButton* buy = containerButtons[at].Get())
        buy->SetInteractable(!(playMode && playMode->CanClick(static_cast<std::int32_t>(UIClickOptions::Pombletonium), false)));
      continue;
    }
    // Despite its name this is the moment the canister is ready. 0 or less means idle, a later
    // time than now means generating, and now or earlier means collectable.
    const std::int64_t start = data.canisterStartTime[at];
    if (start <= 0) {
      SetState(i, ContainerState::IDLE, "Idle");
      const std::int32_t fill = data.pombletoniumCanisters[at];
      // The material takes a share from 0 to 1, so a half-filled canister gives 0.5. The surface
      // moves only when there is something in it.
      SetFill(c, static_cast<float>(fill) / static_cast<float>(kCapacity), fill != 0 ? 0.5f : 0.0f);
      // Compared as a number first, so that an unchanged fill does not even build the string.
      if (fill != c.shownFill) {
        c.shownFill = fill;
        SetText(c.pombletoniumCount.Get(), std::to_string(fill) + "/" + std::to_string(kCapacity));
      }
    } else if (start > now) {
      SetState(i, ContainerState::GENERATING, "Generating");
      SetFill(c, 1.0f, 0.0f);
      // The countdown shows whole seconds; the price changes every half hour.
      if (const std::int64_t seconds = (start - now) / kTicksPerSecond; seconds != c.shownTimerSeconds) {
        c.shownTimerSeconds = seconds;
        SetText(c.pombletoniumTimer.Get(), TimeUtils::TicksToDisplayTime(start - now));
      }
      // The cost is worked out every frame but turned into text only when it differs from the one
      // shown.
      if (const std::int32_t cost = GetSkipCost(i); cost != c.shownCost) {
        c.shownCost = cost;
        SetText(c.pombletoniumSkipCost.Get(), HudText::Number(cost));
      }
      generating = true;
    } else {
      SetState(i, ContainerState::COLLECTABLE, "Collectable");
      SetFill(c, 1.0f, 0.0f);
    }
  }
  // Needs both a generating canister and a loaded advertisement; otherwise both advertisement
  // buttons are hidden.
  const bool loaded =
      generating && adHandler && adHandler->IsRewardedAdLoaded(GoogleMobileAdsHandler::RewardedAdType::CanisterSpeedUp);
  const bool available = data.IsPombletoniumAdWatchAvailable();
  // At most one of the two buttons shows: watch now, or the time until the next watch is allowed.
  SetShown(pombletoniumWatchAdObject.Get(), loaded && available);
  SetShown(pombletoniumNextAdObject.Get(), loaded && !available);
  if (loaded && !available) {
    const std::int64_t left = data.TimeTillNextPombletoniumAdWatch();
    if (const std::int64_t seconds = left / kTicksPerSecond; seconds != shownNextAdSeconds_) {
      shownNextAdSeconds_ = seconds;
      SetText(pombletoniumNextAdTime.Get(), TimeUtils::TicksToDisplayTime(left));
    }
  }
  if (loaded && available) {
    // Read from the settings each time, so a changed value reaches the button while the popup is
    // open.
    const std::int32_t minutes = SettingsOf(SkuSettings::Instance()).pombletoniumAdWatchReductionAmount;
    if (minutes != shownReduction_) {
      shownReduction_ = minutes;
      SetText(pombletoniumWatchAdTime.Get(), "-" + std::to_string(minutes) + " " + HudText::Get("MINS"));
    }
  }
}

// The price falls by one step for each full half hour waited. Take 240 minutes, a total of 80 and
// a step of 10: with 100 minutes left, 140 have passed, which is 4 full half hours, so the cost is
// 80 - 40 = 40. An invalid index or a missing player gives 0, so callers must check these
// themselves before charging.
std::int32_t PombletoniumPopup::GetSkipCost(int containerId) const {
  if (!player || containerId < 0 || containerId >= kCanisters) return 0;
  const std::shared_ptr<const Sku> sku = SkuSettings::Instance();
  const PombletoniumCanisterData canister = SettingsOf(sku).CanisterDataOrDefault();
  const std::int64_t left = player->Data().canisterStartTime[static_cast<std::size_t>(containerId)] -
                            TimeUtil::OnlineTime().Ticks();
  // Single precision, as the price has always been worked out.
  constexpr float kMinutesPerTick = -1.0f / 600'000'000.0f;
  // The factor is negative, so this is the full duration minus the minutes left, that is, the
  // minutes already waited.
  const float elapsed = static_cast<float>(left) * kMinutesPerTick + static_cast<float>(canister.canisterMinutes);
  // Rounded down: during the first 30 minutes the full price stands.
  const float halfHours = std::floor(elapsed / 30.0f);
  // A negative total is raised to 0 for the upper limit below, because std::clamp needs its limits
  // in order.
  const double cost = static_cast<double>(canister.canisterCostTotal) -
                      static_cast<double>(halfHours) * static_cast<double>(canister.canisterCostPerHalfHour);
  // Never more than the whole price (a clock set back), never below nothing (a long wait).
  return static_cast<std::int32_t>(std::clamp(cost, 0.0, static_cast<double>(std::max(canister.canisterCostTotal, 0))));
}

void PombletoniumPopup::Skip(int containerId) {
  if (!player || containerId < 0 || containerId >= kCanisters) return;
  PlayerProfileData& data = player->Data();
  const auto at = static_cast<std::size_t>(containerId);
  // The same moment serves for the test and as the new ready time, so the canister is collectable
  // as soon as it is stored.
  const std::int64_t now = TimeUtil::OnlineTime().Ticks();
  // Only a generating canister can be finished early: an idle or ready one costs nothing.
  if (!InUse(data, containerId) || data.canisterStartTime[at] <= now) return;
  const std::int32_t cost = GetSkipCost(containerId);
  if (data.virezeMoney < cost) {
    // Passes on the shortfall, not the price: with a cost of 40 and 25 held, the store is asked
    // for 15.
    if (playMode) playMode->ShowMiniStore(true, cost - data.virezeMoney);
    return;
  }
  data.virezeMoney -= cost;
  if (playMode) playMode->UpdateVirezeMoney();
  // UpdateCanisters counts a ready time equal to now as collectable, so the redraw below shows the
  // result at once.
  data.canisterStartTime[at] = now;
  player->Save();
  UpdateCanisters();
}

// ReduceTime must have checked the root view, which is used here without a test. A failed
// advertisement is logged and goes the same way as an unrewarded one: the flag is cleared and
// nothing is cut.
engine::Task<> PombletoniumPopup::ReduceTimeAsync() {
  std::weak_ptr<const int> alive = alive_;
  reducing_ = true;
  bool rewarded = false;
  try {
    auto watching = UI::instance->WatchAd(GoogleMobileAdsHandler::RewardedAdType::CanisterSpeedUp);  // named first: see Task.h
    rewarded = co_await watching;
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("PombletoniumPopup: the speed-up advertisement failed: ") + e.what());
  }
  // Watching takes a while and the popup may be gone; no member may be touched before this test.
  if (alive.expired()) co_return;
  reducing_ = false;
  // The player is read again after the wait, so the reward goes to the one set now.
  if (!rewarded || !player) co_return;
  PlayerProfileData& data = player->Data();
  data.ConsumePombletoniumAdWatch();
  const std::int64_t cut =
      static_cast<std::int64_t>(SettingsOf(SkuSettings::Instance()).pombletoniumAdWatchReductionAmount) *
      PlayerProfileData::TICKS_PER_MINUTE;
  // Every running canister gets the whole cut. With 30 minutes, one due in 20 becomes collectable
  // and one due in 50 has 20 left. Idle ones, at 0 or less, are left as they are.
  for (int i = 0; i < kCanisters; ++i) {
    std::int64_t& start = data.canisterStartTime[static_cast<std::size_t>(i)];
    // Kept above 0: a start time of 0 or less would read as an idle canister and lose its fill.
    if (start > 0) start = std::max<std::int64_t>(start - cut, 1);
  }
  player->Save();
  UpdateCanisters();
  AnalyticsManager::WatchAd(-1, true, -1, "reduce pombletonium time");
}

void PombletoniumPopup::ReduceTime() {
  // One advertisement at a time.
  if (reducing_ || !UI::instance || UI::instance->watchingAd) return;
  // Nobody waits for the result; reducing_ blocks a second tap until the task ends.
  ReduceTimeAsync().Forget();
}

void PombletoniumPopup::PurchaseCanister(int containerId) {
  // Index 0 is refused because the first canister needs no purchase.
  if (!player || containerId <= 0 || containerId >= kCanisters) return;
  // CanClick is true here while a tutorial allows only the canister control, and buying is then
  // shut, as in UpdateCanisters.
  if (playMode && playMode->CanClick(static_cast<std::int32_t>(UIClickOptions::Pombletonium), false)) return;
  PlayerProfileData& data = player->Data();
  if (containerId == 2) {
    if (data.purchasedSecondExtraCanister) return;
    // The third canister is a store product. Nothing is unlocked here; its flag is tested on the
    // next redraw.
    if (UI::instance) UI::instance->AttemptPurchaseItem(kThirdCanisterProduct);
    return;
  }
  // Bought once: a late second tap must not take the price again.
  if (data.purchasedFirstExtraCanister) return;
  if (data.virezeMoney < kSecondCanisterCost) {
    if (playMode) playMode->ShowMiniStore(true, kSecondCanisterCost - data.virezeMoney);
    return;
  }
  data.virezeMoney -= kSecondCanisterCost;
  // Set together with the payment and before Save, so the saved profile holds both the charge and
  // the canister.
  data.purchasedFirstExtraCanister = true;
  data.FillCanister(1);
  if (playMode) playMode->UpdateVirezeMoney();
  AnalyticsManager::UnlockedCanister(std::to_string(kSecondCanisterCost), data.purchasedSecondExtraCanister ? 2 : 1, "MM");
  player->Save();
  UpdateCanisters();
}

void PombletoniumPopup::OnPurchaseSuccess(const std::string& purchasedProductID, const std::string&, const std::string&,
                                          std::shared_ptr<const RewardPackage>) {
  // Only redraws: the canister appears unlocked if the profile's flag is set by then. While the
  // popup is hidden this can wait, since Show redraws too.
  if (IsShown() && purchasedProductID == kThirdCanisterProduct) UpdateCanisters();
}

void PombletoniumPopup::RestorePurchases() {
  if (UI::instance) UI::instance->AttemptRestorePurchases();
}

std::int32_t PombletoniumPopup::RederertonesForRoll(float roll) {
  static constexpr float kSteps[] = {0.3f, 0.15f, 0.1f, 0.04f};
  std::int32_t amount = 6;
  float remainder = roll - 0.4f;
  for (int step = 0; remainder >= 0.0f; ++step) {
    // Must come before kSteps is read, as the table has only four entries. By now the amount is
    // 10, so the top prize is 15.
    if (step == 4) return amount + 5;
    ++amount;
    remainder -= kSteps[step];
  }
  return amount;
}

void PombletoniumPopup::Collect(int containerId) {
  if (!player || containerId < 0 || containerId >= kCanisters) return;
  PlayerProfileData& data = player->Data();
  const auto at = static_cast<std::size_t>(containerId);
  const std::int64_t start = data.canisterStartTime[at];
  // Only a canister whose time has come pays; an empty one never does.
  if (data.pombletoniumCanisters[at] == 0 || start <= 0 || start > TimeUtil::OnlineTime().Ticks()) return;
  // Emptied and set idle before anything is paid, so a second tap fails the test above.
  data.pombletoniumCanisters[at] = 0;
  data.canisterStartTime[at] = -1;
  const bool tutorial = data.ShouldRunTutorial(TutorialType::Pombletonium);
  // The tutorial uses a fixed roll of 0.5, which gives 7; otherwise the roll is random.
  const std::int32_t amount = RederertonesForRoll(tutorial ? 0.5f : engine::Random::value());
  data.redereRtones += amount;
  AnalyticsManager::GainedRederertones(amount, "pombletonium canister claimed: " + std::to_string(containerId));
  player->Save();
  UpdateCanisters();
  std::weak_ptr<const int> alive = alive_;
  if (playMode) {
    if (SceneRewardAnimationHandler* animations = playMode->RewardAnimator()) {
      // Takes the old total and the gain: with 27 now held after gaining 7, it is given 20 and 7.
      animations->PlayRederertonesUpdateAnimation(data.redereRtones - amount, amount);
      animations->UpdatePombletonium();
    }
    // A waiting tutorial may move on here (and close the hub).
    playMode->UpdatedRederertones();
  }
  // `data` may no longer be valid after the host calls, so the player is checked and its profile
  // fetched anew.
  if (alive.expired() || !player) return;
  // While the tutorial is still to run, the popup closes by itself after the collection.
  if (player->Data().ShouldRunTutorial(TutorialType::Pombletonium)) Hide();
}

void PombletoniumPopup::Hide() {
  // During the tutorial the popup cannot be closed until the player holds some rederertones, so
  // the collecting step is not missed.
  if (player && player->Data().ShouldRunTutorial(TutorialType::Pombletonium) && player->Data().redereRtones <= 0) return;
  SetShown(popup.Get(), false);
  std::weak_ptr<const int> alive = alive_;
  if (!playMode) return;
  // Copied to a local, so the second call does not read the member after the first one has run.
  IPombletoniumHost* host = playMode;
  host->HidePombletoniumPopup();
  // Closing may destroy the popup; the closed event is then not sent.
  if (!alive.expired()) host->FireClosedPombletonium();
}

bool PombletoniumPopup::OnGoBack() {
  if (!IsShown()) return false;
  // Hide may refuse during the tutorial, yet the back key still counts as handled, so it goes no
  // further.
  Hide();
  return true;
}

}  // namespace Quorbit
