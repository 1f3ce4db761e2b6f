/*
 * Builds the title screen, wires its buttons, and runs two asynchronous sequences from them: one
 * loads the player and moves on to the intro tutorial or the hub, the other loads the player and
 * shows the account web view. Construct must finish first, because it finds the popups, texts and
 * buttons that revealing, the update check and Back later use. Each sequence has its own flag that
 * drops repeated taps, and tests a weak copy of alive_ after a wait before it touches the title
 * again. UI::instance does the loading, the curtain, the notices and the screen changes.
 */
#include "src/menus/Title.h"

#include <charconv>
#include <exception>
#include <utility>
#include <vector>

#include "engine/app/Application.h"
#include "engine/async/Delay.h"
#include "engine/input/Input.h"
#include "engine/log/ExceptionText.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/foundation/FindUtil.h"
#include "src/localization/LocalizationManager.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/profile/PlayerProfileData.h"
#include "src/services/analytics/AnalyticsManager.h"
#include "src/shell/root/UI.h"
#include "src/shell/startup/BuildNumber.h"
#include "src/shell/views/PopInput.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/shell/views/UiUtil.h"

namespace Quorbit {

namespace {

// Accepts null, so callers can pass the result of a lookup straight in and a layout without that
// object is simply left alone.
void SetShown(engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

// Without a localization manager the key itself is shown, so the update prompt still reads "Update
// now" rather than staying blank.
std::string Localized(const std::string& key) {
  if (LocalizationManager* manager = LocalizationManager::Instance()) return manager->GetText(key);
  return key;
}

// Whole numbers of a dot-separated text; none when a part is empty or not a whole number.
std::optional<std::vector<long long>> VersionParts(const std::string& text) {
  // "1.20.3" gives 1, 20, 3. "1..3", "1.2." and an empty text give none, because each of them
  // contains a part of zero length.
  std::vector<long long> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = text.find('.', start);
    const std::size_t end = dot == std::string::npos ? text.size() : dot;
    long long value = 0;
    const char* first = text.data() + start;
    const char* last = text.data() + end;
    const auto [ptr, ec] = std::from_chars(first, last, value);
    // from_chars stops at the first character it cannot use, so ptr short of last rejects "2b",
    // and a number too large for long long is reported in ec. It does accept a minus sign, hence
    // the separate test for negative values.
    if (first == last || ec != std::errc() || ptr != last || value < 0) return std::nullopt;
    parts.push_back(value);
    if (dot == std::string::npos) return parts;
    // After a trailing dot, start equals the text size; the next round then reads an empty part
    // and rejects the text.
    start = dot + 1;
  }
}

}  // namespace

std::optional<int> Title::CompareVersions(const std::string& currentVersion, const std::string& newVersion) {
  const auto current = VersionParts(currentVersion);
  const auto next = VersionParts(newVersion);
  if (!current || !next) return std::nullopt;
  // The loop needs no bound of its own: one of the two size checks ends it when the shorter list
  // runs out. "1.2" against "1.10" gives -1, since 2 is below 10 as a number, and "1.2" against
  // "1.2.0" also gives -1, since an extra part counts as newer even when it is zero.
  for (std::size_t i = 0;; ++i) {
    if (i >= current->size()) return next->size() > current->size() ? -1 : 0;
    if (i >= next->size()) return 1;
    if ((*current)[i] > (*next)[i]) return 1;
    if ((*current)[i] < (*next)[i]) return -1;
  }
}

engine::Task<> Title::Construct(engine::Transform* container) {
  auto loading = SceneScreen::Construct(container);  // named first: see Task.h
  co_await loading;
  engine::Transform* root = Root()->transform();
  std::weak_ptr<const int> alive = alive_;
  // Turns a member function into a click action. The raw this is captured beside the weak life and
  // is used only once that life has been found unexpired.
  auto bind = [this, alive](void (Title::*handler)()) {
    return [this, alive, handler] {
      if (!alive.expired()) (this->*handler)();
    };
  };
  UiUtil::AttachClick(root, "Button", bind(&Title::OnGoToGamePlayClicked));
  skipTutorial = UiUtil::AttachClick(root, "SkipTutorial", bind(&Title::OnSkipTutorial));
  resetData = UiUtil::AttachClick(root, "ResetData", bind(&Title::OnResetData));
  accountButton = UiUtil::AttachClick(root, "AccountButton", bind(&Title::OnIvePlayedBeforeClicked));
  if (skipTutorial) skipTutorial->gameObject()->SetActive(false);
  if (resetData) resetData->gameObject()->SetActive(false);

  if (auto* build = FindUtil::Child<engine::Text>(root, "BuildNumber"))
    build->SetText("V:" + engine::Application::version() + "." + BuildNumber::GetBuildID());

  // Each popup is stored before its init method runs, because that method works on the stored ref
  // and returns early when it is empty. Both popups end up hidden, whatever state the layout had
  // them in.
  quitPopup = FindUtil::Child(Root(), "Popup");
  QuitPopupInit();
  SetShown(quitPopup.Get(), false);
  updatePopup = FindUtil::Child(Root(), "UpdatePopup");
  UpdatePopupInit();
  SetShown(updatePopup.Get(), false);
}

void Title::QuitPopupInit() {
  engine::GameObject* popup = quitPopup.Get();
  if (!popup) return;
  // The actions look the popup up again through the ref at each tap instead of keeping the raw
  // pointer. They never touch the title, so they need no life check.
  engine::Ref<engine::GameObject> ref(popup);
  auto hide = [ref] { SetShown(ref.Get(), false); };
  UiUtil::AttachClick(popup->transform(), "CloseBg", hide);
  UiUtil::AttachClick(popup->transform(), "Close", hide);
  UiUtil::AttachClick(popup->transform(), "Cancel", hide);
  UiUtil::AttachClick(popup->transform(), "Okay", [] { engine::Application::Quit(); });
}

void Title::UpdatePopupInit() {
  engine::GameObject* popup = updatePopup.Get();
  if (!popup) return;
  engine::Ref<engine::GameObject> ref(popup);
  // Cancel is kept in a member because CheckUpgrade hides it when the update is compulsory.
  upgradeCancel = UiUtil::AttachClick(popup->transform(), "Cancel", [ref] { SetShown(ref.Get(), false); });
  std::weak_ptr<const int> alive = alive_;
  UiUtil::AttachClick(popup->transform(), "Okay", [this, alive] {
    if (!alive.expired()) OnUpgrade();
  });
  upgradeText = FindUtil::Child<engine::Text>(popup->transform(), "Description");
}

engine::Task<> Title::Reveal(Callback onCompleteCallback) {
  auto revealing = SceneScreen::Reveal(std::move(onCompleteCallback));  // named first: see Task.h
  co_await revealing;
  // Both run on each reveal rather than once in Construct, so a title shown again reflects the
  // current identity and settings.
  UpdateLoginDetails();
  CheckUpgrade();
}

void Title::CheckUpgrade() {
  const auto sku = SkuSettings::Instance();
  if (!sku || !sku->versions) return;
  const std::string& app = engine::Application::version();
  const auto belowMinimum = CompareVersions(app, sku->versions->minimum);
  const auto belowCurrent = CompareVersions(app, sku->versions->current);
  // A version that is not a whole-number text cannot be compared: no prompt rather than a guess.
  if (!belowMinimum || !belowCurrent) {
    engine::Debug::LogWarning("Title: versions not comparable: " + app + ", " + sku->versions->minimum + ", " +
                              sku->versions->current);
    return;
  }
  // With app 1.4.0, minimum 1.5.0 and current 1.6.0 the update is forced: no Cancel, "Update now".
  // With minimum 1.2.0 instead it is optional: Cancel stays, "Update soon". An app at or above
  // both versions returns without a prompt.
  const bool forced = *belowMinimum < 0;
  if (!forced && *belowCurrent >= 0) return;
  SetShown(updatePopup.Get(), true);
  // Set in both cases, since an earlier forced prompt may have left the button hidden.
  if (RedererBallButton* cancel = upgradeCancel.Get()) cancel->gameObject()->SetActive(!forced);
  if (engine::Text* text = upgradeText.Get()) text->SetText(Localized(forced ? "Update now" : "Update soon"));
}

void Title::OnUpgrade() {
  const auto sku = SkuSettings::Instance();
  // Missing settings give an empty address, which fails the prefix test below and so ends in the
  // same refusal as a wrong scheme.
  const std::string url = sku && sku->versions ? sku->versions->updateURL : std::string();
  // The address comes from downloaded settings: only a secure web page is handed on.
  if (url.rfind("https://", 0) != 0) {
    engine::Debug::LogWarning("Title: update address refused: \"" + url + "\"");
    return;
  }
  engine::Application::OpenURL(url);
}

void Title::UpdateLoginDetails() {
  engine::GameObject* account = accountButton ? accountButton->gameObject() : nullptr;
  if (!account) return;
  std::optional<Tessaro::Identity> identity;
  PlayerService* service = UI::instance ? UI::instance->playerService.Get() : nullptr;
  // A service standing in for the player files (created only by a load from them) has no identity to give.
  if (service && service->Created()) {
    try {
      identity = service->GetCurrentPlayerIdentity();
    } catch (const std::exception& e) {
      // An unreadable identity file shows the login, as no identity does.
      engine::Debug::LogWarning(std::string("Title: the current identity could not be read: ") + e.what());
    }
  }
  engine::GameObject* loggedIn = FindUtil::Child(account, "LoggedIn");
  // Exactly one of the two is meant to be visible: "Login" without an identity, "LoggedIn" with
  // one.
  SetShown(FindUtil::Child(account, "Login"), !identity);
  SetShown(loggedIn, identity.has_value());
  if (!identity || !loggedIn) return;
  if (auto* text = FindUtil::Child<engine::Text>(loggedIn->transform(), "Text")) {
    // An identity without a display name still counts as logged in; its name is then an empty
    // text.
    const std::string name = identity->DisplayName.value_or("");
    LocalizationManager* manager = LocalizationManager::Instance();
    text->SetText(manager ? manager->FormatWith("LoggedIn", name) : name);
  }
}

namespace {
// A null failure means the load returned normally but delivered no player, so there is no
// exception text to show.
std::string Describe(const std::exception_ptr& failure) {
  return failure ? engine::ExceptionText(failure, "unknown error") : "no player";
}
}  // namespace

void Title::OnGoToGamePlayClicked() {
  // A second tap while the first start runs would load the player twice.
  if (starting_ || !UI::instance) return;
  // Raised before the task starts and lowered by StartAsync, either after a failed load or once
  // the next screen has loaded.
  starting_ = true;
  StartAsync().Forget();
}

engine::Task<> Title::StartAsync() {
  std::weak_ptr<const int> alive = alive_;
  UI* ui = UI::instance;
  auto covering = ui->OnLoadIn();  // named first: see Task.h
  co_await covering;
  if (alive.expired()) co_return;
  // This runs before the load, so a retry after a failed load calls it again.
  AnalyticsManager::StartSession(BuildNumber::GetBuildID(),
                                 engine::RuntimePlatformName(engine::Application::platform()));
  // The failure is carried out of the catch block because C++ does not allow co_await inside a
  // handler, and lifting the curtain has to be awaited.
  std::exception_ptr failure;
  std::shared_ptr<RuzavevArededUdedur> loadedPlayer;
  try {
    auto loading = ui->LoadPlayer();  // named first: see Task.h
    loadedPlayer = co_await loading;
  } catch (...) {
    // Whatever the load threw, the curtain must lift: the player is told and may retry.
    failure = std::current_exception();
  }
  if (alive.expired()) co_return;
  player = loadedPlayer;
  if (failure || !player) {
    engine::Debug::LogError("Title: the player could not be loaded: " + Describe(failure));
    // Lowered before the notice appears; otherwise its retry action would be dropped by the guard
    // in OnGoToGamePlayClicked.
    starting_ = false;
    auto uncovering = ui->OnLoadOut();  // named first: see Task.h
    co_await uncovering;
    if (alive.expired()) co_return;
    std::weak_ptr<const int> retryLife = alive_;
    ui->ShowProgressNotice(UI::NoticeForLoadFailure(failure), [this, retryLife] {
      if (!retryLife.expired()) OnGoToGamePlayClicked();
    });
    co_return;
  }
  if (const auto* file = player->GetDataFile(); file && file->StartedOverDamaged())
    ui->ShowProgressNotice(UI::ProgressNotice::DamagedSetAside);
  ui->InitPurchaser();
  // Shared with the callback, so the flag stays valid however long the root view keeps that
  // callback.
  auto loaded = std::make_shared<bool>(false);
  auto onLoaded = [loaded] { *loaded = true; };
  if (player->Data().ShouldRunTutorial(TutorialType::Intro))
    ui->MoveToMainMenuTutorial(onLoaded);
  else
    ui->MoveToMainMenu(onLoaded, nullptr, false, false);
  // Yields between checks instead of blocking the main thread, and keeps the curtain in place
  // until the move reports back. Whichever move was chosen must call onLoaded for this wait to
  // end.
  while (!*loaded) {
    auto wait = engine::Delay(1);  // named first: see Task.h
    co_await wait;
  }
  if (!alive.expired()) starting_ = false;
  // The move may have destroyed this title, yet the curtain must still lift, so from here on only
  // locals are used.
  auto uncovering = ui->OnLoadOut();  // named first: see Task.h
  co_await uncovering;
}

void Title::OnIvePlayedBeforeClicked() {
  if (Platform::IsEditor()) {
    engine::Debug::Log("webview isn't available in the editor");
    return;
  }
  // One account sequence at a time: a second tap while the player loads would open two views.
  if (accounting_ || !UI::instance) return;
  accounting_ = true;
  AccountAsync().Forget();
}

engine::Task<> Title::AccountAsync() {
  std::weak_ptr<const int> alive = alive_;
  UI* ui = UI::instance;
  std::exception_ptr failure;
  std::shared_ptr<RuzavevArededUdedur> loadedPlayer;
  try {
    auto loading = ui->LoadPlayer();  // named first: see Task.h
    loadedPlayer = co_await loading;
  } catch (...) {
    failure = std::current_exception();
  }
  if (alive.expired()) co_return;
  player = loadedPlayer;
  if (failure || !player) {
    engine::Debug::LogError("Title: the player could not be loaded: " + Describe(failure));
    accounting_ = false;
    ui->MiniLoad(false);
    ui->ShowProgressNotice(UI::NoticeForLoadFailure(failure));
    co_return;
  }
  // A set canceller also marks the web view as open: OnGoBack then cancels it instead of toggling
  // the quit popup. It therefore has to exist before the view is shown.
  webviewCanceller = std::make_shared<engine::CancellationTokenSource>();
  try {
    auto showing = ui->ShowWebviewTillClosed(player, webviewCanceller->Token());  // named first: see Task.h
    co_await showing;
  } catch (const std::exception& e) {
    // The root view has taken its curtain down; Back must toggle the quit popup again.
    if (!alive.expired()) engine::Debug::LogError(std::string("Title: account view failed: ") + e.what());
  }
  if (alive.expired()) co_return;
  // Reached when the view closes normally and when it ends with a standard exception. Back returns
  // to the quit popup, the account button works again, and the login state is read anew because
  // the view may have changed it.
  webviewCanceller.reset();
  accounting_ = false;
  UpdateLoginDetails();
}

void Title::OnSkipTutorial() {
  engine::Delay(1).Forget();
}

void Title::Update(float deltaTime) {
  // Before the reveal neither the base update nor the Back key is handled.
  if (!IsRevealed()) return;
  SceneScreen::Update(deltaTime);
  if (PopInput::GetKeyDownOnce(engine::KeyCode::Escape)) OnGoBack();
}

void Title::OnGoBack() {
  if (webviewCanceller) {
    // The member is emptied before Cancel, since cancelling may resume AccountAsync at once and
    // that resets the same member. The local keeps the source alive during the call.
    auto canceller = std::move(webviewCanceller);
    webviewCanceller.reset();
    canceller->Cancel();
    return;
  }
  // With no web view open, one Back shows the quit popup and the next hides it.
  if (engine::GameObject* popup = quitPopup.Get()) popup->SetActive(!popup->activeSelf());
}

}  // namespace Quorbit
