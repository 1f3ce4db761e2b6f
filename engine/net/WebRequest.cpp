/*
 * Runs HTTP requests through one shared libcurl multi handle. SendWebRequest sets up an easy
 * handle, puts the request in the shared running list and posts a main-thread tick. That tick
 * calls PollAll, which lets curl move data and call back into OnHeader, OnBody and OnTransferInfo
 * through raw pointers. The running list keeps the request alive while curl holds those pointers.
 * Once curl reports the end, or Abort has flagged the request, Finish stores the outcome and
 * Detach frees the curl state; the handlers run last, after the request has left the list.
 */
#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "engine/async/MainThread.h"
#include "engine/net/Url.h"

namespace engine {

// The curl state of one sent request, present from SendWebRequest until Detach. curl writes into
// errorBuffer and reads the header list through plain pointers, so this object must outlive the
// easy handle.
struct WebRequest::Transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  // The address of the reply being read (moved on by every redirect taken) and its status.
  std::string currentUrl;
  long status = 0;
  // Set when a callback stopped the transfer on purpose: the error the request ends with.
  std::string refusal;
};

// State shared by all requests, kept in one instance behind Get, plus the curl callbacks, which
// need access to WebRequest's private members.
struct WebRequestDetail {
  CURLM* multi = nullptr;
  std::vector<std::shared_ptr<WebRequest>> running;
  // Expires when the queued tick's closure is destroyed, so it shows whether a tick is waiting
  // without keeping it alive.
  std::weak_ptr<int> pendingTick;
  // Raised by ResetForTests; a tick that carries an older number does nothing.
  std::uint64_t generation = 1;

  static std::string RedirectRefusal(const WebRequest& r, const std::string& from, const std::string& location);
  static size_t OnBody(char* data, size_t size, size_t count, void* user);
  static size_t OnHeader(char* data, size_t size, size_t count, void* user);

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
  // Frees a request's curl state in the order curl needs: out of the multi handle, then the easy
  // handle, then the header list it was reading. Finish, the destructor and ResetForTests may each
  // call it for the same request; once transfer_ is empty it returns at once.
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
      // The running closure still holds its token, so the mark is cleared by hand. Otherwise a
      // request sent by a handler inside PollAll would find a tick apparently queued and post
      // none.
      d.pendingTick.reset();
      WebRequest::PollAll();
      // Polling ends by itself when the list is empty; the next SendWebRequest starts it again. If
      // a handler has already posted a tick, this call does nothing.
      if (!d.running.empty()) d.SchedulePoll();
    });
  }
};

namespace {

// Strips blanks and line ends from both sides: " text/html\r\n" becomes "text/html". Text made
// only of such characters is empty after the first erase, and the second then has nothing to
// remove.
std::string Trim(std::string s) {
  auto notSpace = [](unsigned char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; };
  s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
  s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
  return s;
}


// Folds only the ASCII letters, whatever the locale. The length check also keeps the index within
// b.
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
  // curl passes 0 while it knows no length, so expectedBytes_ stays at -1 until a positive one
  // arrives. Returning 0 lets the transfer go on.
  if (downloadTotal > 0) *expected = static_cast<std::int64_t>(downloadTotal);
  return 0;
}

bool HasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

bool IsRedirectStatus(long code) { return code == 301 || code == 302 || code == 303 || code == 307 || code == 308; }

// Reads the number after the first space: "HTTP/1.1 302 Found" gives 302. A line without a space
// gives 0, which is no redirect status.
long StatusOf(const std::string& statusLine) {
  const auto space = statusLine.find(' ');
  if (space == std::string::npos) return 0;
  return std::strtol(statusLine.c_str() + space + 1, nullptr, 10);
}
}  // namespace

// Why a redirect from `from` to `location` must not be taken; empty when it may.
std::string WebRequestDetail::RedirectRefusal(const WebRequest& r, const std::string& from, const std::string& location) {
  // A relative location such as "/login" has no host of its own, so it is resolved against the
  // address being read before its origin is judged.
  const auto target = ResolveUrl(from, location);
  const auto to = target ? ParseUrlOrigin(*target) : std::nullopt;
  const auto here = ParseUrlOrigin(from);
  if (!to || !here) return "Redirect refused: not an http or https address";
  // Both ends must be loopback. A plain http hop from a public host to localhost is refused as
  // well, and so is one from localhost to a public host.
  if (to->scheme == "http" && !(IsLoopbackHost(here->host) && IsLoopbackHost(to->host)))
    return "Redirect refused: plain http to another device";
  if (r.redirectsStayOnHost_) {
    // Compared with the first address and not the previous hop, so a chain of redirects cannot
    // drift away step by step. Only the host counts; the port may differ.
    const auto first = ParseUrlOrigin(r.url_);
    if (!first || first->host != to->host) return "Redirect refused: another host";
  }
  return {};
}

size_t WebRequestDetail::OnBody(char* data, size_t size, size_t count, void* user) {
  auto& r = *static_cast<WebRequest*>(user);
  const std::size_t n = size * count;
  // The room left is the cap minus what is held, and the min keeps that unsigned subtraction from
  // wrapping. With a cap of 100 and 90 bytes held, a chunk of 10 is taken and one of 11 refused.
  // This check also covers replies that announce no length.
  if (n > r.maxReplyBytes_ - std::min<std::uint64_t>(r.maxReplyBytes_, r.downloaded_.size())) {
    r.transfer_->refusal = "Reply too large";
    return 0;  // curl stops the transfer
  }
  r.downloaded_.append(data, n);
  return n;
}

// curl calls this once per header line, status lines included. The blank line that ends the
// headers has no colon and passes through unused.
size_t WebRequestDetail::OnHeader(char* data, size_t size, size_t count, void* user) {
  auto& r = *static_cast<WebRequest*>(user);
  const std::size_t n = size * count;
  std::string line(data, n);
  if (line.rfind("HTTP/", 0) == 0) {
    // Clearing here leaves callers with the headers of the last response only, not those of the
    // redirects before it.
    r.responseHeaders_.clear();  // a new response (after a redirect or a 100 Continue)
    r.transfer_->status = StatusOf(line);
  } else if (auto colon = line.find(':'); colon != std::string::npos) {
    std::string name = Trim(line.substr(0, colon));
    std::string value = Trim(line.substr(colon + 1));
    // Judged before curl follows it: a refused redirect sends nothing anywhere.
    if (IsRedirectStatus(r.transfer_->status) && EqualsIgnoreCase(name, "location") && !value.empty()) {
      std::string refusal = RedirectRefusal(r, r.transfer_->currentUrl, value);
      if (!refusal.empty()) {
        // The 0 returned next makes curl fail with a general write error; PollAll replaces that
        // text with this refusal.
        r.transfer_->refusal = std::move(refusal);
        return 0;
      }
      // RedirectRefusal has just resolved the same pair, so the result holds a value. The next
      // Location in a chain is resolved against this new address.
      r.transfer_->currentUrl = *ResolveUrl(r.transfer_->currentUrl, value);
    }
    r.responseHeaders_.emplace_back(std::move(name), std::move(value));
  }
  return n;
}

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
  // The handlers are moved out first, so each runs once and the loop walks a local list. A handler
  // added during the loop runs at once, because the request is already done.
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

// Works on bytes, so a UTF-8 character becomes several escapes. The field "q" with the value "a
// b&c" gives "q=a+b%26c".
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
        // The high half of the byte picks the first digit and the low half the second: "&" is
        // 0x26, so 2 and then 6.
        out += kHex[c >> 4];
        out += kHex[c & 15];
      }
    }
  };
  for (const auto& [name, value] : fields) {
    // Even a pair with an empty name and value writes "=", so out is empty only before the first
    // pair.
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
  // Name and value are later joined into one "name: value" line. A line break would start another
  // header there, and a colon in the name would move the point where it ends.
  if (name.empty() || HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string::npos)
    throw std::invalid_argument("WebRequest: bad header name or value for \"" + name + "\"");
  headers_.emplace_back(std::move(name), std::move(value));
}

std::shared_ptr<WebRequestAsyncOperation> WebRequest::SendWebRequest() {
  if (sent_) {
    // While the transfer runs, running_ holds the operation, so this lock succeeds. After
    // completion the operation may be gone; a new one is then wrapped around the same request
    // without sending it again, and a handler added to it runs at once.
    if (auto op = operation_.lock()) return op;
    auto op = std::make_shared<WebRequestAsyncOperation>(shared_from_this());
    operation_ = op;
    return op;
  }
  // The test is case-sensitive and comes before sent_ is set, so a refused URL leaves the request
  // unsent.
  if (url_.rfind("http://", 0) != 0 && url_.rfind("https://", 0) != 0)
    throw std::invalid_argument("WebRequest: only http and https URLs are sent: \"" + url_ + "\"");
  auto& d = WebRequestDetail::Get();
  sent_ = true;
  // The request and its operation now hold each other, which keeps both alive even if the caller
  // drops them. PollAll or ResetForTests breaks the cycle. shared_from_this needs a request owned
  // by a shared_ptr, as the factory functions create it.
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
  // An eleventh redirect makes curl fail, and the request ends with ConnectionError.
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
  // Never switched off: a game talking to its servers must know it is talking to them.
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  // Keeps libcurl from using signals for its time-outs, which would disturb a program with several
  // threads.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, transfer_->errorBuffer);
  transfer_->currentUrl = url_;
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WebRequestDetail::OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &WebRequestDetail::OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, this);
  // An announced length over the cap is refused before any of the body arrives.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxReplyBytes_));
  // PollAll reads this pointer back to find the request that belongs to a finished easy handle.
  curl_easy_setopt(e, CURLOPT_PRIVATE, this);
  // curl calls the transfer-info callback only when progress reporting is switched on, which this
  // 0 does.
  curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &OnTransferInfo);
  curl_easy_setopt(e, CURLOPT_XFERINFODATA, &expectedBytes_);
  if (timeoutSeconds_ > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT, static_cast<long>(timeoutSeconds_));
  if (method_ == "POST") {
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    // curl keeps the pointer and does not copy the body, so body_ must not change until the
    // transfer ends. The explicit size lets a body contain NUL bytes.
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, body_.data());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
  } else if (method_ == "HEAD") {
    curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
  } else if (method_ != "GET") {
    // Replaces only the method word, for methods such as PUT or DELETE; a body, if there is one,
    // is attached as for POST.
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
  // curl does not copy the list, so it stays in transfer_ until Detach has cleaned up the easy
  // handle.
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, transfer_->headers);
  curl_multi_add_handle(d.Multi(), e);
  d.running.push_back(shared_from_this());
  d.SchedulePoll();
  return running_;
}

// Only sets a flag, so a handler may call it while PollAll is at work. PollAll looks at the flag
// after curl's own results: a transfer that ends in that same poll keeps its real outcome.
void WebRequest::Abort() {
  if (!sent_ || done_) return;
  aborted_ = true;
}

float WebRequest::downloadProgress() const {
  // Success counts as 1 even when no length was announced. Before that, 512 of 2048 bytes give
  // 0.25, and a share above 1 is cut to 1.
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

// The pointer leads into responseHeaders_ and is valid only until that list changes, as it does
// while headers are still arriving. GetResponseHeader returns a copy instead.
const std::string* WebRequest::FindResponseHeader(std::string_view name) const {
  for (const auto& [n, v] : responseHeaders_)
    if (EqualsIgnoreCase(n, name)) return &v;
  return nullptr;
}

// Stores the outcome before the curl state goes, but calls no handlers; PollAll does that once its
// lists are in order.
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
  // Finish removes the easy handle, after which msg is no longer valid. Everything needed from msg
  // is therefore read before Finish is called.
  while (CURLMsg* msg = curl_multi_info_read(d.multi, &queued)) {
    if (msg->msg != CURLMSG_DONE) continue;
    WebRequest* raw = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
    auto it = std::find_if(d.running.begin(), d.running.end(), [raw](const auto& r) { return r.get() == raw; });
    if (it == d.running.end()) continue;
    auto request = *it;
    if (msg->data.result != CURLE_OK) {
      // Picks the most telling text, the later tests winning: curl's detailed message or its
      // general one, then the fixed texts for time-out and size, then the reason a callback gave
      // for stopping.
      std::string text = request->transfer_->errorBuffer[0] ? request->transfer_->errorBuffer
                                                            : curl_easy_strerror(msg->data.result);
      if (msg->data.result == CURLE_OPERATION_TIMEDOUT) text = "Request timeout";
      if (msg->data.result == CURLE_FILESIZE_EXCEEDED) text = "Reply too large";
      if (!request->transfer_->refusal.empty()) text = request->transfer_->refusal;
      request->Finish(Result::ConnectionError, std::move(text));
    } else {
      long code = 0;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &code);
      request->responseCode_ = code;
      // Redirects have been followed by now, so this is the last response's code. A code below 400
      // that is not a success code, such as 304, still ends as Success.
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
    // Taking the operation out ends the cycle between it and the request, while the local pointer
    // keeps it alive until its handlers have run.
    auto op = std::move(r->running_);
    r->running_.reset();
    if (op) op->Complete();
  }
}

std::size_t WebRequest::RunningCount() { return WebRequestDetail::Get().running.size(); }

void WebRequest::ResetForTests() {
  auto& d = WebRequestDetail::Get();
  // A tick already queued sees the changed number and returns without polling, and clearing
  // pendingTick lets the next request post its own.
  ++d.generation;
  d.pendingTick.reset();
  auto running = std::move(d.running);
  d.running.clear();
  for (const auto& r : running) {
    WebRequestDetail::Detach(*r);
    // Releases the operation without calling Complete, so its handlers never run through it and
    // isDone stays false.
    r->running_.reset();
  }
}

}  // namespace engine
