#pragma once
// The game's side of the account pages: builds the page address (two page versions), loads it,
// hands the app data and session to a version 1 page by script, and turns the page's messages
// into typed events. It drives the web view only through WebviewForVantu (the adapter implements
// it) and knows nothing of what the events lead to.
//
// The page is trusted only on the service's own hosts: a message or a script counts only while
// the view shows an https page (http on the loopback host) of the configured API or web-view
// base; anything else is dropped with a warning. Every value put into a script is an escaped
// JavaScript string literal; every value of the version 2 fragment is percent-encoded. The
// version 2 address carries the sku secret: it is never logged nor kept, and logged addresses
// stop before their fragment. A failure inside the message handler is logged by message type and
// the message dropped. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/Application.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "src/backend/endpoints/AuthProviderType.h"
#include "src/backend/endpoints/UserModels.h"
#include "src/foundation/TimeSpan.h"
#include "src/localization/Language.h"

namespace Tessaro::Players {
class VantuAccountController;
}

namespace Quorbit {

using SystemLanguage = engine::SystemLanguage;

struct TimeoutSettings {
  TimeSpan TotalTimeout;  // the longest a load may take from its start
  TimeSpan StallTimeout;  // the longest without load progress
  static TimeoutSettings Default() { return {TimeSpan::FromSeconds(30), TimeSpan::FromSeconds(10)}; }
};

class WebviewForVantu {
 public:
  using MessageHandlerDelegate =
      std::function<void(const std::string& type, const std::map<std::string, std::string>& args)>;
  virtual ~WebviewForVantu() = default;
  virtual void SetMessageHandler(MessageHandlerDelegate handler) = 0;
  virtual void Hide() = 0;
  virtual void Show() = 0;
  virtual void RunJavascript(const std::string& script) = 0;
  // Ends when the page has loaded; fails on error, time-out or cancellation.
  virtual engine::Task<> LoadPage(std::string url, TimeoutSettings timeouts, engine::CancellationToken token) = 0;
  // The address of the page shown now (empty before a load).
  virtual std::string CurrentUrl() const = 0;
  virtual void Dispose() = 0;
  virtual bool IsDisposed() const = 0;
};

// The game's version: its dotted numbers.
struct GameVersion {
  std::string text = "0.0";
  // "1.2.3" and "1.2.3.4" as given; anything that is not 2 to 4 dotted numbers reads as "0.0".
  static GameVersion Parse(const std::string& value);
};

class VantuWebView : public std::enable_shared_from_this<VantuWebView> {
 public:
  static constexpr const char* MESSAGE_LOADED = "loaded";
  static constexpr const char* MESSAGE_RESTORED = "restored";
  static constexpr const char* MESSAGE_UPDATE = "user/update";
  static constexpr const char* MESSAGE_LINKED = "linked";
  static constexpr const char* MESSAGE_LINKING = "linking";
  static constexpr const char* MESSAGE_LOGIN = "login";
  static constexpr const char* MESSAGE_ONLYLOGIN = "onlylogin";
  static constexpr const char* MESSAGE_CLOSE = "close";
  static constexpr const char* KEY_PROVIDER = "provider";
  static constexpr const char* KEY_DATA = "data";
  static constexpr const char* PLATFORM = "android";

  VantuWebView(std::shared_ptr<WebviewForVantu> webView,
               std::shared_ptr<Tessaro::Players::VantuAccountController> accountController,
               SystemLanguage systemLanguage, GameVersion gameVersion, std::string noVantuID, std::int32_t webviewVersion);
  ~VantuWebView();
  VantuWebView(const VantuWebView&) = delete;
  VantuWebView& operator=(const VantuWebView&) = delete;

  // Creates the bridge, loads the page, waits for its ready message (no time-out: only the token
  // ends that wait), shows the view. Any failure disposes the bridge and the view first.
  static engine::Task<std::shared_ptr<VantuWebView>> Load(
      std::shared_ptr<WebviewForVantu> webView, std::shared_ptr<Tessaro::Players::VantuAccountController> controller,
      SystemLanguage systemLanguage, GameVersion gameVersion, std::string noVantuID, std::int32_t webviewVersion,
      TimeoutSettings timeouts, engine::CancellationToken token);

  engine::Task<> LoadPage(TimeoutSettings timeouts, engine::CancellationToken token = {});
  std::string GetUri() const;
  void Show();
  void Hide();
  void ShowErrorMessage(Tessaro::AuthProviderType kind);
  // Drops the subscribers of the events (the ready event excepted) and disposes the view.
  void Dispose();
  bool IsDisposed() const { return disposed_; }
  void ReceiveMessage(const std::string& type, const std::map<std::string, std::string>& args);

  std::string GetSupportedAuthProviders() const;
  static std::string GetLocaleCode(SystemLanguage language);
  // A JavaScript string literal in single quotes, with quotes, backslashes, line ends and
  // characters that could close a script element escaped.
  static std::string JsString(const std::string& value);
  // Percent-encoding of everything but letters, digits and "-._~," (the lists stay readable).
  static std::string UrlEncode(const std::string& value);
  // The address without its fragment: how addresses appear in logs and errors.
  static std::string WithoutFragment(const std::string& url);
  static Tessaro::AuthProviderType ProviderFromName(const std::string& name);

  engine::Event<> RestoredEvent;
  engine::Event<const Tessaro::UserModel&> UpdatedEvent;
  engine::Event<const Tessaro::UserModel&> LinkedEvent;
  engine::Event<Tessaro::AuthProviderType> LinkingEvent;
  engine::Event<Tessaro::AuthProviderType, bool> LoginToAuthProviderEvent;
  engine::Event<const Tessaro::LoginResponseModel&> LoggedInEvent;
  engine::Event<> ClosedEvent;
  engine::Event<> JsReadyEvent;

  const std::shared_ptr<WebviewForVantu>& WebView() const { return webView_; }

 private:
  void SetUpPage();
  void HandleLogin(const std::map<std::string, std::string>& args, bool createFirst);
  // Whether the view shows a page of the service, where messages and scripts count.
  bool OnTrustedPage() const;
  void RunScript(const std::string& script);

  std::shared_ptr<WebviewForVantu> webView_;
  std::shared_ptr<Tessaro::Players::VantuAccountController> controller_;
  SystemLanguage systemLanguage_;
  GameVersion gameVersion_;
  std::string noVantuID_;
  std::int32_t webviewVersion_;
  bool disposed_ = false;
};

class WebviewLanguageExtensions {
 public:
  // The same value for 0 to 41, Spanish for Spanish_Mexico, Portuguese for Portuguese_Brazil;
  // std::out_of_range "need to define switch for webview language <name>" for any other.
  static SystemLanguage ToSystemLanguage(Language language);
};

}  // namespace Quorbit
