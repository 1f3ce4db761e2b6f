#include "src/menus/PlayMode.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <exception>
#include <random>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/async/Delay.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Collider2D.h"
#include "engine/render/Physics2D.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/assets/ResourceLoader.h"
#include "src/backend/endpoints/Api.h"
#include "src/backend/settings/RewardPackage.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/backend/transport/InternetException.h"
#include "src/foundation/FindUtil.h"
#include "src/foundation/LinqExtensions.h"
#include "src/foundation/Random.h"
#include "src/foundation/TimeUtil.h"
#include "src/level/LoadoutData.h"
#include "src/level/VirezeLoadout.h"
#include "src/localization/LocalizationManager.h"
#include "src/menus/CrossPromoPopup.h"
#include "src/menus/MainMenu.h"
#include "src/menus/debug/MainMenuDebugUI.h"
#include "src/menus/LoginPopup.h"
#include "src/menus/RateGamePopup.h"
#include "src/menus/ThemeSlot.h"
#include "src/player/EventTeam.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/goals/GoalFactory.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/shell/hub/HubParts.h"
#include "src/shell/hub/IEventEndPopup.h"
#include "src/shell/hub/IHubRewards.h"
#include "src/shell/hub/IPowerupStore.h"
#include "src/shell/root/UI.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/shell/views/OnlineUtil.h"
#include "src/shell/views/UiUtil.h"

namespace Quorbit {

namespace {

void SetShown(engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}
void SetShown(RedererBallButton* button, bool shown) {
  if (button) button->gameObject()->SetActive(shown);
}
// Update calls this for several buttons every frame, so the button is touched only when its state
// really changes.
void SetInteractable(RedererBallButton* button, bool on) {
  if (button && button->interactable() != on) button->SetInteractable(on);
}

std::string FormatCount(std::int32_t value) {
  LocalizationManager* manager = LocalizationManager::Instance();
  return manager ? manager->FormatInt(value, "N0") : std::to_string(value);
}

// Without a localization manager the raw key stands in for the text: "PlayLevel" with 12 becomes
// "PlayLevel 12".
std::string FormatKey(const char* key, std::int32_t value) {
  LocalizationManager* manager = LocalizationManager::Instance();
  return manager ? manager->FormatWith(key, FormatCount(value)) : std::string(key) + " " + std::to_string(value);
}

// "hh:mm:ss" with unbounded hours; a negative count shows zero.
std::string TicksToDisplayTime(std::int64_t ticks) {
  // A tick is 100 nanoseconds, so ten million make a second. 36,610,000,000 ticks are 3661
  // seconds, shown as 01:01:01. The division drops fractions, so the last part-second already
  // reads 00:00:00.
  std::int64_t seconds = std::max<std::int64_t>(ticks, 0) / 10'000'000;
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return buffer;
}

// The remote settings, or their defaults before the first load.
const Settings& RemoteSettings() {
  // Static, because a reference to it is returned and has to outlive the call.
  static const Settings defaults;
  const auto sku = SkuSettings::Instance();
  return sku ? sku->settings : defaults;
}

void LogError(const std::string& error) {
  if (UI::instance)
    UI::instance->LogError(error);
  else
    engine::Debug::LogError(error);
}

}  // namespace

PlayMode::PlayMode() = default;
PlayMode::~PlayMode() = default;

// Writes only when the text differs, as several callers run every frame. The counter records the
// writes that really happened, not the calls.
void PlayMode::SetText(engine::Text* text, const std::string& value) {
  if (!text || text->text() == value) return;
  text->SetText(value);
  ++textWrites;
}

// Builds the parts in dependency order: the HUD bar exists before the reward animator that takes
// it, and the animator before the event-end popup that is given it. Popups found under the root
// rather than the panel are not switched off with the panel, which is why Hide closes the power-up
// store itself.
void PlayMode::Initialise(MainMenu* hub, engine::Transform* root, std::shared_ptr<GoogleMobileAdsHandler> adHandler) {
  mainMenu = hub;
  std::weak_ptr<const int> alive = alive_;
  // Turns a member function into a button action that first checks the token, so a click outliving
  // this object is dropped. Every button that calls back into this class should be bound this way.
  auto bind = [this, alive](void (PlayMode::*handler)()) {
    return [this, alive, handler] {
      if (!alive.expired()) (this->*handler)();
    };
  };
  auto part = [](const char* name, engine::Transform* container) {
    std::unique_ptr<IHubPart> made = HubParts::Make(name);
    made->Init(container);
    return made;
  };
  // Made before the panel is looked up, so it is initialised even when the layout has no panel and
  // the function returns early.
  pombletoniumPopup = IPombletoniumPopup::Make();
  pombletoniumPopup->Init(this, FindUtil::Child(root, "PombletoniumPopup"), adHandler);
  engine::Transform* panel = FindUtil::Child(root, "PlayMode");
  playMode = panel ? panel->gameObject() : nullptr;
  if (!panel) {
    // A layout without the panel (logged by the lookup) still leaves a mode that can be driven.
    EnsureParts();
    return;
  }

  playButton = UiUtil::AttachClick(panel, "PlayButton", bind(&PlayMode::ShowPreGame));
  if (RedererBallButton* play = playButton.Get()) playText = FindUtil::Child<engine::Text>(play, "Text");
  // Developer builds keep the developer corner (its button reveals the developer panel).
  SetShown(FindUtil::Child(panel->gameObject(), "DEBUG"), QUORBIT_DEVELOPER_TOOLS != 0);
  UiUtil::AttachClick(panel, "DebugButton", bind(&PlayMode::ShowDebugMenu));
  // The action goes to the hub, yet it is guarded by this object's token. The button is bound but
  // hidden straight away, and Reveal hides it again.
  editModeButton = UiUtil::AttachClick(panel, "EditModeButton", [hub, alive] {
    if (!alive.expired()) hub->ShowEditMode();
  });
  SetShown(editModeButton.Get(), false);
  pombleHandler = HubParts::Make("MainMenuPombleHandler");
  // A part that knows the richer interface is also given this object to call back; any other part
  // gets the plain Init. The same pattern returns below for the scene rewards and the gift popup.
  if (auto* pombles = dynamic_cast<IHubPombles*>(pombleHandler.get()))
    pombles->Init(FindUtil::Child(panel, "Rederer"), this);
  else
    pombleHandler->Init(FindUtil::Child(panel, "Rederer"));
  hudBar = std::make_unique<HudBar>();
  hudBar->Init(FindUtil::Child(panel, "TopHud"));
  miniStore = UiScreenRegistry::MakeMiniStore();
  miniStore->Init(FindUtil::Child(panel, "MiniStore"));
  if (engine::Transform* unlock = FindUtil::Child(panel, "NextUnlock")) {
    nextUnlock = unlock->gameObject();
    unlockImage = FindUtil::Child<engine::Image>(unlock, "Icon");
    unlockText = FindUtil::Child<engine::Text>(unlock, "Text");
  }
  pombletoniumPopupButton = UiUtil::AttachClick(panel, "PombletoniumButton", bind(&PlayMode::ShowPombletoniumPopup));
  if (RedererBallButton* canister = pombletoniumPopupButton.Get()) {
    pombletoniumButtonAnimator = FindUtil::Child<engine::Animator>(canister, "Container");
    pombletoniumButtonFillAmount = FindUtil::Child<engine::Image>(canister, "FillColour");
    pombletoniumButtonCount = FindUtil::Child<engine::Text>(canister, "PombletoniumCount");
    pombletoniumButtonTimer = FindUtil::Child<engine::Text>(canister, "Timer");
    engine::Transform* pip = FindUtil::Child(canister->transform(), "Pip");
    pombletoniumButtonPip = pip ? pip->gameObject() : nullptr;
  }
  // The counterpart of bind for actions that belong to the hub. The hub pointer is raw, and the
  // token says only that this object lives, so the hub has to outlive it.
  auto leave = [hub, alive](void (MainMenu::*handler)()) {
    return [hub, alive, handler] {
      if (!alive.expired()) (hub->*handler)();
    };
  };
  mainMenuButtonGroup.Init(FindUtil::Child(panel, "MainMenuButtons"), leave(&MainMenu::OnWikiClicked),
                           leave(&MainMenu::OnThemesClicked), leave(&MainMenu::OnHomeClicked),
                           leave(&MainMenu::OnSceneStoreClicked), leave(&MainMenu::OnStoreClicked), adHandler);
  preGamePanel = UiScreenRegistry::MakePreGamePanel();
  if (preGamePanel) preGamePanel->Init(FindUtil::Child(panel, "PreGamePopUp"), this);
  // Make may return nothing; the part registered under the same name is then used, so the field is
  // filled either way and can be called without a test.
  if (std::unique_ptr<IPowerupStore> shop = IPowerupStore::Make()) {
    shop->Init(FindUtil::Child(root, "PowerupStore"), this);
    powerupStore = std::move(shop);
  } else {
    powerupStore = part("PowerupStore", FindUtil::Child(root, "PowerupStore"));
  }
  powerupStore->Hide();
  sceneRewards = HubParts::Make("SceneRewards");
  if (auto* progress = dynamic_cast<ISceneRewards*>(sceneRewards.get()))
    progress->Init(FindUtil::Child(root, "SceneProgression"), this);
  else
    sceneRewards->Init(FindUtil::Child(root, "SceneProgression"));
  powerupsButton = UiUtil::AttachClick(panel, "PowersButton", bind(&PlayMode::ShowPowerUpStore));
  if (RedererBallButton* powers = powerupsButton.Get()) {
    powerupAnim = powers->gameObject()->GetComponent<engine::Animator>();
    powerupCount = FindUtil::Child<engine::Text>(powers, "Text");
    oldPowerupCount = FindUtil::Child<engine::Text>(powers, "UpdatedText");
  }
  dailyRewardUi = IDailyRewardUI::Make();
  dailyRewardUi->Init(FindUtil::Child(panel, "DailyReward"), this, adHandler);
  goalsButton = UiUtil::AttachClick(panel, "GoalsButton", bind(&PlayMode::ShowGoalsScreen));
  if (RedererBallButton* goals = goalsButton.Get()) {
    engine::Transform* pip = FindUtil::Child(goals->transform(), "Pip");
    goalsButtonPip = pip ? pip->gameObject() : nullptr;
  }
  eventsButton = UiUtil::AttachClick(panel, "EventsButton", bind(&PlayMode::ShowEventsScreen));
  if (RedererBallButton* events = eventsButton.Get()) {
    engine::Transform* pip = FindUtil::Child(events->transform(), "Pip");
    eventsButtonPip = pip ? pip->gameObject() : nullptr;
  }
  sceneRewardAnimHandler = std::make_unique<SceneRewardAnimationHandler>();
  sceneRewardAnimHandler->Init(FindUtil::Child(panel, "SceneRewards"), hudBar.get());
#if QUORBIT_DEVELOPER_TOOLS
  {
    auto debugUi = std::make_unique<MainMenuDebugUI>();
    debugUi->Init(FindUtil::Child(panel, "DebugContainer"), hub, this);
    mainMenuDebugUI = std::move(debugUi);
  }
#else
  mainMenuDebugUI = part("MainMenuDebugUI", FindUtil::Child(panel, "DebugContainer"));
#endif
  {
    // Closing the promotion runs the popup check again without the pre-game request.
    auto promo = std::make_unique<CrossPromoPopup>();
    promo->Init(FindUtil::Child(panel, "CrossPromoPopup"), [this, alive] {
      if (!alive.expired()) CheckRevealPopups();
    });
    promo->Hide();
    crossPromoPopup = std::move(promo);
  }
  // The inbox has no place in the layout and gets a null container. Bind then connects it to this
  // object if it is a real inbox.
  gifting = part("Gifting", nullptr);
  if (auto* inbox = dynamic_cast<IGifting*>(gifting.get())) inbox->Bind(this);
  giftPopup = HubParts::Make("GiftPopup");
  if (auto* popup = dynamic_cast<IGiftPopup*>(giftPopup.get())) {
    popup->Init(FindUtil::Child(panel, "GiftingPopup"), this);
    popup->Hide();
  } else {
    giftPopup->Init(FindUtil::Child(panel, "GiftingPopup"));
  }
  eventEndPopup = part("EventEndPopup", FindUtil::Child(panel, "EventEndPopup"));
  // The popup plays the rank rewards when it closes, so it needs the animator built above.
  if (auto* end = dynamic_cast<IEventEndPopup*>(eventEndPopup.get()))
    end->SetRewardAnimator(sceneRewardAnimHandler.get());
  {
    auto login = std::make_unique<LoginPopup>();
    login->Init(FindUtil::Child(panel, "LogInPopup"));
    login->Hide();
    loginPopup = std::move(login);
  }
  rateGamePopup = std::make_unique<RateGamePopup>();
  rateGamePopup->Init(FindUtil::Child(panel, "RateGamePopup"));
  rateGamePopup->Hide();
  EnsureParts();
  // Their popups are placeholders that show nothing: buttons that open nothing stay hidden.
  if (dynamic_cast<PlaceholderHubPart*>(powerupStore.get())) SetShown(powerupsButton.Get(), false);
  if (dynamic_cast<PlaceholderPombletoniumPopup*>(pombletoniumPopup.get())) SetShown(pombletoniumPopupButton.Get(), false);
}

// Fills only the fields that are still empty, so a part built by Initialise is kept. Parts made
// here get no Init. Update, Hide and OnGoBack call these parts without a null test and rely on
// this having run; the pre-game panel is not covered, so its users test it.
void PlayMode::EnsureParts() {
  if (!hudBar) hudBar = std::make_unique<HudBar>();
  if (!miniStore) miniStore = UiScreenRegistry::MakeMiniStore();
  if (!sceneRewardAnimHandler) sceneRewardAnimHandler = std::make_unique<SceneRewardAnimationHandler>();
  const std::pair<std::unique_ptr<IHubPart>*, const char*> parts[] = {
      {&powerupStore, "PowerupStore"},
      {&sceneRewards, "SceneRewards"},           {&pombleHandler, "MainMenuPombleHandler"},
      {&crossPromoPopup, "CrossPromoPopup"},
      {&mainMenuDebugUI, "MainMenuDebugUI"},     {&giftPopup, "GiftPopup"},
      {&gifting, "Gifting"},                     {&eventEndPopup, "EventEndPopup"},
      {&loginPopup, "LoginPopup"},               {&rateGamePopup, "RateGamePopup"},
  };
  for (const auto& [field, name] : parts)
    if (!*field) *field = HubParts::Make(name);
  if (!pombletoniumPopup) pombletoniumPopup = IPombletoniumPopup::Make();
  if (!dailyRewardUi) dailyRewardUi = IDailyRewardUI::Make();
}

void PlayMode::SetPlayer(PlayerService* playerService, std::shared_ptr<RuzavevArededUdedur> newPlayer) {
  player = std::move(newPlayer);
  // The promotion needs the player service as well as the player, so it gets this extra call
  // besides the common one in the loop below.
  if (auto* promo = dynamic_cast<CrossPromoPopup*>(crossPromoPopup.get())) promo->SetPlayerService(playerService, player);
  mainMenuButtonGroup.SetPlayer(player);
  if (preGamePanel) preGamePanel->SetPlayer(player);
  if (hudBar) hudBar->SetPlayer(player);
  if (miniStore) miniStore->SetPlayer(player);
  if (sceneRewardAnimHandler) sceneRewardAnimHandler->SetPlayer(player);
  if (pombletoniumPopup) pombletoniumPopup->SetPlayer(player);
  if (dailyRewardUi) dailyRewardUi->SetPlayer(player);
  for (IHubPart* p : {powerupStore.get(), sceneRewards.get(),
                      pombleHandler.get(), giftPopup.get(), gifting.get(),
                      eventEndPopup.get(), loginPopup.get(), rateGamePopup.get(), crossPromoPopup.get()})
    if (p) p->SetPlayer(player);
}

// An exception from Reveal is caught and logged here, so whoever awaits Show gets a finished task
// and a panel that stays visible, perhaps only partly filled. The logging after the wait uses no
// member, so it does not matter if the screen has gone meanwhile.
engine::Task<> PlayMode::Show(bool showPreGame, bool lostLevel) {
  SetShown(playMode.Get(), true);
  std::exception_ptr failure;
  try {
    auto revealing = Reveal(showPreGame, lostLevel);  // named first: see Task.h
    co_await revealing;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) LogError("PlayMode: reveal: " + Tessaro::DescribeException(failure));
}

engine::Task<> PlayMode::Reveal(bool showPreGame, bool lostLevel) {
  if (!player) co_return;
  std::weak_ptr<const int> alive = alive_;
  if (auto* inbox = dynamic_cast<IGifting*>(gifting.get())) {
    // Set at each reveal and removed by Hide, so a gift that arrives while the panel is hidden
    // opens no popup over another screen.
    inbox->NewGift = [this, alive] {
      if (!alive.expired()) Gifting_NewGift();
    };
  }
  showingPombletoniumPopup = false;
  // Reset before UpdateCanisters runs, so that a state other than Idle counts as a change and its
  // animator trigger is sent again on every reveal.
  canisterState = "Idle";
  UpdateCanisters();
  UpdatePowerupCount();
  sceneRewardAnimHandler->Reveal();
  hudBar->Reveal(false);
  UpdatePips();

  PlayerProfileData& data = player->Data();
  const auto& unlocks = LoadoutData::LevelUnlockIndex();
  // Takes the first entry, in table order, whose level index is not below the player's. At index 7
  // with entries 5 and 12 it picks 12, and the label is given 13. When no entry is left the whole
  // block is hidden.
  const auto next = std::find_if(unlocks.begin(), unlocks.end(),
                                 [&](const auto& entry) { return entry.first >= data.levelIndex; });
  if (next != unlocks.end()) {
    SetShown(nextUnlock.Get(), true);
    if (engine::Image* image = unlockImage.Get(); image && LoadoutData::IsLoaded(next->second))
      ResourceLoader::LoadSpriteAsync(LoadoutData::GetLoadout(next->second).portraitAsset, image);
    SetText(unlockText.Get(), FormatKey("NextUnlock", next->first + 1));
  } else {
    SetShown(nextUnlock.Get(), false);
  }
  SetShown(editModeButton.Get(), false);
  // The animation is handed one life more than the profile holds: with 3 lives left it receives 4.
  if (lostLevel) hudBar->PlayLifeLostAnimation(data.lives + 1);

  auto checking = CheckRevealPopups(showPreGame);  // named first: see Task.h
  const bool shown = co_await checking;
  if (alive.expired() || !player) co_return;
  // Counts how often the pre-game panel has opened by itself. With a limit of 2, two reveals open
  // it, the third gives a helper tip and resets the count, and the fourth opens it again. A popup
  // shown instead, or a reveal that did not ask for the panel, also starts the count over.
  if (shown) {
    data.preGameShown = 0;
  } else if (showPreGame) {
    if (data.preGameShown < kAutomaticPreGameLimit) {
      ++data.preGameShown;
      if (preGamePanel) preGamePanel->Reveal(true);
      PlayProgressAnimations(data);
    } else {
      ShowHelperTutorial();
      data.preGameShown = 0;
    }
  } else {
    data.preGameShown = 0;
  }

  pombleHandler->Show();
  mainMenuButtonGroup.Reveal();
  SetShown(goalsButton.Get(), data.levelIndex >= 10);
  sceneRewards->Show();
  SetText(playText.Get(), FormatKey("PlayLevel", data.levelIndex));
}

// Also closes the power-up store, which lives outside the panel and would otherwise stay on
// screen.
void PlayMode::Hide() {
  SetShown(playMode.Get(), false);
  if (auto* inbox = dynamic_cast<IGifting*>(gifting.get())) inbox->NewGift = nullptr;
  powerupStore->Hide();
}

// Offers the back key to one popup after another and stops at the first that takes it, so a single
// press closes at most one. False means that none was interested and the caller may act on the
// key.
bool PlayMode::OnGoBack() {
  if (dailyRewardUi->OnGoBack() || pombletoniumPopup->OnGoBack() || powerupStore->OnGoBack()) return true;
  if (preGamePanel && preGamePanel->OnGoBack()) return true;
  if (crossPromoPopup->OnGoBack() || miniStore->OnGoBack()) return true;
  for (IHubPart* p : {eventEndPopup.get(), loginPopup.get(), rateGamePopup.get(), giftPopup.get()})
    if (p->OnGoBack()) return true;
  return false;
}

// The form used when a popup closes: it does not wait, and passing false skips the promotion and
// the daily reward, so closing the promotion cannot bring it up again.
void PlayMode::CheckRevealPopups() { CheckRevealPopups(false).Forget(); }

// Tries the candidates in a fixed order and stops at the first one shown, so popups do not pile
// up: ended event, promotion, daily reward, login prompt, rating prompt, login gift, then the gift
// inbox. The result says whether something was shown, and Reveal opens the pre-game panel only
// when it is false.
engine::Task<bool> PlayMode::CheckRevealPopups(bool showPreGame) {
  std::weak_ptr<const int> alive = alive_;
  auto events = CheckEvents();  // named first: see Task.h
  const bool eventShown = co_await events;
  if (eventShown || alive.expired() || !player) co_return eventShown;
  // Held across the promotion's load: the profile stays valid even if the player is replaced.
  const std::shared_ptr<RuzavevArededUdedur> held = player;
  PlayerProfileData& data = held->Data();
  if (showPreGame) {
    const std::int64_t deviceNow = DateTime::UtcNow().Ticks();
    // No promotion during the first 24 hours after the stored start date. This test reads the
    // device clock, whereas the daily reward further down goes by the online time.
    if (deviceNow > data.startDate + PlayerProfileData::TICKS_PER_DAY) {
      if (auto* promo = dynamic_cast<CrossPromoPopup*>(crossPromoPopup.get())) {
        auto preloading = promo->PreLoadCrossPromo(data.seenCrossPromoCode.value_or(""));  // named first: see Task.h
        const bool ready = co_await preloading;
        // The load can take a while. If the screen has gone or another player has signed in, the
        // remaining checks would mix two profiles, so the chain ends with nothing shown.
        if (alive.expired() || player != held) co_return false;
        if (ready) {
          // Not awaited: the caller needs to know that the promotion has opened, not when the
          // player closes it.
          promo->Reveal(false).Forget();
          co_return true;
        }
      } else if (crossPromoPopup->Show()) {
        co_return true;
      }
    }
    if (CheckDailyRewards()) co_return true;
  }
  if (ShowLoginPrompt(false)) co_return true;
  if (ItsTimeToRate()) co_return true;
  // The login gift waits until level index 4. With a real inbox the flag is cleared before the
  // gift is handed over, so a later pass through these checks does not give it again; the amount
  // is 0 while no settings are loaded.
  if (data.giveLoginReward && data.levelIndex >= 4) {
    if (auto* inbox = dynamic_cast<IGifting*>(gifting.get())) {
      data.giveLoginReward = false;
      const auto sku = SkuSettings::Instance();
      inbox->SetLoginGift(sku ? sku->rewards.loginReward : 0, "Thanks for logging in! -TX Team");
      Gifting_NewGift();
      co_return true;
    }
    // The flag is cleared only once a gift popup has taken the gift: nothing shown, nothing lost.
    if (giftPopup->Show()) {
      data.giveLoginReward = false;
      co_return true;
    }
  }
  if (auto* inbox = dynamic_cast<IGifting*>(gifting.get())) {
    auto loading = inbox->LoadGifts(false);  // named first: see Task.h
    // The last step, so its answer is the answer of the whole chain.
    co_return co_await loading;
  }
  co_return gifting->Show();
}

void PlayMode::Gifting_NewGift() {
  auto* inbox = dynamic_cast<IGifting*>(gifting.get());
  if (auto* popup = dynamic_cast<IGiftPopup*>(giftPopup.get()))
    popup->Reveal(inbox);
  else
    giftPopup->Show();
  if (inbox) inbox->Apply();
}

void PlayMode::ClaimedReward(bool completed) {
  if (mainMenu) mainMenu->ClaimedReward(completed);
}

void PlayMode::ClaimedChest() {
  if (mainMenu) mainMenu->ClaimedChest();
}

std::int32_t PlayMode::MainSlotIndex() const { return mainMenu ? mainMenu->GetMainSlotIndex() : 0; }

namespace {

constexpr std::int64_t kTicksPerHour = PlayerProfileData::TICKS_PER_HOUR;

// The team event counts for this player: level 12 reached and the delay since the first start over.
bool TeamEventDue(const PlayerProfileData& data) {
  const std::int64_t now = TimeUtil::OnlineTime().Ticks();
  return data.levelIndex >= 12 && now > data.startDate + RemoteSettings().teamEventDelay * kTicksPerHour;
}

// Null while no settings are loaded. Callers choose what that means: preparing a goal or paying
// rewards throws, whereas the milestone pip is just left alone.
const TeamGoalFlavour* FlavourOf(const TeamGoal& event) {
  const auto sku = SkuSettings::Instance();
  return sku ? sku->gameEvents.GetTeamGoalMetadata(event.metadata.flavor) : nullptr;
}

}  // namespace

// Settles an ended event first and only then looks at the current one, so old rewards are handled
// before the membership can be dropped. The result tells only whether the ended event showed
// something; preparing a goal or lighting the pip does not count as a popup.
engine::Task<bool> PlayMode::CheckEvents() {
  bool result = false;
  if (!player) co_return result;
  std::weak_ptr<const int> alive = alive_;
  const std::shared_ptr<RuzavevArededUdedur> held = player;
  {
    const auto active = SkuSettings::GetActiveEvent<TeamGoal>();
    const PlayerProfileData& data = held->Data();
    SetShown(eventsButton.Get(), active && TeamEventDue(data) && !data.promoId.general);
  }
  if (held->EventTeam()) {
    std::exception_ptr failure;
    try {
      auto ending = CheckEndedEvent();  // named first: see Task.h
      result = co_await ending;
    } catch (...) {
      failure = std::current_exception();
    }
    if (alive.expired() || player != held) co_return result;
    if (failure) {
      // CheckEndedEvent turns the loading indicator on and may throw before turning it off, so it
      // is switched off here before the error is logged.
      if (UI::instance) UI::instance->MiniLoad(false);
      LogError("Error found trying to check ended events: " + Tessaro::DescribeException(failure));
    }
    const auto active = SkuSettings::GetActiveEvent<TeamGoal>();
    const auto& team = held->Data().currentTeamEvent;
    // A membership with no event id, or with an id other than the active event's, belongs to an
    // earlier event and is dropped. While no event is active it is kept.
    if (held->EventTeam() && active && (!team || !team->eventId || active->id != *team->eventId))
      held->ClearEventTeam();
  }
  // A failure here is logged and swallowed, so a badly configured event cannot keep the login,
  // rating or gift checks from running.
  try {
    CheckCurrentEvent();
  } catch (const std::exception& e) {
    LogError(std::string("Error found trying to check current event: ") + e.what());
  }
  co_return result;
}

engine::Task<bool> PlayMode::CheckEndedEvent() {
  std::weak_ptr<const int> alive = alive_;
  const std::shared_ptr<RuzavevArededUdedur> held = player;
  const auto& team = held->Data().currentTeamEvent;
  const std::string eventId = team && team->eventId ? *team->eventId : std::string();
  const auto ended = SkuSettings::GetEndedEvent<TeamGoal>(eventId, TimeSpan());
  // Leaves before the loading indicator comes on, so the usual case of no ended event causes no
  // flicker and no network call.
  if (!ended) co_return false;
  if (UI::instance) UI::instance->MiniLoad(true);
  auto online = OnlineUtil::HasInternetAccess(false);  // named first: see Task.h
  const bool reachable = co_await online;
  if (alive.expired() || player != held) co_return false;
  // Fresh scores are fetched first because rank and milestones are computed from them. Without a
  // connection the scores already in the profile are used.
  if (reachable) {
    auto updating = LastEventUpdate();  // named first: see Task.h
    co_await updating;
    if (alive.expired() || player != held) co_return false;
  }
  const bool shown = CheckTeamGoalEventRewards(*ended);
  if (UI::instance) UI::instance->MiniLoad(false);
  co_return shown;
}

// Has two jobs, split by membership. A player without a team event gets the team goal ready once
// the event is due; a player with one gets the pip when a milestone reward is waiting.
void PlayMode::CheckCurrentEvent() {
  PlayerProfileData& data = player->Data();
  const auto active = SkuSettings::GetActiveEvent<TeamGoal>();
  if (!data.currentTeamEvent) {
    if (!active || !TeamEventDue(data)) return;
    const TeamGoalFlavour* flavour = FlavourOf(*active);
    if (!flavour) throw std::runtime_error("the team event \"" + active->id + "\" names no known flavour");
    // The event id is part of the goal id, so a type "collect" in event "e7" gives "collect:e7".
    // The next event of the same type therefore starts a new goal with its remembered count back
    // at 0.
    const std::string goalType = flavour->goalType + ":" + active->id;
    // A goal already counting for this event is kept (its progress is the team's).
    if (!data.currentTeamGoal || data.currentTeamGoal->goalId != goalType) {
      data.currentTeamGoal = GetGoal(goalType, -1, std::nullopt, -1);
      data.previousTeamGoalCount = 0;
    }
    return;
  }
  if (!active) return;
  // Index 0 is a valid milestone, hence the comparison with zero. The pip is only switched on
  // here; ShowEventsScreen switches it off.
  if (const TeamGoalFlavour* flavour = FlavourOf(*active); flavour && CheckTeamGoalMilestoneRewards(*flavour) >= 0)
    SetShown(eventsButtonPip.Get(), true);
}

engine::Task<> PlayMode::LastEventUpdate() {
  if (!player || !player->EventTeam()) co_return;
  const std::shared_ptr<RuzavevArededUdedur> held = player;
  const std::shared_ptr<EventTeam> team = held->EventTeam();
  auto loading = team->LoadTeamScores(TimeSpan::FromSeconds(5));  // named first: see Task.h
  const std::vector<EventTeam::TeamScore> scores = co_await loading;
  // The membership may have been left meanwhile: the scores belong to that team only.
  if (held->EventTeam() == team) held->UpdateEventTeam(scores);
}

// Returns the lowest milestone index that is reached and lies above the last claimed one, or -1.
// With counts 100, 250 and 500, team scores of 120, 80 and 60 make 260: after claiming index 0 the
// answer is 1, and after claiming 1 it is -1. The sum is kept in 64 bits so that many large scores
// cannot overflow it.
std::int32_t PlayMode::CheckTeamGoalMilestoneRewards(const TeamGoalFlavour& flavour) const {
  if (!player) return -1;
  const PlayerProfileData& data = player->Data();
  std::int64_t total = 0;
  if (data.currentTeamEvent && data.currentTeamEvent->teamScores)
    for (std::int32_t score : *data.currentTeamEvent->teamScores) total += score;
  for (std::size_t i = 0; i < flavour.milestoneCounts.size(); ++i) {
    const auto index = static_cast<std::int32_t>(i);
    if (data.claimedTeamGoalMilestoneReward < index && total >= flavour.milestoneCounts[i]) return index;
  }
  return -1;
}

// Pays out an ended event: reached milestones not yet claimed, plus the reward for the player's
// rank. Returns true when there was something to pay. An unknown flavour throws, because without
// its tables nothing can be worked out; CheckEvents logs that.
bool PlayMode::CheckTeamGoalEventRewards(const TeamGoal& teamGoal) {
  PlayerProfileData& data = player->Data();
  const TeamGoalFlavour* flavour = FlavourOf(teamGoal);
  if (!flavour) throw std::runtime_error("the team event \"" + teamGoal.id + "\" names no known flavour");
  // The rank is found by the id the score was written under; a player missing from the list
  // counts as first, as the event's rules have it.
  std::size_t position = 0;
  const std::shared_ptr<EventTeam>& membership = player->EventTeam();
  const std::string self =
      membership && membership->Vantu ? membership->Vantu->NoVantuID() : player->NoVantuID();
  if (data.currentTeamEvent && data.currentTeamEvent->teamIDs && !self.empty()) {
    const auto& ids = *data.currentTeamEvent->teamIDs;
    for (std::size_t i = 0; i < ids.size(); ++i)
      if (ids[i] && *ids[i] == self) {
        position = i;
        break;
      }
  }
  // The position counts from zero: first place is tier 0, second and third are tier 1, fourth to
  // sixth are tier 2, and everyone below is tier 3.
  const std::size_t tier = position == 0 ? 0 : position <= 2 ? 1 : position <= 5 ? 2 : 3;
  // Stands in for a tier that has no reward list. It is a named variable so that the choice below
  // binds a reference to it without copying.
  const std::vector<RewardData> none;
  const std::vector<RewardData>& rankRewards =
      tier < flavour->leaderboardRewards.size() ? flavour->leaderboardRewards[tier] : none;

  std::vector<RewardData> rewards;
  // Marking each milestone as claimed moves the next search past it, which is what ends the loop.
  // Starting from -1 with two reached, it visits 0 and 1 and then stops. A milestone without a
  // reward list is still marked.
  for (std::int32_t i = CheckTeamGoalMilestoneRewards(*flavour); i >= 0; i = CheckTeamGoalMilestoneRewards(*flavour)) {
    data.claimedTeamGoalMilestoneReward = i;
    if (static_cast<std::size_t>(i) < flavour->milestoneRewards.size()) {
      const auto& milestone = flavour->milestoneRewards[static_cast<std::size_t>(i)];
      rewards.insert(rewards.end(), milestone.begin(), milestone.end());
    }
  }
  // With nothing to pay, the event is closed quietly: the claim marker goes back to -1 for the
  // next event, the membership ends and the profile is saved.
  if (rewards.empty() && rankRewards.empty()) {
    data.claimedTeamGoalMilestoneReward = -1;
    player->ClearEventTeam();
    player->Save();
    return false;
  }
  rewards.insert(rewards.end(), rankRewards.begin(), rankRewards.end());
  const auto package = std::make_shared<const RewardPackage>(rewards, -1);
  // The profile is credited before any popup or animation starts; those only display what has
  // already been given.
  data.AwardReward(package.get(), "team goal rewards");
  // The end popup ends the membership and saves, so the same event never pays twice; its close
  // plays the rank rewards.
  if (auto* end = dynamic_cast<IEventEndPopup*>(eventEndPopup.get())) {
    static constexpr const char* kRankKeys[] = {"RankA", "RankB", "RankC", "RankD"};
    const LocalizationManager* texts = LocalizationManager::Instance();
    end->Reveal(teamGoal, texts ? texts->GetText(kRankKeys[tier]) : kRankKeys[tier], rankRewards);
    return true;
  }
  player->ClearEventTeam();
  player->Save();
  eventEndPopup->Show();
  sceneRewardAnimHandler->PlayRewardAnimations(package);
  return true;
}

// Each remembered value is raised to the current one as its animation plays, so the same progress
// is celebrated once. Both lists are read at the same index, so daily goals and their remembered
// progress must stay in step.
void PlayMode::PlayProgressAnimations(PlayerProfileData& data) {
  if (data.currentTeamGoal && data.previousTeamGoalCount < data.currentTeamGoal->currentCount) {
    sceneRewardAnimHandler->PlayEventAnimation();
    data.previousTeamGoalCount = data.currentTeamGoal->currentCount;
  }
  for (std::size_t i = 0; i < data.dailyGoals.size(); ++i) {
    const AchievableEvent* goal = data.dailyGoals[i].get();
    if (!goal) continue;
    const float percent = goal->GetCompletionPercent();
    // A goal of count 0 has no finite fraction; it is remembered as 0, as the profile writes it.
    const float progress = std::isfinite(percent) ? percent : 0.0f;
    if (data.previousGoalProgress[i] < progress) {
      sceneRewardAnimHandler->PlayGoalAnimation();
      data.previousGoalProgress[i] = progress;
    }
  }
}

bool PlayMode::CheckDailyRewards() {
  PlayerProfileData& data = player->Data();
  const std::int64_t now = TimeUtil::OnlineTime().Ticks();
  if (data.dailyRewardTime == 0) {
    // Zero means the time was never set. One tick before now satisfies the strict comparison
    // below, so a new player's first reward is due immediately, and saving keeps that start.
    data.dailyRewardTime = now - 1;
    player->Save();
  }
  return data.dailyRewardTime < now && dailyRewardUi->Reveal();
}

// Forcing skips every condition, including the account test. Otherwise the player must be past
// level index 10 and have no account, and the counter must exceed the interval: with 3, a counter
// of 3 is too early and 4 is due. A negative interval turns the prompt off. The counter restarts
// only if the popup really opened, so a prompt that failed to show stays due.
bool PlayMode::ShowLoginPrompt(bool forced) {
  PlayerProfileData& data = player->Data();
  const std::int32_t interval = RemoteSettings().loginPromptInterval;
  const bool due = forced || (data.levelIndex > 10 && interval >= 0 && !player->VantuAccount() &&
                              data.lastSeenLoginPrompt > interval);
  if (!due || !loginPopup->Show()) return false;
  data.lastSeenLoginPrompt = 0;
  return true;
}

bool PlayMode::ItsTimeToRate() {
  const PlayerProfileData& data = player->Data();
  const std::int32_t interval = RemoteSettings().ratingPromptInterval;
  // A negative interval switches the rating prompt off, as does the player's own choice not to be
  // asked again.
  if (interval < 0 || data.neverShowRatingPrompt || data.lastSeenRatingPrompt <= interval) return false;
  return rateGamePopup->Show();
}

void PlayMode::ShowHelperTutorial() {
  if (!player || !mainMenu) return;
  PlayerProfileData& data = player->Data();
  std::vector<std::pair<const char*, const char*>> lines;
  // The first two tips depend on the profile: an affordable prop in the active scene, and entries
  // seen but not yet claimed. The five that follow are always added, so the list cannot be empty
  // and picking from it is valid.
  if (IsScenePropAvailableForPurchase(data.activeTheme, data.activeScene, false))
    lines.emplace_back("MainReturnMayor1", "Mayor");
  if (data.seenDedorezizizaEntries.size() > data.claimedDedorezizizaEntries.size())
    lines.emplace_back("MainReturnPatch1", "Zezer");
  for (const auto& line : {std::pair{"MainReturnDodezidodid1", "DodezIdodid"}, std::pair{"MainReturnZelbo1", "Zelbo"},
                           std::pair{"MainReturnMayor2", "Mayor"}, std::pair{"MainReturnPatch2", "Zezer"},
                           std::pair{"MainReturnZelbo2", "Zelbo"}})
    lines.push_back(line);
  std::vector<std::pair<const char*, const char*>> unseen;
  for (const auto& line : lines)
    if (!data.seenReturnTutorials.contains(std::string(line.first))) unseen.push_back(line);
  // Once every tip that currently applies has been seen, the memory is wiped and the round starts
  // again with all of them.
  if (unseen.empty()) {
    data.seenReturnTutorials.clear();
    unseen = lines;
  }
  // A new generator seeded from the tick count; the first of its shuffle, so every kept tip has
  // the same chance.
  Random random;
  // The pair is copied out, not referenced, so nothing depends on the shuffled sequence after this
  // statement.
  const auto [key, character] = *LinqExtensions::Shuffle(unseen, random).begin();
  mainMenu->ShowHelperTutorial(key, character);
  data.seenReturnTutorials.insert(key);
  player->Save();
}

// Sums up to three canisters in one button. A stored time of 0 or less means idle, a time already
// reached means ready to collect, and a time ahead means still generating. One ready canister
// outranks any that are generating, and those outrank idle ones.
void PlayMode::UpdateCanisters() {
  if (!player) return;
  const PlayerProfileData& data = player->Data();
  const std::int64_t now = TimeUtil::OnlineTime().Ticks();
  const bool inUse[] = {true, data.purchasedFirstExtraCanister, data.purchasedSecondExtraCanister};
  bool collectable = false;
  bool generating = false;
  std::int32_t highestIdle = 0;
  std::int64_t shortest = 0;
  for (int i = 0; i < 3; ++i) {
    if (!inUse[i]) continue;
    const std::int64_t start = data.canisterStartTime[static_cast<std::size_t>(i)];
    if (start <= 0) {
      highestIdle = std::max(highestIdle, data.pombletoniumCanisters[static_cast<std::size_t>(i)]);
    } else if (start <= now) {
      collectable = true;
    } else {
      // Keeps the shortest remaining time: canisters due in 40 and 15 minutes show 15. The flag
      // tells whether a first value exists, since 0 alone could not.
      shortest = generating ? std::min(shortest, start - now) : start - now;
      generating = true;
    }
  }
  std::string state;
  float fill = 1.0f;
  if (collectable) {
    state = "Collectable";
  } else if (!generating) {
    state = "Idle";
    // Idle shows the fullest idle canister: 4 held with a capacity of 10 would give a fill of 0.4
    // and the text "4/10". Both sides are made float, as integer division would give 0 for
    // anything below full.
    fill = static_cast<float>(highestIdle) / static_cast<float>(PlayerProfileData::CANISTER_CAPACITY);
    SetText(pombletoniumButtonCount.Get(),
            std::to_string(highestIdle) + "/" + std::to_string(PlayerProfileData::CANISTER_CAPACITY));
  } else {
    state = "Generating";
    SetText(pombletoniumButtonTimer.Get(), TicksToDisplayTime(shortest));
  }
  if (engine::Image* image = pombletoniumButtonFillAmount.Get(); image && image->fillAmount() != fill)
    image->SetFillAmount(fill);
  // The trigger is sent only on a change of state; sent every frame, it would keep restarting the
  // transition.
  if (state != canisterState) {
    if (engine::Animator* animator = pombletoniumButtonAnimator.Get()) animator->SetTrigger(state);
    canisterState = state;
  }
  const std::int64_t delay = RemoteSettings().canisterReminderDelay * PlayerProfileData::TICKS_PER_HOUR;
  // The reminder is for players from level index 5 who own no extra canister, whose first canister
  // is still generating and who last saw it at least the configured number of hours ago.
  const bool reminder = !data.purchasedFirstExtraCanister && !data.purchasedSecondExtraCanister &&
                        data.levelIndex >= 5 && data.canisterStartTime[0] > now &&
                        now - data.lastSeenPombletoniumPopupPip >= delay;
  if (engine::GameObject* pip = pombletoniumButtonPip.Get(); pip && pip->activeSelf() != reminder)
    pip->SetActive(reminder);
}

void PlayMode::UpdatePips() {
  mainMenuButtonGroup.UpdatePips();
  if (!player) return;
  const PlayerProfileData& data = player->Data();
  if (engine::GameObject* pip = goalsButtonPip.Get())
    pip->SetActive(data.levelIndex >= 6 && (data.IsGoalClaimable() || data.IsGoalAvailable()));
}

// Adds up the counts of all power-up types, so 3 of one and 2 of another read "x5". The last text
// is remembered because this runs every frame, and both labels are written only when it changes.
void PlayMode::UpdatePowerupCount() {
  if (!player) return;
  std::int32_t total = 0;
  for (const auto& [type, count] : player->Data().powerUpsCount) total += count;
  const std::string text = "x" + FormatCount(total);
  if (text == lastPowerupText_) return;
  lastPowerupText_ = text;
  SetText(powerupCount.Get(), text);
  SetText(oldPowerupCount.Get(), text);
}

void PlayMode::Update() {
  UpdatePowerupCount();
  hudBar->Update();
  UpdateCanisters();
  dailyRewardUi->Update();
  pombleHandler->Update();
  sceneRewards->Update();
  // The popup gets frame updates only while its flag is set, which ShowPombletoniumPopup does and
  // HidePombletoniumPopup may undo.
  if (showingPombletoniumPopup) pombletoniumPopup->Update();

  engine::EventSystem* events = engine::EventSystem::current();
  engine::Camera* camera = mainMenu ? mainMenu->camera.Get() : nullptr;
  // A release over a UI element belongs to that element and must not also reach the scene behind
  // it.
  if (camera && engine::Input::GetMouseButtonUp(0) && !(events && events->IsPointerOverGameObject())) {
    OfferTap(engine::Physics2D::GetRayIntersectionAll(camera->ScreenPointToRay(engine::Input::mousePosition())));
  }

  if (!mainMenu) return;
  // Asked again every frame, so the buttons follow the hub's click gate as soon as it changes, for
  // instance when a tutorial allows a single option.
  SetInteractable(playButton.Get(), mainMenu->CanClick(UIClickOptions::Play, true));
  SetInteractable(goalsButton.Get(), mainMenu->CanClick(UIClickOptions::Goals, true));
  SetInteractable(eventsButton.Get(), mainMenu->CanClick(UIClickOptions::TeamEvent, true));
  SetInteractable(pombletoniumPopupButton.Get(), mainMenu->CanClick(UIClickOptions::Pombletonium, true));
  SetInteractable(powerupsButton.Get(), mainMenu->CanClick(UIClickOptions::Powers, true));
  mainMenuButtonGroup.SetClickOption(mainMenu->GetClickOption());
  hudBar->SetOptionsClickability(mainMenu->CanClick(UIClickOptions::Options, true));
}

// Two passes, so a slot wins over a decoration even when the decoration was hit first. A slot that
// declines lets the tap go on to the next hit, whereas the first decoration ends the search.
void PlayMode::OfferTap(const std::vector<engine::RaycastHit2D>& hits) {
  // The first slot that takes the tap ends it; a tap no slot took goes to the first decoration.
  for (const auto& hit : hits) {
    engine::Collider2D* collider = hit.collider.Get();
    ThemeSlot* slot = collider ? collider->gameObject()->GetComponent<ThemeSlot>() : nullptr;
    if (slot && slot->OnTapped()) return;
  }
  for (const auto& hit : hits) {
    engine::Collider2D* collider = hit.collider.Get();
    if (auto* interactable = collider ? collider->gameObject()->GetComponent<SceneInteractable>() : nullptr) {
      interactable->OnClicked();
      return;
    }
  }
}

// Asks the gate again at the moment of the click instead of relying on the button's state from the
// last frame. A press passes false to the panel; the automatic opening in Reveal passes true.
void PlayMode::ShowPreGame() {
  if (mainMenu && mainMenu->CanClick(UIClickOptions::Play, true) && preGamePanel) preGamePanel->Reveal(false);
}

void PlayMode::ShowPowerUpStore() {
  if (mainMenu && mainMenu->CanClick(UIClickOptions::Powers, true)) powerupStore->Show();
}

void PlayMode::ShowPombletoniumPopup() {
  if (!mainMenu || !mainMenu->CanClick(UIClickOptions::Pombletonium, true)) return;
  showingPombletoniumPopup = true;
  pombletoniumPopup->Show();
}

void PlayMode::HidePombletoniumPopup() {
  if (!mainMenu) return;
  // The flag stays set only while the gate refuses None but still admits Pombletonium; in that
  // case the popup keeps receiving its updates.
  if (mainMenu->CanClick(UIClickOptions::None, true) || !mainMenu->CanClick(UIClickOptions::Pombletonium, true))
    showingPombletoniumPopup = false;
}

void PlayMode::ShowGoalsScreen() {
  if (UI::instance) UI::instance->MoveToGoals();
}

void PlayMode::ShowEventsScreen() {
  if (UI::instance) UI::instance->MoveToEvents();
  SetShown(eventsButtonPip.Get(), false);
}

void PlayMode::UpdateLives() { hudBar->UpdateLives(); }
void PlayMode::UpdateVirezeMoney() { hudBar->UpdateVirezeMoney(); }
void PlayMode::UpdatedRederertones() {
  if (mainMenu) mainMenu->UpdatedRederertones();
}
void PlayMode::ShowHelperTutorial(const std::string& textKey, const std::string& character) {
  if (mainMenu) mainMenu->ShowHelperTutorial(textKey, character);
}
// The hub's callbacks may be unset, and calling an empty std::function throws, so each is tested
// before it is called.
void PlayMode::FireOpenedPombletonium() {
  if (mainMenu && mainMenu->OnOpenedPombletonium) mainMenu->OnOpenedPombletonium();
}
void PlayMode::FireClosedPombletonium() {
  if (mainMenu && mainMenu->OnClosedPombletonium) mainMenu->OnClosedPombletonium();
}

bool PlayMode::CanClick(std::int32_t option, bool generalCheck) const {
  return mainMenu && mainMenu->CanClick(option, generalCheck);
}
void PlayMode::FireOpenedPreGame() {
  if (mainMenu && mainMenu->OnOpenedPreGame) mainMenu->OnOpenedPreGame();
}
void PlayMode::FireClosedPreGame() {
  if (mainMenu && mainMenu->OnClosedPreGame) mainMenu->OnClosedPreGame();
}
void PlayMode::OnGoToGamePlayClicked() {
  if (mainMenu) mainMenu->OnGoToGamePlayClicked();
}
void PlayMode::ShowMiniStore(bool outOfMM, int neededMM) { miniStore->Reveal(outOfMM, neededMM); }

namespace {
// Null while there is no UI or it has no pip handler. The four queries below then answer false, so
// no dot is shown and the prop tip is left out.
const IPipHandler* Pips() { return UI::instance ? UI::instance->pipHandler.get() : nullptr; }
}  // namespace

bool PlayMode::IsAnySceneRewardAvailable(bool ignoreActive) const {
  return Pips() && Pips()->IsAnySceneRewardAvailable(ignoreActive);
}
bool PlayMode::IsAnyScenePropAvailableForPurchase(bool ignoreActive) const {
  return Pips() && Pips()->IsAnyScenePropAvailableForPurchase(ignoreActive);
}
bool PlayMode::IsScenePropAvailableForPurchase(const std::string& theme, const std::string& scene,
                                               bool ignoreActive) const {
  return Pips() && Pips()->IsScenePropAvailableForPurchase(theme, scene, ignoreActive);
}
bool PlayMode::IsAnySceneAvailableToUnlock() const { return Pips() && Pips()->IsAnySceneAvailableToUnlock(); }

// In builds without the developer tools the body is empty and the button's action does nothing.
void PlayMode::ShowDebugMenu() {
#if QUORBIT_DEVELOPER_TOOLS
  if (mainMenuDebugUI) mainMenuDebugUI->Show();
#endif
}

engine::Task<> PlayMode::NextMilestone() {
  auto waiting = engine::Delay(1);  // named first: see Task.h
  co_await waiting;
}

engine::Task<> PlayMode::AllMilestones() {
  auto waiting = engine::Delay(1);  // named first: see Task.h
  co_await waiting;
}

}  // namespace Quorbit
