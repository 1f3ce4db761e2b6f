#pragma once
// The account page in the platform's web view. UniWebViewForVantu adapts the engine's web view to
// the page bridge (full screen, links open outside, never closing by itself, loads with total and
// stall time-outs measured on the engine clock). WebviewVantuAccountController owns one open page
// and turns its events into account actions of the player's account controller: each action hides
// the page, runs, reloads the page (so it shows the new account state) and shows it again, or shows
// the page's tool tip for the login kind when it failed. It closes (raising ClosedEvent once) on
// the page's "close", on the token's cancellation or when its owner disposes it; an action that
// ends after that touches nothing. Main thread only.
#include <memory>
#include <string>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/platform/WebViewMessage.h"
#include "src/player/accounts/VantuWebView.h"

namespace engine {
class IWebView;
}

namespace Tessaro::Players {
class VantuAccountController;
}

namespace Quorbit {

class UniWebViewForVantu final : public WebviewForVantu, public std::enable_shared_from_this<UniWebViewForVantu> {
 public:
  // A new full-screen hidden view from the platform's web-view service (none without one: every
  // load then fails with NetworkException).
  UniWebViewForVantu();
  ~UniWebViewForVantu() override;

  void SetMessageHandler(MessageHandlerDelegate handler) override { messageHandler_ = std::move(handler); }
  const MessageHandlerDelegate& MessageHandler() const { return messageHandler_; }
  void Hide() override;
  void Show() override;
  void RunJavascript(const std::string& script) override;
  engine::Task<> LoadPage(std::string url, TimeoutSettings timeouts, engine::CancellationToken token) override;
  std::string CurrentUrl() const override;
  void Dispose() override;
  bool IsDisposed() const override { return disposed_; }

  const std::shared_ptr<engine::IWebView>& view() const { return view_; }

 private:
  void ReceiveMessage(const engine::WebViewMessage& message);

  MessageHandlerDelegate messageHandler_;
  std::shared_ptr<engine::IWebView> view_;
  engine::EventToken messages_;
  bool disposed_ = false;
};

class WebviewVantuAccountController : public std::enable_shared_from_this<WebviewVantuAccountController> {
 public:
  // Opens the page (VantuWebView::Load) and wires it. Time-outs default to 30 s total, 10 s stall.
  static engine::Task<std::shared_ptr<WebviewVantuAccountController>> Load(
      std::shared_ptr<WebviewForVantu> webView, std::shared_ptr<Tessaro::Players::VantuAccountController> controller,
      SystemLanguage systemLanguage, GameVersion gameVersion, std::string noVantuID, std::int32_t webviewVersion,
      engine::CancellationToken token, TimeoutSettings timeouts = TimeoutSettings::Default());

  WebviewVantuAccountController(std::shared_ptr<Tessaro::Players::VantuAccountController> controller,
                                std::shared_ptr<VantuWebView> page, TimeoutSettings timeouts);
  ~WebviewVantuAccountController();
  WebviewVantuAccountController(const WebviewVantuAccountController&) = delete;
  WebviewVantuAccountController& operator=(const WebviewVantuAccountController&) = delete;

  // Raised once, when the page is closed for any reason.
  engine::Event<> ClosedEvent;
  void Dispose();
  bool IsDisposed() const { return disposed_; }

  // One account action with the page hidden (fire and forget).
  void PerformAccountTask(engine::Task<> task, Tessaro::AuthProviderType kind);
  engine::Task<> PerformAccountTaskAsync(engine::Task<> task, Tessaro::AuthProviderType kind);

  const std::shared_ptr<VantuWebView>& Page() const { return page_; }

 private:
  // Subscriptions and the token registration, made once the controller is shared.
  void Wire(engine::CancellationToken token);

  std::shared_ptr<Tessaro::Players::VantuAccountController> controller_;
  std::shared_ptr<VantuWebView> page_;
  TimeoutSettings timeouts_;
  engine::CancellationTokenRegistration cancelRegistration_;
  engine::EventToken onClosed_, onUpdated_, onLinked_, onLinking_, onLoggedIn_, onLoginToProvider_;
  bool disposed_ = false;
};

}  // namespace Quorbit
