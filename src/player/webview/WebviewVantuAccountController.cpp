/*
 * Hosts the account page in the engine's web view and lets page events start account actions in
 * the game. Load opens the page through the adapter, builds a controller around it and wires the
 * two; from then on user details go straight to the account controller, while links and logins run
 * through PerformAccountTaskAsync. Both classes keep a disposed_ flag, set at the start of closing
 * and tested again after waits, because either may be closed while a coroutine is suspended. The
 * controller's event handlers hold weak references, so a subscription does not keep it alive.
 */
#include "src/player/webview/WebviewVantuAccountController.h"

#include <exception>
#include <utility>

#include "engine/app/Application.h"
#include "engine/async/Delay.h"
#include "engine/log/ExceptionText.h"
#include "engine/log/Log.h"
#include "engine/platform/IWebView.h"
#include "engine/platform/PlatformServices.h"
#include "engine/time/Clock.h"
#include "src/backend/endpoints/VantuAccount.h"
#include "src/backend/transport/InternetException.h"
#include "src/player/accounts/VantuAccountController.h"

namespace Quorbit {

namespace {

void Trace(const std::string& line) { engine::Debug::Log(line); }

constexpr float kShowSeconds = 0.4f;

}  // namespace

// --- adapter ---

UniWebViewForVantu::UniWebViewForVantu() {
  Trace("UniWebViewForVantu::UniWebViewForVantu()");
  // Without a web-view service view_ stays null. The other methods test for that, so the object
  // can still be held and called, and only LoadPage reports the lack as an error.
  if (auto service = engine::PlatformServices::WebViews()) view_ = service->Create();
  if (!view_) return;
  view_->SetFrame(engine::Rect{0, 0, static_cast<float>(engine::Screen::width()),
                               static_cast<float>(engine::Screen::height())});
  view_->SetOpenLinksExternally(true);
  // Closing is the game's decision (the back key goes through the shell).
  view_->SetShouldClose([] { return false; });
  // The handler captures a plain this, so the subscription must end before the object does:
  // Dispose drops messages_, and the destructor runs Dispose.
  messages_ = view_->messageReceived.Subscribe([this](const engine::WebViewMessage& message) { ReceiveMessage(message); });
}

UniWebViewForVantu::~UniWebViewForVantu() { Dispose(); }

void UniWebViewForVantu::ReceiveMessage(const engine::WebViewMessage& message) {
  if (disposed_ || !messageHandler_) return;
  // The copy also covers a handler that disposes this view: Dispose nulls messageHandler_, which
  // would otherwise destroy the function while it runs.
  auto handler = messageHandler_;  // the handler may replace itself
  handler(message.path, message.args);
}

void UniWebViewForVantu::Hide() {
  if (!disposed_ && view_) view_->Hide(false, kShowSeconds);
}

void UniWebViewForVantu::Show() {
  if (!disposed_ && view_) view_->Show(false, kShowSeconds);
}

void UniWebViewForVantu::RunJavascript(const std::string& script) {
  if (!disposed_ && view_) view_->EvaluateJavaScript(script);
}

std::string UniWebViewForVantu::CurrentUrl() const { return view_ && !disposed_ ? view_->url() : std::string(); }

// Waits by polling once per engine yield: the event handlers only record into a shared state, and
// the loop turns that state into a return or an exception. The object must be owned by a
// shared_ptr, or shared_from_this throws.
engine::Task<> UniWebViewForVantu::LoadPage(std::string url, TimeoutSettings timeouts, engine::CancellationToken token) {
  Trace("UniWebViewForVantu::LoadPage()");
  // The address may carry the app's secret in its fragment: errors and logs show it without.
  const std::string shown = VantuWebView::WithoutFragment(url);
  auto view = view_;
  if (disposed_ || !view) throw Tessaro::NetworkException(shown, "No web view available");
  // Keeps this object alive while suspended, since disposed_ is read after each resume.
  auto self = shared_from_this();
  struct LoadState {
    bool loaded = false;
    std::int64_t lastUpdate = 0;
    std::exception_ptr error;
  };
  // The handlers share ownership of the state, so an event arriving late still writes to live
  // memory.
  auto state = std::make_shared<LoadState>();
  const std::int64_t start = engine::Clock::UtcNowTicks();
  state->lastUpdate = start;
  engine::EventToken finished = view->pageFinished.Subscribe([state](int status) {
    Trace("UniWebViewForVantu::LoadPage - loaded, status " + std::to_string(status));
    state->loaded = true;
  });
  engine::EventToken progress = view->pageProgress.Subscribe([state](float fraction) {
    if (state->loaded) return;
    Trace("UniWebViewForVantu::LoadPage - progress " + std::to_string(static_cast<int>(fraction * 100.0f)));
    // Any progress report restarts the stall time; the total time keeps running from start.
    state->lastUpdate = engine::Clock::UtcNowTicks();
  });
  engine::EventToken failed = view->pageError.Subscribe([state, shown](int code, const std::string& message) {
    // Stored rather than thrown, so that it surfaces in the awaiting coroutine and not inside the
    // view's event code.
    state->error = std::make_exception_ptr(
        Tessaro::NetworkException(shown, "error " + std::to_string(code) + " - " + message));
  });
  // Loading starts only after the three subscriptions are in place, so an early event is not
  // missed.
  view->Load(url);
  while (!state->loaded) {
    auto frame = engine::Yield();  // named first: see Task.h
    co_await frame;
    // A finished page wins over a cancellation, error or time-out found on the same pass.
    if (state->loaded) break;
    token.ThrowIfCancellationRequested();
    if (disposed_) throw engine::OperationCanceledException();
    if (state->error) std::rethrow_exception(state->error);
    const std::int64_t now = engine::Clock::UtcNowTicks();
    // With 30 s total and 10 s stall, a page whose last progress came at 4 s fails just after 14
    // s, while one that keeps reporting progress fails just after 30 s.
    if (now - start > timeouts.TotalTimeout.Ticks() || now - state->lastUpdate > timeouts.StallTimeout.Ticks())
      throw Tessaro::NetworkException(shown, "webview load timed out");
  }
  Trace("UniWebViewForVantu::Load() --> loaded is now true");
}

void UniWebViewForVantu::Dispose() {
  if (disposed_) return;
  // Set before the calls below, so a nested Dispose returns at once and later messages are
  // dropped.
  disposed_ = true;
  Trace("UniWebViewForVantu::Destroy()");
  messages_.Dispose();
  messageHandler_ = nullptr;
  if (view_) view_->Close();
}

// --- controller ---

engine::Task<std::shared_ptr<WebviewVantuAccountController>> WebviewVantuAccountController::Load(
    std::shared_ptr<WebviewForVantu> webView, std::shared_ptr<Tessaro::Players::VantuAccountController> controller,
    SystemLanguage systemLanguage, GameVersion gameVersion, std::string noVantuID, std::int32_t webviewVersion,
    engine::CancellationToken token, TimeoutSettings timeouts) {
  // The controller pointer is copied here and moved only below, where the new object takes it.
  auto opening = VantuWebView::Load(std::move(webView), controller, systemLanguage, std::move(gameVersion),
                                    std::move(noVantuID), webviewVersion, timeouts, token);  // named first: see Task.h
  std::shared_ptr<VantuWebView> page = co_await opening;
  auto made = std::make_shared<WebviewVantuAccountController>(std::move(controller), std::move(page), timeouts);
  // Wiring has to wait for make_shared to return, as weak_from_this is still empty inside the
  // constructor.
  made->Wire(token);
  co_return made;
}

WebviewVantuAccountController::WebviewVantuAccountController(
    std::shared_ptr<Tessaro::Players::VantuAccountController> controller, std::shared_ptr<VantuWebView> page,
    TimeoutSettings timeouts)
    : controller_(std::move(controller)), page_(std::move(page)), timeouts_(timeouts) {}

WebviewVantuAccountController::~WebviewVantuAccountController() = default;

void WebviewVantuAccountController::Wire(engine::CancellationToken token) {
  std::weak_ptr<WebviewVantuAccountController> weak = weak_from_this();
  cancelRegistration_ = token.Register([weak] {
    if (auto self = weak.lock()) self->Dispose();
  });
  // If the token was already cancelled and its callback ran at once, the controller is closed by
  // now and must not subscribe to the page.
  if (disposed_) return;
  onClosed_ = page_->ClosedEvent.Subscribe([weak] {
    if (auto self = weak.lock()) self->Dispose();
  });
  // Shared by updates and links: both bring a new user model, which is passed on without hiding or
  // reloading the page.
  auto details = [weak](const Tessaro::UserModel& user) {
    auto self = weak.lock();
    if (self && !self->disposed_) self->controller_->LoadNewVantuAccountDetails(user);
  };
  onUpdated_ = page_->UpdatedEvent.Subscribe(details);
  onLinked_ = page_->LinkedEvent.Subscribe(details);
  onLinking_ = page_->LinkingEvent.Subscribe([weak](Tessaro::AuthProviderType kind) {
    auto self = weak.lock();
    if (!self || self->disposed_) return;
    self->PerformAccountTask(self->controller_->LinkToAuthProvider(kind), kind);
  });
  onLoggedIn_ = page_->LoggedInEvent.Subscribe([weak](const Tessaro::LoginResponseModel& reply) {
    auto self = weak.lock();
    if (!self || self->disposed_) return;
    // This event passes no provider kind, so EMAIL stands in for the log line and the error tip.
    self->PerformAccountTask(self->controller_->LogPlayerIn(reply), Tessaro::AuthProviderType::EMAIL);
  });
  onLoginToProvider_ = page_->LoginToAuthProviderEvent.Subscribe([weak](Tessaro::AuthProviderType kind, bool createFirst) {
    auto self = weak.lock();
    if (!self || self->disposed_) return;
    self->PerformAccountTask(self->controller_->LoginToAuthProvider(kind, createFirst), kind);
  });
}

void WebviewVantuAccountController::PerformAccountTask(engine::Task<> task, Tessaro::AuthProviderType kind) {
  // Nobody awaits this task, so a failed action has to be dealt with inside the coroutine.
  PerformAccountTaskAsync(std::move(task), kind).Forget();
}

engine::Task<> WebviewVantuAccountController::PerformAccountTaskAsync(engine::Task<> task, Tessaro::AuthProviderType kind) {
  // Holds the controller, and through it the page, until the action ends, even if the owner lets
  // go.
  auto self = shared_from_this();
  const auto& account = controller_->VantuAccount();
  // Taken as a copy before the wait, because the action may change the account and the later log
  // line wants the old id.
  const std::string before = account && account->ID ? *account->ID : std::string("null");
  Trace("WebviewVantuAccountController:: account action for " + Tessaro::AuthProviderTypeName(kind) + ", account " + before);
  std::exception_ptr failure;
  try {
    if (!disposed_) page_->Hide();
    // A throw here skips the reload, so the page comes back with its earlier content and the error
    // tip. A reload that throws takes the same path.
    co_await task;
    Trace("WebviewVantuAccountController:: account action done, account was " + before);
    if (!disposed_) {
      auto reloading = page_->LoadPage(timeouts_);  // named first: see Task.h
      co_await reloading;
    }
  } catch (...) {
    failure = std::current_exception();
  }
  // The page may have closed meanwhile: a released view is left alone.
  if (disposed_) co_return;
  if (failure) {
    engine::Debug::LogWarning("WebviewVantuAccountController:: the account action failed: " +
                              engine::ExceptionText(failure, "unknown error"));
    page_->ShowErrorMessage(kind);
  }
  page_->Show();
}

void WebviewVantuAccountController::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  Trace("WebviewVantuAccountController::Dispose()");
  auto keep = weak_from_this().lock();  // a handler may drop the last other reference
  onClosed_.Dispose();
  onUpdated_.Dispose();
  onLinked_.Dispose();
  onLinking_.Dispose();
  onLoggedIn_.Dispose();
  onLoginToProvider_.Dispose();
  // Listeners run after the page subscriptions are dropped but before the page is released, so
  // they can still reach Page() undisposed.
  if (ClosedEvent.Count() > 0) ClosedEvent.Invoke();
  ClosedEvent.Clear();
  if (page_) page_->Dispose();
}

}  // namespace Quorbit
