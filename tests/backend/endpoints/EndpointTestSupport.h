#pragma once
// A client and a logged-in account over the recording transport: what each call posted (path,
// argument text, signing session) and scripted signed replies.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

#include "src/backend/endpoints/Api.h"
#include "src/backend/transport/BackendSettings.h"
#include "src/backend/transport/RecordingHttpRequestFactory.h"
#include "tests/backend/transport/FakeVantuService.h"
#include "tests/backend/transport/TransportTestSupport.h"

namespace TessaroTest {

inline constexpr const char* kHost = "https://vantu.test";
inline constexpr const char* kCdn = "https://cdn.vantu.test";
inline constexpr const char* kSession = "S3SSION";

struct Posted {
  std::string path;
  std::string data;
  std::optional<std::string> session;
  bool signatureValid = false;
};

inline Tessaro::Identity SampleIdentity(std::optional<std::string> session = std::string(kSession)) {
  return Tessaro::Identity("acc1", std::move(session), "Ann", "SC1", "ann@example.com", 2, 7, "NZ", "OC", 3, true, 42,
                           std::vector<std::string>{"gp", "steam"});
}

class EndpointTest : public MainThreadTest {
 protected:
  void SetUp() override {
    MainThreadTest::SetUp();
    Tessaro::BackendSettings s;
    s.appID = kAppId;
    s.skuID = kSkuId;
    s.skuSignature = kTestSecret;
    s.production.Api = kHost;
    s.production.Cdn = kCdn;
    Tessaro::BackendSettings::Set(s);
    factory_ = std::make_shared<Tessaro::RecordingHttpRequestFactory>();
    api_ = MakeApi();
  }
  void TearDown() override {
    api_.reset();
    MainThreadTest::TearDown();
    Tessaro::BackendSettings::ResetForTests();
  }
  std::unique_ptr<Tessaro::Api> MakeApi(std::optional<Tessaro::ApiOptions> options = std::nullopt) {
    auto api = std::make_unique<Tessaro::Api>(kDevice, kAppId, kSkuId, kTestSecret, Tessaro::Environments::PRODUCTION,
                                              options, factory_);
    FixNonce(*api->MasterAuthority());
    return api;
  }
  std::unique_ptr<Tessaro::VantuAccount> Login(Tessaro::Api& api) {
    auto account = api.CreateVantuAccount(SampleIdentity());
    FixNonce(*account->Authority());
    FixNonce(*api.MasterAuthority());
    return account;
  }

  // The n-th request as the service would read it.
  Posted Request(std::size_t n = 0) const {
    const auto& r = factory_->Requests().at(n);
    const auto envelope = nlohmann::json::parse(r.body);
    Posted p;
    p.path = r.url.rfind(kHost, 0) == 0 ? r.url.substr(std::string(kHost).size()) : r.url;
    p.data = envelope.at("data").get<std::string>();
    const auto& session = envelope.at("auth").at("session");
    if (!session.is_null()) p.session = session.get<std::string>();
    p.signatureValid = envelope.at("sig").get<std::string>() ==
                       FakeVantuService::EnvelopeSignature(p.session, kTestSecret, p.data,
                                                           envelope.at("nonce").get<std::string>());
    return p;
  }

  // The next request is answered with this data, signed.
  void ReplyWith(const std::string& data) {
    Tessaro::RecordingHttpRequestFactory::Scripted answer;
    answer.response = Tessaro::HttpResponse(200, std::nullopt, FakeVantuService::SignedReply(data));
    factory_->Enqueue(answer);
  }

  template <class T>
  T ResultOf(engine::Task<T> task) {
    for (int i = 0; i < 10 && !task.IsCompleted(); ++i) engine::MainThread::Pump();
    EXPECT_TRUE(task.IsCompletedSuccessfully()) << (task.IsFaulted() ? Tessaro::DescribeException(task.Exception()) : "");
    return task.Result();
  }

  // The inner failure text of a refused reply ("Exception: etag validation failed"), or "".
  template <class T>
  std::string RefusalOf(engine::Task<T> task) {
    for (int i = 0; i < 10 && !task.IsCompleted(); ++i) engine::MainThread::Pump();
    auto e = FaultOf<Tessaro::InvalidResponseException>(task);
    return e ? e->InnerDescription() : std::string();
  }

  std::shared_ptr<Tessaro::RecordingHttpRequestFactory> factory_;
  std::unique_ptr<Tessaro::Api> api_;
};

}  // namespace TessaroTest
