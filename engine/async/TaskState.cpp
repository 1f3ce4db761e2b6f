#include "engine/async/TaskState.h"

#include "engine/async/Cancellation.h"
#include "engine/async/MainThread.h"
#include "engine/log/Log.h"

namespace engine::detail {

void Continuation::Run() {
  if (frame_) {
    std::exchange(frame_, {}).resume();
    return;
  }
  if (reportFaultOf_) {
    const std::shared_ptr<TaskStateBase> state = std::move(reportFaultOf_);
    try {
      if (state->Status() == TaskStatus::Faulted) MainThread::ReportUnobservedException(state->Error());
    } catch (...) {
      Debug::LogException(std::current_exception());  // as a throwing callback would be
    }
    return;
  }
  if (!callback_) return;
  auto callback = std::move(callback_);
  try {
    callback();
  } catch (...) {
    // Callbacks are engine glue (combinators, Forget); a throw here is a bug worth seeing.
    Debug::LogException(std::current_exception());
  }
}

void Dispatch(Waiters continuations) {
  if (continuations.empty()) return;
  if (MainThread::IsMainThread()) {
    continuations.first->Run();
    for (auto& c : continuations.rest) c.Run();
    return;
  }
  auto batch = std::make_shared<Waiters>(std::move(continuations));
  MainThread::Post([batch] {
    batch->first->Run();
    for (auto& c : batch->rest) c.Run();
  });
}

bool IsCancellation(const std::exception_ptr& error) {
  if (!error) return false;
  try {
    std::rethrow_exception(error);
  } catch (const OperationCanceledException&) {
    return true;
  } catch (...) {
    return false;
  }
}

// Every canceled task holds the same error: the exception carries no token and no state of its
// own, and one made per cancellation was an allocation for each wait cut short. Never destroyed,
// so a task canceled while statics are torn down still finds it.
std::exception_ptr MakeCanceledError() {
  static const std::exception_ptr* const canceled = new std::exception_ptr(std::make_exception_ptr(TaskCanceledException()));
  return *canceled;
}

TaskStateBase::~TaskStateBase() {
  if (status_.load() == TaskStatus::Faulted && !observed_.load()) {
    try {
      MainThread::ReportUnobservedException(error_);
    } catch (...) {  // a destructor must not throw; the report is best effort
    }
  }
}

std::exception_ptr TaskStateBase::Error() const {
  if (Status() == TaskStatus::Running) return nullptr;
  std::lock_guard lock(mutex_);
  return error_;
}

bool TaskStateBase::Suspend(std::coroutine_handle<> frame) {
  {
    std::lock_guard lock(mutex_);
    if (Status() != TaskStatus::Running) return false;
    if (!abandoned_) {
      continuations_.Add(Continuation(frame));
      return true;
    }
  }
  // Nothing can complete this state any more: the waiter would never resume.
  frame.destroy();
  return true;
}

void TaskStateBase::OnCompleted(std::function<void()> callback) {
  {
    std::lock_guard lock(mutex_);
    if (Status() == TaskStatus::Running) {
      if (!abandoned_) continuations_.Add(Continuation(std::move(callback)));
      return;
    }
  }
  Continuation(std::move(callback)).Run();
}

void TaskStateBase::ReportFaultOnCompletion(std::shared_ptr<TaskStateBase> self) {
  {
    std::lock_guard lock(mutex_);
    if (Status() == TaskStatus::Running) {
      if (!abandoned_) continuations_.Add(Continuation(Continuation::ReportFault{std::move(self)}));
      return;
    }
  }
  Continuation(Continuation::ReportFault{std::move(self)}).Run();
}

void TaskStateBase::Abandon() {
  Waiters dropped;
  {
    std::lock_guard lock(mutex_);
    if (Status() != TaskStatus::Running) return;
    abandoned_ = true;
    dropped.TakeFrom(continuations_);
  }
  if (dropped.empty() || MainThread::IsMainThread()) return;  // frames destroyed here, unlocked
  // A waiting frame's locals belong to the main thread: tear them down there, at the next pump.
  auto batch = std::make_shared<Waiters>(std::move(dropped));
  MainThread::Post([batch] {});
}

}  // namespace engine::detail
