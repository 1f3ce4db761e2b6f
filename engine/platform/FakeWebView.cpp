/*
 * Records each call on the owning service and plays scripted replies back as page events. Loads
 * and script runs take the next reply from the service's shared queues, so views consume replies
 * in call order, not per view. A reply already completed is delivered inside the call, so handlers
 * must be attached before Load. After Close, nothing is recorded, no reply is taken and late
 * replies raise nothing.
 */
#include "engine/platform/FakeWebView.h"

#include <cstdio>

namespace engine {

namespace {
std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}
}  // namespace

// owner_ is a raw pointer, usable only while ownerLife_ has not expired; other methods must go
// through Owner().
FakeWebView::FakeWebView(FakeWebViewService& owner) : owner_(&owner), ownerLife_(owner.Life()) {}

FakeWebViewService* FakeWebView::Owner() const { return ownerLife_.expired() ? nullptr : owner_; }

void FakeWebView::Record(std::string call) const {
  if (FakeWebViewService* o = Owner()) o->Record(std::move(call));
}

void FakeWebView::SetFrame(const Rect& frame) {
  if (closed_) return;
  Record("SetFrame " + Num(frame.x) + " " + Num(frame.y) + " " + Num(frame.width) + " " + Num(frame.height));
  frame_ = frame;
}

void FakeWebView::SetOpenLinksExternally(bool external) {
  if (closed_) return;
  Record(std::string("SetOpenLinksExternally ") + (external ? "1" : "0"));
  external_ = external;
}

void FakeWebView::Load(const std::string& url) {
  FakeWebViewService* owner = Owner();
  if (closed_ || !owner) return;
  Record("Load " + url);
  url_ = url;
  // Load and EvaluateJavaScript need the view to be held by a shared_ptr, as Create does;
  // otherwise shared_from_this throws.
  const int serial = ++loadSerial_;
  std::weak_ptr<const void> self = shared_from_this();
  DeliverWhenReady(owner->loads.Next(), self, [this, serial](FakePageLoad answer) {
    auto keep = shared_from_this();  // a handler may drop the last reference
    using O = FakePageLoad::Outcome;
    if (answer.outcome == O::Stalls) return;
    for (float p : answer.progress) {
      // Checked again before each event because a handler may close the view or start another
      // load. If the 0.5 step of load 1 calls Load, loadSerial_ becomes 2 and load 1 drops its 1.0
      // step and its ending.
      if (closed_ || serial != loadSerial_) return;
      pageProgress.Invoke(p);
    }
    if (closed_ || serial != loadSerial_) return;
    if (answer.outcome == O::Fails) {
      pageError.Invoke(answer.errorCode, answer.errorMessage);
    } else {
      pageFinished.Invoke(answer.status);
    }
  });
}

void FakeWebView::Show(bool /*fade*/, float /*durationSeconds*/) {
  if (closed_) return;
  Record("Show");
  visible_ = true;
}

void FakeWebView::Hide(bool /*fade*/, float /*durationSeconds*/) {
  if (closed_) return;
  Record("Hide");
  visible_ = false;
}

void FakeWebView::EvaluateJavaScript(const std::string& script, std::function<void(const std::string&)> onResult) {
  FakeWebViewService* owner = Owner();
  if (closed_ || !owner) return;
  Record("EvaluateJavaScript " + script);
  std::weak_ptr<const void> self = shared_from_this();
  DeliverWhenReady(owner->scripts.Next(), self, [this, onResult = std::move(onResult)](std::string result) {
    // A reply is used up even when onResult is empty, which keeps later scripts lined up with
    // their replies.
    if (!closed_ && onResult) onResult(result);
  });
}

void FakeWebView::Close() {
  if (closed_) return;
  Record("Close");
  closed_ = true;
  visible_ = false;
}

bool FakeWebView::SimulateMessage(std::string_view url) {
  if (closed_) return false;
  auto message = WebViewMessage::Parse(url);
  if (!message) return false;
  messageReceived.Invoke(*message);
  return true;
}

void FakeWebView::SimulateNavigation(std::string url) {
  if (!closed_) url_ = std::move(url);
}

bool FakeWebView::RequestClose() {
  if (closed_) return false;
  // Only this path asks the handler; a direct Close() skips it.
  if (shouldClose_ && !shouldClose_()) return false;
  Close();
  return true;
}

std::shared_ptr<IWebView> FakeWebViewService::Create() {
  Record("Create");
  auto view = std::make_shared<FakeWebView>(*this);
  // Drops entries of views nobody holds, so the list does not grow with every view ever created.
  std::erase_if(views_, [](const std::weak_ptr<FakeWebView>& w) { return w.expired(); });
  views_.push_back(view);
  return view;
}

std::vector<std::shared_ptr<FakeWebView>> FakeWebViewService::Views() const {
  std::vector<std::shared_ptr<FakeWebView>> out;
  for (const auto& w : views_)
    if (auto v = w.lock()) out.push_back(std::move(v));
  return out;
}

std::shared_ptr<FakeWebView> FakeWebViewService::LastView() const {
  for (auto it = views_.rbegin(); it != views_.rend(); ++it)
    if (auto v = it->lock()) return v;
  return nullptr;
}

}  // namespace engine
