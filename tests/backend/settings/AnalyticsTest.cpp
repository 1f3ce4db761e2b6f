// The backend client's own analytics forms: fields, version, user id, and the "disabled" reply.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/async/MainThread.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/time/Clock.h"
#include "src/backend/settings/Analytics.h"
#include "src/foundation/DateTime.h"

namespace Tessaro {
namespace {

// Analytics, the application data, the clock and the main thread are all process-wide, so this
// fixture resets them around each test. Tests send events through Analytics and then read what the
// recording sender kept.
class SdkAnalytics : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::ResetForTests();
    engine::MainThread::Reset();
    engine::MainThread::Bind();
    // A fixed time makes created_at predictable: these numbers must appear as 2025-03-04 05:06:07
    // in the form.
    clock_ = std::make_shared<engine::FakeClock>(Quorbit::DateTime(2025, 3, 4, 5, 6, 7).Ticks());
    engine::Clock::Set(clock_);
    Analytics::ResetForTests();
    sender_ = std::make_shared<RecordingAnalyticsSender>();
    sender_->logNames = false;
    // Has to follow ResetForTests, which clears the state that Analytics holds.
    Analytics::SetSender(sender_);
  }
  // Takes the fake clock and the test's sender out of the global state, so that a later test
  // doesn't inherit them.
  void TearDown() override {
    Analytics::ResetForTests();
    engine::Clock::Set(nullptr);
    engine::MainThread::Reset();
    engine::Application::ResetForTests();
  }
  static std::vector<std::pair<std::string, std::string>> Fields(const RecordingAnalyticsSender::Sent& s) { return s.form.Fields(); }

  std::shared_ptr<engine::FakeClock> clock_;
  std::shared_ptr<RecordingAnalyticsSender> sender_;
};

// The event's own fields come first, then the common ones in a fixed order. The list is compared
// as a whole, so a moved, missing or extra field fails the test.
TEST_F(SdkAnalytics, FormFieldsInOrder) {
  engine::Application::SetVersion("2.4.1");
  engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  engine::Application::SetProductName("Puzzle");
  Analytics::SetNoVantuID("no_vantu1234");
  Analytics::Send(DataCorruptionEvent("Profile", ".bak"));
  ASSERT_EQ(sender_->Forms().size(), 1u);
  const auto& sent = sender_->Forms().front();
  EXPECT_EQ(sent.eventName, "unityreadfile");
  EXPECT_EQ(sent.url, Analytics::URL() + "unityreadfile");
  EXPECT_NE(sent.url.find("/vantu/mobile/unityreadfile"), std::string::npos);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"filename", "Profile"},    {"filetype", ".bak"}, {"created_at", "2025-03-04 05:06:07"}, {"platform", "Android"},
      {"app", "Puzzle"},          {"version", "2"},     {"userId", "no_vantu1234"}};
  EXPECT_EQ(Fields(sent), expected);
  // The first 38 characters end inside the name created_at, before the date, so this checks the
  // order and joining of the encoded fields without depending on how the date's space and colons
  // are escaped.
  EXPECT_EQ(sent.form.Encode().substr(0, 38), "filename=Profile&filetype=.bak&created");
}

// The text must be two to four plain numbers joined by dots, and the first is the result.
// Everything else gives 0: a single number, five numbers, an empty part, a sign, a space or a
// trailing letter. 99999999999 is all digits but exceeds the 32-bit maximum of 2147483647, so it
// gives 0 too.
TEST_F(SdkAnalytics, VersionIsTheMajorPartOfTwoToFourNumbers) {
  const struct {
    const char* text;
    std::int32_t major;
  } cases[] = {{"2.4.1", 2}, {"10.0", 10}, {"1.2.3.4", 1}, {"x", 0},      {"3", 0},    {"1.2.3.4.5", 0},
               {"1..2", 0},  {"1.2.", 0},  {"-1.2", 0},    {" 2.4", 0},   {"2.4b", 0}, {"99999999999.1", 0}};
  for (const auto& c : cases) {
    // The version is kept after its first use, so without a reset each case would see the first
    // case's 2.
    Analytics::ResetForTests();
    engine::Application::SetVersion(c.text);
    EXPECT_EQ(Analytics::GetVersion(), c.major) << c.text;
  }
  // There is no reset here on purpose: the last case left 0 in place, and the new text must not
  // change it.
  engine::Application::SetVersion("7.0");
  EXPECT_EQ(Analytics::GetVersion(), 0) << "computed once";
}

// A missing id and an empty one are treated alike: the userId field is left out altogether, not
// sent with an empty value.
TEST_F(SdkAnalytics, NoEmptyUserId) {
  for (const std::optional<std::string>& id : {std::optional<std::string>(), std::optional<std::string>("")}) {
    sender_->Clear();
    Analytics::SetNoVantuID(id);
    Analytics::Send(IgnoreFailedReadEvent("Profile.Save"));
    ASSERT_EQ(sender_->Forms().size(), 1u);
    EXPECT_EQ(sender_->Forms().front().form.Find("userId"), nullptr);
    EXPECT_EQ(Fields(sender_->Forms().front()).front(), (std::pair<std::string, std::string>{"filename", "Profile.Save"}));
  }
}

// The first unityreadfile reply says disabled, so the second send never reaches the sender and its
// count stays 1. The other event gets a harmless reply and goes out both times, which shows that
// the block is kept by event name.
TEST_F(SdkAnalytics, DisabledStopsOnlyThatEvent) {
  sender_->Reply = [](const std::string& name) {
    AnalyticsReply r;
    r.body = name == "unityreadfile" ? R"({"send": false, "error": "disabled"})" : R"({"send": true})";
    return r;
  };
  Analytics::Send(DataCorruptionEvent("Profile", ".Save"));
  Analytics::Send(DataCorruptionEvent("Profile", ".Save"));
  Analytics::Send(IgnoreFailedReadEvent("Profile.Save"));
  Analytics::Send(IgnoreFailedReadEvent("Profile.Save"));
  EXPECT_EQ(sender_->CountOf("unityreadfile"), 1u);
  EXPECT_EQ(sender_->CountOf("ignorefailedread"), 2u);
  EXPECT_EQ(Analytics::DisabledEventNames(), std::vector<std::string>{"unityreadfile"});
}

// Sends the same event twice for each reply and expects both to go out. The first two rows carry
// the very body that would disable an event, but a network error or status 500 makes it count for
// nothing. The others arrive with status 200 and fail on content: the match is case-sensitive, the
// error must be text, and the reply must be an object.
TEST_F(SdkAnalytics, OnlyAReadableSuccessfulReplyDisables) {
  const struct {
    const char* name;
    AnalyticsReply reply;
  } cases[] = {
      {"network error", {true, 0, R"({"error":"disabled"})"}},
      {"error status", {false, 500, R"({"error":"disabled"})"}},
      {"not JSON", {false, 200, "disabled"}},
      {"other error", {false, 200, R"({"error":"Disabled"})"}},
      {"error not text", {false, 200, R"({"error":1})"}},
      {"array", {false, 200, R"(["disabled"])"}},
  };
  for (const auto& c : cases) {
    Analytics::ResetForTests();
    // The reset above also drops the sender, so it has to be set again before sending.
    Analytics::SetSender(sender_);
    sender_->Clear();
    // The lambda refers to the current case, so it is good for this pass only; the next pass
    // replaces it before it sends.
    sender_->Reply = [&](const std::string&) { return c.reply; };
    Analytics::Send(IgnoreFailedReadEvent("a"));
    Analytics::Send(IgnoreFailedReadEvent("a"));
    EXPECT_EQ(sender_->CountOf("ignorefailedread"), 2u) << c.name;
    EXPECT_TRUE(Analytics::DisabledEventNames().empty()) << c.name;
  }
}

// A sender whose replies come later, or never, or fail.
class ScriptedSender final : public IAnalyticsFormSender {
 public:
  // The name is recorded before the throw, so names counts attempts, including failed ones. The
  // throw leaves Post directly instead of arriving as a faulted task, which is a separate path
  // that Send has to survive.
  engine::Task<AnalyticsReply> Post(const std::string& eventName, const std::string&, const WebForm&) override {
    names.push_back(eventName);
    if (fail) throw std::runtime_error("no transport");
    pending.emplace_back();
    return pending.back().Task();
  }
  std::vector<std::string> names;
  // One source for each Post that didn't throw, in call order. A test completes them by index, and
  // one left alone stands for a reply that never comes.
  std::vector<engine::TaskCompletionSource<AnalyticsReply>> pending;
  bool fail = false;
};

// Follows three kinds of late or failed answer: a reply that disables the event, a task that
// faults, and a Post that throws. None may delay or break the caller, or surface as an unobserved
// exception.
TEST_F(SdkAnalytics, SendReturnsAtOnceAndFailuresReachNobody) {
  auto sender = std::make_shared<ScriptedSender>();
  Analytics::SetSender(sender);
  std::vector<std::exception_ptr> unobserved;
  engine::MainThread::SetUnobservedExceptionHandler([&](std::exception_ptr e) { unobserved.push_back(e); });

  Analytics::Send(DataCorruptionEvent("Profile", ".Save"));
  Analytics::Send(DataCorruptionEvent("Profile", ".Save"));  // the first reply has not come yet
  EXPECT_EQ(sender->names.size(), 2u);
  sender->pending[0].TrySetResult(AnalyticsReply{false, 200, R"({"error":"disabled"})"});
  // Two sends were already out before the reply came. This third one is held back, so the count
  // stays at 2.
  Analytics::Send(DataCorruptionEvent("Profile", ".Save"));
  EXPECT_EQ(sender->names.size(), 2u) << "disabled once the reply arrived";
  sender->pending[1].TrySetException(std::make_exception_ptr(std::runtime_error("timeout")));

  sender->fail = true;
  EXPECT_NO_THROW(Analytics::Send(IgnoreFailedReadEvent("x")));
  // Pumped before the check so that a fault still queued for the main thread would be seen.
  engine::MainThread::Pump();
  EXPECT_TRUE(unobserved.empty());
}

// A transport that reports its own trouble through the same channel while posting.
class ReentrantSender final : public IAnalyticsFormSender {
 public:
  // Replaces itself and sends another event before its own reply is returned. The nested event has
  // another name and goes to the new sender, so this doesn't recurse.
  engine::Task<AnalyticsReply> Post(const std::string& eventName, const std::string&, const WebForm&) override {
    names.push_back(eventName);
    if (eventName == "unityreadfile") {
      Analytics::SetSender(nullptr);  // replaced while its own post runs
      Analytics::Send(IgnoreFailedReadEvent("nested"));
    }
    return engine::Task<AnalyticsReply>::FromResult(AnalyticsReply{false, 200, R"({"error":"disabled"})"});
  }
  std::vector<std::string> names;
};

TEST_F(SdkAnalytics, SendInsideASendAndASenderReplacedWhilePosting) {
  auto sender = std::make_shared<ReentrantSender>();
  Analytics::SetSender(sender);
  std::weak_ptr<ReentrantSender> weak = sender;
  // From here on the test holds no share of the sender. Send must keep one of its own while Post
  // runs, or the SetSender inside Post would destroy the object in the middle of its own method.
  sender.reset();
  Analytics::Send(DataCorruptionEvent("Profile", ".Save"));
  EXPECT_TRUE(weak.expired()) << "the replaced sender went once its post ended";
  // Only the outer event is listed: its disabled reply still counts although its sender was
  // replaced meanwhile.
  EXPECT_EQ(Analytics::DisabledEventNames(), (std::vector<std::string>{"unityreadfile"}));
  // Setting a null sender puts a recording sender in place, so Analytics is never left without one
  // here.
  auto recorder = std::dynamic_pointer_cast<RecordingAnalyticsSender>(Analytics::Sender());
  ASSERT_NE(recorder, nullptr);
  EXPECT_EQ(recorder->CountOf("ignorefailedread"), 1u) << "the nested send went to the new sender";
}

// Of 150 forms the oldest 50, f0 to f49, are dropped, which leaves f50 first and f149 last.
TEST_F(SdkAnalytics, RecordingSenderKeepsTheLatestHundred) {
  for (int i = 0; i < 150; ++i) Analytics::Send(IgnoreFailedReadEvent("f" + std::to_string(i)));
  ASSERT_EQ(sender_->Forms().size(), RecordingAnalyticsSender::MAX_FORMS);
  EXPECT_EQ(*sender_->Forms().front().form.Find("filename"), "f50");
  EXPECT_EQ(*sender_->Forms().back().form.Find("filename"), "f149");
}

}  // namespace
}  // namespace Tessaro
