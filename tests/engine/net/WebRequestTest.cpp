/*
 * Runs WebRequest against a real HTTP server on loopback that lives in the fixture and serves from
 * its own thread. A test sends a request and then pumps the main-thread queue until the request is
 * done, since results and completion handlers arrive only through that pumping. The server's
 * handlers produce the awkward replies: slow, held back halfway, oversized, missing or redirected.
 * Two atomics are shared between the test thread and the handlers, one to release a held reply and
 * one to count bodies that arrived.
 */
#include "engine/net/WebRequest.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/async/MainThread.h"

namespace {

using engine::MainThread;
using engine::WebRequest;

// A loopback server on a free port, serving from its own thread.
class WebRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MainThread::Reset();
    MainThread::Bind();
    // The request header comes back under another name, so one call shows that headers travel both
    // ways.
    server_.Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
      res.set_header("X-Echo", req.get_header_value("X-Token"));
      res.set_content("hello", "text/plain");
    });
    server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.body, req.get_header_value("Content-Type").c_str());
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such thing", "text/plain");
    });
    server_.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      // Must stay longer than the time-out that FailuresEndDoneWithAnErrorText sets, or the reply
      // would arrive in time there.
      std::this_thread::sleep_for(std::chrono::milliseconds(1300));
      res.set_content("late", "text/plain");
    });
    // Half of a 100000-byte body, then the rest once the test lets it go.
    server_.Get("/halves", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(100000, "application/octet-stream",
                               [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                 // The first call, at offset 0, writes 50000 bytes at once. The
                                 // second starts at offset 50000 and waits for secondHalf_, but
                                 // for about five seconds at the least count of 5000 sleeps, so a
                                 // test that stops early does not block the server's shutdown for
                                 // good.
                                 if (offset >= 50000) {
                                   for (int i = 0; i < 5000 && !secondHalf_; ++i)
                                     std::this_thread::sleep_for(std::chrono::milliseconds(1));
                                 }
                                 const std::string chunk(50000, 'x');
                                 return sink.write(chunk.data(), chunk.size());
                               });
    });
    server_.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
    // 100000 bytes with a length, and the same without one (chunked).
    server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(100000, 'b'), "application/octet-stream");
    });
    server_.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/octet-stream", [](std::size_t offset, httplib::DataSink& sink) {
        // The offset grows by 10000 with each call, so ten chunks go out before done() ends the
        // reply. Without done() the client would not learn that the body is complete.
        if (offset >= 100000) {
          sink.done();
          return true;
        }
        const std::string chunk(10000, 'c');
        return sink.write(chunk.data(), chunk.size());
      });
    });
    server_.Post("/signed", [this](const httplib::Request& req, httplib::Response& res) {
      // The request itself names the redirect target, so one handler serves every row of the
      // redirect test. A 307 keeps the method and the body.
      res.status = 307;
      res.set_header("Location", req.get_header_value("X-Target"));
    });
    server_.Post("/landed", [this](const httplib::Request& req, httplib::Response& res) {
      // Counts arrivals, so a test can tell that a refused redirect never delivered the body.
      ++landed_;
      res.set_content(req.body, "text/plain");
    });
    server_.set_keep_alive_max_count(1);  // one request a connection: stop() need not wait out keep-alives
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    // The port is bound before the thread starts, so port_ is known without a race. The loop below
    // then waits until the server runs, so no test sends too early.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The order matters: stop() makes listen_after_bind return, and only then can join() finish.
  // Joining first would wait forever.
  void TearDown() override {
    WebRequest::ResetForTests();
    server_.stop();
    thread_.join();
    MainThread::Reset();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  // Pumps like frames until the request is done (bounded, so a broken client fails, not hangs).
  static void PumpUntilDone(const std::shared_ptr<WebRequest>& r) {
    // At most 2000 rounds of 5 ms, about ten seconds. Returning does not prove that the request is
    // done, so a caller that relies on it must check isDone itself.
    for (int i = 0; i < 2000 && !r->isDone(); ++i) {
      MainThread::Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  httplib::Server server_;
  // Set by the test thread and read by a server thread, hence atomic. The fixture is built anew
  // for each test, so it starts out false.
  std::atomic<bool> secondHalf_{false};
  std::atomic<int> landed_{0};
  int port_ = 0;
  std::thread thread_;
};

TEST_F(WebRequestTest, DownloadProgressFollowsTheAnnouncedLength) {
  auto get = WebRequest::Get(Url("/halves"));
  EXPECT_EQ(get->downloadProgress(), 0.0f);
  get->SendWebRequest();
  // The server holds the second half until secondHalf_ is set, so the halfway state is stable and
  // not a matter of timing: 50000 of 100000 bytes gives 0.5.
  for (int i = 0; i < 2000 && get->downloadedBytes() < 50000; ++i) {
    MainThread::Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(get->downloadedBytes(), 50000u);
  EXPECT_EQ(get->expectedBytes(), 100000);
  EXPECT_FLOAT_EQ(get->downloadProgress(), 0.5f);
  EXPECT_FALSE(get->isDone());
  secondHalf_ = true;
  PumpUntilDone(get);
  EXPECT_EQ(get->result(), WebRequest::Result::Success);
  EXPECT_EQ(get->downloadProgress(), 1.0f);

  // No length announced and a failure: no share to show.
  auto missing = WebRequest::Get(Url("/nowhere-at-all"));
  missing->SendWebRequest();
  PumpUntilDone(missing);
  EXPECT_LT(missing->downloadProgress(), 1.0f);
}

TEST_F(WebRequestTest, GetAndPostCarryHeadersAndBodiesBothWays) {
  auto get = WebRequest::Get(Url("/hello"));
  get->SetRequestHeader("X-Token", "abc");
  auto op = get->SendWebRequest();
  EXPECT_FALSE(op->isDone()) << "never completes inside the call";
  int completions = 0;
  // Subscribing after the send is not too late, because the request completes only while the queue
  // is pumped.
  op->OnCompleted([&](engine::WebRequestAsyncOperation&) { ++completions; });
  PumpUntilDone(get);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(get->result(), WebRequest::Result::Success);
  EXPECT_EQ(get->responseCode(), 200);
  EXPECT_EQ(get->downloadedText(), "hello");
  // The server wrote the name as X-Echo, so this lookup also shows that case does not matter.
  EXPECT_EQ(get->GetResponseHeader("x-echo"), "abc");
  EXPECT_EQ(get->error(), "");

  auto post = WebRequest::Post(Url("/echo"), R"({"a":1})");
  post->SendWebRequest();
  PumpUntilDone(post);
  EXPECT_EQ(post->result(), WebRequest::Result::Success);
  EXPECT_EQ(post->downloadedText(), R"({"a":1})");
  // Post was given no content type, and /echo replies with the type it received, so this is the
  // default that went out.
  EXPECT_EQ(post->GetResponseHeader("Content-Type"), "application/json");

  auto moved = WebRequest::Get(Url("/moved"));
  moved->SendWebRequest();
  PumpUntilDone(moved);
  EXPECT_EQ(moved->downloadedText(), "hello") << "redirects are followed";
}

TEST_F(WebRequestTest, FailuresEndDoneWithAnErrorText) {
  struct Case {
    const char* what;
    std::shared_ptr<WebRequest> request;
    WebRequest::Result result;
    // An empty text means that any non-empty error will do, for messages whose wording the test
    // leaves open.
    const char* error;
  };
  auto slow = WebRequest::Get(Url("/slow"));
  // The reply takes 1300 ms, so this time-out strikes first.
  slow->SetTimeout(1);
  std::vector<Case> cases = {
      {"status 404", WebRequest::Get(Url("/missing")), WebRequest::Result::ProtocolError, "HTTP/1.1 404"},
      {"time-out", slow, WebRequest::Result::ConnectionError, "Request timeout"},
      {"refused", WebRequest::Get("http://127.0.0.1:1/"), WebRequest::Result::ConnectionError, ""},
  };
  // All are sent before the first wait, so they overlap, and pumping for one also moves the others
  // on.
  for (auto& c : cases) c.request->SendWebRequest();
  for (auto& c : cases) {
    PumpUntilDone(c.request);
    ASSERT_TRUE(c.request->isDone()) << c.what;
    EXPECT_EQ(c.request->result(), c.result) << c.what;
    EXPECT_NE(c.request->error(), "") << c.what;
    if (*c.error) {
      EXPECT_EQ(c.request->error(), c.error) << c.what;
    }
  }
  EXPECT_EQ(cases[0].request->downloadedText(), "no such thing") << "the body of an error status is kept";
}

TEST_F(WebRequestTest, AbortEndsTheRequestAtTheNextPollAndAHandlerMaySendAnother) {
  auto slow = WebRequest::Get(Url("/slow"));
  auto op = slow->SendWebRequest();
  std::shared_ptr<WebRequest> next;
  // The handler runs during the pump and starts a new request from inside it, so the polling must
  // cope with a request added while it finishes another.
  op->OnCompleted([&](engine::WebRequestAsyncOperation&) {
    next = WebRequest::Get(Url("/hello"));
    next->SendWebRequest();
  });
  slow->Abort();
  // Abort only asks for the end: the state changes and the handler runs at the next pump. The slow
  // path makes sure that the request had not ended by itself.
  EXPECT_FALSE(slow->isDone());
  MainThread::Pump();
  EXPECT_TRUE(slow->isDone());
  EXPECT_EQ(slow->error(), "Request aborted");
  ASSERT_TRUE(next);
  PumpUntilDone(next);
  EXPECT_EQ(next->downloadedText(), "hello");
}

TEST_F(WebRequestTest, RefusesWhatItMustNotSend) {
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/", "gopher://x", ""}) {
    // The refusal is thrown from the send itself, not reported later as a result, so no pumping is
    // needed.
    EXPECT_THROW(WebRequest::Get(url)->SendWebRequest(), std::invalid_argument) << url;
  }
  auto r = WebRequest::Get(Url("/hello"));
  // A line break in a value would start a header line of its own, and a colon would cut the name
  // short. Both are refused when the header is set.
  EXPECT_THROW(r->SetRequestHeader("X-Bad", "a\r\nInjected: 1"), std::invalid_argument);
  EXPECT_THROW(r->SetRequestHeader("X:Bad", "a"), std::invalid_argument);
  // None of the refused requests may be left counted as running.
  EXPECT_EQ(WebRequest::RunningCount(), 0u);
}

TEST_F(WebRequestTest, AReplyLargerThanItsCapEndsAsAConnectionError) {
  // One path announces its length and the other does not, so the cap must also hold where only the
  // bytes received so far can tell.
  for (const char* path : {"/big", "/big-chunked"}) {
    auto capped = WebRequest::Get(Url(path));
    capped->SetMaxReplyBytes(30000);
    capped->SendWebRequest();
    PumpUntilDone(capped);
    ASSERT_TRUE(capped->isDone()) << path;
    EXPECT_EQ(capped->result(), WebRequest::Result::ConnectionError) << path;
    EXPECT_EQ(capped->error(), "Reply too large") << path;
    EXPECT_LE(capped->downloadedBytes(), 30000u) << path;

    auto roomy = WebRequest::Get(Url(path));
    // The cap is inclusive: a body of exactly 100000 bytes passes.
    roomy->SetMaxReplyBytes(100000);
    roomy->SendWebRequest();
    PumpUntilDone(roomy);
    EXPECT_EQ(roomy->result(), WebRequest::Result::Success) << path << ": exactly the cap is taken";
    EXPECT_EQ(roomy->downloadedBytes(), 100000u) << path;
  }
  EXPECT_EQ(WebRequest::Get(Url("/hello"))->maxReplyBytes(), WebRequest::kDefaultMaxReplyBytes);
}

// A 307 resends the POST body; where it may go depends on where it came from.
TEST_F(WebRequestTest, RedirectsGoOnlyWhereTheBodyMayGo) {
  const std::string port = std::to_string(port_);
  struct Case {
    const char* what;
    std::string target;
    bool stayOnHost;
    const char* error;  // empty: followed
  };
  // The rows mix two rules. A call that stays on its host accepts only the same host, so even
  // localhost is refused after 127.0.0.1. Without that restriction, plain http is still followed
  // only to loopback names.
  const Case cases[] = {
      {"same host, relative", "/landed", true, ""},
      {"another loopback name, unrestricted", "http://localhost:" + port + "/landed", false, ""},
      {"another host for a call that stays", "http://localhost:" + port + "/landed", true,
       "Redirect refused: another host"},
      {"a user name does not make it the same host", "http://127.0.0.1@localhost:" + port + "/landed", true,
       "Redirect refused: another host"},
      // 127.0.0.2 stands for another device: outside the loopback names trusted with plain http,
      // and nothing listens there should the rule ever fail.
      {"plain http to another address", "http://127.0.0.2:" + port + "/landed", false,
       "Redirect refused: plain http to another device"},
      {"not http", "ftp://127.0.0.1/landed", false, "Redirect refused: not an http or https address"},
  };
  for (const Case& c : cases) {
    // Cleared for each row, since the counter lives as long as the test and earlier rows may have
    // raised it.
    landed_ = 0;
    auto post = WebRequest::Post(Url("/signed"), "session=secret", "text/plain");
    post->SetRequestHeader("X-Target", c.target);
    post->SetRedirectsStayOnHost(c.stayOnHost);
    post->SendWebRequest();
    PumpUntilDone(post);
    ASSERT_TRUE(post->isDone()) << c.what;
    if (*c.error) {
      EXPECT_EQ(post->result(), WebRequest::Result::ConnectionError) << c.what;
      EXPECT_EQ(post->error(), c.error) << c.what;
      EXPECT_EQ(landed_, 0) << c.what << ": the body went nowhere";
    } else {
      EXPECT_EQ(post->result(), WebRequest::Result::Success) << c.what << ": " << post->error();
      EXPECT_EQ(post->downloadedText(), "session=secret") << c.what;
      // Exactly one arrival: the body was resent after the 307, and not twice.
      EXPECT_EQ(landed_, 1) << c.what;
    }
  }
}

TEST_F(WebRequestTest, RequestsStillRunAfterTheMainThreadQueueWasReset) {
  auto dropped = WebRequest::Get(Url("/hello"));
  dropped->SendWebRequest();
  MainThread::Reset();  // the queued poll goes with the queue
  MainThread::Bind();
  // This send must queue a poll of its own. If the client still believed the lost one to be
  // waiting, neither request would ever finish.
  auto next = WebRequest::Get(Url("/hello"));
  next->SendWebRequest();
  PumpUntilDone(next);
  EXPECT_EQ(next->downloadedText(), "hello");
  // Its worker may finish after the new one's; the new poll must still reach it.
  PumpUntilDone(dropped);
  EXPECT_TRUE(dropped->isDone()) << "polled along with the new one";
}

}  // namespace
