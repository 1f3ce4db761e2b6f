#include "engine/platform/PlatformServices.h"

#include <cstdlib>
#include <stdexcept>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/platform/FakeAdvertising.h"
#include "engine/platform/FakeCrashReporting.h"
#include "engine/platform/FakeInAppStore.h"
#include "engine/platform/FakeLocalNotifications.h"
#include "engine/platform/FakePingService.h"
#include "engine/platform/FakePlatformSignIn.h"
#include "engine/platform/FakeWebView.h"
#include "engine/platform/SocketPingService.h"

namespace engine {

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool Choose(std::string_view part, std::string_view value, std::string_view yes, std::string_view no) {
  if (value == yes) return true;
  if (value == no) return false;
  throw std::invalid_argument("Bad fake service setting \"" + std::string(part) + "\"");
}

struct Services {
  FakeServiceSettings settings;
  bool made = false;
  std::shared_ptr<IAdvertising> ads;
  std::shared_ptr<IInAppStore> store;
  std::shared_ptr<IPlatformSignIn> signIn;
  std::shared_ptr<ICrashReporting> crash;
  std::shared_ptr<ILocalNotifications> notifications;
  std::shared_ptr<IWebViewService> webViews;
  std::shared_ptr<IPingService> ping;
};

Services& S() {
  static Services s;
  return s;
}

std::shared_ptr<IAdvertising> MakeAds(const FakeServiceSettings& st) {
  auto f = std::make_shared<FakeAdvertising>();
  if (!st.adsFill) f->loads.SetDefault(FakeAdLoad{false, "No fill.", {}});
  return f;
}
std::shared_ptr<IInAppStore> MakeStore(const FakeServiceSettings& st) {
  auto f = std::make_shared<FakeInAppStore>();
  if (!st.storeAvailable) f->initializations.SetDefault(InitializationFailureReason::PurchasingUnavailable);
  return f;
}
std::shared_ptr<IPlatformSignIn> MakeSignIn(const FakeServiceSettings& st) {
  auto f = std::make_shared<FakePlatformSignIn>();
  if (!st.signInWorks) f->SetDefaultFailure("Sign-in is not available on this device.");
  return f;
}
std::shared_ptr<IPingService> MakePing(const FakeServiceSettings& st) {
  auto f = std::make_shared<FakePingService>();
  f->replies.SetDefault(st.online ? std::optional<int>(st.pingMilliseconds) : std::optional<int>(-1));
  return f;
}

Services& Ready() {
  auto& s = S();
  if (!s.made) PlatformServices::UseFakes(FakeServiceSettings::FromEnvironment());
  return s;
}

}  // namespace

FakeServiceSettings FakeServiceSettings::Parse(std::string_view text) {
  FakeServiceSettings out;
  while (!text.empty()) {
    const auto comma = text.find(',');
    const std::string_view part = Trim(text.substr(0, comma));
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    if (part.empty()) continue;
    const auto eq = part.find('=');
    if (eq == std::string_view::npos)
      throw std::invalid_argument("Bad fake service setting \"" + std::string(part) + "\"");
    const std::string_view key = Trim(part.substr(0, eq));
    const std::string_view value = Trim(part.substr(eq + 1));
    if (key == "ads") {
      out.adsFill = Choose(part, value, "fill", "nofill");
    } else if (key == "store") {
      out.storeAvailable = Choose(part, value, "on", "off");
    } else if (key == "signin") {
      out.signInWorks = Choose(part, value, "ok", "fail");
    } else if (key == "ping") {
      if (value == "online" || value == "offline") {
        out.online = value == "online";
      } else {
        int ms = 0;
        bool digits = !value.empty() && value.size() <= 6;
        for (char c : value) {
          if (c < '0' || c > '9') digits = false;
          if (digits) ms = ms * 10 + (c - '0');
        }
        if (!digits) throw std::invalid_argument("Bad fake service setting \"" + std::string(part) + "\"");
        out.online = true;
        out.pingMilliseconds = ms;
      }
    } else {
      throw std::invalid_argument("Unknown fake service \"" + std::string(key) + "\"");
    }
  }
  return out;
}

FakeServiceSettings FakeServiceSettings::FromEnvironment() {
  const char* text = std::getenv(kEnvironmentVariable);
  if (!text) return {};
  try {
    return Parse(text);
  } catch (const std::invalid_argument& e) {
    Debug::LogWarning(std::string(kEnvironmentVariable) + ": " + e.what() + "; using the defaults");
    return {};
  }
}

std::shared_ptr<IAdvertising> PlatformServices::Advertising() { return Ready().ads; }
std::shared_ptr<IInAppStore> PlatformServices::Store() { return Ready().store; }
std::shared_ptr<IPlatformSignIn> PlatformServices::SignIn() { return Ready().signIn; }
std::shared_ptr<ICrashReporting> PlatformServices::CrashReporting() { return Ready().crash; }
std::shared_ptr<ILocalNotifications> PlatformServices::Notifications() { return Ready().notifications; }
std::shared_ptr<IWebViewService> PlatformServices::WebViews() { return Ready().webViews; }
std::shared_ptr<IPingService> PlatformServices::Ping() { return Ready().ping; }

void PlatformServices::SetAdvertising(std::shared_ptr<IAdvertising> s) {
  auto& r = Ready();
  r.ads = s ? std::move(s) : MakeAds(r.settings);
}
void PlatformServices::SetStore(std::shared_ptr<IInAppStore> s) {
  auto& r = Ready();
  r.store = s ? std::move(s) : MakeStore(r.settings);
}
void PlatformServices::SetSignIn(std::shared_ptr<IPlatformSignIn> s) {
  auto& r = Ready();
  r.signIn = s ? std::move(s) : MakeSignIn(r.settings);
}
void PlatformServices::SetCrashReporting(std::shared_ptr<ICrashReporting> s) {
  auto& r = Ready();
  r.crash = s ? std::move(s) : std::make_shared<FakeCrashReporting>();
}
void PlatformServices::SetNotifications(std::shared_ptr<ILocalNotifications> s) {
  auto& r = Ready();
  r.notifications = s ? std::move(s) : std::make_shared<FakeLocalNotifications>();
}
void PlatformServices::SetWebViews(std::shared_ptr<IWebViewService> s) {
  auto& r = Ready();
  r.webViews = s ? std::move(s) : std::make_shared<FakeWebViewService>();
}
void PlatformServices::SetPing(std::shared_ptr<IPingService> s) {
  auto& r = Ready();
  r.ping = s ? std::move(s) : MakePing(r.settings);
}

void PlatformServices::UseFakes(const FakeServiceSettings& settings) {
  auto& s = S();
  s.made = true;
  s.settings = settings;
  s.ads = MakeAds(settings);
  s.store = MakeStore(settings);
  s.signIn = MakeSignIn(settings);
  s.crash = std::make_shared<FakeCrashReporting>();
  s.notifications = std::make_shared<FakeLocalNotifications>();
  s.webViews = std::make_shared<FakeWebViewService>();
  s.ping = MakePing(settings);
}

void PlatformServices::UseSystemNetworkUnlessFaked() {
  auto& r = Ready();
  if (std::getenv(FakeServiceSettings::kEnvironmentVariable)) {
    Application::SetInternetReachability(r.settings.online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                           : NetworkReachability::NotReachable);
    return;
  }
  r.ping = std::make_shared<SocketPingService>();
  Application::SetReachabilityProbe(&SystemReachability);
}

const FakeServiceSettings& PlatformServices::fakeSettings() { return Ready().settings; }

void PlatformServices::ResetForTests() { UseFakes(FakeServiceSettings{}); }

}  // namespace engine
