/*
 * Runs the Api client end to end against an in-process HTTP service and checks how BackendSettings
 * are read from JSON. The ApiTest fixture installs settings whose production address is the fake
 * service's and whose staging address is empty. A test then makes a client, starts Utils_GetTime
 * and pumps the main thread, since the returned task ends during a pump and not inside Call. Where
 * timeouts or defaults are read, a recording factory takes the network's place. The settings are
 * shared by the whole process, so they go in before a client is made and are reset in TearDown.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "FakeVantuService.h"
#include "TransportTestSupport.h"
#include "src/backend/endpoints/Api.h"
#include "src/backend/transport/BackendSettings.h"
#include "src/backend/transport/RecordingHttpRequestFactory.h"

namespace {

using namespace Tessaro;
using namespace TessaroTest;
using Quorbit::TimeSpan;

TimeSpan Seconds(int s) { return TimeSpan::FromTicks(s * TimeSpan::TicksPerSecond); }

class ApiTest : public MainThreadTest {
 protected:
  void SetUp() override {
    MainThreadTest::SetUp();
    BackendSettings s;
    s.appID = kAppId;
    s.skuID = kSkuId;
    s.skuSignature = kTestSecret;
    s.production.Api = service_.BaseUrl();
    // AnEmptyBaseUrlMeansNoServiceAndNothingIsSent relies on this empty address: a STAGING client
    // has nowhere to send to.
    s.staging.Api = "";
    BackendSettings::Set(s);
  }
  // The settings outlive the fixture object, so without the reset the next test would start with
  // the address of a service that is gone.
  void TearDown() override {
    MainThreadTest::TearDown();
    BackendSettings::ResetForTests();
  }
  // The fixed nonce makes the envelope the same text on each run, so a test can compare it with a
  // fixture file. With no factory given, the calls go over the network to service_.
  std::unique_ptr<Api> MakeApi(std::optional<ApiOptions> options = std::nullopt,
                               std::shared_ptr<HttpRequestFactory> factory = nullptr) {
    auto api = std::make_unique<Api>(kDevice, kAppId, kSkuId, kTestSecret, Environments::PRODUCTION, options, factory);
    FixNonce(*api->MasterAuthority());
    return api;
  }

  // googletest builds a new fixture for each test, so each one gets its own port and an empty
  // request record. The service is up before SetUp runs, which is why BaseUrl() already has its
  // port there.
  FakeVantuService service_;
};

// The body is compared as text, so member order and escaping count as well as the values. The
// result is the number at date.time in the service's default reply,
// {"date":{"time":1700000000000}}.
TEST_F(ApiTest, GetTimePostsTheGoldenEnvelopeAndReturnsTheServicesTime) {
  auto api = MakeApi();
  auto call = api->Utils_GetTime->Call();
  PumpUntilDone(call);
  ASSERT_TRUE(call.IsCompletedSuccessfully()) << DescribeException(call.Exception());
  EXPECT_EQ(call.Result(), 1700000000000);
  const auto seen = service_.Requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].path, "/utility/time");
  EXPECT_EQ(seen[0].body, Fixture("envelope_anonymous_time.json"));
  EXPECT_TRUE(seen[0].signatureValid);
}

// The session is set after the client was made and still reaches the next call, so signing reads
// the authority when the call starts. The service hashes the session it received together with the
// secret, data and nonce, so signatureValid also shows that the session went into the signature.
TEST_F(ApiTest, ASessionInTheMasterAuthoritySignsTheCall) {
  auto api = MakeApi();
  api->MasterAuthority()->SetSession("S3SSION");
  EXPECT_TRUE(api->Utils_GetTime->HasVantuAccount());
  auto call = api->Utils_GetTime->Call();
  PumpUntilDone(call);
  ASSERT_TRUE(call.IsCompletedSuccessfully());
  const auto seen = service_.Requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].body, Fixture("envelope_session_time.json"));
  EXPECT_EQ(seen[0].session, "S3SSION");
  EXPECT_TRUE(seen[0].signatureValid);
}

// The nonce is left random here: the service recomputes the signature with whatever nonce it gets,
// so the secret is the one thing that differs. Its 500 reply carries an error object, and the call
// must end with that object's type instead of a bare network failure.
TEST_F(ApiTest, AWrongSecretIsRefusedByTheServiceAsItsError) {
  auto api = std::make_unique<Api>(kDevice, kAppId, kSkuId, "WRONGSECRET00000", Environments::PRODUCTION);
  auto call = api->Utils_GetTime->Call();
  PumpUntilDone(call);
  auto e = FaultOf<InvalidRequestException>(call);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->Type, "ERR_INVALID_SIGNATURE");
  EXPECT_EQ(std::string(e->what()).find("WRONGSECRET"), std::string::npos) << "the secret is never in a text";
}

// No call is made: the encodings and the timeout are read straight from the factory passed in, so
// making the client must already have configured it.
TEST_F(ApiTest, DefaultsWithoutOptions) {
  auto factory = std::make_shared<RecordingHttpRequestFactory>();
  auto api = MakeApi(std::nullopt, factory);
  EXPECT_EQ(std::string(Api::VERSION), "41.3.0");
  EXPECT_EQ(api->Options().Timeout, Seconds(10));
  EXPECT_TRUE(api->Options().copySessionIDToAPI);
  EXPECT_FALSE(api->Options().JsonSettingsForVantuHttp.has_value());
  EXPECT_EQ(api->NoVantuID(), kDevice);
  EXPECT_EQ(api->Environment(), Environments::PRODUCTION);
  EXPECT_EQ(api->ApiParameters().AppID, kAppId);
  EXPECT_EQ(factory->RequestEncoding, ContentEncoding::JSON);
  EXPECT_EQ(factory->ResponseEncoding, ContentEncoding::JSON);
  EXPECT_EQ(factory->DefaultTimeout, Seconds(10));
  ApiOptions longer;
  longer.Timeout = Seconds(30);
  auto api30 = MakeApi(longer, std::make_shared<RecordingHttpRequestFactory>());
  EXPECT_EQ(api30->RequestFactory()->DefaultTimeout, Seconds(30));
}

// The first request started takes the 2 s and the second falls back to the default 10 s. Both are
// recorded inside Call, so they can be counted before any frame has run.
TEST_F(ApiTest, TimeoutForNextRequestIsTheSharedFactorysOneShot) {
  auto factory = std::make_shared<RecordingHttpRequestFactory>();
  auto api = MakeApi(std::nullopt, factory);
  api->SetTimeoutForNextRequest(Seconds(2));
  EXPECT_EQ(api->TimeoutForNextRequest(), Seconds(2));
  auto first = api->Utils_GetTime->Call();
  auto second = api->Utils_GetTime->Call();
  ASSERT_EQ(factory->Requests().size(), 2u);
  EXPECT_EQ(factory->Requests()[0].timeout, Seconds(2));
  EXPECT_EQ(factory->Requests()[1].timeout, Seconds(10));
  // The recorded answers arrive with a frame, so this one delivers them while the client and both
  // tasks still exist.
  engine::MainThread::Pump();
}

// An empty host plus the path leaves "/utility/time" as the whole address, which is neither https
// nor this device. The refusal still reaches the caller through the task after a frame, not as an
// exception out of Call.
TEST_F(ApiTest, AnEmptyBaseUrlMeansNoServiceAndNothingIsSent) {
  auto api = std::make_unique<Api>(kDevice, kAppId, kSkuId, kTestSecret, Environments::STAGING);
  auto call = api->Utils_GetTime->Call();
  EXPECT_FALSE(call.IsCompleted());
  engine::MainThread::Pump();
  auto e = FaultOf<NetworkException>(call);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->Url(), "/utility/time");
  EXPECT_EQ(service_.RequestCount(), 0u);
}

// The request must keep what it needs to read and check the reply by itself, because the client is
// gone before the first pump.
TEST_F(ApiTest, DroppingTheClientMidRequestStillCompletesTheCall) {
  auto api = MakeApi();
  auto call = api->Utils_GetTime->Call();
  api.reset();
  PumpUntilDone(call);
  ASSERT_TRUE(call.IsCompletedSuccessfully());
  EXPECT_EQ(call.Result(), 1700000000000);
}

TEST_F(ApiTest, ACallWhoseTaskIsDroppedInFlightEndsQuietly) {
  auto api = MakeApi();
  {
    auto call = api->Utils_GetTime->Call();
  }
  // Both conditions are needed: the count shows that the service received the request, and
  // RunningCount that the client side has let it go.
  PumpUntil([&] { return service_.RequestCount() == 1 && engine::WebRequest::RunningCount() == 0; });
  EXPECT_EQ(engine::WebRequest::RunningCount(), 0u);
  // The client is still usable afterwards.
  auto again = api->Utils_GetTime->Call();
  PumpUntilDone(again);
  EXPECT_TRUE(again.IsCompletedSuccessfully());
}

// The coroutine resumes while the answer is being delivered, so the client is destroyed from
// inside its own completion. Code that runs after the continuation must not touch the client any
// more.
TEST_F(ApiTest, AContinuationThatDestroysTheClientIsSafe) {
  auto api = MakeApi();
  std::int64_t seen = 0;
  // The lambda captures nothing; the coroutine works on api and seen by reference, so both must
  // outlive the task.
  auto run = [](std::unique_ptr<Api>& owner, std::int64_t& out) -> engine::Task<> {
    auto call = owner->Utils_GetTime->Call();
    out = co_await call;
    owner.reset();
  };
  auto task = run(api, seen);
  PumpUntilDone(task);
  EXPECT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_EQ(seen, 1700000000000);
  EXPECT_EQ(api, nullptr);
}

// While the service holds its answers, the clock alone can end a request. After 2 s the first has
// used up its one-shot limit, while the second, on the default 10 s, is still open and completes
// once released.
TEST_F(ApiTest, TwoRequestsRaceForTheOneShotTimeout) {
  auto api = MakeApi();
  service_.Hold();
  api->SetTimeoutForNextRequest(Seconds(2));
  auto first = api->Utils_GetTime->Call();
  auto second = api->Utils_GetTime->Call();
  PumpUntil([&] { return service_.RequestCount() == 2; });
  clock_->AdvanceSeconds(2);
  engine::MainThread::Pump();
  EXPECT_TRUE(FaultOf<NetworkException>(first)) << "the first started took the 2 s";
  EXPECT_FALSE(second.IsCompleted());
  service_.Release();
  PumpUntilDone(second);
  EXPECT_TRUE(second.IsCompletedSuccessfully());
}

// A refused document must throw std::invalid_argument with the quoted path of the bad key.
// SECRETVALUE stands in the signature and in some of the spoilt values, so finding it in the text
// would mean that a value leaked into the message.
TEST(BackendSettingsTest, ABadFileNamesTheKeyNeverTheValue) {
  const auto good = nlohmann::json::parse(R"({
    "appID": 1, "skuID": 2, "skuSignature": "SECRETVALUE12345",
    "environments": {
      "STAGING": {"api": "https://s", "cdn": "", "webview": "", "priority": ""},
      "PRODUCTION": {"api": "https://p", "cdn": "https://c", "webview": "https://w", "priority": "https://p/storage/static"}},
    "analyticsBaseUrl": "https://a"})");
  const auto s = BackendSettings::FromJson(good);
  EXPECT_EQ(s.production.Cdn, "https://c");
  EXPECT_EQ(s.analyticsBaseUrl, "https://a");
  // Without the gift keys only the service's own sender gives gifts, a product at most 100 times.
  EXPECT_EQ(s.giftSenders, std::vector<std::string>{BackendSettings::kSystemSender});
  EXPECT_EQ(s.giftMaxProductCount, 100);
  struct Case {
    std::function<void(nlohmann::json&)> spoil;
    const char* key;
  };
  // The good document has empty staging addresses, while a missing webview is refused: such a key
  // may be empty but must be there. skuSignature may not be empty. The skuID 5000000000 is a valid
  // JSON number but exceeds 4294967295, the largest unsigned 32-bit value.
  const Case cases[] = {
      {[](auto& j) { j["appID"] = "SECRETVALUE12345"; }, "\"appID\""},
      {[](auto& j) { j["skuID"] = 5000000000LL; }, "\"skuID\""},
      {[](auto& j) { j["skuSignature"] = 7; }, "\"skuSignature\""},
      {[](auto& j) { j["skuSignature"] = ""; }, "\"skuSignature\""},
      {[](auto& j) { j.erase("environments"); }, "\"environments\""},
      {[](auto& j) { j["environments"]["PRODUCTION"]["cdn"] = "https://SECRETVALUE12345/"; }, "\"environments.PRODUCTION.cdn\""},
      {[](auto& j) { j["environments"]["STAGING"].erase("webview"); }, "\"environments.STAGING.webview\""},
      {[](auto& j) { j["analyticsBaseUrl"] = nullptr; }, "\"analyticsBaseUrl\""},
      {[](auto& j) { j["giftSenders"] = "system"; }, "\"giftSenders\""},
      {[](auto& j) { j["giftSenders"] = nlohmann::json::array({"system", ""}); }, "\"giftSenders\""},
      {[](auto& j) { j["giftMaxProductCount"] = -1; }, "\"giftMaxProductCount\""},
  };
  for (const auto& c : cases) {
    // Each case spoils a fresh copy, so the document has a single fault and the key named in the
    // message can be no other.
    auto j = good;
    c.spoil(j);
    try {
      BackendSettings::FromJson(j);
      ADD_FAILURE() << c.key << " accepted";
    } catch (const std::invalid_argument& e) {
      const std::string text = e.what();
      EXPECT_NE(text.find(c.key), std::string::npos) << text;
      EXPECT_EQ(text.find("SECRETVALUE"), std::string::npos) << text;
    }
  }
}

// The path is built from QUORBIT_SOURCE_DIR, so the test does not depend on the working directory.
// Malformed JSON makes parse throw, which fails the test as well.
TEST(BackendSettingsTest, TheShippedFileReads) {
  std::ifstream in(std::string(QUORBIT_SOURCE_DIR) + "/data/Data/Settings/Backend.json");
  ASSERT_TRUE(in) << "data/Data/Settings/Backend.json";
  const auto s = BackendSettings::FromJson(nlohmann::json::parse(in));
  EXPECT_EQ(s.skuSignature.size(), 16u);
  EXPECT_EQ(s.giftSenders, std::vector<std::string>{"system"});
  EXPECT_EQ(s.giftMaxProductCount, 100);
  // The cast gives a value that names no environment; the lookup must throw instead of returning
  // some other environment's addresses.
  EXPECT_THROW(UrlsExtensions::Urls(static_cast<Environments>(7)), std::out_of_range);
}

}  // namespace
