// The account page: its addresses (two page versions), locales, escaping, the page's messages, the
// loads on the engine clock with their time-outs, and the controller's account actions, over the
// engine's fake web view and a backend client that sends nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/async/MainThread.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include <nlohmann/json.hpp>
#include "engine/log/Log.h"
#include "engine/platform/FakeWebView.h"
#include "engine/platform/PlatformServices.h"
#include "engine/time/Clock.h"
#include "src/backend/endpoints/Api.h"
#include "src/backend/endpoints/VantuAccount.h"
#include "src/backend/transport/BackendSettings.h"
#include "src/backend/transport/HashUtilities.h"
#include "engine/crypto/Base64.h"
#include "src/player/accounts/PlatformLogins.h"
#include "src/player/accounts/VantuAccountController.h"
#include "src/player/accounts/VantuWebView.h"
#include "src/player/webview/WebviewVantuAccountController.h"

namespace Quorbit {
namespace {

// Drives the account page from building its address to closing it, with a fake web view that
// records calls and a fake clock that decides when waits end. SetUp installs the clock, settings,
// web views and log sink as process-wide state, and TearDown takes them away again. A test queues
// a page load where its outcome matters, starts the work, then runs frames through Frames or
// Settle so that waiting tasks resume. Messages from the page are injected with SimulateMessage.
// Results are read from the recorded calls, the view's state, the events raised and the captured
// log.
constexpr const char* kSecret = "ABCDEFGHIJKLMNOP";
constexpr const char* kApi = "https://api.vantu.test/v1";
constexpr const char* kWeb = "https://web.vantu.test/account";

// The span only borrows the text's bytes, which is enough because Encode has returned its own
// string before the text can go away.
std::string Base64(const std::string& text) {
  return engine::crypto::Base64::Encode(std::span<const std::uint8_t>(
      reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

class AccountWebViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test keeps a handle on the same clock the engine reads, so Frames can move the time that
    // the load time-outs measure.
    clock_ = std::make_shared<engine::FakeClock>();
    engine::Clock::Set(clock_);
    engine::MainThread::Reset();
    engine::MainThread::Bind();
    // The expected addresses come from these values. Version 1 pages keep the scheme and host of
    // Api but not its /v1 path, while the other versions use Webview whole and append a fragment.
    Tessaro::BackendSettings s;
    s.appID = 7;
    s.skuID = 8;
    s.skuSignature = kSecret;
    s.production.Api = kApi;
    s.production.Webview = kWeb;
    Tessaro::BackendSettings::Set(s);
    views_ = std::make_shared<engine::FakeWebViewService>();
    engine::PlatformServices::SetWebViews(views_);
    logs_ = std::make_shared<engine::CapturingLogSink>();
    // SetSink hands back the sink it replaces, and TearDown needs that one to restore normal
    // logging.
    previous_ = engine::Debug::SetSink(logs_);
    api_ = std::make_shared<Tessaro::Api>("dev1", 7, 8, kSecret, Tessaro::Environments::PRODUCTION);
    controller_ = std::make_shared<Tessaro::Players::VantuAccountController>(api_, nullptr);
    // The "supports=fb,gp" part of the addresses depends on this call; the first test later clears
    // the providers and the list becomes empty.
    PlatformLogins::AttachAuthProviders(*controller_, nullptr);
  }
  // All of this state outlives the fixture object, so whatever stayed installed would reach the
  // next test: its fake clock, its views or its settings.
  void TearDown() override {
    engine::Debug::SetSink(previous_);
    engine::PlatformServices::ResetForTests();
    engine::MainThread::Reset();
    engine::Clock::Set(nullptr);
    Tessaro::BackendSettings::ResetForTests();
  }

  // Puts an account into the controller directly, with no login request. The id and session are
  // parameters because the tests pass values that need escaping, such as "a'b" and "S&1".
  void LogIn(const std::string& id, const std::string& session) {
    Tessaro::Identity identity(id, session, "Ann", "SC1", std::nullopt, 2, 0, std::nullopt, std::nullopt, 0, true, 0,
                               std::nullopt);
    controller_->SetVantuAccount(std::shared_ptr<Tessaro::VantuAccount>(api_->CreateVantuAccount(identity)));
  }
  // Builds the page object without loading anything, which is enough to ask for its address.
  // Without a view it makes a new adapter, and that also changes what LastView returns.
  std::shared_ptr<VantuWebView> Bridge(int version, std::shared_ptr<WebviewForVantu> view = nullptr) {
    if (!view) view = std::make_shared<UniWebViewForVantu>();
    return std::make_shared<VantuWebView>(view, controller_, SystemLanguage::English, GameVersion::Parse("1.2.3"),
                                          "dev1", version);
  }
  // Frames of one second of the engine clock each.
  void Frames(int n, double seconds = 1.0) {
    // Time moves in small steps with a pump after each one, not in one jump. Frames(10) is ten
    // seconds seen as ten separate frames, so a time-out is noticed in the frame in which it falls
    // due.
    for (int i = 0; i < n; ++i) {
      // The clock advances before the pump, so work resumed in this frame already sees the new
      // time.
      clock_->AdvanceSeconds(seconds);
      engine::MainThread::Pump();
    }
  }
  template <class T>
  void Settle(const engine::Task<T>& task, int frames = 10) {
    // Ten frames of 0.01 s add up to 0.1 s of engine time, far too little to set off the 10 s
    // stall limit by accident. A task that is still waiting is left as it is, so callers check its
    // state afterwards.
    for (int i = 0; i < frames && !task.IsCompleted(); ++i) Frames(1, 0.01);
  }
  // Collects the scripts since the last Take, in the order they were run. Tests that open a second
  // page call Take first, or the scripts of the first page would be counted too.
  std::vector<std::string> Scripts() const {
    std::vector<std::string> out;
    // The prefix "EvaluateJavaScript " is 19 characters long with its space, so substr(19) leaves
    // just the script.
    for (const auto& c : views_->calls())
      if (c.rfind("EvaluateJavaScript ", 0) == 0) out.push_back(c.substr(19));
    return out;
  }
  // Opens the page: the load finishes, the page says it is ready.
  std::shared_ptr<WebviewVantuAccountController> Open(int version, engine::CancellationToken token = {}) {
    auto adapter = std::make_shared<UniWebViewForVantu>();
    auto loading = WebviewVantuAccountController::Load(adapter, controller_, SystemLanguage::English,
                                                       GameVersion::Parse("1.2.3"), "dev1", version, token);
    // The first Settle lets the page load finish. Load still waits after that, because a loaded
    // page counts as ready only once it sends its own "loaded" message.
    Settle(loading);
    views_->LastView()->SimulateMessage("quorbit://loaded");
    Settle(loading);
    EXPECT_TRUE(loading.IsCompletedSuccessfully());
    // Result is read only after success; a failed open gives null along with the failed
    // expectation above, so the caller can stop with an assertion.
    return loading.IsCompletedSuccessfully() ? loading.Result() : nullptr;
  }
  // Searches entries of every log type, which suits the checks that some text was logged nowhere
  // at all.
  bool LogsHold(const std::string& text) const {
    for (const auto& e : logs_->entries)
      if (e.message.find(text) != std::string::npos) return true;
    return false;
  }

  std::shared_ptr<engine::FakeClock> clock_;
  std::shared_ptr<engine::FakeWebViewService> views_;
  std::shared_ptr<engine::CapturingLogSink> logs_;
  std::shared_ptr<engine::ILogSink> previous_;
  std::shared_ptr<Tessaro::Api> api_;
  std::shared_ptr<Tessaro::Players::VantuAccountController> controller_;
};

TEST_F(AccountWebViewTest, AddressesOfBothPageVersions) {
  // Version 1 passes its values as a query. A visitor without an account gets index.html, and one
  // with an account gets profile.html, as checked below.
  EXPECT_EQ(Bridge(1)->GetUri(),
            "https://api.vantu.test/sdk/index.html?unity=true&platform=android&locale=en&version=1.2.3&supports=fb,gp");
  // The other versions put the values after "#", a part of the address that browsers do not send
  // to the server. While nobody is logged in, sessionID stays in the list with an empty value.
  const std::string fragment =
      "appID=7&skuID=8&secret=ABCDEFGHIJKLMNOP&sessionID=&platform=android&version=1.2.3&locale=en&device=dev1"
      "&supports=fb,gp&unity=true";
  // Versions 0 and 5 give the same address as 2, so version 1 is the special case here and other
  // numbers fall to the fragment form.
  for (int version : {0, 2, 5}) EXPECT_EQ(Bridge(version)->GetUri(), std::string(kWeb) + "#" + fragment) << version;

  LogIn("acc1", "S&1");
  EXPECT_EQ(Bridge(1)->GetUri().rfind("https://api.vantu.test/sdk/profile.html?", 0), 0u);
  // The "&" in the session must become %26. Left as it is, it would end the sessionID field after
  // "S" and start a new one.
  EXPECT_NE(Bridge(2)->GetUri().find("&sessionID=S%261&platform="), std::string::npos);
  // With no providers the supports field stays in place but empty, and the fields around it do not
  // move.
  controller_->AuthenticationProviders = {};
  EXPECT_NE(Bridge(2)->GetUri().find("&supports=&unity=true"), std::string::npos);
}

TEST_F(AccountWebViewTest, LocalesLanguagesAndEscaping) {
  // Two steps are chained: the page's language becomes a SystemLanguage, and that becomes a locale
  // code. Dutch on the next line shows the fallback, which is "en".
  EXPECT_EQ(VantuWebView::GetLocaleCode(WebviewLanguageExtensions::ToSystemLanguage(Language::Portuguese_Brazil)), "bpt");
  EXPECT_EQ(VantuWebView::GetLocaleCode(WebviewLanguageExtensions::ToSystemLanguage(Language::Dutch)), "en");
  // Regional variants fold into one system language, so Mexican Spanish ends as plain Spanish.
  EXPECT_EQ(WebviewLanguageExtensions::ToSystemLanguage(Language::Spanish_Mexico), SystemLanguage::Spanish);
  EXPECT_EQ(WebviewLanguageExtensions::ToSystemLanguage(Language::Afrikaans), SystemLanguage::Afrikaans);
  // Unknown has no mapping and throws instead of falling back to English as Dutch does, so a
  // language without a mapping is noticed by its name in the message.
  try {
    WebviewLanguageExtensions::ToSystemLanguage(Language::Unknown);
    ADD_FAILURE() << "no error";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "need to define switch for webview language Unknown");
  }
  EXPECT_EQ(VantuWebView::JsString("a'b"), "'a\\'b'");
  // The input is x, one backslash, then </script>. The backslash is doubled and the angle brackets
  // become \x3C and \x3E, so the text cannot close a script element it is placed in. The slash
  // stays as it is.
  EXPECT_EQ(VantuWebView::JsString("x\\</script>"), "'x\\\\\\x3C/script\\x3E'");
  EXPECT_EQ(VantuWebView::UrlEncode("a&b"), "a%26b");
  EXPECT_EQ(VantuWebView::UrlEncode("Ab9"), "Ab9");
  EXPECT_EQ(GameVersion::Parse("1.2.3").text, "1.2.3");
  // Text that is not a plain dotted number does not throw; the whole of it is replaced by "0.0",
  // and the leading "1.2" is not kept.
  EXPECT_EQ(GameVersion::Parse("1.2-beta").text, "0.0");
}

TEST_F(AccountWebViewTest, VersionOneSetsThePageUpByScript) {
  auto page = Open(1);
  // Without an account the page is told just the app id 7, the SKU id 8 and the key; no user or
  // session script follows.
  EXPECT_EQ(Scripts(), (std::vector<std::string>{"$.api.app.setAppInfo([7,8,'ABCDEFGHIJKLMNOP']);"}));
  EXPECT_TRUE(views_->LastView()->isVisible());

  // Empties the record so that Scripts below holds the second page's calls alone.
  views_->Take();
  LogIn("a'b", "S1");
  auto again = Open(1);
  // The exact order is part of the check: app info, user details, session, then the two calls that
  // tell the page a session is available. The quote in the id has to arrive escaped in both
  // arguments, or the script would not parse.
  EXPECT_EQ(Scripts(), (std::vector<std::string>{"$.api.app.setAppInfo([7,8,'ABCDEFGHIJKLMNOP']);",
                                                  "$.api.app.userDetailsBackup('a\\'b', 'a\\'b');",
                                                  "$.api.app.setSession('S1');",
                                                  "$.api.user.login.sessionIsAvailable()",
                                                  "$.api.user.update.sessionIsAvailable()"}));
  // A version 2 page gets no script.
  views_->Take();
  // A version 2 page already received the same values in the fragment of its address, so nothing
  // is left to set by script, even with an account present.
  auto second = Open(2);
  EXPECT_TRUE(Scripts().empty());
}

TEST_F(AccountWebViewTest, MessagesBecomeEventsOnlyFromTheServicesPages) {
  auto adapter = std::make_shared<UniWebViewForVantu>();
  // Creating the adapter created the fake view, so it can be fetched here. Bridge is handed this
  // adapter and makes no further view.
  auto view = views_->LastView();
  auto bridge = Bridge(2, adapter);
  // VantuWebView::Load is not used in this test, so the handler is connected by hand. It holds the
  // bridge weakly because the bridge keeps the view that keeps the handler; a strong pointer would
  // close that circle and none of them would be freed.
  bridge->WebView()->SetMessageHandler(
      [weak = std::weak_ptr<VantuWebView>(bridge)](const std::string& t, const std::map<std::string, std::string>& a) {
        if (auto b = weak.lock()) b->ReceiveMessage(t, a);
      });
  // The view must be at one of the service's addresses before messages count. The word in the
  // fragment is a marker for the last check, that addresses do not reach the log with it.
  view->Load(std::string(kWeb) + "#secret");
  std::vector<std::string> seen;
  auto t1 = bridge->LoginToAuthProviderEvent.Subscribe([&](Tessaro::AuthProviderType k, bool create) {
    seen.push_back("provider " + Tessaro::AuthProviderTypeName(k) + (create ? " create" : " only"));
  });
  auto t2 = bridge->LoggedInEvent.Subscribe([&](const Tessaro::LoginResponseModel& r) {
    seen.push_back("loggedin " + r.session.value_or(Tessaro::SessionModel()).sessionID.value_or(""));
  });
  auto t3 = bridge->LinkingEvent.Subscribe([&](Tessaro::AuthProviderType k) { seen.push_back("linking " + Tessaro::AuthProviderTypeName(k)); });
  auto t4 = bridge->UpdatedEvent.Subscribe([&](const Tessaro::UserModel& u) { seen.push_back("updated " + u.displayName.value_or("")); });

  // Kept as text, because the signature covers these exact bytes. signedReply embeds it through
  // dump as a JSON string, so parsing the envelope gives back the same bytes, whereas a nested
  // object could be written out differently.
  const std::string login = R"({"user":{"txapiID":"acc9","displayName":"Bo"},"session":{"sessionID":"NEW"}})";
  auto signedReply = [&](const std::string& sig) {
    return Base64(R"({"error":null,"sig":")" + sig + R"(","data":)" + nlohmann::json(login).dump() + "}");
  };
  const std::string good = signedReply(Tessaro::HashUtilities::HexHmacSha1(kSecret, login));
  // An empty list of events means that the message must be dropped.
  struct Case {
    std::string url;
    std::vector<std::string> events;
  };
  const std::string user = Base64(R"({"user":{"displayName":"Cy"}})");
  // A provider in a login message decides the case even when data is present. Without one, data
  // must carry a matching signature: "00" raises nothing. "login" allows an account to be created
  // and "onlylogin" does not. %21%21 decodes to "!!", which is not Base64, so that update is
  // dropped as well.
  const Case cases[] = {
      {"quorbit://login?provider=facebook&data=" + good, {"provider FACEBOOK create"}},
      {"quorbit://onlylogin?provider=googleplay", {"provider GOOGLEPLAY only"}},
      {"quorbit://login?data=" + good, {"loggedin NEW"}},
      {"quorbit://login?data=" + signedReply("00"), {}},
      {"quorbit://linking?provider=xbox", {}},
      {"quorbit://linking?provider=apple", {"linking APPLE"}},
      {"quorbit://linking", {}},
      {"quorbit://user/update?data=" + user, {"updated Cy"}},
      {"quorbit://user/update?data=%21%21", {}},
      {"quorbit://whatever", {}},
  };
  for (const auto& c : cases) {
    seen.clear();
    ASSERT_TRUE(view->SimulateMessage(c.url)) << c.url;
    EXPECT_EQ(seen, c.events) << c.url;
  }
  // An unknown message name is reported as a warning and otherwise ignored.
  EXPECT_TRUE(logs_->Contains(engine::LogType::Warning, "unexpected message \"whatever\""));
  EXPECT_TRUE(LogsHold("Unknown provider name: xbox"));

  // Data without its padding, with a space for "+".
  const std::string raw = R"({"user":{"displayName":"D?>"}})";
  std::string unpadded = Base64(raw);
  while (!unpadded.empty() && unpadded.back() == '=') unpadded.pop_back();
  // The three bytes D?> encode as "RD8+", so this text does contain a plus sign. It becomes a
  // space, as happens when a plus in a query is read as form data, and the receiver has to turn it
  // back.
  for (char& ch : unpadded)
    if (ch == '+') ch = ' ';
  seen.clear();
  // Calls the receiver directly, past the address parsing, so the space arrives exactly as
  // prepared.
  bridge->ReceiveMessage("user/update", {{"data", unpadded}});
  EXPECT_EQ(seen, (std::vector<std::string>{"updated D?>"}));

  // Another host (or plain http away from the loopback host): dropped, and no script runs there.
  view->SimulateNavigation("https://elsewhere.test/sdk#x");
  seen.clear();
  view->SimulateMessage("quorbit://login?provider=facebook");
  // The sending side obeys the same rule as the receiving side: the tool tip script must not run
  // on a foreign page.
  bridge->ShowErrorMessage(Tessaro::AuthProviderType::FACEBOOK);
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(Scripts().empty());
  // The host is right but the scheme is not, and that alone is enough to drop the message.
  view->SimulateNavigation("http://web.vantu.test/account");
  view->SimulateMessage("quorbit://login?provider=facebook");
  EXPECT_TRUE(seen.empty());
  EXPECT_FALSE(LogsHold("secret"));
}

TEST_F(AccountWebViewTest, LoadsEndOnTheEngineClock) {
  // The answer is queued before the load starts, so the load finds it waiting. The adapter is
  // returned along with the task so that it stays alive while the task runs.
  auto load = [&](engine::FakePageLoad answer) {
    views_->loads.Push(answer);
    auto adapter = std::make_shared<UniWebViewForVantu>();
    return std::make_pair(adapter, adapter->LoadPage(std::string(kWeb) + "#secret=X", TimeoutSettings::Default(), {}));
  };
  // Result rethrows the task's error, whose text is returned. A task that succeeded gives "none",
  // which fails the text checks that follow.
  auto failure = [](const engine::Task<>& t) {
    try {
      t.Result();
    } catch (const std::exception& e) {
      return std::string(e.what());
    }
    return std::string("none");
  };
  using O = engine::FakePageLoad::Outcome;
  {  // progress every 9 s keeps it from stalling, but not past 30 s
    auto [adapter, task] = load({O::Stalls, {}, 200});
    // Progress arrives at seconds 0, 9, 18 and 27, each within the 10 s stall limit, so the 30 s
    // limit must end the load. Without that limit, progress at 36 would carry it past the 40
    // frames of this loop and the assertion below would fail.
    for (int s = 0; s < 40 && !task.IsCompleted(); ++s) {
      if (s % 9 == 0) views_->LastView()->pageProgress.Invoke(0.5f);
      Frames(1);
    }
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_NE(failure(task).find("webview load timed out"), std::string::npos);
    // The failed address had a fragment, which must not show up in the error text.
    EXPECT_EQ(failure(task).find("secret"), std::string::npos);
  }
  {  // no progress for 10 s
    auto [adapter, task] = load({O::Stalls, {}, 200});
    // At 10 s the load is still allowed to run; two seconds more and it must have failed. The
    // exact frame between the two is left open.
    Frames(10);
    EXPECT_FALSE(task.IsCompleted());
    Frames(2);
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_NE(failure(task).find("webview load timed out"), std::string::npos);
  }
  {  // any status counts as loaded
    // A 404 still finishes the load, since the status is not treated as a failure here. Whether
    // the page is usable is learned from its "loaded" message.
    auto [adapter, task] = load({O::Finishes, {0.5f}, 404});
    Settle(task);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
  }
  {
    auto [adapter, task] = load({O::Fails});
    Settle(task);
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_NE(failure(task).find("error -1 - The page could not be loaded."), std::string::npos);
    EXPECT_EQ(failure(task).find("secret"), std::string::npos);
  }
  EXPECT_FALSE(LogsHold("secret"));

  // A page that loads (404) but never says it is ready waits until cancelled, then is released.
  views_->loads.Push({O::Finishes, {}, 404});
  engine::CancellationTokenSource source;
  auto adapter = std::make_shared<UniWebViewForVantu>();
  // Keeps this view so that its closing can be checked after the load has been cancelled.
  auto view = views_->LastView();
  auto opening = VantuWebView::Load(adapter, controller_, SystemLanguage::English, GameVersion::Parse("1.2.3"), "dev1",
                                    2, TimeoutSettings::Default(), source.Token());
  // 120 s is well past both the 10 s and the 30 s limit, which shows that they cover the loading
  // only and not the wait for the page's message.
  Frames(120);
  EXPECT_FALSE(opening.IsCompleted());
  source.Cancel();
  Settle(opening);
  // Either ending is accepted; what counts is that the wait stops and that the view and the
  // adapter are both released.
  EXPECT_TRUE(opening.IsCanceled() || opening.IsFaulted());
  EXPECT_TRUE(view->isClosed());
  EXPECT_TRUE(adapter->IsDisposed());
}

TEST_F(AccountWebViewTest, TheControllerClosesOnceAndActionsAfterCloseTouchNothing) {
  engine::CancellationTokenSource source;
  auto page = Open(2, source.Token());
  ASSERT_TRUE(page);
  int closed = 0;
  auto token = page->ClosedEvent.Subscribe([&] { ++closed; });
  // Cancelling the token closes a page that is already open, and does so at once: no frame runs
  // before the check.
  source.Cancel();
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(views_->LastView()->isClosed());
  // A close message and a Dispose both arrive after the page has closed, and neither may raise the
  // event a second time.
  views_->LastView()->SimulateMessage("quorbit://close");
  page->Dispose();
  EXPECT_EQ(closed, 1);

  // An action that ends after the page closed: no reload, no tip, no show.
  auto open = Open(2);
  // The test holds the source of the task, so it decides when the account action ends.
  engine::TaskCompletionSource<> action;
  open->PerformAccountTask(action.Task(), Tessaro::AuthProviderType::FACEBOOK);
  EXPECT_FALSE(views_->LastView()->isVisible());
  views_->LastView()->SimulateMessage("quorbit://close");  // the page closes while the action runs
  // Clears the calls made by opening and closing, so an empty record at the end means that the
  // late failure did not touch the view.
  views_->Take();
  action.TrySetException(std::make_exception_ptr(AuthException("declined")));
  Frames(3, 0.01);
  EXPECT_TRUE(views_->calls().empty());
}

TEST_F(AccountWebViewTest, AccountActionsHideThePageThenReloadOrShowTheTip) {
  auto page = Open(2);
  ASSERT_TRUE(page);
  auto view = views_->LastView();
  // A Facebook link the user declines: the tool tip, the page shown again, no account.
  engine::TaskCompletionSource<> declined;
  page->PerformAccountTask(declined.Task(), Tessaro::AuthProviderType::FACEBOOK);
  // The page is hidden as soon as the action starts, before any frame has run.
  EXPECT_FALSE(view->isVisible());
  views_->Take();
  declined.TrySetException(std::make_exception_ptr(AuthException("FacebookLogin:: cancelled")));
  Frames(3, 0.01);
  // The provider picks the button the tip points at, and the tip is the one script that runs.
  // There is no reload, as the session has not changed.
  EXPECT_EQ(Scripts(), (std::vector<std::string>{"showToolTipWithText('#login_facebook', 2000);"}));
  EXPECT_TRUE(view->isVisible());
  EXPECT_FALSE(controller_->VantuAccount());

  // A login that worked: the page reloads with the new session, then shows.
  engine::TaskCompletionSource<> login;
  page->PerformAccountTask(login.Task(), Tessaro::AuthProviderType::EMAIL);
  // The account is set while the action is still pending, so the reload that follows its end
  // builds the address with the new session.
  LogIn("acc1", "NEWSESSION");
  views_->Take();
  login.TrySetResult();
  Frames(5, 0.01);
  // The "&" after the session ends the search text, so a longer or cut value would not match.
  EXPECT_NE(view->url().find("sessionID=NEWSESSION&"), std::string::npos);
  EXPECT_TRUE(view->isVisible());
  // The reloaded address carries the key in its fragment, and that fragment must stay out of the
  // log.
  EXPECT_FALSE(LogsHold("secret="));
}

}  // namespace
}  // namespace Quorbit
