#pragma once
// An in-app web view: a page shown over the game, loaded by address, with scripts run in it and
// a message bridge back to the game (see WebViewMessage). Events are raised on the main thread.
// Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/math/Rect.h"
#include "engine/platform/WebViewMessage.h"

namespace engine {

class IWebView {
 public:
  virtual ~IWebView() = default;

  // In screen pixels; an empty frame (the default) covers the whole screen.
  virtual void SetFrame(const Rect& frame) = 0;
  virtual void SetOpenLinksExternally(bool external) = 0;
  // Asked when the platform wants the view closed (the back key); true lets it close.
  virtual void SetShouldClose(std::function<bool()> shouldClose) = 0;
  // Starts loading; pageProgress, then pageFinished or pageError report the course.
  virtual void Load(const std::string& url) = 0;
  // The address of the page shown: the last one loaded, or where the page navigated since.
  virtual std::string url() const = 0;
  virtual void Show(bool fade, float durationSeconds) = 0;
  virtual void Hide(bool fade, float durationSeconds) = 0;
  virtual bool isVisible() const = 0;
  // Runs a script in the loaded page; `onResult` (optional) gets what it evaluated to.
  virtual void EvaluateJavaScript(const std::string& script, std::function<void(const std::string&)> onResult = {}) = 0;
  // Releases the view; it raises nothing afterwards. Repeated calls do nothing.
  virtual void Close() = 0;
  virtual bool isClosed() const = 0;

  Event<int> pageFinished;                      // HTTP status
  Event<float> pageProgress;                    // 0..1
  Event<int, const std::string&> pageError;     // code, message
  Event<const WebViewMessage&> messageReceived;
};

class IWebViewService {
 public:
  virtual ~IWebViewService() = default;
  // A new, hidden view with nothing loaded.
  virtual std::shared_ptr<IWebView> Create() = 0;
};

}  // namespace engine
