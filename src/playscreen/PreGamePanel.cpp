/*
 * Binds the panel's view once, then fills it from the player's profile on each opening and from
 * the level file when that arrives. Opening draws everything the profile can answer, suspends for
 * the file, and afterwards sets only the difficulty banner and the objectives. Buttons, the
 * language subscription and the suspended read all hold a raw pointer to the panel, so each checks
 * a shared lifetime token before using it. The host decides whether closing is allowed and is told
 * when the panel opens, closes or starts play.
 */
#include "src/playscreen/PreGamePanel.h"

#include <exception>
#include <optional>
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "src/assets/ResourceLoader.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/backend/transport/InternetException.h"
#include "src/foundation/FindUtil.h"
#include "src/level/DataEncoder.h"
#include "src/level/Level.h"
#include "src/level/LevelData.h"
#include "src/localization/LocalizationManager.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/playscreen/PlayAnalytics.h"
#include "src/shell/hub/UIClickOptions.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/shell/views/UiUtil.h"

namespace Quorbit {

namespace {

constexpr const char* kLevelFolder = "Data/LevelData/Levels/";

// Accepts null, so a view that was not found at binding is simply skipped.
void SetShown(engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

engine::GameObject* ObjectOf(engine::Transform* t) { return t ? t->gameObject() : nullptr; }

std::int32_t OnFireMainMenuCost() {
  const auto sku = SkuSettings::Instance();
  return sku ? sku->settings.onFireMainMenuCost : 0;
}

// Formats by the current language's rules, falling back to plain digits when there is no
// localization manager.
std::string N0(std::int32_t value) {
  LocalizationManager* manager = LocalizationManager::Instance();
  return manager ? manager->FormatInt(value, "N0") : std::to_string(value);
}

}  // namespace

// Only the language subscription needs undoing here; click handlers and a pending level read find
// the expired token and do nothing.
PreGamePanel::~PreGamePanel() { StopLocalizing(); }

// With a null root just the host and an empty container are stored, and Reveal then refuses to
// open.
void PreGamePanel::Init(engine::Transform* root, IPreGameHost* host) {
  mainMenu = host;
  container = ObjectOf(root);
  if (!root) return;
  // The handlers keep a weak token, not a shared one, so they can tell that the panel is gone
  // without keeping anything alive.
  std::weak_ptr<const int> alive = alive_;
  auto bind = [this, alive](void (PreGamePanel::*handler)()) {
    return [this, alive, handler] {
      if (!alive.expired()) (this->*handler)();
    };
  };
  closeBg = UiUtil::AttachClick(root, "CloseBg", bind(&PreGamePanel::Hide));
  closeButton = UiUtil::AttachClick(root, "CloseButton", bind(&PreGamePanel::Hide));
  if (RedererBallButton* home = UiUtil::AttachClick(root, "HomeButton", bind(&PreGamePanel::Hide))) {
    homeButton = home->gameObject();
    if (engine::Transform* dot = FindUtil::Child(home->transform(), "Pip")) {
      pip = dot->gameObject();
      pomblestonePip = ObjectOf(FindUtil::Child(dot, "Rederertone"));
      otherPip = ObjectOf(FindUtil::Child(dot, "Other"));
    }
  }
  if (RedererBallButton* onFire = UiUtil::AttachClick(root, "KeepOnFireButton", bind(&PreGamePanel::TryPurchaseOnFire))) {
    onFireButton = onFire->gameObject();
    onFireCost = FindUtil::Child<engine::Text>(onFire, "Cost");
  }
  UiUtil::AttachClick(root, "GoButton", bind(&PreGamePanel::PlayLevel));
  title = FindUtil::Child<engine::Text>(root, "LevelTitle");
  standardBanner = ObjectOf(FindUtil::Child(root, "Standard"));
  hardBanner = ObjectOf(FindUtil::Child(root, "Hard"));
  extremeBanner = ObjectOf(FindUtil::Child(root, "Extreme"));
  fireMeter.Init(FindUtil::Child(root, "StreakMeter"));
  objectives.Init(root);
  Hide();
}

bool PreGamePanel::IsShown() const {
  engine::GameObject* go = container.Get();
  return go && go->activeInHierarchy();
}

// An id of 0 means not subscribed, which makes repeated calls harmless and lets the next opening
// subscribe again.
void PreGamePanel::StopLocalizing() {
  if (localizeSubscription_ == 0) return;
  if (LocalizationManager* manager = LocalizationManager::Instance())
    manager->OnLanguageChanged.Unsubscribe(localizeSubscription_);
  localizeSubscription_ = 0;
}

// The task is detached, so nobody awaits it and RevealAsync has to deal with its own read errors.
void PreGamePanel::Reveal(bool fromLevel) {
  if (!player || !container) return;
  RevealAsync(fromLevel).Forget();
}

engine::Task<> PreGamePanel::RevealAsync(bool fromLevel) {
  std::weak_ptr<const int> alive = alive_;
  // Numbers this opening. If the panel is opened twice before the first read ends, the first holds
  // 1 while reveals_ is 2, and its result is dropped.
  const int reveal = ++reveals_;
  SetShown(container.Get(), true);
  // Reopening without a close in between keeps the existing subscription instead of adding a
  // second one.
  if (LocalizationManager* manager = LocalizationManager::Instance(); manager && localizeSubscription_ == 0) {
    localizeSubscription_ = manager->OnLanguageChanged.Subscribe([this, alive] {
      if (!alive.expired()) Localize();
    });
  }
  PlayerProfileData& data = player->Data();
  // Shown before the level file is read, so the panel answers at once.
  SetShown(standardBanner.Get(), false);
  SetShown(hardBanner.Get(), false);
  SetShown(extremeBanner.Get(), false);
  // At level index 6 a streak of 2 shows the meter and the offer, while a streak of 3 shows the
  // meter alone; index 5 shows neither.
  if (data.levelIndex >= kStreakFromLevel) {
    fireMeter.Show();
    fireMeter.UpdateMeter(data.winStreak);
    SetShown(onFireButton.Get(), data.winStreak < kFullStreak);
  } else {
    fireMeter.Hide();
    SetShown(onFireButton.Get(), false);
  }
  if (mainMenu) mainMenu->FireOpenedPreGame();
  if (!fromLevel) {
    SetShown(homeButton.Get(), false);
    SetShown(pip.Get(), false);
  } else {
    SetShown(homeButton.Get(), true);
    DecideHomePip();
  }
  // A tutorial that lets only Play through must not be escaped by closing the panel.
  const bool closable = !(mainMenu && mainMenu->CanClick(ToMask(UIClickOptions::Play), false));
  // Only these two buttons are locked; the home button and the back action go through Hide, which
  // asks the host itself.
  if (RedererBallButton* b = closeBg.Get()) b->SetInteractable(closable);
  if (RedererBallButton* b = closeButton.Get()) b->SetInteractable(closable);
  Localize();

  const std::string address = kLevelFolder + Level::GetLevelName(data.LoopedLevelIndex());
  std::optional<LevelData> level;
  try {
    auto reading = ResourceLoader::LoadJsonAsync(address);  // named first: see Task.h
    const std::string text = co_await reading;
    level = DataEncoder::Decode<LevelData>(text);
  } catch (...) {
    if (!alive.expired())
      engine::Debug::LogError("PreGamePanel: \"" + address + "\": " +
                              Tessaro::DescribeException(std::current_exception()));
    co_return;
  }
  // Anything may have happened during the read. The token is tested first because the other two
  // tests touch members of a panel that may no longer exist.
  if (alive.expired() || reveal != reveals_ || !IsShown()) co_return;
  if (!level) {
    engine::Debug::LogError("PreGamePanel: \"" + address + "\" could not be decoded");
    co_return;
  }
  // A missing or unrecognised difficulty leaves all three banners hidden, while "easy" and
  // "medium" share the standard one.
  const std::string difficulty = level->metaData && level->metaData->difficulty ? *level->metaData->difficulty : "";
  SetShown(standardBanner.Get(), difficulty == "easy" || difficulty == "medium");
  SetShown(hardBanner.Get(), difficulty == "hard");
  SetShown(extremeBanner.Get(), difficulty == "extreme");
  objectives.Setup(level->victoryConditions, level->victoryPombleTypes, level->victoryCounts);
}

// The first matching reason wins, and only the last one selects the pomblestone mark. At level
// index 12 with a claimable goal and unclaimed entries, the pip therefore shows the other mark.
// Reveal has already made sure that there is a player.
void PreGamePanel::DecideHomePip() {
  const PlayerProfileData& data = player->Data();
  bool on = false;
  bool pomblestone = false;
  if (data.levelIndex >= 10 && (data.IsGoalClaimable() || data.IsGoalAvailable())) {
    on = true;
  } else if (mainMenu && (mainMenu->IsAnySceneRewardAvailable(true) || mainMenu->IsAnyScenePropAvailableForPurchase(true) ||
                          mainMenu->IsAnySceneAvailableToUnlock())) {
    on = true;
  } else if (mainMenu && data.levelIndex != 4 &&
             mainMenu->IsScenePropAvailableForPurchase(data.activeTheme, data.activeScene, false)) {
    on = true;
  } else if (data.levelIndex >= 5 && data.seenDedorezizizaEntries.size() > data.claimedDedorezizizaEntries.size()) {
    on = true;
    pomblestone = true;
  }
  SetShown(pip.Get(), on);
  SetShown(pomblestonePip.Get(), pomblestone);
  // This mark is switched on even when no reason matched; it stays unseen because its parent, the
  // pip, is inactive.
  SetShown(otherPip.Get(), !pomblestone);
}

// Runs at each opening and again on a language change, so it touches only text and the meter. The
// title uses the profile's own level index, whereas the file is picked by the looped one.
void PreGamePanel::Localize() {
  if (!player) return;
  const PlayerProfileData& data = player->Data();
  LocalizationManager* manager = LocalizationManager::Instance();
  if (engine::Text* text = title.Get())
    text->SetText(manager ? manager->FormatWith("PlayLevel", N0(data.levelIndex))
                          : "PlayLevel " + std::to_string(data.levelIndex));
  if (data.levelIndex >= kStreakFromLevel) {
    fireMeter.UpdateMeter(data.winStreak);
    if (engine::Text* cost = onFireCost.Get()) cost->SetText(N0(OnFireMainMenuCost()));
  }
}

// Stays open when the host currently permits Play but not a plain click. Otherwise the shown state
// is read before deactivating, since afterwards it would be false and the host would not be told
// of the close.
void PreGamePanel::Hide() {
  if (mainMenu && !mainMenu->CanClick(ToMask(UIClickOptions::None), true) &&
      mainMenu->CanClick(ToMask(UIClickOptions::Play), true))
    return;
  StopLocalizing();
  const bool wasShown = IsShown();
  SetShown(container.Get(), false);
  // Raised for a panel the player saw close, not for the hiding at binding.
  if (wasShown && mainMenu) mainMenu->FireClosedPreGame();
}

// Reports the action as handled whenever the panel is showing, even if Hide declined to close it.
bool PreGamePanel::OnGoBack() {
  if (!IsShown()) return false;
  Hide();
  return true;
}

// Closes directly rather than through Hide, so the host's closing check is bypassed and
// FireClosedPreGame is not raised.
void PreGamePanel::PlayLevel() {
  StopLocalizing();
  SetShown(container.Get(), false);
  if (mainMenu) mainMenu->OnGoToGamePlayClicked();
}

void PreGamePanel::TryPurchaseOnFire() {
  if (!player) return;
  PlayerProfileData& data = player->Data();
  const std::int32_t cost = OnFireMainMenuCost();
  if (data.virezeMoney < cost) {
    // Passes the shortfall to the store: holding 120 against a cost of 200 asks for 80.
    if (mainMenu) mainMenu->ShowMiniStore(true, cost - data.virezeMoney);
    return;
  }
  data.virezeMoney -= cost;
  // Sent after the deduction, so the balance reported is what the player has left.
  PlayAnalytics::SpentVirezeMoney(-1, cost, data.virezeMoney, "Purchase On Fire - Main Menu");
  data.winStreak = kFullStreak;
  fireMeter.Show();
  fireMeter.UpdateMeter(kFullStreak);
  if (mainMenu) mainMenu->UpdateVirezeMoney();
  SetShown(onFireButton.Get(), false);
  // Saved last, so the charge and the full streak are stored together.
  player->Save();
}

void RegisterPreGamePanel() {
  UiScreenRegistry::RegisterPreGamePanel([] { return std::make_unique<PreGamePanel>(); });
}

}  // namespace Quorbit
