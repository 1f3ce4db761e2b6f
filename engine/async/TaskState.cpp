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
  if (!callback_) return;
  auto callback = std::move(callback_);
  try {
    callback();
  } catch (...) {
    // Callbacks are engine glue (combinators, Forget); a throw here is a bug worth seeing.
    Debug::LogException(std::current_exception());
  }
}

void Dispatch(std::vector<Continuation> continuations) {
  if (continuations.empty()) return;
  if (MainThread::IsMainThread()) {
    for (auto& c : continuations) c.Run();
    return;
  }
  auto batch = std::make_shared<std::vector<Continuation>>(std::move(continuations));
  MainThread::Post([batch] {
    for (auto& c : *batch) c.Run();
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

std::exception_ptr MakeCanceledError() { return std::make_exception_ptr(TaskCanceledException()); }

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
      continuations_.emplace_back(frame);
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
      if (!abandoned_) continuations_.emplace_back(std::move(callback));
      return;
    }
  }
  Continuation(std::move(callback)).Run();
}

void TaskStateBase::Abandon() {
  std::vector<Continuation> dropped;
  {
    std::lock_guard lock(mutex_);
    if (Status() != TaskStatus::Running) return;
    abandoned_ = true;
    dropped.swap(continuations_);
  }
  if (dropped.empty() || MainThread::IsMainThread()) return;  // frames destroyed here, unlocked
  // A waiting frame's locals belong to the main thread: tear them down there, at the next pump.
  auto batch = std::make_shared<std::vector<Continuation>>(std::move(dropped));
  MainThread::Post([batch] {});
}

}  // namespace engine::detail
