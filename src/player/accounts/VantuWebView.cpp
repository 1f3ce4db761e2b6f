#include "src/player/accounts/VantuWebView.h"

#include <cctype>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/async/Delay.h"
#include "engine/crypto/Base64.h"
#include "engine/log/ExceptionText.h"
#include "engine/log/Log.h"
#include "engine/net/Url.h"
#include "src/backend/endpoints/Api.h"
#include "src/backend/endpoints/ReplyReading.h"
#include "src/backend/endpoints/VantuAccount.h"
#include "src/backend/transport/Environments.h"
#include "src/backend/transport/HashUtilities.h"
#include "src/foundation/Exceptions.h"
#include "src/player/accounts/VantuAccountController.h"

namespace Quorbit {

using Tessaro::AuthProviderType;

namespace {

void Trace(const std::string& line) { engine::Debug::Log(line); }

// The "data" argument: white space trimmed, spaces back to "+", padded, base64, JSON.
Tessaro::Json DecodeData(const std::string& data) {
  const auto first = data.find_first_not_of(" \t\r\n");
  const auto last = data.find_last_not_of(" \t\r\n");
  std::string text = first == std::string::npos ? std::string() : data.substr(first, last - first + 1);
  for (char& c : text)
    if (c == ' ') c = '+';
  while (text.size() % 4 != 0) text += '=';
  const auto bytes = engine::crypto::Base64::Decode(text);
  return Tessaro::Json::parse(std::string(bytes.begin(), bytes.end()));
}

Tessaro::LoginResponseModel ReadLoginResponse(const Tessaro::Json& json) {
  Tessaro::LoginResponseModel model;
  Tessaro::ReadReply(json, JsonPath::Root(), model);
  return model;
}

}  // namespace

GameVersion GameVersion::Parse(const std::string& value) {
  int parts = 0;
  bool digit = false;
  for (char c : value) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digit = true;
    } else if (c == '.' && digit) {
      ++parts;
      digit = false;
    } else {
      return {};
    }
  }
  if (!digit) return {};
  ++parts;
  if (parts < 2 || parts > 4) return {};
  return {value};
}

VantuWebView::VantuWebView(std::shared_ptr<WebviewForVantu> webView,
                           std::shared_ptr<Tessaro::Players::VantuAccountController> accountController,
                           SystemLanguage systemLanguage, GameVersion gameVersion, std::string noVantuID,
                           std::int32_t webviewVersion)
    : webView_(std::move(webView)),
      controller_(std::move(accountController)),
      systemLanguage_(systemLanguage),
      gameVersion_(std::move(gameVersion)),
      noVantuID_(std::move(noVantuID)),
      webviewVersion_(webviewVersion) {
  if (!webView_) throw ArgumentNullException("webView", "webView can't be null");
  if (!controller_ || !controller_->Vantu()) throw ArgumentNullException("accountController", "no account controller");
}

VantuWebView::~VantuWebView() = default;

engine::Task<std::shared_ptr<VantuWebView>> VantuWebView::Load(
    std::shared_ptr<WebviewForVantu> webView, std::shared_ptr<Tessaro::Players::VantuAccountController> controller,
    SystemLanguage systemLanguage, GameVersion gameVersion, std::string noVantuID, std::int32_t webviewVersion,
    TimeoutSettings timeouts, engine::CancellationToken token) {
  Trace("VantuWebView::Load()");
  auto bridge = std::make_shared<VantuWebView>(std::move(webView), std::move(controller), systemLanguage,
                                               std::move(gameVersion), std::move(noVantuID), webviewVersion);
  // The handler holds the bridge weakly: the view keeps the handler, the bridge keeps the view.
  std::weak_ptr<VantuWebView> weak = bridge;
  bridge->webView_->SetMessageHandler([weak](const std::string& type, const std::map<std::string, std::string>& args) {
    if (auto self = weak.lock()) self->ReceiveMessage(type, args);
  });
  Trace("VantuWebView::Load() --> VantuWebView created");
  auto ready = std::make_shared<bool>(false);
  auto readyToken = std::make_shared<engine::EventToken>();
  *readyToken = bridge->JsReadyEvent.Subscribe([ready, readyToken] {
    *ready = true;
    Trace("VantuWebView::Load() --> JS ready");
    readyToken->Dispose();
  });
  std::exception_ptr failure;
  try {
    auto loading = bridge->LoadPage(timeouts, token);  // named first: see Task.h
    co_await loading;
    Trace("VantuWebView::Load() --> page loaded");
    while (!*ready) {
      auto frame = engine::Yield();  // named first: see Task.h
      co_await frame;
      token.ThrowIfCancellationRequested();
      if (bridge->IsDisposed()) throw engine::OperationCanceledException();
    }
  } catch (...) {
    failure = std::current_exception();
  }
  readyToken->Dispose();
  if (failure) {
    bridge->Dispose();
    std::rethrow_exception(failure);
  }
  bridge->Show();
  Trace("VantuWebView::Load() --> page is set up");
  co_return bridge;
}

engine::Task<> VantuWebView::LoadPage(TimeoutSettings timeouts, engine::CancellationToken token) {
  if (disposed_) throw InvalidOperationException("VantuWebView:: already disposed");
  return webView_->LoadPage(GetUri(), timeouts, std::move(token));
}

std::string VantuWebView::GetSupportedAuthProviders() const {
  const auto& p = controller_->AuthenticationProviders;
  std::string out;
  auto add = [&out](bool present, const char* name) {
    if (!present) return;
    if (!out.empty()) out += ',';
    out += name;
  };
  add(p.Apple != nullptr, "apl");
  add(p.Email != nullptr, "quillo");
  add(p.Facebook != nullptr, "fb");
  add(p.GameCenter != nullptr, "gc");
  add(p.GooglePlay != nullptr, "gp");
  add(p.Kongregate != nullptr, "kong");
  add(p.TXWebsite != nullptr, "tx");
  add(p.Steam != nullptr, "steam");
  return out;
}

std::string VantuWebView::GetLocaleCode(SystemLanguage language) {
  switch (language) {
    case SystemLanguage::Danish: return "dk";
    case SystemLanguage::Finnish: return "fn";
    case SystemLanguage::French: return "fr";
    case SystemLanguage::German: return "de";
    case SystemLanguage::Italian: return "it";
    case SystemLanguage::Japanese: return "jp";
    case SystemLanguage::Korean: return "ko";
    case SystemLanguage::Norwegian: return "no";
    case SystemLanguage::Portuguese: return "bpt";
    case SystemLanguage::Russian: return "ru";
    case SystemLanguage::Spanish: return "es";
    case SystemLanguage::Swedish: return "sv";
    case SystemLanguage::Turkish: return "tur";
    case SystemLanguage::ChineseSimplified: return "chs";
    case SystemLanguage::ChineseTraditional: return "cht";
    default: return "en";
  }
}

std::string VantuWebView::JsString(const std::string& value) {
  std::string out = "'";
  for (unsigned char c : value) {
    switch (c) {
      case '\'': out += "\\'"; break;
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '<': out += "\\x3C"; break;
      case '>': out += "\\x3E"; break;
      default:
        if (c < 0x20) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
          out += buffer;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += "'";
  return out;
}

std::string VantuWebView::UrlEncode(const std::string& value) {
  std::string out;
  for (unsigned char c : value) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == ',') {
      out += static_cast<char>(c);
    } else {
      char buffer[4];
      std::snprintf(buffer, sizeof buffer, "%%%02X", c);
      out += buffer;
    }
  }
  return out;
}

std::string VantuWebView::WithoutFragment(const std::string& url) { return url.substr(0, url.find('#')); }

std::string VantuWebView::GetUri() const {
  const auto& vantu = *controller_->Vantu();
  const auto environment = vantu.Environment();
  const auto& account = controller_->VantuAccount();
  const std::string locale = GetLocaleCode(systemLanguage_);
  const std::string supports = GetSupportedAuthProviders();
  if (webviewVersion_ == 1) {
    const std::string base = Tessaro::UrlsExtensions::ApiUrl(environment);
    // The base's own path is replaced.
    const auto origin = base.find("://");
    const auto pathStart = origin == std::string::npos ? std::string::npos : base.find('/', origin + 3);
    const std::string root = base.substr(0, pathStart);
    return root + (account ? "/sdk/profile.html" : "/sdk/index.html") + "?unity=true&platform=" + PLATFORM +
           "&locale=" + UrlEncode(locale) + "&version=" + UrlEncode(gameVersion_.text) +
           "&supports=" + UrlEncode(supports);
  }
  const auto& parameters = vantu.ApiParameters();
  const std::string session = account && account->SessionID() ? *account->SessionID() : std::string();
  std::string fragment = "appID=" + std::to_string(parameters.AppID) + "&skuID=" + std::to_string(parameters.SkuID) +
                         "&secret=" + UrlEncode(parameters.SkuSignature) + "&sessionID=" + UrlEncode(session) +
                         "&platform=" + PLATFORM + "&version=" + UrlEncode(gameVersion_.text) +
                         "&locale=" + UrlEncode(locale) + "&device=" + UrlEncode(noVantuID_) +
                         "&supports=" + UrlEncode(supports) + "&unity=true";
  return WithoutFragment(Tessaro::UrlsExtensions::WebviewUrl(environment)) + "#" + fragment;
}

bool VantuWebView::OnTrustedPage() const {
  // Hosts as libcurl reads them: a user name before "@" or an odd spelling names no other host.
  const auto page = engine::ParseUrlOrigin(webView_->CurrentUrl());
  if (!page) return false;
  if (page->scheme != "https" && !engine::IsLoopbackHost(page->host)) return false;
  const auto environment = controller_->Vantu()->Environment();
  for (const std::string& base : {Tessaro::UrlsExtensions::ApiUrl(environment), Tessaro::UrlsExtensions::WebviewUrl(environment)}) {
    const auto allowed = engine::ParseUrlOrigin(base);
    if (allowed && allowed->host == page->host) return true;
  }
  return false;
}

void VantuWebView::RunScript(const std::string& script) {
  if (disposed_) return;
  if (!OnTrustedPage()) {
    engine::Debug::LogWarning("VantuWebView:: a script for a page outside the service is not run (" +
                              WithoutFragment(webView_->CurrentUrl()) + ")");
    return;
  }
  webView_->RunJavascript(script);
}

void VantuWebView::SetUpPage() {
  Trace("VantuWebView::SetUpPage()");
  const auto& parameters = controller_->Vantu()->ApiParameters();
  RunScript("$.api.app.setAppInfo([" + std::to_string(parameters.AppID) + "," + std::to_string(parameters.SkuID) + "," +
            JsString(parameters.SkuSignature) + "]);");
  const auto& account = controller_->VantuAccount();
  if (!account) return;
  const std::string id = JsString(account->ID.value_or(std::string()));
  RunScript("$.api.app.userDetailsBackup(" + id + ", " + id + ");");
  RunScript("$.api.app.setSession(" + JsString(account->SessionID().value_or(std::string())) + ");");
  RunScript("$.api.user.login.sessionIsAvailable()");
  RunScript("$.api.user.update.sessionIsAvailable()");
}

void VantuWebView::Show() {
  if (!disposed_) webView_->Show();
}

void VantuWebView::Hide() {
  if (!disposed_) webView_->Hide();
}

void VantuWebView::ShowErrorMessage(AuthProviderType kind) {
  Trace("VantuWebView::ShowErrorMessage()");
  const char* key = nullptr;
  switch (kind) {
    case AuthProviderType::FACEBOOK: key = "#login_facebook"; break;
    case AuthProviderType::GAMECENTRE: key = "#optional_login_ios"; break;
    case AuthProviderType::GOOGLEPLAY: key = "#optional_login_android."; break;
    case AuthProviderType::STEAM: key = "#optional_login_steam"; break;
    case AuthProviderType::APPLE: key = "#optional_login_apple"; break;
    default: return;
  }
  RunScript("showToolTipWithText(" + JsString(key) + ", 2000);");
}

void VantuWebView::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  auto keep = shared_from_this();  // a subscriber may hold the last other reference
  RestoredEvent.Clear();
  UpdatedEvent.Clear();
  LinkedEvent.Clear();
  LinkingEvent.Clear();
  LoginToAuthProviderEvent.Clear();
  LoggedInEvent.Clear();
  ClosedEvent.Clear();
  webView_->SetMessageHandler(nullptr);
  webView_->Dispose();
}

AuthProviderType VantuWebView::ProviderFromName(const std::string& name) {
  if (name == "facebook") return AuthProviderType::FACEBOOK;
  if (name == "gamecenter") return AuthProviderType::GAMECENTRE;
  if (name == "googleplay") return AuthProviderType::GOOGLEPLAY;
  if (name == "apple") return AuthProviderType::APPLE;
  if (name == "steam") return AuthProviderType::STEAM;
  throw ArgumentException("Unknown provider name: " + name);
}

void VantuWebView::HandleLogin(const std::map<std::string, std::string>& args, bool createFirst) {
  if (const auto provider = args.find(KEY_PROVIDER); provider != args.end()) {
    LoginToAuthProviderEvent.Invoke(ProviderFromName(provider->second), createFirst);
    return;
  }
  const auto data = args.find(KEY_DATA);
  if (data == args.end()) return;
  const Tessaro::Json response = DecodeData(data->second);
  if (!response.is_object()) throw std::invalid_argument("the login response is not an object");
  if (const auto error = response.find("error"); error != response.end() && !error->is_null()) {
    engine::Debug::LogError("webview login error: " + error->dump());
    return;
  }
  const auto sig = response.find("sig");
  const auto body = response.find("data");
  if (sig == response.end() || !sig->is_string() || body == response.end() || !body->is_string()) {
    engine::Debug::LogWarning("VantuWebView:: a login without a signed reply is ignored");
    return;
  }
  const std::string text = body->get<std::string>();
  const std::string expected =
      Tessaro::HashUtilities::HexHmacSha1(controller_->Vantu()->ApiParameters().SkuSignature, text);
  if (sig->get<std::string>() != expected) {
    engine::Debug::LogWarning("VantuWebView:: a login whose signature does not match is ignored");
    return;
  }
  LoggedInEvent.Invoke(ReadLoginResponse(Tessaro::Json::parse(text)));
}

void VantuWebView::ReceiveMessage(const std::string& type, const std::map<std::string, std::string>& args) {
  if (disposed_) return;
  Trace("VantuWebView::ReceiveMessage() --> " + type);
  if (!OnTrustedPage()) {
    engine::Debug::LogWarning("VantuWebView:: message \"" + type + "\" from a page outside the service is dropped (" +
                              WithoutFragment(webView_->CurrentUrl()) + ")");
    return;
  }
  auto keep = shared_from_this();  // a handler may drop the last other reference
  try {
    if (type == MESSAGE_LOADED) {
      if (webviewVersion_ == 1) SetUpPage();
      JsReadyEvent.Invoke();
    } else if (type == MESSAGE_RESTORED) {
      RestoredEvent.Invoke();
    } else if (type == MESSAGE_UPDATE || type == MESSAGE_LINKED) {
      const auto data = args.find(KEY_DATA);
      if (data == args.end()) return;
      const auto response = ReadLoginResponse(DecodeData(data->second));
      const Tessaro::UserModel user = response.user.value_or(Tessaro::UserModel());
      (type == MESSAGE_UPDATE ? UpdatedEvent : LinkedEvent).Invoke(user);
    } else if (type == MESSAGE_LINKING) {
      const auto provider = args.find(KEY_PROVIDER);
      if (provider == args.end()) return;
      LinkingEvent.Invoke(ProviderFromName(provider->second));
    } else if (type == MESSAGE_LOGIN || type == MESSAGE_ONLYLOGIN) {
      HandleLogin(args, type == MESSAGE_LOGIN);
    } else if (type == MESSAGE_CLOSE) {
      ClosedEvent.Invoke();
      Dispose();
    } else {
      engine::Debug::LogWarning("unexpected message \"" + type + "\"");
    }
  } catch (...) {
    engine::Debug::LogError("VantuWebView:: message \"" + type +
                            "\" dropped: " + engine::ExceptionText(std::current_exception(), "unknown error"));
  }
}

SystemLanguage WebviewLanguageExtensions::ToSystemLanguage(Language language) {
  const auto value = static_cast<std::int32_t>(language);
  if (value >= 0 && value <= 41) return static_cast<SystemLanguage>(value);
  if (language == Language::Spanish_Mexico) return SystemLanguage::Spanish;
  if (language == Language::Portuguese_Brazil) return SystemLanguage::Portuguese;
  throw std::out_of_range("need to define switch for webview language " + LanguageEnumUtils::Name(language));
}

}  // namespace Quorbit
