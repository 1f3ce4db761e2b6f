#include "src/player/webview/WebviewVantuAccountController.h"

#include <utility>

#include "engine/async/TaskCompletionSource.h"
#include "engine/platform/IWebView.h"
#include "engine/platform/PlatformServices.h"
#include "src/backend/transport/InternetException.h"

namespace Quorbit {

UniWebViewForVantu::UniWebViewForVantu() {
  if (auto service = engine::PlatformServices::WebViews()) view_ = service->Create();
}

std::string WebviewVantuAccountController::PageUrl(const std::string& systemLanguage, const std::string& version,
                                                   const std::string& noVantuID, int webviewVersion) {
  return "https://account.vantu.invalid/v" + std::to_string(webviewVersion) + "/?lang=" + systemLanguage +
         "&version=" + version + "&device=" + noVantuID;
}

engine::Task<std::shared_ptr<WebviewVantuAccountController>> WebviewVantuAccountController::Load(
    std::shared_ptr<UniWebViewForVantu> adapter, std::string systemLanguage, std::string version,
    std::string noVantuID, int webviewVersion, engine::CancellationToken token) {
  token.ThrowIfCancellationRequested();
  std::shared_ptr<engine::IWebView> view = adapter ? adapter->view() : nullptr;
  const std::string url = PageUrl(systemLanguage, version, noVantuID, webviewVersion);
  if (!view) throw Tessaro::NetworkException(url, "No web view available");
  auto controller = std::make_shared<WebviewVantuAccountController>();
  controller->adapter_ = adapter;

  engine::TaskCompletionSource<> loaded;
  engine::EventToken onFinished = view->pageFinished.Subscribe([loaded](int) { loaded.TrySetResult(); });
  engine::EventToken onError = view->pageError.Subscribe([loaded, url](int code, const std::string& message) {
    loaded.TrySetException(std::make_exception_ptr(
        Tessaro::NetworkException(url, "Page error " + std::to_string(code) + ": " + message)));
  });
  {
    engine::CancellationTokenRegistration whileLoading = token.Register([loaded] { loaded.TrySetCanceled(); });
    view->Load(url);
    auto waiting = loaded.Task();  // named first: see Task.h
    try {
      co_await waiting;
    } catch (...) {
      view->Close();
      throw;
    }
  }
  view->Show(false, 0.0f);
  std::weak_ptr<WebviewVantuAccountController> weak = controller;
  controller->closeMessage_ = view->messageReceived.Subscribe([weak](const engine::WebViewMessage& message) {
    if (message.path != "close") return;
    if (auto self = weak.lock()) self->Dispose();
  });
  controller->cancelRegistration_ = token.Register([weak] {
    if (auto self = weak.lock()) self->Dispose();
  });
  co_return controller;
}

void WebviewVantuAccountController::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  closeMessage_.Dispose();
  if (adapter_ && adapter_->view()) adapter_->view()->Close();
  auto keep = shared_from_this();  // a handler may drop the last other reference
  ClosedEvent.Invoke();
}

}  // namespace Quorbit
