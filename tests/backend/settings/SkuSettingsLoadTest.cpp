// Start-up loading, the shipped seed, refresh and the service clock, against the loopback
// content server and a temporary persistent folder.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/app/Application.h"
#include "engine/assets/Assets.h"

#include "src/backend/settings/DataLoaders.h"
#include "src/backend/settings/SkuSettings.h"
#include "src/backend/settings/SkuSettingsHelper.h"
#include "src/foundation/TXTimer.h"
#include "tests/backend/settings/SettingsFetchSupport.h"

namespace Quorbit {
namespace {

using namespace TessaroTest;

// SkuSettings and the asset catalogue are shared by the whole process, so this fixture resets them
// around each test. Tests choose what a start can find: a service answer through Serve, a shipped
// seed through WriteSeed, or no service through GoOffline.
class SkuSettingsLoad : public SettingsFetchTest {
 protected:
  void SetUp() override {
    // Has to come first, as root_ from the base is used below.
    SettingsFetchTest::SetUp();
    SkuSettings::ResetForTests();
    SkuSettings::SetBuildName("1.0");
    // No shipped seed unless a test writes one.
    dataDir_ = root_ / "content";
    std::filesystem::create_directories(dataDir_ / "Data/Settings");
    engine::Assets::Initialise(dataDir_);
  }
  void TearDown() override {
    SkuSettings::ResetForTests();
    engine::Assets::SetCatalog(nullptr);
    SettingsFetchTest::TearDown();
  }
  // The unnamed stream closes at the end of its statement, so the file is complete before
  // Initialise runs. That second Initialise is needed because the one in SetUp ran while the file
  // did not exist.
  void WriteSeed(const std::string& json) {
    std::ofstream(dataDir_ / "Data/Settings/SkuSettings.json") << json;
    engine::Assets::Initialise(dataDir_);
  }
  // The service is gone by the time its address is used, so requests find nobody listening.
  void GoOffline() {
    PointAt([] {
      FakeVantuService gone;
      return gone.BaseUrl();
    }());
  }
  std::filesystem::path dataDir_;
  // Messages passed to the Initialise callback, in order.
  std::vector<std::string> shown_;
};

TEST_F(SkuSettingsLoad, InitialiseFromTheServiceAndDefaultsWithoutSettings) {
  // A valid document with none of the settings fields, so all values below are defaults.
  Serve("", R"({"rewards":{}})");
  auto t = SkuSettings::Initialise([this](const std::string& s) { shown_.push_back(s); });
  PumpUntilDone(t);
  ASSERT_TRUE(t.IsCompletedSuccessfully());
  ASSERT_TRUE(SkuSettings::Instance());
  EXPECT_EQ(shown_, std::vector<std::string>{"Task SKU"});
  const Settings& s = SkuSettings::Instance()->settings;
  EXPECT_EQ(SkuSettings::GetCacheLife().Ticks(), 5 * TimeSpan::TicksPerSecond);
  EXPECT_TRUE(s.conflictScreen);
  EXPECT_EQ(s.teamEventDelay, 24);
  EXPECT_EQ(s.loginPromptInterval, -1);
  EXPECT_EQ(s.ratingPromptInterval, -1);
  EXPECT_EQ(s.webviewVersion, 1);
  EXPECT_EQ(s.pombletoniumAdWatchReductionAmount, 30);
  // The nested groups are absent too; the OrDefault accessors give a zeroed group, so callers need
  // no check for a missing one.
  EXPECT_EQ(s.AdLimitersOrDefault().bonusRewardsAdCap, 0);
  EXPECT_EQ(s.InterstitialOrDefault().cadence, 0);
}

// The seed is plain JSON, neither signed nor scrambled. The test clock is not advanced, so
// start-up can't be waiting for a retry.
TEST_F(SkuSettingsLoad, OfflineWithTheSeedStartsAtOnce) {
  WriteSeed(R"({"settings":{"cacheLifeInSec":77}})");
  GoOffline();
  auto t = SkuSettings::Initialise();
  PumpUntilDone(t);
  ASSERT_TRUE(t.IsCompletedSuccessfully());
  EXPECT_EQ(SkuSettings::Instance()->settings.cacheLifeInSec, 77);
}

TEST_F(SkuSettingsLoad, TheServicesFirstAnswerReplacesTheSeed) {
  WriteSeed(R"({"settings":{"cacheLifeInSec":77}})");
  Serve("", R"({"settings":{"cacheLifeInSec":60}})");
  auto t = SkuSettings::Initialise();
  PumpUntilDone(t);
  EXPECT_EQ(SkuSettings::Instance()->settings.cacheLifeInSec, 60);
}

// Each start without the service serves the stored copy: a download until a game update ships
// new settings, those from then on until the next download.
TEST_F(SkuSettingsLoad, ShippedSettingsOfAnUpdateReplaceAnOlderStoredCopy) {
  // Plays one start of the game: the static state is dropped while the stored files stay in place.
  // Returns -1 when no settings were loaded, so a failed start shows as a wrong number and not as
  // a crash.
  auto start = [this](bool withService) {
    SkuSettings::ResetForTests();
    SkuSettings::SetBuildName("1.0");
    if (withService) {
      PointAt(cdn_.BaseUrl());
    } else {
      GoOffline();
    }
    auto t = SkuSettings::Initialise();
    PumpUntilDone(t);
    EXPECT_TRUE(t.IsCompletedSuccessfully());
    return SkuSettings::Instance() ? SkuSettings::Instance()->settings.cacheLifeInSec : -1;
  };
  WriteSeed(R"({"settings":{"cacheLifeInSec":77}})");
  Serve("", R"({"settings":{"cacheLifeInSec":60}})");
  EXPECT_EQ(start(true), 60);
  EXPECT_EQ(start(false), 60) << "the download is newer than the same shipped settings";
  WriteSeed(R"({"settings":{"cacheLifeInSec":88}})");  // a game update
  EXPECT_EQ(start(false), 88) << "the update's shipped settings are newer than the stored download";
  // The seed now counts as the stored copy, so the older 60 does not come back on the next start.
  EXPECT_EQ(start(false), 88);
  // A new etag, so that the changed content can't pass for the download already known.
  Serve("", R"({"settings":{"cacheLifeInSec":61}})", "\"s2\"");
  EXPECT_EQ(start(true), 61);
  EXPECT_EQ(start(false), 61) << "a fresher download wins over both";
}

TEST_F(SkuSettingsLoad, OfflineWithNothingRetriesEveryFiveSeconds) {
  const std::string online = cdn_.BaseUrl();
  GoOffline();
  auto t = SkuSettings::Initialise([this](const std::string& s) { shown_.push_back(s); });
  PumpUntil([&] { return shown_.size() >= 2; });
  EXPECT_EQ(shown_, (std::vector<std::string>{"Task SKU", "Internet Connection Required Message"}));
  // One millisecond short of the five seconds, so the pump must not start another try.
  clock_->AdvanceMilliseconds(4999);
  engine::MainThread::Pump();
  EXPECT_EQ(shown_.size(), 2u);
  Serve("", R"({"settings":{"cacheLifeInSec":60}})");
  // The service has to be back before the last millisecond passes, as that millisecond triggers
  // the retry.
  PointAt(online);
  clock_->AdvanceMilliseconds(1);
  PumpUntilDone(t);
  EXPECT_EQ(shown_, (std::vector<std::string>{"Task SKU", "Internet Connection Required Message", "Task SKU"}));
  EXPECT_EQ(SkuSettings::Instance()->settings.cacheLifeInSec, 60);
}

// Unlike a missing connection, settings that can't be parsed end start-up without a retry: the
// task faults although the clock stands still. The value 4294967296 is 2^32, which would wrap to 0
// if cut to 32 bits, so it must be refused and not shortened.
TEST_F(SkuSettingsLoad, OtherFailuresEndStartUpWithTheError) {
  const struct {
    const char* name;
    std::string settings;
    const char* message;
  } cases[] = {
      {"bad JSON", "{", "SKU Deserialisation failed"},
      {"wrong kind", R"({"settings":{"cacheLifeInSec":"60"}})", "SKU Deserialisation failed"},
      {"beyond 32 bits", R"({"settings":{"cacheLifeInSec":4294967296}})", "SKU Deserialisation failed"},
  };
  for (const auto& c : cases) {
    SkuSettings::ResetForTests();
    SkuSettings::SetBuildName("1.0");
    shown_.clear();
    // Each case has its own etag, so a round can't be answered with the stored text of the one
    // before.
    Serve("", c.settings, std::string("\"") + c.name + "\"");
    auto t = SkuSettings::Initialise([this](const std::string& s) { shown_.push_back(s); });
    PumpUntilDone(t);
    ASSERT_TRUE(t.IsFaulted()) << c.name;
    try {
      std::rethrow_exception(t.Exception());
    } catch (const std::exception& e) {
      EXPECT_STREQ(e.what(), c.message) << c.name;
    }
    EXPECT_EQ(shown_.back(), "Task failed");
    EXPECT_FALSE(SkuSettings::Instance());
  }
}

TEST_F(SkuSettingsLoad, RefreshReparsesANewEtagAndKeepsOnFailure) {
  Serve("", R"({"settings":{"cacheLifeInSec":0}})", "\"a\"");
  auto t = SkuSettings::Initialise();
  PumpUntilDone(t);
  // Kept to compare the instance itself, not its values: an unchanged refresh must leave the same
  // object in place.
  const auto first = SkuSettings::Instance();

  // Inside the cache life nothing is asked; after it the same etag leaves the settings alone.
  auto early = SkuSettings::Refresh();
  PumpUntilDone(early);
  // The clock has not moved, so the count is still the redirect and settings requests of start-up.
  EXPECT_EQ(cdn_.RequestCount(), 2u);
  clock_->AdvanceSeconds(6);
  auto same = SkuSettings::Refresh();
  PumpUntilDone(same);
  EXPECT_EQ(SkuSettings::Instance(), first);

  clock_->AdvanceSeconds(6);
  Serve("", R"({"settings":{"cacheLifeInSec":1}})", "\"b\"");
  auto changed = SkuSettings::Refresh();
  PumpUntilDone(changed);
  EXPECT_NE(SkuSettings::Instance(), first);
  EXPECT_EQ(SkuSettings::Instance()->settings.cacheLifeInSec, 1);

  const auto second = SkuSettings::Instance();
  // The settings now in force have a cache life of 1 second, so 2 seconds are enough to make
  // Refresh ask again.
  clock_->AdvanceSeconds(2);
  Serve("", R"({"settings":{"cacheLifeInSec":"x"}})", "\"c\"");
  auto bad = SkuSettings::Refresh();
  PumpUntilDone(bad);
  // The same kind of error that faults Initialise is swallowed here, since working settings are
  // already loaded.
  EXPECT_TRUE(bad.IsCompletedSuccessfully());
  EXPECT_EQ(SkuSettings::Instance(), second);

  GoOffline();
  clock_->AdvanceSeconds(2);
  auto offline = SkuSettings::Refresh();
  PumpUntilDone(offline);
  EXPECT_TRUE(offline.IsCompletedSuccessfully());
  EXPECT_EQ(SkuSettings::Instance(), second);
}

TEST_F(SkuSettingsLoad, ServiceTimeIsTheEpochPlusItsMilliseconds) {
  // Copies the current settings and changes just the production address, so the rest stays as the
  // fixture left it.
  Tessaro::BackendSettings s = Tessaro::BackendSettings::Current();
  s.production.Api = cdn_.BaseUrl();
  Tessaro::BackendSettings::Set(s);
  engine::Application::SetDeviceUniqueIdentifier("0123456789abcdef0123456789abcdef");
  auto t = SkuSettings::GetVantuTime();
  PumpUntilDone(t);
  ASSERT_TRUE(t.IsCompletedSuccessfully());
  // The milliseconds are added to the epoch directly: 1700000000000 ms is 1700000000 seconds after
  // it.
  EXPECT_EQ(t.Result(), DateTime::UnixEpoch.AddMilliseconds(1700000000000.0));
  ASSERT_EQ(cdn_.Requests().size(), 1u);
  EXPECT_EQ(cdn_.Requests()[0].session, std::nullopt);  // anonymous
  // Without a session the device identifier goes in the body, prefixed with "no_vantu".
  EXPECT_NE(cdn_.Requests()[0].body.find("no_vantu0123456789abcdef0123456789abcdef"), std::string::npos);
}

}  // namespace
}  // namespace Quorbit
