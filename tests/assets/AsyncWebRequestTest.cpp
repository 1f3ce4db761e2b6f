// Awaiting a web request's send operation (a refused loopback port: done later, no server).
#include "src/assets/AsyncWebRequestExtension.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/async/MainThread.h"
#include "engine/async/Task.h"

namespace {

using engine::MainThread;
using engine::WebRequest;
using Quorbit::ExtensionMethods::GetAwaiter;

class AsyncWebRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MainThread::Reset();
    MainThread::Bind();
  }
  void TearDown() override {
    WebRequest::ResetForTests();
    MainThread::Reset();
  }
};

// Counts every return from the await in *resumed, so a test can tell one resume from two. The
// request is taken by value, which keeps it alive in the coroutine frame while the send is
// pending; resumed is a bare pointer and must outlive the task.
engine::Task<int> Await(std::shared_ptr<WebRequest> request, int* resumed) {
  co_await GetAwaiter(request->SendWebRequest());
  ++*resumed;
  co_return static_cast<int>(request->result());
}

TEST_F(AsyncWebRequestTest, ResumesOnceWhenDoneLaterAndInlineWhenAlreadyDone) {
  auto request = WebRequest::Get("http://127.0.0.1:1/");
  int resumed = 0;
  auto task = Await(request, &resumed);
  EXPECT_FALSE(task.IsCompleted());
  // At most 400 rounds of 5 ms, about two seconds, so a completion that never arrives fails the
  // assertion below instead of hanging the run.
  for (int i = 0; i < 400 && !task.IsCompleted(); ++i) {
    MainThread::Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(task.IsCompletedSuccessfully()) << "a failed request completes like any other";
  EXPECT_EQ(task.Result(), static_cast<int>(WebRequest::Result::ConnectionError));
  // One more pump gives a resume queued twice the chance to run before the count is checked.
  MainThread::Pump();
  EXPECT_EQ(resumed, 1);

  // Already done: the awaiting code goes on inside the call.
  auto again = Await(request, &resumed);
  EXPECT_TRUE(again.IsCompleted());
  EXPECT_EQ(resumed, 2);

  // A later continuation replaces an earlier one.
  auto fresh = WebRequest::Get("http://127.0.0.1:1/");
  Quorbit::AsyncWebRequestExtension awaiter(fresh->SendWebRequest());
  int first = 0, second = 0;
  awaiter.OnCompleted([&] { ++first; });
  awaiter.OnCompleted([&] { ++second; });
  for (int i = 0; i < 400 && !awaiter.IsCompleted(); ++i) {
    MainThread::Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // No pump follows the loop, so the surviving continuation must have run by the time the loop
  // sees IsCompleted.
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

}  // namespace
