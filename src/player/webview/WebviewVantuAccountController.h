#pragma once
// The backend account's web pages in an in-app web view. UniWebViewForVantu adapts the platform's
// web view; WebviewVantuAccountController loads the account page in it and disposes itself (closing
// the view and raising ClosedEvent once) when the page asks to close or the load's token is
// cancelled. Page contents and their message bridge grow here. Main thread only.
#include <memory>
#include <string>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"

namespace engine {
class IWebView;
}

namespace Quorbit {

class UniWebViewForVantu {
 public:
  // A new hidden platform web view.
  UniWebViewForVantu();
  const std::shared_ptr<engine::IWebView>& view() const { return view_; }

 private:
  std::shared_ptr<engine::IWebView> view_;
};

class WebviewVantuAccountController : public std::enable_shared_from_this<WebviewVantuAccountController> {
 public:
  // The page address the web view is given.
  static std::string PageUrl(const std::string& systemLanguage, const std::string& version,
                             const std::string& noVantuID, int webviewVersion);

  // Loads the account page and shows it. Fails with OperationCanceledException when the token
  // is cancelled during the load and with Tessaro::NetworkException when the page fails to load.
  static engine::Task<std::shared_ptr<WebviewVantuAccountController>> Load(
      std::shared_ptr<UniWebViewForVantu> adapter, std::string systemLanguage, std::string version,
      std::string noVantuID, int webviewVersion, engine::CancellationToken token);

  // Raised once, when the controller disposes itself.
  engine::Event<> ClosedEvent;
  // Closes the view and raises ClosedEvent (once).
  void Dispose();
  bool IsDisposed() const { return disposed_; }

 private:
  std::shared_ptr<UniWebViewForVantu> adapter_;
  engine::CancellationTokenRegistration cancelRegistration_;
  engine::EventToken closeMessage_;
  bool disposed_ = false;
};

}  // namespace Quorbit
