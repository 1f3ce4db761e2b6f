// The root view's shared popups (session issue, quit, data conflict, no internet), the shared
// cancel button and the account web view behind the curtain.
#include <cerrno>
#include <exception>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/app/Application.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/backend/endpoints/Api.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/backend/transport/BackendSettings.h"
#include "src/player/accounts/VantuAccountController.h"
#include "src/backend/transport/InternetException.h"
#include "src/foundation/FindUtil.h"
#include "src/localization/Language.h"
#include "src/localization/LocalizationManager.h"
#include "src/player/RuzavevArededUdedur.h"
#include "src/player/webview/WebviewVantuAccountController.h"
#include "src/shell/root/DataConflictResolver.h"
#include "src/shell/root/UI.h"

#include "engine/core/FolderLock.h"
#include "engine/io/IOExceptions.h"
#include "src/shell/views/BasicPopup.h"
#include "src/shell/views/OnlineUtil.h"
#include "src/shell/views/RedererBallButton.h"
#include "src/shell/views/TransitionManager.h"
#include "src/shell/views/UiUtil.h"

namespace Quorbit {

namespace {

// A missing popup or a missing child label is skipped silently, so callers may pass
// sessionIssuePopup's pointer without checking it first.
void SetText(engine::GameObject* popup, const char* name, const std::string& value) {
  if (!popup) return;
  if (auto* text = FindUtil::Child<engine::Text>(popup->transform(), name, true)) text->SetText(value);
}

// A notice with no cancel text shows one button, centred; with one, the okay button stands
// opposite the cancel text (mirrored languages have both already swapped sides).
void PlaceSessionButtons(engine::GameObject* popup, bool withCancel) {
  // The cancel position is only read here, never written, so repeated calls switch freely between
  // the two layouts. With the cancel text at x = 180, the okay button goes to -180; in a mirrored
  // layout with cancel at -180 it goes to 180; with no cancel text it goes to 0. Its y is kept.
  if (!popup) return;
  auto* cancel = FindUtil::Child(popup->transform(), "CancelText", true);
  auto* okay = dynamic_cast<engine::RectTransform*>(FindUtil::Child(popup->transform(), "OKButton", true));
  if (cancel) cancel->gameObject()->SetActive(withCancel);
  auto* cancelRect = dynamic_cast<engine::RectTransform*>(cancel);
  // The cancel text has already been shown or hidden by this point. Only the move is skipped when
  // either child is missing or has no RectTransform.
  if (!okay || !cancelRect) return;
  engine::Vector2 at = okay->anchoredPosition();
  at.x = withCancel ? -cancelRect->anchoredPosition().x : 0.0f;
  okay->SetAnchoredPosition(at);
}

}  // namespace

// One panel serves every session notice, so a new call replaces the texts, the layout and both
// actions of the notice before it. Without a panel nothing is shown, but the two actions are still
// stored.
void UI::InitSessionIssuePopup(const std::string& title, const std::string& description, const std::string& okayText,
                               const std::string& cancelText, Action onClickedOkay, Action onClickedCancel) {
  engine::GameObject* popup = sessionIssuePopup.Get();
  if (popup) popup->SetActive(true);
  SetText(popup, "Title", title);
  SetText(popup, "Description", description);
  SetText(popup, "OKText", okayText);
  SetText(popup, "CancelText", cancelText);
  // An empty cancel text is what selects the single-button layout; there is no separate flag for
  // it.
  PlaceSessionButtons(popup, !cancelText.empty());
  // Both actions are overwritten even when the new ones are null, so a click cannot run an action
  // left by an earlier notice.
  OnClickedPopupOkay = std::move(onClickedOkay);
  OnClickedPopupCancel = std::move(onClickedCancel);
}

void UI::InitSessionIssuePopup(const std::string& title, const std::string& description, const std::string& okayText,
                               Action onClickedOkay) {
  // An earlier long form's cancel action must not run from this notice's "Close".
  InitSessionIssuePopup(title, description, okayText, "", std::move(onClickedOkay), nullptr);
}

// The notice kind selects the title and the text separately, because some kinds share a title.
// DamagedSetAside, for example, gets "ProgressUnreadableTitle" with "ProgressDamagedText", while
// CouldNotBeRead gets the same title with "ProgressUnreadableText". A new kind needs a look at
// both chains, since their last branch takes whatever is not named.
void UI::ShowProgressNotice(ProgressNotice notice, Action retry) {
  const char* title = notice == ProgressNotice::CannotBeSaved ? "ProgressUnsavedTitle"
                      : notice == ProgressNotice::InUse       ? "ProgressInUseTitle"
                                                              : "ProgressUnreadableTitle";
  const char* text = notice == ProgressNotice::CannotBeSaved     ? "ProgressUnsavedText"
                     : notice == ProgressNotice::DamagedSetAside ? "ProgressDamagedText"
                     : notice == ProgressNotice::InUse           ? "ProgressInUseText"
                                                                 : "ProgressUnreadableText";
  // The label must be chosen before retry is moved into the popup on the next line, as a
  // moved-from function no longer tells whether an action was given.
  const std::string button = GetText(retry ? "Retry" : "Okay");
  InitSessionIssuePopup(GetText(title), GetText(text), button, std::move(retry));
}

// Sorts a failure by rethrowing it and letting the handlers match its type. Whatever they do not
// recognise, including a null pointer, leaves the try block and ends as CouldNotBeRead.
UI::ProgressNotice UI::NoticeForLoadFailure(const std::exception_ptr& failure) {
  // A disk that is full or refuses writing, or a data folder that cannot be made because a file
  // stands where it or a folder above it would go: nothing can be saved.
  const auto unwritable = [](int error) {
    // With these codes ENOSPC, for instance, leads to CannotBeSaved, while an EIO is not listed
    // and ends as CouldNotBeRead.
    return error == EROFS || error == ENOSPC || error == EACCES || error == EPERM || error == EDQUOT ||
           error == ENOTDIR;
  };
  try {
    if (failure) std::rethrow_exception(failure);
  } catch (const engine::FolderInUseException&) {
    // Handlers are tried from top to bottom, so a folder in use is settled here before any error
    // number is looked at.
    return ProgressNotice::InUse;
  } catch (const engine::io::IOException& e) {
    // An IOException with another error number does not go on to the system_error handler below;
    // it drops straight to the final return.
    if (unwritable(e.Error())) return ProgressNotice::CannotBeSaved;
  } catch (const std::system_error& e) {
    // The number is compared with errno constants only in the generic category, because the same
    // value can mean something else in another category.
    if (e.code().category() == std::generic_category() && unwritable(e.code().value()))
      return ProgressNotice::CannotBeSaved;
  } catch (...) {
  }
  return ProgressNotice::CouldNotBeRead;
}

void UI::QuitPopupInit() {
  engine::GameObject* popup = quitPopup.Get();
  if (!popup) return;
  // The click handlers outlive this call, so they hold a Ref and look the object up at each click
  // instead of keeping the raw pointer.
  engine::Ref<engine::GameObject> ref(popup);
  auto hide = [ref] {
    if (engine::GameObject* go = ref.Get()) go->SetActive(false);
  };
  UiUtil::AttachClick(popup->transform(), "CloseBg", hide);
  UiUtil::AttachClick(popup->transform(), "Close", hide);
  UiUtil::AttachClick(popup->transform(), "Cancel", hide);
  UiUtil::AttachClick(popup->transform(), "Okay", [] { engine::Application::Quit(); });
}

// Returns null when there is no panel, which the longer form uses to choose its fallback.
DataConflictResolver* UI::ShowDataConflict() {
  DataConflictResolver* resolver = dataResolver.Get();
  if (resolver) resolver->gameObject()->SetActive(true);
  return resolver;
}

void UI::ShowDataConflict(std::shared_ptr<Conflict> conflict, std::function<std::string()> getLocalBinary) {
  if (DataConflictResolver* resolver = ShowDataConflict()) {
    resolver->ShowConflict(std::move(conflict), std::move(getLocalBinary));
  } else if (conflict) {
    // No panel to ask on: the sync must not wait for ever.
    engine::Debug::LogError("UI: no data-conflict panel, the cloud copy is taken");
    // This is not a coroutine and cannot await, so the resolution is started and left to finish by
    // itself. getLocalBinary goes unused on this path.
    conflict->UseRemote().Forget();
  }
}

// Without a localization manager the key itself is returned, so a label shows its key instead of
// staying blank.
std::string UI::GetText(const std::string& key) {
  LocalizationManager* manager = LocalizationManager::Instance();
  return manager ? manager->GetText(key) : key;
}

// A plain function that hands back the manager's task. The exception for a missing manager is
// therefore thrown at the call itself, not when the task is awaited.
engine::Task<> UI::GotoAddress(std::string address, bool addToBackQueue) {
  if (!transitionManager) throw std::logic_error("UI: navigation before construction");
  auto config = std::make_shared<BackConfig>();
  config->addToBackQueue = addToBackQueue;
  return transitionManager->GotoAddress(std::move(address), std::move(config));
}

void UI::DeleteData() {
  if (PlayerService* service = playerService.Get()) service->DeleteAllData();
}

// Besides answering, this reveals the no-internet popup when the answer is no, so callers need not
// show a notice of their own.
engine::Task<bool> UI::HasInternetAccess(bool forceRetest) {
  auto checking = OnlineUtil::HasInternetAccess(forceRetest);  // named first: see Task.h
  const bool online = co_await checking;
  if (!online && internetPopup) internetPopup->Reveal();
  co_return online;
}

// There is one shared button and one action: a new action replaces the old without running it.
// OnLoadOut hides the button again once the curtain is gone.
void UI::SetCancelAction(Action cancel) {
  CancelSomething = std::move(cancel);
  if (RedererBallButton* button = cancelButton.Get()) button->gameObject()->SetActive(true);
}

void UI::CancelWebviewIfOpen() {
  if (!webviewCanceller) return;
  // Forgotten first: a cancel callback may open the next web view.
  std::shared_ptr<engine::CancellationTokenSource> source = std::move(webviewCanceller);
  webviewCanceller.reset();
  // The local pointer keeps the source alive while its callbacks run. A nested call finds the
  // member empty, or holding a newer source, and so never cancels this one twice.
  source->Cancel();
}

engine::Task<> UI::ShowWebviewTillClosed(std::shared_ptr<RuzavevArededUdedur> webPlayer,
                                         engine::CancellationToken canceller) {
  return ShowWebviewAsync(std::move(webPlayer), std::move(canceller));
}

// Raises the curtain, ends any earlier web view, runs the new one to its end, then lowers the
// curtain whether it succeeded or failed. A failure is rethrown only after that clean-up.
engine::Task<> UI::ShowWebviewAsync(std::shared_ptr<RuzavevArededUdedur> webPlayer,
                                    engine::CancellationToken canceller) {
  auto covering = OnLoadIn();  // named first: see Task.h
  co_await covering;
  MiniLoad(true);
  // Must come before the new source is stored: afterwards it would cancel the view about to open,
  // and the earlier source would be out of reach.
  CancelWebviewIfOpen();
  auto source = std::make_shared<engine::CancellationTokenSource>();
  webviewCanceller = source;
  std::weak_ptr<const int> life = alive_;
  // Kept in a variable because co_await is not allowed inside a catch handler, and the curtain has
  // to be lowered before the error goes on.
  std::exception_ptr failure;
  {
    // Only the web view opened here: a later call's view is not this token's to close.
    std::weak_ptr<engine::CancellationTokenSource> mine = source;
    // The caller's token is relayed into the local source, so OpenAndCloseWebview has a single
    // token to watch whichever side cancels.
    engine::CancellationTokenRegistration registration = canceller.Register([mine] {
      if (auto s = mine.lock()) s->Cancel();
    });
    // The button may be clicked after the root view is gone, hence the life check. It cancels
    // whichever web view is current at the click, not necessarily this one.
    SetCancelAction([this, life] {
      if (!life.expired()) CancelWebviewIfOpen();
    });
    try {
      auto open = OpenAndCloseWebview(std::move(webPlayer), source->Token());  // named first: see Task.h
      co_await open;
    } catch (...) {
      failure = std::current_exception();
    }
  }
  if (failure) {
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& e) {
      engine::Debug::LogError(std::string("UI: the account web view failed: ") + e.what());
    } catch (...) {
      engine::Debug::LogError("UI: the account web view failed");
    }
  }
  auto uncovering = OnLoadOut();  // named first: see Task.h
  co_await uncovering;
  MiniLoad(false);
  // Cancellation and network errors from opening the page are absorbed in OpenAndCloseWebview and
  // do not arrive here; other failures reach the caller.
  if (failure) std::rethrow_exception(failure);
}

// Loads the account page and then waits until its controller reports closing. The token is handed
// to Load alone; the later wait ends when closed is set.
engine::Task<> UI::OpenAndCloseWebview(std::shared_ptr<RuzavevArededUdedur> webPlayer,
                                       engine::CancellationToken canceller) {
  bool networkFailure = false;
  try {
    // A null player and a player without an account controller take the same fallback below.
    std::shared_ptr<Tessaro::Players::VantuAccountController> accounts =
        webPlayer ? webPlayer->VantuAccountController() : nullptr;
    if (!accounts) {
      // A player kept in memory has no backend client: the page opens without an account.
      const auto& backend = Tessaro::BackendSettings::Current();
      auto api = std::make_shared<Tessaro::Api>(webPlayer ? webPlayer->NoVantuID() : std::string(), backend.appID,
                                                backend.skuID, backend.skuSignature, Tessaro::Environments::PRODUCTION);
      accounts = std::make_shared<Tessaro::Players::VantuAccountController>(std::move(api), nullptr);
    }
    const Language active = LocalizationManager::Instance() ? LocalizationManager::Instance()->ActiveLanguage()
                                                           : Language::English;
    const SystemLanguage language = WebviewLanguageExtensions::ToSystemLanguage(active);
    const auto sku = SkuSettings::Instance();
    // Without loaded SKU settings, the version comes from a default-constructed Sku.
    const int webviewVersion = sku ? sku->settings.webviewVersion : Sku().settings.webviewVersion;
    auto adapter = std::make_shared<UniWebViewForVantu>();
    auto loading = WebviewVantuAccountController::Load(adapter, accounts, language,
                                                       GameVersion::Parse(engine::Application::version()),
                                                       webPlayer ? webPlayer->NoVantuID() : std::string(), webviewVersion,
                                                       canceller);  // named first: see Task.h
    std::shared_ptr<WebviewVantuAccountController> controller = co_await loading;
    engine::TaskCompletionSource<bool> closed;
    engine::EventToken onClosed = controller->ClosedEvent.Subscribe([closed] { closed.TrySetResult(true); });
    // Subscribing first and checking second leaves no gap: a view that closed before the
    // subscription would raise no further event, and the wait would never end. If both paths fire,
    // the second TrySetResult changes nothing.
    if (controller->IsDisposed()) closed.TrySetResult(true);
    auto waiting = closed.Task();  // named first: see Task.h
    co_await waiting;
  } catch (const engine::OperationCanceledException&) {
    // Cancelled by the button, the caller's token or a newer web view: a normal end.
  } catch (const Tessaro::NetworkException&) {
    networkFailure = true;
  }
  // The check runs here because a catch handler cannot await. Its answer is ignored:
  // HasInternetAccess reveals the popup itself when offline, and when online the method simply
  // ends.
  if (networkFailure) {
    auto checking = HasInternetAccess(false);  // named first: see Task.h
    co_await checking;
  }
}

}  // namespace Quorbit
