// The analytics singleton: which events reach the hook and the services, platforms, the frame
// routine, the user id, notifications, value conversion and the singleton asset.
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "AnalyticsTestSupport.h"
#include "engine/assets/AssetStore.h"

namespace Quorbit::analytics_test {
namespace {

using Group = AnalyticsEventGroup;

// Adds one recording service and a hook log to the shared world. `Ready` is opt-in, because
// several tests need to see the state before a singleton exists or before it is initialised.
class AnalyticsPipelineTest : public AnalyticsWorldTest {
 protected:
  // One recording service for every platform, initialised, with a hook counting events.
  TXAnalytics& Ready() {
    // Mask 0 means every platform. The singleton has to be kept before `Initialise`, which works
    // on the kept one.
    TXAnalytics& a = MakeSingleton({{service, 0}});
    TXAnalytics::SetSendHook([this](const AnalyticsData& d) { hooked.push_back(d.EventName); });
    TXAnalytics::Initialise(false, "1");
    return a;
  }
  std::shared_ptr<RecordingService> service = std::make_shared<RecordingService>();
  std::vector<std::string> hooked;
};

TEST_F(AnalyticsPipelineTest, SwitchesDecideWhichEventsReachTheServices) {
  struct Case {
    bool eventsEnabled, forceSendAll;
    // Empty leaves the group without an entry, which lets it send whenever events are enabled.
    std::optional<bool> globalEntry;  // groupSettings entry for `global`
    Group group;
    bool reachesService;
  };
  // `alwaysSend` passes with everything off, and a false entry holds `global` back unless
  // `forceSendAll` is set: row four is withheld, row five gets through.
  const Case cases[] = {
      {false, false, std::nullopt, Group::global, false},
      {false, false, std::nullopt, Group::alwaysSend, true},
      {true, false, std::nullopt, Group::global, true},
      {true, false, false, Group::global, false},
      {true, true, false, Group::global, true},
      {true, false, false, Group::alwaysSend, true},
      {true, false, true, Group::global, true},
      {true, false, false, Group::gameplay, true},  // only the held-back group is held
  };
  TXAnalytics& a = Ready();
  for (const Case& c : cases) {
    a.eventsEnabled = c.eventsEnabled;
    a.forceSendAll = c.forceSendAll;
    // All rows share one singleton, so settings and recordings are cleared to keep a row
    // independent of those before it.
    a.groupSettings.clear();
    if (c.globalEntry) a.groupSettings[Group::global].Enabled = *c.globalEntry;
    hooked.clear();
    service->received.clear();
    TXAnalytics::Send(AnalyticsData("E"), c.group, 0);
    EXPECT_EQ(hooked.size(), 1u) << "the hook sees every event";
    EXPECT_EQ(service->received.size(), c.reachesService ? 1u : 0u)
        << c.eventsEnabled << c.forceSendAll << static_cast<int>(c.group);
  }
}

TEST_F(AnalyticsPipelineTest, FiltersAndInitialisationGateTheServices) {
  auto shipped = std::make_shared<TXAnalytics_Redshift>();
  TXAnalytics& a = MakeSingleton({{service, 0}});
  TXAnalytics::SetSendHook([this](const AnalyticsData& d) { hooked.push_back(d.EventName); });
  a.analyticsServices.items.push_back({shipped, "", 0});
  TXAnalytics::Send(AnalyticsData("Before0"), Group::global, 0);
  TXAnalytics::Send(AnalyticsData("Before3"), Group::global, 3);
  EXPECT_EQ(hooked, (std::vector<std::string>{"Before0", "Before3"}));
  EXPECT_TRUE(service->received.empty()) << "nothing is initialised before Initialise";
  EXPECT_FALSE(shipped->PassFilter(3));
  EXPECT_TRUE(shipped->PassFilter(0));
  TXAnalytics::Initialise(false, "1");
  // Initialised now, the service still gets only the event sent with 0; the one sent with 3 is
  // held back, matching the `PassFilter` answers above.
  TXAnalytics::Send(AnalyticsData("Three"), Group::global, 3);
  TXAnalytics::Send(AnalyticsData("Zero"), Group::global, 0);
  // The id is the `no_vantu` prefix plus the device identifier `dev1` set by the base fixture.
  EXPECT_EQ(service->received, (std::vector<std::string>{"no_vantudev1|Zero"}));
}

TEST_F(AnalyticsPipelineTest, PlatformListsBecomeMasks) {
  struct Case {
    const char* platforms;
    std::int64_t mask;
  };
  // Each name contributes one bit and the bits are combined: LinuxPlayer 1 and Android 2 give 3.
  // The empty piece between the commas adds nothing, and spaces around a name are ignored.
  const Case cases[] = {{"", 0}, {"Android", 2}, {"LinuxPlayer,,Android", 3}, {" OSXPlayer ", 16}};
  for (const Case& c : cases) {
    const nlohmann::json j = {{"$type", "TXAnalytics"},
                              {"analyticsServices", {{"items", {{{"platforms", c.platforms}}}}}}};
    const auto a = TXAnalytics::FromJson(j);
    ASSERT_EQ(a->analyticsServices.items.size(), 1u);
    EXPECT_EQ(a->analyticsServices.items[0].PlatformMask, c.mask) << c.platforms;
  }
}

TEST_F(AnalyticsPipelineTest, OtherPlatformsServicesAreNeverInitialisedFedOrProcessed) {
  engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
  auto android = std::make_shared<RecordingService>();
  auto both = std::make_shared<RecordingService>();
  // On LinuxPlayer, bit 1, masks 0 and 3 match and mask 2 doesn't, so `android` must stay
  // untouched throughout.
  MakeSingleton({{service, 0}, {android, 2}, {both, 3}});
  TXAnalytics::Initialise(false, "1");
  TXAnalytics::Send(AnalyticsData("E"), Group::global, 0);
  // Halving the time scale makes scaled and real time differ: a service fed scaled time would
  // record 0.05 instead of 0.1.
  engine::Time::SetTimeScale(0.5f);
  Frames(3, 0.1f);
  engine::Application::RaiseLowMemory();
  EXPECT_EQ(android->inits, 0);
  EXPECT_TRUE(android->received.empty());
  EXPECT_EQ(android->processes, 0);
  EXPECT_EQ(android->memoryWarnings, 0);
  for (const auto* s : {service.get(), both.get()}) {
    EXPECT_EQ(s->inits, 1);
    EXPECT_TRUE(s->Enabled);
    EXPECT_EQ(s->received.size(), 1u);
    EXPECT_EQ(s->memoryWarnings, 1);
    ASSERT_EQ(s->processes, 3) << "once per frame, at its end";
    for (float dt : s->deltas) EXPECT_FLOAT_EQ(dt, 0.1f) << "unscaled frame time";
  }
}

TEST_F(AnalyticsPipelineTest, PauseAndQuitReachInitialisedServices) {
  TXAnalytics& a = Ready();
  // The handlers are called directly on the singleton, so this covers the forwarding to services,
  // not how the engine raises the events.
  a.OnApplicationPause(true);
  a.OnApplicationQuit();
  EXPECT_EQ(service->pauses, 1);
  EXPECT_EQ(service->quits, 1);
}

TEST_F(AnalyticsPipelineTest, UserIdFallsBackToTheDeviceId) {
  EXPECT_EQ(TXAnalytics::UserId(), std::nullopt) << "no singleton";
  EXPECT_EQ(TXAnalytics::NonVantuId(), "no_vantudev1");
  Ready();
  EXPECT_EQ(TXAnalytics::UserId(), "no_vantudev1");
  TXAnalytics::OnPlayerLoaded("acc1");
  EXPECT_EQ(TXAnalytics::UserId(), "acc1");
  TXAnalytics::Send(AnalyticsData("E"), Group::global, 0);
  EXPECT_EQ(service->received.back(), "acc1|E");
  // Both an empty id and an absent one undo `acc1`; neither may be reported as the user.
  for (const std::optional<std::string>& none : {std::optional<std::string>(""), std::optional<std::string>()}) {
    TXAnalytics::OnPlayerLoaded(none);
    EXPECT_EQ(TXAnalytics::UserId(), "no_vantudev1");
  }
}

TEST_F(AnalyticsPipelineTest, DoNotTrackAndEventsEnabled) {
  EXPECT_FALSE(TXAnalytics::EventsEnabled());
  TXAnalytics::SetEventsEnabled(true);  // no singleton: nothing
  EXPECT_FALSE(TXAnalytics::EventsEnabled());
  auto android = std::make_shared<RecordingService>();
  MakeSingleton({{service, 0}, {android, 2}});
  EXPECT_TRUE(TXAnalytics::EventsEnabled());
  // Applies without `Initialise` having run, but only to services whose mask fits the platform, so
  // the one for Android keeps 0.
  TXAnalytics::SetDoNotTrack(13);
  EXPECT_EQ(service->DoNotTrack, 13);
  EXPECT_EQ(android->DoNotTrack, 0);
  // Lookup goes by type: two listed services match and the first is returned, while a type that
  // isn't listed gives null.
  EXPECT_EQ(TXAnalytics::GetService<RecordingService>(), service.get());
  EXPECT_EQ(TXAnalytics::GetService<TXAnalytics_Redshift>(), nullptr);
}

TEST_F(AnalyticsPipelineTest, AHookMayClearItselfOrEndTheSingleton) {
  Ready();
  TXAnalytics::SetSendHook([this](const AnalyticsData&) {
    // Replaces the hook from within its own call. The next line still reads the captured `this`,
    // so `Send` must keep the running callable alive until it returns.
    TXAnalytics::SetSendHook(nullptr);
    hooked.push_back("cleared");
  });
  TXAnalytics::Send(AnalyticsData("A"), Group::global, 0);
  TXAnalytics::Send(AnalyticsData("B"), Group::global, 0);
  EXPECT_EQ(hooked, (std::vector<std::string>{"cleared"}));
  EXPECT_EQ(service->received.size(), 2u);
  // Ends the singleton while `Send` is still working. After the hook, `Send` has to notice this
  // and stop, so C never reaches the service and the count stays at 2.
  TXAnalytics::SetSendHook([](const AnalyticsData&) { TXAnalytics::ResetForTests(); });
  TXAnalytics::Send(AnalyticsData("C"), Group::global, 0);
  EXPECT_EQ(service->received.size(), 2u) << "the singleton went away inside its hook";
  EXPECT_EQ(TXAnalytics::Instance(), nullptr);
  Frames(2);  // the frame routine ends quietly
}

TEST(AnalyticsConvertTest, ValuesBecomeTexts) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Floating values are cut toward zero, not rounded, and held to the 32-bit range: 3e9 becomes
  // 2147483647, and not-a-number becomes 0.
  EXPECT_EQ(AnalyticsToStringConvert::Apply(2.9f), "2");
  EXPECT_EQ(AnalyticsToStringConvert::Apply(-2.9f), "-2");
  EXPECT_EQ(AnalyticsToStringConvert::Apply(nan), "0");
  EXPECT_EQ(AnalyticsToStringConvert::Apply(3e9f), "2147483647");
  EXPECT_EQ(AnalyticsToStringConvert::Apply(-3e9), "-2147483648");
  EXPECT_EQ(AnalyticsToStringConvert::Apply(2.9), "2");
  EXPECT_EQ(AnalyticsToStringConvert::Apply(true), "true");
  EXPECT_EQ(AnalyticsToStringConvert::Apply(false), "false");
  EXPECT_EQ(AnalyticsToStringConvert::Apply(std::optional<std::string>()), "");
  EXPECT_EQ(AnalyticsToStringConvert::Apply(std::optional<std::string>("x")), "x");
  // The cast gives the null pointer the type of a C string, which must come out empty rather than
  // be read.
  EXPECT_EQ(AnalyticsToStringConvert::Apply(static_cast<const char*>(nullptr)), "");
  EXPECT_EQ(AnalyticsToStringConvert::Apply(-1), "-1");
  // 64-bit integers keep their full value; the 32-bit clamp above applies to floating values.
  EXPECT_EQ(AnalyticsToStringConvert::Apply(std::int64_t{-5000000000}), "-5000000000");
}

TEST(AnalyticsDataTest, AColumnNameIsAddedOnce) {
  AnalyticsData d("E");
  d.AddPair("a", 1).AddPair("b", std::string("t"));
  // A try block instead of EXPECT_THROW, because the message is checked too: it has to quote the
  // repeated column.
  try {
    d.AddPair("a", 2);
    FAIL() << "a repeated column is refused";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("\"a\""), std::string::npos);
  }
  // The refused call must change nothing, so `a` keeps 1 and isn't overwritten by 2.
  EXPECT_EQ(d.EventData, (AnalyticsData::Columns{{"a", "1"}, {"b", "t"}}));
}

TEST_F(AnalyticsPipelineTest, BadSingletonAssetsNameTheMember) {
  struct Case {
    nlohmann::json j;
    const char* names;
  };
  // Nested members are named by path with their index, so a reader of the error can find the bad
  // item in a list.
  const Case cases[] = {
      {{{"$type", "TXAnalytics"}, {"eventsEnabled", "yes"}}, "eventsEnabled"},
      {{{"$type", "TXAnalytics"}, {"analyticsServices", {{"items", {{{"platforms", "Amiga"}}}}}}},
       "analyticsServices.items[0].platforms"},
      {{{"$type", "TXAnalytics"}, {"analyticsServices", {{"items", {{{"service", 3}}}}}}},
       "analyticsServices.items[0].service"},
      {{{"$type", "TXAnalytics_Redshift"}, {"maxMultiBundle", "many"}}, "maxMultiBundle"},
      {{{"$type", "TXAnalytics_Redshift"}, {"salt", "s3cret"}}, "salt"},
  };
  for (const Case& c : cases) {
    try {
      if (c.j["$type"] == "TXAnalytics") TXAnalytics::FromJson(c.j);
      else TXAnalytics_Redshift::FromJson(c.j);
      // Records the failure without leaving the test, so the remaining rows still run.
      ADD_FAILURE() << c.j.dump();
    } catch (const std::invalid_argument& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(c.names), std::string::npos) << what;
      // The `salt` row is the one this guards: the message names the member but must not repeat
      // its value.
      EXPECT_EQ(what.find("s3cret"), std::string::npos) << "no secret value in an error";
    }
  }
  EXPECT_EQ(TXAnalytics::Instance(), nullptr) << "a refused asset leaves no singleton";
}

TEST_F(AnalyticsPipelineTest, AMissingAssetLeavesAnalyticsOff) {
  engine::AssetStore::Initialise(std::string(QUORBIT_SOURCE_DIR) + "/data");
  EXPECT_FALSE(TXAnalytics::LoadShipped("Data/Analytics/Nothing.asset"));
  EXPECT_TRUE(Logged("Data/Analytics/Nothing.asset"));
  TXAnalytics::Initialise(false, "1");
  // `alwaysSend` gets past the event switch, so a quiet result here comes from having no
  // singleton.
  TXAnalytics::Send(AnalyticsData("E"), Group::alwaysSend, 0);
  EXPECT_FALSE(TXAnalytics::IsInitialised());
  EXPECT_EQ(TXAnalytics::UserId(), std::nullopt);
}

TEST_F(AnalyticsPipelineTest, TheShippedAssetsListTheHttpServiceForEveryPlatform) {
  engine::AssetStore::Initialise(std::string(QUORBIT_SOURCE_DIR) + "/data");
  ASSERT_TRUE(TXAnalytics::LoadShipped());
  TXAnalytics* a = TXAnalytics::Instance();
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->eventsEnabled);
  EXPECT_FALSE(a->forceSendAll);
  ASSERT_EQ(a->analyticsServices.items.size(), 1u);
  EXPECT_EQ(a->analyticsServices.items[0].PlatformMask, 0);
  auto* s = TXAnalytics::GetService<TXAnalytics_Redshift>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->gameName, "puzzle");
  EXPECT_EQ(s->maxMultiBundle, 100);
  EXPECT_EQ(s->multiEndpoint, "multi");
  EXPECT_EQ(s->PathFormat, "game/mobile/{0}");
  EXPECT_EQ(s->requestTimeout, 3);
  EXPECT_EQ(s->eventRetries, 3);
  EXPECT_EQ(s->disabledEventTimespan.Ticks(), TimeSpan::FromHours(24).Ticks());
  // Shipped without hosts: no service, one warning naming the host, nothing queued or sent.
  TXAnalytics::Initialise(false, "1");
  // The count covers everything captured since SetUp, so loading the assets must not warn either.
  EXPECT_EQ(capture->sink().Count(engine::LogType::Warning), 1u);
  EXPECT_TRUE(Logged("the host \"\""));
  TXAnalytics::Send(AnalyticsData("E"), Group::global, 0);
  EXPECT_TRUE(s->EventQueue().empty());
}

}  // namespace
}  // namespace Quorbit::analytics_test
