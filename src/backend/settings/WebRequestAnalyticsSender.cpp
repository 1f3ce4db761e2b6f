/*
 * Posts analytics forms through the engine's web request and plugs that sender into Analytics.
 * Post starts the request and hands it to SendForm, which polls it once a frame and turns the
 * outcome into a reply. Install leaves Analytics untouched unless the backend settings supply a
 * base address.
 */
#include "src/backend/settings/WebRequestAnalyticsSender.h"

#include <exception>

#include "engine/log/Log.h"
#include "engine/net/WebRequest.h"
#include "src/backend/transport/BackendSettings.h"
#include "src/backend/transport/HttpRequestFactory.h"

namespace Tessaro {

namespace {

// Takes the pointer by value so that the coroutine itself keeps the request alive across its
// waits.
engine::Task<AnalyticsReply> SendForm(std::shared_ptr<engine::WebRequest> request) {
  // named first: see Task.h
  NextFrame next;
  co_await next;
  while (!request->isDone()) {
    NextFrame again;
    co_await again;
  }
  AnalyticsReply reply;
  // Only ConnectionError sets this flag; other outcomes must be told from statusCode and body.
  reply.networkError = request->result() == engine::WebRequest::Result::ConnectionError;
  reply.statusCode = static_cast<int>(request->responseCode());
  reply.body = request->downloadedText();
  request.reset();  // released whatever the outcome
  co_return reply;
}

}  // namespace

// Not a coroutine itself: url and form are references, so they are used before the return and
// SendForm receives only the request. A throw during setup comes back as a failed task, giving
// callers one place to handle errors.
engine::Task<AnalyticsReply> WebRequestAnalyticsSender::Post(const std::string&, const std::string& url,
                                                             const WebForm& form) {
  std::shared_ptr<engine::WebRequest> request;
  try {
    HttpRequestFactory::CheckTransportAllowed(url);
    request = engine::WebRequest::PostForm(url, form.Fields());
    request->SetRequestHeader("User-Agent", Config::USER_AGENT);
    request->SendWebRequest();
  } catch (...) {
    return engine::Task<AnalyticsReply>::FromException(std::current_exception());
  }
  return SendForm(std::move(request));
}

void WebRequestAnalyticsSender::Install() {
  std::string base;
  try {
    base = BackendSettings::Current().analyticsBaseUrl;
  } catch (const std::exception&) {
    engine::Debug::LogWarning("Analytics:: backend settings unavailable; events are recorded, not sent.");
    return;
  }
  // No host configured: nothing is posted anywhere (not even a name lookup); said once, here.
  if (base.empty()) {
    engine::Debug::LogWarning("Analytics:: no analytics host configured; events are dropped.");
    return;
  }
  // The address goes in before the sender, so the sender is not installed ahead of its address.
  Analytics::SetBaseAddress(std::move(base));
  Analytics::SetSender(std::make_shared<WebRequestAnalyticsSender>());
}

}  // namespace Tessaro
