#pragma once
// The handle of one asynchronous asset operation (a load, an instantiation, a scene load), typed
// by its result or untyped (AsyncOperationHandle<>).
//
// Each call that starts or acquires an operation hands out its own handle; copies of that handle
// share it. Release (AssetStore::Release, or Release() here) gives the handle's one reference
// back and makes every copy invalid; releasing again through another copy does nothing. The
// operation itself lives while any handle to it is unreleased.
//
// Results by type: an engine object type T gives std::shared_ptr<T>; GameObject gives a weak
// Ref (instances belong to their scene, templates to the store); any other T (SceneInstance, a
// list) is a value. A typed handle whose operation succeeded with an object of another type
// reads as failed, with an error naming the key, the file and both types.
//
// Completion handlers run on the main thread, in the order they were added; one added to a done
// handle runs at once. A handler added through a handle that is released before the operation
// finishes never runs. Main thread only.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"

namespace engine {

// None: still running (or an invalid handle).
enum class AsyncOperationStatus { None = 0, Succeeded = 1, Failed = 2 };

namespace detail {

struct HandleTicket;

struct AsyncOperation {
  std::string key;   // what the caller asked for
  std::string file;  // the file behind it, when there is one
  bool done = false;
  bool alive = true;  // false once its last reference is released
  AsyncOperationStatus status = AsyncOperationStatus::None;
  int refCount = 0;
  std::shared_ptr<Object> asset;
  std::shared_ptr<void> value;
  const std::type_info* valueType = nullptr;
  std::string error;
  std::exception_ptr exception;
  struct Handler {
    std::weak_ptr<HandleTicket> ticket;
    std::function<void()> fn;
  };
  std::vector<Handler> handlers;
  // Run once when the last reference goes (drops store entries, releases what it depends on).
  std::function<void(AsyncOperation&)> onFreed;
};

// Checks a succeeded operation's object against the handle's type.
using AcceptsFn = bool (*)(const Object*);
using TypeNameFn = std::string (*)();

struct HandleTicket {
  std::shared_ptr<AsyncOperation> op;
  bool released = false;
  AcceptsFn accepts = nullptr;
  TypeNameFn typeName = nullptr;
};

std::string DemangledName(const std::type_info& type);
std::shared_ptr<HandleTicket> NewTicket(const std::shared_ptr<AsyncOperation>& op, AcceptsFn accepts,
                                        TypeNameFn typeName);
bool TicketValid(const HandleTicket* t);
AsyncOperationStatus TicketStatus(const HandleTicket* t);
std::string TicketError(const HandleTicket* t);
std::exception_ptr TicketException(const HandleTicket* t);
void AddTicketHandler(const std::shared_ptr<HandleTicket>& t, std::function<void()> fn);
void ReleaseTicket(const std::shared_ptr<HandleTicket>& t);
std::shared_ptr<HandleTicket> AcquireTicket(const std::shared_ptr<HandleTicket>& t);
// Marks the operation done and runs its handlers (re-entrancy safe).
void CompleteOperation(const std::shared_ptr<AsyncOperation>& op);
void FailOperation(const std::shared_ptr<AsyncOperation>& op, std::exception_ptr error);
void SucceedOperation(const std::shared_ptr<AsyncOperation>& op);

template <typename T>
struct HandleTraits {
  using Result = T;
  static Result Get(const AsyncOperation& op) {
    if (op.value && op.valueType && *op.valueType == typeid(T)) return *static_cast<const T*>(op.value.get());
    return T{};
  }
  static void Set(AsyncOperation& op, Result r) {
    op.value = std::make_shared<T>(std::move(r));
    op.valueType = &typeid(T);
  }
  static constexpr AcceptsFn kAccepts = nullptr;
};

template <typename T>
  requires(std::is_base_of_v<Object, T> && !std::is_same_v<T, GameObject>)
struct HandleTraits<T> {
  using Result = std::shared_ptr<T>;
  static Result Get(const AsyncOperation& op) { return std::dynamic_pointer_cast<T>(op.asset); }
  static void Set(AsyncOperation& op, Result r) { op.asset = std::move(r); }
  static bool Accepts(const Object* o) { return o == nullptr || dynamic_cast<const T*>(o) != nullptr; }
  static constexpr AcceptsFn kAccepts = &Accepts;
};

// Template loads keep the detached template in `asset`; instances keep a Ref in `value`.
template <>
struct HandleTraits<GameObject> {
  using Result = Ref<GameObject>;
  static Result Get(const AsyncOperation& op) {
    if (op.asset) return Ref<GameObject>(dynamic_cast<GameObject*>(op.asset.get()));
    if (op.value && op.valueType && *op.valueType == typeid(Ref<GameObject>))
      return *static_cast<const Ref<GameObject>*>(op.value.get());
    return {};
  }
  static void Set(AsyncOperation& op, Result r) {
    op.value = std::make_shared<Ref<GameObject>>(std::move(r));
    op.valueType = &typeid(Ref<GameObject>);
  }
  static bool Accepts(const Object* o) { return o == nullptr || dynamic_cast<const GameObject*>(o) != nullptr; }
  static constexpr AcceptsFn kAccepts = &Accepts;
};

// A list result (loads by label): the members are kept as objects and handed out typed.
template <typename T>
struct HandleTraits<std::vector<std::shared_ptr<T>>> {
  using Result = std::vector<std::shared_ptr<T>>;
  using Stored = std::vector<std::shared_ptr<Object>>;
  static Result Get(const AsyncOperation& op) {
    Result out;
    if (!op.value || !op.valueType || *op.valueType != typeid(Stored)) return out;
    for (const auto& o : *static_cast<const Stored*>(op.value.get())) out.push_back(std::dynamic_pointer_cast<T>(o));
    return out;
  }
  static void Set(AsyncOperation& op, Result r) {
    Stored s(r.begin(), r.end());
    op.value = std::make_shared<Stored>(std::move(s));
    op.valueType = &typeid(Stored);
  }
  static constexpr AcceptsFn kAccepts = nullptr;
};

template <typename T>
std::string TypeNameOf() {
  return DemangledName(typeid(T));
}

}  // namespace detail

template <typename T = void>
class AsyncOperationHandle;

// The untyped form: any operation, its object result (if it has one), status and error.
template <>
class AsyncOperationHandle<void> {
 public:
  AsyncOperationHandle() = default;
  explicit AsyncOperationHandle(std::shared_ptr<detail::HandleTicket> t) : ticket_(std::move(t)) {}

  // Refers to a live operation through a handle that was not released.
  bool IsValid() const { return detail::TicketValid(ticket_.get()); }
  bool IsDone() const { return IsValid() && ticket_->op->done; }
  AsyncOperationStatus Status() const { return detail::TicketStatus(ticket_.get()); }
  // The object result, when the operation has one.
  std::shared_ptr<Object> Result() const {
    return Status() == AsyncOperationStatus::Succeeded ? ticket_->op->asset : nullptr;
  }
  // Empty unless the status is failed.
  std::string ErrorText() const { return detail::TicketError(ticket_.get()); }
  std::exception_ptr OperationException() const { return detail::TicketException(ticket_.get()); }
  // What was asked for (the key); empty for an invalid handle.
  std::string DebugName() const { return IsValid() ? ticket_->op->key : std::string(); }
  void OnCompleted(std::function<void(AsyncOperationHandle)> handler) const {
    if (!ticket_ || !handler) return;
    detail::AddTicketHandler(ticket_, [t = ticket_, handler = std::move(handler)] { handler(AsyncOperationHandle(t)); });
  }
  // Completes when the operation does; faults with its error.
  engine::Task<> Task() const;
  void Release() const { detail::ReleaseTicket(ticket_); }
  // A second handle to the same operation, adding one reference.
  AsyncOperationHandle Acquire() const { return AsyncOperationHandle(detail::AcquireTicket(ticket_)); }
  template <typename U>
  AsyncOperationHandle<U> Convert() const;

  bool operator==(const AsyncOperationHandle& o) const { return ticket_ == o.ticket_; }
  const std::shared_ptr<detail::HandleTicket>& Ticket() const { return ticket_; }

 private:
  std::shared_ptr<detail::HandleTicket> ticket_;
};

template <typename T>
class AsyncOperationHandle {
 public:
  using Traits = detail::HandleTraits<T>;
  using ResultType = typename Traits::Result;

  AsyncOperationHandle() = default;
  explicit AsyncOperationHandle(std::shared_ptr<detail::HandleTicket> t) : ticket_(std::move(t)) {}

  bool IsValid() const { return detail::TicketValid(ticket_.get()); }
  bool IsDone() const { return IsValid() && ticket_->op->done; }
  AsyncOperationStatus Status() const { return detail::TicketStatus(ticket_.get()); }
  // Empty (null, none) unless valid, done and succeeded.
  ResultType Result() const {
    if (Status() != AsyncOperationStatus::Succeeded) return ResultType{};
    return Traits::Get(*ticket_->op);
  }
  std::string ErrorText() const { return detail::TicketError(ticket_.get()); }
  std::exception_ptr OperationException() const { return detail::TicketException(ticket_.get()); }
  std::string DebugName() const { return IsValid() ? ticket_->op->key : std::string(); }
  void OnCompleted(std::function<void(AsyncOperationHandle)> handler) const {
    if (!ticket_ || !handler) return;
    detail::AddTicketHandler(ticket_, [t = ticket_, handler = std::move(handler)] { handler(AsyncOperationHandle(t)); });
  }
  // The result once done; faults with the operation's error. A handle released before the
  // operation finishes gives a task that never finishes (its waiters are dropped).
  engine::Task<ResultType> Task() const {
    if (!ticket_) return engine::Task<ResultType>::FromException(InvalidError());
    if (IsDone()) return Finished(*this);
    TaskCompletionSource<ResultType> tcs;
    auto task = tcs.Task();
    OnCompleted([tcs](const AsyncOperationHandle& h) { Settle(tcs, h); });
    return task;
  }
  void Release() const { detail::ReleaseTicket(ticket_); }
  AsyncOperationHandle Acquire() const { return AsyncOperationHandle(detail::AcquireTicket(ticket_)); }

  operator AsyncOperationHandle<>() const { return AsyncOperationHandle<>(ticket_); }  // NOLINT: like the untyped cast
  bool operator==(const AsyncOperationHandle& o) const { return ticket_ == o.ticket_; }
  const std::shared_ptr<detail::HandleTicket>& Ticket() const { return ticket_; }

 private:
  static std::exception_ptr InvalidError() {
    return std::make_exception_ptr(std::logic_error("The operation handle is invalid."));
  }
  static engine::Task<ResultType> Finished(const AsyncOperationHandle& h) {
    if (h.Status() == AsyncOperationStatus::Succeeded) return engine::Task<ResultType>::FromResult(h.Result());
    return engine::Task<ResultType>::FromException(h.OperationException());
  }
  static void Settle(const TaskCompletionSource<ResultType>& tcs, const AsyncOperationHandle& h) {
    if (h.Status() == AsyncOperationStatus::Succeeded)
      tcs.TrySetResult(h.Result());
    else
      tcs.TrySetException(h.OperationException() ? h.OperationException() : InvalidError());
  }

  std::shared_ptr<detail::HandleTicket> ticket_;
};

template <typename U>
AsyncOperationHandle<U> AsyncOperationHandle<void>::Convert() const {
  return AsyncOperationHandle<U>(ticket_);
}

}  // namespace engine
