#include "src/assets/AsyncWebRequestExtension.h"

namespace Quorbit {

AsyncWebRequestExtension::AsyncWebRequestExtension(std::shared_ptr<engine::WebRequestAsyncOperation> op)
    : asyncOp(std::move(op)) {
  // Subscribed only while running: a done operation would call the handler at once, before
  // anyone stored a continuation.
  if (asyncOp && !asyncOp->isDone()) {
    asyncOp->OnCompleted([next = continuation](engine::WebRequestAsyncOperation&) {
      if (*next) {
        auto run = std::move(*next);
        *next = nullptr;
        run();
      }
    });
  }
}

void AsyncWebRequestExtension::OnRequestCompleted() {
  if (!*continuation) return;
  auto run = std::move(*continuation);
  *continuation = nullptr;
  run();
}

namespace ExtensionMethods {
AsyncWebRequestExtension GetAwaiter(std::shared_ptr<engine::WebRequestAsyncOperation> op) {
  return AsyncWebRequestExtension(std::move(op));
}
}  // namespace ExtensionMethods

}  // namespace Quorbit
