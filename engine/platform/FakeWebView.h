#pragma once
// Web views without a browser. A load answers as scripted (progress steps, then finished or an
// error, or nothing at all); scripts answer from `scripts`; a test plays the page's side with
// SimulateMessage, its own navigation with SimulateNavigation and the platform's back key with
// RequestClose.
//
// Calls recorded (on the service, for all its views): "Create", "SetFrame x y w h",
// "SetOpenLinksExternally 1", "Load <url>", "Show", "Hide", "EvaluateJavaScript <script>",
// "Close".
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/FakeService.h"
#include "engine/platform/IWebView.h"

namespace engine {

struct FakePageLoad {
  enum class Outcome { Finishes, Fails, Stalls };
  Outcome outcome = Outcome::Finishes;
  std::vector<float> progress = {0.5f, 1.0f};  // raised before the end
  int status = 200;
  int errorCode = -1;
  std::string errorMessage = "The page could not be loaded.";
};

class FakeWebViewService;

class FakeWebView final : public IWebView, public std::enable_shared_from_this<FakeWebView> {
 public:
  explicit FakeWebView(FakeWebViewService& owner);

  void SetFrame(const Rect& frame) override;
  void SetOpenLinksExternally(bool external) override;
  void SetShouldClose(std::function<bool()> shouldClose) override { shouldClose_ = std::move(shouldClose); }
  void Load(const std::string& url) override;
  void Show(bool fade, float durationSeconds) override;
  void Hide(bool fade, float durationSeconds) override;
  bool isVisible() const override { return visible_; }
  void EvaluateJavaScript(const std::string& script, std::function<void(const std::string&)> onResult) override;
  void Close() override;
  bool isClosed() const override { return closed_; }

  std::string url() const override { return url_; }
  const Rect& frame() const { return frame_; }
  bool opensLinksExternally() const { return external_; }
  // The page navigates to `url`: a bridge address raises messageReceived (true); others do not.
  bool SimulateMessage(std::string_view url);
  // The page moves to `url` by itself (a link, a redirect): url() tells it from now on.
  void SimulateNavigation(std::string url);
  // The platform asks to close (back key): closes when the should-close handler allows it (or
  // there is none). True when the view closed.
  bool RequestClose();

 private:
  FakeWebViewService* Owner() const;
  void Record(std::string call) const;

  FakeWebViewService* owner_;
  std::weak_ptr<const void> ownerLife_;
  std::function<bool()> shouldClose_;
  std::string url_;
  Rect frame_;
  bool external_ = false;
  bool visible_ = false;
  bool closed_ = false;
  int loadSerial_ = 0;  // a newer load drops the answer of an older one
};

class FakeWebViewService final : public IWebViewService, public FakeService {
 public:
  ScriptedReplies<FakePageLoad> loads;
  ScriptedReplies<std::string> scripts;

  std::shared_ptr<IWebView> Create() override;
  // Views created so far that someone still holds, oldest first.
  std::vector<std::shared_ptr<FakeWebView>> Views() const;
  std::shared_ptr<FakeWebView> LastView() const;

 private:
  friend class FakeWebView;
  using FakeService::Life;
  using FakeService::Record;

  std::vector<std::weak_ptr<FakeWebView>> views_;
};

}  // namespace engine
