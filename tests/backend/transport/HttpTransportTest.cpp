/*
 * Exercises the Uwr and Www request factories over real loopback connections, and the recording
 * factory without any. Each request returns a task that ends during a main-thread pump, so a test
 * starts it, pumps and then reads its result or fault. Timeouts follow clock_, which the tests
 * move by hand. A timeout test therefore holds the service, waits for the request to arrive where
 * it needs that, advances the clock, pumps once and then releases. WwwTransportTest builds on
 * HttpTransportTest and adds its own factory to the same service.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <memory>
#include <string>

#include "FakeVantuService.h"
#include "TransportTestSupport.h"
#include "src/backend/transport/InternetException.h"
#include "src/backend/transport/RecordingHttpRequestFactory.h"
#include "src/backend/transport/UwrHttpRequestFactory.h"
#include "src/backend/transport/WwwHttpRequestFactory.h"

namespace {

using namespace Tessaro;
using namespace TessaroTest;
using Quorbit::TimeSpan;

TimeSpan TimeoutOf(int s) { return TimeSpan::FromTicks(s * TimeSpan::TicksPerSecond); }

std::string Gzip(const std::string& text) {
  z_stream z{};
  // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own
  // format, as Content-Encoding: gzip needs.
  deflateInit2(&z, 6, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  // The 64 spare bytes hold the gzip framing, so one deflate call with Z_FINISH can complete the
  // short texts used here. The string is cut to the bytes really written afterwards.
  std::string out(text.size() + 64, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

class HttpTransportTest : public MainThreadTest {
 protected:
  std::string Url(const std::string& path) const { return service_.BaseUrl() + path; }
  // Frames until the service has seen `n` requests.
  void PumpUntilReceived(std::size_t n) {
    PumpUntil([&] { return service_.RequestCount() >= n; });
    // A failed ASSERT leaves just this helper; the calling test goes on.
    ASSERT_GE(service_.RequestCount(), n);
  }

  FakeVantuService service_;
  UwrHttpRequestFactory uwr_;
};

// A status such as 418 is an ordinary result of this factory, with its body kept, and not a fault.
// That leaves it to the caller to judge the status.
TEST_F(HttpTransportTest, PostCarriesTheHeadersAndBodyAndReturnsEveryStatus) {
  uwr_.SetUp(ContentEncoding::JSON, ContentEncoding::JSON, true, TimeSpan::Zero);
  Config::USER_AGENT = "puzzle-android-1.2.3";
  service_.On("/teapot", [](const auto&) { return FakeVantuService::Answer{418, "short and stout", {}, "text/plain"}; });
  auto ok = uwr_.Post(Url("/utility/time"), Fixture("envelope_anonymous_time.json"));
  auto teapot = uwr_.Post(Url("/teapot"), "{}");
  PumpUntilDone(ok);
  PumpUntilDone(teapot);
  ASSERT_TRUE(ok.IsCompletedSuccessfully());
  EXPECT_EQ(ok.Result().StatusCode, 200);
  EXPECT_EQ(*ok.Result().Data, Fixture("reply_time.json"));
  EXPECT_EQ(teapot.Result().StatusCode, 418);
  EXPECT_EQ(*teapot.Result().Data, "short and stout");
  const auto all = service_.Requests();
  ASSERT_EQ(all.size(), 2u);
  // The two were served side by side, in either order.
  const auto& seen = all[0].path == "/utility/time" ? all[0] : all[1];
  EXPECT_TRUE(seen.signatureValid);
  EXPECT_EQ(seen.headers.at("content-type"), "application/json");
  EXPECT_EQ(seen.headers.at("accept"), "application/json");
  EXPECT_EQ(seen.headers.at("user-agent"), "puzzle-android-1.2.3");
  // This factory does not ask for compressed replies, unlike the Www one, which sends gzip here.
  EXPECT_EQ(seen.headers.count("accept-encoding"), 0u);
}

// The reply header is found whatever its letter case. A leading W/ is cut and the quotes stay, so
// W/"x" is read as "x" with its quotes. The known etag goes out unchanged in If-None-Match, and
// passing nullopt asks for an unconditional get.
TEST_F(HttpTransportTest, EtagsAreSentAsGivenAndReadWithoutTheWeakMark) {
  struct Case {
    const char* header;
    const char* value;
    std::optional<std::string> want;
  };
  const Case cases[] = {
      {"ETag", "W/\"x\"", "\"x\""},
      {"ETAG", "\"y\"", "\"y\""},
      {"X-Other", "z", std::nullopt},
  };
  for (const auto& c : cases) {
    service_.On("/doc", [&c](const auto&) { return FakeVantuService::Answer{200, "body", {{c.header, c.value}}}; });
    auto get = uwr_.Get(Url("/doc"), "\"known\"");
    PumpUntilDone(get);
    ASSERT_TRUE(get.IsCompletedSuccessfully()) << c.header;
    EXPECT_EQ(get.Result().Etag, c.want) << c.header;
  }
  EXPECT_EQ(service_.Requests().back().headers.at("if-none-match"), "\"known\"");
  service_.On("/doc", [](const auto&) {
    return FakeVantuService::Answer{200, "body", {{"etag", "\"first\""}, {"ETag", "\"second\""}}};
  });
  auto twice = uwr_.Get(Url("/doc"), std::nullopt);
  PumpUntilDone(twice);
  EXPECT_EQ(twice.Result().Etag, "\"first\"") << "the first matching header counts";
}

// 304 arrives as a completed result, so the caller has to look at the status before using the
// data. The HEAD request sends no etag and therefore takes the script's 200 branch; its Data must
// be absent, not an empty string.
TEST_F(HttpTransportTest, ConditionalGetReturns304AndHeadKeepsNoBody) {
  service_.On("/doc", [](const FakeVantuService::Recorded& r) {
    if (r.headers.count("if-none-match")) return FakeVantuService::Answer{304, "", {{"ETag", "\"v1\""}}};
    return FakeVantuService::Answer{200, "fresh", {{"ETag", "\"v1\""}}};
  });
  auto notModified = uwr_.Get(Url("/doc"), "\"v1\"");
  PumpUntilDone(notModified);
  ASSERT_TRUE(notModified.IsCompletedSuccessfully());
  EXPECT_EQ(notModified.Result().StatusCode, 304);
  auto head = uwr_.Head(Url("/doc"), std::nullopt);
  PumpUntilDone(head);
  ASSERT_TRUE(head.IsCompletedSuccessfully());
  EXPECT_EQ(head.Result().StatusCode, 200);
  EXPECT_EQ(head.Result().Etag, "\"v1\"");
  EXPECT_FALSE(head.Result().Data.has_value());
  EXPECT_EQ(service_.Requests().back().method, "HEAD");
}

TEST_F(HttpTransportTest, AClosedPortFailsWithTheClientsErrorText) {
  // The inner service takes a free port and gives it up at the end of the block, which leaves a
  // port number with no listener behind it.
  int port = 0;
  {
    FakeVantuService gone;
    port = gone.Port();
  }
  auto post = uwr_.Post("http://127.0.0.1:" + std::to_string(port) + "/utility/time", "{}");
  PumpUntilDone(post);
  auto e = FaultOf<NetworkException>(post);
  ASSERT_TRUE(e);
  // rfind with position 0 is a starts-with test. The 0 in the prefix stands where a status would
  // be, as no reply came, and a length above 4 means that some error text follows the prefix.
  EXPECT_EQ(e->BaseMessage().rfind("(0) ", 0), 0u) << e->BaseMessage();
  EXPECT_GT(e->BaseMessage().size(), 4u);
}

// A signed call redirected elsewhere (307 and 308 resend the body, session and all) fails instead
// of following; a redirect on the same host is still taken.
TEST_F(HttpTransportTest, SignedCallsFollowNoRedirectToAnotherHost) {
  const std::string port = std::to_string(service_.Port());
  service_.On("/away", [port](const auto&) {
    return FakeVantuService::Answer{307, "", {{"Location", "http://localhost:" + port + "/landed"}}, "text/plain"};
  });
  // A relative Location stays on the same host, so this one may be followed.
  service_.On("/near", [](const auto&) { return FakeVantuService::Answer{308, "", {{"Location", "/landed"}}, "text/plain"}; });
  service_.On("/landed", [](const auto&) { return FakeVantuService::Answer{200, "{}", {}, "application/json"}; });
  WwwHttpRequestFactory www;
  auto uwrAway = uwr_.Post(Url("/away"), "{\"auth\":\"session\"}");
  auto wwwAway = www.Post(Url("/away"), "{\"auth\":\"session\"}");
  auto uwrNear = uwr_.Post(Url("/near"), "{}");
  PumpUntilDone(uwrAway);
  PumpUntilDone(wwwAway);
  PumpUntilDone(uwrNear);
  EXPECT_TRUE(FaultOf<NetworkException>(uwrAway));
  EXPECT_TRUE(FaultOf<NetworkException>(wwwAway));
  ASSERT_TRUE(uwrNear.IsCompletedSuccessfully());
  EXPECT_EQ(uwrNear.Result().StatusCode, 200);
  std::size_t landed = 0;
  // Adding the comparison counts the matches. Three posts were started, and just the /near one may
  // arrive at /landed.
  for (const auto& r : service_.Requests()) landed += r.path == "/landed";
  EXPECT_EQ(landed, 1u) << "only the same-host redirect arrived";
}

TEST_F(HttpTransportTest, OnlyHttpsOrThisDeviceIsSpokenTo) {
  struct Case {
    std::string url;
    bool allowed;
  };
  const Case cases[] = {
      {"https://example.com/x", true},   {"HTTPS://example.com", true},
      {"http://127.0.0.1:1/x", true},    {"http://localhost/x", true},
      {"http://[::1]:8/x", true},        {"http://LOCALHOST", true},
      {"http://example.com/x", false},   {"http://127.0.0.1.example.com/", false},
      {"http://localhost@evil.com/", false}, {"ftp://127.0.0.1/", false},
      {"http://localhost:1@cdn.example.com/", false}, {"http://cdn.example.com#@127.0.0.1/", false},
      {"/utility/time", false},          {"", false},
  };
  for (const auto& c : cases) {
    if (c.allowed) {
      EXPECT_NO_THROW(HttpRequestFactory::CheckTransportAllowed(c.url)) << c.url;
    } else {
      EXPECT_THROW(HttpRequestFactory::CheckTransportAllowed(c.url), std::invalid_argument) << c.url;
    }
  }
}

// The address is checked before the one-shot timeout is used up, so a refused request leaves the 2
// s for the next one that really starts. The refusal comes through the task, so callers have a
// single place to handle failures.
TEST_F(HttpTransportTest, ARefusedStartFailsAfterAFrameAndLeavesTheOneShotTimeout) {
  uwr_.SetTimeoutForNextRequest(TimeoutOf(2));
  auto refused = uwr_.Post("http://example.com/utility/time", "{}");
  EXPECT_FALSE(refused.IsCompleted()) << "never inside Post";
  engine::MainThread::Pump();
  auto e = FaultOf<NetworkException>(refused);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->Url(), "http://example.com/utility/time");
  EXPECT_EQ(e->BaseMessage(), "plain http is sent only to this device; use https");
  EXPECT_EQ(uwr_.TimeoutForNextRequest(), TimeoutOf(2));
  EXPECT_EQ(uwr_.CustomTimeout, TimeoutOf(2));
  EXPECT_EQ(service_.RequestCount(), 0u);
}

// A task must not be complete when the call returns, even for an address refused at once. Callers
// can thus rely on their continuation not running inside Get, Head or Post.
TEST_F(HttpTransportTest, EveryOutcomeArrivesAfterAFrame) {
  service_.On("/doc", [](const auto&) { return FakeVantuService::Answer{200, "b", {}}; });
  auto get = uwr_.Get(Url("/doc"), std::nullopt);
  auto head = uwr_.Head(Url("/doc"), std::nullopt);
  auto post = uwr_.Post(Url("/doc"), "x");
  auto bad = uwr_.Get("gopher://x", std::nullopt);
  for (auto* t : {&get, &head, &post, &bad}) EXPECT_FALSE(t->IsCompleted());
  for (auto* t : {&get, &head, &post, &bad}) PumpUntilDone(*t);
  EXPECT_TRUE(get.IsCompletedSuccessfully() && head.IsCompletedSuccessfully() && post.IsCompletedSuccessfully());
  EXPECT_TRUE(FaultOf<NetworkException>(bad));
}

// A zero passed to SetUp means that the default stays, so the limit is 10 s and not none. With 30
// s the request is still open at 29,999 ms and fails at 30,000 ms, so reaching the limit already
// counts as a timeout.
TEST_F(HttpTransportTest, SetUpTimeoutZeroKeepsTenSecondsAndThirtyWaitsThirty) {
  struct Case {
    int setUpSeconds;
    int waits;
  };
  for (const Case c : {Case{0, 10}, Case{30, 30}}) {
    UwrHttpRequestFactory f;
    f.SetUp(ContentEncoding::JSON, ContentEncoding::JSON, true, TimeoutOf(c.setUpSeconds));
    EXPECT_EQ(f.DefaultTimeout, TimeoutOf(c.waits));
    service_.Hold();
    auto post = f.Post(Url("/utility/time"), "{}");
    PumpUntilReceived(service_.RequestCount() + 1);
    clock_->AdvanceMilliseconds(c.waits * 1000.0 - 1);
    engine::MainThread::Pump();
    EXPECT_FALSE(post.IsCompleted()) << c.waits;
    clock_->AdvanceMilliseconds(1);
    engine::MainThread::Pump();
    auto e = FaultOf<NetworkException>(post);
    ASSERT_TRUE(e) << c.waits;
    EXPECT_EQ(e->BaseMessage(), "Timeout");
    // Lets this round's held answer finish, so that its handler does not keep waiting into the
    // next round.
    service_.Release();
  }
}

// Starting a request uses the one-shot value up; reading it does not. The first request ends at 2
// s, and the second at 2 + 8 = 10 s, its default limit.
TEST_F(HttpTransportTest, TheOneShotTimeoutGoesToTheNextStartedRequestOnly) {
  uwr_.SetTimeoutForNextRequest(TimeoutOf(2));
  EXPECT_EQ(uwr_.TimeoutForNextRequest(), TimeoutOf(2)) << "reading changes nothing";
  EXPECT_EQ(uwr_.TimeoutForNextRequest(), TimeoutOf(2));
  service_.Hold();
  auto first = uwr_.Post(Url("/utility/time"), "{}");
  auto second = uwr_.Post(Url("/utility/time"), "{}");
  EXPECT_EQ(uwr_.TimeoutForNextRequest(), TimeoutOf(10));
  PumpUntilReceived(2);
  clock_->AdvanceSeconds(2);
  engine::MainThread::Pump();
  EXPECT_TRUE(FaultOf<NetworkException>(first));
  EXPECT_FALSE(second.IsCompleted());
  clock_->AdvanceSeconds(8);
  engine::MainThread::Pump();
  auto e = FaultOf<NetworkException>(second);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->BaseMessage(), "Timeout");
  service_.Release();
}

// Zero means something else here than in SetUp: it is a real limit of no time at all. The elapsed
// time reaches it at once, yet the failure waits for the first frame.
TEST_F(HttpTransportTest, AZeroOneShotTimeoutFailsAtTheFirstCheck) {
  uwr_.SetTimeoutForNextRequest(TimeSpan::Zero);
  auto post = uwr_.Post(Url("/utility/time"), "{}");
  EXPECT_FALSE(post.IsCompleted());
  engine::MainThread::Pump();
  auto e = FaultOf<NetworkException>(post);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->BaseMessage(), "Timeout");
}

// After the timeout the held answer is let go and arrives late. It must neither complete the task
// a second time nor keep the web request alive, so RunningCount falls to 0 and the task stays
// faulted.
TEST_F(HttpTransportTest, ATimedOutRequestIsAbortedAndItsLateAnswerReachesNobody) {
  service_.Hold();
  auto post = uwr_.Post(Url("/utility/time"), "{}");
  PumpUntilReceived(1);
  clock_->AdvanceSeconds(10);
  engine::MainThread::Pump();
  ASSERT_TRUE(FaultOf<NetworkException>(post));
  service_.Release();
  PumpUntil([] { return engine::WebRequest::RunningCount() == 0; });
  EXPECT_EQ(engine::WebRequest::RunningCount(), 0u) << "released";
  EXPECT_TRUE(post.IsFaulted());
}

// A running request must hold all it needs and not refer back to the factory that started it.
TEST_F(HttpTransportTest, TheFactoryMayGoAwayWhileItsRequestRuns) {
  auto factory = std::make_unique<UwrHttpRequestFactory>();
  auto post = factory->Post(Url("/utility/time"), Fixture("envelope_anonymous_time.json"));
  factory.reset();
  PumpUntilDone(post);
  ASSERT_TRUE(post.IsCompletedSuccessfully());
  EXPECT_EQ(post.Result().StatusCode, 200);
}

// One frame is enough for both answers, as no connection is involved. The recorder treats the
// one-shot timeout as the network factories do, 2 s for the first request and 10 s for the next,
// so timeout tests built on it carry over.
TEST_F(HttpTransportTest, RecordingFactoryAnswersAfterAFrameAndTakesTheOneShotTimeout) {
  RecordingHttpRequestFactory f;
  f.SetTimeoutForNextRequest(TimeoutOf(2));
  auto a = f.Post("https://h/a", "{}");
  auto b = f.Head("https://h/b", "\"e\"");
  EXPECT_FALSE(a.IsCompleted());
  engine::MainThread::Pump();
  ASSERT_TRUE(a.IsCompletedSuccessfully() && b.IsCompletedSuccessfully());
  EXPECT_FALSE(b.Result().Data.has_value());
  ASSERT_EQ(f.Requests().size(), 2u);
  EXPECT_EQ(f.Requests()[0].timeout, TimeoutOf(2));
  EXPECT_EQ(f.Requests()[1].timeout, TimeoutOf(10));
  EXPECT_EQ(f.Requests()[1].etag, "\"e\"");
}

class WwwTransportTest : public HttpTransportTest {
 protected:
  WwwHttpRequestFactory www_;
};

TEST_F(WwwTransportTest, GzipRepliesAreInflatedAndBadGzipPassedOn) {
  struct Case {
    std::string body;
    std::string want;
  };
  // The second body claims to be gzip but is not. It must come through unchanged instead of
  // failing the request.
  const Case cases[] = {
      {Gzip("{\"k\":\"inflated\"}"), "{\"k\":\"inflated\"}"},
      {"not gzip at all", "not gzip at all"},
  };
  for (const auto& c : cases) {
    // cpp-httplib does not compress this binary content type by itself, so the body reaches the
    // client exactly as scripted.
    service_.On("/z", [&c](const auto&) {
      return FakeVantuService::Answer{200, c.body, {{"Content-Encoding", "gzip"}}, "application/octet-stream"};
    });
    auto post = www_.Post(Url("/z"), "{}");
    PumpUntilDone(post);
    ASSERT_TRUE(post.IsCompletedSuccessfully());
    EXPECT_EQ(post.Result().StatusCode, 200);
    EXPECT_EQ(*post.Result().Data, c.want);
  }
  EXPECT_EQ(service_.Requests().back().headers.at("accept-encoding"), "gzip");
}

// This factory derives the status from the body: the service answers 200 to both, but the empty
// reply is reported as 0. The etag passed to Get is not sent, so a caller cannot count on a 304
// here.
TEST_F(WwwTransportTest, StatusIs200WithABodyAndZeroWithout) {
  service_.On("/empty", [](const auto&) { return FakeVantuService::Answer{200, "", {}}; });
  service_.On("/full", [](const auto&) { return FakeVantuService::Answer{200, "x", {{"Etag", "W/\"t\""}}}; });
  auto empty = www_.Get(Url("/empty"), "\"ignored\"");
  auto full = www_.Get(Url("/full"), std::nullopt);
  PumpUntilDone(empty);
  PumpUntilDone(full);
  EXPECT_EQ(empty.Result().StatusCode, 0);
  EXPECT_EQ(full.Result().StatusCode, 200);
  EXPECT_EQ(full.Result().Etag, "\"t\"");
  for (const auto& r : service_.Requests()) EXPECT_EQ(r.headers.count("if-none-match"), 0u) << "no etag on a plain download";
}

TEST_F(WwwTransportTest, ErrorRepliesCarryingTheServicesErrorArePassedOnAsData) {
  struct Case {
    int status;
    std::string body;
    bool asData;
  };
  // A 500 counts as data whatever its body, and a 400 just when its error member is not null. The
  // other replies become a fault whose message is the bare status number, such as "404".
  const Case cases[] = {
      {500, "anything", true},
      {400, R"({"error":{"type":"X"}})", true},
      {400, R"({"error":null})", false},
      {404, "missing", false},
  };
  for (const auto& c : cases) {
    service_.On("/e", [&c](const auto&) { return FakeVantuService::Answer{c.status, c.body, {}}; });
    auto post = www_.Post(Url("/e"), "{}");
    PumpUntilDone(post);
    if (c.asData) {
      ASSERT_TRUE(post.IsCompletedSuccessfully()) << c.body;
      EXPECT_EQ(*post.Result().Data, c.body);
    } else {
      auto e = FaultOf<NetworkException>(post);
      ASSERT_TRUE(e) << c.body;
      EXPECT_EQ(e->BaseMessage(), std::to_string(c.status));
    }
  }
  // Called directly, as the fake service's replies do not produce this error text.
  EXPECT_FALSE(WwwHttpRequestFactory::ErrorCountsAsData("crossdomain 400", R"({"error":{}})"));
}

// The timeout text differs from the other factory's "Timeout" in its first letter, so code that
// compares the text has to allow for both. Head fails with std::logic_error through the task after
// a frame and does not throw out of the call.
TEST_F(WwwTransportTest, TimeoutIsLowerCaseAndHeadIsNotImplemented) {
  service_.Hold();
  auto post = www_.Post(Url("/utility/time"), "{}");
  PumpUntilReceived(1);
  clock_->AdvanceSeconds(10);
  engine::MainThread::Pump();
  auto e = FaultOf<NetworkException>(post);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->BaseMessage(), "timeout");
  service_.Release();
  auto head = www_.Head(Url("/x"), std::nullopt);
  EXPECT_FALSE(head.IsCompleted());
  engine::MainThread::Pump();
  EXPECT_TRUE(FaultOf<std::logic_error>(head));
}

}  // namespace
