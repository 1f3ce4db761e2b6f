/*
 * Feeds scripted HTTP responses to Utils_GetTime and pins how each becomes a time or a particular
 * exception. Most tests go through Answer, which queues one response, starts the call and pumps
 * the main thread, then read the task's result or take its exception out with FaultOf. At status
 * 200 or 500 the body is examined: an error object is raised even without signature or data,
 * otherwise data must be present, correctly signed and readable. Other tested statuses fail as
 * network errors whatever the body holds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FakeVantuService.h"
#include "TransportTestSupport.h"
#include "src/backend/endpoints/Utils_GetTime.h"
#include "src/backend/transport/JsonText.h"
#include "src/backend/transport/RecordingHttpRequestFactory.h"
#include "src/backend/transport/Response.h"

namespace {

using namespace Tessaro;
using namespace TessaroTest;

constexpr const char* kUrl = "https://h/utility/time";
// The upper-case signature case proves that letter case matters only while kSig is the right
// signature for exactly this text, so the two must change together.
const std::string kData = R"({"date":{"time":1700000000000}})";
const std::string kSig = "84cf3f840856de246e7207d3c0426746de50963e";

// The parts are pasted in as raw JSON, so a caller passes Quoted(...) for a string and can also
// pass null, a number or an object to build a reply of the wrong shape.
std::string Reply(const std::string& error, const std::string& sig, const std::string& data) {
  return "{\"error\":" + error + ",\"sig\":" + sig + ",\"data\":" + data + "}";
}

// The data field is JSON text carried inside a JSON string, so its own quotes must be escaped.
// Passing kData without this gives an object, which is one of the rejected cases.
std::string Quoted(const std::string& s) {
  std::string out;
  AppendJsonString(out, s);
  return out;
}

class ReplyCheckTest : public MainThreadTest {
 protected:
  void SetUp() override {
    // Must come first: it resets and binds the main thread and installs the fake clock that the
    // rest runs on.
    MainThreadTest::SetUp();
    factory_ = std::make_shared<RecordingHttpRequestFactory>();
    authority_ = std::make_shared<Authority>(std::nullopt, kDevice, "https://h", kAppId, kSkuId, kTestSecret);
    // Without a constant nonce the request body could not be compared with a stored fixture.
    FixNonce(*authority_);
    endpoint_ = std::make_shared<Utils_GetTime>(factory_, authority_, std::make_shared<ApiOptions>());
  }
  // One call answered with (status, body).
  engine::Task<std::int64_t> Answer(std::int32_t status, std::optional<std::string> body) {
    RecordingHttpRequestFactory::Scripted s;
    s.response = HttpResponse(status, std::nullopt, std::move(body));
    // Queued before Call so that the request finds its response. The task completes during the
    // pump and not before, so callers may inspect it as soon as this returns.
    factory_->Enqueue(std::move(s));
    auto task = endpoint_->Call();
    engine::MainThread::Pump();
    return task;
  }

  std::shared_ptr<RecordingHttpRequestFactory> factory_;
  std::shared_ptr<Authority> authority_;
  std::shared_ptr<Utils_GetTime> endpoint_;
};

TEST_F(ReplyCheckTest, SignedRepliesGiveTheTimeAtStatus200And500) {
  for (int status : {200, 500}) {
    auto task = Answer(status, Fixture("reply_time.json"));
    ASSERT_TRUE(task.IsCompletedSuccessfully()) << status;
    EXPECT_EQ(task.Result(), 1700000000000);
  }
  ASSERT_EQ(factory_->Requests().size(), 2u);
  EXPECT_EQ(factory_->Requests()[0].method, "POST");
  // Two calls were made on one endpoint; the first request must match the fixture exactly.
  EXPECT_EQ(factory_->Requests()[0].body, Fixture("envelope_anonymous_time.json"));
}

// Replies the check must turn into InvalidResponseException, with the inner description.
TEST_F(ReplyCheckTest, UnusableRepliesAreInvalidResponses) {
  std::string upper = kSig;
  // The cast matters because toupper is undefined for negative char values. The digits stay the
  // same, so the case fails on letter case alone.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  struct Case {
    const char* name;
    std::optional<std::string> body;
    std::string innerStartsWith;
  };
  // The expected text also shows the order of checks: with data missing the complaint is about
  // data, not the signature. An error whose issues field is malformed cannot be read as a service
  // error, so it counts as an invalid response.
  const Case cases[] = {
      {"signature upper-case", Reply("null", Quoted(upper), Quoted(kData)), "Exception: response had invalid signature"},
      {"other signature", Reply("null", Quoted(std::string(40, '0')), Quoted(kData)),
       "Exception: response had invalid signature"},
      {"signature missing", R"({"error":null,"data":)" + Quoted(kData) + "}", "Exception: response had invalid signature"},
      {"empty body", std::string(), "Exception: "},
      {"no body", std::nullopt, "Exception: "},
      {"truncated", Fixture("reply_time.json").substr(0, 40), "JsonException: "},
      {"not JSON", std::string("<html>busy</html>"), "JsonException: "},
      {"not an object", std::string("[1,2]"), "JsonException: "},
      {"not UTF-8", R"({"error":null,"sig":")" + kSig + "\",\"data\":\"\xFF\"}", "JsonException: "},
      {"data an object", Reply("null", Quoted(kSig), kData), "JsonException: "},
      {"data missing", R"({"error":null,"sig":")" + kSig + "\"}", "Exception: response had no data"},
      {"error a text", Reply("\"boom\"", Quoted(kSig), Quoted(kData)), "JsonException: "},
      {"sig a number", Reply("null", "12", Quoted(kData)), "JsonException: "},
      {"issues not an array", Reply(R"({"type":"X","issues":{}})", "null", "null"), "JsonException: "},
  };
  for (const auto& c : cases) {
    auto task = Answer(200, c.body);
    auto e = FaultOf<InvalidResponseException>(task);
    ASSERT_TRUE(e) << c.name;
    EXPECT_EQ(e->Url(), kUrl);
    EXPECT_EQ(e->Level(), InternetException::ErrorLevel::InvalidResponse);
    // rfind with position 0 can match only at the start, so "Exception: " does not accept
    // "JsonException: ". Just the prefix is compared, which leaves the parser's own wording free.
    EXPECT_EQ(e->InnerDescription().rfind(c.innerStartsWith, 0), 0u) << c.name << ": " << e->InnerDescription();
    EXPECT_EQ(std::string(e->what()), "InvalidResponseException from \"" + std::string(kUrl) + "\" - " + e->InnerDescription());
  }
}

TEST_F(ReplyCheckTest, TheEndpointReadsTimeAsZeroWhenMissingButNeedsTheDate) {
  struct Case {
    std::string data;
    std::optional<std::int64_t> time;  // none: invalid response
  };
  // Only a missing time falls back to 0; a present one must be an integer, and negative values
  // pass through. A missing or null date is refused.
  const Case cases[] = {
      {R"({"date":{}})", 0},
      {R"({"date":{"time":-5},"other":1})", -5},
      {R"({})", std::nullopt},
      {R"({"date":null})", std::nullopt},
      {R"({"date":{"time":"1"}})", std::nullopt},
      {R"({"date":{"time":1.5}})", std::nullopt},
      {"not json", std::nullopt},
  };
  for (const auto& c : cases) {
    // The data is signed, so a failure here comes from reading the data and not from the signature
    // check.
    auto task = Answer(200, FakeVantuService::SignedReply(c.data));
    if (c.time) {
      ASSERT_TRUE(task.IsCompletedSuccessfully()) << c.data;
      EXPECT_EQ(task.Result(), *c.time);
    } else {
      EXPECT_TRUE(FaultOf<InvalidResponseException>(task)) << c.data;
    }
  }
}

TEST_F(ReplyCheckTest, TheServicesErrorIsRaisedWithItsLines) {
  auto task = Answer(500, Fixture("reply_error_full.json"));
  auto e = FaultOf<InvalidRequestException>(task);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->Url(), kUrl);
  EXPECT_EQ(e->Level(), InternetException::ErrorLevel::InvalidRequest);
  // Pins the order of the lines as well as their text. Issues share one line, joined by ", ".
  EXPECT_EQ(std::string(e->what()),
            "InvalidRequestException to \"https://h/utility/time\"\n"
            " - type: ERR_INVALID_PARAMETERS\n"
            " - account: acc1\n"
            " - reason: bad name\n"
            " - fix: use letters\n"
            " - issues: [ Parameter: filename, Message: too long, Parameter: owner, Message: unknown ]\n"
            " - description: request refused");
}

TEST_F(ReplyCheckTest, ErrorTextsDropWhatIsMissing) {
  struct Case {
    std::string error;
    std::string want;
  };
  const std::string head = "InvalidRequestException to \"https://h/utility/time\"\n - type: ";
  // The type and account lines appear even when empty. Reason and fix appear together once details
  // exists, even as {}. An empty issues array still prints its brackets, while a description of
  // "[object Object]" is dropped like a missing one.
  const Case cases[] = {
      {R"({"type":"T","account":null,"description":"[object Object]"})", head + "T\n - account: "},
      {R"({"type":"T","issues":[]})", head + "T\n - account: \n - issues: [  ]"},
      {R"({"description":"d","unknown":{"x":1}})", head + "\n - account: \n - description: d"},
      {R"({"details":{}})", head + "\n - account: \n - reason: \n - fix: "},
  };
  for (const auto& c : cases) {
    auto task = Answer(200, Reply(c.error, "null", "null"));
    auto e = FaultOf<InvalidRequestException>(task);
    ASSERT_TRUE(e) << c.error;
    EXPECT_EQ(std::string(e->what()), c.want);
  }
}

TEST_F(ReplyCheckTest, AnUnavailableServiceIsANetworkFailure) {
  auto task = Answer(200, Fixture("reply_unavailable.json"));
  ASSERT_TRUE(task.IsFaulted());
  // Rethrown by hand because FaultOf returns a copy typed as E. A NetworkException copy would lose
  // the derived type, and the dynamic_cast below would fail.
  try {
    std::rethrow_exception(task.Exception());
  } catch (const NetworkException& e) {
    EXPECT_NE(dynamic_cast<const ApiUnavailableException*>(&e), nullptr);
    EXPECT_EQ(std::string(e.what()), "Service not available");
    EXPECT_EQ(e.BaseMessage(), "Service not available");
    EXPECT_EQ(e.Url(), kUrl);
  } catch (...) {
    FAIL() << "not a NetworkException";
  }
}

TEST_F(ReplyCheckTest, OtherStatusesAreNetworkFailures) {
  struct Case {
    std::int32_t status;
    const char* base;
  };
  // Every case carries the body that succeeds at 200, so the status alone decides. Status 0 has no
  // number in its message and reads "unknown".
  const Case cases[] = {{404, "status 404"}, {0, "unknown"}, {304, "status 304"}, {503, "status 503"}};
  for (const auto& c : cases) {
    auto task = Answer(c.status, Fixture("reply_time.json"));
    auto e = FaultOf<NetworkException>(task);
    ASSERT_TRUE(e) << c.status;
    EXPECT_EQ(e->BaseMessage(), c.base);
    EXPECT_EQ(std::string(e->what()), std::string("NetworkException from \"") + kUrl + "\" - " + c.base);
  }
}

TEST_F(ReplyCheckTest, TransportFailuresReachTheCallerUnchanged) {
  RecordingHttpRequestFactory::Scripted s;
  // Scripts an exception in place of a response, which Answer cannot do. It must arrive with its
  // own message, not wrapped in another exception.
  s.error = std::make_exception_ptr(NetworkException(kUrl, "Timeout"));
  factory_->Enqueue(s);
  auto task = endpoint_->Call();
  EXPECT_FALSE(task.IsCompleted());
  engine::MainThread::Pump();
  auto e = FaultOf<NetworkException>(task);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->BaseMessage(), "Timeout");
}

TEST(InternetExceptionTest, NotFoundAndBaseTexts) {
  EXPECT_EQ(std::string(NotFoundException("u", 404).what()), "NotFoundException from \"u\" - status 404");
  EXPECT_EQ(NotFoundException("u", 404).Level(), InternetException::ErrorLevel::InvalidRequest);
  EXPECT_EQ(InvalidRequestException::Issue({"p", "m"}).ToString(), "Parameter: p, Message: m");
  // Pins the numeric value, so reordering the enumerators fails here.
  EXPECT_EQ(static_cast<int>(InternetException::ErrorLevel::InvalidResponse), 2);
}

}  // namespace
