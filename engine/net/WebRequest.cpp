#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <stdexcept>

#include "engine/async/MainThread.h"

namespace engine {

struct WebRequest::Transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};
};

struct WebRequestDetail {
  CURLM* multi = nullptr;
  std::vector<std::shared_ptr<WebRequest>> running;
  std::weak_ptr<int> pendingTick;
  std::uint64_t generation = 1;

  static WebRequestDetail& Get() {
    static WebRequestDetail d;
    return d;
  }
  CURLM* Multi() {
    if (!multi) {
      curl_global_init(CURL_GLOBAL_DEFAULT);
      multi = curl_multi_init();
    }
    return multi;
  }
  static void Detach(WebRequest& r) {
    auto& d = Get();
    if (!r.transfer_) return;
    if (r.transfer_->easy) {
      if (d.multi) curl_multi_remove_handle(d.multi, r.transfer_->easy);
      curl_easy_cleanup(r.transfer_->easy);
    }
    if (r.transfer_->headers) curl_slist_free_all(r.transfer_->headers);
    r.transfer_.reset();
  }
  // Once per pump while anything runs: a tick posted from inside a pump runs at the next one.
  // The tick's token tells whether it is still queued: work dropped by a reset of the main
  // thread's queue takes the token with it, and the next request posts a new tick.
  void SchedulePoll() {
    if (!pendingTick.expired()) return;
    auto token = std::make_shared<int>(0);
    pendingTick = token;
    const auto gen = generation;
    MainThread::Post([gen, token] {
      auto& d = Get();
      if (d.generation != gen) return;
      d.pendingTick.reset();
      WebRequest::PollAll();
      if (!d.running.empty()) d.SchedulePoll();
    });
  }
};

namespace {
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

std::string Trim(std::string s) {
  auto notSpace = [](unsigned char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; };
  s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
  s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
  return s;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* headers = static_cast<std::vector<std::pair<std::string, std::string>>*>(user);
  std::string line(data, size * count);
  if (line.rfind("HTTP/", 0) == 0) {
    headers->clear();  // a new response (after a redirect or a 100 Continue)
  } else if (auto colon = line.find(':'); colon != std::string::npos) {
    headers->emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
  }
  return size * count;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Called by curl while it moves data: only the announced body length is taken (the bytes
// received are the body's own size).
int OnTransferInfo(void* user, curl_off_t downloadTotal, curl_off_t, curl_off_t, curl_off_t) {
  auto* expected = static_cast<std::int64_t*>(user);
  if (downloadTotal > 0) *expected = static_cast<std::int64_t>(downloadTotal);
  return 0;
}

bool HasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }
}  // namespace

bool WebRequestAsyncOperation::isDone() const { return request_ && request_->isDone(); }

void WebRequestAsyncOperation::OnCompleted(std::function<void(WebRequestAsyncOperation&)> handler) {
  if (!handler) return;
  if (isDone()) {
    handler(*this);
    return;
  }
  handlers_.push_back(std::move(handler));
}

void WebRequestAsyncOperation::Complete() {
  auto handlers = std::move(handlers_);
  handlers_.clear();
  for (auto& h : handlers) h(*this);
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) { return std::make_shared<WebRequest>("GET", std::move(url)); }

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
  auto r = std::make_shared<WebRequest>("POST", std::move(url));
  r->SetBody(std::move(body));
  if (!contentType.empty()) r->SetRequestHeader("Content-Type", std::move(contentType));
  return r;
}

std::shared_ptr<WebRequest> WebRequest::Head(std::string url) { return std::make_shared<WebRequest>("HEAD", std::move(url)); }

std::shared_ptr<WebRequest> WebRequest::PostForm(std::string url,
                                                 const std::vector<std::pair<std::string, std::string>>& fields) {
  return Post(std::move(url), EncodeForm(fields), "application/x-www-form-urlencoded");
}

std::string WebRequest::EncodeForm(const std::vector<std::pair<std::string, std::string>>& fields) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  auto escape = [&out](std::string_view text) {
    for (unsigned char c : text) {
      if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
          c == '_' || c == '*') {
        out += static_cast<char>(c);
      } else if (c == ' ') {
        out += '+';
      } else {
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 15];
      }
    }
  };
  for (const auto& [name, value] : fields) {
    if (!out.empty()) out += '&';
    escape(name);
    out += '=';
    escape(value);
  }
  return out;
}

WebRequest::WebRequest(std::string method, std::string url) : method_(std::move(method)), url_(std::move(url)) {}

WebRequest::~WebRequest() { WebRequestDetail::Detach(*this); }

void WebRequest::SetRequestHeader(std::string name, std::string value) {
  if (name.empty() || HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string::npos)
    throw std::invalid_argument("WebRequest: bad header name or value for \"" + name + "\"");
  headers_.emplace_back(std::move(name), std::move(value));
}

std::shared_ptr<WebRequestAsyncOperation> WebRequest::SendWebRequest() {
  if (sent_) {
    if (auto op = operation_.lock()) return op;
    auto op = std::make_shared<WebRequestAsyncOperation>(shared_from_this());
    operation_ = op;
    return op;
  }
  if (url_.rfind("http://", 0) != 0 && url_.rfind("https://", 0) != 0)
    throw std::invalid_argument("WebRequest: only http and https URLs are sent: \"" + url_ + "\"");
  auto& d = WebRequestDetail::Get();
  sent_ = true;
  running_ = std::make_shared<WebRequestAsyncOperation>(shared_from_this());
  operation_ = running_;
  transfer_ = std::make_unique<Transfer>();
  CURL* e = curl_easy_init();
  transfer_->easy = e;
  curl_easy_setopt(e, CURLOPT_URL, url_.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // A request that began over TLS never follows a redirect down to plain http, where the
  // callers' https-only rule would no longer hold.
  const bool overTls = url_.rfind("https://", 0) == 0;
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, overTls ? "https" : "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
  // Never switched off: a game talking to its servers must know it is talking to them.
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, transfer_->errorBuffer);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &downloaded_);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &responseHeaders_);
  curl_easy_setopt(e, CURLOPT_PRIVATE, this);
  curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &OnTransferInfo);
  curl_easy_setopt(e, CURLOPT_XFERINFODATA, &expectedBytes_);
  if (timeoutSeconds_ > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT, static_cast<long>(timeoutSeconds_));
  if (method_ == "POST") {
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, body_.data());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
  } else if (method_ == "HEAD") {
    curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
  } else if (method_ != "GET") {
    curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, method_.c_str());
    if (!body_.empty()) {
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, body_.data());
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
    }
  }
  for (const auto& [name, value] : headers_)
    transfer_->headers = curl_slist_append(transfer_->headers, (name + ": " + value).c_str());
  // No "Expect: 100-continue" round trip for bodies.
  transfer_->headers = curl_slist_append(transfer_->headers, "Expect:");
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, transfer_->headers);
  curl_multi_add_handle(d.Multi(), e);
  d.running.push_back(shared_from_this());
  d.SchedulePoll();
  return running_;
}

void WebRequest::Abort() {
  if (!sent_ || done_) return;
  aborted_ = true;
}

float WebRequest::downloadProgress() const {
  if (isDone() && result_ == Result::Success) return 1.0f;
  if (expectedBytes_ <= 0) return 0.0f;
  const double share = static_cast<double>(downloaded_.size()) / static_cast<double>(expectedBytes_);
  return static_cast<float>(share > 1.0 ? 1.0 : share);
}

std::string WebRequest::GetResponseHeader(std::string_view name) const {
  std::string value;
  for (const auto& [n, v] : responseHeaders_)
    if (EqualsIgnoreCase(n, name)) value = v;
  return value;
}

const std::string* WebRequest::FindResponseHeader(std::string_view name) const {
  for (const auto& [n, v] : responseHeaders_)
    if (EqualsIgnoreCase(n, name)) return &v;
  return nullptr;
}

void WebRequest::Finish(Result result, std::string error) {
  result_ = result;
  error_ = std::move(error);
  done_ = true;
  WebRequestDetail::Detach(*this);
}

void WebRequest::PollAll() {
  auto& d = WebRequestDetail::Get();
  if (d.running.empty()) return;
  int stillRunning = 0;
  curl_multi_perform(d.Multi(), &stillRunning);
  std::vector<std::shared_ptr<WebRequest>> finished;
  int queued = 0;
  while (CURLMsg* msg = curl_multi_info_read(d.multi, &queued)) {
    if (msg->msg != CURLMSG_DONE) continue;
    WebRequest* raw = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
    auto it = std::find_if(d.running.begin(), d.running.end(), [raw](const auto& r) { return r.get() == raw; });
    if (it == d.running.end()) continue;
    auto request = *it;
    if (msg->data.result != CURLE_OK) {
      std::string text = request->transfer_->errorBuffer[0] ? request->transfer_->errorBuffer
                                                            : curl_easy_strerror(msg->data.result);
      if (msg->data.result == CURLE_OPERATION_TIMEDOUT) text = "Request timeout";
      request->Finish(Result::ConnectionError, std::move(text));
    } else {
      long code = 0;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &code);
      request->responseCode_ = code;
      if (code >= 400)
        request->Finish(Result::ProtocolError, "HTTP/1.1 " + std::to_string(code));
      else
        request->Finish(Result::Success, {});
    }
    finished.push_back(request);
  }
  for (const auto& r : d.running) {
    if (r->aborted_ && !r->done_) {
      r->Finish(Result::ConnectionError, "Request aborted");
      finished.push_back(r);
    }
  }
  std::erase_if(d.running, [](const auto& r) { return r->done_; });
  // Completed after the bookkeeping: a handler may send or abort other requests.
  for (const auto& r : finished) {
    auto op = std::move(r->running_);
    r->running_.reset();
    if (op) op->Complete();
  }
}

std::size_t WebRequest::RunningCount() { return WebRequestDetail::Get().running.size(); }

void WebRequest::ResetForTests() {
  auto& d = WebRequestDetail::Get();
  ++d.generation;
  d.pendingTick.reset();
  auto running = std::move(d.running);
  d.running.clear();
  for (const auto& r : running) {
    WebRequestDetail::Detach(*r);
    r->running_.reset();
  }
}

}  // namespace engine
