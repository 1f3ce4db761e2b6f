// The HTTP analytics service over the scripted carrier: wire format, signatures, bundles,
// muting, retries, pacing, "_delta", default columns and failures.
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "AnalyticsTestSupport.h"
#include "src/foundation/NetworkUtilities.h"

namespace Quorbit::analytics_test {
namespace {

using Answer = ScriptedTransport::Answer;

// Tests queue events, move time on with Step and then read the carrier's sent list. The carrier's
// script gives answers to the next requests in order, and its fallback answers the rest.
class RedshiftServiceTest : public AnalyticsWorldTest {
 protected:
  // The version and platform set here reappear in the user-agent header, as puzzle-android-1.2.3
  // followed by the build number.
  void SetUp() override {
    AnalyticsWorldTest::SetUp();
    engine::Application::SetVersion("1.2.3");
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    service = MakeService(carrier);
  }
  // Only queues, under the user id "u1"; nothing is uploaded until a later Step.
  void Queue(const std::string& name, AnalyticsData::Columns columns = {{"a", "1"}}) {
    AnalyticsData d(name);
    d.EventData = std::move(columns);
    service->SendDataEventWithID("u1", d);
  }
  // The ordered variant keeps the keys as they stand in the text. Plain nlohmann::json would sort
  // them, and the checks on column order would mean nothing.
  static nlohmann::ordered_json Json(const std::string& text) { return nlohmann::ordered_json::parse(text); }
  std::vector<std::string> Keys(const std::string& body) {
    std::vector<std::string> keys;
    // Held in a named variable because items() only refers to the object; looping over a temporary
    // would leave that reference dangling.
    const auto j = Json(body);
    for (const auto& [k, v] : j.items()) keys.push_back(k);
    return keys;
  }

  std::shared_ptr<ScriptedTransport> carrier = std::make_shared<ScriptedTransport>();
  std::shared_ptr<TXAnalytics_Redshift> service;
};

TEST_F(RedshiftServiceTest, OneEventIsOneSignedRequest) {
  Queue("StartSession", {{"game_version", "815"}});
  EXPECT_TRUE(carrier->sent.empty()) << "queueing sends nothing";
  Step(*service, 0.1);
  ASSERT_EQ(carrier->sent.size(), 1u);
  const AnalyticsRequestSpec& r = carrier->sent[0].spec;
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.url, "http://127.0.0.1:9/game/mobile/StartSession");
  EXPECT_EQ(r.timeoutSeconds, 3);
  ASSERT_EQ(r.headers.size(), 4u);
  EXPECT_EQ(r.headers[0], (std::pair<std::string, std::string>{"user-agent", "puzzle-android-1.2.3.815"}));
  EXPECT_EQ(r.headers[1], (std::pair<std::string, std::string>{"donottrack", "0"}));
  EXPECT_EQ(r.headers[2], (std::pair<std::string, std::string>{"Content-Type", "application/json"}));
  EXPECT_EQ(r.headers[3].first, "signature");
  EXPECT_EQ(r.headers[3].second, NetworkUtilities::Signature("ab", r.body)) << "over exactly the bytes sent";
  EXPECT_EQ(Keys(r.body), (std::vector<std::string>{"game_version", "userId", "created_at", "_delta"}));
  const auto body = Json(r.body);
  EXPECT_EQ(body["userId"], "u1");
  EXPECT_EQ(body["created_at"], "2024-01-02 03:04:05");
  // Milliseconds between queueing and sending, written as text: the 0.1 s step gives "100".
  // created_at still shows the moment of queueing.
  EXPECT_EQ(body["_delta"], "100");
  EXPECT_EQ(r.body.find("\": "), std::string::npos) << "compact";
  EXPECT_EQ(r.body.find(", "), std::string::npos) << "compact";
}

TEST(RedshiftSignatureTest, IsTheMd5OfSaltAndBody) {
  // The salt goes directly before the body with no separator, so this is the MD5 of "abc".
  EXPECT_EQ(NetworkUtilities::Signature("ab", "c"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(NetworkUtilities::Signature("", ""), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST_F(RedshiftServiceTest, ProducerColumnsWinAndTheSessionIdIsOptional) {
  service->sendSessionId = true;
  // Defaults fill in only the columns a producer left out. The two given here keep their values
  // and their place at the front, and the remaining defaults follow.
  Queue("E", {{"userId", "mine"}, {"created_at", "then"}});
  Step(*service, 0.1);
  ASSERT_EQ(carrier->sent.size(), 1u);
  const std::string& b = carrier->sent[0].spec.body;
  EXPECT_EQ(Keys(b), (std::vector<std::string>{"userId", "created_at", "session_id", "_delta"}));
  EXPECT_EQ(Json(b)["userId"], "mine");
  EXPECT_EQ(Json(b)["created_at"], "then");
  // 1704164645 is 2024-01-02 03:04:05 UTC, the same instant the first test sees in created_at.
  EXPECT_EQ(Json(b)["session_id"], "1704164645") << "64-bit Unix seconds of Init";
}

TEST_F(RedshiftServiceTest, BundlesCarryOneSignaturePerEntry) {
  struct Case {
    int events;
    int maxBundle;
    std::vector<std::size_t> requests;  // entries per request, 0 for a single one
  };
  // The queue is cut into chunks of at most maxBundle, all sent in one step: 250 events at 100
  // give 100, 100 and 50. With a limit of 1 every event goes out as a plain single request instead
  // of a bundle of one.
  const Case cases[] = {{2, 100, {2}}, {250, 100, {100, 100, 50}}, {3, 1, {0, 0, 0}}};
  for (const Case& c : cases) {
    carrier->sent.clear();
    service->maxMultiBundle = c.maxBundle;
    for (int i = 0; i < c.events; ++i) Queue("Start_Level " + std::to_string(i));
    Step(*service, 0.1);
    ASSERT_EQ(carrier->sent.size(), c.requests.size()) << c.events;
    for (std::size_t k = 0; k < c.requests.size(); ++k) {
      const AnalyticsRequestSpec& r = carrier->sent[k].spec;
      if (c.requests[k] == 0) {
        // Underscores and spaces are dropped from the name in the path, so "Start_Level 0" becomes
        // StartLevel0; the index differs per request, hence the prefix match.
        EXPECT_THAT(r.url, ::testing::StartsWith("http://127.0.0.1:9/game/mobile/StartLevel"));
        continue;
      }
      EXPECT_EQ(r.url, "http://127.0.0.1:9/multi");
      ASSERT_EQ(r.headers.size(), 3u) << "no signature header on a bundle";
      const auto body = Json(r.body);
      ASSERT_EQ(body["events"].size(), c.requests[k]);
      for (const auto& entry : body["events"]) {
        std::vector<std::string> keys;
        for (const auto& [key, v] : entry.items()) keys.push_back(key);
        EXPECT_EQ(keys, (std::vector<std::string>{"path", "signature", "data"}));
        // data is JSON held as a string, and the signature covers exactly that string. Parsing and
        // writing it again could change the bytes and break the match.
        EXPECT_EQ(entry["signature"], NetworkUtilities::Signature("ab", entry["data"].get<std::string>()));
      }
    }
    // Besides bringing the replies, 20 s is longer than either flush interval, so the next case
    // can send on its first short step.
    Step(*service, 20.0);  // the replies
    Step(*service, 0.0);
  }
}

// Muting works on the cleaned name: "Start_Level 2", "StartLevel2" and "Start_Level2" all count as
// one event. It is checked when an event is queued, so one already waiting is still sent.
TEST_F(RedshiftServiceTest, DisabledRepliesMuteANameForADay) {
  carrier->script = {ScriptedTransport::Status(200, R"({"error":"disabled"})")};
  Queue("Start_Level 2");
  Step(*service, 0.1);
  ASSERT_EQ(carrier->sent.size(), 1u);
  EXPECT_EQ(carrier->sent[0].spec.url, "http://127.0.0.1:9/game/mobile/StartLevel2");
  Queue("StartLevel2");  // queued before the reply: still goes out
  Step(*service, 0.1);
  EXPECT_TRUE(service->IsMuted("StartLevel2"));
  Queue("Start_Level2");  // muted at queueing
  EXPECT_EQ(service->EventQueue().size(), 1u);
  Step(*service, 10.0);
  Step(*service, 0.0);
  EXPECT_EQ(carrier->sent.size(), 2u);
  // Muted at 0.2 s; now 10.2 s. A record exactly a day old still mutes.
  Step(*service, 24 * 3600.0 - 10.0);
  // 10.2 s plus 86390 s is 86400.2 s, exactly 86400 s after the muting at 0.2 s, so the name is
  // still muted. One more second ends it.
  Queue("StartLevel2");
  EXPECT_TRUE(service->EventQueue().empty());
  Step(*service, 1.0);
  EXPECT_FALSE(service->IsMuted("StartLevel2"));
  Queue("StartLevel2");
  EXPECT_EQ(service->EventQueue().size(), 1u);

  carrier->fallback = ScriptedTransport::Status(200, R"({"send":true,"error":"disabled"})");
  Queue("Other");
  Step(*service, 2.0);
  Step(*service, 2.0);
  EXPECT_FALSE(service->IsMuted("Other"));
}

TEST_F(RedshiftServiceTest, FailuresAreRetriedAndRejectedAsTheReplySays) {
  std::vector<std::string> rejected;
  auto token = service->EventRejected.Subscribe(
      [&](const std::string& name, std::int64_t code, const std::string&) { rejected.push_back(name + ":" + std::to_string(code)); });
  // Four network errors: uploaded four times, then dropped.
  carrier->fallback = ScriptedTransport::NetworkError();
  Queue("Net");
  for (int i = 0; i < 12; ++i) Step(*service, 10.0);
  // The first upload and three retries; the fourth failure drops the event. Twelve steps leave
  // ample room for a fifth upload to show up.
  EXPECT_EQ(carrier->sent.size(), 4u);
  EXPECT_TRUE(service->EventQueue().empty());
  EXPECT_FALSE(service->isOnline);
  // A 500 to a single event: re-queued and rejected.
  carrier->sent.clear();
  carrier->fallback = ScriptedTransport::Status(500, "oops");
  Queue("Single");
  // The long step passes the flush interval so that the request leaves; the zero step that follows
  // delivers the reply without moving the clock. The pairs below work the same way.
  Step(*service, 10.0);
  Step(*service, 0.0);
  EXPECT_EQ(rejected, (std::vector<std::string>{"Single:500"}));
  EXPECT_EQ(service->EventQueue().size(), 1u);
  EXPECT_EQ(service->EventQueue()[0]->retries, 1);
  // A 500 to a bundle: the chunk is re-queued, nothing raised.
  rejected.clear();
  // "Single" is still waiting from its 500, so this second event turns the next upload into a
  // bundle.
  Queue("Two");
  Step(*service, 10.0);
  Step(*service, 0.0);
  EXPECT_TRUE(rejected.empty());
  EXPECT_EQ(service->EventQueue().size(), 2u);
  // A 404 entry inside a successful bundle: rejected, not re-queued; a short array leaves the rest.
  carrier->fallback = ScriptedTransport::Status(
      200, R"({"responses":[{"status":404,"body":"gone"},{"status":200,"body":"{\"error\":\"disabled\"}"}]})");
  // Three events now go out but the reply lists two results, matched by position: Single gets the
  // 404, Two gets the disabled body and is muted, and Third has no result and is let go.
  Queue("Third");
  Step(*service, 10.0);
  Step(*service, 0.0);
  EXPECT_EQ(rejected, (std::vector<std::string>{"Single:404"}));
  EXPECT_TRUE(service->IsMuted("Two"));
  EXPECT_TRUE(service->EventQueue().empty()) << "unmatched entries are neither retried nor raised";
}

TEST_F(RedshiftServiceTest, UnreadableRepliesChangeNothing) {
  const char* replies[] = {"not json", "[1,2]", R"({"error":7})", R"({"send":"yes","error":null})",
                           R"({"responses":"x"})", R"({"responses":[1,{"status":"200"}]})", "\xff\xfe"};
  // A and B travel as a bundle and C alone, so each reply is read both as a bundle's and as a
  // single event's. The 200 status alone settles the upload: nothing is sent again and no name is
  // muted.
  for (const char* reply : replies) {
    carrier->fallback = ScriptedTransport::Status(200, reply);
    Queue("A");
    Queue("B");
    Step(*service, 10.0);
    Step(*service, 0.0);
    Queue("C");
    Step(*service, 10.0);
    Step(*service, 0.0);
  }
  EXPECT_TRUE(service->EventQueue().empty());
  EXPECT_FALSE(service->EventsInFlight());
  EXPECT_FALSE(service->IsMuted("A"));
}

TEST_F(RedshiftServiceTest, PacingFollowsTheConnection) {
  const auto at = [&](std::size_t i) { return carrier->sent.at(i).at; };
  // Steps of 0.1 s until the n-th request has left, then one more for its reply.
  const auto stepUntilSent = [&](std::size_t n) {
    // At most 300 steps, or 30 s of fake time, so a request that never leaves fails the test
    // instead of hanging it.
    for (int i = 0; i < 300 && carrier->sent.size() < n; ++i) Step(*service, 0.1);
    // ASSERT leaves only this lambda, not the test. The bounds-checked lookup in at() then throws
    // if the request is missing, so nothing is read past the end.
    ASSERT_EQ(carrier->sent.size(), n);
    Step(*service, 0.1);
  };
  Queue("First");
  Step(*service, 0.1);
  ASSERT_EQ(carrier->sent.size(), 1u) << "the first event goes out at its frame's end";
  EXPECT_NEAR(at(0), 0.1, 1e-6);
  Queue("Then");  // before the first reply
  stepUntilSent(2);
  // The wait after a flush depends on the connection state when that flush began. No request had
  // completed when the first one left, so its reply does not shorten the 10 s. The tolerance
  // allows for the 0.1 s step size.
  EXPECT_NEAR(at(1) - at(0), 10.0, 0.15) << "offline until a request completes";
  Queue("AfterReply");
  stepUntilSent(3);
  EXPECT_NEAR(at(2) - at(1), 1.0, 0.15) << "online: one second apart";
  // The flush that loses this event began online, so the retry follows after 1 s. The retry itself
  // begins offline because of the error, so "Next" waits 10 s even though the retry gets through.
  carrier->script = {ScriptedTransport::NetworkError()};
  Queue("Lost");
  stepUntilSent(4);
  stepUntilSent(5);
  EXPECT_NEAR(at(4) - at(3), 1.0, 0.15) << "retried by the next flush";
  EXPECT_TRUE(carrier->sent[4].spec.url.ends_with("/Lost"));
  Queue("Next");
  stepUntilSent(6);
  EXPECT_NEAR(at(5) - at(4), 10.0, 0.15) << "that flush started offline";
}

TEST_F(RedshiftServiceTest, DeltaCountsEveryAttempt) {
  // Shortened so that the retry falls at a round time: the first attempt leaves 2.5 s after
  // queueing ("2500") and the second at 2.5 + 1.2 = 3.7 s ("3700"). The column is overwritten on
  // the retry, not added again.
  service->offlineRetryTimer = 1.2f;
  carrier->script = {ScriptedTransport::NetworkError()};
  Queue("E");
  Step(*service, 2.5);
  Step(*service, 0.0);  // the error: re-queued
  Step(*service, 1.2);
  ASSERT_EQ(carrier->sent.size(), 2u);
  EXPECT_EQ(Json(carrier->sent[0].spec.body)["_delta"], "2500");
  EXPECT_EQ(Json(carrier->sent[1].spec.body)["_delta"], "3700");
  EXPECT_EQ(Keys(carrier->sent[1].spec.body).back(), "_delta") << "updated in place";
}

TEST_F(RedshiftServiceTest, ARequestThatNeverEndsIsAbortedAtItsTimeout) {
  carrier->script = {Answer{Answer::Kind::Never, 0, {}, 0}};
  Queue("E");
  Step(*service, 0.1);
  // 2 s after sending, the request is still within its 3 s timeout; the next second reaches it.
  // The abort then counts as a network failure: the service goes offline and the event is queued
  // again with one retry.
  Step(*service, 2.0);
  EXPECT_TRUE(service->EventsInFlight());
  Step(*service, 1.0);
  EXPECT_FALSE(service->EventsInFlight());
  EXPECT_FALSE(service->isOnline);
  ASSERT_EQ(service->EventQueue().size(), 1u);
  EXPECT_EQ(service->EventQueue()[0]->retries, 1);
}

TEST_F(RedshiftServiceTest, InvalidTextAndThrowingCarriersLoseNothing) {
  // 0xC3 starts a two-byte UTF-8 sequence that never finishes, and 0xFF is never valid. Each is
  // replaced by U+FFFD (EF BF BD), in keys as well as values, because nlohmann's default dump
  // throws on such bytes.
  Queue("E", {{"bad\xc3", "x\xff" "y"}});
  Step(*service, 0.1);
  ASSERT_EQ(carrier->sent.size(), 1u);
  EXPECT_EQ(Json(carrier->sent[0].spec.body)["bad\xef\xbf\xbd"], "x\xef\xbf\xbd" "y");
  Step(*service, 10.0);
  // The carrier throws while the request is being handed over, so no reply will ever come; the
  // event has to return to the queue and the in-flight state has to end at once.
  carrier->script = {Answer{Answer::Kind::Throw, 0, {}, 0}};
  Queue("Thrown");
  Step(*service, 10.0);
  EXPECT_TRUE(Logged("Exception encountered while flushing event queue: scripted carrier failure"));
  ASSERT_EQ(service->EventQueue().size(), 1u) << "re-queued";
  EXPECT_EQ(service->EventQueue()[0]->retries, 1) << "and counted";
  EXPECT_FALSE(service->EventsInFlight());
}

TEST_F(RedshiftServiceTest, HostsOtherThanHttpsOrThisDeviceMeanNoService) {
  const char* hosts[] = {"", "http://analytics.example.com", "ftp://127.0.0.1"};
  for (const char* host : hosts) {
    // Cleared for each host so that the count below covers only the warning from this Init.
    capture->sink().entries.clear();
    service->productionHost = host;
    service->Reset();
    service->Init(false, "");
    // Switched on so that the empty queue below is due to the refused host and not to a disabled
    // service.
    service->Enabled = true;
    EXPECT_EQ(capture->sink().Count(engine::LogType::Warning), 1u) << host;
    EXPECT_TRUE(Logged(std::string("\"") + host + "\""));
    Queue("E");
    EXPECT_TRUE(service->EventQueue().empty());
    Step(*service, 1.0);
  }
  EXPECT_TRUE(carrier->sent.empty());
  service->productionHost = "https://analytics.example.com";
  service->Init(false, "");
  EXPECT_EQ(service->AppVersion(), "1.2.3") << "no build id, no dot";
  Queue("E");
  EXPECT_EQ(service->EventQueue().size(), 1u);
}

TEST_F(RedshiftServiceTest, AHandlerMayResetTheServiceMidReply) {
  carrier->fallback = ScriptedTransport::Status(200, R"({"responses":[{"status":200,"body":""},{"status":200,"body":""}]})");
  int calls = 0;
  // The handler resets the service while the first of two bundle results is being processed. The
  // second must then be left alone, which is why only one call is counted.
  auto token = service->EventAccepted.Subscribe([&](const std::string&, std::int64_t, const std::string&) {
    ++calls;
    service->Reset();
  });
  Queue("A");
  Queue("B");
  Step(*service, 0.1);
  Step(*service, 0.1);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(service->EventsInFlight());
  EXPECT_TRUE(service->EventQueue().empty());
}

TEST_F(RedshiftServiceTest, TheSaltIsNeverLogged) {
  service->salt = "SALT-9c1e";
  // The throw here and the refused host below both write log lines, so the final search has real
  // messages to go through; the 500 adds the failed-reply path.
  carrier->script = {Answer{Answer::Kind::Throw, 0, {}, 0}, ScriptedTransport::Status(500)};
  Queue("A");
  Step(*service, 0.1);
  Queue("B");
  Step(*service, 10.0);
  Step(*service, 10.0);
  service->productionHost = "http://x.invalid";
  service->Init(false, "1");
  for (const auto& e : capture->entries()) EXPECT_EQ(e.message.find("SALT-9c1e"), std::string::npos) << e.message;
}

}  // namespace
}  // namespace Quorbit::analytics_test
