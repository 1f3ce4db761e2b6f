#pragma once
// The base of every backend operation: sign the message, post the envelope, run the reply check
// and read the reply's data into a T. An instance keeps no per-call state, so overlapping calls
// are independent. A call in flight keeps its endpoint (and through it the factory, authority and
// options) alive, so dropping the client mid-request is safe; the result then reaches whoever
// still holds the task. Endpoints are made with std::make_shared.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/async/Task.h"
#include "src/backend/transport/ApiOptions.h"
#include "src/backend/transport/Authority.h"
#include "src/backend/transport/HttpRequestFactory.h"
#include "src/backend/transport/Response.h"

namespace Tessaro {

// Compact JSON text: nulls kept, no type names, the envelope's escaping, malformed UTF-8 as U+FFFD.
std::string SerialiseJson(const nlohmann::ordered_json& value);

template <class T>
class Endpoint : public std::enable_shared_from_this<Endpoint<T>> {
 public:
  Endpoint(std::shared_ptr<HttpRequestFactory> requestFactory, std::shared_ptr<Tessaro::Authority> authority,
           std::shared_ptr<const ApiOptions> options)
      : requestFactory_(std::move(requestFactory)), authority_(std::move(authority)), options_(std::move(options)) {}
  virtual ~Endpoint() = default;
  Endpoint(const Endpoint&) = delete;
  Endpoint& operator=(const Endpoint&) = delete;

  const std::shared_ptr<HttpRequestFactory>& RequestFactory() const { return requestFactory_; }
  const std::shared_ptr<Tessaro::Authority>& Authority() const { return authority_; }
  const std::shared_ptr<const ApiOptions>& Options() const { return options_; }
  bool HasVantuAccount() const { return authority_->Session().has_value(); }
  const std::string& NoVantuID() const { return authority_->NoVantuID(); }

 protected:
  // Turns the reply's data text into the result; a throw becomes InvalidResponseException.
  virtual T Receive(const std::string& json) = 0;

  static std::string Serialise(const nlohmann::ordered_json& value) { return SerialiseJson(value); }

  // The whole call. Every failure completes the task: a failure before the post (signing,
  // writing) unchanged, the transport's and the reply check's as their exceptions.
  engine::Task<T> SendMessage(Message message) {
    auto self = this->shared_from_this();
    const Request request = self->authority_->Authorise(message);
    auto post = self->requestFactory_->Post(request.Url, Authority::WritePayload(request.payload));
    const HttpResponse response = co_await post;  // named first: see Task.h
    co_return CheckReply(response.StatusCode, response.Data, request.Url, *self->authority_,
                         [&self](const std::string& data) { return self->Receive(data); });
  }

 private:
  std::shared_ptr<HttpRequestFactory> requestFactory_;
  std::shared_ptr<Tessaro::Authority> authority_;
  std::shared_ptr<const ApiOptions> options_;
};

}  // namespace Tessaro
