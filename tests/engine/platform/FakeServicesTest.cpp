// The scriptable fakes of the platform services, one scenario a row: each records the calls it
// received and answers as scripted (at once, when a completion source is set, after a delay on
// the fake clock, or never). A row checks the recorded calls and what the caller heard.
#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Delay.h"
#include "engine/async/MainThread.h"
#include "engine/platform/FakeAdvertising.h"
#include "engine/platform/FakeCrashReporting.h"
#include "engine/platform/FakeInAppStore.h"
#include "engine/platform/FakeLocalNotifications.h"
#include "engine/platform/FakePingService.h"
#include "engine/platform/FakePlatformSignIn.h"
#include "engine/platform/FakeWebView.h"
#include "engine/platform/PlatformServices.h"
#include "engine/time/Clock.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;

// What a scenario gets: a place for what the caller heard, and the fake clock.
struct Script {
  // Filled by the callbacks in the order in which they run, so comparing it also checks the order
  // of events.
  Lines heard;
  std::shared_ptr<FakeClock> clock;
  void Advance(double ms) {
    // The clock moves first and the pump follows, so that work which has just become due runs in
    // the same step. The other way round it would wait for the next pump.
    clock->AdvanceMilliseconds(ms);
    MainThread::Pump();
  }
};

// One row of the table. The calls come back from play, while what the caller heard gathers in the
// Script, and both are compared with the two expected lists.
struct Scenario {
  const char* name;
  // Runs the calls and returns the fake's recorded calls.
  std::function<Lines(Script&)> play;
  Lines calls;
  Lines heard;
};

std::string Str(double v) {
  // to_string writes six decimals, so there is a dot that stops the trimming: 0.4 goes from
  // "0.400000" to "0.4", and 10 from "10.000000" over "10." to "10", keeping its own zero.
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  return s;
}

// Listens to every event of an ad.
void Listen(const std::shared_ptr<IFullScreenAd>& ad, Script& r, std::vector<EventToken>& keep) {
  // The handlers hold the Script by reference, so it must outlive the ad's events. The tokens go
  // to the caller, who keeps them for the whole scenario.
  keep.push_back(ad->loaded.Subscribe([&r] { r.heard.push_back("loaded"); }));
  keep.push_back(ad->failedToLoad.Subscribe([&r](const std::string& e) { r.heard.push_back("failedToLoad " + e); }));
  keep.push_back(ad->opening.Subscribe([&r] { r.heard.push_back("opening"); }));
  keep.push_back(ad->failedToShow.Subscribe([&r](const std::string& e) { r.heard.push_back("failedToShow " + e); }));
  keep.push_back(ad->earnedReward.Subscribe(
      [&r](const AdReward& w) { r.heard.push_back("reward " + w.type + " " + Str(w.amount)); }));
  keep.push_back(ad->closed.Subscribe([&r] { r.heard.push_back("closed"); }));
}

// Writes down what the store tells its listener. The answer to a purchase is a public field, so a
// scenario can change it halfway, from Pending to Complete.
class Listener final : public IStoreListener {
 public:
  explicit Listener(Script& r) : run(r) {}
  void OnInitializeFailed(InitializationFailureReason reason) override {
    run.heard.push_back(std::string("initFailed ") + InitializationFailureReasonName(reason));
  }
  PurchaseProcessingResult ProcessPurchase(const Product& p) override {
    run.heard.push_back("process " + p.definition.id + " " + p.metadata.localizedPriceString);
    return result;
  }
  void OnPurchaseFailed(const Product* p, PurchaseFailureReason reason) override {
    run.heard.push_back("failed " + (p ? p->definition.id : std::string("<none>")) + " " +
                        PurchaseFailureReasonName(reason));
  }
  void OnInitialized() override { run.heard.push_back("initialized"); }
  Script& run;
  PurchaseProcessingResult result = PurchaseProcessingResult::Pending;
};

// Turns the three possible endings into text: no result at all, success, or a failure that is
// either a cancellation or an error. Empty parts keep their separating spaces, which is why a
// successful request that fills in only a name reads "ok", four spaces and then the name.
IPlatformSignIn::ResultCallback Heard(Script& r) {
  return [&r](const std::optional<SignInResult>& res) {
    if (!res) {
      r.heard.push_back("no result");
    } else if (res->succeeded()) {
      r.heard.push_back("ok " + res->userId + " " + res->userName + " " + res->token +
                        (res->fields.count("name") ? " name=" + res->fields.at("name") : ""));
    } else {
      r.heard.push_back(std::string(res->cancelled ? "cancelled " : "error ") + res->error);
    }
  };
}

std::string PingState(const Ping& p) {
  // The time is printed even while the ping waits, and the expected lines show -1 for that as well
  // as for a failure. Only the word before it tells them apart.
  return p.ip() + (p.isDone() ? " done " : " waiting ") + std::to_string(p.time());
}

// The table is built once, at the first call. Each play creates its own fakes and captures
// nothing, so rows share no state with one another and can run alone or in any order.
const std::vector<Scenario>& Scenarios() {
  static const std::vector<Scenario> all = {
      {"AdLoadsShowsRewardsAndCloses",
       [](Script& r) {
         // No answer is scripted here, so the fake uses its defaults and everything is heard
         // inside the calls, without a pump.
         FakeAdvertising ads;
         std::vector<EventToken> keep;
         ads.Initialize([&r] { r.heard.push_back("sdk ready"); });
         ads.SetMediationSetting("Vungle", "consent", "denied");
         auto ad = ads.CreateAd(AdKind::Rewarded, "unit-1");
         Listen(ad, r, keep);
         ad->Load(AdRequest().AddExtra("npa", "1"));
         r.heard.push_back("response " + ad->GetResponseInfo()->mediationAdapterClassName);
         ad->Show();
         // The refused call is recorded too, which is why Show appears twice among the calls but
         // opening only once among the events.
         ad->Show();  // shown once: not loaded any more
         return ads.Take();
       },
       {"Initialize", "SetMediationSetting Vungle consent denied", "CreateAd Rewarded unit-1", "Load unit-1 npa=1",
        "Show unit-1", "Show unit-1"},
       {"sdk ready", "loaded", "response FakeMediationAdapter", "opening", "reward coins 1", "closed",
        "failedToShow The ad is not ready to be shown."}},

      {"AdAnswersArriveWhenScriptedAndNotAfterDestroy",
       [](Script& r) {
         FakeAdvertising ads;
         std::vector<EventToken> keep;
         // Holds back the answer to Initialize, so "waiting" is heard first. SetResult then
         // reaches the caller at once, without a pump.
         auto init = ads.initializations.PushPending();
         ads.Initialize([&r] { r.heard.push_back("sdk ready"); });
         r.heard.push_back(ads.IsInitialized() ? "ready early" : "waiting");
         init.SetResult(true);
         // Scripted answers are used up in order: the first Load fails, the second gets the
         // delayed answer pushed next.
         ads.loads.Push(FakeAdLoad{false, "No fill.", {}});
         // The delay counts on the fake clock from this line on. The two Advance calls below, 999
         // and 1, add up to exactly 1000.
         ads.loads.Push(Delay(1000).ContinueWith([](const Task<>&) { return FakeAdLoad{}; }));
         // With OpensOnly the ad opens but does not close by itself. The closed event comes from
         // SimulateClosed further down.
         ads.shows.Push(FakeAdShow{FakeAdShow::Outcome::OpensOnly, std::nullopt, ""});
         auto ad = ads.CreateAd(AdKind::Interstitial, "inter");
         Listen(ad, r, keep);
         ad->Load({});
         ad->Load({});
         r.Advance(999);
         r.Advance(1);
         ad->Show();
         ads.LastAd("inter")->SimulateClosed();  // the test decides when it closes
         auto late = ads.CreateAd(AdKind::Rewarded, "late");
         Listen(late, r, keep);
         // The two earlier answers are already used up, so this one belongs to the late ad.
         auto pending = ads.loads.PushPending();
         late->Load({});
         late->Destroy();
         // The answer arrives after Destroy, and the late ad must stay silent: the expected list
         // has no second "loaded".
         pending.SetResult(FakeAdLoad{});
         return ads.Take();
       },
       {"Initialize", "CreateAd Interstitial inter", "Load inter", "Load inter", "Show inter", "CreateAd Rewarded late",
        "Load late", "Destroy late"},
       {"waiting", "sdk ready", "failedToLoad No fill.", "loaded", "opening", "closed"}},

      {"StorePurchasesConfirmsAndRestores",
       [](Script& r) {
         FakeInAppStore store;
         auto listener = std::make_shared<Listener>(r);
         store.SetCatalogEntry("gems", FakeCatalogEntry{"2,99 €", "EUR", 2.99, true});
         // The last field makes this product unavailable, so buying it fails with
         // ProductUnavailable. The canister has no entry at all and gets the default price of
         // $0.99.
         store.SetCatalogEntry("gone", FakeCatalogEntry{"$1", "USD", 1.0, false});
         store.InitiatePurchase("gems");  // before the start
         store.Initialize({{"gems", ProductType::Consumable},
                           {"canister", ProductType::NonConsumable},
                           {"gone", ProductType::Consumable}},
                          listener);
         r.heard.push_back("price " + store.WithID("canister")->metadata.localizedPriceString);
         // Read before the purchase, because this is the ID which that purchase will take and
         // which the confirmation below must name.
         const std::string bought = store.NextTransactionID();
         store.InitiatePurchase("gems");
         // The listener answered Pending to the first purchase, so a second one of the same
         // product is refused until the first is confirmed.
         store.InitiatePurchase("gems");  // still pending
         store.ConfirmPendingPurchase("gems", bought);
         // Pushed after the gems purchases, so the canister is the next purchase to take an
         // answer.
         store.purchases.Push(FakePurchase{false, PurchaseFailureReason::UserCancelled});
         store.InitiatePurchase("canister");
         store.InitiatePurchase("gone");
         store.InitiatePurchase("nothing");
         // With Complete the restored canister needs no confirmation, which is why no purchase is
         // pending at the end.
         listener->result = PurchaseProcessingResult::Complete;
         // The product list does not contain the second ID, so the restore passes over it and
         // still reports success.
         store.restores.Push(FakeRestore{true, {"canister", "unknown"}});
         store.RestoreTransactions([&r](bool ok) { r.heard.push_back(ok ? "restored" : "restore failed"); });
         r.heard.push_back("pending " + std::to_string(store.pendingPurchases().size()));
         return store.Take();
       },
       {"InitiatePurchase gems", "Initialize gems:Consumable,canister:NonConsumable,gone:Consumable",
        "InitiatePurchase gems", "InitiatePurchase gems", "ConfirmPendingPurchase gems", "InitiatePurchase canister",
        "InitiatePurchase gone", "InitiatePurchase nothing", "RestoreTransactions"},
       // The purchase before the start has nobody to tell: the listener comes with Initialize.
       {"initialized", "price $0.99", "process gems 2,99 €", "failed gems ExistingPurchasePending",
        "failed canister UserCancelled", "failed gone ProductUnavailable", "failed <none> ProductUnavailable",
        "process canister $0.99", "restored", "pending 0"}},

      {"StoreStartFailsAndAGoneListenerHearsNothing",
       [](Script& r) {
         FakeInAppStore store;
         auto listener = std::make_shared<Listener>(r);
         // A failure reason means that the start fails. An empty optional, as used for the second
         // start, means that it succeeds.
         store.initializations.Push(InitializationFailureReason::AppNotKnown);
         store.Initialize({{"gems", ProductType::Consumable}}, listener);
         r.heard.push_back(store.products().empty() ? "no products" : "products");
         auto pending = store.initializations.PushPending();
         store.Initialize({{"gems", ProductType::Consumable}}, listener);
         // Dropped while the start is still waiting. The store starts all the same, but no
         // "initialized" is heard.
         listener.reset();
         pending.SetResult(std::nullopt);
         r.heard.push_back(store.IsInitialized() ? "started" : "not started");
         return store.Take();
       },
       {"Initialize gems:Consumable", "Initialize gems:Consumable"},
       {"initFailed AppNotKnown", "no products", "started"}},

      {"SignInSucceedsFailsOrGivesNoResult",
       [](Script& r) {
         FakePlatformSignIn s;
         s.Initialize(SignInKind::Facebook, [&r] { r.heard.push_back("initialised"); });
         s.SignIn(SignInKind::Facebook, {"public_profile", "email"}, Heard(r));
         r.heard.push_back(s.IsSignedIn(SignInKind::Facebook) ? "signed in " + s.Token(SignInKind::Facebook) : "out");
         // A request answers with fields and not with a user, so its line has a name but no ID or
         // token.
         s.Request(SignInKind::Facebook, "/me", Heard(r));
         SignInResult cancelled;
         cancelled.cancelled = true;
         // Scripted answers go before the default failure: the three sign-ins below give a
         // cancellation, then no result, and the default error only once the queue is empty.
         s.signIns.Push(cancelled);
         s.signIns.Push(std::nullopt);
         s.SetDefaultFailure("Sign-in is not available on this device.");
         s.SignIn(SignInKind::GameCenter, {}, Heard(r));
         s.SignIn(SignInKind::GameCenter, {}, Heard(r));
         s.SignIn(SignInKind::GameCenter, {}, Heard(r));
         s.SignOut(SignInKind::Facebook);
         // The quotes make the empty ID visible after signing out.
         r.heard.push_back("id '" + s.UserId(SignInKind::Facebook) + "'");
         return s.Take();
       },
       {"Initialize Facebook", "SignIn Facebook public_profile,email", "Request Facebook /me", "SignIn GameCenter",
        "SignIn GameCenter", "SignIn GameCenter", "SignOut Facebook"},
       {"initialised", "ok fake-facebook-user Fake Player fake-facebook-token", "signed in fake-facebook-token",
        "ok    name=Fake Player", "cancelled ", "no result", "error Sign-in is not available on this device.",
        "id ''"}},

      {"CrashReportingKeepsItsReports",
       [](Script& r) {
         FakeCrashReporting c;
         c.SetCrashCollectionEnabled(true);
         // Only the first check is scripted. The second finds the queue empty and gets the
         // default, Available.
         c.dependencyChecks.Push(DependencyStatus::Updating);
         c.CheckAndFixDependencies([&r](DependencyStatus s) { r.heard.push_back(DependencyStatusName(s)); });
         c.CheckAndFixDependencies([&r](DependencyStatus s) { r.heard.push_back(DependencyStatusName(s)); });
         r.heard.push_back(c.IsInitialized() ? "ready" : "not ready");
         c.SetUserId("u1");
         c.SetCustomKey("level", "12");
         c.Log("entered level");
         c.RecordException("AssetNotFoundException", "Asset not found: \"x\"");
         r.heard.push_back("keys " + std::to_string(c.customKeys().size()) + " log " +
                           std::to_string(c.logLines().size()));
         return c.Take();
       },
       {"SetCrashCollectionEnabled 1", "CheckAndFixDependencies", "CheckAndFixDependencies", "SetUserId u1",
        "SetCustomKey level=12", "Log entered level", "RecordException AssetNotFoundException: Asset not found: \"x\""},
       {"Updating", "Available", "ready", "keys 1 log 1"}},

      {"NotificationsScheduleReplaceCancelAndFire",
       [](Script& r) {
         FakeLocalNotifications n;
         LocalNotification a{1, "Lives", "Full again", 500, "", "", ""};
         // Refused because no channel is registered yet, but the call is recorded all the same,
         // which gives the first Schedule line.
         r.heard.push_back(n.Schedule(a) ? "scheduled early" : "refused before init");
         n.Initialize({{"DefaultChannel", "Default Game Channel", "Generic notifications"}});
         LocalNotification b{2, "Chest", "Ready", 100, "", "", ""};
         // Names a channel that was never registered and is refused. The other two name none and
         // get DefaultChannel, as the fired line shows.
         LocalNotification c{3, "Other", "x", 50, "", "", "NoSuchChannel"};
         n.Schedule(a);
         n.Schedule(b);
         r.heard.push_back(n.Schedule(c) ? "odd channel taken" : "unknown channel refused");
         // Moves the first notification from 500 to 50, so that it falls due before the second one
         // at 100.
         a.fireTimeTicks = 50;
         n.Schedule(a);  // same id: replaces
         // Blocks only the immediate notification that is tried next. Those already scheduled stay
         // in the list and still fire.
         n.SetNotificationsAllowed(false);
         r.heard.push_back(n.CreateNotification() ? "created" : "create refused");
         for (const auto& s : n.Scheduled())
           r.heard.push_back(std::to_string(s.id) + "@" + std::to_string(s.fireTimeTicks));
         // Fires what is due by 60 and takes it off the list: 50 goes and 100 stays. Cancelling ID
         // 2 then leaves nothing.
         for (const auto& f : n.Fire(60)) r.heard.push_back("fired " + f.title + " on " + f.channelId);
         n.Cancel(2);
         r.heard.push_back("left " + std::to_string(n.Scheduled().size()));
         return n.Take();
       },
       {"Schedule 1 Lives", "Initialize DefaultChannel", "Schedule 1 Lives", "Schedule 2 Chest", "Schedule 3 Other",
        "Schedule 1 Lives", "CreateNotification", "Cancel 2"},
       {"refused before init", "unknown channel refused", "create refused", "1@50", "2@100",
        "fired Lives on DefaultChannel", "left 0"}},

      {"WebViewLoadsRunsScriptsPassesMessagesAndCloses",
       [](Script& r) {
         FakeWebViewService service;
         auto view = service.Create();
         std::vector<EventToken> keep;
         // Subscribed before the first Load, whose default answer already sends its progress and
         // its finish during the call.
         keep.push_back(view->pageProgress.Subscribe([&r](float p) { r.heard.push_back("progress " + Str(p)); }));
         keep.push_back(
             view->pageFinished.Subscribe([&r](int s) { r.heard.push_back("finished " + std::to_string(s)); }));
         keep.push_back(view->pageError.Subscribe(
             [&r](int code, const std::string& m) { r.heard.push_back("error " + std::to_string(code) + " " + m); }));
         keep.push_back(view->messageReceived.Subscribe([&r](const WebViewMessage& m) {
           r.heard.push_back("message " + m.path +
                             " provider=" + (m.args.count("provider") ? m.args.at("provider") : ""));
         }));
         view->SetFrame(Rect(0, 0, 1080, 1920));
         // This refusal binds the back key only. The direct Close further down still closes the
         // view.
         view->SetShouldClose([] { return false; });
         view->Load("https://accounts.example/index.html");
         // Each scripted page load must be pushed before the Load that takes it. The failed one
         // reports its code and text, the stalled one reports nothing.
         service.loads.Push(FakePageLoad{FakePageLoad::Outcome::Fails, {}, 0, -1009, "offline"});
         view->Load("https://accounts.example/a");
         service.loads.Push(FakePageLoad{FakePageLoad::Outcome::Stalls, {}, 0, 0, ""});
         view->Load("https://accounts.example/b");
         service.scripts.Push("42");
         view->EvaluateJavaScript("answer()", [&r](const std::string& v) { r.heard.push_back("js " + v); });
         view->Show(false, 0.4f);
         auto fake = service.LastView();
         // The arguments arrive decoded, so google%20play is heard with a space, and the path
         // comes without its trailing slash.
         fake->SimulateMessage("quorbit://user/update/?data=a%2Bb+c&provider=google%20play");
         // An address with an ordinary web scheme is not taken as a message, and the return value
         // says so.
         r.heard.push_back(fake->SimulateMessage("https://elsewhere") ? "navigated as message" : "not a message");
         r.heard.push_back(fake->RequestClose() ? "closed by back key" : "back key refused");
         view->Close();
         // A second Close has no effect and is not recorded, so the expected calls end with a
         // single one.
         view->Close();
         view->Load("https://accounts.example/c");  // a closed view does nothing
         return service.Take();
       },
       {"Create", "SetFrame 0 0 1080 1920", "Load https://accounts.example/index.html",
        "Load https://accounts.example/a", "Load https://accounts.example/b", "EvaluateJavaScript answer()", "Show",
        "Close"},
       {"progress 0.5", "progress 1", "finished 200", "error -1009 offline", "js 42",
        "message user/update provider=google play", "not a message", "back key refused"}},

      {"PingsAnswerFailStayUnansweredOrRefuseBadAddresses",
       [](Script& r) {
         FakePingService ping;
         // The answers go to the pings in order: a failure at once, no answer ever, and 45 after a
         // delay of 300. The fourth ping finds the queue empty and gets the default of 20. The
         // last two are not valid numeric addresses and are done at once with -1.
         ping.replies.Push(-1);
         ping.replies.Push(std::nullopt);
         ping.replies.Push(Delay(300).ContinueWith([](const Task<>&) { return std::optional<int>(45); }));
         std::vector<std::shared_ptr<Ping>> p = {ping.Send("1.1.1.1"),   ping.Send("8.8.8.8"),
                                                 ping.Send("9.9.9.9"),   ping.Send("208.67.222.222"),
                                                 ping.Send("256.1.1.1"), ping.Send("example.com")};
         // One short of the delay, so the third ping must still be waiting. The next step of 1
         // completes it.
         r.Advance(299);
         r.heard.push_back(PingState(*p[2]));
         r.Advance(1);
         for (const auto& x : p) r.heard.push_back(PingState(*x));
         return ping.Take();
       },
       {"Send 1.1.1.1", "Send 8.8.8.8", "Send 9.9.9.9", "Send 208.67.222.222", "Send 256.1.1.1", "Send example.com"},
       {"9.9.9.9 waiting -1", "1.1.1.1 done -1", "8.8.8.8 waiting -1", "9.9.9.9 done 45", "208.67.222.222 done 20",
        "256.1.1.1 done -1", "example.com done -1"}},
  };
  return all;
}

// GoogleTest finds this overload by the argument's namespace, so it must stay beside Scenario.
// Without it, a failing row would be printed as raw bytes.
void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

class FakeServicesTest : public ::testing::TestWithParam<Scenario> {
 protected:
  void SetUp() override {
    MainThread::Reset();
    run.clock = std::make_shared<FakeClock>();
    // The Script and the global clock share one object, so Advance moves the very time that the
    // scripted delays are measured by.
    Clock::Set(run.clock);
  }
  // The queue, the clock and the services are global, so each is put back here. Otherwise a later
  // test would run on this test's stopped clock.
  void TearDown() override {
    MainThread::Reset();
    Clock::Set(nullptr);
    PlatformServices::ResetForTests();
  }
  Script run;
};

TEST_P(FakeServicesTest, RecordsCallsAndAnswersAsScripted) {
  const Scenario& s = GetParam();
  // Must run before the second comparison, since it also fills run.heard.
  const Lines calls = s.play(run);
  EXPECT_EQ(calls, s.calls);
  EXPECT_EQ(run.heard, s.heard);
}

INSTANTIATE_TEST_SUITE_P(Fakes, FakeServicesTest, ::testing::ValuesIn(Scenarios()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FakeServiceSettingsTest, ParsesEachSwitchAndRefusesNonsense) {
  // Spaces around an entry and an empty entry after the last comma are accepted. A ping given as a
  // number leaves the service online.
  auto s = FakeServiceSettings::Parse(" ads=nofill, store=off,signin=fail , ping=150,");
  EXPECT_FALSE(s.adsFill);
  EXPECT_FALSE(s.storeAvailable);
  EXPECT_FALSE(s.signInWorks);
  EXPECT_TRUE(s.online);
  EXPECT_EQ(s.pingMilliseconds, 150);
  EXPECT_FALSE(FakeServiceSettings::Parse("ping=offline").online);
  EXPECT_TRUE(FakeServiceSettings::Parse("").adsFill);
  // In turn: no value, an unknown value, an unknown switch, a negative number, one that is too
  // large, and an empty one.
  for (const char* bad : {"ads", "ads=maybe", "sound=on", "ping=-5", "ping=9999999", "ping="})
    EXPECT_THROW(FakeServiceSettings::Parse(bad), std::invalid_argument) << bad;
}

TEST(FakeServiceSettingsTest, UseFakesMakesTheDefaultsFollowTheSettings) {
  MainThread::Reset();
  PlatformServices::UseFakes(FakeServiceSettings::Parse("ads=nofill,ping=offline,signin=fail"));
  std::vector<std::string> heard;
  auto ad = PlatformServices::Advertising()->CreateAd(AdKind::Rewarded, "u");
  auto token = ad->failedToLoad.Subscribe([&heard](const std::string& e) { heard.push_back(e); });
  // The fakes chosen by settings answer within the call, so the test needs neither a fake clock
  // nor a pump.
  ad->Load({});
  auto ping = PlatformServices::Ping()->Send("1.1.1.1");
  PlatformServices::SignIn()->SignIn(SignInKind::GooglePlayGames, {}, [&heard](const std::optional<SignInResult>& r) {
    heard.push_back(r && !r->succeeded() ? r->error : "signed in");
  });
  EXPECT_EQ(heard, (Lines{"No fill.", "Sign-in is not available on this device."}));
  // Offline means answered with a failure, not left waiting: the ping is done and its time is -1.
  EXPECT_TRUE(ping->isDone());
  EXPECT_EQ(ping->time(), -1);

  auto mine = std::make_shared<FakePingService>();
  PlatformServices::SetPing(mine);
  EXPECT_EQ(PlatformServices::Ping(), mine);
  PlatformServices::SetPing(nullptr);  // back to a fake following the settings
  // The test still owns mine, so its address cannot be reused, and a different pointer really
  // means a different object.
  EXPECT_NE(PlatformServices::Ping(), mine);
  // The settings given to UseFakes outlast the replaced service: the new fake is offline as well.
  EXPECT_EQ(PlatformServices::Ping()->Send("1.1.1.1")->time(), -1);
  // There is no fixture here to clean up, so the test drops its global services itself.
  PlatformServices::ResetForTests();
}

}  // namespace
}  // namespace engine
