#pragma once
// Where game code finds the platform services. Each starts as its fake (this desktop build has
// no real advertising, store, sign-in, crash-reporting, notification or web-view service; a
// port installs its own with the setters). How the fakes answer by default is set by
// FakeServiceSettings, read from $QUORBIT_FAKE_SERVICES on first use. Main thread only.
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/IAdvertising.h"
#include "engine/platform/ICrashReporting.h"
#include "engine/platform/IInAppStore.h"
#include "engine/platform/ILocalNotifications.h"
#include "engine/platform/IPingService.h"
#include "engine/platform/IPlatformSignIn.h"
#include "engine/platform/IWebView.h"

namespace engine {

struct FakeServiceSettings {
  static constexpr const char* kEnvironmentVariable = "QUORBIT_FAKE_SERVICES";

  bool adsFill = true;         // ads load (else every load fails with "No fill.")
  bool storeAvailable = true;  // the store starts (else PurchasingUnavailable)
  bool signInWorks = true;     // sign-ins succeed (else they fail)
  bool online = true;          // pings answer (else they fail)
  int pingMilliseconds = 20;

  // "ads=fill|nofill, store=on|off, signin=ok|fail, ping=online|offline|<ms>", any subset,
  // separated by commas; blanks are ignored. Throws std::invalid_argument naming the bad part.
  static FakeServiceSettings Parse(std::string_view text);
  // From the environment variable; unset gives the defaults, a bad value is logged and ignored.
  static FakeServiceSettings FromEnvironment();
};

class PlatformServices {
 public:
  static std::shared_ptr<IAdvertising> Advertising();
  static std::shared_ptr<IInAppStore> Store();
  static std::shared_ptr<IPlatformSignIn> SignIn();
  static std::shared_ptr<ICrashReporting> CrashReporting();
  static std::shared_ptr<ILocalNotifications> Notifications();
  static std::shared_ptr<IWebViewService> WebViews();
  static std::shared_ptr<IPingService> Ping();

  // nullptr puts the fake back.
  static void SetAdvertising(std::shared_ptr<IAdvertising> s);
  static void SetStore(std::shared_ptr<IInAppStore> s);
  static void SetSignIn(std::shared_ptr<IPlatformSignIn> s);
  static void SetCrashReporting(std::shared_ptr<ICrashReporting> s);
  static void SetNotifications(std::shared_ptr<ILocalNotifications> s);
  static void SetWebViews(std::shared_ptr<IWebViewService> s);
  static void SetPing(std::shared_ptr<IPingService> s);

  // Replaces every service by a fresh fake answering as `settings` says.
  static void UseFakes(const FakeServiceSettings& settings);
  // The game's start on a device: the real ping (SocketPingService) and the system's
  // reachability, unless $QUORBIT_FAKE_SERVICES asks for fakes. Tests never call it.
  static void UseSystemNetworkUnlessFaked();
  static const FakeServiceSettings& fakeSettings();

  // Fresh fakes with the default settings (the environment is not read).
  static void ResetForTests();
};

}  // namespace engine
