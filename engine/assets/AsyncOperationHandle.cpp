/*
 * Keeps the shared state behind asset handles. A ticket stands for one counted reference to an
 * operation; handlers wait on the operation until success or failure is recorded, then run once
 * through CompleteOperation. Releasing the last ticket frees the operation and its result,
 * finished or not. Status and error reads go through the ticket, which must still be valid.
 * Nothing here locks, so all calls belong on one thread.
 */
#include "engine/assets/AsyncOperationHandle.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/assets/Assets.h"

namespace engine {
namespace detail {

std::string DemangledName(const std::type_info& type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : type.name();
  std::free(name);
  return out;
}

// Adds one reference per ticket. Destroying a ticket does not give it back; ReleaseTicket does.
std::shared_ptr<HandleTicket> NewTicket(const std::shared_ptr<AsyncOperation>& op, AcceptsFn accepts,
                                        TypeNameFn typeName) {
  auto t = std::make_shared<HandleTicket>();
  t->op = op;
  t->accepts = accepts;
  t->typeName = typeName;
  ++op->refCount;
  return t;
}

bool TicketValid(const HandleTicket* t) { return t && !t->released && t->op && t->op->alive; }

namespace {
// A succeeded operation whose object is not of the handle's type.
bool Mismatched(const HandleTicket* t) {
  const auto& op = *t->op;
  // Judged per ticket, so one operation can read as succeeded through one handle and failed
  // through another. A null accepts takes any object.
  return op.status == AsyncOperationStatus::Succeeded && t->accepts && !t->accepts(op.asset.get());
}

std::string MismatchText(const HandleTicket* t) {
  const auto& op = *t->op;
  std::string text = "Asset \"" + op.key + "\"";
  if (!op.file.empty()) text += " (\"" + op.file + "\")";
  text += " is a " + DemangledName(typeid(*op.asset)) + ", not a " + (t->typeName ? t->typeName() : "?");
  return text;
}
}  // namespace

AsyncOperationStatus TicketStatus(const HandleTicket* t) {
  if (!TicketValid(t) || !t->op->done) return AsyncOperationStatus::None;
  return Mismatched(t) ? AsyncOperationStatus::Failed : t->op->status;
}

std::string TicketError(const HandleTicket* t) {
  if (!TicketValid(t) || !t->op->done) return {};
  if (Mismatched(t)) return MismatchText(t);
  return t->op->status == AsyncOperationStatus::Failed ? t->op->error : std::string();
}

std::exception_ptr TicketException(const HandleTicket* t) {
  if (!TicketValid(t) || !t->op->done) return nullptr;
  if (Mismatched(t)) return std::make_exception_ptr(AssetLoadException(MismatchText(t)));
  if (t->op->status != AsyncOperationStatus::Failed) return nullptr;
  if (t->op->exception) return t->op->exception;
  // A failure recorded without an exception still yields one, so waiters see a load error instead
  // of an invalid handle.
  return std::make_exception_ptr(AssetLoadException(t->op->error));
}

void AddTicketHandler(const std::shared_ptr<HandleTicket>& t, std::function<void()> fn) {
  if (!TicketValid(t.get())) return;
  if (t->op->done) {
    fn();
    return;
  }
  // A callback from OnCompleted holds its ticket, and the ticket holds the operation, so the three
  // keep each other alive until completion or Free empties this list.
  t->op->handlers.push_back({t, std::move(fn)});
}

namespace {
void Free(const std::shared_ptr<AsyncOperation>& op) {
  // Cleared first, so every remaining ticket reads as invalid and a release made from the callback
  // below returns early. Handlers still waiting are dropped without running.
  op->alive = false;
  op->handlers.clear();
  auto freed = std::move(op->onFreed);
  op->onFreed = nullptr;
  // Dropped after the callback: it may still look at the result (a scene to unload).
  if (freed) freed(*op);
  op->asset.reset();
  op->value.reset();
}
}  // namespace

void ReleaseTicket(const std::shared_ptr<HandleTicket>& t) {
  if (!TicketValid(t.get())) return;
  t->released = true;
  auto op = t->op;  // keeps the operation while its callbacks run
  if (--op->refCount <= 0) Free(op);
}

std::shared_ptr<HandleTicket> AcquireTicket(const std::shared_ptr<HandleTicket>& t) {
  if (!TicketValid(t.get())) return nullptr;
  return NewTicket(t->op, t->accepts, t->typeName);
}

void CompleteOperation(const std::shared_ptr<AsyncOperation>& op) {
  if (op->done) return;
  op->done = true;
  // The list is moved out because a handler may add another; with done already set, that one runs
  // at once instead of changing the vector being walked. Validity is checked again before each
  // call: if the first handler releases the second's ticket, the second is skipped.
  auto handlers = std::move(op->handlers);
  op->handlers.clear();
  for (auto& h : handlers) {
    // A handler may release handles, free the operation or destroy whoever added the next one.
    auto ticket = h.ticket.lock();
    if (!TicketValid(ticket.get())) continue;
    h.fn();
  }
}

// Call this on an operation that is not done yet: the outcome is written before CompleteOperation
// checks done, because handlers read it. Rethrowing is how the message is taken out of the
// exception_ptr.
void FailOperation(const std::shared_ptr<AsyncOperation>& op, std::exception_ptr error) {
  op->status = AsyncOperationStatus::Failed;
  op->exception = error;
  try {
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    op->error = e.what();
  } catch (...) {
    op->error = "unknown error";
  }
  CompleteOperation(op);
}

// Store the result before calling this, since handlers read it during the call.
void SucceedOperation(const std::shared_ptr<AsyncOperation>& op) {
  op->status = AsyncOperationStatus::Succeeded;
  CompleteOperation(op);
}

}  // namespace detail

Task<> AsyncOperationHandle<void>::Task() const {
  if (!ticket_) return engine::Task<>::FromException(std::make_exception_ptr(std::logic_error("The operation handle is invalid.")));
  auto settle = [](const AsyncOperationHandle& h, const TaskCompletionSource<>& tcs) {
    if (h.Status() == AsyncOperationStatus::Succeeded) {
      tcs.TrySetResult();
    } else if (auto e = h.OperationException()) {
      tcs.TrySetException(e);
    } else {
      tcs.TrySetException(std::make_exception_ptr(std::logic_error("The operation handle is invalid.")));
    }
  };
  TaskCompletionSource<> tcs;
  auto task = tcs.Task();
  // A finished operation settles the task before it is returned; otherwise a handler settles it
  // later, through the same code.
  if (IsDone()) {
    settle(*this, tcs);
    return task;
  }
  OnCompleted([tcs, settle](const AsyncOperationHandle& h) { settle(h, tcs); });
  return task;
}

}  // namespace engine
