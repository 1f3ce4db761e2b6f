// Fire-and-forget tasks and the unobserved-error hook.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "AsyncFixture.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/log/Log.h"

namespace {

using engine::MainThread;
using engine::Task;
using engine::TaskCompletionSource;

class ForgetTest : public asynctest::AsyncFixture {
 protected:
  void SetUp() override {
    AsyncFixture::SetUp();
    MainThread::SetUnobservedExceptionHandler([this](std::exception_ptr e) {
      try {
        // Rethrowing is how the message is read, since an exception_ptr gives no direct access to
        // what it holds.
        std::rethrow_exception(e);
      } catch (const std::exception& ex) {
        reported.push_back(ex.what());
      }
    });
  }
  std::vector<std::string> reported;
};

// A canceled or failed input throws at the co_await, so the throw with the message is reached only
// after the input succeeds.
Task<> FailsLater(Task<> input, const char* message) {
  co_await input;
  throw std::runtime_error(message);
}

TEST_F(ForgetTest, AForgottenFaultReachesTheHookWhenItHappensButACancellationDoesNot) {
  TaskCompletionSource<> fail, cancel;
  FailsLater(fail.Task(), "forgotten").Forget();
  engine::Forget(FailsLater(cancel.Task(), "not reached"));
  EXPECT_TRUE(reported.empty());
  // Completing on the main thread resumes the waiter within this call, so the report is there
  // without a pump.
  fail.SetResult();
  EXPECT_EQ(reported, (std::vector<std::string>{"forgotten"}));
  // The cancellation passes through FailsLater and ends its task as canceled, not faulted, so the
  // count stays at 1.
  cancel.SetCanceled();
  EXPECT_EQ(reported.size(), 1u);
}

Task<> Swallows(Task<> t) {
  try {
    co_await t;
  } catch (const std::exception&) {
  }
}

TEST_F(ForgetTest, AFaultNobodyLookedAtIsReportedWhenTheLastHandleGoes) {
  TaskCompletionSource<> go;
  {
    // All three tasks fail alike. Reading IsFaulted marks one as seen and awaiting marks another,
    // which leaves only "ignored" to report when the block ends.
    auto ignored = FailsLater(go.Task(), "ignored");
    auto looked = FailsLater(go.Task(), "looked at");
    auto awaited = Swallows(FailsLater(go.Task(), "awaited"));
    go.SetResult();
    EXPECT_TRUE(reported.empty()) << "not before the handles go";
    EXPECT_TRUE(looked.IsFaulted());
  }
  EXPECT_EQ(reported, (std::vector<std::string>{"ignored"}));
}

TEST_F(ForgetTest, TheDefaultHookLogsTheException) {
  // A null handler brings back the default one, which writes to the log.
  MainThread::SetUnobservedExceptionHandler(nullptr);
  engine::ScopedLogCapture capture;
  Task<>::FromException(std::make_exception_ptr(std::runtime_error("logged"))).Forget();
  EXPECT_TRUE(capture.sink().Contains(engine::LogType::Exception, "logged"));
}

}  // namespace
