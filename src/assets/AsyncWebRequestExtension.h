#pragma once
// Lets asynchronous code wait for a web request's send operation:
//   co_await ExtensionMethods::GetAwaiter(request->SendWebRequest());
// then read status, error and data from the request itself. A failed request completes like a
// successful one; awaiting one already done continues at once.
#include <coroutine>
#include <functional>
#include <memory>

#include "engine/net/WebRequest.h"

namespace Quorbit {

class AsyncWebRequestExtension {
 public:
  explicit AsyncWebRequestExtension(std::shared_ptr<engine::WebRequestAsyncOperation> op);

  std::shared_ptr<engine::WebRequestAsyncOperation> asyncOp;
  // Shared with the operation's completion handler, which may outlive this awaiter.
  std::shared_ptr<std::function<void()>> continuation = std::make_shared<std::function<void()>>();

  bool IsCompleted() const { return asyncOp && asyncOp->isDone(); }
  void GetResult() const {}
  // A later call replaces an earlier continuation.
  void OnCompleted(std::function<void()> next) { *continuation = std::move(next); }
  void OnRequestCompleted();

  // The awaiter protocol.
  bool await_ready() const { return IsCompleted(); }
  void await_suspend(std::coroutine_handle<> frame) {
    OnCompleted([frame] { frame.resume(); });
  }
  void await_resume() const { GetResult(); }
};

namespace ExtensionMethods {
AsyncWebRequestExtension GetAwaiter(std::shared_ptr<engine::WebRequestAsyncOperation> op);
}  // namespace ExtensionMethods

}  // namespace Quorbit
