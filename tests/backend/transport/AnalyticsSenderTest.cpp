/*
 * Checks how analytics events travel from Analytics::Send through the web request sender to a
 * loopback service, and how replies act on later events. A successful reply saying "disabled" puts
 * the event's name on a shared list that Send respects; error statuses leave the list alone.
 * Because that list, the base address and the sender are static, the fixture resets them around
 * each test. Requests finish on pumped frames, so tests pump before they look at the results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "FakeVantuService.h"
#include "TransportTestSupport.h"
#include "engine/log/Log.h"
#include "engine/net/WebRequest.h"
#include "src/backend/settings/Analytics.h"
#include "src/backend/settings/WebRequestAnalyticsSender.h"
#include "src/backend/transport/BackendSettings.h"
#include "src/foundation/DateTime.h"

namespace {

using namespace Tessaro;
using namespace TessaroTest;

class AnalyticsSenderTest : public MainThreadTest {
 protected:
  void SetUp() override {
    MainThreadTest::SetUp();
    // Fixes the time that later appears as created_at in the posted form.
    clock_->SetUtcTicks(Quorbit::DateTime(2024, 1, 2, 3, 4, 5).Ticks());
    Analytics::ResetForTests();
    Analytics::SetBaseAddress(service_.BaseUrl());
    Analytics::SetSender(std::make_shared<WebRequestAnalyticsSender>());
  }
  void TearDown() override {
    MainThreadTest::TearDown();
    Analytics::ResetForTests();
  }
  bool Disabled(const std::string& name) const {
    const auto& d = Analytics::DisabledEventNames();
    return std::find(d.begin(), d.end(), name) != d.end();
  }
  // Frames until every request is over.
  void Settle() {
    PumpUntil([] { return engine::WebRequest::RunningCount() == 0; });
    // A reply may still have follow-up work queued on the main thread once its request is over;
    // the extra frames let it run.
    for (int i = 0; i < 3; ++i) engine::MainThread::Pump();
  }

  FakeVantuService service_;
};

TEST(FormEncodingTest, SpacesArePlusAndOnlyTheUnreservedFewStay) {
  // Names are encoded like values, and pairs keep their order. Escapes work byte by byte, so the
  // two UTF-8 bytes C3 A9 become %C3%A9, and even ~ is escaped to %7E.
  EXPECT_EQ(engine::WebRequest::EncodeForm({{"created_at", "2024-01-02 03:04:05"}, {"a b", "x*y_z.-~/\xC3\xA9&="}}),
            "created_at=2024-01-02+03%3A04%3A05&a+b=x*y_z.-%7E%2F%C3%A9%26%3D");
  EXPECT_EQ(engine::WebRequest::EncodeForm({}), "");
}

TEST_F(AnalyticsSenderTest, EventsArePostedAsFormsToTheirPath) {
  Analytics::Send(DataCorruptionEvent("Profile", ".bak"));
  PumpUntil([&] { return service_.RequestCount() == 1; });
  Settle();
  const auto seen = service_.Requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].path, "/vantu/mobile/unityreadfile");
  EXPECT_EQ(seen[0].headers.at("content-type"), "application/x-www-form-urlencoded");
  // rfind with position 0 tests for a prefix. The comparison stops after "platform=", leaving that
  // value open.
  EXPECT_EQ(seen[0].body.rfind("filename=Profile&filetype=.bak&created_at=2024-01-02+03%3A04%3A05&platform=", 0), 0u)
      << seen[0].body;
}

TEST_F(AnalyticsSenderTest, ADisabledReplyStopsThatEventKindOnly) {
  service_.On("/vantu/mobile/unityreadfile", [](const auto&) {
    return FakeVantuService::Answer{200, R"({"send":false,"error":"disabled"})", {}};
  });
  Analytics::Send(DataCorruptionEvent("Profile", ".Save"));
  // The second event must wait for this, as the name is listed only once the reply has been
  // handled.
  PumpUntil([&] { return Disabled("unityreadfile"); });
  ASSERT_TRUE(Disabled("unityreadfile"));
  Analytics::Send(DataCorruptionEvent("Profile", ".Save"));
  Analytics::Send(IgnoreFailedReadEvent("Profile"));
  PumpUntil([&] { return service_.RequestCount() == 2; });
  Settle();
  const auto seen = service_.Requests();
  ASSERT_EQ(seen.size(), 2u);
  // The second request is the other event, which shows that the repeated unityreadfile was dropped
  // and not merely late.
  EXPECT_EQ(seen[1].path, "/vantu/mobile/ignorefailedread");
}

TEST_F(AnalyticsSenderTest, ErrorStatusesAndUnreachableOrRefusedAddressesDisableNothing) {
  service_.On("/vantu/mobile/unityreadfile", [](const auto&) {
    // The same body as a real disabling reply, so only the status 500 can make the difference.
    return FakeVantuService::Answer{500, R"({"send":false,"error":"disabled"})", {}};
  });
  Analytics::Send(DataCorruptionEvent("Profile", ".Save"));
  PumpUntil([&] { return service_.RequestCount() == 1; });
  // The reply has to be handled first, or the check below would pass too early.
  Settle();
  EXPECT_FALSE(Disabled("unityreadfile"));

  Analytics::SetBaseAddress("http://example.com");
  Analytics::Send(IgnoreFailedReadEvent("Profile"));
  Settle();
  EXPECT_EQ(service_.RequestCount(), 1u) << "plain http elsewhere is never sent";
  EXPECT_TRUE(Analytics::DisabledEventNames().empty());
}

// As the game installs it: with no analytics host in the backend settings the events go nowhere,
// with one warning at installation and none per event.
TEST_F(AnalyticsSenderTest, WithNoHostConfiguredEventsAreDroppedWithOneWarning) {
  // Removes the sender and address set in SetUp, so that Install alone decides where events go.
  Analytics::ResetForTests();
  BackendSettings settings;
  settings.analyticsBaseUrl = "";
  BackendSettings::Set(settings);
  // Capturing starts before Install, or its warning would be missed.
  engine::ScopedLogCapture log;
  WebRequestAnalyticsSender::Install();
  for (int i = 0; i < 3; ++i) Analytics::Send(IgnoreFailedReadEvent("Profile"));
  EXPECT_EQ(engine::WebRequest::RunningCount(), 0u) << "nothing is posted";
  Settle();
  std::size_t warnings = 0;
  for (const auto& e : log.entries()) warnings += e.type == engine::LogType::Warning;
  EXPECT_EQ(warnings, 1u);
  EXPECT_EQ(Analytics::URL().find("://"), std::string::npos) << Analytics::URL();
  // This fixture's own TearDown code resets Analytics only, so the changed backend settings are
  // put back here.
  BackendSettings::ResetForTests();
}

}  // namespace
